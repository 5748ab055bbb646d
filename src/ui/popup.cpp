// The map square popup and its icon row.
#include "ui/popup.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/textitems.h"
#include "ui/armyview.h"
#include "ui/uibattle.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/fortify.h"
#include "world/income.h"
#include "world/knownby.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"

namespace {

// Builds the box that describes one map square for a viewer. createterrainpopup adds the title,
// then the icon row from PrintTerrIncome, then enchantments and the army, and creates the box
// last. The add calls append to one box under construction in the gui, so their order is the order
// on screen. PrintTerrIncome also returns the row's width in units, from which the minimum box
// width is worked out.
constexpr i32 SPRITES_MISC = 27;

// A group of n copies of one icon, each after the first drawn half over the one before.
void icons(i32 spr, i32 n, i32 tips, const char* tip) {
    for (i32 k = 0; k < n; k++) {
        if (k > 0) BackPart(0.5f);
        AddBoxSprite(0, SPRITES_MISC, spr, 4);
        if (tips && tip) AddBoxPopup("%s", tip);
    }
}

}  // namespace

i32 PrintTerrIncome(i32 p, i32 x, i32 y, i32 tips, i32 movecost) {
    // The range tests must stay in front of validterrain, since square is indexed there.
    if (x < 0 || y < 0 || x >= worldxsize || y >= worldysize || !validterrain(square[x][y].tnr)) return 0;
    const i32 ap = activeplayer;
    const u32 flags = getterrspec(x, y);
    i32 width = 0;
    // Adds one icon group and its width. A count of zero or less adds neither, so a row without
    // icons returns 0. Three gold with extra 1 add 4 units.
    auto group = [&](i32 spr, i32 n, i32 extra, const char* tip) {
        if (n <= 0) return;
        icons(spr, n, tips, tip);
        width += n + extra;
    };
    group(69, unmodifiedincome(ap, x, y, RES_GOLD), 1, "Gold");
    if (flags & TF_GOLD25) group(37, 1, 1, "Gold income +25%");
    if (flags & TF_IRON25) group(38, 1, 1, "Iron income +25%");
    group(70, unmodifiedincome(ap, x, y, RES_IRON), 2, "Iron");
    group(80, unmodifiedincome(ap, x, y, RES_TRADE), 2, "Trade");
    if (usesfungus(ap)) group(72, unmodifiedincome(ap, x, y, RES_FUNGUS), 2, "Fungus");
    if (usesherbs(ap)) group(71, unmodifiedincome(ap, x, y, RES_HERBS), 2, "Herbs");
    if (usesweed(ap)) group(75, unmodifiedincome(ap, x, y, RES_WEED), 2, "Enchanted weed");
    if (usessacr(ap)) group(73, unmodifiedincome(ap, x, y, RES_SACRIFICES), 2, "Sacrifices");
    if (useshands(ap)) group(74, unmodifiedincome(ap, x, y, RES_HANDS), 2, "Hands of glory");
    // The four gem kinds are resources 7 to 10, drawn with sprites 76 to 79 and named from
    // resourcename.
    if (usesgems(p) || usesanygems(p))
        for (i32 g = 0; g < 4; g++) group(76 + g, unmodifiedincome(p, x, y, 7 + g), 2, resourcename[7 + g]);
    if (usesrelics(ap)) group(81, unmodifiedincome(ap, x, y, RES_RELICS), 2, "Relics");
    group(35, getfortvalue(x, y), 2, "Fortification");
    if (issiegeable(x, y)) group(64, 1, 1, "Siege weapons can be used here");
    if (isacitadel(p, x, y)) group(49, 1, 1, "Can be used as a citadel");
    if (flags & TF_WATCHSITE) group(60, 1, 1, "Watch post");
    if (flags & TF_TEMPLE) group(32, 1, 1, "Temple");
    group(61, getlibvalue(x, y), 2, "Library");
    const i32 mc = terrdata[static_cast<size_t>(square[x][y].tnr)].movecost;
    // Shown only on request and for costs 2 to 49; a cost of 3 draws three icons and adds 6 units.
    if (movecost == 1 && mc >= 2 && mc <= 49) {
        icons(68, mc, tips, "Move cost");
        width += 2 * mc;
    }
    return width;
}

void createterrainpopup(i32 p, i32 x, i32 y) {
    bug2(p > 20, "ctp: bad player");
    if (p < 0 || x < 0 || y < 0 || x >= worldxsize || y >= worldysize) return;
    const squarerec& s = square[x][y];
    // p is known to be 0 to 20 here, so it can index knownby. Below 1 the viewer does not know the
    // square and no box is made.
    if (s.knownby[p] < 1 || !validterrain(s.tnr)) return;
    // Level 1 shows just the terrain, name and icon row; fire, enchantments and the army need a
    // level above 1.
    const bool now = s.knownby[p] > 1;
    const char* tname = terrdata[static_cast<size_t>(s.tnr)].name;
    char t[1001];
    snprintf(t, sizeof t, (s.spec & SPEC_FLOODED) ? "Flooded %s" : "%s", tname);
    AddBoxMode(8);
    SetBoxNewline(0);
    // Fire wins over the square's own name: a burning or smoldering square shows only its terrain
    // name. The own name is cut to 32 characters.
    if (s.burn >= 100 && now)
        AddBoxItem(0, "%s (burning)", t);
    else if (s.burn >= 1 && s.burn <= 99 && now)
        AddBoxItem(0, "%s (smoldering)", t);
    else if (s.name[0])
        AddBoxItem(0, "%.32s (%s)", s.name, t);
    else
        AddBoxItem(0, "%s", t);
    AddBoxHSpace(1);
    const i32 n = PrintTerrIncome(p, x, y, 0, 1);
    // A terrain name of 6 letters and a row of 12 units give 54 + 96 + 4 = 154 at zoom 1. The
    // floor of 100 is applied after zooming.
    i32 w = static_cast<i32>((9.0f * static_cast<f32>(strlen(tname)) + 8.0f * static_cast<f32>(n) + 4.0f) *
                             global_zoomfactor);
    if (w < 100) w = 100;
    SetBoxNewline(1);
    i32 e = 0;
    // The enchantment source is a function pointer that may be unset; the lines are then left out.
    if (now && uibattle.squareenchs) {
        const char* names[32];
        const i32 k = uibattle.squareenchs(x, y, names, 32);
        // Stops at 32, the size of names, even if the returned count is higher.
        for (i32 i = 0; i < k && i < 32; i++) {
            SetBoxNewline(0);
            AddBoxSprite(0, SPRITES_MISC, 18, 4);
            if (names[i] && names[i][0])
                AddBoxItem(0, "%s", names[i]);
            else
                AddBoxItem(0, "Enchantment");
            SetBoxNewline(1);
            e++;
        }
    }
    SetMinBoxWidth(static_cast<f32>(w));
    if (now) {
        // 65535 marks a battle and must be tested first, because it would also pass the test for
        // an army below.
        if (armyhere[x][y] == 65535)
            AddBoxItem(0, "There is a battle here");
        else if (armyhere[x][y] > 0 && canseearmy(p, x, y) > 0)
            AddBoxItem(0, "%s", getarmystr(p, x, y));
    }
    thinborder();
    // Each enchantment line raises the second argument by 15 zoomed units, so two lines add 30 at
    // zoom 1.
    CreateBox(-1, global_halfzoomfactor * 50 + 15.0f * static_cast<f32>(e) * global_zoomfactor);
    thickborder();
}
