#pragma once

#include "ui/form.h"

namespace arkvel::ui {

struct AppContext;

// What the program is and who made it.
class frmInfo : public Form {
    Q_OBJECT
public:
    explicit frmInfo(AppContext& context);
};

} // namespace arkvel::ui
