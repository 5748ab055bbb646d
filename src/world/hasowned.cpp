// The lists of squares each slot's turn end visits for its hasowned counts.
#include "world/hasowned.h"

#include <vector>

#include "base/dbg.h"
#include "world/players.h"
#include "world/squares.h"

namespace {

std::vector<i32> listed[MAXPLAYERS];   // x * MAXWORLDY + y of the squares on each slot's list
u32 onlist[MAXWORLDX][MAXWORLDY];      // bit p: the square is on slot p's list
bool listvalid[MAXPLAYERS];            // the list holds every square the turn end may change
u32 listrewritten[MAXPLAYERS];         // squaresrewritten when the list was made

inline bool ingrid(i32 x, i32 y) { return x >= 0 && y >= 0 && x < MAXWORLDX && y < MAXWORLDY; }

// One square's turn; true while a later turn may change it again.
inline bool ageone(squarerec& s, i32 player) {
    u8& h = s.hasowned[player];
    if (h < 100) h++;
    if (s.owner == player) h = 0;
    return h < 100;
}

// The whole grid's turn, which makes player's list anew.
void agegrid(i32 player) {
    const u32 bit = u32{1} << player;
    std::vector<i32>& list = listed[player];
    list.clear();
    for (auto& column : onlist)
        for (u32& b : column) b &= ~bit;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            if (ageone(square[x][y], player)) {
                onlist[x][y] |= bit;
                list.push_back(x * MAXWORLDY + y);
            }
    listvalid[player] = true;
    listrewritten[player] = squaresrewritten;
}

#ifndef NDEBUG
// Every square of the world off the list is one the whole grid's turn would leave as it is.
void checkoffthelist(i32 player) {
    const u32 bit = u32{1} << player;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            const squarerec& s = square[x][y];
            if (!(onlist[x][y] & bit) && (s.hasowned[player] < 100 || s.owner == player))
                bugv("square %d,%d (owner %d, hasowned %d) is off slot %d's list: an owner was written untold", x, y,
                     s.owner, s.hasowned[player], player);
        }
}
#endif

}  // namespace

void squareownerwritten(i32 x, i32 y) {
    if (!ingrid(x, y)) return;
    const i32 p = square[x][y].owner;
    if (p < 0 || p >= MAXPLAYERS || !listvalid[p]) return;
    const u32 bit = u32{1} << p;
    if (onlist[x][y] & bit) return;
    onlist[x][y] |= bit;
    listed[p].push_back(x * MAXWORLDY + y);
}

void hasownedforget() {
    for (bool& v : listvalid) v = false;
}

void hasownedturn(i32 player) {
    if (player < 0 || player >= MAXPLAYERS) return;
    if (!listvalid[player] || listrewritten[player] != squaresrewritten) {
        agegrid(player);
        return;
    }
#ifndef NDEBUG
    checkoffthelist(player);
#endif
    const u32 bit = u32{1} << player;
    std::vector<i32>& list = listed[player];
    size_t kept = 0;
    for (const i32 at : list) {
        const i32 x = at / MAXWORLDY, y = at % MAXWORLDY;
        // A square past the world's edge is not counted, and stays listed for when it is back.
        if (x >= worldxsize || y >= worldysize || ageone(square[x][y], player)) {
            list[kept++] = at;
        } else {
            onlist[x][y] &= ~bit;
        }
    }
    list.resize(kept);
}
