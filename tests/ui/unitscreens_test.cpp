// The unit information screen in a window under Xvfb, opened from the map and from a battle.
#include <gtest/gtest.h>

namespace {}  // namespace
