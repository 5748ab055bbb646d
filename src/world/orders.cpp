// The notes an order leaves for the network server, sent when the order is done, and the rules'
// terrain and ground changes that note their square.
#include "world/orders.h"

#include <bitset>

#include "world/ground.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainchange.h"
#include "world/unit.h"
#include "world/unithooks.h"

namespace {

// The order under way: its player and how deeply orders are nested; notes are taken only inside.
i32 orderdepth = 0;
i32 orderplayer = -1;

// Noted squares as x * MAXWORLDY + y, and units, each once (the bitsets say which are listed).
i32 squarelist[MAXWORLDX * MAXWORLDY];
i32 squarecount = 0;
std::bitset<MAXWORLDX * MAXWORLDY> squarenoted;
i32 unitlist[MAXUNITS];
i32 unitcount = 0;
std::bitset<MAXUNITS> unitnoted;
i32 movex = -1, movey = -1;

void clearnotes() {
    for (i32 i = 0; i < squarecount; i++) squarenoted.reset(static_cast<std::size_t>(squarelist[i]));
    for (i32 i = 0; i < unitcount; i++) unitnoted.reset(static_cast<std::size_t>(unitlist[i]));
    squarecount = unitcount = 0;
    movex = movey = -1;
}

void sendnotes(i32 player) {
    if (worldhook.sendalteredsquaretoserver)
        for (i32 i = 0; i < squarecount; i++)
            worldhook.sendalteredsquaretoserver(player, squarelist[i] / MAXWORLDY, squarelist[i] % MAXWORLDY);
    if (unithook.sendunitstoserver && unitcount > 0) unithook.sendunitstoserver(player, unitcount, unitlist);
    if (worldhook.sendmovetoserver && movex >= 0) worldhook.sendmovetoserver(player, movex, movey);
}

}  // namespace

orderscope::orderscope(i32 player) {
    if (orderdepth++ > 0) return;
    clearnotes();
    orderplayer = player;
}

orderscope::~orderscope() {
    if (--orderdepth > 0) return;
    sendnotes(orderplayer);
    clearnotes();
    orderplayer = -1;
}

void notealteredsquare(i32 x, i32 y) {
    if (orderdepth == 0 || !onmap(x, y)) return;
    const i32 key = x * MAXWORLDY + y;
    if (squarenoted.test(static_cast<std::size_t>(key))) return;
    squarenoted.set(static_cast<std::size_t>(key));
    squarelist[squarecount++] = key;
}

void notechangedunit(i32 unr) {
    if (orderdepth == 0 || unr < 0 || unr >= MAXUNITS) return;
    if (unitnoted.test(static_cast<std::size_t>(unr))) return;
    unitnoted.set(static_cast<std::size_t>(unr));
    unitlist[unitcount++] = unr;
}

void notemove(i32 x, i32 y) {
    if (orderdepth == 0) return;
    movex = x;
    movey = y;
}

i32 alterterrainif(i32 x, i32 y, i32 from, i32 from2, i32 to) {
    const i32 t = getterrain(x, y);
    if (t < 0 || to < 0 || to >= MAXTERRAIN) return 0;
    if (from != -1 && t != from && t != from2) return 0;
    // A network client's change stands only on the server's word; the square's flags are its own
    // and travel with the square change the order sends when it is done.
    const i32 asked = orderdepth > 0 && orderplayer >= 0 && worldhook.askserverterrain
                          ? worldhook.askserverterrain(orderplayer, x, y, from, from2, to)
                          : -1;
    if (asked == 0) return 0;
    const u32 spec = getsquarespec(x, y);
    alterterrain(x, y, to);
    if (asked == 1) putsquarespec(x, y, spec);
    notealteredsquare(x, y);
    return 1;
}

i32 altergroundif(i32 x, i32 y, i32 ground) {
    if (!onmap(x, y) || ground < 0 || ground > MAXGROUND) return 0;
    putground(x, y, ground);
    notealteredsquare(x, y);
    return 1;
}
