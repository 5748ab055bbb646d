// Program start-up: the first steps every mode needs, in their fixed order.
#include <cstdio>

#include "base/short.h"
#include "base/paths.h"
#include "game/cleanup.h"
#include "game/startup.h"
#include "game/worldhooks.h"
#include "game/unithooks.h"

int SDL_main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    setfatalcleanup(cleanup);
    registerworldhooks();
    dbglevel = 0;
    Dbg_printf("DvH %s starting\n", dvh4_version);
    if (!short_byteordercheck()) bug("main: Wrong endianess defined in short");
    Dbg_init();
    initshort();
    realrandomize();
    randomize();
    registerunithooks();
    bug("");
}
