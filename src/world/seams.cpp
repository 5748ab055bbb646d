// Stand-ins for world rules that later work builds (see seams.h).
#include "world/seams.h"

#include "base/switches.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/followers.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

void raisedead(i32) {}
void raiseanimals(i32) {}
