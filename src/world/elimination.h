// Elimination of players and the winner: a player stays in the game while it holds a citadel and a
// living commander (with "Common cause", while its team does).
#pragma once

#include "base/short.h"
#include "world/players.h"

inline constexpr i32 GAMEWINNER_NONE = -1;     // the game goes on
inline constexpr i32 GAMEWINNER_NOBODY = 999;  // the game ended without a winner

extern i32 gamewinner;  // GAMEWINNER_NONE, the winning slot, or GAMEWINNER_NOBODY

// Per player slot, how its commander fell most recently: slain by killer (-1 unknown: a death
// outside a battle that no rule put to anybody's account), in a battle or not, in month turn.
// Read and cleared by the elimination text, which trusts it only in the month it was set.
struct commanderloss {
    i32 killer = -1;
    i32 inbattle = 0;
    i32 turn = -1;
};
extern commanderloss lastcommanderloss[MAXPLAYERS];
// Records that a commander of owner fell to killer (-1 unknown) now.
void notecommanderloss(i32 owner, i32 killer, i32 inbattle);

// p owns a square that counts as its citadel (its recorded citadel first).
i32 hasacastle(i32 p);
// A square owned by a team-mate o counts as o's citadel (p's recorded citadel first).
i32 allyhasacastle(i32 p);
// A commander with a living unit owned by p.
i32 hasacommander(i32 p);
// The same with the owner on p's team.
i32 allyhasacommander(i32 p);
// 1 when news for a player open a message box at once: a local game somebody watches (not the
// network server, not autorun) without battle reports. Otherwise they are posted as messages.
i32 newsinabox();
// Composes the elimination text of p and shows it or posts it as "World News".
void draw_playerout(i32 p);
// Eliminates p: text, controller, units killed, land handed on, knowledge, and the winner message
// (after the last of nested eliminations).
void therecanbeonlyone(i32 p);
// Eliminates every player that fails the test and decides gamewinner. Re-entrant: a conquest made
// while an eliminated player's land is handed on may call it again.
void removedeadplayers();
// The winner by the controllers 0, 1 and 4: GAMEWINNER_NONE, GAMEWINNER_NOBODY or a slot.
i32 getgamewinner();
// Posts the winner message when the game is decided.
void sendwinnermessages();
// The first slot 0..20 whose controller is empty, -1 none.
i32 freeplayer();
