// Battle size from the figures of "monster.trs", weapon ranges with the battlement bonus, ranged
// units, walls, and presence on and near squares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/scratch.h"
#include "base/tcs.h"
#include "base/switches.h"
#include "world/battlesize.h"
#include "world/tcsfixture.h"
#include "world/unitfixture.h"

namespace {

// Turns sprite sizes, weapon records and unit flags into the battle figures that the rules ask
// for, and compares each with a worked value. The sprite tests write an archive into a scratch
// directory, or use the generated one, and point filepath_data at it through usedata; types then
// pick a sprite by index and units of those types are measured. The path and the measured sizes
// are state shared between tests, so both are reset on teardown. The remaining tests need no
// archive and set up battlefield squares, attack slots or map positions directly.
struct BattleSizeTest : UnitFixture {
    void TearDown() override {
        filepath_data[0] = 0;
        resetmonsprdim();
        UnitFixture::TearDown();
    }
    void usedata(const std::string& dir) {
        // The archive has to be in place before sizes are asked for, and the reset must follow the
        // new path so that no size measured from an earlier archive answers for this one.
        snprintf(filepath_data, sizeof filepath_data, "%s", dir.c_str());
        resetmonsprdim();
    }
};

// A sprite of w x h pixels whose first visible row is top (none when top >= h).
tcssprite figure(int w, int h, int top) {
    tcssprite s;
    s.w = w;
    s.h = h;
    s.unpacked.assign(static_cast<size_t>(w * h), 0);
    // One nonzero pixel in the middle column is enough to make a row visible: figure(40, 40, 10)
    // sets index 10 * 40 + 20 = 420. The test on top also keeps the index inside the buffer for
    // blank figures.
    if (top < h) s.unpacked[static_cast<size_t>(top * w + w / 2)] = 0x1234;
    return s;
}

TEST_F(BattleSizeTest, FigureSizesGiveOneToThreeCellsEachWay) {
    ScratchDir dir;
    // Each pair sits on a limit: up to 100 pixels is one cell, 101 to 150 two, and 151 or more
    // three. Width and height are judged separately, so 255 x 100 gives 3 by 1.
    struct Case {
        int w, h;
        i32 across, down;
    } cases[] = {
        {1, 1, 1, 1}, {100, 101, 1, 2}, {101, 150, 2, 2}, {150, 151, 2, 3}, {151, 255, 3, 3}, {255, 100, 3, 1},
    };
    std::vector<tcssprite> sprites;
    for (const Case& c : cases) sprites.push_back(figure(c.w, c.h, 0));
    writetcs(dir / "monster.trs", 3, sprites, {});
    usedata(dir.path.string());
    for (i32 k = 0; k < static_cast<i32>(std::size(cases)); k++) {
        SCOPED_TRACE(k);
        i32 t = addtype("T");
        // Sprites were written in the order of the cases, so the case index is also the sprite
        // number.
        mondata[t].spr = k;
        i32 u = addunit(t, 0);
        EXPECT_EQ(unitwidth(u), cases[k].across);
        EXPECT_EQ(unitheight(u), cases[k].down);
        EXPECT_EQ(unitsize(u), cases[k].across * cases[k].down);
    }
    // The size abilities come first, then giants, whatever the figure.
    i32 big = 4;  // a 151 x 255 figure
    struct {
        u64 res, mt;
        i32 cells;
    } kinds[] = {{RES_SIZE1, MT_GIANT, 1}, {RES_SIZE2, 0, 2}, {RES_SIZE2, MT_GIANT, 2}, {0, MT_GIANT, 3}};
    for (auto k : kinds) {
        i32 t = addtype("K", 10, k.res, k.mt);
        // Each row's figure disagrees with its expected size: the 1 x 1 sprite alone would give 1
        // where a giant must give 3, and the 151 x 255 one would give 3 where the abilities must
        // give 1 or 2.
        mondata[t].spr = k.mt && !k.res ? 0 : big;  // the giant without size abilities has a tiny figure
        i32 u = addunit(t, 0);
        EXPECT_EQ(unitwidth(u), k.cells);
        EXPECT_EQ(unitheight(u), k.cells);
    }
    EXPECT_EQ(unitwidth(-1), 1);
    i32 bad = addunit(addtype("Bad"), 0);
    // A unit whose type is invalid falls back to one cell, as an invalid unit number does.
    unit[bad].mnr = -1;
    EXPECT_EQ(unitheight(bad), 1);
}

TEST_F(BattleSizeTest, DrawnHeightRunsFromTheTopVisibleRow) {
    ScratchDir dir;
    writetcs(dir / "monster.trs", 3, {figure(40, 40, 10), figure(8, 8, 8), figure(5, 6, 0)}, {});
    usedata(dir.path.string());
    i32 w = -1, h = -1, rh = -1;
    monsprdim(0, &w, &h, &rh);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 40);
    // 40 rows less the 10 blank ones above the first visible pixel.
    EXPECT_EQ(rh, 30);
    // Outputs that the caller doesn't want may be null.
    monsprdim(1, nullptr, nullptr, &rh);
    EXPECT_EQ(rh, 0);  // blank
    monsprdim(2, &w, nullptr, nullptr);
    EXPECT_EQ(w, 5);
    // The marker 77 tells the two bad indexes apart: a negative one writes nothing, while one past
    // the end writes 0.
    w = 77;
    monsprdim(-1, &w, &h, &rh);
    EXPECT_EQ(w, 77);           // left alone
    monsprdim(3, &w, &h, &rh);  // past the archive's last sprite
    EXPECT_EQ(w, 0);
    // Text-only runs measure no pixels.
    resetmonsprdim();
    // Sprite 0 was measured above as 30, so the reset has to come first; without pixels the drawn
    // height is the full 40.
    switch_textonly = 1;
    monsprdim(0, nullptr, nullptr, &rh);
    switch_textonly = 0;
    EXPECT_EQ(rh, 40);
}

TEST_F(BattleSizeTest, TheGeneratedMonsterArchiveSizesTheUnits) {
    ASSERT_TRUE(datadirset());
    usedata(datadir().c_str());
    myblock trs(myniceloadmalloc2(datafile("monster.trs").c_str()));
    ASSERT_NE(trs.p, nullptr);
    i32 n = SprFileSize(trs.p);
    // The last index comes from the archive's own count, so the upper end is covered whatever its
    // length.
    for (i32 spr : {0, 1, 200, n - 1}) {
        SCOPED_TRACE(spr);
        i32 w = -1, h = -1;
        monsprdim(spr, &w, &h, nullptr);
        EXPECT_EQ(w, SprWidth(trs.p, spr));
        EXPECT_EQ(h, SprHeight(trs.p, spr));
        i32 t = addtype("T");
        mondata[t].spr = spr;
        i32 u = addunit(t, 0);
        EXPECT_EQ(unitwidth(u), w > 150 ? 3 : w > 100 ? 2 : 1);
        EXPECT_EQ(unitheight(u), h > 150 ? 3 : h > 100 ? 2 : 1);
    }
}

TEST_F(BattleSizeTest, BattlementsLengthenMissilesAndSpellsInSieges) {
    i32 bow = testweapon(5);
    i32 sling = testweapon(1);
    i32 u = addunit(addtype("Archer"), 0);
    clearbattlefield(10, 10);
    // The range depends on the square where the unit stands, so the unit is placed by hand after
    // the field is cleared.
    bgsquare[3 * BGMAXHEIGHT + 4].unit = u;
    bgsquare[3 * BGMAXHEIGHT + 4].flags = BG_BATTLEMENT;
    // The bonus is added to the weapon's own range: 5 + 3 = 8 for the bow.
    fight_battlementrange = 3;
    struct Case {
        i32 siege, kind, weapon;
        i32 expected;
    } cases[] = {
        {1, ATTACK_RANGED, bow, 8},   {1, ATTACK_SPELL, bow, 8}, {1, 5, bow, 8},
        {1, ATTACK_MELEE, bow, 5},     // melee never
        {0, ATTACK_RANGED, bow, 5},    // outside sieges never
        {1, ATTACK_RANGED, sling, 1},  // too short a range
    };
    for (const Case& c : cases) {
        fight_siege = c.siege;
        EXPECT_EQ(getweaponrange(u, c.kind, c.weapon), c.expected) << c.kind << " " << c.siege;
    }
    fight_siege = 1;
    // A siege alone gives nothing; the unit's square must carry the battlement flag.
    bgsquare[3 * BGMAXHEIGHT + 4].flags = 0;
    EXPECT_EQ(getweaponrange(u, ATTACK_RANGED, bow), 5);
    EXPECT_EQ(getweaponrange(-1, ATTACK_RANGED, bow), 0);
    EXPECT_EQ(getweaponrange(u, ATTACK_RANGED, -1), 0);
}

TEST_F(BattleSizeTest, RangedUnitsAndTheirLongestRange) {
    i32 sword = testweapon(1, 5);
    i32 bow = testweapon(6);
    i32 javelin = testweapon(3);
    i32 path = testweapon(4);  // a spell slot's weapon value is its magic path
    struct Case {
        const char* what;
        monattack attacks[3];  // kind 0 ends
        i16 rank;
        // The four answers differ on purpose. With rank 1 an archer keeps its range of 6 and its
        // ranged attack but counts as ranged neither by unit nor by type. At a missing weapon the
        // unit queries stop, giving 0, while israngedmon still finds the bow behind it.
        i32 maxrange, rangedunit, rangedmon, hasranged;
    } cases[] = {
        {"melee only", {{1, sword, 0}}, 0, 0, 0, 0, 0},
        {"sword and bow", {{1, sword, 0}, {2, bow, 0}}, 0, 6, 1, 1, 1},
        {"a front-row archer is no ranged unit", {{2, bow, 0}}, 1, 6, 0, 0, 1},
        {"the longest of two", {{7, javelin, 0}, {2, bow, 0}}, -1, 6, 1, 1, 1},
        {"kind 7 is ranged but not a ranged attack", {{7, javelin, 0}}, 0, 3, 1, 1, 0},
        {"kind 5", {{5, javelin, 0}}, 0, 3, 1, 1, 1},
        {"a spell", {{ATTACK_SPELL, path, 2}}, 0, 4, 1, 1, 1},
        {"the list ends at a missing weapon", {{1, sword, 0}, {1, -1, 0}, {2, bow, 0}}, 0, 0, 0, 1, 0},
        {"no attacks", {}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        i32 t = addtype("T");
        // All three slots are copied; those a case leaves out are zero, which ends the list.
        for (int k = 0; k < 3; k++) mondata[t].att[k] = c.attacks[k];
        mondata[t].rank = c.rank;
        i32 u = addunit(t, 0);
        EXPECT_EQ(unitmaxrange(u), c.maxrange);
        EXPECT_EQ(israngedunit(u), c.rangedunit);
        EXPECT_EQ(israngedmon(t), c.rangedmon);
        EXPECT_EQ(hasrangedattack(u), c.hasranged);
    }
    EXPECT_EQ(israngedmon(-1), 0);
    i32 bad = addunit(addtype("Bad"), 0);
    unit[bad].mnr = -1;
    // A unit with an invalid type stops the program here, whereas israngedmon answers 0 for type
    // -1. Each death check runs in a child process, so the second one still gets its turn.
    EXPECT_DEATH(unitmaxrange(bad), "umr");
    EXPECT_DEATH(israngedunit(bad), "iru");
}

TEST_F(BattleSizeTest, WallsAndPresence) {
    struct {
        u64 mt, ben, itemmt;
        i32 expected;
    } walls[] = {
        {0, 0, 0, 0},         {MT_WALLCLIMB, 0, 0, 1}, {MT_PASSWALL, 0, 0, 1}, {MT_GIANT, 0, 0, 1},
        {MT_FLYING, 0, 0, 1}, {0, BEN_ETHEREAL, 0, 1}, {0, 0, MT_FLYING, 1},   {MT_SWAMP, 0, 0, 0},
    };
    for (auto w : walls) {
        i32 u = addunit(addtype("T", 10, 0, w.mt), 0);
        unit[u].ben = w.ben;
        // Flying granted by a carried item counts like the unit's own; the other rows carry
        // nothing, so their result comes from the unit alone.
        if (w.itemmt) giveitem(u, 0, additem({}, 0, 0, 0, w.itemmt));
        EXPECT_EQ(canenterwall(u), w.expected) << std::hex << w.mt << " " << w.ben;
    }
    EXPECT_EQ(canenterwall(-1), 0);

    i32 t = addtype("T");
    i32 u = addunit(t, 0, 4, 4);
    EXPECT_EQ(unitishere(u, 4, 4), 1);
    EXPECT_EQ(unitishere(u, 4, 5), 0);
    // Distance is taken per axis: from 4,4 the square 6,2 is 2 away both ways and within 2, while
    // 7,4 is 3 away and outside.
    EXPECT_EQ(unitisnearby(u, 6, 2, 2), 1);
    EXPECT_EQ(unitisnearby(u, 7, 4, 2), 0);
    EXPECT_EQ(unitisnearby(u, 4, 4, 0), 1);
    // A square off the map is never near, though -1 is only 5 columns away and the radius is 9.
    EXPECT_EQ(unitisnearby(u, -1, 4, 9), 0);
    // A dead unit keeps its coordinates but no longer counts as present, even on its own square.
    unit[u].hp = 0;
    EXPECT_EQ(unitishere(u, 4, 4), 0);
    EXPECT_EQ(unitisnearby(u, 4, 4, 1), 0);
    // A living unit off the map (an immortal waiting to return) is near no square.
    i32 waiting = addunit(t, 0, UNITX_IMMORTAL, -1);
    EXPECT_EQ(unitisnearby(waiting, 0, 0, 5), 0);
    EXPECT_EQ(unitishere(waiting, 0, 0), 0);
}

}  // namespace
