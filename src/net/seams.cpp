// Stand-ins for the network game (see seams.h).
#include "net/seams.h"

void reserveunitsforall() {}
