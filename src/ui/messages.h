// The player messages' table counter.
#pragma once

#include "base/short.h"

extern i32 highestmessage;  // highest message slot in use, -1 none
