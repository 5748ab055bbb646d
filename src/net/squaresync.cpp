// Altered squares sent to the server. Outside a network game nothing is sent; the client's
// packets come with the network game.
#include "net/squaresync.h"

void sendalteredsquaretoserver(i32 p, i32 x, i32 y) {
    (void)p;
    (void)x;
    (void)y;
}
