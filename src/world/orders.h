// The orders a player can give, and the one place where an order's changes are reported to the
// network server. Each order is one function with its check beside it, in the folder of the rules
// it changes; the computer player, the human screens, the network server applying a client's
// request, the editor's test play and the scripted events all call these functions, and nothing
// else changes the records for an order. A check answers nullptr when the order is allowed, else
// the sentence a player is shown; the order runs its check itself and changes nothing on a refusal.
//
//   order                          function (check)                          header
//   move one army a step           move (movecheck, moverefusal)             world/armymove.h
//   move a command group a step    groupmove (movecheck of each member)      world/armymove.h
//   recruit or convert units       recruit (recruitcheck)                    world/resources.h
//   take a unit into an army       joinarmy (joincheck), pickupunit          world/armymove.h
//   leave a unit behind            leavearmy                                 world/armymove.h
//   mark or clear a guard          setguard                                  world/armymove.h
//   put a group on sentry          setsentry                                 world/armymove.h
//   give an item to a unit         giveitemto (giveitemcheck)                world/equip.h
//   use an item                    usemagicitem (usefulmagicitem)            world/itemuse.h
//   set the trade order            settrade (tradecheck)                     world/resources.h
//   cast a ritual                  castritual (castritualcheck)              magic/castcheck.h
//   repeat a ritual each turn      setrepeatritual, clearrepeatritual        magic/castcheck.h
//   use a special power            sum_burn, uselibrary, sum_slavehunt,      magic/powers.h
//                                  eatvillage (mayspec beside each)
//                                  sum_scry                                  magic/scry.h
//                                  sum_priest (cost_priest)                  magic/priests.h
//   use a special location         usesquare (mayspec)                       game/specialloc.h
//   end the turn                   the human turn's loop returns (not built); the turn driver
//                                  then plays the next slot                  game/turn.h
//
// The network's senders (the send...toserver hooks of rulehooks.h and unithooks.h) are called
// only from here: the rules note the squares and units an order changed (notealteredsquare,
// notechangedunit), and the outermost orderscope sends the notes when the order is done. Rules
// run outside an order (the month's end, the wandering monsters) take no notes: the server runs
// them itself.
#pragma once

#include "base/short.h"

// Opened at the start of every order by the player giving it; nested orders (groupmove's moves)
// send with the outermost one. The destructor sends the noted squares, then the noted units,
// then the army's step (sendmove), each through its hook when set.
struct orderscope {
    explicit orderscope(i32 player);
    ~orderscope();
    orderscope(const orderscope&) = delete;
    orderscope& operator=(const orderscope&) = delete;
};

// Square (x, y) changed in the order under way; sent once however often it is noted.
void notealteredsquare(i32 x, i32 y);
// Unit unr changed (made, converted, moved off the map); sent once however often it is noted.
void notechangedunit(i32 unr);
// The order moved an army onto (x, y); the server is told of the step after the squares and units.
void notemove(i32 x, i32 y);

// The rules' terrain change: when the square's terrain is from or from2 (from -1: any), it
// becomes to (0..249); the square is noted. 1 when it changed, 0 for a bad square or terrain.
i32 alterterrainif(i32 x, i32 y, i32 from, i32 from2, i32 to);
// The rules' ground change: ground 0..16 on a square of the map, the square noted; 1 when made.
i32 altergroundif(i32 x, i32 y, i32 ground);
