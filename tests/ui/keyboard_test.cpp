#include "tests/gui_support/gui_support.h"
