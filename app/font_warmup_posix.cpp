#include "app/font_warmup.h"

#include <fontconfig/fontconfig.h>

namespace arkvel::app {

// Qt asks fontconfig for the same configuration when it first needs a font;
// loaded once, it is shared by the whole process.
FontWarmup::FontWarmup() : thread_([] { FcInit(); }) {}

} // namespace arkvel::app
