// Every effect code the ritual walk performs, each shown by one scenario on the fixture world: a
// ritual of the table cast where it has one, else the code performed alone on a cast state.
#include <gtest/gtest.h>

#include <functional>

#include "base/random.h"
#include "magic/castcheck.h"
#include "magic/enchant.h"
#include "magic/ritual.h"
#include "magic/ritualexec.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

namespace {

constexpr i32 P = 1;  // the caster's owner

// Besides the test framework, the test body itself calls SetUp before each case, so whatever a
// case can leave behind and the base fixture does not reset belongs in here.
struct RitualCodeTest : RulesFixture {
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        // Enchantments sit in a global array, and one laid by an earlier case would spoil the
        // counts of a later one.
        for (i32 i = 0; i < MAXENCH; i++) ench[i] = {};
        // Each case begins at the same point of the random sequence, so adding, removing or
        // reordering cases does not change the draws of the others.
        RANDOMIZE(12345);
    }
};

// What a scenario works with: the caster (commander, unit) on (2, 2) and the test itself.
struct scene {
    // The lambdas of the case table capture nothing, so this pointer is their way to fixture
    // methods such as addtype and addfollower.
    RitualCodeTest* t;
    i32 cnr, u;
};

// A state as executeritual sets it up, for codes that no ritual of the table holds.
caststate barestate(const scene& s, i32 rnr = 1) {
    // The braces zero the fields that are not set below; the count bonus case relies on countbonus
    // starting at 0.
    caststate c{};
    c.cnr = s.cnr;
    c.u = s.u;
    c.p = P;
    getpos(s.u, &c.cx, &c.cy);
    c.rnr = rnr;
    // The target starts as the caster's own square and the caster's own unit. Cases that need
    // another target overwrite tx, ty or tunit before performing a code.
    c.tx = c.cx;
    c.ty = c.cy;
    c.tunit = s.u;
    c.setplayer = P;
    // Units that escape the caster's control go to this player, which is why the Raise Legion case
    // also counts the units of 16.
    c.failplayer = 16;
    // A percentage: 100 leaves the numbers unchanged, and the bonus codes raise it, for example to
    // 150.
    c.scale = 100;
    c.control = 999;
    c.flagtreq = -1;
    c.pct = 100;
    // Starts as success; the abort cases below expect negative results such as -3 and -4.
    c.result = 1;
    c.sendcom = -1;
    return c;
}

i32 unitsof(i32 p, i32 x, i32 y) { return countunits(p, x, y); }

// One row of the table. The loop at the end of the test builds a caster from the type effects,
// then runs setup, cast and check in that order on the same scene. State passes between the three
// steps through the scene and the game's global arrays.
struct codecase {
    const char* what;
    // Used just for the failure message. What is really performed is decided by the cast function,
    // so the two have to be kept in step by hand.
    i32 code;                                 // the code shown
    // An initializer_list does not own its elements. They live as long as the case table because
    // the rows are initialised in place; a copy of a row that outlived the table would point at
    // dead storage.
    std::initializer_list<monfxpair> caster;  // the caster's type effects
    // May be null when the bare world will do. It runs after the caster has been placed, so it can
    // change the caster as well as the map.
    std::function<void(scene&)> setup;
    std::function<i32(scene&)> cast;  // the cast's result
    i32 result;
    // May be null when the result, or expectations inside the cast function, already say
    // everything.
    std::function<void(scene&)> check;
};

// By default the ritual is aimed at the caster's own square (2, 2) at 100 percent and without
// payment. Raise Dead is the case that passes 1 for pay, because it measures the cost.
i32 cast(scene& s, i32 rnr, i32 x = 2, i32 y = 2, i32 pct = 100, i32 pay = 0) {
    return executeritual(s.cnr, rnr, x, y, pct, pay);
}

TEST_F(RitualCodeTest, EveryPerformedCodeShowsItsEffect) {
    const codecase cases[] = {
        {"Plant Forest Guardians summons units that join the caster",
         rfx_summon,
         {{505, 1}},
         nullptr,
         [](scene& s) { return cast(s, 6); },
         1,
         [](scene& s) {
             // The caster itself stands on this square, so more than one unit is needed to prove
             // that something was summoned.
             EXPECT_GT(unitsof(P, 2, 2), 1);
             i32 followers = 0;
             // The bound is inclusive: highestunit is the last index in use. The following field
             // holds a commander number, so it is compared with cnr and not with u.
             for (i32 n = 0; n <= highestunit; n++)
                 if (unit[n].following == s.cnr) followers++;
             EXPECT_GT(followers, 0);
         }},
        {"Minor Animal Summoning calls the animals of a plain",
         rfx_druidsummon,
         {{505, 1}},
         nullptr,
         [](scene& s) { return cast(s, 4); },
         1,
         [](scene&) { EXPECT_GT(unitsof(P, 2, 2), 1); }},
        {"Lesser Ritual of Mastery teaches a level-1 necromancy ritual",
         rfx_learnrituals,
         {{501, 1}},
         nullptr,
         [](scene& s) { return cast(s, 14); },
         1,
         [](scene& s) {
             i32 n = 0;
             for (i16 r : com[s.cnr].rituals) {
                 if (r < 1) break;
                 EXPECT_EQ(ritual[r].school, 501);
                 EXPECT_EQ(ritual[r].level, 1);
                 n++;
             }
             // With an empty list the loop would check nothing and pass, so at least one learned
             // ritual is demanded.
             EXPECT_GE(n, 1);
         }},
        {"Ravenous Curse flags the target square",
         rfx_squareflag,
         {{501, 2}},
         nullptr,
         [](scene& s) { return cast(s, 26, 5, 5); },
         1,
         [](scene&) { EXPECT_TRUE(square[5][5].spec & 1024); }},
        {"Scry marks a disc around the target scried",
         rfx_scry,
         {{522, 1}},
         nullptr,
         [](scene& s) { return cast(s, 172, 8, 7); },
         1,
         [](scene&) {
             EXPECT_EQ(square[8][7].knownby[P], 3);
             // One step from the target is within the radius and scried; two steps away is not.
             EXPECT_EQ(square[9][7].knownby[P], 3);
             EXPECT_LT(square[10][7].knownby[P], 3) << "radius 1.5";
         }},
        {"Returning teleports the caster to its citadel",
         rfx_teleport,
         {{503, 2}},
         [](scene&) {
             // Set well away from (2, 2), so that the caster's arrival there can only come from
             // the teleport.
             citadelx[P] = 9;
             citadely[P] = 8;
         },
         [](scene& s) { return cast(s, 68); },
         1,
         [](scene& s) {
             EXPECT_EQ(unit[s.u].x, 9);
             EXPECT_EQ(unit[s.u].y, 8);
         }},
        {"King of Giants turns the caster into a Fire Titan",
         rfx_becomemon,
         {{540, 1}},
         nullptr,
         [](scene& s) { return cast(s, 215); },
         1,
         [](scene& s) {
             EXPECT_STREQ(monname(unit[s.u].mnr), "Fire Titan");
             // The caster's type was made with 10 hit points; after the change the unit must stand
             // at its full current maximum.
             EXPECT_EQ(unit[s.u].hp, getmaxhp(s.u));
         }},
        {"Create Home Portal teaches the next record",
         rfx_learnnext,
         {{511, 3}},
         nullptr,
         [](scene& s) { return cast(s, 57); },
         1,
         [](scene& s) { EXPECT_EQ(knowsrit(s.cnr, 58), 1); }},
        {"Stygian Bath writes its benefit into the caster",
         rfx_unitben,
         {{522, 3}},
         nullptr,
         [](scene& s) { return cast(s, 177); },
         1,
         [](scene& s) { EXPECT_TRUE(unit[s.u].ben & 2); }},
        {"Lesser Blood Feast reduces the village to a hamlet",
         rfx_reducetown,
         {{508, 1}},
         [](scene&) { square[2][2].tnr = 18; },
         [](scene& s) { return cast(s, 160); },
         1,
         [](scene&) { EXPECT_EQ(square[2][2].tnr, 7); }},
        {"Lesser Blood Feast aborts on a plain with nothing to reduce",
         rfx_reducetown,
         {{508, 1}},
         nullptr,
         [](scene& s) { return cast(s, 160); },
         -3,
         nullptr},
        {"Raise Dead costs two action points more than the payment's one",
         rfx_apcost,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             // Read on both sides of the cast within one function, because a lambda without
             // captures could not hand the first reading on to check. The payment takes 1 and the
             // code 2, which makes 3.
             i32 ap = getunitapleft(s.u);
             i32 r = cast(s, 17, 2, 2, 100, 1);
             EXPECT_EQ(ap - getunitapleft(s.u), 3);
             return r;
         },
         1,
         nullptr},
        {"Raise Legion destroys the battlefield after the legion rose",
         rfx_destroyterr,
         {{501, 2}},
         [](scene&) { square[2][2].tnr = 19; },
         [](scene& s) { return cast(s, 25); },
         1,
         [](scene&) {
             EXPECT_EQ(square[2][2].tnr, 0);
             // Both owners are added up because some of the risen may escape control and belong to
             // player 16. The caster is included in the sum.
             EXPECT_GE(unitsof(P, 2, 2) + unitsof(16, 2, 2), 20);
         }},
        {"Marshlands turns the target into a swamp",
         rfx_terrain,
         {{504, 1}},
         nullptr,
         [](scene& s) { return cast(s, 77, 5, 5); },
         1,
         [](scene&) { EXPECT_EQ(square[5][5].tnr, 107); }},
        {"a certain blessing is gained by the caster's player",
         rfx_bless,
         {{506, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s, 261);
             return performritualcode(c, rfx_bless, 100);
         },
         1,
         [](scene&) { EXPECT_EQ(cult[P].blesscount, 1); }},
        {"Capture Images charges the mirror to its capacity",
         rfx_charge,
         {{526, 1}},
         [](scene&) {},
         [](scene& s) {
             // Added here and not in setup, so that its unit number is at hand for the
             // expectations after the cast.
             i32 m = addunit(s.t->addtype("Empty Mirror", 5, 0, 0, {{fx_mirror, 1}}), P, 2, 2);
             i32 r = cast(s, 142);
             EXPECT_EQ(getunitfx(m, fx_images, 1), getunitfx(m, fx_mirrorcapacity, 1));
             // Without this, a mirror with 0 images and a capacity of 0 would satisfy the equality
             // above.
             EXPECT_GT(getunitfx(m, fx_images, 1), 0);
             // Wrapped in a string so that the text is compared; two char pointers would be
             // compared by address.
             EXPECT_NE(std::string(monname(unit[m].mnr)), "Empty Mirror");
             return r;
         },
         1,
         nullptr},
        {"Call the Old Forest makes a forest a troll forest",
         rfx_oldforest,
         {{522, 2}},
         [](scene&) { square[2][2].tnr = 2; },
         [](scene& s) { return cast(s, 174); },
         1,
         [](scene&) { EXPECT_EQ(square[2][2].tnr, 130); }},
        {"Create Portal gives the caster's square a drawn portal number",
         rfx_portal,
         {{511, 3}},
         nullptr,
         [](scene& s) { return cast(s, 58); },
         1,
         [](scene&) {
             // The number is drawn, so the range is checked: 1000 to 10999, ten thousand possible
             // values.
             EXPECT_GE(square[2][2].portal, 1000);
             EXPECT_LE(square[2][2].portal, 10999);
             EXPECT_EQ(square[2][2].knownby[P], 2);
         }},
        {"Create Home Portal senses the other end",
         rfx_portal,
         {{511, 3}},
         [](scene&) { square[9][9].portal = -2; },
         [](scene& s) { return cast(s, 57); },
         1,
         [](scene&) {
             // The two ends carry the same number with opposite signs: the -2 placed on (9, 9) is
             // answered by 2 here. Finding that end also makes its square known to the caster's
             // player.
             EXPECT_EQ(square[2][2].portal, 2);
             EXPECT_GE(square[9][9].knownby[P], 1);
         }},
        {"Ritual of Mastery turns the caster into the next record",
         rfx_mastery,
         {{501, 1}, {fx_masteryshift, 1}},
         nullptr,
         [](scene& s) { return cast(s, 15); },
         1,
         [](scene& s) { EXPECT_STREQ(monname(unit[s.u].mnr), "Caster Next"); }},
        {"Greater Flame Pact makes a great warlock",
         rfx_pact,
         {{518, 2}, {fx_maypact, 1}},
         nullptr,
         [](scene& s) { return cast(s, 186); },
         1,
         [](scene& s) { EXPECT_STREQ(monname(unit[s.u].mnr), "Great Warlock of Fire"); }},
        {"Send Lesser Horror's horrors belong to the set player",
         rfx_setplayer,
         {{524, 2}},
         nullptr,
         [](scene& s) { return cast(s, 286, 7, 5); },
         1,
         [](scene&) {
             i32 n = 0;
             // Slots of dead units stay in the array, so hit points are checked along with the
             // owner. The owner has to be 18, not the caster's player.
             for (i32 u = 0; u <= highestunit; u++)
                 if (unit[u].hp > 0 && unit[u].owner == 18) n++;
             EXPECT_GT(n, 0);
         }},
        {"a summoning at the target for the set player, with no control roll",
         rfx_summonat,
         {{530, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s);
             // A count, a star and a type name: the three wolves counted in the check. The size
             // limit keeps the text inside the fixed buffer.
             snprintf(c.summon, sizeof c.summon, "3*Wolf");
             c.tx = c.ty = 7;
             c.setplayer = 4;
             c.control = 0;  // would fail every roll
             return performritualcode(c, rfx_summonat, 1);
         },
         1,
         [](scene&) { EXPECT_EQ(countarmy2(4, 7, 7, "Wolf", 0), 3); }},
        {"Wall of Torment lays its enchantment and conquers the caster's square",
         rfx_ench,
         {{503, 2}},
         [](scene&) { square[2][2].owner = 5; },
         [](scene& s) { return cast(s, 69); },
         1,
         [](scene&) {
             // Setup gave the square to player 5, so finding P as the owner afterwards shows that
             // it was conquered.
             EXPECT_EQ(countsquareench(P, ENCH_WALLOFTORMENT, 2, 2), 1);
             EXPECT_EQ(getsquareowner(2, 2), P);
         }},
        {"the fail player is clamped into the player slots",
         rfx_failplayer,
         {{503, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s);
             EXPECT_EQ(performritualcode(c, rfx_failplayer, 25), 1);
             // 25 is cut down to 20, the highest slot, and -3 is raised to 0.
             EXPECT_EQ(c.failplayer, 20);
             performritualcode(c, rfx_failplayer, -3);
             EXPECT_EQ(c.failplayer, 0);
             return performritualcode(c, rfx_failplayer, 17) + (c.failplayer == 17 ? 0 : 10);
         },
         1,
         nullptr},
        {"Create Rime Armor promotes up to five",
         rfx_promote,
         {{529, 1}},
         [](scene& s) {
             // Looked up by name, as the type numbers come from the monster table. A negative
             // number means the name was not found, and it must not reach addunit.
             i32 w = name2mnr("Dwarf Warrior"), g = name2mnr("Dwarf Guard");
             ASSERT_GE(w, 0);
             ASSERT_GE(g, 0);
             for (i32 i = 0; i < 3; i++) addunit(w, P, 2, 2);
             for (i32 i = 0; i < 4; i++) addunit(g, P, 2, 2);
             addunit(w, 5, 2, 2);  // another player's unit is never promoted
             (void)s;
         },
         [](scene& s) { return cast(s, 310); },
         1,
         [](scene&) {
             // Three warriors and four guards make seven candidates for five promotions: 3 + 2 =
             // 5, which leaves two guards as they were.
             EXPECT_EQ(countarmy2(P, 2, 2, "Rime Warrior", 0), 3);
             EXPECT_EQ(countarmy2(P, 2, 2, "Rime Guard", 0), 2);
             EXPECT_EQ(countarmy2(5, 2, 2, "Dwarf Warrior", 0), 1);
         }},
        {"Planar Swap exchanges the square with its twin in Hades",
         rfx_planeswap,
         {{501, 3}},
         [](scene& s) {
             // The order matters: planes are numbered as they are added, so Hades, the third, is
             // plane[3]. The Infernal Gate case relies on the same rule when it finds the Inferno
             // at plane[2].
             addtestplane("Agartha", 12, 10, TERR_PLAIN);
             addtestplane("Inferno", 12, 10, TERR_PLAIN);
             addtestplane("Hades", 12, 10, TERR_PLAIN);
             // The twin of (5, 5) has the same y and the same x offset from its own plane's left
             // edge, hence plane[3].x + 5.
             addunit(s.t->addtype("Shade"), 19, plane[3].x + 5, 5);
         },
         [](scene& s) {
             // Placed here so that its number is still known after the swap. The villager must end
             // up in Hades and the shade on (5, 5).
             i32 v = addunit(s.t->addtype("Villager"), 2, 5, 5);
             i32 r = cast(s, 30, 5, 5);
             EXPECT_EQ(unit[v].x, plane[3].x + 5);
             EXPECT_EQ(unitsof(19, 5, 5), 1);
             return r;
         },
         1,
         nullptr},
        {"Twiceborn on a graveyard gives both bits",
         rfx_flagifterr,
         {{501, 1}},
         [](scene&) { square[2][2].tnr = 16; },
         [](scene& s) { return cast(s, 21); },
         1,
         [](scene& s) {
             // Terrain 16 is a graveyard. The same ritual is cast in the next case on the
             // fixture's own terrain, where the second bit must stay unset.
             EXPECT_TRUE(unit[s.u].ben & BEN_TWICEBORN);
             EXPECT_TRUE(unit[s.u].ben & BEN_TWICEBORNGHOST);
         }},
        {"Twiceborn elsewhere gives only the first",
         rfx_flagtreq,
         {{501, 1}},
         nullptr,
         [](scene& s) { return cast(s, 21); },
         1,
         [](scene& s) {
             EXPECT_TRUE(unit[s.u].ben & BEN_TWICEBORN);
             EXPECT_FALSE(unit[s.u].ben & BEN_TWICEBORNGHOST);
         }},
        {"Create Simulacrum copies the caster",
         rfx_simulacrum,
         {{526, 3}},
         [](scene& s) { unit[s.u].mnr = static_cast<i16>(name2mnr("Wolf")); },  // a type found by name
         [](scene& s) { return cast(s, 155); },
         1,
         [](scene& s) {
             // The copy's number is not returned, so it is looked for: a living commander other
             // than the caster. The unit number is tested first because a negative one cannot be
             // used as an index.
             i32 copy = -1;
             for (i32 c = 0; c <= highestcommander; c++)
                 if (c != s.cnr && com[c].unr >= 0 && unit[com[c].unr].hp > 0) copy = c;
             // Returns from this lambda before -1 could be used as an index. The macro needs a
             // function returning void, which check is.
             ASSERT_GE(copy, 0);
             EXPECT_STREQ(com[copy].name, com[s.cnr].name);
             EXPECT_EQ(unit[com[copy].unr].mnr, unit[s.u].mnr);
             // A zero in the first slot means an empty list: the copy shares the name and type of
             // the caster but knows none of its rituals.
             EXPECT_EQ(com[copy].rituals[0], 0);
             EXPECT_TRUE(unit[com[copy].unr].ben & BEN_SIMULACRUM);
             EXPECT_TRUE(unit[s.u].ben & BEN_BOUNDTOVESSEL);
             EXPECT_EQ(unit[com[copy].unr].owner, P);
         }},
        {"Golden Nose finds an unknown gold mine and scries it",
         rfx_randnewloc,
         {{522, 1}},
         [](scene&) { square[9][6].tnr = 34; },  // the only gold mine
         [](scene& s) { return cast(s, 175); },
         1,
         [](scene&) {
             // Setup places the map's one gold mine here, so the random choice has a single
             // candidate and the outcome does not depend on the seed.
             EXPECT_EQ(square[9][6].knownby[P], 3);
             EXPECT_EQ(square[10][6].knownby[P], 3);
         }},
        {"Infernal Gate joins the caster's square to a gate in the Inferno",
         rfx_setplane,
         {{503, 3}},
         [](scene&) {
             addtestplane("Agartha", 12, 10, TERR_PLAIN);
             addtestplane("Inferno", 12, 10, TERR_PLAIN);
         },
         [](scene& s) { return cast(s, 71); },
         1,
         [](scene&) {
             // The portal number is drawn during the cast, so it is read from the caster's end and
             // then searched for in the other plane.
             const i32 nr = square[2][2].portal;
             EXPECT_EQ(square[2][2].tnr, 201);
             EXPECT_GE(nr, 1000);
             EXPECT_LE(nr, 10999);
             i32 ends = 0;
             // Covers just the columns of the Inferno, so the caster's own end is not counted and
             // exactly one match must remain.
             for (i32 x = plane[2].x; x < plane[2].x + plane[2].w; x++)
                 for (i32 y = 0; y < plane[2].h; y++)
                     if (square[x][y].portal == nr) ends++;
             EXPECT_EQ(ends, 1) << "the other end lies in the Inferno";
         }},
        {"a selected effect is written into the unit",
         rfx_setufx,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             // The selection is kept in the cast state, so all three calls must share it. Writing
             // before anything is selected gives -4; once fx_burn is selected, the next write
             // stores 7 in the unit.
             caststate c = barestate(s);
             EXPECT_EQ(performritualcode(c, rfx_setufx, 5), -4) << "nothing selected";
             EXPECT_EQ(performritualcode(c, rfx_selectfx, fx_burn), 1);
             return performritualcode(c, rfx_setufx, 7);
         },
         1,
         [](scene& s) { EXPECT_EQ(getunitfx(s.u, fx_burn, 1), 7); }},
        {"a god's price: the target unit dies",
         rfx_killcaster,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s);
             // Both values return 1, so the hit points are what tells them apart: 9998 leaves the
             // unit alive and 9999 kills it.
             EXPECT_EQ(performritualcode(c, rfx_killcaster, 9998), 1);
             EXPECT_GT(unit[s.u].hp, 0) << "9998 does nothing";
             return performritualcode(c, rfx_killcaster, 9999);
         },
         1,
         [](scene& s) { EXPECT_LE(unit[s.u].hp, 0); }},
        {"a count bonus for the caster's own terrain",
         rfx_countbonus,
         {{501, 1}},
         [](scene&) { square[2][2].tnr = 16; },
         [](scene& s) {
             caststate c = barestate(s);
             // Moves the target off the caster's square. Terrain 16 under the caster raises the
             // bonus from 0 to 1, and the second call, asking for terrain 2, must leave it at 1.
             c.tx = 5;  // the target's terrain does not count
             performritualcode(c, rfx_countbonus, 16);
             EXPECT_EQ(c.countbonus, 1);
             performritualcode(c, rfx_countbonus, 2);
             return c.countbonus;
         },
         1,
         nullptr},
        {"a terrain bonus of half again for the target",
         rfx_terrbonus,
         {{501, 1}},
         [](scene&) { square[5][5].tnr = 16; },
         [](scene& s) {
             // The target is at first the caster's own square, which does not match, so the scale
             // stays at 100. Once it moves to the graveyard at (5, 5), half again makes 150.
             caststate c = barestate(s);
             performritualcode(c, rfx_terrbonus, 16);
             EXPECT_EQ(c.scale, 100) << "the caster's square is no graveyard";
             c.tx = c.ty = 5;
             performritualcode(c, rfx_terrbonus, 16);
             return c.scale;
         },
         150,
         nullptr},
        {"a town's sacrifices scale the summons",
         rfx_popscale,
         {{501, 1}},
         [](scene&) { square[5][5].tnr = 9; },
         [](scene& s) {
             caststate c = barestate(s);
             performritualcode(c, rfx_popscale, 1);
             EXPECT_EQ(c.scale, 100) << "a plain yields no sacrifices";
             c.tx = c.ty = 5;
             performritualcode(c, rfx_popscale, 1);
             // The scale becomes the number of sacrifices times 100, so a yield of 3 would give
             // 300. It must exceed 100, because a yield of 1 could not be told from an unchanged
             // scale.
             return c.scale == terr_sacr(16, 5, 5) * 100 && c.scale > 100 ? 1 : 0;
         },
         1,
         nullptr},
        {"the unit will re-form where it stands",
         rfx_setreform,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s);
             // Cleared first, so that the (2, 2) found by the check must have been written by the
             // code.
             unit[s.u].bornx = unit[s.u].borny = 0;
             return performritualcode(c, rfx_setreform, 1);
         },
         1,
         [](scene& s) {
             EXPECT_EQ(unit[s.u].bornx, 2);
             EXPECT_EQ(unit[s.u].borny, 2);
         }},
        {"a world enchantment has no square",
         rfx_globalench,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s);
             return performritualcode(c, rfx_globalench, 12);
         },
         1,
         [](scene&) {
             // The enchantment is counted for its owner across the world, while the caster's
             // square must hold none.
             EXPECT_EQ(countglobalench(P, 12), 1);
             EXPECT_EQ(countsquareench(-1, -1, 2, 2), 0);
         }},
        {"an army benefit reaches the followers",
         rfx_armyben,
         {{501, 1}},
         [](scene& s) { s.t->addfollower(s.t->addtype("Follower"), s.cnr); },
         [](scene& s) {
             caststate c = barestate(s);
             return performritualcode(c, rfx_armyben, 4);
         },
         1,
         [](scene& s) {
             // The caster is tested along with its followers, since the benefit is meant for the
             // whole army.
             for (i32 n = 0; n <= highestunit; n++)
                 if (n == s.u || unit[n].following == s.cnr) {
                     EXPECT_TRUE(unit[n].ben & 4) << n;
                 }
         }},
        {"the target unit leaves its leader",
         rfx_detach,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             i32 f = s.t->addfollower(s.t->addtype("Follower"), s.cnr);
             caststate c = barestate(s);
             // The bare state targets the caster, so the follower is put in its place. The
             // follower's leader field is then returned as the case's result, where -1 means that
             // it follows nobody.
             c.tunit = f;
             EXPECT_EQ(performritualcode(c, rfx_detach, 1), 1);
             return unit[f].following;
         },
         -1,
         nullptr},
        {"a unit code without a target unit aborts",
         rfx_unitben,
         {{501, 1}},
         nullptr,
         [](scene& s) {
             caststate c = barestate(s);
             // With no target unit the code reports -3, the same value as the Blood Feast that
             // finds nothing to reduce.
             c.tunit = -1;
             return performritualcode(c, rfx_unitben, 1);
         },
         -3,
         nullptr},
    };
    for (const codecase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for every case.
        RulesFixture::TearDown();
        // The framework has already run SetUp once, so each round first tears the old world down;
        // the last world is torn down by the framework. Resetting the type counter lets the types
        // of the next case take the numbers of the last, instead of piling up.
        nexttype = FIRSTTYPE;
        SetUp();
        const i32 type = addtype("Caster", 10, 0, 0, c.caster);
        // The mastery case turns the caster into the type behind its own, so this one has to
        // follow directly. It is registered before setup runs, which may add types of its own.
        ASSERT_EQ(addtype("Caster Next", 10), type + 1);
        scene s{this, 0, 0};
        s.cnr = addleader(type, P, 2, 2);
        s.u = com[s.cnr].unr;
        cult[P].team = 1;
        // An empty std::function tests false; calling one would throw, so setup and check are both
        // tested before the call.
        if (c.setup) c.setup(s);
        // A mismatch is reported together with the case's name from the trace, and the loop goes
        // on to the remaining cases.
        EXPECT_EQ(c.cast(s), c.result) << "code " << c.code;
        if (c.check) c.check(s);
    }
}

}  // namespace
