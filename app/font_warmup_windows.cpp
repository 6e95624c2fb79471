/*
 * Leaves the thread empty, so wait() and the destructor do nothing.
 */
#include "app/font_warmup.h"

namespace arkvel::app {

FontWarmup::FontWarmup() = default;

} // namespace arkvel::app
