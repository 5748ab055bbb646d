// Stand-ins for the network game (see seams.h).
#include "net/seams.h"

#include <cstdio>

i32 startclient() {
    fprintf(stderr, "The network client is not available in this build.\n");
    return 0;
}
void networkscreen() { fprintf(stderr, "Network games are not available in this build.\n"); }
