// The recruitment screen.
#include "ui/recruit.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/boxkit.h"
#include "gui/dialogs.h"
#include "gui/draw.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/look.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/centring.h"
#include "ui/income.h"
#include "ui/plural.h"
#include "ui/seams.h"
#include "ui/unitinfo.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/terrreq.h"
#include "world/unit.h"

namespace {

// Runs recruitment as a loop that rebuilds the whole box from the world state, waits in MainEvent
// for one id and acts on it. getrecruitlocations is called before the loop reads the recloc
// arrays, and sel indexes them. offerhere picks the offers that fit the selected location,
// printshopitem draws each, and buyshopitem carries out a purchase, whose effect the next pass
// shows. A negative id is the same button used to look rather than buy: it shows a monster's
// details or centres the map.
constexpr i32 SPR_MISC = 27, SPR_TERRAIN = 32, SPR_MONSTERS = 33;
// Offer k has id 100 + k and location i has 1000 + i. The ranges must not meet, so MAXSHOP may not
// exceed 900.
constexpr i32 ID_EXIT = 1, ID_OFFER = 100, ID_LOCATION = 1000;
constexpr i32 SFX_RECRUIT = 75;
constexpr i32 SCROLLSLOT = 1;

// Scales and drops the fraction, so positions are whole numbers: 41 at a factor of 1.25 gives 51.
f32 halfzoomed(f32 v) { return static_cast<f32>(static_cast<i32>(v * global_halfzoomfactor)); }

bool offerhere(const cultrec& c, i32 k, i32 x, i32 y) {
    // A slot with no units is empty. With no location selected x is negative, and this must be
    // caught before the coordinates are used.
    if (c.shopnbr[k] <= 0) return false;
    if (x < 0) return false;
    // Requirement 0 does not mean anywhere: it limits the offer to PLANE_ORVANDE. Other values are
    // left to terrreqok.
    if (c.shoploc[k] == 0) return coord2plane(x, y) == PLANE_ORVANDE;
    return terrreqok(c.shoploc[k], x, y) != 0;
}

// The army on the square as a short sentence: the player's units there.
void armyline(i32 p, i32 x, i32 y) {
    if (x < 0) {
        AddBoxItemSmall(0, "No units here.");
        return;
    }
    const i32 n = countarmy(p, x, y, -1, 0);
    if (n == 0)
        AddBoxItemSmall(0, "No units here.");
    else
        AddBoxItemSmall(0, n == 1 ? "%d unit here." : "%d units here.", n);
}

}  // namespace

void printshopitem(i32 id, f32 width, i32 columns, i32 count, i32 mnr, const char* name, i32 kind1, i32 cost1,
                   i32 kind2, i32 cost2, i32 kind3, i32 cost3, const char* popup, i32 colour) {
    // The kinds are checked before use as sprite offsets; -1 for an unused pair passes.
    if (kind1 > 50) bugv("psi, bad inctype1 %d", kind1);
    if (kind2 > 50) bugv("psi, bad inctype2 %d", kind2);
    if (kind3 > 50) bugv("psi, bad inctype3 %d", kind3);
    // Left edge of the cost columns, counted back from the right. At zoom 1, width 400 and 3
    // columns give 274, so the pairs start at 274, 316 and 358.
    const f32 xc = static_cast<f32>(static_cast<i32>(width - static_cast<f32>(columns) * 42 * global_zoomfactor));
    SetBoxNewline(0);
    // The portrait is as high as the line: a taller one would reach into the line above and take
    // its clicks, buying the wrong offer.
    if (mnr >= 0 && mnr < MAXMONSTERS) {
        AddBoxTab(5);
        AddBoxSprite(id, SPR_MONSTERS, mondata[mnr].spr, 4);
    }
    AddBoxTab(halfzoomed(40));
    // Portrait, count, name and costs share one id, so a click on any of them picks the same
    // offer.
    AddBoxItem(id, "%d", count);
    AddBoxTab(halfzoomed(60));
    switch (colour) {
        case 0:
            AddBoxItemCol(id, -1, -1, -1, 0.5f, "%s", name);
            break;
        case 2:
            AddBoxItemCol(id, -1, 0.3f, -1, -1, "%s", name);
            break;
        case 3:
            AddBoxItemCol(id, -1, -1, 0.4f, -1, "%s", name);
            break;
        default:
            AddBoxItem(id, "%s", name);
            break;
    }
    if (popup && popup[0]) AddBoxPopup("%s", popup);
    const i32 kinds[3] = {kind1, kind2, kind3}, costs[3] = {cost1, cost2, cost3};
    for (i32 j = 0; j < 3; j++) {
        // A skipped pair leaves its column empty, because the tab depends on j. Gold, iron and the
        // third cost thus line up from offer to offer.
        if (kinds[j] < 0 || costs[j] == 0) continue;
        AddBoxTab(xc + 42 * static_cast<f32>(j));
        // Resource icons follow each other from sprite 69, so kind 7 uses 76, the first gem icon
        // of the square popup.
        AddBoxSprite(id, SPR_MISC, 69 + kinds[j], 4);
        AddBoxItem(id, "%d", costs[j]);
    }
}

i32 buyshopitem(i32 player, i32 k, i32 x, i32 y) {
    // recruitcheck returns null when the purchase is allowed, else the reason to show. Nothing has
    // changed at that point.
    if (const char* why = recruitcheck(player, k, x, y)) {
        bulletin2(1000, "%s", why);
        return -1;
    }
    const i32 made = recruit(player, k, x, y);
    // recruit can still refuse by a negative result, without a message here. The sound and the
    // refreshes below run only after it succeeds.
    if (made < 0) return -1;
    hook_soundfx(SFX_RECRUIT);
    updateknownby(player);
    hook_clearmiucache();
    return made;
}

void showshopscreen(i32 player, i32 x, i32 y) {
    if (player < 0 || player >= MAXPLAYERS) return;
    // Both early returns come before startbackfade, so there is no fade to undo on those paths.
    if (getrecruitlocations(player) <= 0) return;
    i32 libraries = 0, temples = 0;
    countlibrariesandtemples(player, &libraries, &temples);
    i32 sel = -1;
    if (x == -1) {
        // Without a given square the first location is the fallback, replaced by the one that
        // matches the citadel.
        sel = 0;
        for (i32 i = 0; i <= highestrecloc; i++)
            if (recloc_x[i] == citadelx[player] && recloc_y[i] == citadely[player]) sel = i;
    } else {
        for (i32 i = 0; i <= highestrecloc; i++)
            if (recloc_x[i] == x && recloc_y[i] == y) sel = i;
    }
    FadeNow();
    startbackfade();
    ResetSavedScrollbar(SCROLLSLOT);
    const f32 w = halfzoomed(400);
    // Turns true on the first pass that finds the left button up and then stays so. Until then a
    // press already held when the screen opened cannot count as a long press, and negative offer
    // ids are ignored.
    bool released = false;
    // A reference, so each pass reads the shop as the last purchase left it.
    const cultrec& c = cult[player];
    const i32 cls = playerclass[player];
    for (;;) {
        if ((X_musk & 1) == 0) released = true;
        // Taken anew each pass because a click may change sel. A purchase below uses the same
        // square the box was drawn for.
        const i32 sx = sel >= 0 ? recloc_x[sel] : -1, sy = sel >= 0 ? recloc_y[sel] : -1;
        ResetGUI();
        SetBoxTitle("Recruit");
        SetMinBoxWidth(w);
        SetMaxBoxWidth(w);
        StartBoxSection("Recruit Location");
        SetBoxSize(2);
        SetBoxNewline(0);
        for (i32 i = 0; i <= highestrecloc; i++) {
            // Twelve locations to a row: index 12 closes the first line and opens the second.
            if (i > 0 && i % 12 == 0) SetBoxNewline(1), SetBoxNewline(0);
            const i32 t = square[recloc_x[i]][recloc_y[i]].tnr;
            const i32 id = ID_LOCATION + i;
            if (i == sel) {
                AddBoxSprite(id, SPR_MISC, 34, 4);
                // BackBox steps back so that the next sprite lands on the one before: terrain over
                // the selection sprite here, the recruited mark over terrain below.
                BackBox();
                AddBoxSprite(id, SPR_TERRAIN, t, 4);
            } else {
                AddBoxSpriteCol(id, SPR_TERRAIN, t, 4, -1, -1, -1, 0.5f);
            }
            if (square[recloc_x[i]][recloc_y[i]].spec & SPEC_RECRUITED) {
                BackBox();
                AddBoxSprite(id, SPR_MISC, 33, 4);
            }
            const i32 col = i % 12;
            // Columns 0 to 8 take the digits 1 to 9, column 9 takes ':', the character after '9'
            // in ASCII, and the last two have no key.
            if (col < 10) AddCtrlShortcut(id, col < 9 ? '1' + col : ':');
        }
        SetBoxNewline(1);
        SetBoxSize(1);
        EndBoxEnclosure();
        const char* tname = terrdata[static_cast<size_t>(sx >= 0 ? square[sx][sy].tnr : 0)].name;
        SetBoxSize(0.9f);
        if (sx >= 0 && (square[sx][sy].spec & SPEC_RECRUITED))
            AddBoxItem(0, "Recruitment in %s is completed for this turn", tname);
        else
            AddBoxItem(0, "Recruiting in %s", tname);
        SetBoxSize(1);
        armyline(player, sx, sy);
        printincome(player, w);
        StartBoxSection("Recruits");
        if (temples > 0 || libraries > 0) {
            SetBoxNewline(0);
            char tip[400];
            // The class is tested first, since a negative one must not index classdata. An empty
            // text means the building does not affect this class's offers.
            if (cls >= 0 && classdata[cls].templetext[0])
                snprintf(tip, sizeof tip, "Temples: %d. Every temple increases the chance of being able to recruit %s.",
                         temples, classdata[cls].templetext);
            else
                snprintf(tip, sizeof tip, "Temples: %d. Temples have no effect on recruitment offers for this class.",
                         temples);
            AddBoxSprite(0, SPR_MISC, 32, 4);
            AddBoxPopup("%s", tip);
            AddBoxTab(halfzoomed(20));
            AddBoxItem(0, "%d", temples);
            AddBoxPopup("%s", tip);
            if (cls >= 0 && classdata[cls].libtext[0])
                snprintf(tip, sizeof tip,
                         "Libray levels: %d. Every level of library increases the chance of being able to recruit %s.",
                         libraries, classdata[cls].libtext);
            else
                snprintf(tip, sizeof tip,
                         "Library levels: %d. Libraries have no effect on recruitment offers for this class.",
                         libraries);
            AddBoxTab(halfzoomed(100));
            AddBoxSprite(0, SPR_MISC, 61, 4);
            AddBoxPopup("%s", tip);
            AddBoxTab(halfzoomed(120));
            AddBoxItem(0, "%d", libraries);
            AddBoxPopup("%s", tip);
            SetBoxNewline(1);
        }
        SetBoxNewline(0);
        AddBoxAHRow(0, static_cast<i32>(w));
        AddBoxTab(halfzoomed(41));
        AddBoxItem(0, "#");
        SetBoxNewline(1);
        i32 columns = 1;
        // Counts columns over the whole shop, not just the offers that fit here, so the costs do
        // not shift when another location is picked. Gold and iron always count as two and each
        // further kind with a cost adds one, up to a limit of 4.
        for (i32 k = 0; k <= c.shophigh && k < MAXSHOP; k++) {
            if (c.shopnbr[k] <= 0) continue;
            i32 n = 2;
            for (i32 kind = 2; kind < RES_KINDS; kind++)
                if (c.shopcost[k][kind] > 0) n++;
            if (n > columns) columns = n;
        }
        if (columns > 4) columns = 4;
        i32 listed = 0;
        for (i32 k = 0; k <= c.shophigh && k < MAXSHOP; k++) {
            if (!offerhere(c, k, sx, sy)) continue;
            if (c.shopmnr[k] < 0) bug("ss mnr");
            const i32 mnr = c.shopmnr[k];
            char name[160], tip[300] = "";
            i32 colour = 1;
            // An offer with its own name reads "name the monster", blue for a gatherer. Other
            // offers show the monster's name in the form for their count.
            if (c.shopname[k][0]) {
                snprintf(name, sizeof name, "%s the %s", c.shopname[k], mondata[mnr].name);
                if (monisgatherer(mnr)) colour = 3;
            } else {
                plural(c.shopnbr[k], mondata[mnr].name, name);
            }
            if (c.shopfrom[k][0]) {
                // For a conversion offer, counts the units of the source type on this square.
                // None, or fewer than convertsneeded asks for, dims the line and the tooltip says
                // why; the line can still be clicked, and buyshopitem then decides.
                const i32 n = countarmy2(player, sx, sy, c.shopfrom[k], 0);
                // Two buffers of the 80 bytes plural writes, because one snprintf below uses both
                // results at once; a shared buffer would print the same word twice.
                char from[80], to[80];
                if (n == 0) {
                    snprintf(tip, sizeof tip, "There is no %s that can be converted here.", c.shopfrom[k]);
                    colour = 0;
                } else if (n < convertsneeded(player, k)) {
                    snprintf(tip, sizeof tip, "There are only %d %s that can be converted here.", n,
                             plural(n, c.shopfrom[k], from));
                    colour = 0;
                } else {
                    snprintf(tip, sizeof tip, "This will convert %s into %s.",
                             plural(c.shopnbr[k], c.shopfrom[k], from), plural(c.shopnbr[k], mondata[mnr].name, to));
                }
            }
            // Green replaces only the plain colour, so a dimmed line or a blue gatherer keeps its
            // own.
            if (colour == 1 && (c.shopflags[k] & SHOP_FREESLOT)) colour = 2;
            i32 kind3 = -1, cost3 = 0;
            // Gold and iron have fixed columns; the third goes to the lowest other kind with a
            // cost. With a cost in kind 4, kind3 is 4 and its icon is 73.
            for (i32 kind = 2; kind < RES_KINDS; kind++)
                if (c.shopcost[k][kind] > 0) {
                    kind3 = kind;
                    cost3 = c.shopcost[k][kind];
                    break;
                }
            SetBoxNewline(0);
            // The first argument alternates between 1 and 2 so that neighbouring lines differ.
            AddBoxAHRow(1 + listed % 2, static_cast<i32>(w));
            printshopitem(ID_OFFER + k, w, columns, c.shopnbr[k], mnr, name, RES_GOLD, c.shopcost[k][RES_GOLD],
                          RES_IRON, c.shopcost[k][RES_IRON], kind3, cost3, tip, colour);
            // The id follows the shop slot, the key the line on screen. If slots 0, 3 and 4 are
            // listed, keys 1, 2 and 3 stand for ids 100, 103 and 104.
            if (listed < 10) AddShortcut(ID_OFFER + k, listed < 9 ? '1' + listed : ':');
            SetBoxNewline(1);
            TabletSpace();
            listed++;
        }
        EndBoxEnclosure();
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(ID_EXIT, "Exit");
        AddShortcut(ID_EXIT, ogl_esc);
        AddShortcut(ID_EXIT, 13);
        AddShortcut(ID_EXIT, 'r');
        // The box is rebuilt on each pass, so the scroll position is put back before CreateBox and
        // saved again after MainEvent. Without this pair the list would lose its place after each
        // event.
        RestoreScrollbar(SCROLLSLOT);
        CreateBox(-1, -1);
        i32 id = MainEvent(0, 0);
        SaveScrollbar(SCROLLSLOT);
        i32 press = 0;  // 1 short click, 2 long press
        if (id > 0 && released) {
            i32 moved = 0;
            // A held press that moved more than 24 becomes -1, which neither buys nor shows the
            // monster, so dragging across an offer has no effect.
            if ((X_musk & 1) && longleftpress(&moved)) press = moved <= 24 ? 2 : -1;
        }
        handlestandardevents();
        if (opengl_quitrequested || id == ID_EXIT) break;
        // Locations must be tested before offers, as their ids also pass the offer test. Id 1003
        // selects location 3; -1003 selects it and centres the map there.
        if (id >= ID_LOCATION) {
            if (id - ID_LOCATION > MAXRECLOC - 1) bug("sss1000");
            sel = id - ID_LOCATION;
        } else if (id <= -ID_LOCATION) {
            if (-id - ID_LOCATION > MAXRECLOC - 1) bug("sss-1000");
            sel = -id - ID_LOCATION;
            centerview(recloc_x[sel], recloc_y[sel]);
        } else if (id >= ID_OFFER || (id <= -ID_OFFER && released)) {
            // Both signs lead to the same slot: 107 and -107 give k = 7.
            const i32 k = (id > 0 ? id : -id) - ID_OFFER;
            if (k > MAXSHOP - 1) bug("bad shp");
            // A negative id or a long press shows the monster's details; only a short click buys.
            if (id < 0 || press == 2) {
                showmonstats(c.shopmnr[k]);
            } else if (press >= 0) {
                buyshopitem(player, k, sx, sy);
            }
        }
    }
    // Leaving by Exit and a quit request both end here, so the fade begun above is undone either
    // way.
    resetbackfade();
}
