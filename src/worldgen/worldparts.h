// The shares of a plane's height given to the cold north and the hot south of the main world.
#pragma once

#include "base/short.h"

extern i32 worldnorthpart;  // percent of the height north of the northern line; the society sets it
extern i32 worldsouthpart;  // percent of the height south of the southern line; set per society
