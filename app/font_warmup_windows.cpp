#include "app/font_warmup.h"

namespace arkvel::app {

// The pictures come as renderings made when the program was built, their
// text already drawn: the system's fonts do not change them.
FontWarmup::FontWarmup() = default;

} // namespace arkvel::app
