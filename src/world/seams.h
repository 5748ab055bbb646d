// World rules that later work builds: each does the least its service asks and fakes no result.
#pragma once

#include "base/short.h"

// (None left: isnocom is in world/classes.h.)
