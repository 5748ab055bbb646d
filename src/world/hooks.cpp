// The registry of the services above the world rules.
#include "world/hooks.h"

worldhooks worldhook{};
