// The cold and hot shares of the main world, at their defaults until a society is set up.
#include "magic/worldparts.h"

i32 worldnorthpart = 25;
i32 worldsouthpart = 35;
