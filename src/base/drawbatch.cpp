// Batching of the 2-D draws of a frame.
#include "base/drawbatch.h"

i32 drawbatching = 1;
