// The monster, item and terrain pictures of the generated data directory: every sprite the tables
// name is there and visible, each monster type's sprite has the size of its creature class (which
// decides its battlefield cells), and the terrain archive holds the blanks, smoke markers, fog
// edges and mountain pieces the map view reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/datadir.h"
#include "base/short.h"
#include "base/tcs.h"
#include "base/paths.h"
#include "base/switches.h"
#include "monsterlooks.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"
#include "world/unitbits.h"

namespace {

struct archivefile {
    myblock trs;
    explicit archivefile(const char* name) : trs(myniceloadmalloc2(datafile(name).c_str())) {}
    const void* p() const { return trs.p; }
    int count() const { return SprFileSize(trs.p); }
};

// Battlefield cells across for a sprite w pixels wide (and down for h high), by the unit size rule.
int cellsfor(int pixels, u64 mt, u64 res) {
    if (res & RES_SIZE1) return 1;
    if (res & RES_SIZE2) return 2;
    if (mt & MT_GIANT) return 3;
    return pixels > 150 ? 3 : pixels > 100 ? 2 : 1;
}
int classcells(int pixels) { return pixels > 150 ? 3 : pixels > 100 ? 2 : 1; }

// The tables resolved as the program resolves them at start-up, from the generated archives.
class ArtTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
        switch_textonly = 0;
        restoremonsters();
        initmonsters();
        inititems();
        initterrain();
        filepath_data[0] = 0;
    }
};

TEST_F(ArtTables, EveryMonsterTypeHasAFigureAndAStrikePoseOfItsClassSize) {
    archivefile a("monster.trs");
    ASSERT_NE(a.p(), nullptr);
    ASSERT_EQ(highestmonster, SHIPPEDMONSTERS - 1);
    for (i32 m = 0; m <= highestmonster; m++) {
        const monsrc* row = monsterrow(m);
        ASSERT_NE(row, nullptr) << m;
        i32 spr = mondata[m].spr;
        ASSERT_GE(spr, 0) << m;
        ASSERT_LT(spr + 1, a.count()) << m << " " << mondata[m].name;
        EXPECT_EQ(IsMirkBlank(a.p(), spr), 0) << m << " " << mondata[m].name << " figure";
        EXPECT_EQ(IsMirkBlank(a.p(), spr + 1), 0) << m << " " << mondata[m].name << " strike pose";
        int w = SprWidth(a.p(), spr), h = SprHeight(a.p(), spr);
        EXPECT_EQ(SprWidth(a.p(), spr + 1), w) << m;  // the pose stands on the figure's footprint
        EXPECT_EQ(SprHeight(a.p(), spr + 1), h) << m;
        int c = creatureclass(*row);
        EXPECT_EQ(classcells(w), c) << m << " " << mondata[m].name << " is " << w << " wide";
        EXPECT_EQ(classcells(h), c) << m << " " << mondata[m].name << " is " << h << " high";
        u64 mt = getmonmt(m), res = getmonres(m);
        EXPECT_EQ(cellsfor(w, mt, res), c) << m << " " << mondata[m].name;
        EXPECT_EQ(cellsfor(h, mt, res), c) << m << " " << mondata[m].name;
    }
}

// Distinct types never share a picture, except a disguise form and the model it copies.
TEST_F(ArtTables, TypesKeepTheirOwnSprites) {
    for (i32 m = 0; m <= highestmonster; m++)
        for (i32 o = m + 1; o <= highestmonster; o++) {
            if (mondata[o].spr + 1 < mondata[m].spr || mondata[o].spr > mondata[m].spr + 1) continue;
            EXPECT_EQ(mondata[o].spr, mondata[m].spr) << m << " and " << o << " overlap";
            EXPECT_STREQ(mondata[o].name, mondata[m].name) << m << " and " << o;
        }
}

// The size decisions: man-sized people, large beasts, huge giants and dragons; an illusion has
// the size of what it copies, and a gate's size follows its strength.
TEST_F(ArtTables, CreatureClassesFollowTheCreature) {
    struct sized {
        i32 nr;  // a type of that name
        int cls;
    };
    const sized cases[] = {
        {monname2nbr("Spearman", 0), 1},
        {monname2nbr("Archer", 0), 1},
        {monname2nbr("Knight", 0), 1},  // on his horse
        {monname2nbr("Great Ape", 0), 2},
        {monname2nbr("Manticore", 0), 2},
        {monname2nbr("War Elephant", 0), 3},  // a giant beast
        {monname2nbr("Dragon", 0), 3},
        {monname2nbr("Hill Giant", 0), 3},
        {monname2nbr("Ancient Hydra", 0), 3},
        {monname2nbr("Demon Lord", 0), 3},
        {monname2nbr("Dragon Illusion", 0), 3},  // copies a dragon
        {monname2nbr("Wolf Illusion", 0), 1},
        {monname2nbr("Wooden Gate", 0), 2},
        {monname2nbr("Small Wooden Gate", 0), 1},
    };
    for (const sized& s : cases) {
        ASSERT_GE(s.nr, 0);
        EXPECT_EQ(creatureclass(*monsterrow(s.nr)), s.cls) << mondata[s.nr].name;
    }
}

// What the pictures show, for the types whose look the rules of play name.
TEST_F(ArtTables, LooksShowWhatTheTypeIs) {
    struct shown {
        const char* name;
        plan body;
        wpn weapon;
    };
    const shown cases[] = {
        {"Spearman", plan::humanoid, wpn::spear},
        {"Archer", plan::humanoid, wpn::bow},
        {"Longbowman", plan::humanoid, wpn::longbow},
        {"Crossbowman", plan::humanoid, wpn::crossbow},
        {"Pikeneer", plan::humanoid, wpn::pike},
        {"Halberdier", plan::humanoid, wpn::halberd},
        {"Knight", plan::rider, wpn::lance},
        {"Wolf", plan::quadruped, wpn::none},
        {"Dragon", plan::dragon, wpn::none},
        {"Fire Elemental", plan::elemental, wpn::none},
        {"Giant Spider", plan::insect, wpn::none},
        {"Kraken", plan::tentacled, wpn::none},
        {"Tree", plan::tree, wpn::none},
        {"Wooden Gate", plan::gate, wpn::none},
        {"Catapult", plan::engine, wpn::none},
        {"Mirror", plan::mirror, wpn::none},
    };
    for (const shown& s : cases) {
        i32 m = monname2nbr(s.name, 0);
        ASSERT_GE(m, 0) << s.name;
        look lk = lookof(*monsterrow(m), familyof(m));
        EXPECT_EQ(lk.body, s.body) << s.name;
        if (s.weapon != wpn::none) {
            EXPECT_EQ(lk.weapon, s.weapon) << s.name;
        }
    }
    look skeleton = lookof(*monsterrow(monname2nbr("Longdead", 0)), familyof(monname2nbr("Longdead", 0)));
    EXPECT_TRUE(skeleton.skeletal);
    look demon = lookof(*monsterrow(monname2nbr("Lesser Demon", 0)), familyof(monname2nbr("Lesser Demon", 0)));
    EXPECT_TRUE(demon.horns);
    look dragon = lookof(*monsterrow(814), familyof(814));
    EXPECT_GT(dragon.wings, 0);
    i32 goatsun = monname2nbr("Goat Sun", 0);  // a demon, not the goat its name holds
    EXPECT_EQ(lookof(*monsterrow(goatsun), familyof(goatsun)).body, plan::humanoid);
}

TEST_F(ArtTables, EveryItemHasAPicture) {
    archivefile a("item.trs");
    ASSERT_NE(a.p(), nullptr);
    ASSERT_EQ(highestitem, 134);
    for (i32 i = 0; i <= highestitem; i++) {
        i16 spr = item[static_cast<size_t>(i)].spr;
        ASSERT_GE(spr, 0) << item[static_cast<size_t>(i)].name;
        ASSERT_LT(spr, a.count()) << item[static_cast<size_t>(i)].name;
        EXPECT_EQ(IsMirkBlank(a.p(), spr), 0) << item[static_cast<size_t>(i)].name;
        for (i32 j = 0; j < i; j++)
            EXPECT_NE(item[static_cast<size_t>(j)].spr, spr) << item[static_cast<size_t>(i)].name;
    }
}

TEST_F(ArtTables, TerrainPicturesBlanksAndSmokeMarkers) {
    archivefile a("terrain.trs");
    ASSERT_NE(a.p(), nullptr);
    ASSERT_EQ(highestterr, 226);
    ASSERT_GE(a.count(), 408);
    // smoking terrains whose effects the map view makes without markers
    const int ownsmoke[] = {52, 53, 66, 194, 196, 198, 208};
    for (i32 t = 0; t <= highestterr; t++) {
        const terrrec& tr = terrdata[static_cast<size_t>(t)];
        std::string_view n = tr.name;
        bool placeholder = n == "?" || n == "??";
        EXPECT_EQ(terrsprisblank[t], placeholder ? 1 : 0) << t << " " << n;
        if (placeholder) continue;
        int w = SprWidth(a.p(), t), h = SprHeight(a.p(), t);
        if (!(tr.flags & TF_NOSPRITE)) {  // drawn over the whole square
            EXPECT_EQ(w, 64) << t << " " << n;
            EXPECT_EQ(h, 64) << t << " " << n;
        }
        int markers = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                i32 c = GetMirkPix(a.p(), t, x, y);
                if (c == 0xF01F || c == 0xE81F) markers++;
            }
        bool wants =
            (tr.flags & TF_SMOKE) && std::find(std::begin(ownsmoke), std::end(ownsmoke), t) == std::end(ownsmoke);
        if (wants) {
            EXPECT_GE(markers, 1) << t << " " << n;
            EXPECT_LE(markers, 12) << t << " " << n;
        } else {
            EXPECT_EQ(markers, 0) << t << " " << n;
        }
    }
    // the rows the map stands upright on their squares rest on their bottom edge
    for (i32 t : {4, 13, 16, 17, 20, 22, 26, 28, 38, 39, 90, 92, 94, 100, 110, 113, 157, 158, 159, 165, 188, 199, 215})
        EXPECT_GT(GetMirkPixels(a.p(), t, 0, SprHeight(a.p(), t) - 1, 255, SprHeight(a.p(), t) - 1), 0) << t;
}

TEST_F(ArtTables, FogEdgesAndMountainPieces) {
    archivefile a("terrain.trs");
    ASSERT_NE(a.p(), nullptr);
    // fog edges are drawn with white clear and black opaque, so they hold no transparent pixel;
    // each side piece is clear at the known side and dark at the other
    struct edge {
        int nr;
        int clearx, cleary, darkx, darky;
    };
    const edge edges[] = {{332, 63, 32, 0, 32}, {333, 0, 32, 63, 32}, {334, 32, 63, 32, 0}, {335, 32, 0, 32, 63},
                          {336, 63, 63, 0, 0},  {337, 0, 63, 63, 0},  {338, 63, 0, 0, 63},  {339, 0, 0, 63, 63},
                          {342, 63, 63, 0, 0},  {343, 0, 63, 63, 0},  {344, 63, 0, 0, 63},  {345, 0, 0, 63, 63}};
    for (const edge& e : edges) {
        ASSERT_EQ(SprWidth(a.p(), e.nr), 64) << e.nr;
        ASSERT_EQ(SprHeight(a.p(), e.nr), 64) << e.nr;
        EXPECT_EQ(GetMirkPixels(a.p(), e.nr, 0, 0, 63, 63), 64 * 64) << e.nr;
        i32 clear = GetMirkPix(a.p(), e.nr, e.clearx, e.cleary), dark = GetMirkPix(a.p(), e.nr, e.darkx, e.darky);
        EXPECT_GT((clear >> 11) & 31, 24) << e.nr;
        EXPECT_LT((dark >> 11) & 31, 6) << e.nr;
    }
    for (int nr = 398; nr <= 407; nr++) {
        EXPECT_EQ(IsMirkBlank(a.p(), nr), 0) << nr;
        int h = SprHeight(a.p(), nr);
        EXPECT_GT(GetMirkPixels(a.p(), nr, 0, h - 1, 255, h - 1), 0) << nr;  // stands on its foot
    }
}

}  // namespace
