// Program start-up: the first steps every mode needs, in their fixed order.
#include <cstdio>

#include "base/short.h"
#include "base/paths.h"
#include "game/cleanup.h"
#include "game/layers.h"
#include "game/startup.h"

int SDL_main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    setfatalcleanup(cleanup);
    connectlayers();
    dbglevel = 0;
    Dbg_printf("DvH %s starting\n", dvh4_version);
    if (!short_byteordercheck()) bug("main: Wrong endianess defined in short");
    Dbg_init();
    initshort();
    realrandomize();
    randomize();
    bug("");
}
