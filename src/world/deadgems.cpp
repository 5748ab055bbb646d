// The corpses and gems of a square.
#include "world/deadgems.h"

#include "game/squares.h"
#include "world/terrain.h"

i32 getdead(i32 x, i32 y, i32 kind) {
    if (!onmap(x, y)) return 0;
    const squarerec& s = square[x][y];
    if (kind == -1) return s.dead[0] + s.dead[1] + s.dead[2] + s.dead[3] + s.dead[4];
    return kind >= 0 && kind <= 4 ? s.dead[kind] : 0;
}

i32 removedead(i32 x, i32 y, i32 kind, i32 n) {
    bug2(kind < -1 || kind > 4, "rd: bad ct");
    if (!onmap(x, y) || n < 1) return 0;
    squarerec& s = square[x][y];
    i32 removed = 0;
    for (i32 pass = 0; pass < n; pass++) {
        for (i32 k = 0; k < 5; k++) {
            if ((kind == -1 || kind == k) && s.dead[k] > 0 && removed < n) {
                s.dead[k]--;
                removed++;
            }
        }
    }
    return removed;
}

void initdead(i32 x, i32 y) {
    if (!onmap(x, y)) return;
    i32 t = square[x][y].tnr;
    if (!validterrain(t)) return;
    squarerec& s = square[x][y];
    const terrrec& r = terrdata[t];
    for (i16& d : s.dead) d = 0;
    i32 d = dice(6, r.dead);
    s.dead[(r.flags2 & TF2_HALFLING) ? DEAD_SMALL : DEAD_HUMAN] = static_cast<i16>(d);
    if (t == 4) {  // Ancient Forest
        s.dead[DEAD_ANIMAL] = static_cast<i16>(funnydie(6));
        s.dead[DEAD_BEAST] = static_cast<i16>(die(3));
    } else if ((r.flags & TF_FOREST) || t == TERR_JUNGLE) {
        s.dead[DEAD_ANIMAL] = static_cast<i16>(die(4) - 1);
        if (GFARAND(100) <= 24) s.dead[DEAD_BEAST] = static_cast<i16>(die(2));
    }
}

void initgems(i32 x, i32 y) {
    if (!onmap(x, y)) return;
    i8* g = square[x][y].gems;
    for (int k = 0; k < 4; k++) g[k] = 0;
    i32 k = GFARAND(4);
    auto set = [g](i32 kind, i32 v) { g[kind] = static_cast<i8>(v); };
    switch (square[x][y].tnr) {
        case 14:  // Iron Mine
            set(k, die(2));
            break;
        case 15:   // Silver Mine
        case 179:  // Deep Earth Gold Deposit
            set(k, die(4));
            break;
        case 29:   // Tower of the Elements
        case 156:  // Crystal Palace
            set(k, 2);
            break;
        case 33:   // Gold Stream
        case 186:  // Deep Earth Silver Deposit
            set(k, die(3));
            break;
        case 34: {  // Gold Mine: two slots, the second may overwrite the first
            i32 a = GFARAND(4);
            set(a, die(4));
            i32 b = GFARAND(4);
            set(b, die(4));
            break;
        }
        case 40:
        case 41:
        case 42:
        case 43:  // Gem Deposits, one per gem kind
            set(square[x][y].tnr - 40, 1);
            break;
        case 170:
        case 171:
        case 172:
        case 173:  // Deep Sea Gem Deposits
            set(square[x][y].tnr - 170, 1);
            break;
        case 88: {  // Academy of Higher Magic
            i32 a = GFARAND(4);
            set(a, die(3));
            break;
        }
        case 101:  // Cloud Castle
            set(2, 4);
            break;
        case 102:  // Volcano
            set(0, 4);
            break;
        case 105:  // Coal Mine
        case 160:  // Desert Palace
        case 187:  // Deep Earth Iron Deposit
            set(k, 1);
            break;
        case 111:  // Palace of the Mountain Lord
            set(3, 4);
            break;
        case 121:  // Huge Cave
            set(3, 1);
            set(k, g[k] + 1);
            break;
        case 126:  // Dwarven City
            set(3, 1);
            set(2, 2);
            break;
        case 134: {  // Crater
            i32 a = GFARAND(4);
            set(a, die(4));
            i32 b = GFARAND(4);
            set(b, die(2));
            break;
        }
        case 174:
        case 175:
        case 176:
        case 177:  // Deep Earth Gem Deposits
            set(square[x][y].tnr - 174, die(2));
            break;
        case 221:  // Coral Towers
            set(1, 4);
            break;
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
