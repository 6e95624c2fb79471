#include "core/native.h"

namespace arkvel {

char NativeSeparator() { return '/'; }

// The console reads the bytes as they are.
std::string EncodeForRunScript(std::string_view utf8) { return std::string(utf8); }

std::string RunScriptEncodingProblem(std::string_view) { return {}; }

} // namespace arkvel
