// The command-line switches. They are tested in a fixed order; a switch without "=" matches the
// whole argument, one ending in "=" is a prefix whose rest is the value.
#include "game/switcha.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "base/dbg.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/switches.h"
#include "game/cleanup.h"
#include "game/setpaths.h"
#include "worldgen/worldswitches.h"

namespace {

constexpr const char* helplines[] = {
    "Dravenholt 4",
    "usage: dvh4 [option(s)]",
    "options:",
    "-v  --version        Print version info and exit",
    "-d                   Increase debug level",
    "    --noedgescroll   Don't scroll map when mouse is at the edge of the screen",
    "-b  --battlereports  Don't show battles when they occur, create reports instead",
    "    --fastexit       Never ask for confirmation on quit.",
    "    --nofastexit     Ask for confirmation on quit.",
    "    --autosave       Save game every turn",
    "    --gamelog=NAME   Create a game log of current standings with this file name",
    "    --movedelay=X    The time in ms to animate each human move (0=instant)",
    "    --aidelay=X      The time in ms to show each AI move. (0=don't show)",
    "    --showindeps     Show when the independents move",
    "    --noshowindeps   Don't show when the independents move",
    "    --showallies     Show when allied computer players move",
    "    --noshowallies   Don't show when allied computer players move",
    "    --rename         Allow renaming of commanders",
    "    --graphs         Allow viewing of score graphs during the game",
    "    --padmode        Run game with a tablet interface",
    "    --notips         Don't show any tip of the turn",
    "******* Graphics Options *******",
    "-u  --fullscreen     Fullscreen mode",
    "-w  --window         Windowed mode",
    "    --winres=X*Y     Size of window in pixels (default 960*720)",
    "-f  --nofade         Don't use fade effects",
    "-t  --textonly       Run in text only mode (only for servers)",
    "    --maxfps=NBR     Maximum frames per second (default 50)",
    "    --opacity=NBR    Alpha in % for GUI windows (default 90)",
    "    --crossalpha=NBR Alpha in % for crosses that mark followers (default 75)",
    "    --maxtexsize=X   Limit maximum texture size (maximum width, e.g. 512)",
    "    --quality=X      Set graphics quality 9-12 (default 12)",
    "    --textsize=X     Text size in percent of normal (default 100)",
    "******* Sound Options *******",
    "-s  --nosound        Disable all sound",
    "    --musicvol=NBR   Volume for music 0-100 (default 100)",
    "-m                   Music volume 0",
    "    --fxvol=NBR      Volume for sound effects 0-100 (default 90)",
    "    --clicksound     Enable click sound",
    "    --defsound       Use default sound device",
    "******* Network Options *******",
    "-S  --server         Start game server",
    "-c  --client         Connect to game server at startup",
    "    --port=NBR       Use this port number",
    "    --ipadr=ADR      Connect to this ip-adr",
    "    --noturnintoai   Don't allow disconnected players to be turned into AI",
    "******* New Game Options *******",
    "-n  --newgame        Start new game",
    "    --loadgame=FILE  Load a previously saved game",
    "    --loadmap=FILE   Load this map for new game",
    "-r  --randommap      Use random map for new game",
    "    --mapw=NBR       Width in squares for random maps (default 50)",
    "    --maph=NBR       Height in squares for random maps (default 36)",
    "    --society=NBR    Society for new games (0-6, 0=random, 1=dark ages, ...)",
    "    --northpart=NBR  Percent of map for arctic terrain (default 30)",
    "    --southpart=NBR  Percent of map for southern terrain (default 35)",
    "    --clusterstart   Enable clustered start for allied players",
    "    --noclusterstart Disable clustered start for allied players",
    "    --commoncause    Only lose if no team member has a citadel or commander",
};

// The C library's decimal conversion, held to the 32-bit range (no digits give 0).
i32 number(const char* s) {
    long v = strtol(s, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<i32>(v);
}

i32 clamp(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// A value too long for its buffer is refused whole rather than cut to a different name.
void refuselong(const char* arg) {
    printf("switch value too long: %s\n", arg);
    endprogram(1);
}

void copyvalue(char* dest, size_t size, const char* value, const char* arg) {
    if (strlen(value) >= size) refuselong(arg);
    memcpy(dest, value, strlen(value) + 1);
}

// "%d*%d" into two values that keep their old contents where the text has no number.
void readpair(const char* value, i32* a, i32* b) {
    int x = *a, y = *b;
    sscanf(value, "%d*%d", &x, &y);
    *a = x;
    *b = y;
}

// Whether path holds a game log this program wrote: empty, or opening with its header line.
bool isgamelog(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    char line[64] = {};
    size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    if (n == 0) return true;
    int turn, season;
    char nl = 0;
    return sscanf(line, "turn: %d, season %d%c", &turn, &season, &nl) == 3 && nl == '\n';
}

}  // namespace

void printhelp() {
    for (const char* line : helplines) printf("%s\n", line);
}

const char* claimgamelog(const char* name) {
    if (reservedfilename(name)) return "illegal gamelog filename\n";
    struct stat st;
    if (lstat(name, &st) != 0) return nullptr;  // a fresh name
    if (!S_ISREG(st.st_mode) || !isgamelog(name))
        return "The file named by --gamelog= exists and is no game log; it is kept. Choose another name.\n";
    remove(name);
    return nullptr;
}

void switcha(const char* arg) {
    const char* v = nullptr;
    auto is = [arg](const char* name) { return strcmp(arg, name) == 0; };
    auto val = [arg, &v](const char* prefix) {
        size_t n = strlen(prefix);
        if (strncmp(arg, prefix, n) != 0) return false;
        v = arg + n;
        return true;
    };

    if (is("-d")) {
        dbglevel++;
    } else if (is("--autorun")) {
        switch_autorun = 1;
    } else if (is("--2pteams")) {
        switch_2pteams = 1;
    } else if (is("--fastexit")) {
        switch_fastexit = 1;
    } else if (is("--nofastexit")) {
        switch_fastexit = 0;
    } else if (is("-v") || is("--version")) {
        printf("Dravenholt 4\n");
        printf("version %s\n", dvh4_version);
        endprogram(0);
    } else if (is("-u") || is("--fullscreen")) {
        global_fullscreen = 1;
    } else if (is("-w") || is("--window")) {
        global_fullscreen = 0;
    } else if (is("-f") || is("--nofade")) {
        switch_usefade = 0;
    } else if (is("--noedgescroll")) {
        switch_edgescroll = 0;
    } else if (is("--clicksound")) {
        switch_clicksound = 1;
    } else if (is("--graphs")) {
        switch_graphs = 1;
    } else if (is("--nographs")) {
        switch_graphs = 0;
    } else if (is("--tips")) {
        switch_tips = 1;
    } else if (is("--notips")) {
        switch_tips = 0;
    } else if (is("--nosound") || is("-s")) {
        switch_sound = 0;
    } else if (is("--defsound")) {
        switch_sound = 1;
    } else if (is("--arts")) {
        switch_sound = 2;
    } else if (is("--oss")) {
        switch_sound = 3;
    } else if (is("--pulseaudio")) {
        switch_sound = 4;
    } else if (is("--jack")) {
        switch_sound = 5;
    } else if (is("--alsa")) {
        switch_sound = 6;
    } else if (is("--directsound")) {
        switch_sound = 4;
    } else if (is("--waveout")) {
        switch_sound = 5;
    } else if (is("-b") || is("--battlereports")) {
        switch_battlereports = 1;
    } else if (is("--clusterstart")) {
        switch_clusterstart = 1;
    } else if (is("--noclusterstart")) {
        switch_clusterstart = 0;
    } else if (is("--commoncause")) {
        switch_commoncause = 1;
    } else if (val("--ipadr=")) {
        copyvalue(switch_ipadr, sizeof switch_ipadr, v, arg);
    } else if (val("--port=")) {
        switch_port = number(v);
    } else if (is("-S") || is("--server")) {
        switch_server = 1;
    } else if (is("-c") || is("--client")) {
        switch_client = 1;
    } else if (is("--padmode")) {
        switch_padmode = 1;
    } else if (is("--nopadmode")) {
        switch_padmode = 0;
    } else if (is("--nothread")) {
        switch_nothread = 1;
    } else if (is("--missingdescr")) {
        switch_missingdescr = 1;
    } else if (is("--textonly") || is("-t")) {
        switch_textonly = 1;
        switch_sound = 0;
    } else if (val("--maxtexsize=")) {
        switch_maxtexsize = number(v);
    } else if (val("--quality=")) {
        switch_quality = number(v);
        Dbg_printf("Quality set to %d\n", switch_quality);
    } else if (val("--textsize=")) {
        global_zoomfactor = static_cast<f32>(clamp(number(v), 50, 200) * 0.01);
        Dbg_printf("Textsize set to %f\n", static_cast<double>(global_zoomfactor));
    } else if (val("--benchmarktime=")) {
        switch_benchmarktime = number(v);
        Dbg_printf("Benchmarktime set to %d\n", switch_benchmarktime);
    } else if (is("--dumpmouse")) {
        switch_dumpmouse = 1;
    } else if (is("--dumpfights")) {
        switch_dumpfights = 1;
    } else if (is("-n") || is("--newgame")) {
        switch_newgame = 1;
    } else if (val("--loadmap=")) {
        if (fileexist2(v)) {
            copyvalue(switch_loadmap, sizeof switch_loadmap, v, arg);
        } else {
            // Room for the ".dvhm" that replaces the extension.
            const int n = snprintf(switch_loadmap, sizeof switch_loadmap, "%.*s/%s", MAXDIRPATH, filepath_maps, v);
            if (n < 0 || static_cast<size_t>(n) + 6 >= sizeof switch_loadmap) refuselong(arg);
            ensureextension(switch_loadmap, sizeof switch_loadmap, ".dvhm");
        }
        Dbg_printf("loadmap '%s' '%s'\n", v, switch_loadmap);
        Dbg_printf("loadmap2 '%s' '%s'\n", v, switch_loadmap);
    } else if (val("--loadgame=")) {
        if (fileexist2(v)) {
            copyvalue(switch_loadgame, sizeof switch_loadgame, v, arg);
        } else {
            const int n =
                snprintf(switch_loadgame, sizeof switch_loadgame, "%.*s/%s", MAXDIRPATH, filepath_savegames, v);
            if (n < 0 || static_cast<size_t>(n) >= sizeof switch_loadgame) refuselong(arg);
        }
        Dbg_printf("loadgame '%s' '%s'\n", v, switch_loadgame);
    } else if (is("--autosave")) {
        switch_autosave = 1;
    } else if (is("--noautosave")) {
        switch_autosave = 0;
    } else if (val("--gamelog=")) {
        copyvalue(switch_gamelog, sizeof switch_gamelog, v, arg);
        nospace(switch_gamelog);
        if (const char* refusal = claimgamelog(switch_gamelog)) {
            fputs(refusal, stderr);
            switch_gamelog[0] = 0;
        }
    } else if (val("--society=")) {
        switch_society = number(v);
    } else if (val("--mapw=")) {
        switch_mapw = clamp(number(v), 20, 499);
    } else if (val("--maph=")) {
        switch_maph = clamp(number(v), 20, 159);
    } else if (val("--winres=")) {
        readpair(v, &global_winxres, &global_winyres);
        global_winxres = clamp(global_winxres, 128, 65536);
        global_winyres = clamp(global_winyres, 128, 65536);
        Dbg_printf("winres %d*%d\n", global_winxres, global_winyres);
    } else if (val("--res=")) {
        readpair(v, &global_fullxres, &global_fullyres);
        Dbg_printf("res %d*%d\n", global_fullxres, global_fullyres);
    } else if (is("--mapeditor")) {
        switch_mapeditor = 1;
    } else if (is("-r") || is("--randommap")) {
        switch_randommap = 1;
    } else if (is("--showindeps")) {
        switch_showindeps = 1;
    } else if (is("--noshowindeps")) {
        switch_showindeps = 0;
    } else if (is("--rename")) {
        switch_rename = 1;
    } else if (is("--showallies")) {
        switch_showallies = 1;
    } else if (is("--noshowallies")) {
        switch_showallies = 0;
    } else if (is("--nomods")) {
        switch_nomods = 1;
    } else if (is("--benchmark")) {
        switch_benchmark = 1;
    } else if (is("--turnintoai")) {
        switch_turnintoai = 1;
    } else if (is("--noturnintoai")) {
        switch_turnintoai = 0;
    } else if (val("--loadmod=")) {
        if (highestloadmodswitch < MAXLOADMODS - 1) {
            if (strlen(v) >= LOADMOD_NAMESIZE) refuselong(arg);
            highestloadmodswitch++;
            copyvalue(switch_loadmod[highestloadmodswitch], LOADMOD_NAMESIZE, v, arg);
            Dbg_printf("loadmod=%s\n", v);
        }
    } else if (val("--northpart=")) {
        switch_northpart = clamp(number(v), 0, 100);
    } else if (val("--southpart=")) {
        switch_southpart = clamp(number(v), 0, 100);
    } else if (val("--maxfps=")) {
        global_minframetime = 1000 / clamp(number(v), 5, 1000);
    } else if (val("--crossalpha=")) {
        switch_crossalpha = clamp(number(v), 0, 100);
    } else if (val("--opacity=")) {
        global_opacity = clamp(number(v), 0, 100);
    } else if (val("--musicvol=")) {
        global_musicvolume = clamp(number(v), 0, 100);
    } else if (is("-m")) {
        global_musicvolume = 0;
    } else if (val("--fxvol=")) {
        global_fxvolume = clamp(number(v), 0, 100);
    } else if (val("--movedelay=")) {
        switch_movedelay = clamp(number(v), 0, 10000);
    } else if (val("--aidelay=")) {
        switch_aidelay = clamp(number(v), 0, 10000);
    } else if (is("--nochecks")) {
        switch_nochecks = 1;
    } else if (is("--help") || is("-h") || is("-?")) {
        printhelp();
        endprogram(0);
    } else {
        printf("unknown switch: %s\n", arg);
        endprogram(1);
    }
}
