// The treasury grid, its frame, and the income breakdown screen.
#include "ui/income.h"

#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/boxitems.h"
#include "gui/boxkit.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/plural.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldevents.h"

namespace {

// Lays out a player's stocks and monthly incomes as icon cells, and explains one kind's income on
// a screen of its own. printincome works out how many cells fit a line and leaves the rest to
// printincomeicons, which picks the kinds to show and feeds them to a cellgrid that keeps the
// running count. showincomedetails redraws itself after an event, refilling its arrays through
// incomebreakdown on each pass. Totals come from cachedinc, while the terrain lines are summed
// afresh from the squares.
constexpr i32 SPR_MISC = 27, SPR_TERRAIN = 32;
constexpr i32 SPR_ALLGEMS = 83;
constexpr i32 KIND_ALLGEMS = 14;

// Cuts the scaled length to a whole number, so 95 at a factor of 1.5 gives 142, not 142.5.
f32 halfzoomed(f32 v) { return static_cast<f32>(static_cast<i32>(v * global_halfzoomfactor)); }

// The layout state of one grid: cells alone decides the next cell's column and line, so a grid
// must start with it at 0.
struct cellgrid {
    i32 perrow, cells = 0;
    f32 cellw, iconw;
    // One cell: icon and text with the cell's id and the same tooltip.
    void add(i32 kind, const char* text, const char* tip) {
        // With perrow 4 the sixth cell has cells = 5 and lands in column 1. A perrow of 0 or 1
        // forces column 0, which also keeps the modulo from dividing by zero.
        const i32 col = perrow > 1 ? cells % perrow : 0;
        // A line is closed only when a further cell needs a new one, so the last line stays open
        // for the caller to end. The cells > 0 test spares a break ahead of the first cell.
        if (col == 0 && cells > 0) SetBoxNewline(1), SetBoxNewline(0);
        const f32 x = static_cast<f32>(col) * cellw;
        AddBoxTab(x);
        // Subtracting 50 from the id of an event gives the kind back.
        const i32 id = 50 + kind;
        AddBoxSprite(id, SPR_MISC, kind == KIND_ALLGEMS ? SPR_ALLGEMS : 69 + kind, 4);
        AddBoxPopup("%s", tip);
        AddBoxTab(x + iconw);
        AddBoxItem(id, "%s", text);
        AddBoxPopup("%s", tip);
        cells++;
    }
    void stock(i32 p, i32 kind, const char* label) {
        // tip has room for a label of 79 characters, the longest the gem name buffer can hold,
        // plus both numbers.
        char text[64], tip[160];
        const i32 have = getresources(p, kind), inc = cachedinc(p, kind);
        snprintf(text, sizeof text, "%d (+%d)", have, inc);
        snprintf(tip, sizeof tip, "%s: %d (+%d per month)", label, have, inc);
        add(kind, text, tip);
    }
};

}  // namespace

i32 printincomeicons(i32 p, i32 perrow) {
    if (p < 0 || p >= MAXPLAYERS) return 0;
    cellgrid g{perrow, 0, halfzoomed(95), halfzoomed(20)};
    SetBoxNewline(0);
    g.stock(p, RES_GOLD, "Gold");
    g.stock(p, RES_IRON, "Iron");
    {
        char text[32], tip[64];
        // Trade is shown as the month's value without a stock, so it bypasses stock() and goes
        // straight to add().
        const i32 t = cachedinc(p, RES_TRADE);
        snprintf(text, sizeof text, "%d", t);
        snprintf(tip, sizeof tip, "Trade: %d", t);
        g.add(RES_TRADE, text, tip);
    }
    if (usesfungus(p)) g.stock(p, RES_FUNGUS, "Fungi");
    if (usesherbs(p)) g.stock(p, RES_HERBS, "Herbs");
    if (usesweed(p)) g.stock(p, RES_WEED, "Enchanted Weed");
    if (usesrelics(p)) g.stock(p, RES_RELICS, "Relics");
    if (usessacr(p)) g.stock(p, RES_SACRIFICES, "Sacrifices");
    if (useshands(p)) g.stock(p, RES_HANDS, "Hands of Glory");
    // A player who uses gems singly gets separate cells; one for whom only usesanygems holds gets
    // a pooled cell, so the two forms never appear together.
    if (usesgems(p)) {
        for (i32 k = 0; k < 4; k++) {
            // Relies on the four gem kinds being numbered in a row from RES_RUBIES, in the order
            // of gemname.
            const i32 kind = RES_RUBIES + k;
            if (getresources(p, kind) <= 0 && cachedinc(p, kind) <= 0) continue;
            char name[80];
            plural(2, gemname[k], name);
            g.stock(p, kind, name);
        }
    } else if (usesanygems(p)) {
        // Stocks of 2 and 3 with an income of 1 show as "5 (+1)".
        i32 have = 0, inc = 0;
        for (i32 k = 0; k < 4; k++) {
            have += getresources(p, RES_RUBIES + k);
            inc += cachedinc(p, RES_RUBIES + k);
        }
        if (have > 0 || inc > 0) {
            char text[64], tip[160];
            snprintf(text, sizeof text, "%d (+%d)", have, inc);
            snprintf(tip, sizeof tip, "gems: %d (+%d per month)", have, inc);
            g.add(KIND_ALLGEMS, text, tip);
        }
    }
    // Ends the line that the last add() left open.
    SetBoxNewline(1);
    return g.cells;
}

void printincome(i32 p, f32 width) {
    if (width <= 0) width = halfzoomed(400);
    StartBoxSection("Treasury");
    // The 95 must match the column width that printincomeicons gives its grid. At a factor of 1
    // the default width gives 400 / 95 = 4.2, cut to 4 cells; a width below one column gives 0,
    // which means one cell a line.
    printincomeicons(p, static_cast<i32>(width / (95 * global_halfzoomfactor)));
    EndBoxEnclosure();
}

void incomebreakdown(i32 p, i32 kind, i32* base, i32* mod, i32* count) {
    // Cleared ahead of the argument checks, so a refused player or kind leaves zeros rather than
    // the figures of an earlier call.
    for (i32 t = 0; t < MAXTERRAIN; t++) base[t] = mod[t] = count[t] = 0;
    if (p < 0 || p >= MAXPLAYERS || kind < 0 || kind >= RES_KINDS) return;
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            if (square[x][y].owner != p) continue;
            i32 t = square[x][y].tnr;
            if (t < 0 || t >= MAXTERRAIN) continue;
            // If rows 7 and 8 share a name, a square of terrain 8 is filed under 7. The step back
            // is one row only, and t > 0 keeps the lookup inside the table.
            if (t > 0 &&
                std::strcmp(terrdata[static_cast<size_t>(t)].name, terrdata[static_cast<size_t>(t - 1)].name) == 0)
                t--;
            // The fold changes only where the sums are filed; both incomes are still asked for by
            // square.
            base[t] += unmodifiedincome(p, x, y, kind);
            mod[t] += modifiedincome(p, x, y, kind);
            count[t]++;
        }
}

void showincomedetails(i32 p, i32 kind) {
    if (kind > 14) bug("sid");
    if (p < 0 || p >= MAXPLAYERS || kind < 0) return;
    FadeNow();
    Dbg_printf("showincdet p%d type%d\n", p, kind);
    const f32 w = halfzoomed(320), v = halfzoomed(200);
    // Static, so one set of arrays serves all calls; incomebreakdown clears them on each pass and
    // nothing carries over.
    static i32 base[MAXTERRAIN], mod[MAXTERRAIN], count[MAXTERRAIN];
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", incomename(kind));
        SetMinBoxWidth(w);
        SetMaxBoxWidth(w);
        AddBoxMode(BOX_LEFTALIGN);
        SetBoxSize(2);
        AddBoxTab(w - static_cast<f32>(static_cast<i32>(30 * global_zoomfactor)));
        AddBoxSprite(0, SPR_MISC, kind == KIND_ALLGEMS ? SPR_ALLGEMS : 69 + kind, 4);
        SetBoxSize(1);
        incomebreakdown(p, kind, base, mod, count);
        SetBoxNewline(0);
        for (i32 t = 0; t <= highestterr && t < MAXTERRAIN; t++) {
            // Terrain without base income is left out even when squares of it are owned, so the
            // counts need not add up to the player's land.
            if (base[t] <= 0) continue;
            AddBoxSprite(0, SPR_TERRAIN, t, 4);
            AddBoxTab(halfzoomed(30));
            AddBoxItem(0, "%d", count[t]);
            AddBoxTab(halfzoomed(50));
            AddBoxItem(0, "%s", terrdata[static_cast<size_t>(t)].name);
            AddBoxTab(v);
            // mod is in hundredths and the division drops the remainder: base 3 with mod 300
            // prints "3", with mod 225 "3 (currently 2)".
            if (mod[t] / 100 == base[t])
                AddBoxItem(0, "%d", base[t]);
            else
                AddBoxItem(0, "%d (currently %d)", base[t], mod[t] / 100);
            SetBoxNewline(1), SetBoxNewline(0);
        }
        SetBoxNewline(1);
        AddBoxSpace(4);
        // Lists a reason beside the figures without altering them. The value passes through "%s",
        // so its percent sign prints as it stands.
        auto modifier = [&](const char* label, const char* value) {
            SetBoxNewline(0);
            AddBoxItem(0, "%s", label);
            AddBoxTab(v);
            AddBoxItem(0, "%s", value);
            SetBoxNewline(1);
        };
        char pct[32];
        switch (kind) {
            case RES_GOLD:
                // A bonus of 0 adds no line; 20 gives "+ 20%".
                if (const i32 b = globalmoneybonus(p))
                    snprintf(pct, sizeof pct, "+ %d%%", b), modifier("Global Income Bonus", pct);
                break;
            case RES_IRON:
                if (const i32 b = globalresbonus(p))
                    snprintf(pct, sizeof pct, "+ %d%%", b), modifier("Global Iron Bonus", pct);
                break;
            case RES_HERBS:
                // Season and draught are tested separately, so both lines can appear at once.
                if (season == 0) modifier("Summer", "+ 100%");
                if (event_draught > 0) modifier("Draught", "- 75%");
                break;
            case RES_FUNGUS:
                if (season == 1) modifier("Autumn", "+ 100%");
                if (season == 2) modifier("Winter", "- 100%");
                if (event_draught > 0) modifier("Draught", "- 75%");
                break;
            case RES_WEED:
                if (event_draught > 0) modifier("Draught", "- 75%");
                break;
            case RES_TRADE:
                if (const i32 b = globaltradebonus(p))
                    snprintf(pct, sizeof pct, "+ %d%%", b), modifier("Global Trade Bonus", pct);
                break;
            default:
                break;
        }
        AddBoxSpace(4);
        SetBoxNewline(0);
        AddBoxItem(0, "Total %s", incomename(kind));
        AddBoxTab(v);
        AddBoxItem(0, "%d", cachedinc(p, kind));
        SetBoxNewline(1);
        AddBoxSpace(4);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Exit");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, '?');
        CreateBox(-1, -1);
        const i32 id = MainEvent(0, 0);
        handlestandardevents();
        // Other events lead to a full rebuild with fresh sums. A quit request must end the loop
        // too, or the screen would stay up waiting for Exit.
        if (id == 1 || opengl_quitrequested) return;
    }
}
