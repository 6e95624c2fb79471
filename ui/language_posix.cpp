#include "ui/language.h"

namespace arkvel::ui {

// gettext's order: LC_ALL, LC_MESSAGES, LANG name the locale of messages; a
// C or POSIX locale means untranslated texts and LANGUAGE is not looked at;
// otherwise LANGUAGE's list is tried first.
QStringList SystemLanguages() {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            break;
    }
    const QString bare = locale.section(QLatin1Char('.'), 0, 0);
    if (locale.isEmpty() || bare == QLatin1String("C") || bare == QLatin1String("POSIX"))
        return {QStringLiteral("C")};
    QStringList languages = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    languages << locale;
    return languages;
}

} // namespace arkvel::ui
