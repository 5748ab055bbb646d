// The world's hooks into the layers above it, registered at start-up.
#include "world/rulehooks.h"

worldhooks worldhook;
