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

} // namespace arkvel
