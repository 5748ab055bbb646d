// The turn rules: a fixed-seed run of many months on a generated world, the world-event texts, the
// seasons, the month's-end cleanup, fortification values, the gold-mine attack, horrors, the income
// of the turn start, scrolls and the game-start defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "base/switches.h"
#include "game/eventtexts.h"
#include "game/turnrules.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "worldgen/society.h"
#include "world/army.h"
#include "world/worldfixture.h"
#include "world/cleanup.h"
#include "world/fortify.h"
#include "world/gamestart.h"
#include "world/immortals.h"
#include "world/item.h"
#include "world/itemuse.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/seasons.h"
#include "world/square.h"
#include "world/state.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "world/income.h"
#include "world/resources.h"
#include "world/terrainquery.h"
#include "worldgen/goldmine.h"
#include "worldgen/horrors.h"
#include "worldgen/newworld.h"
#include "worldgen/populate.h"
#include "worldgen/randloc.h"
#include "worldgen/worldswitches.h"

namespace tn = terrainnumber;

namespace {

struct posted {
    i32 to, x, y;
    std::string title, text;
};
std::vector<posted> messages;

void capture(i32, i32 to, i32 x, i32 y, i32, i32, const char* title, const char* text) {
    messages.push_back({to, x, y, title, text});
}

i32 countposted(const std::string& title, const std::string& text) {
    i32 n = 0;
    for (const posted& m : messages)
        if (m.title == title && (text.empty() || m.text == text)) n++;
    return n;
}

void resetturnstate() {
    season = 0;
    seasondelay = 3;
    gameturn = 0;
    checkturn = 0;
    event_deathrealm = event_taint = event_draught = event_eviltimes = event_bumperharvest = event_fungusyear = 0;
    world.seals = world.riders = world.tithes = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = CONTROLLER_EMPTY;
        playerclass[p] = 0;
        citadelx[p] = citadely[p] = -1;
        cult[p].team = static_cast<i16>(100 + p);
        cult[p].ailevel = 2;
        for (i32& r : cult[p].res) r = 0;
    }
    messages.clear();
}

struct TurnRulesTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        switch_textonly = 1;  // eliminations and boxes go to the log, no window opens
        registerworldhooks();
        registerunithooks();
        worldhook.newmessage = capture;
        resetturnstate();
    }
    void TearDown() override {
        worldhook.newmessage = nullptr;
        dbglevel = 0;
        switch_textonly = 0;
    }
};

// FNV-1a over the units and squares that the rules change.
struct digest {
    u64 h = 1469598103934665603ull;
    void add(i64 v) {
        for (int i = 0; i < 8; i++) {
            h ^= static_cast<u64>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

u64 worlddigest() {
    digest d;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        for (i64 v : {i64{r.x}, i64{r.y}, i64{r.hp}, i64{r.mnr}, i64{r.owner}, i64{r.following}, i64{r.apused}})
            d.add(v);
    }
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) {
            const squarerec& s = square[x][y];
            for (i64 v :
                 {i64{s.tnr}, i64{s.owner}, i64{s.spec}, i64{s.defender}, i64{s.hasowned[0]}, i64{armyhere[x][y]}})
                d.add(v);
        }
    for (i32 p = 0; p < MAXPLAYERS; p++)
        for (i32 r : cult[p].res) d.add(r);
    for (i64 v : {i64{season}, i64{seasondelay}, i64{checkturn}, i64{event_draught}, i64{event_eviltimes}}) d.add(v);
    return d.h;
}

i32 citadelterrain() {
    for (i32 t = 0; t <= highestterr; t++)
        if (terrdata[t].flags & TF_CITADEL) return t;
    return 0;
}

// Two computer players with armies at random land squares, independents about the main world and
// the Void peopled; the table generator then continues from the seed.
void populateworld(u32 seed, i32 w, i32 h) {
    makenewworld(w, h, 1, seed, seed);
    resetturnstate();
    const char* kinds[4] = {"Spearman", "Archer", "Wolf", "Goblin"};
    for (i32 p = 0; p < 2; p++) {
        controller[p] = CONTROLLER_COMPUTER;
        playerclass[p] = static_cast<i16>(p == 0 ? 1 : 11);
        i32 x, y;
        randomlocation(1, 1, -1, -1, &x, &y);
        square[x][y].tnr = static_cast<i16>(citadelterrain());
        putsquareowner(x, y, p);
        cult[p].maincom = popcom("Spearman", p, x, y, "");
        popfollowers(-2, "Spearman", 6);
        popfollowers(-2, "Archer", 4);
        putsquareowner(x, y, p);
        citadelx[p] = static_cast<i16>(x);
        citadely[p] = static_cast<i16>(y);
    }
    for (i32 p = PLAYER_INDEPENDENTS; p < MAXPLAYERS; p++) controller[p] = CONTROLLER_SPECIAL;
    for (i32 k = 0; k < w * h / 20; k++) {
        i32 x, y;
        randomlocation(1, 1, -1, -1, &x, &y);
        populate(x, y, kinds[GFARAND(4)], 1 + GFARAND(5), PLAYER_INDEPENDENTS);
    }
    populatevoid();
    recalcarmyhere();
}

// The driver's order for every slot, then the month's end.
void playmonths(i32 months) {
    for (i32 m = 0; m < months; m++) {
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            if (controller[p] < 0) continue;
            beforeturn(p, 0);
            slotturnend(p);
        }
        gameturn++;
        aftergameturn();
    }
}

TEST_F(TurnRulesTest, ManyMonthsOnAGeneratedWorldStayConsistentAndRepeat) {
    u64 first = 0;
    for (int run = 0; run < 2; run++) {
        populateworld(4242, 40, 30);
        const i32 units = lastunit() + 1;
        ASSERT_GT(units, 50);
        const i32 gold0 = cult[0].res[0];
        dbglevel = 3;  // every checkpoint checks the units, the terrain and the army cache
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        playmonths(48);
        testing::internal::GetCapturedStdout();
        const std::string warnings = testing::internal::GetCapturedStderr();
        dbglevel = 0;
        EXPECT_EQ(warnings.find("***"), std::string::npos) << warnings.substr(0, 2000);
        EXPECT_EQ(checkturn, 48);
        EXPECT_EQ(season, 0) << "48 months of three-month seasons end in Summer";
        EXPECT_EQ(countposted("World News", "The Autumn is here"), 4);
        EXPECT_EQ(countposted("World News", "The Summer is here"), 4);
        EXPECT_GT(cult[0].res[0], gold0) << "the turn start pays the month's income";
        EXPECT_GT(countplayermonsters(1, "Horticulturist") + countplayermonsters(1, "Horologist"), 1)
            << "the Burgmeister's helpers arrive in months 6 and 18";
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                if (square[x][y].owner == 0) {
                    ASSERT_EQ(square[x][y].hasowned[0], 0);
                }
                ASSERT_EQ(square[x][y].spec & (SPEC_RECRUITED | SPEC_INDOORS | SPEC_AMBUSH), 0u);
            }
        const u64 d = worlddigest();
        if (run == 0) {
            first = d;
        } else {
            EXPECT_EQ(d, first) << "the same seed gives the same world";
        }
    }
}

TEST(EventTexts, EveryWorldEventTextIsAsWritten) {
    const struct {
        eventtext e;
        const char* text;
    } cases[] = {
        {EV_DEATHREALM_END,
         "Hades has returned to normal alignment with Orvande. Dispossessed spirits are no longer able to cross the "
         "Veil between Life and Death."},
        {EV_DEATHREALM_START,
         "Hades, the realm of the dead, has shifted unusually close to the realm of the living. Dispossessed spirits "
         "are likely to appear in places where there has been much death and the Veil between worlds has become thin. "
         "There is no telling how long this anomalous conjunction will last."},
        {EV_MONUMENT,
         "It is said that %s has started to construct the Monument of Hades. A construction that will draw the "
         "spirits of Hades to it and empower them to kill the living beings of Orvande. This construction must be "
         "stopped if Orvande is to survive."},
        {EV_FORETELLING_START,
         "%s of the Academy of Higher Magic and Elemental Powers has started a foretelling greater than all previous "
         "foretellings. Once completed the academy shall know everything that is going to happen in Orvande and will "
         "be able to guide it in the right direction, all for the brighter future of humankind."},
        {EV_FORETELLING_VOIDED,
         "The Academy of Higher Magic and Elemental Powers is pleased to announce that the foretelling of %s has been "
         "completed. While successful the ritual had the unfortunate side effect of sucking %s into the void. But he "
         "has nothing to fear as he should know his future in great detail by now."},
        {EV_FORETELLING_UNRAVEL,
         "The Academy of Higher Magic and Elemental Powers is pleased to announce that the foretelling of %s has been "
         "completed. While successful the ritual had the unfortunate side effect of letting a piece of Orvande "
         "unravel. The skillful mages managed to stabilize the academy by anchoring it to the void so the academy is "
         "safe. Anyone else nearby might want to move furter away as the unravelling could continue for a while. The "
         "foretelling hints at a very bright future for humankind, so there is no reason to worry for any negative "
         "long term effects of this experiment."},
        {EV_TAINT_END,
         "The magic is no longer tainted and the horrors are no longer a major threat. Magic rituals can now be "
         "performed as usual."},
        {EV_TAINT_START,
         "Horrors are drawing closer to our world and magic has become tainted. Performing any magical ritual is "
         "likely to attract horrors from the Void. Beware of using complex magic and stay away from places were the "
         "boundary between the worlds is thin."},
        {EV_HEATWAVE, "A heat wave has struck the land and forest fires have started everywhere."},
        {EV_BUMPERHARVEST,
         "Bumper Harvest. The harvest this year is exceptionally good. Income from all farms and hoburg villages is "
         "doubled."},
        {EV_FUNGUSYEAR,
         "Fungus Year. Mushrooms and fungi seem to thrive and grow especially abundantly this autumn. All fungus "
         "income is doubled."},
        {EV_METEOR, "A meteor has struck down in a %s, leaving only a smoking crater."},
        {EV_DRAUGHT_END, "The draught is over."},
        {EV_DRAUGHT_START, "A draught has struck Orvande. Income for all farms will be reduced this summer."},
        {EV_EVILTIMES_END, "The Evil Times have come to an end."},
        {EV_EVILTIMES_START,
         "Evil Times. There is a strong sense of evil all over the world of Orvande. Murderers, bandits and brigands "
         "are thriving."},
        {EV_INFERNOGATE,
         "A mad cultist has found and opened an old gateway to Inferno in a small village. Orvande risks getting "
         "overrun by devils and demons if this gateway isn't closed again."},
        {EV_PLAGUE, "The apocalypse is coming closer. Plague has come to Orvande."},
        {EV_WAR, "The apocalypse is coming closer. War has come to Orvande."},
        {EV_FAMINE, "The apocalypse is coming closer. Famine has come to Orvande."},
        {EV_DEATH, "The apocalypse is coming closer. Death has come to Orvande."},
        {EV_APOCALYPSE,
         "The apocalypse is here. Fires have started everywhere, plague is flourishing, swarms of scorpions and "
         "locusts are eating everything in their way, the bottomless pit is open."},
        {EV_MERCHANT,
         "A wealthy merchant from a land across the sea is travelling through the country. He has recently come "
         "ashore in the west."},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(EV_COUNT));
    for (const auto& c : cases) EXPECT_EQ(eventtexts[c.e], c.text) << c.e;
}

TEST_F(TurnRulesTest, SeasonsChangeEveryThreeMonthsUnlessASiteIsInUse) {
    addtestplane("Orvande", 8, 8);
    const i16 expected[12] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    for (i32 m = 0; m < 12; m++) {
        advanceseason();
        EXPECT_EQ(season, expected[m]) << "month end " << m + 1;
    }
    EXPECT_EQ(seasondelay, 3);
    EXPECT_EQ(countposted("World News", ""), 4);

    // A used Stonehenge: every month end from the second on draws; successes keep the summer.
    square[2][2].tnr = tn::STONEHENGE;
    square[2][2].spec |= SPEC_USED;
    RANDOMIZE(5);
    i32 months = 0;
    do {
        advanceseason();
        months++;
    } while (season == 0 && months < 100);
    EXPECT_GE(months, 3);
    EXPECT_EQ(countposted("World News", "The summer seems to be hotter and longer than usual this year."), months - 3);

    const struct {
        i16 s, delay;
        i32 turn;
        const char* name;
    } names[] = {{2, 2, 30, "Mid Winter of year 2"},
                 {0, 3, 12, "Early Summer of year 1"},
                 {3, 1, 0, "Late Spring of year 0"},
                 {1, 0, 25, " Autumn of year 2"}};
    for (const auto& n : names) {
        season = n.s;
        seasondelay = n.delay;
        gameturn = n.turn;
        EXPECT_STREQ(seasonname(), n.name);
    }
    messages.clear();
    season = 1;
    changeseason(7);
    EXPECT_EQ(season, 0);
    changeseason(-1);
    EXPECT_EQ(season, 3);
    changeseason(3);
    EXPECT_EQ(countposted("World News", ""), 2) << "the season in force posts no news";
    EXPECT_EQ(messages.back().text, "The Spring is here");
}

i32 place(i32 p, const char* name, i32 x, i32 y, i32 n = 1) { return populate(x, y, name, n, p); }

TEST_F(TurnRulesTest, TheCleanupFreesSquaresAndClearsMarks) {
    addtestplane("Orvande", 8, 8, tn::PLAIN);
    // A Plain square owned by a player who may not own it becomes nobody's: owner 16.
    controller[3] = CONTROLLER_COMPUTER;
    playerclass[3] = 1;
    square[1][1].owner = 3;
    const bool mayown = canownsquare(3, 1, 1) != 0;
    // An independents' square defended by the Inferno keeps its second hold mark only.
    square[2][2].owner = PLAYER_INDEPENDENTS;
    square[2][2].spec |= SPEC_HOLDIT | SPEC_HOLDITSPEC | SPEC_RECRUITED | SPEC_AMBUSH | SPEC_INDOORS;
    place(PLAYER_INFERNO, "Devil", 2, 2);
    // A square whose owner has left passes to the fighting units standing there.
    square[4][4].tnr = tn::FARM;
    square[4][4].owner = 5;
    place(6, "Spearman", 4, 4, 3);
    controller[6] = CONTROLLER_COMPUTER;
    // An empty square loses both hold marks.
    square[6][6].spec |= SPEC_HOLDIT | SPEC_HOLDITSPEC;
    recalcarmyhere();
    for (i32 x = 0; x < 8; x++)
        for (i32 y = 0; y < 8; y++) square[x][y].defender = static_cast<i16>(calculatearmyowner(x, y));

    worldcleanup();
    EXPECT_EQ(square[1][1].owner, mayown ? 3 : PLAYER_INDEPENDENTS);
    EXPECT_EQ(square[2][2].spec & (SPEC_HOLDIT | SPEC_HOLDITSPEC), SPEC_HOLDITSPEC);
    EXPECT_EQ(square[2][2].spec & (SPEC_RECRUITED | SPEC_AMBUSH | SPEC_INDOORS), 0u);
    if (canownsquare(6, 4, 4)) {
        EXPECT_EQ(square[4][4].owner, 6);
    }
    EXPECT_EQ(square[6][6].spec & (SPEC_HOLDIT | SPEC_HOLDITSPEC), 0u);

    // Loose holy troops and loose defenders; a commander and its followers are not loose.
    resetunits();
    const i32 c = popcom("Spearman", 7, 3, 3, "");
    popfollowers(-2, "Spearman", 2);
    ASSERT_GE(c, 0);
    recalcarmyhere();
    EXPECT_EQ(defenderstrength(3, 3), 0);
    EXPECT_EQ(nbrofdefenders, 0);
    place(7, "Spearman", 3, 3, 2);
    recalcarmyhere();
    defenderstrength(3, 3);
    EXPECT_EQ(nbrofdefenders, 2);
    EXPECT_EQ(freeholytroops(-1, 3, 3), 0);
}

TEST_F(TurnRulesTest, FortificationAndLibraryValues) {
    addtestplane("Orvande", 8, 8, tn::PLAIN);
    square[1][1].tnr = tn::GOLDMINE;
    square[2][2].tnr = tn::GOLDMINE;
    place(PLAYER_INDEPENDENTS, "Dvala", 2, 2);
    place(PLAYER_INDEPENDENTS, "Dvala", 3, 3);
    square[4][4].tnr = tn::ACADEMYOFHIGHERMAGIC;
    const struct {
        i32 x, y;
        u32 fort;
        i32 value, siege;
    } cases[] = {
        {1, 1, 0, 0, 0},           // a gold mine alone
        {2, 2, FORT_WALLS, 1, 1},  // walled by its Dvala
        {3, 3, 0, 0, 1},           // a Dvala on a plain: siegeable, no wall
        {-1, 0, 0, 0, 0},          // off the map
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getfort(c.x, c.y), c.fort) << c.x;
        EXPECT_EQ(getfortvalue(c.x, c.y), c.value) << c.x;
        EXPECT_EQ(issiegeable(c.x, c.y), c.siege) << c.x;
    }
    EXPECT_EQ(getlibvalue(4, 4), 3);
    EXPECT_EQ(getlibvalue(1, 1), 0);
}

TEST_F(TurnRulesTest, AGoldMineAttackPostsItsNewsOnlyOnTheMap) {
    addtestplane("Orvande", 8, 8, tn::GOLDMINE);
    attackgoldmine(PLAYER_SPECIALMONSTERS, -5, 3);
    EXPECT_EQ(lastunit(), -1);
    EXPECT_EQ(countposted("World News", ""), 0) << "no horde, no news";

    const char* outcomes[8] = {
        "A tribe of goblins and their dragon god has invaded the gold mine.",
        "A dragon has been seen flying to a gold mine.",
        "A beholder has decided to make the gold mine his lair.",
        "A horror has risen in the gold mine.",
        "The mountain of the gold mine has been angered.",
        "An large army of trolls and goblins has invaded the gold mine.",
        "The gold mine has been invaded by slimy creatures from the deeps.",
        "The dead in the gold mine have risen from their graves.",
    };
    for (i32 k = 0; k < 8; k++) {
        resetunits();
        recalcarmyhere();
        square[1][1].spec = 0;
        RANDOMIZE(100 + static_cast<u32>(k));
        const i32 draw = peekrand(8);
        messages.clear();
        attackgoldmine(PLAYER_SPECIALMONSTERS, 1, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, outcomes[draw]);
        EXPECT_EQ(square[1][1].spec & (SPEC_HOLDIT | SPEC_HOLDITSPEC), SPEC_HOLDIT | SPEC_HOLDITSPEC);
        const i32 placed = countarmy(-1, 1, 1, -1, 0);
        if (draw == 1) {
            EXPECT_EQ(placed, 1);
        } else if (draw == 5) {
            EXPECT_GE(placed, 23);
        } else if (draw == 3) {
            EXPECT_EQ(countarmy(PLAYER_HORRORS, 1, 1, -1, 0), 1);
        }
    }
}

TEST_F(TurnRulesTest, LesserHorrorsGrowWithStrength) {
    addtestplane("Orvande", 8, 8);
    for (u32 seed = 1; seed < 40; seed++) {
        resetunits();
        RANDOMIZE(seed);
        const i32 r = peekrand(10);
        spawnlesserhorror(1, 1, 1, PLAYER_HORRORS);
        EXPECT_EQ(countarmy(PLAYER_HORRORS, 1, 1, -1, 0), 1) << "strength 1 gives one unit in every row, r " << r;
    }
}

TEST_F(TurnRulesTest, HorrorsAreCalledToMarkedUnitsButNeverToTheHorrors) {
    addtestplane("Orvande", 8, 8);
    const i32 marked = place(3, "Spearman", 1, 1);
    const i32 horror = place(PLAYER_HORRORS, "Soultorn", 2, 2);
    place(3, "Spearman", 3, 3);  // unmarked: no draw
    unit[marked].aff |= 0x8000;
    unit[horror].aff |= 0x8000;
    // The strongly marked unit at 25 percent always calls a horror, which the populators place for
    // the Horrors' slot; the Horrors' own marked unit calls nothing.
    auto horrors = [] {
        i32 n = 0;
        for (i32 u = 0; u <= highestunit; u++) n += unit[u].hp > 0 && unit[u].owner == PLAYER_HORRORS;
        return n;
    };
    const i32 before = horrors();
    RANDOMIZE(9);
    pophorrors(25);
    EXPECT_GT(horrors(), before) << "the marked unit called a horror";
    unit[marked].aff &= ~0x8000ull;
    const i32 after = horrors();
    RANDOMIZE(9);
    pophorrors(25);
    EXPECT_EQ(horrors(), after) << "the Horrors' own unit calls none";
}

TEST_F(TurnRulesTest, TheTurnStartCreditsIncomeByController) {
    addtestplane("Orvande", 8, 8, tn::PLAIN);
    const struct {
        i16 ctrl;
        i16 level;
        i32 pct;
    } cases[] = {{CONTROLLER_HUMAN, 2, 100}, {CONTROLLER_COMPUTER, 1, 75}, {CONTROLLER_COMPUTER, 4, 150}};
    for (const auto& c : cases) {
        resetturnstate();
        controller[0] = c.ctrl;
        playerclass[0] = 1;
        cult[0].ailevel = c.level;
        for (i32 x = 0; x < 4; x++) square[x][1].tnr = tn::FARM, square[x][1].owner = 0;
        clearcachedinc();
        const i32 gold = moneyincome(0, nullptr, 0);
        beforeturn(0, 0);
        EXPECT_EQ(cult[0].res[0], creditedincome(gold, c.pct)) << c.ctrl << " " << c.level;
        EXPECT_EQ(cult[0].res[RES_TRADE], creditedincome(tradeincome(0), c.pct));
    }
}

TEST_F(TurnRulesTest, ScrollsTeachOnlyUnitsWithAMagicPath) {
    addtestplane("Orvande", 8, 8);
    const i32 scroll = itemname2nbr("Archmage's Spell Scroll");
    ASSERT_GE(scroll, 0);
    const i32 c = popcom("Spearman", 0, 1, 1, "");
    const i32 u = com2unit(c);
    unit[u].items[6] = static_cast<i16>(scroll);
    unit[u].items[7] = static_cast<i16>(scroll);
    EXPECT_EQ(usefulmagicitem(u, scroll), unitmagicpath(u) >= 0 ? 1 : 0);
    EXPECT_EQ(usemagicitem(u, scroll), 6) << "the scroll is used up even without a path";
    EXPECT_EQ(unit[u].items[6], -1);
    EXPECT_EQ(usefulmagicitem(u, -1), 0);
}

TEST_F(TurnRulesTest, GameStartDefaultsAndWorldSwitches) {
    highestunit = 5;
    general_init();
    EXPECT_EQ(highestunit, -1);
    EXPECT_EQ(highestcommander, -1);
    EXPECT_EQ(delay, 400000);
    EXPECT_EQ(cult[7].bless[0].code, 40);
    EXPECT_EQ(cult[7].bless[1].code, 0);
    const i32 old = switch_society;
    for (auto [given, got] : {std::pair{9, 6}, std::pair{-3, 0}, std::pair{4, 4}}) {
        switch_society = given;
        runworldgenswitches();
        EXPECT_EQ(society, got) << given;
    }
    switch_society = old;
}

}  // namespace
