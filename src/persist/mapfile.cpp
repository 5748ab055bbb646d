// The map file's line reader, loadmap and savemap. A map is untrusted input (maps are shared): a
// line the reader cannot use refuses the whole map, naming the line, and the world stays as it
// was before the load began.
#include "persist/mapfile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/dbg.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/textutil.h"
#include "persist/mapevents.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/deadgems.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/worldrec.h"
#include "worldgen/society.h"
#include "worldgen/specterrain.h"

// Turns the text of a map into the world record and back. loadmap resets the world and feeds it
// one line at a time through executemapcommand, which picks numbers and strings by their position
// on the line and has eventfault check each new event; the first refused line ends the load and
// brings the old world back. savemap runs the same checks before it writes lines the reader takes
// back in the same order. me_highestevent is the index of the last event read, so it grows with
// each event line, and list order has to survive a save because chains depend on it.
i32 me_highestevent = -1;
// Remembers that the map asked for special terrain. In the editor the request is not carried out
// on load, and savemap writes it back from here.
i32 me_addfancyterrain = 0;
// Set by the event effects that make units and read by those that equip or change the unit made
// last; -1 means none. loadmap clears both, so nothing carries over from another map.
i32 me_latestunit = -1;
i32 me_latestcom = -1;

// Buffer size for one line: fgets fills at most 4,999 characters, and whatever follows would be
// read as a line of its own.
inline constexpr i32 MAPLINE = 5000;

namespace {

// The minus sign belongs to a run, so "3-4" is one number and not two; leadingint then reads it as
// 3.
bool isnumberchar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

// The leading integer of s with an optional '-', held to the range of an i32.
i32 leadingint(const char* s) {
    i64 sign = 1, v = 0;
    if (*s == '-') {
        sign = -1;
        s++;
    }
    // Stops growing once v reaches 2^32, which keeps it far inside an i64 however many digits
    // follow. "99999999999" stops at 9,999,999,999 and is then held to 2,147,483,647.
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < (i64{1} << 32)) v = v * 10 + (*s - '0');
    v *= sign;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<i32>(v);
}

// Cuts a name that is too long and ends it with a zero.
void putname(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src); }

// The next event's index; 0 when the list is full.
i32 nextevent(i32* e) {
    // Checked before the index moves, so the last entry handed out is MAXEVENTS - 1.
    if (me_highestevent + 1 >= MAXEVENTS) return refuse("too many events");
    *e = ++me_highestevent;
    return 1;
}

// An event line: its trigger and trigger parameters (n of them, from np), then the effect from
// number k and its text from string s.
i32 eventline(const char* word, const char* rest, u16 trigger, std::initializer_list<i32> tparam, i32 k, i32 s) {
    i32 e = -1;
    // The entry is claimed first because the parameters are written straight into the world
    // record.
    if (!nextevent(&e)) return 0;
    world.trigger[e] = trigger;
    i32 n = 0;
    for (i32 v : tparam) world.tparam[e][n++] = v;
    // Gives k as the count of trigger numbers in front: "turnevent 5 10 0 200" has one, so k is 1,
    // the effect is 10 and its parameters start with 0 and 200. A missing text is accepted.
    grabevent(e, rest, k, s);
    Dbg_printf("%s %d (%d %d %d %d %s)\n", word, world.effect[e], world.eparam[e][0], world.eparam[e][1],
               world.eparam[e][2], world.eparam[e][3], world.etext[e]);
    return 1;
}

}  // namespace

namespace {

bool slotorany(i32 p) { return p >= -1 && p < MAXPLAYERS; }
// Tests both the highest terrain in use and the array size, so a number that passes can index the
// terrain table.
bool terrainok(i32 t) { return t >= 0 && t <= highestterr && t < MAXTERRAIN; }

// A square parameter pair: on the map as read so far, or one of the position codes.
bool positionok(i32 x, i32 y) {
    // Judged by the size known at this moment, so mapsize has to stand before the events, as
    // savemap writes it.
    if (onmap(x, y)) return true;
    // These codes count only as equal pairs: (-2, -2) passes and (-1, -2) does not.
    if (x == y && (x == -1 || x == -2 || x == -3 || x == -5)) return true;
    return x == -4 && slotorany(y);
}

// The text of a string field as a map line can hold it: no double quote (the string would end
// there), no line break, at most max - 1 characters.
std::string quotable(const char* s, size_t max) {
    std::string t;
    // The text is cut at a quote, not escaped, as the reader knows no escapes: Bob "Red" Lee is
    // kept as Bob and a space. A line break becomes a space, since it would split the command in
    // two.
    for (const char* c = s; *c && *c != '"' && t.size() + 1 < max; c++) t += (*c == '\n' || *c == '\r') ? ' ' : *c;
    return t;
}

// The name hasmonevent reads back as type m: the name, or "n:name" for the n-th type of that name.
std::string monsterfield(i32 m) {
    if (m < 0 || m > highestmonster) return "";
    monnamematches all;
    findmonname(mondata[m].name, &all);
    std::string name = quotable(mondata[m].name, 128);
    // Starts at 1 because the plain name already stands for match 0; the type at match 2 is
    // written as "2:name".
    for (i32 i = 1; i < all.count && i < 100; i++)
        if (all.match[i] == m) return std::to_string(i) + ":" + name;
    return name;
}

void writesettings(FILE* f) {
    // A zero setting writes no line, so a missing line has to mean zero when the map is read back.
    if (world.commoncause) fprintf(f, "commoncause %d\n", world.commoncause);
    if (worldplayerloc) fprintf(f, "clusteredstart %d\n", worldplayerloc);
    if (world.scoregraphs) fprintf(f, "scoregraphs %d\n", world.scoregraphs);
    if (world.minplayers) fprintf(f, "minplayers %d\n", world.minplayers);
    if (world.maxplayers) fprintf(f, "maxplayers %d\n", world.maxplayers);
    bool anyfixed = false;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        // A slot the map leaves as the reset leaves it (class and controller -1, team and AI level
        // 0) is not written: a fixedplayer line would fix it.
        if (world.fixclass[p] == -1 && world.fixteam[p] == 0 && world.fixcontroller[p] == -1 &&
            world.fixailevel[p] == 0)
            continue;
        fprintf(f, "fixedplayer %d %d %d %d %d\n", p, world.fixclass[p], world.fixteam[p], world.fixcontroller[p],
                world.fixailevel[p]);
        anyfixed = true;
    }
    // The world says players are fixed, yet no slot differs from the reset. This line repeats the
    // reset values for slot 0, so reading it changes nothing but the flag.
    if (world.fixedplayers && !anyfixed) fprintf(f, "fixedplayer 0 -1 0 -1 0\n");
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (world.fixstart[p].x != -1) fprintf(f, "fixedstart %d %d %d\n", p, world.fixstart[p].x, world.fixstart[p].y);
    // This command and invisibleflags can only switch their setting off, so they are written just
    // when it is off.
    if (!world.startcitadels) fprintf(f, "nostartcitadels\n");
    if (!world.showflags) fprintf(f, "invisibleflags\n");
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (cult[p].name[0]) fprintf(f, "playername %d \"%s\"\n", p, quotable(cult[p].name, 48).c_str());
    // A line holds at most 4,999 characters.
    if (world.descr[0]) fprintf(f, "mapdescr \"%s\"\n", quotable(world.descr, 4900).c_str());
}

// One event as the line that reads it back into the same entry. The trigger's own string (item,
// monster, class, commander name) and the effect's text go last, after every number, so digits in
// them shift no field; a spent event keeps its place as a turn event for a turn never played.
void writeevent(FILE* f, i32 e) {
    const i32* t = world.tparam[e];
    const i32* p = world.eparam[e];
    char effect[100];
    snprintf(effect, sizeof effect, "%d %d %d %d %d", world.effect[e], p[0], p[1], p[2], p[3]);
    const std::string text = quotable(world.etext[e], EVENTTEXT);
    std::string own;  // the trigger's string, written before the text
    char head[200];
    switch (world.trigger[e]) {
        case TRIG_START:
            // A chance of 100 has its own command without a number; the reader puts the 100 back.
            // Chains do the same below.
            if (t[0] == 100)
                snprintf(head, sizeof head, "startevent");
            else
                snprintf(head, sizeof head, "maybestartevent %d", t[0]);
            break;
        case TRIG_RECURRING:
            snprintf(head, sizeof head, "recurringevent %d", t[0]);
            break;
        case TRIG_TURN:
            snprintf(head, sizeof head, "turnevent %d", t[0]);
            break;
        case TRIG_ITEMLOC:
            snprintf(head, sizeof head, "itemlocevent %d %d %d", t[0], t[1], t[2]);
            own = itemvalid(t[3]) ? quotable(item[t[3]].name, 128) : "";
            break;
        case TRIG_OWNSLOC:
            snprintf(head, sizeof head, "ownslocevent %d %d %d", t[0], t[1], t[2]);
            break;
        case TRIG_OWNSTERR:
            snprintf(head, sizeof head, "ownsterrevent %d %d %d %d", t[0], t[1], t[2], t[3]);
            break;
        case TRIG_OWNSLOCTERR:
            snprintf(head, sizeof head, "ownslocterrevent %d %d %d %d", t[0], t[1], t[2], t[3]);
            break;
        case TRIG_HASMON:
            snprintf(head, sizeof head, "hasmonevent %d %d %d", t[0], t[1], t[2]);
            own = monsterfield(t[3]);
            break;
        case TRIG_ONFLAG:
            snprintf(head, sizeof head, "onflagevent %d %d", t[0], t[1]);
            break;
        case TRIG_COMLOC:
            snprintf(head, sizeof head, "comlocevent %d %d %d %d", t[0], t[1], t[2], t[3]);
            own = quotable(world.ename[e], EVENTTEXT);
            break;
        case TRIG_CHAIN:
            if (t[0] == 100)
                snprintf(head, sizeof head, "chainevent");
            else
                snprintf(head, sizeof head, "maybechainevent %d", t[0]);
            break;
        case TRIG_CHANCE:
            snprintf(head, sizeof head, "chanceevent %d", t[0]);
            break;
        case TRIG_ONECHANCE:
            snprintf(head, sizeof head, "onechanceevent %d", t[0]);
            break;
        case TRIG_CLASSTERR:
            // The class is t[0] but goes out by name, so the numbers start with t[1]; the reader
            // puts the class in front again.
            snprintf(head, sizeof head, "classterrevent %d %d %d", t[1], t[2], t[3]);
            own = t[0] >= 0 && t[0] <= highestclass && t[0] < MAXCLASSES ? quotable(classdata[t[0]].name, 128) : "";
            break;
        case TRIG_RITUAL:
            snprintf(head, sizeof head, "ritualevent %d %d", t[0], t[1]);
            break;
        default:
            // No pass runs with gameturn -2, so the entry stays silent. Leaving it out would put a
            // following chain behind a different event.
            snprintf(head, sizeof head, "turnevent -2");
            break;  // spent
    }
    // These four triggers carry a string of their own, and the reader takes the effect's text from
    // the second string. Their own string is therefore written even when empty, or the text would
    // move into its place.
    const bool ownstring = world.trigger[e] == TRIG_ITEMLOC || world.trigger[e] == TRIG_HASMON ||
                           world.trigger[e] == TRIG_COMLOC || world.trigger[e] == TRIG_CLASSTERR;
    if (ownstring)
        fprintf(f, "%s %s \"%s\" \"%s\"\n", head, effect, own.c_str(), text.c_str());
    else
        fprintf(f, "%s %s \"%s\"\n", head, effect, text.c_str());
}

}  // namespace

// Looks at the trigger first and then at the effect, and returns the first fault as text or
// nullptr when there is none. The reader and savemap share it, so both hold events to the same
// rules.
const char* eventfault(i32 e) {
    // Static, so the text outlives the call but is overwritten by the next fault; use or copy it
    // before asking again.
    static char why[200];
    if (e < 0 || e >= MAXEVENTS) return "no such event";
    const i32* t = world.tparam[e];
    const i32* p = world.eparam[e];
    auto bad = [](const char* fmt, i32 a, i32 b) {
        // Both numbers are passed each time; printf ignores the second where the format has only
        // one.
        snprintf(why, sizeof why, fmt, a, b);
        return why;
    };
    switch (world.trigger[e]) {
        case TRIG_ITEMLOC:
        case TRIG_OWNSLOC:
        case TRIG_COMLOC:
        case TRIG_OWNSLOCTERR:
            if (!positionok(t[0], t[1])) return bad("the event's square %d, %d is outside the map", t[0], t[1]);
            break;
        default:
            break;
    }
    switch (world.trigger[e]) {
        case TRIG_ITEMLOC:
        case TRIG_OWNSLOC:
        case TRIG_COMLOC:
            if (!slotorany(t[2])) return bad("the event's player %d is not a player slot", t[2], 0);
            break;
        case TRIG_OWNSTERR:
            // The count of terrain squares takes -2 as a player besides -1 and the slots; the
            // other triggers do not.
            if (t[2] != -2 && !slotorany(t[2])) return bad("the event's player %d is not a player slot", t[2], 0);
            if (!terrainok(t[3])) return bad("the event's terrain %d is not a terrain", t[3], 0);
            break;
        case TRIG_HASMON:
            if (!slotorany(t[2])) return bad("the event's player %d is not a player slot", t[2], 0);
            // The monster type is not checked here. An unknown one loads, and testtrigger then
            // answers false for it.
            break;
        case TRIG_ONFLAG:
            if (!slotorany(t[0])) return bad("the event's player %d is not a player slot", t[0], 0);
            break;
        case TRIG_OWNSLOCTERR:
            if (!terrainok(t[2])) return bad("the event's terrain %d is not a terrain", t[2], 0);
            if (!slotorany(t[3])) return bad("the event's player %d is not a player slot", t[3], 0);
            break;
        case TRIG_CLASSTERR:
            if (t[0] < 0 || t[0] > highestclass || t[0] >= MAXCLASSES) return "the event names no class";
            if (!terrainok(t[1])) return bad("the event's terrain %d is not a terrain", t[1], 0);
            break;
        default:
            break;
    }
    switch (world.effect[e]) {
        case EFF_KILLSQUARE:
        case EFF_NEWCOM:
        case EFF_NEWUNITS:
        case EFF_TERRAIN:
        case EFF_FOUNDITEM:
        case EFF_TAKESQUARE:
        case EFF_UNITOWNER:
            if (!positionok(p[0], p[1])) return bad("the effect's square %d, %d is outside the map", p[0], p[1]);
            break;
        default:
            break;
    }
    switch (world.effect[e]) {
        case EFF_NEWCOM:
        case EFF_NEWUNITS:
        case EFF_TAKESQUARE:
            if (!slotorany(p[2])) return bad("the effect's owner %d is not a player slot", p[2], 0);
            break;
        case EFF_UNITOWNER:
            if (!slotorany(p[2])) return bad("the effect's owner %d is not a player slot", p[2], 0);
            if (!slotorany(p[3])) return bad("the effect's owner %d is not a player slot", p[3], 0);
            break;
        case EFF_KILLPLAYERUNITS:
            if (!slotorany(p[0])) return bad("the effect's owner %d is not a player slot", p[0], 0);
            break;
        case EFF_MESSAGE:
            // -2 is the message to each slot, which executeevent handles on its own.
            if (p[0] != -2 && !slotorany(p[0])) return bad("the message's player %d is not a player slot", p[0], 0);
            break;
        case EFF_TERRAIN:
            if (!terrainok(p[2])) return bad("the effect's terrain %d is not a terrain", p[2], 0);
            break;
        default:
            // Comes last because the resource effects are a range of codes. A code that is no
            // effect at all passes, and executeevent does nothing for it.
            if (eventresourcekind(world.effect[e]) >= 0 && !slotorany(p[0]))
                return bad("the effect's player %d is not a player slot", p[0], 0);
            break;
    }
    return nullptr;
}

i32 getfirstword(const char* src, char* dest, i32 n) {
    i32 len = 0;
    while (src[len] && src[len] != ' ' && src[len] != '\t' && src[len] != '\r' && src[len] != '\n') len++;
    if (n > 0) {
        // Only the copy is cut to fit; the length returned is that of the full word, so the caller
        // still finds where the rest of the line begins.
        const i32 keep = len < n - 1 ? len : n - 1;
        memcpy(dest, src, static_cast<size_t>(keep));
        dest[keep] = 0;
    }
    return len;
}

i32 getanumber(const char* s, i32 n) {
    i32 run = 0;
    for (const char* p = s; *p;) {
        // Anything that is no digit or minus separates numbers, so commas and spaces work alike.
        // Digits inside a quoted string count too: in 5 "Level 3" 7, number 1 is 3. That is why
        // strings are written after the numbers.
        if (!isnumberchar(*p)) {
            p++;
            continue;
        }
        if (run == n) return leadingint(p);
        while (*p && isnumberchar(*p)) p++;
        run++;
    }
    // The same value as a written -1, so a caller cannot tell a missing number from "none".
    return -1;
}

i32 getastring(const char* s, i32 n, char* dest, i32 size) {
    const char* p = s;
    // String n opens at quote 2n + 1: for n = 1 the loop passes the opening and closing quote of
    // the first string and the opening quote of the second.
    for (i32 q = 0; q < 2 * n + 1; q++) {
        p = strchr(p, '"');
        if (!p) return 0;
        p++;
    }
    const char* end = strchr(p, '"');
    // A string without its closing quote is not taken, and dest keeps what it held.
    if (!end) return 0;
    if (size > 0) {
        const size_t len = static_cast<size_t>(end - p) < static_cast<size_t>(size - 1) ? end - p : size - 1;
        memcpy(dest, p, len);
        dest[len] = 0;
    }
    return 1;
}

i32 grabevent(i32 e, const char* rest, i32 k, i32 s) {
    // The effect is number k and its parameters are k + 1 to k + 4. With no number there the
    // effect becomes -1, which executeevent ignores.
    world.effect[e] = static_cast<i16>(getanumber(rest, k));
    for (i32 i = 0; i < 4; i++) world.eparam[e][i] = getanumber(rest, k + 1 + i);
    return getastring(rest, s, world.etext[e], EVENTTEXT);
}

// The commands in the order they are looked up; every number and string by its position on the line.
static i32 mapcommand(char* line, i32 editor) {
    // Blank lines and comments count as done, since 0 would refuse the map.
    if (!line[0] || line[0] == '#') return 1;
    char word[100];
    const i32 len = getfirstword(line, word, sizeof word);
    // Steps over the one character that ended the word, unless the line ends there.
    const char* rest = line[len] ? line + len + 1 : line + len;
    auto num = [&](i32 n) { return getanumber(rest, n); };
    const i32 W = worldxsize, H = worldysize;
    char text[EVENTTEXT];

    if (!strcmp(word, "mapsize")) {
        const i32 w = num(0), h = num(1);
        Dbg_printf("mapsize = %d %d\n", w, h);
        // The same limits the editor holds its size boxes to, but a size outside them is refused
        // here and not adjusted.
        if (w < 10 || w > 499) return refuse("mapsize: bad width");
        if (h < 10 || h > 159) return refuse("mapsize: bad height");
        worldxsize = w;
        worldysize = h;
    } else if (!strcmp(word, "terrainrow")) {
        const i32 y = num(0);
        // A row below the map's edge is skipped without refusing the map.
        if (y < 0 || y >= H) return 1;
        // One pass over the runs of the line: each number in turn, -1 when the line runs out.
        const char* p = rest;
        // getanumber would start from the front of the line for each column; this keeps its place
        // instead.
        auto next = [&p]() {
            while (*p && !isnumberchar(*p)) p++;
            if (!*p) return -1;
            const i32 v = leadingint(p);
            while (*p && isnumberchar(*p)) p++;
            return v;
        };
        // Drops the row number, which num(0) has already read: in "terrainrow 4 12,12,7," the
        // first column gets 12.
        next();
        for (i32 x = 0; x < W; x++) {
            const i32 t = next();
            // A short row is filled up with Shallow Sea, because next gives -1 at its end; unknown
            // terrain numbers get the same.
            square[x][y].tnr = static_cast<i16>(t >= 0 && t <= highestterr && t < MAXTERRAIN ? t : TERR_SHALLOWSEA);
        }
    } else if (!strcmp(word, "addfancyterrain")) {
        me_addfancyterrain = 1;
        // Carried out on the spot, so it works on the rows read so far; savemap writes the command
        // after the rows. In the editor the squares keep the terrain of the file.
        if (!editor)
            for (i32 y = 0; y < H; y++)
                for (i32 x = 0; x < W; x++) specterrain(x, y);
    } else if (!strcmp(word, "commoncause")) {
        world.commoncause = num(0);
    } else if (!strcmp(word, "clusteredstart")) {
        worldplayerloc = num(0);
    } else if (!strcmp(word, "scoregraphs")) {
        world.scoregraphs = num(0);
    } else if (!strcmp(word, "minplayers")) {
        world.minplayers = static_cast<u16>(num(0));
    } else if (!strcmp(word, "maxplayers")) {
        world.maxplayers = static_cast<u16>(num(0));
    } else if (!strcmp(word, "fixedplayer")) {
        // One such line is enough to mark the map as having fixed players, whatever values follow.
        world.fixedplayers = 1;
        const i32 p = num(0);
        if (p < 0 || p >= MAXPLAYERS) return refuse("fixedplayer: bad player nbr");
        world.fixclass[p] = static_cast<i16>(num(1));
        world.fixteam[p] = static_cast<i16>(num(2));
        world.fixcontroller[p] = static_cast<i16>(num(3));
        world.fixailevel[p] = static_cast<i16>(num(4));
    } else if (!strcmp(word, "fixedstart")) {
        const i32 p = num(0), x = num(1), y = num(2);
        if (p < 0 || p >= MAXPLAYERS) return refuse("fixedstart: bad player nbr");
        // The start square is where the citadel goes: it must lie on the map read so far.
        if (x != -1 && !onmap(x, y)) return refuse("fixedstart: square %d, %d is outside the map", x, y);
        world.fixstart[p] = {static_cast<i16>(x), static_cast<i16>(y)};
    } else if (!strcmp(word, "startevent")) {
        // The trigger numbers in this and the following branches are the codes of eventtrigger, 1
        // for TRIG_START up to 15 for TRIG_RITUAL. The word passed along goes to the debug log
        // only.
        return eventline("startevent", rest, 1, {100}, 0, 0);
    } else if (!strcmp(word, "maybestartevent")) {
        return eventline("startevent", rest, 1, {num(0)}, 1, 0);
    } else if (!strcmp(word, "onechanceevent")) {
        return eventline(word, rest, 13, {num(0)}, 1, 0);
    } else if (!strcmp(word, "chanceevent")) {
        return eventline(word, rest, 12, {num(0)}, 1, 0);
    } else if (!strcmp(word, "chainevent")) {
        return eventline(word, rest, 11, {100}, 0, 0);
    } else if (!strcmp(word, "maybechainevent")) {
        Dbg_printf("maybechainevent %d%%  ", num(0));
        return eventline("", rest, 11, {num(0)}, 1, 0);
    } else if (!strcmp(word, "recurringevent")) {
        return eventline(word, rest, 2, {num(0)}, 1, 0);
    } else if (!strcmp(word, "turnevent")) {
        return eventline(word, rest, 3, {num(0)}, 1, 0);
    } else if (!strcmp(word, "itemlocevent")) {
        i32 it = -1;
        if (getastring(rest, 0, text, sizeof text)) it = itemname2nbr(text);
        // The item's name is string 0, so the effect's text is string 1; hasmonevent and
        // classterrevent follow the same pattern.
        return eventline(word, rest, 4, {num(0), num(1), num(2), it}, 3, 1);
    } else if (!strcmp(word, "ownslocevent")) {
        return eventline(word, rest, 5, {num(0), num(1), num(2)}, 3, 0);
    } else if (!strcmp(word, "ownsterrevent")) {
        return eventline(word, rest, 6, {num(0), num(1), num(2), num(3)}, 4, 0);
    } else if (!strcmp(word, "ownslocterrevent")) {
        return eventline(word, rest, 10, {num(0), num(1), num(2), num(3)}, 4, 0);
    } else if (!strcmp(word, "hasmonevent")) {
        i32 m = -1;
        if (getastring(rest, 0, text, sizeof text)) m = monname2nbr(text, 0);
        return eventline(word, rest, 7, {num(0), num(1), num(2), m}, 3, 1);
    } else if (!strcmp(word, "onflagevent")) {
        return eventline(word, rest, 8, {num(0), num(1)}, 2, 0);
    } else if (!strcmp(word, "comlocevent")) {
        i32 e = -1;
        // Fills the entry by itself because the commander's name goes into ename, which eventline
        // has no parameter for.
        if (!nextevent(&e)) return 0;
        world.trigger[e] = 9;
        for (i32 k = 0; k < 4; k++) world.tparam[e][k] = num(k);
        getastring(rest, 0, world.ename[e], EVENTTEXT);
        grabevent(e, rest, 4, 1);
        Dbg_printf("comlocevent %d (%d %d %d %d %s)\n", world.effect[e], world.eparam[e][0], world.eparam[e][1],
                   world.eparam[e][2], world.eparam[e][3], world.etext[e]);
    } else if (!strcmp(word, "classterrevent")) {
        i32 c = -1;
        if (getastring(rest, 0, text, sizeof text)) c = classname2nbr(text);
        return eventline(word, rest, 14, {c, num(0), num(1), num(2)}, 3, 1);
    } else if (!strcmp(word, "ritualevent")) {
        return eventline(word, rest, 15, {num(0), num(1)}, 2, 0);
    } else if (!strcmp(word, "squarename")) {
        const i32 x = num(0), y = num(1);
        if (x >= 0 && x < W && y >= 0 && y < H) getastring(rest, 0, square[x][y].name, sizeof square[x][y].name);
    } else if (!strcmp(word, "squareflag")) {
        const i32 x = num(0), y = num(1);
        // ORed in, so several lines for one square add up. savemap writes the flags as a signed
        // number: the top bit alone goes out as -2147483648, and the cast brings the same bits
        // back.
        if (x >= 0 && x < W && y >= 0 && y < H) square[x][y].spec |= static_cast<u32>(num(2));
    } else if (!strcmp(word, "nostartcitadels")) {
        world.startcitadels = 0;
    } else if (!strcmp(word, "invisibleflags")) {
        world.showflags = 0;
    } else if (!strcmp(word, "playername")) {
        const i32 p = num(0);
        if (p >= 0 && p < MAXPLAYERS) getastring(rest, 0, cult[p].name, sizeof cult[p].name);
    } else if (!strcmp(word, "mapdescr")) {
        getastring(rest, 0, world.descr, sizeof world.descr);
    } else {
        return refuse("unknown map command: %s", word);
    }
    return 1;
}

i32 executemapcommand(char* line, i32 editor) {
    stripjunk(line);
    // A grown index is the sign that this line added an event, whichever command did it.
    const i32 before = me_highestevent;
    if (!mapcommand(line, editor)) return 0;
    if (me_highestevent > before && me_highestevent >= 0 && me_highestevent < MAXEVENTS) {
        // Checked after the entry is stored, as eventfault reads the world record. A refused event
        // is still in the list at this point; loadmap undoes it with its snapshot.
        const char* why = eventfault(me_highestevent);
        if (why) return refuse("%s", why);
    }
    return 1;
}

i32 loadmap(const char* path, i32 editor) {
    FILE* f = fopen(path, "rb");
    if (!f) {
        Dbg_printf0("Could not open map: %s\n", path);
        // Returns before anything is reset, so there is nothing to restore.
        return refuse("Could not open map: %s", path);
    }
    // Has to be taken before resetterrain, or it would keep an emptied world.
    statesnapshot before;
    resetterrain();
    me_addfancyterrain = 0;
    me_latestunit = -1;
    me_highestevent = -1;
    me_latestcom = -1;
    setupsociety(2);
    char line[MAPLINE];
    i32 n = 0, ok = 1;
    while (ok && fgets(line, sizeof line, f)) {
        n++;
        if (!executemapcommand(line, editor)) {
            // Copied because the next refuse replaces the message that loaderror returns.
            const std::string why = loaderror();
            refuse("Map '%s', line %d: %s", path, n, why.c_str());
            ok = 0;
        }
    }
    // fgets ends the loop the same way for a read error and for the end of the file; without this
    // test a half-read map would pass as whole.
    if (ok && ferror(f)) ok = refuse("Map '%s': read error after line %d", path, n);
    fclose(f);
    if (!ok) {
        before.restore();
        fprintf(stderr, "%s\n", loaderror());
        return 0;
    }
    const i32 W = worldxsize, H = worldysize;
    // The editor skips this step so that placeholders stay in the grid and are written back as
    // they were.
    if (!editor) {
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++) {
                if (square[x][y].tnr == TERR_UNUSED35) {
                    // This terrain is turned into Plain first and specterrain then works from
                    // that, while the placeholder below is handed over as it is.
                    square[x][y].tnr = TERR_PLAIN;
                    specterrain(x, y);
                } else if (square[x][y].tnr == TERR_PLACEHOLDER) {
                    specterrain(x, y);
                }
                // Runs after the square's terrain has been replaced, so it starts from the final
                // terrain.
                initdead(x, y);
                initgems(x, y);
            }
    }
    // A map holds one grid and no plane records: a world without planes gets one plane of the map.
    if (highestplane < 0) {
        putname(plane[0].name, sizeof plane[0].name, "Orvande");
        plane[0].x = plane[0].y = 0;
        plane[0].w = W;
        plane[0].h = H;
        // The highest index in use, so 0 means one plane and -1 none.
        highestplane = 0;
    }
    return 1;
}

// The checks stand before writesafely, so a refused save does not begin to write the file.
i32 savemap(const char* path) {
    // An event the loader would refuse (a square the map lost when it shrank) is not written into
    // a file that could then not be loaded: the save is refused, naming it.
    for (i32 e = 0; e < MAXEVENTS && world.trigger[e] != TRIGGER_END; e++)
        if (const char* why = eventfault(e)) {
            // Numbered from 1 in the message, while the list counts from 0.
            refuse("Event %d cannot be saved: %s", e + 1, why);
            Dbg_printf0("Failed to create file: %s\n", path);
            return 0;
        }
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (world.fixstart[p].x != -1 && !onmap(world.fixstart[p].x, world.fixstart[p].y)) {
            refuse("The start of player %d (%d, %d) lies outside the map.", p + 1, world.fixstart[p].x,
                   world.fixstart[p].y);
            Dbg_printf0("Failed to create file: %s\n", path);
            return 0;
        }
    const i32 ok = writesafely(path, [](FILE* f) {
        const i32 W = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX,
                  H = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
        fprintf(f, "#\n# Dravenholt 3 map\n#\n\n");
        // Goes first because the reader checks rows, starts and event squares against the size it
        // knows by then.
        fprintf(f, "mapsize %d %d\n", worldxsize, worldysize);
        for (i32 y = 0; y < H; y++) {
            // The row number leads the line, so the rows do not depend on their order in the file.
            fprintf(f, "terrainrow %d ", y);
            for (i32 x = 0; x < W; x++) fprintf(f, "%d,", square[x][y].tnr);
            fprintf(f, "\n");
        }
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++)
                if (square[x][y].name[0])
                    fprintf(f, "squarename %d %d \"%s\"\n", x, y, quotable(square[x][y].name, 32).c_str());
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++)
                if (square[x][y].spec) fprintf(f, "squareflag %d %d %d\n", x, y, static_cast<i32>(square[x][y].spec));
        if (me_addfancyterrain == 1) fprintf(f, "addfancyterrain\n");
        writesettings(f);
        // Spent entries are written as well, so each event comes back at the index it had.
        for (i32 e = 0; e < MAXEVENTS && world.trigger[e] != TRIGGER_END; e++) writeevent(f, e);
        fprintf(f, "\n");
    });
    if (!ok) Dbg_printf0("Failed to create file: %s\n", path);
    return ok;
}

i32 mapfilepath(const char* typed, char* path, i32 n) {
    char name[100];
    snprintf(name, sizeof name, "%s", typed ? typed : "");
    stripjunk(name);
    nospace(name);
    // The result must be a single name inside the maps folder. A leading dot, two dots in a row,
    // separators, colons and control characters are refused, not taken out.
    bool bad = !name[0] || name[0] == '.' || strstr(name, "..") != nullptr;
    // The cast keeps bytes above 127, as in accented letters, from counting as negative and so as
    // control characters.
    for (const char* c = name; *c; c++)
        if (*c == '/' || *c == '\\' || *c == ':' || static_cast<unsigned char>(*c) < 32) bad = true;
    if (!bad) {
        ensureextension(name, sizeof name, ".dvhm");
        // Tested again after the extension was added within the 100 bytes: the name has to end in
        // it and consist of more than the extension alone.
        bad = !matchextension_nocase(name, ".dvhm") || !strcmp(name, ".dvhm");
    }
    if (bad) return refuse("'%s' cannot be the name of a map.", typed ? typed : "");
    // snprintf returns the length the full path needs, so a value of n or more means it was cut.
    if (snprintf(path, static_cast<size_t>(n), "%s/%s", filepath_maps, name) >= n)
        return refuse("The map's path is too long.");
    return 1;
}
