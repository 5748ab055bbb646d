// The dead and gems of squares.
#include "world/deadgems.h"

#include "world/squares.h"
#include "world/terrain.h"

i32 getdead(i32 x, i32 y, i32 kind) {
    if (!onmap(x, y)) return 0;
    const i16* d = square[x][y].dead;
    if (kind == -1) return d[0] + d[1] + d[2] + d[3] + d[4];
    return kind >= 0 && kind <= 4 ? d[kind] : 0;
}

i32 removedead(i32 x, i32 y, i32 kind, i32 n) {
    bug2(kind < -1 || kind > 4, "rd: bad ct");
    if (!onmap(x, y) || n < 1) return 0;
    i16* d = square[x][y].dead;
    i32 removed = 0;
    // Passes go on while corpses are taken: once a pass finds none, the rest would find none either.
    for (i32 pass = 0; pass < n; pass++) {
        i32 before = removed;
        for (i32 k = 0; k <= 4 && removed < n; k++)
            if ((kind == -1 || kind == k) && d[k] > 0) {
                d[k]--;
                removed++;
            }
        if (removed == before || removed == n) break;
    }
    return removed;
}

static i16 clamp16(i32 v) { return static_cast<i16>(v > 32767 ? 32767 : v); }

void initdead(i32 x, i32 y) {
    if (!onmap(x, y)) return;
    i32 t = square[x][y].tnr;
    if (!validterrain(t)) return;
    const terrrec& r = terrdata[t];
    i16* d = square[x][y].dead;
    for (int k = 0; k < 5; k++) d[k] = 0;
    i32 bodies = dice(6, r.dead);
    d[(r.flags2 & TF2_HALFLING) ? DEAD_SMALL : DEAD_HUMAN] = clamp16(bodies);
    if (t == TERR_ANCIENTFOREST) {
        d[DEAD_ANIMAL] = clamp16(funnydie(6));
        d[DEAD_BEAST] = static_cast<i16>(die(3));
    } else if ((r.flags & TF_FOREST) || t == TERR_JUNGLE) {
        d[DEAD_ANIMAL] = static_cast<i16>(die(4) - 1);
        if (GFARAND(100) <= 24) d[DEAD_BEAST] = static_cast<i16>(die(2));
    }
}

void initgems(i32 x, i32 y) {
    if (!onmap(x, y)) return;
    i8* gems = square[x][y].gems;
    for (int k = 0; k < 4; k++) gems[k] = 0;
    i32 g = GFARAND(4);
    auto set = [&](i32 kind, i32 n) { gems[kind] = static_cast<i8>(n); };
    // A random kind is drawn before its count.
    auto setrandom = [&](i32 sides) {
        i32 kind = GFARAND(4);
        set(kind, die(sides));
    };
    switch (square[x][y].tnr) {
        case 14:
            set(g, die(2));
            break;  // Iron Mine
        case 15:    // Silver Mine
        case 179:   // Deep Earth Gold Deposit
            set(g, die(4));
            break;
        case 29:   // Tower of the Elements
        case 156:  // Crystal Palace
            set(g, 2);
            break;
        case 33:   // Gold Stream
        case 186:  // Deep Earth Silver Deposit
            set(g, die(3));
            break;
        case 34:  // Gold Mine: the second may overwrite the first
            setrandom(4);
            setrandom(4);
            break;
        case 40:
        case 170:
            set(0, 1);
            break;  // Gem Deposit, Deep Sea Gem Deposit
        case 41:
        case 171:
            set(1, 1);
            break;
        case 42:
        case 172:
            set(2, 1);
            break;
        case 43:
        case 173:
            set(3, 1);
            break;
        case 88:
            setrandom(3);
            break;  // Academy of Higher Magic
        case 101:
            set(2, 4);
            break;  // Cloud Castle
        case 102:
            set(0, 4);
            break;  // Volcano
        case 105:   // Coal Mine
        case 160:   // Desert Palace
        case 187:   // Deep Earth Iron Deposit
            set(g, 1);
            break;
        case 111:
            set(3, 4);
            break;  // Palace of the Mountain Lord
        case 121:   // Huge Cave
            set(3, 1);
            set(g, gems[g] + 1);
            break;
        case 126:  // Dwarven City
            set(3, 1);
            set(2, 2);
            break;
        case 134:  // Crater
            setrandom(4);
            setrandom(2);
            break;
        case 174:
            set(0, die(2));
            break;  // Deep Earth Gem Deposit
        case 175:
            set(1, die(2));
            break;
        case 176:
            set(2, die(2));
            break;
        case 177:
            set(3, die(2));
            break;
        case 221:
            set(1, 4);
            break;  // Coral Towers
        default:
            break;
    }
}

i32 square2gemtype(i32 x, i32 y) {
    if (!onmap(x, y)) return -1;
    for (i32 k = 0; k < 4; k++)
        if (square[x][y].gems[k] > 0) return k;
    return -1;
}
