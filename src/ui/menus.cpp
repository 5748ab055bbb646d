// The trade administration, the misc menu, the player list and the description boxes.
#include "ui/menus.h"

#include <cstdio>

#include "base/platform.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/boxkit.h"
#include "gui/dialogs.h"
#include "gui/draw.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "mapview/seams.h"
#include "ui/cycling.h"
#include "ui/help.h"
#include "ui/income.h"
#include "ui/overviews.h"
#include "world/classes.h"
#include "world/descr.h"
#include "world/income.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/team.h"
#include "world/worldrec.h"

namespace {

// Runs modal boxes of the map screen: setting a player's trade order, a menu leading to other
// screens, picking a player, and reading descriptions. Each looping box is built anew on every
// pass, MainEvent returns the id of the chosen item, and the loop acts on it or leaves, so a
// change shows in the next build. The order code in cult[p].trade ties the trade parts together:
// radio ids, price table and summary text are worked out from such codes. Where startbackfade
// opened a box, the loop is left by break, so that resetbackfade still runs.
constexpr i32 SPR_MISC = 27;

// The trade orders by pair (buy = 2 i - 1, sell = 2 i): the radio texts, the summary's goods and
// the base price.
struct tradegood {
    // From entry 1 on, buy and sell are printf formats whose single %d takes the price; goods is
    // the plain plural used by the summary.
    const char* buy;
    const char* sell;
    const char* goods;
    i32 price;
};
// The index is the good's number, 1 to 12, and entry 0 belongs to code 0, no trade. Order codes
// and radio ids are computed from this position, so moving a row would change the meaning of
// orders already set. Entry 0 has price 0 and must not reach the divisions in tradesummary.
constexpr tradegood tradegoods[13] = {
    {"Don't trade anything", "", "", 0},
    {"Buy iron (%d gold / iron)", "Sell iron (%d gold / iron)", "iron", 1},
    {"Buy sacrifices (%d gold / sacrifice)", "Sell sacrifices (%d gold / sacrifice)", "sacrifices", 2},
    {"Buy hands of glory (%d gold / hand)", "Sell hands of glory (%d gold / hand)", "hands of glory", 3},
    {"Buy herbs (%d gold / herb)", "Sell herbs (%d gold / herb)", "herbs", 1},
    {"Buy fungus (%d gold / fungus)", "Sell fungus (%d gold / fungus)", "fungi", 1},
    {"Buy weed (%d gold / weed)", "Sell weed (%d gold / weed)", "weed", 2},
    {"Buy rubies (%d gold / gem)", "Sell rubies (%d gold / gem)", "rubies", 2},
    {"Buy sapphires (%d gold / gem)", "Sell sapphires (%d gold / gem)", "saphires", 2},
    {"Buy diamonds (%d gold / gem)", "Sell diamonds (%d gold / gem)", "diamonds", 2},
    {"Buy emeralds (%d gold / gem)", "Sell emeralds (%d gold / gem)", "emeralds", 2},
    {"Buy relics (%d gold / relic)", "Sell relics (%d gold / relic)", "relics", 3},
    {"Buy gems (%d gold / gem)", "Sell gems (%d gold / gem)", "gems", 2},
};

// Radio ids are 10 plus the order code, so the screen gets the code back by subtracting 10. Good 3
// has codes 5 and 6 and ids 15 and 16.
void traderadios(i32 p, i32 good, i32 m) {
    const tradegood& g = tradegoods[good];
    const i32 buy = 2 * good - 1;
    AddBoxRadio(10 + buy, cult[p].trade == buy, g.buy, g.price * m);
    // Only the buying price takes the factor m: hands of glory cost 3 gold, or 6 with m at 2, and
    // sell for 3 either way.
    AddBoxRadio(10 + buy + 1, cult[p].trade == buy + 1, g.sell, g.price);
}

}  // namespace

void tradesummary(i32 code, i32 t, i32 m, char* out, i32 size) {
    out[0] = 0;
    if (code < 1 || code > 24 || size < 1) return;
    // Both codes of a pair land on one good: (5 + 1) / 2 and (6 + 1) / 2 are both 3. The odd code
    // is the buying one.
    const tradegood& g = tradegoods[(code + 1) / 2];
    if (code & 1) {
        // Both the amount and the price per piece grow with m. With t at 5 and a price of 3, m at
        // 1 gives 20 pieces for 60 gold, and m at 2 gives 12 * 2 * 5 / 3 = 40 pieces for 2 * 3 *
        // 40 = 240 gold.
        const i32 amount = 12 * m * t / g.price;
        snprintf(out, static_cast<size_t>(size), "Buying about %d %s per year for a cost of %d gold.", amount, g.goods,
                 m * g.price * amount);
    } else {
        // Selling ignores m: t at 5 and a price of 3 give 20 pieces and 60 gold at either setting.
        snprintf(out, static_cast<size_t>(size), "Selling about %d %s per year for a profit of %d gold.",
                 12 * t / g.price, g.goods, 12 * t);
    }
}

void tradeadminscreen(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    startbackfade();
    const f32 w = static_cast<f32>(static_cast<i32>(global_halfzoomfactor * 300));
    // The player's record keeps the factor as 1 or 2, while the toggle works on 0 or 1; a stored
    // value below 1 counts as off.
    i32 over = cult[p].overprice > 1 ? 1 : 0;
    // Read once before the loop, so the summary keeps using this figure for as long as the box is
    // open.
    const i32 t = cachedinc(p, RES_TRADE);
    for (;;) {
        const i32 m = over ? 2 : 1;
        ResetGUI();
        SetBoxTitle("Trade Administration");
        SetMinBoxWidth(w);
        SetMaxBoxWidth(w);
        printincome(p, w);
        StartBoxEnclosure(1);
        StartBoxFramedSection("Setup Trade");
        AddBoxRadio(10, cult[p].trade == 0, "%s", tradegoods[0].buy);
        traderadios(p, 1, m);
        const cultrec& c = cult[p];
        // A good is offered when the player uses it or still holds some, so leftover stock can be
        // sold. An order for a good not offered stays in force: no radio is marked, yet the
        // summary still names it.
        if (usessacr(p) || c.res[RES_SACRIFICES] > 0) traderadios(p, 2, m);
        if (useshands(p) || c.res[RES_HANDS] > 0) traderadios(p, 3, m);
        if (usesherbs(p) || c.res[RES_HERBS] > 0) traderadios(p, 4, m);
        if (usesfungus(p) || c.res[RES_FUNGUS] > 0) traderadios(p, 5, m);
        if (usesweed(p) || c.res[RES_WEED] > 0) traderadios(p, 6, m);
        // The numbers 7 to 10 serve as resource slots here and as goods in the loop below.
        const bool gemsheld = c.res[7] > 0 || c.res[8] > 0 || c.res[9] > 0 || c.res[10] > 0;
        if (usesgems(p) || gemsheld) {
            for (i32 gem = 7; gem <= 10; gem++) traderadios(p, gem, m);
        } else if (usesanygems(p)) {
            // Good 12 is the general gem order, codes 23 and 24, offered only when the four
            // separate kinds are not.
            traderadios(p, 12, m);
        }
        if (usesrelics(p) || c.res[RES_RELICS] > 0) traderadios(p, 11, m);
        AddBoxSpace(4);
        AddBoxToggle(2, &over, "Buy at overprice");
        EndBoxEnclosure();
        char line[200];
        tradesummary(cult[p].trade, t, m, line, sizeof line);
        AddBoxItem(0, "%s", line);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1 || opengl_quitrequested) break;
        // The toggle's state in over is written back as the factor 1 or 2. Radio ids 10 to 34
        // become codes 0 to 24 and go through settrade.
        if (id == 2)
            cult[p].overprice = static_cast<i16>(over ? 2 : 1);
        else if (id >= 10 && id <= 34)
            settrade(p, id - 10);
    }
    resetbackfade();
}

// An entry opens its screen and then returns here, so the menu is rebuilt until Ok, one of its
// keys or a quit request ends the loop.
void miscmenu(i32 p) {
    startbackfade();
    static const char* const helptip =
        "(?) Lists all keyboard shortcuts for the current screen. You can press '?' in a battle, when changing "
        "followers, at the map or in the map editor to see different shortcuts.";
    for (;;) {
        ResetGUI();
        SetBoxTitle("Misc Menu");
        AddBoxMode(BOX_CENTRE);
        // A null tip leaves out the popup and a key of 0 leaves out the shortcut.
        auto entry = [](i32 id, const char* text, const char* tip, i32 key) {
            AddBoxItem(id, "%s", text);
            if (tip) AddBoxPopup("%s", tip);
            if (key) AddShortcut(id, key);
        };
        entry(2, "Unit overview",
              "(F1) Lists where all the player's units are and how many APs each commander has left.", ogl_f1);
        entry(3, "Player Overview", "(F2) Lists all players in the game and whether they are AI or human controlled.",
              ogl_f2);
        entry(6, "Character Class Description", "(F3) Read the description for your character.", ogl_f3);
        // The F4 key is bound together with the entry, so it is missing too when the map has no
        // description.
        if (world.descr[0]) entry(7, "Map Description", "(F4) Read the description for the current map.", ogl_f4);
        if (world.scoregraphs)
            entry(8, "Score Graphs", "(F5) Score graphs where you can see how every player is performing over time.",
                  ogl_f5);
        if (!switch_padmode) {
            entry(9, "List Enabled Mods", "(F6) Lists all the mods that are currently enabled.", ogl_f6);
            entry(4, "Keyboard shortcuts for map screen", helptip, 0);
            entry(10, "Keyboard shortcuts for battles", helptip, 0);
            entry(11, "Keyboard shortcuts for transfer units screen", helptip, 0);
        } else {
            entry(12, "Instructions", nullptr, 0);
        }
        AddShortcut(10, '?');
        AddBoxSpace(5);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, ogl_f9);
        AddShortcut(1, ogl_menu);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 1);
        handlestandardevents();
        if (id == 1 || opengl_quitrequested) break;
        switch (id) {
            case 2:
                unitoverview(p);
                break;
            case 3:
                playeroverview(p);
                break;
            case 6:
                // p indexes playerclass, so a p outside the slots is dropped here; showclassdescr
                // checks the class itself.
                if (p >= 0 && p < MAXPLAYERS) showclassdescr(playerclass[p]);
                break;
            case 7:
                showmapdescr();
                break;
            case 8:
                viewgraphs(0);
                break;
            case 9:
                // The hook may be unset, in which case the entry does nothing.
                if (uicommand.command) uicommand.command(74, -1);
                break;
            case 4:
                // Item ids do not follow the help screen numbers: the map list is screen 1,
                // battles 3 and unit transfer 2.
                helpscreen(1);
                break;
            case 10:
                helpscreen(3);
                break;
            case 11:
                helpscreen(2);
                break;
            case 12:
                instructionsscreen();
                break;
            default:
                break;
        }
    }
    resetbackfade();
}

i32 chooseplayer(const char* title, i32 team, i32 cancel) {
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", title);
        for (i32 k = 0; k <= 20 && k < MAXPLAYERS; k++) {
            if (controller[k] != CONTROLLER_HUMAN && controller[k] != CONTROLLER_COMPUTER) continue;
            if (team != -1 && sameteam(k, team)) continue;
            // Line breaks are held off so the sprite and the name share a row; both carry the id
            // 100 + k, so either one picks the player.
            SetBoxNewline(0);
            AddBoxAHRow(1, 300);
            AddBoxSpriteColShrink(100 + k, SPR_MISC, 16, 4, cult[k].color[0], cult[k].color[1], cult[k].color[2], 1,
                                  0.85f);
            AddBoxTab(25);
            AddBoxItem(100 + k, "%s", cult[k].name);
            SetBoxNewline(1);
        }
        // Escape is bound only together with the button, so a caller passing 0 offers no key for
        // backing out.
        if (cancel) {
            AddBoxSpace(4);
            AddBoxItem(1, "cancel");
            AddShortcut(1, ogl_esc);
        }
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1 || opengl_quitrequested) return -1;
        // An id of 107 returns slot 7. The offset keeps slot 1 apart from the cancel id 1; lower
        // ids just rebuild the list.
        if (id > 99) return id - 100;
    }
}

void showclassdescr(i32 cls) {
    if (cls < 0 || cls >= MAXCLASSES) return;
    startbackfade();
    const char* text = classdata[cls].descr;
    // A class without a text of its own falls back to the general description table, looked up by
    // its name under "class".
    if (!text[0]) {
        text = descr[getdescr2("class", classdata[cls].name)];
    }
    // The text is an argument and not the format, so a percent sign in it is printed as it stands.
    boxmsgtext(classdata[cls].name, "%s", text);
    resetbackfade();
}

void showmapdescr() { boxmsgtext("Map Info", "%s", world.descr); }
