/*
 * Chooses the PAUSE prompt from environment variables, without Qt. PausePrompt builds an ordered
 * list of wanted languages and returns the first one Known() maps to a prompt, else English.
 * Known() normalises a name, then tries an exact table match and after that a match on the part
 * before '_'.
 */
#include "console/language.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace arkvel::console {
namespace {

struct Prompt {
    std::string_view language; // as the locale names it: "de", "pt_BR"
    std::string_view text;
};

constexpr std::string_view kEnglish = "Press any key to continue . . . ";

// As Windows' command interpreter words its PAUSE in these languages.
constexpr std::array<Prompt, 8> kPrompts{{
    {"de", "Drücken Sie eine beliebige Taste . . . "},
    {"fr", "Appuyez sur une touche pour continuer... "},
    {"es", "Presione una tecla para continuar . . . "},
    {"it", "Premere un tasto per continuare . . . "},
    {"pt_BR", "Pressione qualquer tecla para continuar. . . "},
    {"ru", "Для продолжения нажмите любую клавишу . . . "},
    {"zh_CN", "请按任意键继续. . . "},
    {"ja", "続行するには何かキーを押してください . . . "},
}};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // Unset reads as empty, the same as set to nothing.
    return value ? value : "";
}

// "de_DE.UTF-8@euro" and "de-DE" as "de_DE".
std::string Normalised(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

bool IsC(const std::string& locale) {
    const std::string bare = locale.substr(0, locale.find('.'));
    // Empty counts as C, so with LC_ALL, LC_MESSAGES and LANG all unset the LANGUAGE list is
    // skipped.
    return bare.empty() || bare == "C" || bare == "POSIX";
}

// The prompt for one wanted language, or none when it is not known.
const std::string_view* Known(const std::string& wanted) {
    const std::string name = Normalised(wanted);
    // English and C end the search, so "en_GB" ahead of "de" yields English rather than falling
    // through to German.
    if (name == "C" || name == "POSIX" || name == "en" || name.rfind("en_", 0) == 0)
        return &kEnglish;
    const std::string base = name.substr(0, name.find('_'));
    // Chinese for Taiwan, Hong Kong, Macau or the Hant script is kept out of the base match, so
    // "zh_TW" does not get zh_CN's prompt.
    const bool traditional =
        base == "zh" && (name.find("TW") != std::string::npos || name.find("HK") != std::string::npos ||
                         name.find("MO") != std::string::npos || name.find("Hant") != std::string::npos);
    for (const Prompt& prompt : kPrompts) {
        if (prompt.language == name)
            return &prompt.text;
    }
    // Example: "pt_PT" gets pt_BR's prompt and "de_AT" the German one.
    for (const Prompt& prompt : kPrompts) {
        if (!traditional && prompt.language.substr(0, prompt.language.find('_')) == base)
            return &prompt.text;
    }
    return nullptr;
}

} // namespace

LanguageVariables CurrentLanguageVariables() {
    return {Variable("ARKVEL_LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"),
            Variable("LANGUAGE")};
}

std::string PausePrompt(const LanguageVariables& variables) {
    std::vector<std::string> wanted;
    if (!variables.arkvelLanguage.empty())
        wanted.push_back(variables.arkvelLanguage);
    std::string locale = variables.lcAll;
    if (locale.empty())
        locale = variables.lcMessages;
    if (locale.empty())
        locale = variables.lang;
    if (IsC(locale)) {
        wanted.push_back("C");
    } else {
        std::string_view list = variables.language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // Empty items, as in "de::fr", are skipped; the last item has no colon, and npos takes
            // the rest of the list.
            if (colon != 0)
                wanted.emplace_back(list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        wanted.push_back(locale);
    }
    for (const std::string& each : wanted) {
        if (const std::string_view* prompt = Known(each))
            return std::string(*prompt);
    }
    return std::string(kEnglish);
}

} // namespace arkvel::console
