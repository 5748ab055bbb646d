// Every test program runs with the layers connected as the game connects them at start-up.
#include "game/layers.h"

namespace {
const bool connected = (connectlayers(), true);
}  // namespace
