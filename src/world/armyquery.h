// Reading the army cache by square: getarmyhere, with the rest of the army cache in army.h.
#pragma once

#include "world/army.h"
