#pragma once

#include <string_view>

namespace arkvel {

// Writes all of bytes to fd, going on after short writes and interrupted
// calls. False with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);

} // namespace arkvel
