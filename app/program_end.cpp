/*
 * Flushes all C streams, then _Exit skips destructors and atexit handlers.
 */
#include "app/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace arkvel::app {

ProcessEnd::~ProcessEnd() {
    if (!armed_)
        return;
    std::fflush(nullptr);
    std::_Exit(status_);
}

} // namespace arkvel::app
