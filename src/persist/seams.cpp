// Stand-ins for saved games, map events and the editor (see seams.h).
#include "persist/seams.h"

#include <cstdio>

#include "base/dbg.h"

i32 loadscreen() {
    Dbg_printf("loadscreen: saved games are not read yet\n");
    return 0;
}
