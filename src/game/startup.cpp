// Program start-up: every step once, in a fixed order, then the mode the switches choose. Every
// road ends in bug, which runs the clean-up of the temporary directory.
#include "game/startup.h"
#include "game/layers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/bgload.h"
#include "base/dbg.h"
#include "base/font.h"
#include "base/maths.h"
#include "base/mixer.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/short.h"
#include "base/sound.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "base/sampletable.h"
#include "game/cleanup.h"
#include "game/debugaids.h"
#include "game/screen/mainmenu.h"
#include "game/shop.h"
#include "game/signals.h"
#include "game/startfailures.h"
#include "game/setpaths.h"
#include "game/settings.h"
#include "game/switcha.h"
#include "game/turn.h"
#include "gui/dialogs.h"
#include "gui/guielements.h"
#include "gui/look.h"
#include "gui/mainevent.h"
#include "magic/ritual.h"
#include "gui/nebula.h"
#include "mapview/seams.h"
#include "net/screen/clientscreens.h"
#include "net/seams.h"
#include "persist/mods.h"
#include "game/screen/mapeditor.h"
#include "persist/seams.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/bugcheck.h"
#include "world/gamestart.h"
#include "world/state.h"
#include "world/terrain.h"
#include "worldgen/worldswitches.h"

// Takes the program from its arguments to a running mode. Settings and switches are gathered in
// shared globals first; window, sound, game tables and mods are then set up, and SDL_main finally
// tests the mode switches in turn. That order decides when several are given: benchmark, server,
// client, autorun, map editor, new game, loaded game, then the main menu. laddat_global is set
// before each start call: 1 after a load, 0 for a fresh game.
const char* global_startgame = nullptr;

namespace {

// Works left to right, so a later switch overwrites an earlier one. Letters after a single '-' are
// split: "-bf" becomes switcha("-b") and switcha("-f"), so a short switch cannot carry a value. A
// lone "-" does nothing.
void commandline(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (a[0] == '-' && a[1] == '-') {
            switcha(a);
        } else if (a[0] == '-') {
            for (const char* c = a + 1; *c; c++) {
                char one[10];
                snprintf(one, sizeof one, "-%c", *c);
                switcha(one);
            }
        } else {
            global_startgame = a;
        }
    }
}

void openwindow() {
    char icon[FILEPATH_SIZE + 32];
    if (!displaynamed()) needdisplay();
    snprintf(icon, sizeof icon, "%s/dvh4icon.bmp", filepath_data);
    opengl_seticon(icon, 1);
    const bool fs = global_fullscreen != 0;
    // The exit signals SDL_main already caught are let go while opengl_init runs and caught again
    // straight after; keep both calls around it.
    releasequitsignals();
    if (!opengl_init("DvH 4", fs ? global_fullxres : global_winxres, fs ? global_fullyres : global_winyres,
                     global_bitplanes, global_zbuffer, 1, fs ? global_fullscreen : 0))
        bug("Failed to init OpenGL");
    catchexitsignals();
    opengl_defaultfullscreenres(global_fullxres, global_fullyres);
    opengl_defaultwindowres(global_winxres, global_winyres);
    // --maxtexsize= takes any 32-bit number; zero or a negative one leaves opengl_maxtexsize as it
    // was.
    if (switch_maxtexsize > 0) opengl_maxtexsize = switch_maxtexsize;
    Dbg_printf("maxxres %d, maxyres %d, defxres %d, defyres %d\nfullxres %d, fullyres %d, winxres %d, winyres %d\n",
               ogl_maxxres, ogl_maxyres, ogl_defaultxres, ogl_defaultyres, global_fullxres, global_fullyres,
               global_winxres, global_winyres);
    InitGLStuff();
    PrefetchNebula(0);
}

void benchmark() {
    Dbg_printf("Running benchmark, quality %d\n", switch_quality);
    // Lifts the frame limit for the measurement; --maxfps=50 would have left 1000 / 50 = 20 here.
    global_minframetime = 0;
    u32 t0 = Timer();
    char path[FILEPATH_SIZE + 16];
    snprintf(path, sizeof path, "%s/bench", filepath_data);
    if (!load(path, 0)) bug("failed to load benchmark");
    laddat_global = 1;
    printf("load time %d ms\n", static_cast<int>(Timer() - t0));
    u32 t1 = Timer();
    start(0);
    u32 t2 = Timer();
    i32 ms = static_cast<i32>(t2 - t1);
    // ms covers start alone, not the load: 500 frames in 10000 ms give 500 / 10.0 = 50.00 fps.
    printf("framecount %d, time %d ms, fps %.2f\n", framecount, ms,
           static_cast<double>(static_cast<f32>(framecount / (ms * 0.001))));
    bug("");
}

}  // namespace

int SDL_main(int argc, char** argv) {
    // Registered ahead of the first possible bug call below, so that a failed byte order check
    // already has its cleanup.
    setfatalcleanup(cleanup);
    connectlayers();
    dbglevel = 0;
    Dbg_printf("DvH %s starting\n", dvh4_version);
    if (!short_byteordercheck()) bug("main: Wrong endianess defined in short");
    Dbg_init();
    initshort();
    realrandomize();
    randomize();

    // Must precede commandline: --loadgame= and --loadmap= build their paths from the program's
    // directories while they are parsed.
    setpaths(argc > 0 ? argv[0] : "");
    Dbg_printf("filepath_data: %s\n", filepath_data);
    Dbg_printf("filepath_save: %s\n", filepath_save);
    Dbg_printf("filepath_savegames: %s\n", filepath_savegames);
    Dbg_printf("filepath_temp: %s\n", filepath_temp);
    catchexitsignals();

    // Runs before commandline so that a switch has the last word over any global this pass writes.
    LoadSettings(1);
    commandline(argc, argv);
    // With these (DVH4_SEED=system,table) a clock-seeded run can be played again.
    Dbg_printf("start seeds: %u,%u\n", startseeds[0], startseeds[1]);

    // A network client plays its turns on the map screen: it has no text-only form.
    if (switch_client && switch_textonly) {
        fprintf(stderr, "The network client needs a window; --client cannot be used with --textonly.\n");
        quitprogram(1);
    }
    setguielements();

    bgload_init(2);
    InitSprites(filepath_data);
    InitPrint();

    // The list of missing descriptions is printed and the program ends before anything is shown or
    // played: it needs neither a display nor a sound device.
    if (!switch_textonly && !switch_missingdescr) openwindow();

    // --textonly zeroes switch_sound, but a sound switch after it, such as --alsa (6), sets it
    // again.
    if (switch_sound > 0 && !switch_missingdescr) {
        Dbg_printf("-- sound_init %d --\n", switch_sound);
        char icon[FILEPATH_SIZE + 32];
        snprintf(icon, sizeof icon, "%s/dvh4icon32.png", filepath_data);
        sound_init("DvH 4", switch_sound, filepath_data, icon, 32, "game");
        sound_setvolpervoice(50);
    }

    initbackground();
    inititems();
    initmonsters();
    initterrain();
    initclasses();
    initshops();
    general_init();
    bugcheck("main", 100);

    // Runs here, not when the switch is read, so that the tables it lists are set up.
    if (switch_missingdescr) {
        initrituals();
        printmissingdescr();
        endprogram(0);
    }

    initmods();
    findallmods();
    LoadSettings(2);
    // commandline only stored the --loadmod= names; this step needs findallmods before it and
    // runenabledmods after it.
    enableswitchmods();
    runenabledmods(2);

    // Halves the distance from 1: --textsize=200 gives a zoom of 2.0 and 1.5 here. Computed after
    // both settings passes and the switches, so it follows their final value.
    global_halfzoomfactor = global_zoomfactor * 0.5f + 0.5f;
    if (switch_clicksound) GUISoundEffects(-1, sfx_gamehighlight, sfx_gameclick);

    if (!switch_textonly) {
        // openwindow made the first prefetch call and ignored its result; this polls until the
        // call returns nonzero, which CreateNebulas waits for.
        do {
            SLEEP(1);
        } while (!PrefetchNebula(0));
        CreateNebulas();
    }

    if (switch_benchmark) benchmark();
    if (!switch_textonly) PrefetchNebula(1);
    // Tested before the text-only refusal further down, which lets --server --textonly through.
    if (switch_server) {
        if (!startserver()) endprogram(1);
        bug("");
    }
    if (switch_client) {
        if (!startclient()) endprogram(1);
        bug("");
    }
    if (switch_autorun) {
        laddat_global = 0;
        if (switch_loadgame[0]) {
            if (load(switch_loadgame, 0) < 1) {
                fprintf(stderr, "Failed to load %s: %s\n", switch_loadgame, loaderror());
                quitprogram(1);
            }
            laddat_global = 1;
        }
        start(0);
        bug("");
    }
    if (switch_textonly) {
        fprintf(stderr, "--textonly can only be used for servers.\n");
        endprogram(1);
    }
    if (switch_mapeditor) {
        mapeditor();
        bug("");
    }
    // No bug call follows this start: if it returns, a --loadgame= given as well is tried next,
    // then the menu.
    if (switch_newgame) {
        laddat_global = 0;
        start(0);
    }
    if (switch_loadgame[0]) {
        if (load(switch_loadgame, 0) >= 1) {
            laddat_global = 1;
            bugcheck("loaded start", 100);
            start(0);
        } else {
            // Gets the name as typed and the path tried: for "foo", no file by itself, the second
            // is the savegames directory plus "/foo".
            loadgamefailed(loadgamename(), switch_loadgame);
        }
    }
    mainmenu();
}
