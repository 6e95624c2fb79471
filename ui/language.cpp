/*
 * Picks and installs the interface language. UserLanguages puts ARKVEL_LANGUAGE ahead of the
 * system's list. ChooseLanguage walks that list in order, normalising each name, and returns the
 * first shipped language matching by full name and then by base language, or empty for English.
 * UseLanguage keeps one static pair of translators, the program's and Qt's, and removes any
 * installed pair before loading the new one from the resource folder. On its first call it also
 * routes the core's texts through QCoreApplication::translate.
 */
#include "ui/language.h"

#include "core/texts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>
#include <mutex>

namespace arkvel::ui {
namespace {

constexpr auto kResourceFolder = ":/translations";

// "de_DE.UTF-8@euro" and "de-DE" both as "de_DE".
QString Normalised(QString name) {
    name = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return name;
}

bool IsEnglish(const QString& name) {
    return name == QLatin1String("C") || name == QLatin1String("POSIX") || name == QLatin1String("en") ||
           name.startsWith(QLatin1String("en_"));
}

// Chinese is shipped in its simplified script: Taiwan, Hong Kong, Macao and
// the traditional script are not served by it.
bool IsTraditionalChinese(const QString& name) {
    // For example, "zh_Hant_TW" splits into zh, Hant and TW and counts as traditional, while
    // "zh_CN" does not.
    const QStringList parts = name.split(QLatin1Char('_'));
    return parts.value(0) == QLatin1String("zh") &&
           (parts.contains(QLatin1String("Hant")) || parts.contains(QLatin1String("TW")) ||
            parts.contains(QLatin1String("HK")) || parts.contains(QLatin1String("MO")));
}

struct Translators {
    QTranslator program;
    QTranslator qt;
    bool installed = false;
};

Translators& InstalledTranslators() {
    static Translators translators;
    return translators;
}

} // namespace

QStringList ShippedLanguages() {
    return {QStringLiteral("de"),    QStringLiteral("fr"), QStringLiteral("es"),    QStringLiteral("it"),
            QStringLiteral("pt_BR"), QStringLiteral("ru"), QStringLiteral("zh_CN"), QStringLiteral("ja")};
}

QStringList UserLanguages() {
    QStringList languages;
    if (const QString chosen = qEnvironmentVariable("ARKVEL_LANGUAGE"); !chosen.isEmpty())
        languages << chosen;
    return languages + SystemLanguages();
}

QString ChooseLanguage(const QStringList& wanted, const QStringList& shipped) {
    for (const QString& each : wanted) {
        const QString name = Normalised(each);
        if (name.isEmpty())
            continue;
        // An English, C or POSIX entry stops the search, so a language listed after it is never
        // used.
        if (IsEnglish(name))
            return {};
        for (const QString& language : shipped) {
            if (name.compare(language, Qt::CaseInsensitive) == 0)
                return language;
        }
        // An exact match has already failed here, so "zh_TW" moves on to the next wanted name
        // instead of falling back to "zh_CN".
        if (IsTraditionalChinese(name))
            continue;
        // For example, "pt_PT" has the base "pt", which matches the base of "pt_BR".
        const QString base = name.section(QLatin1Char('_'), 0, 0);
        for (const QString& language : shipped) {
            if (language.section(QLatin1Char('_'), 0, 0).compare(base, Qt::CaseInsensitive) == 0)
                return language;
        }
    }
    return {};
}

bool UseLanguage(const QString& language) {
    // The core's texts (its messages) go through the same translators.
    static std::once_flag coreTexts;
    std::call_once(coreTexts, [] {
        SetTextTranslation([](const char* context, const char* english) {
            return QCoreApplication::translate(context, english).toStdString();
        });
    });
    Translators& translators = InstalledTranslators();
    // The old pair is removed first, so every path that returns false leaves no translators
    // installed, which means English.
    if (translators.installed) {
        QCoreApplication::removeTranslator(&translators.program);
        QCoreApplication::removeTranslator(&translators.qt);
        translators.installed = false;
    }
    if (language.isEmpty())
        return true;
    if (!ShippedLanguages().contains(language))
        return false;
    const QString folder = QString::fromLatin1(kResourceFolder);
    // Both files must load: if Qt's file fails after the program's file loaded, neither translator
    // is installed.
    if (!translators.program.load(QStringLiteral("arkvel_") + language, folder) ||
        !translators.qt.load(QStringLiteral("qtbase_") + language, folder))
        return false;
    QCoreApplication::installTranslator(&translators.qt);
    // Qt searches the most recently installed translator first, so the program's translations take
    // precedence over Qt's.
    QCoreApplication::installTranslator(&translators.program);
    translators.installed = true;
    return true;
}

} // namespace arkvel::ui
