// Game-driver services that later work builds; none are left at the moment.
#pragma once

#include "base/short.h"
