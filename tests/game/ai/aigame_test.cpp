// Whole games of computer players on generated worlds: every class recruits, trades, keeps guards
// and (with a ritual school) casts rituals while the world stays consistent, and a player of the
// highest level beats one of the lowest.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "aigame.h"
#include "battle/strength.h"
#include "game/ai/aiarmy.h"
#include "game/ai/waytogo.h"
#include "magic/ritualcost.h"
#include "world/afterlife.h"
#include "world/commanders.h"
#include "world/movement.h"
#include "world/unitplaces.h"
#include "world/names.h"
#include "world/unitbits.h"

namespace {

struct AiGame : ::testing::Test {
    i32 textonly = 0;
    void SetUp() override {
        textonly = switch_textonly;
        switch_textonly = 1;
        aigame::tables();
    }
    void TearDown() override {
        resetunits();
        dbglevel = 0;
        switch_textonly = textonly;
        gameturn = -1;  // no game in progress: the players of later tests need no citadel
    }
};

// A leader with a ritual school (not the priests of El, who hold ceremonies) that can pay one of
// its rituals when the game begins.
bool castsatstart(i32 cnr) {
    i32 level = 0;
    const i32 school = getritpow(cnr, &level);
    if (school <= 0 || school == 525) return false;
    for (i32 k = 0; k < 32 && com[cnr].rituals[k]; k++)
        if (canpayritual(cnr, com[cnr].rituals[k], 100, 0)) return true;
    return false;
}

i32 markedguards(i32 p) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].owner == p && unit[u].hp > 0 && (unit[u].aff & AFF_GUARD)) n++;
    return n;
}

TEST_F(AiGame, EveryClassRecruitsTradesKeepsGuardsAndCastsItsRituals) {
    const std::vector<std::vector<i32>> games = {
        {1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}, {17, 18, 19, 20, 21, 22, 23}};
    constexpr i32 MONTHS = 12;
    u32 seed = 301;
    i32 defended = 0;
    for (const std::vector<i32>& classes : games) {
        std::vector<aigame::seat> seats;
        for (i32 c : classes) seats.push_back({c, 2});
        aigame::setup(seed++, 48, 36, seats);
        bool caster[MAXPLAYERS] = {};
        for (i32 p = 0; p < static_cast<i32>(classes.size()); p++) {
            caster[p] = castsatstart(cult[p].maincom);
            // Every player starts with guards on its citadel; later only archers bought at home are
            // marked, so a class whose start guards fall may rightly keep none.
            EXPECT_GE(markedguards(p), 1) << classdata[classes[p]].name << " starts with guards";
        }
        aigame::tally t;
        testing::internal::CaptureStderr();
        for (i32 m = 0; m < MONTHS; m++) {
            aigame::playmonth(&t);
            bugcheck("month", 100);
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        for (const char* bad : {"***Warning", "out of shop space", "failed to add"})
            EXPECT_EQ(warnings.find(bad), std::string::npos) << warnings.substr(0, 2000);
        for (i32 p = 0; p < static_cast<i32>(classes.size()); p++) {
            SCOPED_TRACE(classdata[classes[p]].name);
            const bool playing = controller[p] == CONTROLLER_COMPUTER;
            printf("%-16s bought %4d, trading %2d months, guards %3d (on citadels %3d), rituals %3d%s\n",
                   classdata[classes[p]].name, aiunitsbought[p], t.trading[p], markedguards(p), t.guards[p],
                   airitualscast[p], playing ? "" : " (beaten)");
            EXPECT_GE(aiunitsbought[p], 5) << "buys troops";
            EXPECT_GE(t.trading[p], 1) << "sets a trade order";
            if (caster[p]) {
                EXPECT_GE(airitualscast[p], 1) << "casts rituals";
            }
            if (t.guards[p] > 0) defended++;
        }
        // Every unit of a player stands on the map or is dead, and every follower follows a living
        // commander on its own square.
        for (i32 u = 0; u <= lastunit(); u++) {
            const unitrec& r = unit[u];
            if (r.hp <= 0 || r.owner < 0 || r.owner > 15) continue;
            ASSERT_TRUE(onmap(r.x, r.y)) << unitname(u);
            if (r.following >= 0) {
                const i32 c = com2unit(r.following);
                ASSERT_GE(c, 0);
                EXPECT_EQ(unit[c].x, r.x);
                EXPECT_EQ(unit[c].y, r.y);
            }
        }
    }
    EXPECT_GE(defended, 15) << "most classes leave guards standing on their citadels";
}

TEST_F(AiGame, AnEmperorBeatsAPissBoyOfTheSameClass) {
    struct Case {
        u32 seed;
        i32 cls;
    };
    const Case cases[] = {{501, 1}, {502, 10}, {503, 11}, {504, 3}, {505, 14}, {506, 7}};
    i32 wins = 0;
    for (const Case& k : cases) {
        // The strong player takes slot 0 and slot 1 in turns, so the slot order decides nothing.
        const bool strongfirst = k.seed % 2 == 1;
        const i32 strong = strongfirst ? 0 : 1, weak = 1 - strong;
        std::vector<aigame::seat> seats = {{k.cls, strongfirst ? 10 : 1}, {k.cls, strongfirst ? 1 : 10}};
        aigame::setup(k.seed, 36, 28, seats);
        for (i32 m = 0; m < 18; m++) aigame::playmonth(nullptr);
        const i32 s = playerstrength(strong), w = playerstrength(weak);
        printf("%-12s level 10: strength %6d, bought %4d; level 1: strength %6d, bought %4d\n", classdata[k.cls].name,
               s, aiunitsbought[strong], w, aiunitsbought[weak]);
        if (s > w) wins++;
    }
    EXPECT_GE(wins, 4) << "the highest level wins most games";
}

// The five plans of every commander after some months of play, weighed the fast way (the marked
// squares, the count of targets) and the plain way (every square tested row by row, every commander
// asked): the same score, target, draws and remembered strengths. Another commander of the player is then sent to each
// plan's target, so that the count of targets decides, and both ways are asked again.
TEST_F(AiGame, PlansAreTheSameFastAndPlain) {
    using planfn = i32 (*)(i32, i32, i32*, i32*);
    const planfn plans[] = {aiplan_rally, aiplan_friendly, aiplan_conquer, aiplan_explore, aiplan_farexplore};
    struct answer {
        i32 score, x, y, drawpos;
        std::vector<i32> remembered;  // the strengths the player remembers afterwards
        bool operator==(const answer&) const = default;
    };
    auto memory = [](i32 p) {
        std::vector<i32> m;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) m.push_back(square[x][y].oldstr[p]);
        return m;
    };
    auto restore = [](i32 p, const std::vector<i32>& m) {
        size_t k = 0;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) square[x][y].oldstr[p] = m[k++];
    };
    auto ask = [&](planfn f, i32 cnr, i32 str, i32 plain, u32 seed) {
        unitplacescope places;
        tunnelscope tunnels;
        armyscope army;
        waysharescope ways;
        comunitscope coms;
        aiplanscope counts;
        aiplan_plainwalk = plain;
        RANDOMIZE(seed);
        answer a{0, -1, -1, 0, {}};
        a.score = f(cnr, str, &a.x, &a.y);
        a.drawpos = randtabpos + RANDTAB_SIZE * randshift;
        a.remembered = memory(comowner(cnr));
        aiplan_plainwalk = 0;
        return a;
    };
    i32 asked = 0, targeted = 0, counted = 0;
    for (u32 seed : {611u, 612u}) {
        std::vector<aigame::seat> seats;
        for (i32 c : {2, 5, 8, 11, 14, 17, 20, 23}) seats.push_back({c, 4});
        aigame::setup(seed, 48, 36, seats);
        for (i32 m = 0; m < 8; m++) aigame::playmonth(nullptr);
        for (i32 cnr = 0; cnr <= lastcom() && cnr < MAXPLANCOMMANDERS; cnr++) {
            const i32 u = com2unit(cnr), p = comowner(cnr);
            if (u < 0 || unit[u].hp <= 0 || p < 0 || controller[p] != CONTROLLER_COMPUTER) continue;
            i32 other = -1;  // another commander of p, sent to the targets
            for (i32 c = 0; c <= lastcom() && c < MAXPLANCOMMANDERS && other < 0; c++)
                if (c != cnr && com2unit(c) >= 0 && comowner(c) == p) other = c;
            const i32 str = comstrength(cnr);
            for (i32 k = 0; k < 5; k++) {
                const u32 draws = seed * 1000 + static_cast<u32>(cnr * 5 + k);
                for (i32 round = 0; round < 2; round++) {
                    const std::vector<i32> before = memory(p);
                    const answer plain = ask(plans[k], cnr, str, 1, draws);
                    restore(p, before);
                    const answer fast = ask(plans[k], cnr, str, 0, draws);
                    EXPECT_TRUE(plain == fast)
                        << "seed " << seed << " commander " << cnr << " plan " << k << " round " << round << ": plain "
                        << plain.score << " at " << plain.x << "," << plain.y << ", fast " << fast.score << " at "
                        << fast.x << "," << fast.y;
                    asked++;
                    if (round == 1 || other < 0 || plain.x < 0) break;
                    c_destx[other] = static_cast<i16>(plain.x);
                    c_desty[other] = static_cast<i16>(plain.y);
                    targeted++;
                }
                if (other >= 0 && c_destx[other] >= 0 && countaiplans(p, c_destx[other], c_desty[other], cnr) > 0)
                    counted++;
            }
        }
    }
    EXPECT_GT(asked, 100);
    EXPECT_GT(targeted, 20) << "plans that found a target";
    EXPECT_GT(counted, 20);
}

// Every commander of a played game gathers its men through the listed units and through every unit
// record: the same units follow it afterwards, and the same draws are made.
TEST_F(AiGame, RallyingMenTakesAndLeavesTheSameUnitsFastAndPlain) {
    auto followers = [] {
        std::vector<i32> f;
        for (i32 u = 0; u <= lastunit(); u++) f.push_back(unit[u].following);
        return f;
    };
    auto putback = [](const std::vector<i32>& f) {
        for (i32 u = 0; u <= lastunit(); u++) unit[u].following = f[static_cast<size_t>(u)];
        flushcomunitcache(-1);
    };
    i32 rallied = 0, changed = 0;
    for (u32 seed : {631u, 632u, 633u}) {
        std::vector<aigame::seat> seats;
        for (i32 c : {1, 4, 7, 10, 13, 16, 19, 22}) seats.push_back({c, 6});
        aigame::setup(seed, 48, 36, seats);
        for (i32 m = 0; m < 10; m++) aigame::playmonth(nullptr);
        for (i32 cnr = 0; cnr <= lastcom(); cnr++) {
            const i32 u = com2unit(cnr), p = comowner(cnr);
            if (u < 0 || unit[u].hp <= 0 || p < 0 || controller[p] != CONTROLLER_COMPUTER) continue;
            const std::vector<i32> before = followers();
            std::vector<i32> after[2];
            i32 drawpos[2] = {0, 0};
            for (i32 plain = 1; plain >= 0; plain--) {
                // The fast way lists the square's units and the followers through the indexes.
                std::optional<unitplacescope> places;
                std::optional<followerscope> index;
                if (!plain) places.emplace(), index.emplace();
                putback(before);
                airallymen_plain = plain;
                RANDOMIZE(700 + static_cast<u32>(cnr));
                airallymen(cnr);
                airallymen_plain = 0;
                after[plain] = followers();
                drawpos[plain] = randtabpos + RANDTAB_SIZE * randshift;
            }
            EXPECT_TRUE(after[0] == after[1]) << "commander " << cnr;
            EXPECT_EQ(drawpos[0], drawpos[1]) << "commander " << cnr;
            rallied++;
            changed += after[0] != before;
        }
    }
    EXPECT_GT(rallied, 20);
    EXPECT_GT(changed, 3) << "commanders that took or left men";
}

}  // namespace
