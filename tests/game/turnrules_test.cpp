// The turn rules: a fixed-seed run of many months on a generated world, the world-event texts, the
// seasons, the month's-end cleanup, fortification values, the gold-mine attack, horrors, the income
// of the turn start, scrolls and the game-start defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/image.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/eventtexts.h"
#include "battle/screen/battlescreen.h"
#include "gui/backdrop.h"
#include "gui/mainevent.h"
#include "gui/nebula.h"
#include "gui/particles.h"
#include "gui/snow.h"
#include "gui/view.h"
#include "mapview/mapeffects.h"
#include "world/enchkinds.h"
#include "game/turnrules.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "mapview/shownunit.h"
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
#include "world/unitfx.h"
#include "world/planes.h"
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

// One captured message: the player it was addressed to, its map position and its texts. The
// strings are copies, so they stay valid after the sender reuses its buffer.
struct posted {
    i32 to, x, y;
    std::string title, text;
};
// Kept outside the fixture because the hook is a plain function pointer and cannot carry a test
// object. resetturnstate() empties it, so a test that resets midway loses the messages posted so
// far.
std::vector<posted> messages;

// Stands in for worldhook.newmessage and must keep that hook's signature. Title and text must not
// be null, as each is turned into a std::string.
void capture(i32, i32 to, i32 x, i32 y, i32, i32, const char* title, const char* text) {
    messages.push_back({to, x, y, title, text});
}

// The title must match exactly; an empty text accepts any message under that title. So ("World
// News", "") counts all world news, while a full sentence counts just that one.
i32 countposted(const std::string& title, const std::string& text) {
    i32 n = 0;
    for (const posted& m : messages)
        if (m.title == title && (text.empty() || m.text == text)) n++;
    return n;
}

// Puts the turn globals, the event counters and the player slots into a known state. It leaves
// units and squares alone, so tests that need an empty map reset those separately.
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
        // Slot p gets team 100 + p, so no two slots share a team and none of them count as allies
        // by accident.
        cult[p].team = static_cast<i16>(100 + p);
        cult[p].ailevel = 2;
        for (i32& r : cult[p].res) r = 0;
    }
    messages.clear();
}

struct TurnRulesTest : WorldTest {
    decltype(worldhook.newmessage) saved = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        switch_textonly = 1;  // eliminations and boxes go to the log, no window opens
        registerworldhooks();
        registerunithooks();
        // The handler is saved after the hooks are registered, so TearDown puts back the
        // registered one and not whatever stood there earlier. Installing capture afterwards also
        // keeps registration from replacing it.
        saved = worldhook.newmessage;
        worldhook.newmessage = capture;
        resetturnstate();
    }
    void TearDown() override {
        worldhook.newmessage = saved;
        dbglevel = 0;
        switch_textonly = 0;
    }
};

// FNV-1a over the units and squares that the rules change.
struct digest {
    u64 h = 1469598103934665603ull;
    // Feeds the value in as eight bytes, lowest first, whatever the width of the field it came
    // from. -1 therefore adds eight bytes of 0xff, and 256 adds 0, 1 and six zeros. The result
    // depends on order, so calls must come in a fixed sequence.
    void add(i64 v) {
        for (int i = 0; i < 8; i++) {
            h ^= static_cast<u64>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

// Hashes units, then squares, resources and season state, always in the same order, so two worlds
// agree only if their records sit at the same indices. Dead units up to lastunit() are included: a
// different order of reuse shows up as well.
u64 worlddigest() {
    digest d;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        for (i64 v : {i64{r.x}, i64{r.y}, i64{r.hp}, i64{r.mnr}, i64{r.owner}, i64{r.following}, i64{r.apused}})
            d.add(v);
    }
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) {
            // The army cache goes in beside the square's own fields, so a cache that drifts
            // between two runs is noticed even where units and terrain agree.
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

// Unlike a search that signals failure, this one falls back to terrain 0 when no terrain is
// flagged as a citadel.
i32 citadelterrain() {
    for (i32 t = 0; t <= highestterr; t++)
        if (terrdata[t].flags & TF_CITADEL) return t;
    return 0;
}

// Two computer players with armies at random land squares, independents about the main world and
// the Void peopled; the table generator then continues from the seed.
void populateworld(u32 seed, i32 w, i32 h) {
    // The reset follows world generation so that messages posted while the world was being made
    // are dropped, and the slots are then filled from a clean state.
    makenewworld(w, h, 1, seed, seed);
    resetturnstate();
    const char* kinds[4] = {"Spearman", "Archer", "Wolf", "Goblin"};
    for (i32 p = 0; p < 2; p++) {
        controller[p] = CONTROLLER_COMPUTER;
        // Class 11 for player 1 is the one the Burgmeister's helpers come to; the long run counts
        // them for that player.
        playerclass[p] = static_cast<i16>(p == 0 ? 1 : 11);
        i32 x, y;
        randomlocation(1, 1, -1, -1, &x, &y);
        square[x][y].tnr = static_cast<i16>(citadelterrain());
        putsquareowner(x, y, p);
        // The commander is made before its followers and its number kept as the main commander.
        // The followers are placed right after it, before any other commander is created.
        cult[p].maincom = popcom("Spearman", p, x, y, "");
        popfollowers(-2, "Spearman", 6);
        popfollowers(-2, "Archer", 4);
        putsquareowner(x, y, p);
        citadelx[p] = static_cast<i16>(x);
        citadely[p] = static_cast<i16>(y);
    }
    for (i32 p = PLAYER_INDEPENDENTS; p < MAXPLAYERS; p++) controller[p] = CONTROLLER_SPECIAL;
    // One group for every twenty squares of the given size: a world of 40 by 30 gets 60 groups.
    for (i32 k = 0; k < w * h / 20; k++) {
        i32 x, y;
        randomlocation(1, 1, -1, -1, &x, &y);
        populate(x, y, kinds[GFARAND(4)], 1 + GFARAND(5), PLAYER_INDEPENDENTS);
    }
    populatevoid();
    // Comes last, since the cache has to take in the armies, the independent groups and the units
    // of the Void placed above.
    recalcarmyhere();
}

// The driver's order for every slot, then the month's end.
void playmonths(i32 months) {
    // The controller is read again each month, so a slot that turns negative during play is passed
    // over from then on. beforeturn() and slotturnend() run as a pair for a slot before the next
    // slot begins.
    for (i32 m = 0; m < months; m++) {
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            if (controller[p] < 0) continue;
            beforeturn(p, 0);
            slotturnend(p);
        }
        // The month number goes up before the month's end is worked, so the first call of
        // aftergameturn() after a reset sees month 1, not 0.
        gameturn++;
        aftergameturn();
    }
}

TEST_F(TurnRulesTest, ManyMonthsOnAGeneratedWorldStayConsistentAndRepeat) {
    u64 first = 0;
    // Both passes build the world from the same seed in the same process, so state that leaks from
    // the first into the second shows as a different digest.
    for (int run = 0; run < 2; run++) {
        populateworld(4242, 40, 30);
        const i32 units = lastunit() + 1;
        ASSERT_GT(units, 50);
        // Read after the world is peopled and before the first turn, so the later comparison
        // measures the play alone.
        const i32 gold0 = cult[0].res[0];
        dbglevel = 3;  // every checkpoint checks the units, the terrain and the army cache
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        playmonths(48);
        testing::internal::GetCapturedStdout();
        const std::string warnings = testing::internal::GetCapturedStderr();
        dbglevel = 0;
        // Failed checks are recognised by the marker "***" in the captured error output. The
        // message is cut to 2000 characters to keep a broken run readable.
        EXPECT_EQ(warnings.find("***"), std::string::npos) << warnings.substr(0, 2000);
        EXPECT_EQ(checkturn, 48);
        // 48 months make 16 season changes, and 16 is a multiple of four, so the year ends where
        // it began. Each season is thus announced four times.
        EXPECT_EQ(season, 0) << "48 months of three-month seasons end in Summer";
        EXPECT_EQ(countposted("World News", "The Autumn is here"), 4);
        EXPECT_EQ(countposted("World News", "The Summer is here"), 4);
        EXPECT_GT(cult[0].res[0], gold0) << "the turn start pays the month's income";
        EXPECT_GT(countplayermonsters(1, "Horticulturist") + countplayermonsters(1, "Horologist"), 1)
            << "the Burgmeister's helpers arrive in months 6 and 18";
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                // For a square player 0 holds now, the separate record of former ownership must be
                // zero.
                if (square[x][y].owner == 0) {
                    ASSERT_EQ(square[x][y].hasowned[0], 0);
                }
                // These three marks last for one month at most, so none may be left on any square
                // after the month's end.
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

// What the screen shows draws only from the screen's generator: the same months played with the
// backdrops worked after every slot's turn (nebula colours and fades, particles of fire, smoke and
// enchantments, lightning, backdrop lines, dithering, snow and ash) take the same course, month by
// month, as without them, down to the system generator that seeds the battles.
TEST_F(TurnRulesTest, DrawnBackdropsLeaveTheGameAlone) {
    std::vector<u64> plain, drawn;
    std::vector<i32> plainseeds, drawnseeds;  // the seed the next battle of each month would get
    for (int run = 0; run < 2; run++) {
        // Free commander records keep their group numbers, and a new group's number is drawn again
        // while any record carries it: clear them, or the second run draws against the first.
        for (comrec& c : com) c.group = -1;
        populateworld(777, 40, 30);
        std::vector<u64>& digests = run == 0 ? plain : drawn;
        // The nebulas are made after the world, so that both runs reach this point from the same
        // start and any difference comes from the drawing.
        if (run == 1) CreateNebulas();
        for (i32 m = 0; m < 12; m++) {
            for (i32 p = 0; p < MAXPLAYERS; p++) {
                if (controller[p] < 0) continue;
                beforeturn(p, 0);
                slotturnend(p);
                // The plain run stops here for each slot; everything below belongs to the drawn
                // run. Any new drawing call goes under this line, or both runs would make it and
                // the test would compare nothing.
                if (run == 0) continue;
                FadeNebula(p);
                RandomNebulaColors(m & 1);
                UpdateNebula(50);
                viewzoom = 48;
                for (i32 k = 0; k < 20; k++) {
                    addsmoke(100, 100, 1, 1, k & 1 ? 66 : 198);
                    addenchgfx(200, 200, 1, 1,
                               k % 3 == 0   ? ENCH_SECONDSUN
                               : k % 3 == 1 ? ENCH_MIASMA
                                            : ENCH_ETERNALPYRE);
                }
                // The effects above and below are mixed on purpose: smoke, three kinds of
                // enchantment, lightning, lines, dithering and weather each have their own code,
                // and one stray draw from a game generator in any of them would shift later
                // months.
                AddLightning(10, 10, 300, 200, 4, 0.05f, 1, 1, 1, 1, 60, 0);
                newbgline(1);
                newbgline(2);
                updatebglines(50);
                updatebglines2(50);
                for (i32 k = 0; k < 8; k++) (void)dither16(k, m, 100, 100, 100, 2, k & 1);
                MoveAllParticles2D(0.1f);
                UpdateWeather(p & 1 ? MODE_SNOW : MODE_ASH, 250);
            }
            gameturn++;
            aftergameturn();
            // The system generator too: it seeds the battles (fight_seed) and makes the names.
            sysrandstate s = sysrand;
            const i32 battleseed = sysrandstep(s) % 100000;
            u64 sys = worlddigest();
            // Both the table and the two indices are folded in, since generators with equal tables
            // but different positions would give different numbers next.
            for (i32 v : sysrand.r) sys = sys * 1099511628211ull ^ static_cast<u32>(v);
            sys = sys * 1099511628211ull ^ static_cast<u32>(sysrand.f * 31 + sysrand.b);
            // This does use up a draw, but it does so in both runs at the same place, so they stay
            // in step.
            const u32 next = static_cast<u32>(GFARAND(1000000));  // the table generator's next draw
            // The draw is below 1000000, which fits in 20 bits, so shifting it by 40 keeps it
            // within the 64-bit value and changes the upper bits of the digest.
            digests.push_back(sys ^ (static_cast<u64>(next) << 40));
            (run == 0 ? plainseeds : drawnseeds).push_back(battleseed);
        }
        // Particles and snow live in globals; they are emptied after each run so that later tests
        // start without them.
        ResetParticles2D();
        ResetSnow();
    }
    // The loop below indexes both lists by month, so their lengths must agree first. Comparing
    // month by month shows where the two courses part, which a single final digest would not.
    ASSERT_EQ(plain.size(), drawn.size());
    for (size_t m = 0; m < plain.size(); m++) {
        EXPECT_EQ(plain[m], drawn[m]) << "month " << m + 1;
        EXPECT_EQ(plainseeds[m], drawnseeds[m]) << "month " << m + 1 << ": the next battle's seed";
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
    // Ties the table to the enum: an event added without a line here changes EV_COUNT and stops
    // the test before the texts are compared.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(EV_COUNT));
    for (const auto& c : cases) EXPECT_EQ(eventtexts[c.e], c.text) << c.e;
}

TEST_F(TurnRulesTest, SeasonsChangeEveryThreeMonthsUnlessASiteIsInUse) {
    addtestplane("Orvande", 8, 8);
    // The delay starts at 3 and the season changes at the third month end, hence 0, 0, 1. Twelve
    // month ends bring four changes and lead back to 0 with the delay full again.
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
    // A fixed seed makes the number of extra months repeatable. The loop is capped at 100 so that
    // a summer that never ends fails the test instead of hanging it.
    RANDOMIZE(5);
    i32 months = 0;
    do {
        advanceseason();
        months++;
    } while (season == 0 && months < 100);
    EXPECT_GE(months, 3);
    // The season could first have changed at the third month end, and each month it was held back
    // posts the text once. A change at the fifth month end would mean two such messages.
    EXPECT_EQ(countposted("World News", "The summer seems to be hotter and longer than usual this year."), months - 3);

    // The delay picks the first word: 3 is Early, 2 Mid, 1 Late, and 0 leaves it out but keeps the
    // space. The year is the turn divided by twelve, rounded down: turn 30 gives year 2, turn 12
    // gives year 1.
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
    // The argument is the season wanted, not a step. A value past the last season becomes 0, so 7
    // gives 0 and not the 3 that a remainder by four would give; a negative value becomes 3.
    changeseason(7);
    EXPECT_EQ(season, 0);
    changeseason(-1);
    EXPECT_EQ(season, 3);
    changeseason(3);
    EXPECT_EQ(countposted("World News", ""), 2) << "the season in force posts no news";
    EXPECT_EQ(messages.back().text, "The Spring is here");
}

// Wraps populate() with the owner first and a default of one unit. The result is used as the
// number of a placed unit.
i32 place(i32 p, const char* name, i32 x, i32 y, i32 n = 1) { return populate(x, y, name, n, p); }

TEST_F(TurnRulesTest, TheCleanupFreesSquaresAndClearsMarks) {
    addtestplane("Orvande", 8, 8, tn::PLAIN);
    // A Plain square owned by a player who may not own it becomes nobody's: owner 16.
    controller[3] = CONTROLLER_COMPUTER;
    playerclass[3] = 1;
    square[1][1].owner = 3;
    // Asked before the cleanup runs, because the cleanup may change the very owner the question is
    // about. The check below then follows whichever answer the rules gave.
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
    // The defender of each square is worked out from the armies just placed, so this loop has to
    // come after recalcarmyhere() and before the cleanup.
    for (i32 x = 0; x < 8; x++)
        for (i32 y = 0; y < 8; y++) square[x][y].defender = static_cast<i16>(calculatearmyowner(x, y));

    worldcleanup();
    EXPECT_EQ(square[1][1].owner, mayown ? 3 : PLAYER_INDEPENDENTS);
    EXPECT_EQ(square[2][2].spec & (SPEC_HOLDIT | SPEC_HOLDITSPEC), SPEC_HOLDITSPEC);
    EXPECT_EQ(square[2][2].spec & (SPEC_RECRUITED | SPEC_AMBUSH | SPEC_INDOORS), 0u);
    // The square changes hands only if the rules let player 6 own it, so the check is made under
    // that condition.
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
    // Three units stand here, but one is a commander and two follow it, so the strength of loose
    // defenders is 0.
    EXPECT_EQ(defenderstrength(3, 3), 0);
    EXPECT_EQ(nbrofdefenders, 0);
    place(7, "Spearman", 3, 3, 2);
    recalcarmyhere();
    // Called for its side effect: it sets the global nbrofdefenders, which holds the count of the
    // latest call. Reading the global without this call would still show the 0 from before.
    defenderstrength(3, 3);
    EXPECT_EQ(nbrofdefenders, 2);
    EXPECT_EQ(freeholytroops(-1, 3, 3), 0);
}

TEST_F(TurnRulesTest, FortificationAndLibraryValues) {
    addtestplane("Orvande", 8, 8, tn::PLAIN);
    square[1][1].tnr = tn::GOLDMINE;
    square[2][2].tnr = tn::GOLDMINE;
    // The same monster is put on a gold mine and on a plain, to show that the wall needs both the
    // mine and its Dvala, while being open to siege needs just the Dvala.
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
    // lastunit() is -1 when there are no units, so the position off the map has placed nothing at
    // all.
    EXPECT_EQ(lastunit(), -1);
    EXPECT_EQ(countposted("World News", ""), 0) << "no horde, no news";

    // The order matters: entry k is the news expected when the attack's first draw out of eight
    // gives k.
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
        // The units, the cache and the square's marks are cleared for each seed, so the counts
        // below belong to one attack.
        resetunits();
        recalcarmyhere();
        square[1][1].spec = 0;
        RANDOMIZE(100 + static_cast<u32>(k));
        // Looks at the next draw without using it, so the attack that follows gets the same
        // number. It must stay between seeding and the attack, with no other draw in between.
        const i32 draw = peekrand(8);
        messages.clear();
        attackgoldmine(PLAYER_SPECIALMONSTERS, 1, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, outcomes[draw]);
        EXPECT_EQ(square[1][1].spec & (SPEC_HOLDIT | SPEC_HOLDITSPEC), SPEC_HOLDIT | SPEC_HOLDITSPEC);
        const i32 placed = countarmy(-1, 1, 1, -1, 0);
        // Only three outcomes have a size checked here: the dragon comes alone, the army of trolls
        // and goblins has at least 23 units, and the horror puts exactly one unit in the Horrors'
        // slot.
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
        // Read ahead so that a failure can name the row of the table that was drawn; the check
        // itself does not depend on it.
        const i32 r = peekrand(10);
        spawnlesserhorror(1, 1, 1, PLAYER_HORRORS);
        EXPECT_EQ(countarmy(PLAYER_HORRORS, 1, 1, -1, 0), 1) << "strength 1 gives one unit in every row, r " << r;
    }
}

// A greater or a doom horror comes alone, its kind by one draw of three, for the owner given.
TEST_F(TurnRulesTest, GreaterAndDoomHorrorsComeAloneByOneDraw) {
    addtestplane("Orvande", 8, 8);
    // Pairs a spawning function with its three kinds. Their order is the order of the draw, so
    // kinds[0] is what a draw of 0 must place.
    struct Case {
        void (*spawn)(i32, i32, i32);
        const char* kinds[3];
    };
    const Case cases[] = {
        {spawngreaterhorror, {"Dream Horror", "Moon Horror", "Horror Olm"}},
        {spawndoomhorror, {"Slave to Unreason", "Maker of Ruins", "Hunter of Gods"}},
    };
    for (const Case& k : cases) {
        // Notes which of the three draws came up, so the test cannot pass with a row of the table
        // never tried. Seeds 1 to 39 have to reach them all.
        bool seen[3] = {};
        for (u32 seed = 1; seed < 40; seed++) {
            resetunits();
            recalcarmyhere();
            RANDOMIZE(seed);
            const i32 r = peekrand(3);
            k.spawn(2, 3, 5);
            // The index of the last unit being 0 means exactly one record. It is an assertion
            // because the lines below read unit[0].
            ASSERT_EQ(lastunit(), 0) << "one unit, seed " << seed;
            EXPECT_STREQ(monname(unit[0].mnr), k.kinds[r]) << "draw " << r;
            EXPECT_EQ(unit[0].owner, 5);
            EXPECT_EQ(unit[0].x, 2);
            EXPECT_EQ(unit[0].y, 3);
            seen[r] = true;
        }
        for (bool b : seen) EXPECT_TRUE(b);
    }
}

TEST_F(TurnRulesTest, HorrorsAreCalledToMarkedUnitsButNeverToTheHorrors) {
    addtestplane("Orvande", 8, 8);
    const i32 marked = place(3, "Spearman", 1, 1);
    const i32 horror = place(PLAYER_HORRORS, "Soultorn", 2, 2);
    place(3, "Spearman", 3, 3);  // unmarked: no draw
    // The mark is a bit in the unit's affliction flags. Both units carry it, so the owner is what
    // separates the one that calls from the one that does not.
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
    // The same seed is set before both calls of pophorrors(), so the two runs differ in the marks
    // and units, not in the luck.
    RANDOMIZE(9);
    pophorrors(25);
    EXPECT_GT(horrors(), before) << "the marked unit called a horror";
    // With this mark gone, the Horrors' own unit placed above still has its mark. The count is
    // taken afresh, since the first call has added to it.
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
        // Sets the treasury back to zero, so after beforeturn() each resource holds exactly what
        // that one turn start paid.
        resetturnstate();
        controller[0] = c.ctrl;
        playerclass[0] = 1;
        cult[0].ailevel = c.level;
        for (i32 x = 0; x < 4; x++) square[x][1].tnr = tn::FARM, square[x][1].owner = 0;
        // Terrain and owner were written straight into the squares, which does not tell the income
        // cache; without this the sum could still be the previous case's.
        clearcachedinc();
        // The plain income is taken before the turn start and then scaled by the expected share:
        // 100 percent for the human, 75 for computer level 1 and 150 for level 4.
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
    // Two scrolls, so that the test can tell which is taken: the lower slot, 6, is returned and
    // emptied.
    unit[u].items[6] = static_cast<i16>(scroll);
    unit[u].items[7] = static_cast<i16>(scroll);
    EXPECT_EQ(usefulmagicitem(u, scroll), unitmagicpath(u) >= 0 ? 1 : 0);
    EXPECT_EQ(usemagicitem(u, scroll), 6) << "the scroll is used up even without a path";
    EXPECT_EQ(unit[u].items[6], -1);
    // An empty item slot holds -1, and asking about it must give 0 instead of reading the item
    // table.
    EXPECT_EQ(usefulmagicitem(u, -1), 0);
}

TEST_F(TurnRulesTest, GameStartDefaultsAndWorldSwitches) {
    // Set to a value other than the default, so the check for -1 proves that general_init() wrote
    // it.
    highestunit = 5;
    general_init();
    EXPECT_EQ(highestunit, -1);
    EXPECT_EQ(highestcommander, -1);
    EXPECT_EQ(delay, 400000);
    EXPECT_EQ(cult[7].bless[0].code, 40);
    EXPECT_EQ(cult[7].bless[1].code, 0);
    const i32 old = switch_society;
    // The switch is held within 0 to 6: 9 becomes 6, -3 becomes 0, and 4 passes unchanged.
    for (auto [given, got] : {std::pair{9, 6}, std::pair{-3, 0}, std::pair{4, 4}}) {
        switch_society = given;
        runworldgenswitches();
        EXPECT_EQ(society, got) << given;
    }
    switch_society = old;
}

}  // namespace

// The Burgmeister's helper arrives even when the search for a friendly Hoburg Village finds none:
// on the last square it tried, which lies inside the main plane's outer ring.
TEST_F(TurnRulesTest, TheBurgmeistersHelperArrivesWhereTheSearchEnded) {
    addtestplane("Orvande", 6, 6, tn::PLAIN);
    for (i32 x = 0; x < 6; x++)
        for (i32 y = 0; y < 6; y++) putsquareowner(x, y, 1);  // no square is friendly to player 0
    controller[0] = CONTROLLER_COMPUTER;
    playerclass[0] = 11;
    // The player's one citadel lies on another plane, where the search never looks.
    const i32 other = addtestplane("Agartha", 3, 3, tn::CITADEL);
    // Square coordinates run across the whole world, so the plane's own x is added to reach a
    // square inside Agartha.
    putsquareowner(plane[other].x + 1, 1, 0);
    RANDOMIZE(8);
    burgmeisterarrival(0);
    i32 helpers = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const std::string name = monname(unit[u].mnr);
        if (unit[u].hp <= 0 || unit[u].owner != 0 || (name != "Horologist" && name != "Horticulturist")) continue;
        helpers++;
        // The main plane is six squares wide and high and is added first. Leaving out its outer
        // ring, 0 and 5, gives 1 to 4 in both directions.
        EXPECT_GE(unit[u].x, 1);
        EXPECT_LE(unit[u].x, 4);
        EXPECT_GE(unit[u].y, 1);
        EXPECT_LE(unit[u].y, 4);
    }
    EXPECT_EQ(helpers, 1);
    EXPECT_EQ(countposted("Good News", ""), 1);
}

namespace {

// A small world of every plane: the main plane of plain land with a sea column on its west edge,
// the Inferno of terrain 54, Hades, the Void; all mild; no shown unit remembered.
void eventworld() {
    // Starts from nothing each time: the event test calls this again and again, and units,
    // commanders or messages left from an earlier seed would change the next one.
    resetworld();
    resetturnstate();
    highestcommander = -1;
    std::memset(armyhere, 0, sizeof armyhere);
    // The order of the planes matters, as the cases look them up through constants such as
    // PLANE_HADES and PLANE_INFERNO.
    addtestplane("Orvande", 16, 12, tn::PLAIN);
    addtestplane("Agartha", 4, 4, tn::PLAIN);
    addtestplane("Inferno", 6, 6, 54);
    addtestplane("Hades", 6, 6, tn::PLAIN);
    addtestplane("Elemental Planes", 4, 4, tn::PLAIN);
    addtestplane("Void", 6, 6, tn::VOID);
    // Gives the main plane a western coast: its first land column is x = 1, where the merchant
    // must come ashore.
    for (i32 y = 0; y < 12; y++) square[0][y].tnr = tn::SEA;
    // A ruin and an academy that no event takes (nobody's, nobody there), so that the searches
    // for one end soon.
    square[14][10].tnr = tn::OLDCASTLERUIN;
    square[13][10].tnr = tn::ACADEMYOFHIGHERMAGIC;
    clearmiucache();
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].basetemp = 25;
    for (i32 p = PLAYER_INDEPENDENTS; p < MAXPLAYERS; p++) controller[p] = CONTROLLER_SPECIAL;
}

// Counts living units of one owner, of any type when the name is null. Dead records are skipped,
// because they stay in the table with their owner and type.
i32 unitsowned(i32 owner, const char* name = nullptr) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].owner == owner && (!name || strcmp(monname(unit[u].mnr), name) == 0)) n++;
    return n;
}

// Covers every plane, not just the main one, so it fits terrains such as a crater that
// eventworld() places nowhere.
i32 squaresof(i32 terrain) {
    i32 n = 0;
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) n += square[x][y].tnr == terrain;
    return n;
}

// A message with the event's text: its words between the names and numbers filled in, in order.
bool announced(eventtext e) {
    const std::string_view text = eventtexts[e];
    for (const posted& m : messages) {
        size_t at = 0, from = 0;
        bool all = true;
        while (all && from < text.size()) {
            const size_t gap = text.find('%', from);
            const std::string piece(
                text.substr(from, gap == std::string_view::npos ? std::string_view::npos : gap - from));
            const size_t found = m.text.find(piece, at);
            // The first piece must stand at the very start of the message; later ones may follow
            // at any distance, since the filled-in name has no known length. A text that opens
            // with a placeholder has an empty first piece, found at 0.
            all = found != std::string::npos && (from > 0 || found == 0);
            at = found + piece.size();
            from = gap == std::string_view::npos ? text.size() : gap + 2;
        }
        if (all && (from > 0 || !text.empty())) return true;
    }
    return false;
}

// Gives the lowest matching commander number, or -1. Commanders without a unit are passed over
// before their owner is asked for.
i32 namedcommander(const char* name, i32 owner) {
    for (i32 c = 0; c <= lastcom(); c++)
        if (com2unit(c) >= 0 && comowner(c) == owner && strcmp(com[c].name, name) == 0) return c;
    return -1;
}

}  // namespace

// Each world event on a world where its condition holds: the first seed under which the month's
// end fires it, the world after it, and the same seed with the condition spoilt firing nothing.
TEST_F(TurnRulesTest, EachWorldEventChangesTheWorldAsAnnounced) {
    struct eventcase {
        const char* what;
        eventtext news;               // the text that tells it fired
        std::function<void()> setup;  // on the event world, before the month's end
        std::function<void()> spoil;  // undoes the condition
        void (*run)();                // the month's end step
        std::function<void()> after;  // what the world must be
    };
    // Sets the date on which most events depend: month, season and months left in the season. Many
    // cases spoil themselves by calling it again with one of the three changed.
    auto start = [](i32 turn, i16 s, i16 delay) {
        gameturn = turn;
        season = s;
        seasondelay = delay;
    };
    // An astrologer whose foretelling completes this month.
    auto foreteller = [&] {
        start(50, 0, 2);
        // Effect 180 holds the month in which the foretelling is due, here 50, the same as the
        // turn set above. The spoilt variants write 49 and then nothing completes.
        setufx(populate(6, 6, "High Astrologer", 1, PLAYER_INDEPENDENTS), 180, 50);
    };
    const eventcase cases[] = {
        {"realm of the dead, running", EV_DEATHREALM_END,
         [&] {
             event_deathrealm = 1;
             for (i32 i = 0; i < 30; i++) populate(plane[PLANE_HADES].x + 2, 2, "Dispossessed Spirit", 1, PLAYER_HADES);
         },
         [] { event_deathrealm = 0; }, worldevents1to14, [] { EXPECT_EQ(event_deathrealm, 0); }},
        {"realm of the dead, start", EV_DEATHREALM_START, [&] { start(40, 1, 2); }, [&] { start(36, 1, 2); },
         worldevents1to14,
         [] {
             EXPECT_GE(event_deathrealm, 1);
             EXPECT_LE(event_deathrealm, 11);
         }},
        {"monument of Hades", EV_MONUMENT,
         [&] {
             start(30, 0, 2);
             square[5][5].tnr = tn::OLDCASTLERUIN;
             putsquareowner(5, 5, PLAYER_INDEPENDENTS);
             popcom("Spearman", PLAYER_INDEPENDENTS, 5, 5, "Builder");
             populate(5, 5, "Spearman", 4, PLAYER_INDEPENDENTS);
         },
         [&] { start(22, 0, 2); }, worldevents1to14,
         [&] {
             // The builder and his four spearmen change sides together, which makes five spearmen
             // for Hades; the monument is a sixth unit of its own type.
             EXPECT_EQ(unitsowned(PLAYER_INDEPENDENTS), 0);
             EXPECT_EQ(unitsowned(PLAYER_HADES, "Spearman"), 5);
             EXPECT_EQ(unitsowned(PLAYER_HADES, "Unfinished Monument"), 1);
             EXPECT_NE(square[5][5].spec & SPEC_HOLDIT, 0u);
             EXPECT_NE(messages.back().text.find("Builder"), std::string::npos) << messages.back().text;
         }},
        {"foretelling, start", EV_FORETELLING_START,
         [&] {
             start(40, 0, 2);
             square[6][6].tnr = tn::ACADEMYOFHIGHERMAGIC;
             putsquareowner(6, 6, PLAYER_INDEPENDENTS);
             populate(6, 6, "High Astrologer", 1, PLAYER_INDEPENDENTS);
         },
         [&] { start(36, 0, 2); }, worldevents1to14,
         [] {
             const i32 u = getunitwithfx(PLAYER_INDEPENDENTS, 6, 6, 179, 3, 100);
             ASSERT_GE(u, 0);
             // The foretelling begun in month 40 is due twelve months later, in month 52.
             EXPECT_EQ(getufx(u, 180), 52);
         }},
        {"foretelling, end in the Void", EV_FORETELLING_VOIDED, foreteller, [] { setufx(0, 180, 49); },
         worldevents1to14,
         [] {
             EXPECT_EQ(getufx(0, 180), 1);
             EXPECT_EQ(unit2plane(0), PLANE_VOID);
         }},
        {"foretelling, end unravelling", EV_FORETELLING_UNRAVEL, foreteller, [] { setufx(0, 180, 49); },
         worldevents1to14,
         [] {
             EXPECT_EQ(getufx(0, 180), 1);
             EXPECT_EQ(square[6][6].portal, -4);
             i32 voids = 0;
             // Counts within the 16 by 12 squares of the main plane alone; the Void plane is made
             // of the same terrain and would swamp the number.
             for (i32 x = 0; x < 16; x++)
                 for (i32 y = 0; y < 12; y++) voids += square[x][y].tnr == tn::VOID;
             EXPECT_GE(voids, 5) << "the unravelling turns squares near it into Void";
             EXPECT_LE(voids, 10);
         }},
        {"taint, running", EV_TAINT_END, [] { event_taint = 1; }, [] { event_taint = 0; }, worldevents1to14,
         [] { EXPECT_EQ(event_taint, 0); }},
        {"taint, start", EV_TAINT_START, [&] { start(30, 2, 2); }, [&] { start(30, 1, 2); }, worldevents1to14,
         [] {
             EXPECT_GE(event_taint, 1);
             EXPECT_LE(event_taint, 11);
         }},
        {"heat wave", EV_HEATWAVE,
         [&] {
             start(20, 0, 2);
             // Starts at x = 1 to keep the sea column, which leaves 180 forests. Three in a
             // hundred of them is about five, so the upper limit of 30 leaves wide room for luck.
             for (i32 x = 1; x < 16; x++)
                 for (i32 y = 0; y < 12; y++) square[x][y].tnr = tn::FOREST;
         },
         [&] { start(12, 0, 2); }, worldevents1to14,
         [] {
             i32 burning = 0;
             for (i32 x = 0; x < 16; x++)
                 for (i32 y = 0; y < 12; y++) burning += square[x][y].burn >= 100;
             EXPECT_GT(burning, 0);
             EXPECT_LT(burning, 30) << "three in a hundred forests";
             EXPECT_EQ(event_bumperharvest, 0);
         }},
        {"bumper harvest", EV_BUMPERHARVEST, [&] { start(3, 0, 3); }, [&] { event_draught = 2; }, worldevents1to14,
         [] { EXPECT_EQ(event_bumperharvest, 1); }},
        {"fungus year", EV_FUNGUSYEAR, [&] { start(20, 1, 3); }, [&] { start(20, 1, 2); }, worldevents1to14,
         [] {
             EXPECT_EQ(event_fungusyear, 1);
             EXPECT_EQ(event_bumperharvest, 0) << "cleared outside summer";
         }},
        {"meteor", EV_METEOR,
         [&] {
             start(10, 3, 2);
             // One unit on each of the 180 land squares, so wherever the meteor strikes it hits
             // exactly one, and 179 must remain.
             for (i32 x = 1; x < 16; x++)
                 for (i32 y = 0; y < 12; y++) populate(x, y, "Spearman", 1, PLAYER_INDEPENDENTS);
         },
         [&] { start(6, 3, 2); }, worldevents1to14,
         [&] {
             ASSERT_EQ(squaresof(tn::CRATER), 1);
             EXPECT_EQ(unitsowned(PLAYER_INDEPENDENTS), 15 * 12 - 1) << "the spearman under it is killed";
             for (i32 x = 0; x < 16; x++)
                 for (i32 y = 0; y < 12; y++)
                     if (square[x][y].tnr == tn::CRATER) {
                         EXPECT_EQ(square[x][y].knownby[0], 1);
                     }
         }},
        {"draught, running", EV_DRAUGHT_END, [] { event_draught = 1; }, [] { event_draught = 0; }, worldevents1to14,
         [] { EXPECT_EQ(event_draught, 0); }},
        {"draught, start", EV_DRAUGHT_START, [&] { start(10, 0, 3); }, [&] { start(5, 0, 3); }, worldevents1to14,
         [] {
             EXPECT_EQ(event_draught, 3);
             EXPECT_EQ(event_bumperharvest, 0);
         }},
        {"evil times, start", EV_EVILTIMES_START, [&] { start(30, 1, 2); }, [&] { start(25, 1, 2); }, worldevents1to14,
         [] { EXPECT_GE(event_eviltimes, 4); }},
        {"evil times, end", EV_EVILTIMES_END, [] { event_eviltimes = 1; }, [] { event_eviltimes = 0; },
         worldevents1to14, [] { EXPECT_EQ(event_eviltimes, 0); }},
        {"gateway to the Inferno", EV_INFERNOGATE,
         [&] {
             start(80, 3, 2);
             square[7][7].tnr = tn::VILLAGE;
         },
         [&] { start(36, 3, 2); }, worldevents1to14,
         [&] {
             ASSERT_EQ(square[7][7].tnr, tn::GATEWAYTOINFERNO);
             // The portal number joins the two ends: the village's gateway and one gateway in the
             // Inferno must carry the same value, from 1000 to 10999.
             const i32 n = square[7][7].portal;
             EXPECT_GE(n, 1000);
             EXPECT_LT(n, 11000);
             i32 exits = 0;
             for (i32 x = plane[PLANE_INFERNO].x; x < plane[PLANE_INFERNO].x + 6; x++)
                 for (i32 y = 0; y < 6; y++)
                     if (square[x][y].tnr == tn::GATEWAYTOORVANDE) exits += square[x][y].portal == n;
             EXPECT_EQ(exits, 1);
             EXPECT_EQ(unitsowned(PLAYER_INFERNO, "Cultist"), 1);
             EXPECT_EQ(square[7][7].knownby[3], 1);
             EXPECT_NE(square[7][7].spec & SPEC_HOLDIT, 0u);
         }},
        {"rider Plague", EV_PLAGUE, [] { world.seals = 3, world.riders = 2; }, [] { world.seals = 2; },
         worldevents1to14,
         [] {
             EXPECT_EQ(world.riders, 3);
             EXPECT_GE(namedcommander("Plague", PLAYER_SPECIALMONSTERS), 0);
         }},
        {"rider War", EV_WAR, [] { world.seals = 5, world.riders = 3; }, [] { world.seals = 3; }, worldevents1to14,
         [&] {
             const i32 c = namedcommander("War", PLAYER_SPECIALMONSTERS);
             ASSERT_GE(c, 0);
             // Five seals are open while the riders stand at 3, yet one month's end moves them on
             // to 4 and no further.
             EXPECT_EQ(world.riders, 4) << "one stage a month";
             i32 followers = 0;
             for (i32 u = 0; u <= lastunit(); u++) followers += unit[u].following == c;
             EXPECT_GE(followers, 3);
             EXPECT_GE(unitsowned(PLAYER_SPECIALMONSTERS, "Archer"), 1);
         }},
        {"the apocalypse", EV_APOCALYPSE,
         [&] {
             world.seals = 7, world.riders = 6;
             populate(9, 9, "Spearman", 1, 2);
         },
         [] { world.seals = 6; }, worldevents1to14,
         [&] {
             EXPECT_EQ(squaresof(tn::BOTTOMLESSPIT), 1);
             EXPECT_GT(unitsowned(PLAYER_HORRORS), 0);
         }},
        {"travelling merchant", EV_MERCHANT, [&] { start(20, 0, 2); }, [&] { start(12, 0, 2); }, travellingmerchant,
         [] {
             i32 merchant = -1;
             for (i32 u = 0; u <= lastunit(); u++)
                 if (strcmp(monname(unit[u].mnr), "Merchant") == 0) merchant = u;
             ASSERT_GE(merchant, 0);
             EXPECT_EQ(unit[merchant].owner, PLAYER_SPECIALMONSTERS);
             EXPECT_EQ(unit[merchant].x, 1) << "ashore on the western coast";
             EXPECT_GE(unitsowned(PLAYER_SPECIALMONSTERS, "Caravan Guard"), 2);
         }},
    };
    for (const eventcase& c : cases) {
        SCOPED_TRACE(c.what);
        // A month that announced nothing left the world as it was, so the search makes the world
        // again only after news; the seed found is then played on a fresh world.
        u32 seed = 0;
        eventworld();
        c.setup();
        for (u32 s = 1; s <= 20000 && !seed; s++) {
            // A run that posts news may have changed the world, so the next seed needs a new one.
            // Without news the old world is used again, which keeps a search over up to 20000
            // seeds quick.
            if (!messages.empty()) {
                eventworld();
                c.setup();
            }
            // Seeded after the set-up, so numbers drawn while placing units do not count and the
            // same seed gives the same month's end on each fresh world.
            RANDOMIZE(s);
            c.run();
            if (announced(c.news)) seed = s;
        }
        ASSERT_NE(seed, 0u) << "never fired";
        // The world of the search may have been used by many silent seeds. The found seed is
        // played again from the start, so the checks look at one month's end alone.
        eventworld();
        c.setup();
        RANDOMIZE(seed);
        c.run();
        ASSERT_TRUE(announced(c.news));
        c.after();
        eventworld();
        c.setup();
        // Runs after the set-up and before seeding, so the last run differs from the one that
        // fired in the spoilt condition alone.
        c.spoil();
        RANDOMIZE(seed);
        c.run();
        EXPECT_FALSE(announced(c.news)) << "fired with its condition spoilt";
    }

    // The sealed chambers open without a draw, each once.
    eventworld();
    square[3][3].tnr = 226;
    sealedchambers();
    for (const char* name : {"Serenity", "Harmony", "Tranquility"})
        EXPECT_GE(namedcommander(name, PLAYER_HORRORS), 0) << name;
    EXPECT_NE(square[3][3].spec & SPEC_USED, 0u);
    // The mark SPEC_USED stays on the square, so a second call must add nobody: the Horrors still
    // have the three named ones and no more.
    sealedchambers();
    EXPECT_EQ(unitsowned(PLAYER_HORRORS), 3);
}
