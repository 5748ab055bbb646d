// The unit information screen in a window under Xvfb, driven through the real frame loop: a
// commander with items and spells opened from the map screen (memorising a spell and renaming), a
// disguised enemy seen by another player, and a big monster opened by a right click in a battle.
// With DVH4_SHOTS naming a directory, the frames looked at are saved there as PNG files.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/platform.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/driver.h"
#include "battle/rounds.h"
#include "battle/screen/pacing.h"
#include "battle/show.h"
#include "battle/figures.h"
#include "capture.h"
#include "game/initvars.h"
#include "gui/frame.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "png.h"
#include "scenes.h"
#include "ui/humanturn.h"
#include "ui/iteminfo.h"
#include "ui/seams.h"
#include "world/attributes.h"
#include "ui/unitinfo.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/creation.h"
#include "world/equip.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitfixture.h"
#include "gui/shotfile.h"

namespace {

// The texts and tooltips of the areas the frame loop holds now, one a line. The tables are read
// while the main thread builds the next frame (they are fixed arrays, so a read never faults):
// a caller that needs a whole frame waits for the lines it expects (lineswith).
std::string shownlines() {
    std::string s;
    const i32 last = std::min(highestguiarea, static_cast<i32>(MAXGUIAREAS) - 1);
    for (i32 i = 0; i <= last; i++) {
        const guiarearec& g = guiarea[i];
        if (g.h <= 0) continue;
        if (g.text && g.text[0]) s += std::string(g.text) + "\n";
        if (g.popup >= 0 && g.popup <= highestpopup && g.popup < MAXPOPUPS)
            s += std::string("[") + popup[g.popup].text + "]\n";
    }
    return s;
}
bool shows(const std::string& text) { return shownlines().find(text) != std::string::npos; }
// The lines once they hold every one of want: the tooltips are read from the table the next frame
// writes again, so a read may catch a frame half built.
std::string lineswith(const std::vector<std::string>& want) {
    std::string lines;
    waituntil(
        [&] {
            lines = shownlines();
            for (const std::string& w : want)
                if (lines.find(w) == std::string::npos) return false;
            return true;
        },
        20000);
    return lines;
}

// Waits until window 0 of the frames drawn carries the title.
bool titled(const std::string& title) {
    return waituntil([&] { return highestwindow >= 0 && title == window[0].title; });
}

void clickid(i32 id, int button = 1) {
    float x, y;
    ASSERT_TRUE(waituntil([&] { return areacentre(id, &x, &y); })) << "no area " << id;
    pushmotion(x, y);
    waitinputtaken();
    click(x, y, button);
    waitinputtaken();
    waitframes(3);
}

struct UnitScreensTest : FrameTest {
    i32 saved[3] = {};
    void SetUp() override {
        FrameTest::SetUp();
        saved[0] = global_autoselcom, saved[1] = switch_rename, saved[2] = switch_fastexit;
        scenes::newworld(40, 28, 5);
        // The world was made text-only: the portraits need the archive's sprite labels.
        restoremonsters();
        initmonsters();
        controller[0] = CONTROLLER_HUMAN;
        activeplayer = 0;
        global_autoselcom = 1;
        switch_fastexit = 1;
        viewzoom = 48;
        captureframes = true;
    }
    void TearDown() override {
        captureframes = false;
        global_autoselcom = saved[0], switch_rename = saved[1], switch_fastexit = saved[2];
        opengl_quitrequested = 0;
        activeplayer = mapviewplayer = -1;
        activecommander = -1;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        FrameTest::TearDown();
    }
};

// The map screen's "v" opens the active commander's screen: his statistics, items, attacks and
// known spells; a click on a spell memorises or forgets it; Escape closes it and the turn goes on.
TEST_F(UnitScreensTest, ACommanderWithItemsAndSpellsFromTheMap) {
    const i32 c = cult[0].maincom;
    ASSERT_GE(c, 0);
    for (i32 k = 0; k <= highestcommander; k++)
        if (k != c && com[k].unr >= 0 && comowner(k) == 0) com[k].done = 1;
    const i32 u = com2unit(c);
    const i32 necro = monname2nbr("Necromancer", 0);
    ASSERT_GE(necro, 0);
    unit[u].mnr = static_cast<i16>(necro);
    unit[u].hp = static_cast<i16>(getmaxhp(u));
    unit[u].xp = 70;
    unit[u].kills = 4;
    for (i32 s = 0; s < ITEMSLOTS; s++) unit[u].items[s] = -1;
    i32 given = 0;
    for (i32 it = 0; it <= highestitem && given < 3; it++)
        if (giveitem2(u, it, 0) >= 0) given++;
    ASSERT_GE(given, 2);
    unit[u].spells[0] = unit[u].actspells[0] = -1;
    learnstartspells(u);
    enforceactivespells(u);
    const i32 path = getmagicpath(u);
    ASSERT_GT(path, 0);
    ASSERT_GT(nofknownspells(u, path, -1), 0);
    const i32 spl = unit[u].spells[0];
    const bool memorised = hasactivespell(u, spl) >= 0;
    std::string lines, afterclick;
    bool opened = false, back = false;
    {
        later input(3, [&] {
            waitframes(3);
            EXPECT_EQ(activecommander, c);
            typekey('v', 'v');
            opened = titled(std::string(com[c].name) + " the Necromancer");
            waitframes(3);
            std::vector<std::string> want = {"Known "};
            for (i32 s = 0; s < ITEMSLOTS; s++)
                if (unit[u].items[s] >= 0) want.push_back(std::string("[") + item[unit[u].items[s]].name + "]");
            lines = lineswith(want);
            saveshot("unitinfo-commander");
            clickid(10000 + spl);
            afterclick = lineswith({"Exit", (memorised ? "  " : "* ") + std::string(spell[spl].name)});
            typekey(ogl_esc, 27);
            waitinputtaken();
            waitframes(3);
            back = !shows("Exit");
            saveshot("unitinfo-backonmap");
            typekey('y', 'y');
        });
        runhumanplayer(0);
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(back);
    for (const char* want :
         {"Hit Points", "Magic Resistance", "Strength", "Armor", "Morale", "Rank", "XP", "Kills", "Weapon", "Init",
          "Range", "Damage", "Special", "Exit", "Cast spell", "back", "70", "Level"})
        EXPECT_NE(lines.find(std::string(want) + "\n"), std::string::npos) << want << "\n" << lines;
    EXPECT_NE(lines.find(std::string("Known ") + pathname[path] + " Spells"), std::string::npos) << lines;
    for (i32 s = 0; s < ITEMSLOTS; s++) {
        if (unit[u].items[s] < 0) continue;
        EXPECT_NE(lines.find(std::string("[") + item[unit[u].items[s]].name + "]"), std::string::npos)
            << item[unit[u].items[s]].name;
    }
    const std::string name = spell[spl].name;
    EXPECT_NE(lines.find((memorised ? "* " : "  ") + name), std::string::npos);
    EXPECT_NE(afterclick.find((memorised ? "  " : "* ") + name), std::string::npos) << "the click toggles it";
    // Closing the screen brings the memorised spells back in line with the rules.
    EXPECT_EQ(nofactivespells(u, path), idealnofspells(u, path));
}

// A commander who is not the main one is renamed with the "n" key; commas and percent signs are
// made safe. The main commander is refused.
TEST_F(UnitScreensTest, RenamingSanitisesTheNameAndSparesTheMainCommander) {
    switch_rename = 1;
    const i32 lead = cult[0].maincom;
    const i32 lu = com2unit(lead);
    const i32 c = newcommander(getxpos(lu), getypos(lu), 0, getmnr(lu));
    ASSERT_GE(c, 0);
    const std::string leadname = com[lead].name;
    bool asked = false;
    {
        later input(3, [&] {
            waitframes(3);
            typekey('n', 'n');
            asked = titled("Rename Commander");
            waitframes(2);
            for (int i = 0; i < 48; i++) typekey(ogl_bspace, 8);
            waitinputtaken();  // the key queue holds 50 codes a frame
            typetext("Ulf, the 100% Bold");
            typekey(ogl_ret, 13);
            waitinputtaken();
            waitframes(3);
            saveshot("unitinfo-renamed");
            typekey(ogl_esc, 27);
        });
        showstats(com2unit(c), 0);
    }
    EXPECT_TRUE(asked);
    EXPECT_STREQ(com[c].name, "Ulf. the 100_ Bold");
    bool refused = false;
    {
        later input(3, [&] {
            waitframes(3);
            typekey('n', 'n');
            refused = waituntil([] { return shows("Main commander cannot be renamed"); }, 20000);
            waitframes(70);
            typekey(ogl_esc, 27);
        });
        showstats(lu, 0);
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(com[lead].name, leadname);
    // A foreign viewer cannot rename.
    {
        later input(3, [&] {
            waitframes(3);
            typekey('n', 'n');
            waitframes(5);
            EXPECT_FALSE(shows("Rename Commander"));
            typekey(ogl_esc, 27);
        });
        showstats(com2unit(c), 1);
    }
    EXPECT_STREQ(com[c].name, "Ulf. the 100_ Bold");
}

// Another player sees a Doppelganger as the type it pretends to be, with its real armour,
// experience and kills; its owner sees it as it is.
TEST_F(UnitScreensTest, ADisguisedEnemyShowsOnlyItsDisguise) {
    const i32 dop = monname2nbr("Doppelganger", 0);
    ASSERT_GE(dop, 0);
    const i32 mask = dop + getmonfx(dop, fx_disguise);
    const i32 lu = com2unit(cult[0].maincom);
    const i32 u = newunit(getxpos(lu), getypos(lu), 1, -1, dop);
    ASSERT_GE(u, 0);
    unit[u].xp = 33;
    unit[u].kills = 9;
    SetMainEventMode(MODE_MAP);
    mapviewplayer = 0;
    std::string foreign, own;
    for (i32 viewer : {0, 1}) {
        later input(3, [&] {
            EXPECT_TRUE(titled(viewer == 0 ? mondata[mask].name : mondata[dop].name));
            waitframes(3);
            (viewer == 0 ? foreign : own) = lineswith({"Exit", "33"});
            saveshot(viewer == 0 ? "unitinfo-disguised-enemy" : "unitinfo-disguised-owner");
            typekey(ogl_esc, 27);
        });
        showstats(u, viewer);
    }
    EXPECT_EQ(foreign.find(mondata[dop].name), std::string::npos) << "the real name leaks:\n" << foreign;
    EXPECT_NE(foreign.find(std::to_string(mondata[mask].hp) + "/" + std::to_string(mondata[mask].hp)),
              std::string::npos);
    EXPECT_NE(foreign.find("\n33\n"), std::string::npos);
    EXPECT_NE(foreign.find("\n9\n"), std::string::npos);
    EXPECT_NE(own.find(std::to_string(gethp(u)) + "/" + std::to_string(getmaxhp(u))), std::string::npos);
}

// The information boxes the screen opens: a held press on an item its box, the icon "Blessed" the
// owner's bless effects; the item browser shows a right-clicked item's box and returns a clicked
// one; a monster type's screen leaves no unit behind.
TEST_F(UnitScreensTest, TheBoxesItOpensAndTheItemBrowser) {
    const i32 lu = com2unit(cult[0].maincom);
    for (i32 s = 0; s < ITEMSLOTS; s++) unit[lu].items[s] = -1;
    i32 it = -1, slot = -1;
    for (i32 k = 0; k <= highestitem && slot < 0; k++)
        if ((slot = giveitem2(lu, k, 0)) >= 0) it = k;
    ASSERT_GE(slot, 0);
    unit[lu].ben |= BEN_BLESSING;
    cult[0].bless[0] = {fx_moralebonus, 2};
    cult[0].bless[1] = {0, 0};
    bool itembox = false, blessbox = false, back = false;
    std::string blesslines;
    {
        later input(3, [&] {
            waitframes(3);
            float x, y;
            ASSERT_TRUE(waituntil([&] { return areacentre(100 + slot, &x, &y); }));
            pushmotion(x, y);
            waitinputtaken();
            pushbutton(1, true, x, y);
            itembox = titled(item[it].name);
            pushbutton(1, false, x, y);
            waitinputtaken();
            saveshot("unitinfo-itembox");
            typekey(ogl_esc, 27);
            back = titled(std::string(com[cult[0].maincom].name) + " the " + mondata[unit[lu].mnr].name);
            // The "Blessed" icon: the first ability icon whose tooltip it is, once a frame shows it
            // (the screen builds its areas afresh every frame).
            i32 a = -1;
            const bool found = waituntil([&] {
                for (i32 i = 0; i <= highestguiarea; i++)
                    if (guiarea[i].id == 5 && guiarea[i].popup >= 0 && guiarea[i].popup <= highestpopup &&
                        std::string(popup[guiarea[i].popup].text) == "Blessed") {
                        a = i;
                        return true;
                    }
                return false;
            });
            ASSERT_TRUE(found);
            const float bx = guiarea[a].x + guiarea[a].w / 2, by = guiarea[a].y + guiarea[a].h / 2;
            pushmotion(bx, by);
            waitinputtaken();
            click(bx, by);
            blessbox = titled("Bless Effects");
            waitframes(3);
            blesslines = lineswith({"Morale +2"});
            saveshot("unitinfo-bless");
            typekey(ogl_esc, 27);
            EXPECT_TRUE(titled(std::string(com[cult[0].maincom].name) + " the " + mondata[unit[lu].mnr].name));
            typekey(ogl_esc, 27);
        });
        showstats(lu, 0);
    }
    EXPECT_TRUE(itembox) << "a held press on an item opens its box";
    EXPECT_TRUE(back);
    EXPECT_TRUE(blessbox);
    EXPECT_NE(blesslines.find("Morale +2"), std::string::npos) << blesslines;
    EXPECT_EQ(unit[lu].items[slot], it) << "a held press gives nothing away";

    // The browser: a right click shows the box, Ok goes back to the list, a click picks.
    i32 picked = -2;
    bool shown = false;
    {
        later input(3, [&] {
            waitframes(3);
            clickid(1000 + 1, 3);
            shown = titled(item[1].name);
            saveshot("unitinfo-browser-item");
            typekey(ogl_ret, 13);
            EXPECT_TRUE(titled("Magic Items"));
            waitframes(3);
            saveshot("unitinfo-browser");
            float x, y;
            ASSERT_TRUE(waituntil([&] { return areacentre(1000 + 2, &x, &y); }));
            pushmotion(x, y);
            waitinputtaken();
            click(x, y);  // the list closes at once
        });
        picked = browseitems();
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(picked, 2);

    // A monster type's screen: a temporary unit, gone when it closes, and nothing of the game
    // changed: a unique type's unit in play stays, the table generator has not moved.
    const i32 before = highestunit;
    i32 temp = -1;
    {
        later input(3, [&] {
            EXPECT_TRUE(titled("Ruby Iron Dragon"));
            temp = highestunit;
            saveshot("unitinfo-montype");
            typekey(ogl_esc, 27);
        });
        showmonstats(monname2nbr("Ruby Iron Dragon", 0));
    }
    ASSERT_GT(temp, before);
    EXPECT_LE(unit[temp].hp, 0) << "the temporary unit is gone";
    EXPECT_EQ(highestunit, before);
    i32 unique = -1;
    for (i32 m = 0; m < MAXMONSTERS && unique < 0; m++)
        if (mondata[m].name[0] && getmonfx(m, fx_unique) > 0) unique = m;
    ASSERT_GE(unique, 0);
    const i32 living = newunit(citadelx[0], citadely[0], 0, -1, unique);
    ASSERT_GE(living, 0);
    const unitrec kept = unit[living];
    RANDOMIZE(77u);
    const randtabstate draws = randnow();
    {
        later input(3, [&] {
            EXPECT_TRUE(titled(mondata[unique].name));
            typekey(ogl_esc, 27);
        });
        showmonstats(unique);
    }
    EXPECT_TRUE(randnow() == draws) << "looking at a type drew from the table generator";
    EXPECT_EQ(std::memcmp(&kept, &unit[living], sizeof kept), 0) << "the unique in play was taken over";
}

// A right click on a big monster in a battle being watched opens its screen; the battle goes on
// when it is closed and is skipped with "q".
struct BattleUnitScreenTest : UnitFixture {
    static void SetUpTestSuite() { startgui(); }
    void SetUp() override {
        UnitFixture::SetUp();
        labelfigures();
        alarm(300);
        freshframe();
        for (i32 p = 0; p < 3; p++) controller[p] = CONTROLLER_COMPUTER;
        for (i32 p = 0; p < 2; p++)
            for (i32 k = 0; k < 3; k++) cult[p].color[k] = playercolor[p][k];
        captureframes = true;
    }
    void TearDown() override {
        captureframes = false;
        output_bool = 0;
        delay = 0;
        alarm(0);
        UnitFixture::TearDown();
    }
};

TEST_F(BattleUnitScreenTest, ABigMonsterFromABattle) {
    const i32 dragon = monname2nbr("Ruby Iron Dragon", 0), spearman = monname2nbr("Spearman", 0);
    ASSERT_GE(dragon, 0);
    resetunits();
    const i32 big = addunit(dragon, 0, 4, 4);
    for (i32 i = 0; i < 8; i++) addunit(spearman, 1, 4, 4);
    square[4][4].attacker = 0;
    square[4][4].defender = 1;
    calcarmyhere(4, 4);
    fight_attacker = 0, fight_defender = 1, fight_xpos = 4, fight_ypos = 4, fight_seed = 7;
    RANDOMIZE(7u);
    calculatefort(4, 4, 0);
    calculateranks(-1, 4, 4);
    ASSERT_GT(unitsize(big), 1);
    std::string lines;
    bool opened = false;
    {
        later input(20, [&] {
            ASSERT_TRUE(waituntil([] { return fight_active && warturn >= 0; }));
            waitframes(3);
            // The dragon's figure: the first point of a coarse grid that covers it.
            float px = -1, py = -1;
            for (float y = 40; y < 580 && px < 0; y += 8)
                for (float x = 10; x < 790 && px < 0; x += 8)
                    if (screencoord2unit(x, y) == big) px = x, py = y;
            ASSERT_GE(px, 0) << "the dragon is not on the screen";
            pushmotion(px, py);
            waitinputtaken();
            pushbutton(3, true, px, py);
            opened = titled("Ruby Iron Dragon");
            pushbutton(3, false, px, py);
            waitinputtaken();
            waitframes(4);
            lines = lineswith({"[Giant Sized]", "[Never Heals]", "front"});
            saveshot("unitinfo-battle-dragon");
            typekey(ogl_esc, 27);
            waitinputtaken();
            waitframes(5);
            typekey('q', 'q');
        });
        output_bool = 1;
        delay = 200000;
        fightthefight(4, 4);
        output_bool = 0;
    }
    EXPECT_TRUE(opened);
    for (const char* want : {"Giant Sized", "Flying", "Never Heals", "Causes Fear", "Fire Resistance (50)",
                             "Pierce Resistance", "Slash Resistance", "front"})
        EXPECT_NE(lines.find(want), std::string::npos) << want << "\n" << lines;
}

}  // namespace
