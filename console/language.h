#pragma once

// The console's own words in the user's language. The console has no Qt;
// it reads the same variables by the same rules as the program's windows.

#include <string>

namespace arkvel::console {

// The environment's variables of the language, as far as they are set.
struct LanguageVariables {
    std::string arkvelLanguage; // ARKVEL_LANGUAGE, the program's own choice
    std::string lcAll;          // LC_ALL
    std::string lcMessages;     // LC_MESSAGES
    std::string lang;           // LANG
    std::string language;       // LANGUAGE, a colon-separated list
};

// The variables as this process has them.
LanguageVariables CurrentLanguageVariables();

// The line PAUSE shows, in the first wanted language the console knows:
// ARKVEL_LANGUAGE, then LANGUAGE's list unless the locale of messages
// (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX, then that locale.
// English when an English, C or POSIX locale comes first or none is known.
std::string PausePrompt(const LanguageVariables& variables);

} // namespace arkvel::console
