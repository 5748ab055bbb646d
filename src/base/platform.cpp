// Platform layer over SDL 1.2.
#include "base/platform.h"

// No window is opened yet at this stage of the program, so there is nothing to close.
void opengl_deinit() {}
