// The map file's line reader, loadmap and savemap. A map is untrusted input (maps are shared): a
// line the reader cannot use refuses the whole map, naming the line, and the world stays as it
// was before the load began.
#include "persist/mapfile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/dbg.h"
#include "base/textutil.h"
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

i32 me_highestevent = -1;
i32 me_addfancyterrain = 0;
i32 me_latestunit = -1;
i32 me_latestcom = -1;

inline constexpr i32 MAPLINE = 5000;

namespace {

bool isnumberchar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

// The leading integer of s with an optional '-', held to the range of an i32.
i32 leadingint(const char* s) {
    i64 sign = 1, v = 0;
    if (*s == '-') {
        sign = -1;
        s++;
    }
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < (i64{1} << 32)) v = v * 10 + (*s - '0');
    v *= sign;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<i32>(v);
}

void putname(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src); }

// The next event's index; 0 when the list is full.
i32 nextevent(i32* e) {
    if (me_highestevent + 1 >= MAXEVENTS) return refuse("too many events");
    *e = ++me_highestevent;
    return 1;
}

// An event line: its trigger and trigger parameters (n of them, from np), then the effect from
// number k and its text from string s.
i32 eventline(const char* word, const char* rest, u16 trigger, std::initializer_list<i32> tparam, i32 k, i32 s) {
    i32 e = -1;
    if (!nextevent(&e)) return 0;
    world.trigger[e] = trigger;
    i32 n = 0;
    for (i32 v : tparam) world.tparam[e][n++] = v;
    grabevent(e, rest, k, s);
    Dbg_printf("%s %d (%d %d %d %d %s)\n", word, world.effect[e], world.eparam[e][0], world.eparam[e][1],
               world.eparam[e][2], world.eparam[e][3], world.etext[e]);
    return 1;
}

}  // namespace

i32 getfirstword(const char* src, char* dest, i32 n) {
    i32 len = 0;
    while (src[len] && src[len] != ' ' && src[len] != '\t' && src[len] != '\r' && src[len] != '\n') len++;
    if (n > 0) {
        const i32 keep = len < n - 1 ? len : n - 1;
        memcpy(dest, src, static_cast<size_t>(keep));
        dest[keep] = 0;
    }
    return len;
}

i32 getanumber(const char* s, i32 n) {
    i32 run = 0;
    for (const char* p = s; *p;) {
        if (!isnumberchar(*p)) {
            p++;
            continue;
        }
        if (run == n) return leadingint(p);
        while (*p && isnumberchar(*p)) p++;
        run++;
    }
    return -1;
}

i32 getastring(const char* s, i32 n, char* dest, i32 size) {
    const char* p = s;
    for (i32 q = 0; q < 2 * n + 1; q++) {
        p = strchr(p, '"');
        if (!p) return 0;
        p++;
    }
    const char* end = strchr(p, '"');
    if (!end) return 0;
    if (size > 0) {
        const size_t len = static_cast<size_t>(end - p) < static_cast<size_t>(size - 1) ? end - p : size - 1;
        memcpy(dest, p, len);
        dest[len] = 0;
    }
    return 1;
}

i32 grabevent(i32 e, const char* rest, i32 k, i32 s) {
    world.effect[e] = static_cast<i16>(getanumber(rest, k));
    for (i32 i = 0; i < 4; i++) world.eparam[e][i] = getanumber(rest, k + 1 + i);
    return getastring(rest, s, world.etext[e], EVENTTEXT);
}

// The commands in the order they are looked up; every number and string by its position on the line.
i32 executemapcommand(char* line, i32 editor) {
    stripjunk(line);
    if (!line[0] || line[0] == '#') return 1;
    char word[100];
    const i32 len = getfirstword(line, word, sizeof word);
    const char* rest = line[len] ? line + len + 1 : line + len;
    auto num = [&](i32 n) { return getanumber(rest, n); };
    const i32 W = worldxsize, H = worldysize;
    char text[EVENTTEXT];

    if (!strcmp(word, "mapsize")) {
        const i32 w = num(0), h = num(1);
        Dbg_printf("mapsize = %d %d\n", w, h);
        if (w < 10 || w > 499) return refuse("mapsize: bad width");
        if (h < 10 || h > 159) return refuse("mapsize: bad height");
        worldxsize = w;
        worldysize = h;
    } else if (!strcmp(word, "terrainrow")) {
        const i32 y = num(0);
        if (y < 0 || y >= H) return 1;
        // One pass over the runs of the line: each number in turn, -1 when the line runs out.
        const char* p = rest;
        auto next = [&p]() {
            while (*p && !isnumberchar(*p)) p++;
            if (!*p) return -1;
            const i32 v = leadingint(p);
            while (*p && isnumberchar(*p)) p++;
            return v;
        };
        next();
        for (i32 x = 0; x < W; x++) {
            const i32 t = next();
            square[x][y].tnr = static_cast<i16>(t >= 0 && t <= highestterr && t < MAXTERRAIN ? t : TERR_SHALLOWSEA);
        }
    } else if (!strcmp(word, "addfancyterrain")) {
        me_addfancyterrain = 1;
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

i32 loadmap(const char* path, i32 editor) {
    FILE* f = fopen(path, "rb");
    if (!f) {
        Dbg_printf0("Could not open map: %s\n", path);
        return refuse("Could not open map: %s", path);
    }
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
            const std::string why = loaderror();
            refuse("Map '%s', line %d: %s", path, n, why.c_str());
            ok = 0;
        }
    }
    if (ok && ferror(f)) ok = refuse("Map '%s': read error after line %d", path, n);
    fclose(f);
    if (!ok) {
        before.restore();
        fprintf(stderr, "%s\n", loaderror());
        return 0;
    }
    const i32 W = worldxsize, H = worldysize;
    if (!editor) {
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++) {
                if (square[x][y].tnr == TERR_UNUSED35) {
                    square[x][y].tnr = TERR_PLAIN;
                    specterrain(x, y);
                } else if (square[x][y].tnr == TERR_PLACEHOLDER) {
                    specterrain(x, y);
                }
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
        highestplane = 0;
    }
    return 1;
}

i32 savemap(const char* path) {
    const i32 ok = writesafely(path, [](FILE* f) {
        const i32 W = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX, H = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
        fprintf(f, "#\n# Dravenholt 3 map\n#\n\n");
        fprintf(f, "mapsize %d %d\n", worldxsize, worldysize);
        for (i32 y = 0; y < H; y++) {
            fprintf(f, "terrainrow %d ", y);
            for (i32 x = 0; x < W; x++) fprintf(f, "%d,", square[x][y].tnr);
            fprintf(f, "\n");
        }
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++)
                if (square[x][y].name[0]) fprintf(f, "squarename %d %d \"%.31s\"\n", x, y, square[x][y].name);
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++)
                if (square[x][y].spec) fprintf(f, "squareflag %d %d %d\n", x, y, static_cast<i32>(square[x][y].spec));
        if (me_addfancyterrain == 1) fprintf(f, "addfancyterrain\n");
        fprintf(f, "\n");
    });
    if (!ok) Dbg_printf0("Failed to create file: %s\n", path);
    return ok;
}
