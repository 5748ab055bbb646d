// Batching of the 2-D draws of a frame: the switch for now.
#pragma once

#include "base/short.h"

extern i32 drawbatching;  // 1: the GUI pass queues its draws; 0: every draw goes to GL at once
