#include "ui/language.h"

#include <QLocale>

namespace arkvel::ui {

// The user's UI languages as Windows lists them ("de-DE", "de").
QStringList SystemLanguages() { return QLocale::system().uiLanguages(); }

} // namespace arkvel::ui
