#pragma once

#include <string>
#include <string_view>

namespace arkvel {

// The separator this platform joins folders and names with.
char NativeSeparator();

// The run script's bytes as the platform's command interpreter reads them.
// Throws ActionError when the text holds a character that encoding cannot
// carry.
std::string EncodeForRunScript(std::string_view utf8);

// Why the run script's encoding cannot carry the text, as the end of a
// sentence ("the character "€" is not in the console's code page 437"), or
// "" when it can.
std::string RunScriptEncodingProblem(std::string_view utf8);

} // namespace arkvel
