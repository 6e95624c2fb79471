#pragma once

#include "ui/form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace arkvel::ui {
struct AppContext;
}

namespace arkvel::create {

// Cipher, compression level and volume size for the archive being created.
// Each Apply appends its switch to the option switches at once; "< Back"
// is only reported, create_wizard.cpp decides what follows.
class frmOptionen : public ui::Form {
    Q_OBJECT
public:
    explicit frmOptionen(ui::AppContext& context);

    QGroupBox* fraCrypt;
    std::array<QRadioButton*, 6> optCrypt{};
    QPushButton* cmdCrypt;
    QGroupBox* fraComp;
    std::array<QRadioButton*, 3> optComp{};
    QPushButton* cmdComp;
    QGroupBox* fraMV;
    QLabel* lblMV;
    QLineEdit* txtMV;
    QPushButton* cmdMV;
    QLabel* lblBsp;
    QPushButton* cmdBack;

    // Empties the volume size field (an edit the user can undo).
    void clearVolumeSize();

signals:
    // "< Back" was pressed.
    void backRequested();

protected:
    QPushButton* defaultButtonFor(QWidget* focus) const override;

private:
    void cmdCrypt_Click();
    void cmdComp_Click();
    void cmdMV_Click();
    void cmdBack_Click();

    ui::AppContext& context_;
};

} // namespace arkvel::create
