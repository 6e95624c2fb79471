#pragma once

#include <QString>
#include <QStringList>

namespace arkvel::ui {

// The languages the program is translated into, as Qt names them ("de",
// "pt_BR", "zh_CN"). English is the texts in the code and not among them.
QStringList ShippedLanguages();

// The languages the user wants, most wanted first. ARKVEL_LANGUAGE, when
// set, comes first. Then, on POSIX systems, gettext's rules: the locale of
// messages is LC_ALL, else LC_MESSAGES, else LANG; when that is C or POSIX
// the list is that alone, otherwise LANGUAGE's colon-separated list comes
// before it. On Windows, the user's UI languages.
QStringList UserLanguages();

// The shipped language serving the first wanted one that any serves: the
// same language and country, else the same language ("pt_PT" is served by
// "pt_BR"; Chinese only in its simplified script). Empty, meaning English,
// when an English, C or POSIX locale comes first or none is served.
QString ChooseLanguage(const QStringList& wanted, const QStringList& shipped);

// Puts the language's translations, the program's and Qt's, in force for
// the application; an empty language removes them (English). False when the
// language is not shipped, which leaves English in force.
bool UseLanguage(const QString& language);

// The system's own list behind UserLanguages (language_posix.cpp,
// language_windows.cpp).
QStringList SystemLanguages();

} // namespace arkvel::ui
