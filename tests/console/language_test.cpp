/*
 * Checks that PausePrompt picks its prompt text from a set of language variables: each case gives
 * the variables and the exact prompt expected. On a mismatch all five fields are printed, divided
 * by bars, so the failing case can be found.
 */
#include "console/language.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using arkvel::console::LanguageVariables;
using arkvel::console::PausePrompt;

struct PromptCase {
    LanguageVariables variables;
    std::string prompt;
};

TEST(ConsoleLanguage, PauseSpeaksTheFirstWantedLanguage) {
    const std::string english = "Press any key to continue . . . ";
    const std::string german = "Drücken Sie eine beliebige Taste . . . ";
    const std::string russian = "Для продолжения нажмите любую клавишу . . . ";
    // The cases show that an unknown language in a colon list is skipped, so "sv:ru:de" gives the
    // ru prompt, and that a C or C.UTF-8 locale gives English even when another variable names de.
    // They also show that zh_TW falls back to English while zh_CN has its own text.
    const std::vector<PromptCase> cases{
        {{}, english},
        {{"", "", "", "de_DE.UTF-8", ""}, german},
        {{"", "", "", "C", "de"}, english},
        {{"", "", "", "C.UTF-8", "de"}, english},
        {{"", "C", "", "de_DE.UTF-8", ""}, english},
        {{"", "", "ru_RU.UTF-8", "de_DE.UTF-8", ""}, russian},
        {{"", "ru_RU", "de_DE", "de_DE", ""}, russian},
        {{"", "", "", "de_DE.UTF-8", "sv:ru:de"}, russian},
        {{"", "", "", "en_US.UTF-8", "de"}, german},
        {{"", "", "", "de_DE.UTF-8", "en"}, english},
        {{"", "", "", "pt_PT.UTF-8", ""}, "Pressione qualquer tecla para continuar. . . "},
        {{"", "", "", "zh_TW.UTF-8", ""}, english},
        {{"", "", "", "zh_CN.UTF-8", ""}, "请按任意键继续. . . "},
        {{"de", "C", "", "", ""}, german},
        {{"ja", "", "", "de_DE", ""}, "続行するには何かキーを押してください . . . "},
    };
    // Every case is checked even after one fails, since EXPECT_EQ does not stop the loop.
    for (const PromptCase& each : cases) {
        EXPECT_EQ(PausePrompt(each.variables), each.prompt)
            << each.variables.arkvelLanguage << "|" << each.variables.lcAll << "|" << each.variables.lcMessages << "|"
            << each.variables.lang << "|" << each.variables.language;
    }
}

} // namespace
