// The player slots: their records, controllers, classes, citadels and colours.
#include "world/players.h"

#include <cstdio>
#include <cstring>

// Parallel arrays indexed by player slot hold each player's state; the functions scan all slots,
// including the special ones.
cultrec cult[MAXPLAYERS];
i16 controller[MAXPLAYERS];
i16 playerclass[MAXPLAYERS];
i16 citadelx[MAXPLAYERS];
i16 citadely[MAXPLAYERS];

// Scales 0..255 colour parts to 0..1, so 191 becomes about 0.75.
#define C(r, g, b) \
    { (r) / 255.0f, (g) / 255.0f, (b) / 255.0f }
// The first sixteen rows are slots 0 to 15; the last five, given as fractions, are the special
// slots 16 to 20.
const f32 playercolor[MAXPLAYERS][3] = {
    C(46, 191, 38),     C(191, 58, 38),     C(38, 86, 192),     C(191, 188, 38), C(38, 163, 192),    C(191, 38, 183),
    C(191, 135, 38),    C(104, 38, 192),    C(35, 245, 135),    C(245, 68, 47),  C(60, 42, 245),     C(245, 224, 39),
    C(46, 176, 245),    C(170, 245, 47),    C(245, 55, 147),    C(245, 175, 63), {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f},
    {0.2f, 0.0f, 0.2f}, {0.0f, 0.2f, 0.2f}, {0.2f, 0.0f, 0.0f},
};
#undef C

i32 countcontrollers(i32 c) {
    i32 n = 0;
    for (int p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == c) n++;
    return n;
}

void losemaincom(i32 cnr) {
    if (cnr < 0) return;
    for (cultrec& p : cult)
        if (p.maincom == cnr) p.maincom = -1;
}
