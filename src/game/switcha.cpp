// The command-line switches as one table: each row names a switch, the global it sets and the
// line --help prints for it. The parser and the help text both walk the table, so a switch cannot
// be listed without working or work without being listed where it should be.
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

char loadgametyped[SWITCH_NAMESIZE];  // the --loadgame= value as typed, for the failure message

// The C library's decimal conversion, held to the 32-bit range (no digits give 0).
i32 number(const char* s) {
    long v = strtol(s, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<i32>(v);
}

// v held to lo..hi; a value moved into the range is reported, so the user knows what was used.
i32 ranged(const char* arg, i32 v, i32 lo, i32 hi) {
    i32 used = v < lo ? lo : v > hi ? hi : v;
    if (used != v) fprintf(stderr, "%s is outside %d..%d; %d is used instead.\n", arg, lo, hi, used);
    return used;
}

// A value too long for its buffer is refused whole rather than cut to a different name.
void refuselong(const char* arg) {
    fprintf(stderr, "switch value too long: %s\n", arg);
    endprogram(1);
}

// A bare name joined to one of the program's directories must stay inside it: a ".." part would
// reach any file the user can read or overwrite. (A leading '/' only doubles the separator.)
void refuseescape(const char* arg, const char* name) {
    bool bad = false;
    for (const char* c = name; *c && !bad; c++) {
        const bool start = c == name || c[-1] == '/';
        bad = start && c[0] == '.' && c[1] == '.' && (c[2] == 0 || c[2] == '/');
    }
    if (!bad) return;
    fprintf(stderr, "%s: a name that is no file here may not leave its directory.\n", arg);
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
    FILE* f = openregularfile(path, -1);
    if (!f) return false;
    char line[64] = {};
    size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    if (n == 0) return true;
    int turn, season;
    char nl = 0;
    return sscanf(line, "turn: %d, season %d%c", &turn, &season, &nl) == 3 && nl == '\n';
}

// The switches that do more than set one global. Each gets the whole argument and its value (the
// text after '=', or the argument itself for a switch without one).
void version(const char*, const char*) {
    printf("Dravenholt 4\n");
    printf("version %s\n", dvh4_version);
    endprogram(0);
}
void help(const char*, const char*) {
    printhelp();
    endprogram(0);
}
void debuglevel(const char*, const char*) { dbglevel++; }
void textonly(const char*, const char*) {
    switch_textonly = 1;
    switch_sound = 0;
}
void ipadr(const char* arg, const char* v) { copyvalue(switch_ipadr, sizeof switch_ipadr, v, arg); }
void port(const char* arg, const char* v) {
    i32 p = number(v);
    if (p < 0 || p > 65535) {
        fprintf(stderr, "%s is no port number (0..65535); the default port is used instead.\n", arg);
        p = 0;
    }
    switch_port = p;
}
void quality(const char*, const char* v) {
    switch_quality = number(v);
    Dbg_printf("Quality set to %d\n", switch_quality);
}
void textsize(const char* arg, const char* v) {
    global_zoomfactor = static_cast<f32>(ranged(arg, number(v), 50, 200) * 0.01);
    Dbg_printf("Textsize set to %f\n", static_cast<double>(global_zoomfactor));
}
void benchmarktime(const char*, const char* v) {
    switch_benchmarktime = number(v);
    Dbg_printf("Benchmarktime set to %d\n", switch_benchmarktime);
}
void loadmap(const char* arg, const char* v) {
    if (fileexist2(v)) {
        copyvalue(switch_loadmap, sizeof switch_loadmap, v, arg);
    } else {
        refuseescape(arg, v);
        // Room for the ".dvhm" that replaces the extension.
        const int n = snprintf(switch_loadmap, sizeof switch_loadmap, "%.*s/%s", MAXDIRPATH, filepath_maps, v);
        if (n < 0 || static_cast<size_t>(n) + 6 >= sizeof switch_loadmap) refuselong(arg);
        ensureextension(switch_loadmap, sizeof switch_loadmap, ".dvhm");
    }
    Dbg_printf("loadmap '%s' '%s'\n", v, switch_loadmap);
    Dbg_printf("loadmap2 '%s' '%s'\n", v, switch_loadmap);
}
void loadgame(const char* arg, const char* v) {
    if (fileexist2(v)) {
        copyvalue(switch_loadgame, sizeof switch_loadgame, v, arg);
    } else {
        refuseescape(arg, v);
        const int n = snprintf(switch_loadgame, sizeof switch_loadgame, "%.*s/%s", MAXDIRPATH, filepath_savegames, v);
        if (n < 0 || static_cast<size_t>(n) >= sizeof switch_loadgame) refuselong(arg);
    }
    copyvalue(loadgametyped, sizeof loadgametyped, v, arg);
    Dbg_printf("loadgame '%s' '%s'\n", v, switch_loadgame);
}
void gamelog(const char* arg, const char* v) {
    copyvalue(switch_gamelog, sizeof switch_gamelog, v, arg);
    nospace(switch_gamelog);
    if (const char* refusal = claimgamelog(switch_gamelog)) {
        fputs(refusal, stderr);
        switch_gamelog[0] = 0;
    }
}
void society(const char* arg, const char* v) { switch_society = ranged(arg, number(v), 0, 6); }
void winres(const char* arg, const char* v) {
    readpair(v, &global_winxres, &global_winyres);
    global_winxres = ranged(arg, global_winxres, 128, 65536);
    global_winyres = ranged(arg, global_winyres, 128, 65536);
    Dbg_printf("winres %d*%d\n", global_winxres, global_winyres);
}
void res(const char*, const char* v) {
    readpair(v, &global_fullxres, &global_fullyres);
    Dbg_printf("res %d*%d\n", global_fullxres, global_fullyres);
}
void loadmod(const char* arg, const char* v) {
    if (highestloadmodswitch >= MAXLOADMODS - 1) return;  // a 17th name is ignored
    if (strlen(v) >= LOADMOD_NAMESIZE) refuselong(arg);
    highestloadmodswitch++;
    copyvalue(switch_loadmod[highestloadmodswitch], LOADMOD_NAMESIZE, v, arg);
    Dbg_printf("loadmod=%s\n", v);
}
void maxfps(const char* arg, const char* v) { global_minframetime = 1000 / ranged(arg, number(v), 5, 1000); }

enum switchkind : u8 {
    SW_TITLE,   // a heading line of the help text, no switch
    SW_SET,     // *var = value
    SW_NUMBER,  // *var = the number of the text after '=', held to value..high
    SW_CALL,    // call(arg, value)
};

struct switchrow {
    switchkind kind;
    const char* shortname;  // "-v", or null
    const char* name;       // "--version"; a name ending in '=' takes the rest of the argument as its value
    const char* metavar;    // what --help shows after the name ("NBR"), or null
    i32* var;               // SW_SET, SW_NUMBER
    i32 value;              // SW_SET: the value set; SW_NUMBER: the lowest value
    i32 high;               // SW_NUMBER: the highest value
    void (*call)(const char* arg, const char* value);  // SW_CALL
    const char* help;       // the description --help prints; null: the switch is not listed
};

constexpr switchrow title(const char* text) { return {SW_TITLE, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, text}; }
constexpr switchrow set(const char* shortname, const char* name, i32* var, i32 value, const char* help = nullptr) {
    return {SW_SET, shortname, name, nullptr, var, value, 0, nullptr, help};
}
constexpr switchrow num(const char* name, const char* metavar, i32* var, i32 lo, i32 hi,
                        const char* help = nullptr) {
    return {SW_NUMBER, nullptr, name, metavar, var, lo, hi, nullptr, help};
}
constexpr switchrow call(const char* shortname, const char* name, const char* metavar,
                         void (*fn)(const char*, const char*), const char* help = nullptr) {
    return {SW_CALL, shortname, name, metavar, nullptr, 0, 0, fn, help};
}

// The rows in the order of the help text; the switches it does not list follow. No switch name is
// the start of another (the table test checks it), so the order never decides a match.
const switchrow switches[] = {
    call("-v", "--version", nullptr, version, "Print version info and exit"),
    call("-d", nullptr, nullptr, debuglevel, "Increase debug level"),
    set(nullptr, "--noedgescroll", &switch_edgescroll, 0, "Don't scroll map when mouse is at the edge of the screen"),
    set("-b", "--battlereports", &switch_battlereports, 1,
        "Don't show battles when they occur, create reports instead"),
    set(nullptr, "--fastexit", &switch_fastexit, 1, "Never ask for confirmation on quit."),
    set(nullptr, "--nofastexit", &switch_fastexit, 0, "Ask for confirmation on quit."),
    set(nullptr, "--autosave", &switch_autosave, 1, "Save game every turn"),
    call(nullptr, "--gamelog=", "NAME", gamelog, "Create a game log of current standings with this file name"),
    num("--movedelay=", "X", &switch_movedelay, 0, 10000, "The time in ms to animate each human move (0=instant)"),
    num("--aidelay=", "X", &switch_aidelay, 0, 10000, "The time in ms to show each AI move. (0=don't show)"),
    set(nullptr, "--showindeps", &switch_showindeps, 1, "Show when the independents move"),
    set(nullptr, "--noshowindeps", &switch_showindeps, 0, "Don't show when the independents move"),
    set(nullptr, "--showallies", &switch_showallies, 1, "Show when allied computer players move"),
    set(nullptr, "--noshowallies", &switch_showallies, 0, "Don't show when allied computer players move"),
    set(nullptr, "--rename", &switch_rename, 1, "Allow renaming of commanders"),
    set(nullptr, "--graphs", &switch_graphs, 1, "Allow viewing of score graphs during the game"),
    set(nullptr, "--padmode", &switch_padmode, 1, "Run game with a tablet interface"),
    set(nullptr, "--notips", &switch_tips, 0, "Don't show any tip of the turn"),
    title("******* Graphics Options *******"),
    set("-u", "--fullscreen", &global_fullscreen, 1, "Fullscreen mode"),
    set("-w", "--window", &global_fullscreen, 0, "Windowed mode"),
    call(nullptr, "--winres=", "X*Y", winres, "Size of window in pixels (default 960*720)"),
    set("-f", "--nofade", &switch_usefade, 0, "Don't use fade effects"),
    call("-t", "--textonly", nullptr, textonly, "Run in text only mode (only for servers)"),
    call(nullptr, "--maxfps=", "NBR", maxfps, "Maximum frames per second (default 50)"),
    num("--opacity=", "NBR", &global_opacity, 0, 100, "Alpha in % for GUI windows (default 90)"),
    num("--crossalpha=", "NBR", &switch_crossalpha, 0, 100, "Alpha in % for crosses that mark followers (default 75)"),
    num("--maxtexsize=", "X", &switch_maxtexsize, INT_MIN, INT_MAX,
        "Limit maximum texture size (maximum width, e.g. 512)"),
    call(nullptr, "--quality=", "X", quality, "Set graphics quality 9-12 (default 12)"),
    call(nullptr, "--textsize=", "X", textsize, "Text size in percent of normal (default 100)"),
    title("******* Sound Options *******"),
    set("-s", "--nosound", &switch_sound, 0, "Disable all sound"),
    num("--musicvol=", "NBR", &global_musicvolume, 0, 100, "Volume for music 0-100 (default 100)"),
    set("-m", nullptr, &global_musicvolume, 0, "Music volume 0"),
    num("--fxvol=", "NBR", &global_fxvolume, 0, 100, "Volume for sound effects 0-100 (default 90)"),
    set(nullptr, "--clicksound", &switch_clicksound, 1, "Enable click sound"),
    set(nullptr, "--defsound", &switch_sound, 1, "Use default sound device"),
    title("******* Network Options *******"),
    set("-S", "--server", &switch_server, 1, "Start game server"),
    set("-c", "--client", &switch_client, 1, "Connect to game server at startup"),
    call(nullptr, "--port=", "NBR", port, "Use this port number"),
    call(nullptr, "--ipadr=", "ADR", ipadr, "Connect to this ip-adr"),
    set(nullptr, "--noturnintoai", &switch_turnintoai, 0, "Don't allow disconnected players to be turned into AI"),
    title("******* New Game Options *******"),
    set("-n", "--newgame", &switch_newgame, 1, "Start new game"),
    call(nullptr, "--loadgame=", "FILE", loadgame, "Load a previously saved game"),
    call(nullptr, "--loadmap=", "FILE", loadmap, "Load this map for new game"),
    set("-r", "--randommap", &switch_randommap, 1, "Use random map for new game"),
    num("--mapw=", "NBR", &switch_mapw, 20, 499, "Width in squares for random maps (default 50)"),
    num("--maph=", "NBR", &switch_maph, 20, 159, "Height in squares for random maps (default 36)"),
    call(nullptr, "--society=", "NBR", society, "Society for new games (0-6, 0=random, 1=dark ages, ...)"),
    num("--northpart=", "NBR", &switch_northpart, 0, 100, "Percent of map for arctic terrain (default 30)"),
    num("--southpart=", "NBR", &switch_southpart, 0, 100, "Percent of map for southern terrain (default 35)"),
    set(nullptr, "--clusterstart", &switch_clusterstart, 1, "Enable clustered start for allied players"),
    set(nullptr, "--noclusterstart", &switch_clusterstart, 0, "Disable clustered start for allied players"),
    set(nullptr, "--commoncause", &switch_commoncause, 1, "Only lose if no team member has a citadel or commander"),

    // Not listed by --help.
    call("-h", "--help", nullptr, help),
    call("-?", nullptr, nullptr, help),
    set(nullptr, "--autorun", &switch_autorun, 1),
    set(nullptr, "--2pteams", &switch_2pteams, 1),
    set(nullptr, "--nographs", &switch_graphs, 0),
    set(nullptr, "--tips", &switch_tips, 1),
    set(nullptr, "--arts", &switch_sound, 2),
    set(nullptr, "--oss", &switch_sound, 3),
    set(nullptr, "--pulseaudio", &switch_sound, 4),
    set(nullptr, "--jack", &switch_sound, 5),
    set(nullptr, "--alsa", &switch_sound, 6),
    set(nullptr, "--directsound", &switch_sound, 4),
    set(nullptr, "--waveout", &switch_sound, 5),
    set(nullptr, "--nopadmode", &switch_padmode, 0),
    set(nullptr, "--nothread", &switch_nothread, 1),
    set(nullptr, "--missingdescr", &switch_missingdescr, 1),
    call(nullptr, "--benchmarktime=", nullptr, benchmarktime),
    set(nullptr, "--dumpmouse", &switch_dumpmouse, 1),
    set(nullptr, "--dumpfights", &switch_dumpfights, 1),
    set(nullptr, "--noautosave", &switch_autosave, 0),
    call(nullptr, "--res=", nullptr, res),
    set(nullptr, "--mapeditor", &switch_mapeditor, 1),
    set(nullptr, "--nomods", &switch_nomods, 1),
    set(nullptr, "--benchmark", &switch_benchmark, 1),
    set(nullptr, "--turnintoai", &switch_turnintoai, 1),
    call(nullptr, "--loadmod=", nullptr, loadmod),
    set(nullptr, "--nochecks", &switch_nochecks, 1),
};

bool takesvalue(const char* name) { return name && name[0] && name[strlen(name) - 1] == '='; }

// The value of arg when it is the switch name: the rest after a name ending in '=', the argument
// itself for an exact match, null when it is another switch.
const char* matches(const char* name, const char* arg) {
    if (!name) return nullptr;
    if (takesvalue(name)) return strncmp(arg, name, strlen(name)) == 0 ? arg + strlen(name) : nullptr;
    return strcmp(arg, name) == 0 ? arg : nullptr;
}

}  // namespace

void printhelp() {
    printf("Dravenholt 4\n");
    printf("usage: dvh4 [option(s)]\n");
    printf("options:\n");
    for (const switchrow& r : switches) {
        if (!r.help) continue;
        if (r.kind == SW_TITLE) {
            printf("%s\n", r.help);
            continue;
        }
        char form[64];
        snprintf(form, sizeof form, "%s%s", r.name ? r.name : "", r.metavar ? r.metavar : "");
        // The description begins at the 22nd column, one blank after the longest forms.
        printf("%-2s  %-16s %s\n", r.shortname ? r.shortname : "", form, r.help);
    }
}

i32 countswitchrows() { return static_cast<i32>(sizeof switches / sizeof switches[0]); }

const char* switchrowname(i32 row, i32 shortform) {
    if (row < 0 || row >= countswitchrows()) return nullptr;
    return shortform ? switches[row].shortname : switches[row].name;
}

const char* loadgamename() { return loadgametyped; }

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
    for (const switchrow& r : switches) {
        const char* v = matches(r.name, arg);
        if (!v) v = matches(r.shortname, arg);
        if (!v) continue;
        switch (r.kind) {
            case SW_TITLE: break;
            case SW_SET: *r.var = r.value; break;
            case SW_NUMBER: *r.var = ranged(arg, number(v), r.value, r.high); break;
            case SW_CALL: r.call(arg, v); break;
        }
        return;
    }
    fprintf(stderr, "unknown switch: %s\n", arg);
    fprintf(stderr, "dvh4 --help lists the switches.\n");
    endprogram(1);
}
