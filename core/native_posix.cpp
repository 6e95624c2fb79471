#include "core/native.h"

namespace arkvel {

char NativeSeparator() { return '/'; }

std::string EncodeForRunScript(std::string_view utf8) { return std::string(utf8); }

} // namespace arkvel
