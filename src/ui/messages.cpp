// The player messages' table counter.
#include "ui/messages.h"

i32 highestmessage = -1;
