// The index of units by square: inside a scope the square questions list the same units, in the
// same order, as the scan of the unit array, through moves, new units, deaths and resets; a move
// the index was not told of is caught in the checking builds.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "world/army.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/unitfixture.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"

namespace {

struct UnitPlacesTest : UnitFixture {
    i32 soldier = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        soldier = addtype("Soldier", 10);
    }
    // Every square's units as forunitsat lists them, and the square questions' answers.
    static std::vector<i32> survey() {
        std::vector<i32> out;
        for (i32 x = -1; x <= 12; x++)
            for (i32 y = -1; y <= 10; y++) {
                forunitsat(x, y, [&](i32 u) {
                    out.push_back(u);
                    return false;
                });
                out.push_back(-100);
                if (!onmap(x, y)) continue;
                out.push_back(calculatearmyowner(x, y));
                out.push_back(countunits(3, x, y));
                out.push_back(countmen(x, y));
                out.push_back(getunithere(-1, x, y));
                out.push_back(counthphere(3, x, y));
                out.push_back(getarmyfx(-1, x, y, 1, 1, 1));
            }
        return out;
    }
};

// A script of moves (told), new units, deaths and resets (not told: the unit leaves its square),
// followers moved with their commander, records reused, and moves and records untold but for a
// rebuild, played once with the index and once without: every survey along the way is the same.
TEST_F(UnitPlacesTest, TheIndexListsWhatTheScanFinds) {
    auto run = [&](bool indexed) {
        resetunits();
        for (i32 i = 0; i < 30; i++) addunit(soldier, i % 5, i % 12, (i * 7) % 10);
        unit[4].hp = 0;  // dead but on the map: listed, and the questions pass it over
        unit[9].x = -1;  // off the map
        const i32 cnr = 0;
        highestcommander = 0;
        com[cnr].unr = 2;
        for (i32 u : {5, 6, 12}) {
            unit[u].following = cnr;
            unit[u].x = unit[2].x;
            unit[u].y = unit[2].y;
        }
        std::vector<i32> surveys;
        u32 lcg = 99;
        auto pick = [&](u32 n) {
            lcg = lcg * 1103515245u + 12345u;
            return static_cast<i32>((lcg >> 16) % n);
        };
        std::optional<unitplacescope> scope;
        if (indexed) scope.emplace();
        for (i32 step = 0; step < 300; step++) {
            const i32 any = pick(static_cast<u32>(highestunit + 1));
            switch (pick(7)) {
                case 0:
                case 1: {
                    unitrec& r = unit[any];
                    r.x = pick(12);
                    r.y = pick(10);
                    unitplacearrived(any);
                    break;
                }
                case 2:
                    newunit(pick(12), pick(10), pick(5), -1, soldier);
                    break;
                case 3:
                    killunit(any);
                    break;
                case 4:
                    if (any % 3 == 0) resetunit(any);
                    break;
                case 5: {
                    // Moved, taken off and made behind the index's back, as a hook may: then the
                    // index is told to look at the array again.
                    unit[any].x = pick(12);
                    unit[any].y = pick(10);
                    unit[pick(static_cast<u32>(highestunit + 1))].x = -1;
                    if (highestunit < 80) addunit(soldier, pick(5), pick(12), pick(10));
                    unitplacesrebuild();
                    break;
                }
                default: {
                    const i32 body = com[cnr].unr;
                    if (body < 0 || unit[body].hp <= 0) break;
                    const i32 x = unit[body].x, y = unit[body].y, nx = pick(12), ny = pick(10);
                    unit[body].x = nx;
                    unit[body].y = ny;
                    unitplacearrived(body);
                    movefollowers(cnr, x, y, nx, ny);
                    break;
                }
            }
            if (step % 10 == 0) {
                const std::vector<i32> s = survey();
                surveys.insert(surveys.end(), s.begin(), s.end());
            }
        }
        return surveys;
    };
    const std::vector<i32> scanned = run(false);
    const u64 made = unitsmade;
    const std::vector<i32> indexed = run(true);
    EXPECT_EQ(indexed, scanned);
    EXPECT_GT(unitsmade - made, 30u);  // new units were made, most in reused records
    EXPECT_EQ(unitplacedepth, 0);
}

// Scopes nest: the inner one neither rebuilds nor drops the index, and a move told inside it is
// still known once it ends. Outside every scope the array is the truth, whatever wrote it.
TEST_F(UnitPlacesTest, ScopesNestAndAnUntoldMoveIsCaught) {
    for (i32 i = 0; i < 6; i++) addunit(soldier, 2, 1, 1);
    {
        unitplacescope outer;
        {
            unitplacescope inner;
            unit[3].x = 4;
            unitplacearrived(3);
        }
        EXPECT_EQ(countunits(2, 4, 1), 1);
        EXPECT_EQ(countunits(2, 1, 1), 5);
        EXPECT_EQ(getunithere(2, 4, 1), 3);
#ifndef NDEBUG
        unit[0].x = 4;  // not told
        EXPECT_DEATH(countunits(2, 4, 1), "the unit index does not list unit 0 on 4,1");
        unit[0].x = 1;
#endif
    }
    unit[0].x = 4;
    EXPECT_EQ(countunits(2, 4, 1), 2);
    EXPECT_EQ(getunithere(2, 4, 1), 0);
}

}  // namespace
