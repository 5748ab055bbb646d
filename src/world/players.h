// The 21 player slots: the player record, the per-slot arrays and the reset of the whole game state.
#pragma once

#include "base/short.h"

inline constexpr int MAXPLAYERS = 21;  // slots 0..20
inline constexpr int MAXSHOP = 128;    // recruitment offers per month

// Special slots.
inline constexpr int PLAYER_INDEPENDENTS = 16;
inline constexpr int PLAYER_SPECIALMONSTERS = 17;
inline constexpr int PLAYER_HORRORS = 18;
inline constexpr int PLAYER_HADES = 19;
inline constexpr int PLAYER_INFERNO = 20;

// Controller codes.
inline constexpr int CONTROLLER_HUMAN = 0;
inline constexpr int CONTROLLER_COMPUTER = 1;
inline constexpr int CONTROLLER_SPECIAL = 2;
inline constexpr int CONTROLLER_NOTURN = 3;
inline constexpr int CONTROLLER_SLEEPING = 4;  // counts as a computer player, gets no turn
inline constexpr int CONTROLLER_CLIENT = 5;    // a network client's slot
inline constexpr int CONTROLLER_CLIENT2 = 6;
inline constexpr int CONTROLLER_EMPTY = -1;
inline constexpr int CONTROLLER_OPEN = -2;    // open network slot
inline constexpr int CONTROLLER_BEATEN = -3;  // beaten human with one more turn
inline constexpr int CONTROLLER_OUT = -4;

struct fxpair {
    i32 code;  // 0 ends a list
    i32 value;
};

// Offer flags (shoprec flags and the player's shopflags).
inline constexpr i32 SHOP_ONCE = 1;           // one-time: the count becomes 0 once bought
inline constexpr i32 SHOP_SAGE = 2;           // a wizard of the library roll
inline constexpr i32 SHOP_FREESLOT = 4;       // leaves the square's once-a-month recruitment alone
inline constexpr i32 SHOP_BARRED = 16;        // set by addshopitem for a negative sign
inline constexpr i32 SHOP_TEMPLES = 32;       // chance raised by the player's temples
inline constexpr i32 SHOP_LIBRARIES = 64;     // chance raised by the player's library levels
inline constexpr i32 SHOP_PRIEST2 = 128;      // only for a player whose fx 525 is at least 2
inline constexpr i32 SHOP_PRIEST3 = 256;      // only at 3 or more
inline constexpr i32 SHOP_FIRSTMONTHS = 512;  // a computer player buys it first in its first months

struct cultrec {
    char name[48];
    i16 team;         // -1 or 0 none; 100 + slot after fixteams for slots without one
    i16 ailevel;      // computer player difficulty 1..10
    i16 trade;        // standing trade order 0..24
    i16 overprice;    // 2 when trading at overcost
    i32 maincom;      // commander number of the class leader, -1 once lost
    i32 res[13];      // resource stocks by kind
    fxpair bless[8];  // fx pairs of the player's blessed units, code 0 ends
    i32 shophigh;     // highest offer index used this month, -1 none
    i32 shopmnr[MAXSHOP];
    i32 shopnbr[MAXSHOP];  // 0 sold
    i32 shopcost[MAXSHOP][13];
    i32 shopflags[MAXSHOP];
    i32 shoploc[MAXSHOP];
    char shopname[MAXSHOP][48];
    char shopfrom[MAXSHOP][48];
    i32 blesscount;    // blessing gains so far
    i32 favor;         // divine favour 0..4
    f32 color[3];      // red, green, blue 0..1
    i32 connbr;        // network connection of the remote player, -1 none; not saved
    f32 zoom;          // the human player's own map zoom; not saved
    i32 inccache[13];  // cached monthly income per kind, -1 stale; not saved
};

extern cultrec cult[MAXPLAYERS];
extern i16 controller[MAXPLAYERS];   // controller codes above
extern i16 playerclass[MAXPLAYERS];  // class table index; -1 or 0 before one is chosen
extern i16 citadelx[MAXPLAYERS];     // the home citadel, -1 none
extern i16 citadely[MAXPLAYERS];
extern const f32 playercolor[MAXPLAYERS][3];  // default colours, copied into cult[].color

// Slots 0..20 whose controller equals c.
i32 countcontrollers(i32 c);
// Commander cnr is lost (dead, freed or its body taken): the players whose main commander it was
// have none from now on (-1). Nothing for cnr < 0.
void losemaincom(i32 cnr);
