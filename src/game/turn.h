// State of the turn driver that the presentation reads.
#pragma once

#include <cstdint>

// 1 while animations and sounds are shown (a human slot), 0 while computer and special players move.
extern std::int32_t output_bool;
