// The powers of the special locations (stone circles, the Colossus, the Crystal Globe, the Sealed
// Chamber): the order a commander standing on one gives, for humans and computer players alike.
#pragma once

#include "base/short.h"

// What the use of a location shows on the screen, set by the layers above (game/layers.cpp).
struct speciallocuihooks {
    // A modal box with the text and "Ok" for the human at this machine; unset: the text becomes
    // a message instead.
    void (*box)(const char* text) = nullptr;
    // Centres the map view on (x, y); unset: nothing.
    void (*centre)(i32 x, i32 y) = nullptr;
};
extern speciallocuihooks speciallocui;

// Uses of the locations made in this program, by kind (the LOC_ order below): every use that
// changed the world. Not part of the game's state; the game's statistics and tests read it.
enum : i32 {
    LOC_STONEHENGE,
    LOC_SHIPSTONES,
    LOC_TEMPLEPYRAMID,
    LOC_COLOSSUS,
    LOC_CRYSTALGLOBE,
    LOC_SEALEDCHAMBER,
    LOC_KINDS
};
extern i32 speciallocuses[LOC_KINDS];

// 1 when a human sits at this machine to close a box: not the network server, the text-only
// server or an unattended (autorun) game.
i32 someoneatmachine();

// Commander cnr uses the special location at (x, y): toggles a stone circle (Stonehenge, Ship
// Stones, Temple Pyramid: 1 AP), wakes the Colossus (all AP; the new unit follows him), looks
// through the Crystal Globe (all AP; draws GFARAND(100), then randloc's draws) or breaks the seal
// of a Sealed Chamber (1 AP). Nothing for a bad square, a commander without unit or owner, or
// another terrain; a commander that may not act (mayspec) changes nothing, and only a human
// owner is told. A human owner's notices are boxes while someone sits at the machine, else
// messages; the broken seal is told to the machine in a box, or as a message to its owner and
// every human player.
void usesquare(i32 x, i32 y, i32 cnr);
