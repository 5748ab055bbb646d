// A digest of everything a new game leaves behind: every square, the planes, the units, the
// commanders, the players and where both generators stand. Two set-ups that differ in one draw or
// one field differ here.
#pragma once

#include <cstring>

#include "base/random.h"
#include "digest.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/unit.h"
#include "worldgen/plane.h"

// Field by field where a record has padding.
inline u64 newgamedigest() {
    digest d;
    addworld(d);
    d.add(highestcommander);
    for (i32 c = 0; c <= lastcom(); c++) {
        const comrec& r = com[c];
        d.bytes(r.name, strnlen(r.name, sizeof r.name));
        d.add(r.unr);
        d.add(r.group);
        d.add(r.insanity);
        d.add(r.reserved);
        d.add(r.repritual);
        d.add(r.replevel);
        d.add(r.rituals);
        d.add(r.airitual);
    }
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        const cultrec& c = cult[p];
        d.bytes(c.name, strnlen(c.name, sizeof c.name));
        d.add(c.team);
        d.add(c.ailevel);
        d.add(c.maincom);
        d.add(c.res);
        for (const fxpair& b : c.bless) {
            d.add(b.code);
            d.add(b.value);
        }
        d.add(c.color);
        d.add(controller[p]);
        d.add(playerclass[p]);
        d.add(citadelx[p]);
        d.add(citadely[p]);
    }
    d.add(randtabpos);
    d.add(randshift);
    d.add(randxor);
    d.add(realrand(1 << 30));
    return d.h;
}
