// Stand-ins for the screens the map screen opens (see screens.h).
#include "ui/screens.h"

#include "base/dbg.h"
#include "gui/layout.h"
#include "gui/primitives.h"
#include "gui/textitems.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/worldrec.h"

i32 countmessages(i32) { return 0; }
void showmessages(i32) {}
void changefollowers(i32) {}

void createterrainpopup(i32 p, i32 x, i32 y) {
    if (p < 0 || p >= MAXPLAYERS || x < 0 || y < 0 || x >= worldxsize || y >= worldysize) return;
    const squarerec& s = square[x][y];
    if (!s.knownby[p] || s.tnr < 0) return;
    SetBoxTitle("%s", s.name[0] ? s.name : terrdata[static_cast<size_t>(s.tnr)].name);
    AddBoxItem(0, "%s", terrdata[static_cast<size_t>(s.tnr)].name);
    CreateBox(-1, 80);
}
