// The modifiers of one weapon hit on a small battlefield: armour, cover, the halving for a
// resistance, the immunities, the immobilised target and the undead bane. Each case names the
// draws it needs (read ahead from the table generator) and so knows its roll and the damage dealt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/weaponhit.h"
#include "world/battlesize.h"
#include "world/draws.h"
#include "world/unitfixture.h"

namespace {

// The k-th draw (from 0) must give v as GFARAND(n).
struct drawis {
    i32 k, n, v;
};

// Seeds the table generator with the first seed from 1 whose coming draws are as asked.
void seedwith(const std::vector<drawis>& draws) {
    seedwhere([&] {
        for (const drawis& d : draws)
            if (ahead(d.k, d.n) != d.v) return false;
        return true;
    });
}

// The weapons strike for 6 without the attacker's bonus: draw 0 is the effect count die(6), draw 1
// the strike roll funnydie(6), which gives 5 when the draw is 4 of 6 (a 6 would roll again).
constexpr i32 DMG = 6;
constexpr drawis ROLLS5{1, DMG, 4};
constexpr i32 HP = 30;  // the target's hit points: no case kills it

struct WeaponHitTest : UnitFixture {
    void SetUp() override {
        UnitFixture::SetUp();
        clearbattlefield(12, 8);
        fight_active = 1;
        fight_attacker = 0;
        fight_defender = 1;
        fight_xpos = fight_ypos = 4;
        fight_battlementcover = 0;
        highestbattleloot = -1;
    }
    void TearDown() override {
        fight_active = 0;
        fight_battlementcover = 0;
        UnitFixture::TearDown();
    }
};

TEST_F(WeaponHitTest, ModifiersOfTheRollAndTheDamage) {
    struct Case {
        const char* what;
        u64 res;     // the target's abilities
        i32 armour;  // the target type's armour
        u64 aff;     // the target's afflictions
        i32 cover;   // battlement cover of the target's cell (fight_battlementcover), 0 none
        i32 kind;    // attack kind
        i32 dt;      // the weapon's damage type
        u32 flags;   // its flags besides wf_nodmgbonus
        std::vector<drawis> draws;
        i32 roll;  // weaponhit's result
        i32 hp;    // the target's hit points after
    } cases[] = {
        // clang-format off
        {"a plain strike deals its roll", 0, 0, 0, 0, ak_melee, dt_slash, wf_physical, {ROLLS5}, 5, HP - 5},
        {"armour 3 takes 3 off when its draw is 0", 0, 3, 0, 0, ak_melee, dt_slash, wf_physical,
         {ROLLS5, {2, 2, 0}}, 2, HP - 2},
        {"armour 3 takes 2 off when its draw is 1", 0, 3, 0, 0, ak_melee, dt_slash, wf_physical,
         {ROLLS5, {2, 2, 1}}, 3, HP - 3},
        {"armour beyond the roll leaves nothing", 0, 9, 0, 0, ak_melee, dt_slash, wf_physical,
         {ROLLS5, {2, 2, 0}}, -4, HP},
        {"an armour-piercing weapon ignores armour", 0, 3, 0, 0, ak_melee, dt_slash, wf_physical | wf_armorneg,
         {ROLLS5, {2, 2, 0}}, 5, HP - 5},
        {"full cover against a missile: 0..3 off, here 2", 0, 0, 0, 3, ak_ranged, dt_pierce, wf_physical,
         {ROLLS5, {2, 4, 2}}, 3, HP - 3},
        {"a third of the cover against melee: 0..1 off, here 1", 0, 0, 0, 3, ak_melee, dt_pierce, wf_physical,
         {ROLLS5, {2, 2, 1}}, 4, HP - 4},
        {"cover comes before armour", 0, 2, 0, 3, ak_ranged, dt_pierce, wf_physical,
         {ROLLS5, {2, 4, 1}, {3, 2, 0}}, 2, HP - 2},
        {"an armour-piercing weapon ignores cover", 0, 0, 0, 3, ak_ranged, dt_pierce, wf_physical | wf_armorneg,
         {ROLLS5, {2, 4, 3}}, 5, HP - 5},
        {"slash resistance halves slashing", RES_SLASHRES, 0, 0, 0, ak_melee, dt_slash, wf_physical, {ROLLS5}, 2,
         HP - 2},
        {"slash resistance leaves blunt whole", RES_SLASHRES, 0, 0, 0, ak_melee, dt_blunt, wf_physical, {ROLLS5}, 5,
         HP - 5},
        {"blunt resistance halves blunt", RES_BLUNTRES, 0, 0, 0, ak_melee, dt_blunt, wf_physical, {ROLLS5}, 2, HP - 2},
        {"pierce resistance halves piercing", RES_PIERCERES, 0, 0, 0, ak_melee, dt_pierce, wf_physical, {ROLLS5}, 2,
         HP - 2},
        {"the halving comes after armour: (5 - 1) / 2", RES_SLASHRES, 2, 0, 0, ak_melee, dt_slash, wf_physical,
         {ROLLS5, {2, 2, 1}}, 2, HP - 2},
        {"an immobilised target takes one more", 0, 0, AFF_SLEEP, 0, ak_melee, dt_slash, wf_physical, {ROLLS5}, 6,
         HP - 6},
        {"double damage against the undead", RES_UNDEAD, 0, 0, 0, ak_melee, dt_slash, wf_physical | wf_doubleundead,
         {ROLLS5}, 10, HP - 10},
        {"invulnerable to slashing", RES_INVULNERABLE, 0, 0, 0, ak_melee, dt_slash, wf_physical, {ROLLS5}, 0, HP},
        {"sleep works on a plain target", 0, 0, 0, 0, ak_spell, dt_sleep, wf_mr, {ROLLS5}, 5, HP},
        {"sleep does nothing to the sleep immune", RES_SLEEPIMMUNE, 0, 0, 0, ak_spell, dt_sleep, wf_mr, {ROLLS5}, 0,
         HP},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        clearbattlefield(12, 8);
        nextweapon = FIRSTWEAPON;
        const i32 man = addtype("Fixture Soldier", 10, RES_HUMANOID | RES_HUMANOIDLO);
        const i32 target = addtype("Fixture Target", HP, RES_HUMANOID | RES_HUMANOIDLO | c.res);
        mondata[target].armor = static_cast<i16>(c.armour);
        mondata[target].mr = 0;  // magic resistance never saves the sleepers
        const i32 att = addunit(man, 0, 4, 4), t = addunit(target, 1, 4, 4);
        setbatunit(att, 2, 3);
        setbatunit(t, 3, 3);
        unit[t].aff = c.aff;
        fight_battlementcover = c.cover;
        if (c.cover) bgsquare[3 * BGMAXHEIGHT + 3].flags |= BG_BATTLEMENT;
        const i32 w = testweapon(1, DMG, c.dt);
        weapon[w].flags = c.flags | wf_nodmgbonus;
        seedwith(c.draws);
        EXPECT_EQ(weaponhit(att, t, w, 0, 0, c.kind, nullptr, 0), c.roll);
        EXPECT_EQ(unit[t].hp, c.hp);
        if (c.dt == dt_sleep) {
            EXPECT_EQ((unit[t].aff & AFF_SLEEP) != 0, c.roll > 0);
        } else if (c.aff & AFF_SLEEP) {
            EXPECT_EQ(unit[t].aff & AFF_SLEEP, 0u) << "the struck sleeper wakes";
        }
    }
}

}  // namespace
