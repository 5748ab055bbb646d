// The weapon table: every strike, spell effect, aura, explosion and special attack of a battle is
// one record of `weapon`, named by number from monster attack slots, items and spells.
#pragma once

#include <array>

#include "base/short.h"
#include "world/battlesize.h"

inline constexpr int maxweapons = 1000;        // slots of `weapon`
inline constexpr int nofweapons = 736;         // shipped records 0..735; record 736 is the end record
inline constexpr i32 weapon_endmode = -99999;  // target mode of the end record

// Damage types: 0..10 deal damage (8 is fear), the others are effects; `dmgtypename` names them.
enum : i32 {
    dt_nil = 0,  // treated as ordinary damage
    dt_slash = 1,
    dt_blunt = 2,
    dt_pierce = 3,
    dt_fire = 4,   // fire resistance; 25% chance to set the target burning
    dt_cold = 5,   // cold resistance
    dt_shock = 6,  // shock resistance
    dt_magic = 7,
    dt_fear = 8,    // fear test against morale
    dt_poison = 9,  // poison points; poison resistance
    dt_acid = 10,
    dt_release = 11,  // releases stored phantasms; the name begins with "Release "
    dt_aff = 12,      // affliction bits, carried by the attack's bonus
    dt_ben = 13,      // benefit bits, carried by the attack's bonus
    dt_charm = 14,
    dt_poly = 15,  // the name is "Polymorph into " and the new type's name
    dt_sleep = 16,
    dt_paralyze = 17,
    dt_summon = 18,  // the name is "Summon " and the type's name; the bonus is the count
    dt_enslave = 19,
    dt_swallow = 20,
    dt_mirror = 21,
    dt_corrupt = 22,
    dt_banish = 23,
};
extern const char* const dmgtypename[26];  // by damage type; 24 and 25 are unused ("dt...")

// Bits of the main flag word.
inline constexpr u32 wf_drain = 0x1;               // the attacker heals the damage dealt
inline constexpr u32 wf_once = 0x2;                // usable once a battle
inline constexpr u32 wf_reload1 = 0x4;             // skips the next round (with wf_reload2: three)
inline constexpr u32 wf_reload2 = 0x8;             // skips the next two rounds
inline constexpr u32 wf_mreasy = 0x10;             // magic resistance negates easily
inline constexpr u32 wf_mr = 0x20;                 // magic resistance negates
inline constexpr u32 wf_mrhard = 0x40;             // magic resistance negates with difficulty
inline constexpr u32 wf_armorneg = 0x80;           // no cover, armour, shield or air shield
inline constexpr u32 wf_noshield = 0x100;          // negates shields and air shields
inline constexpr u32 wf_strneg = 0x200;            // strength negates
inline constexpr u32 wf_doubleundead = 0x400;      // double damage against undead
inline constexpr u32 wf_undeadonly = 0x800;        // affects undead only
inline constexpr u32 wf_physical = 0x1000;         // not magic: tiny, ethereal, non-magical invulnerability apply
inline constexpr u32 wf_nodmgbonus = 0x2000;       // damage bonuses are not added
inline constexpr u32 wf_nowaterbreather = 0x4000;  // no effect on water breathers
inline constexpr u32 wf_animalsonly = 0x8000;      // affects animals only
inline constexpr u32 wf_reanimate = 0x10000;       // the slain rise as "Soulless"
inline constexpr u32 wf_noundead = 0x20000;        // no effect on undead
inline constexpr u32 wf_moralehard = 0x40000;      // morale negates with difficulty
inline constexpr u32 wf_nextform = 0x80000;        // a slain victim becomes the attacker's type plus one
inline constexpr u32 wf_replicate = 0x100000;      // a slain humanoid becomes the attacker's type
inline constexpr u32 wf_yellow = 0x200000;         // damage number shown in yellow
inline constexpr u32 wf_blue = 0x400000;           // damage number shown in blue
inline constexpr u32 wf_noethereal = 0x800000;     // no effect on ethereal beings
inline constexpr u32 wf_nomindless = 0x1000000;    // no effect on mindless beings; tiny does not negate it
inline constexpr u32 wf_nolifeless = 0x2000000;    // no effect on inanimate (lifeless) beings
inline constexpr u32 wf_nogiant = 0x4000000;       // no effect on giants
inline constexpr u32 wf_humansonly = 0x8000000;    // affects humans only
inline constexpr u32 wf_noflying = 0x10000000;     // no effect on flying or floating units
inline constexpr u32 wf_airshield = 0x20000000;    // a missile that air shields stop
inline constexpr u32 wf_morale = 0x40000000;       // morale negates
inline constexpr u32 wf_sweep = 0x80000000;        // leftover damage after a kill carries on to another target

// Bits of the second flag word.
inline constexpr u32 wf2_fullsweep = 0x1;     // strikes every nearby target, one less damage each time
inline constexpr u32 wf2_nosight = 0x2;       // needs no line of sight
inline constexpr u32 wf2_halfrange = 0x4;     // bonus halved beyond half range
inline constexpr u32 wf2_enemies = 0x8;       // affects enemies only
inline constexpr u32 wf2_friends = 0x10;      // affects friends only
inline constexpr u32 wf2_nolarge = 0x20;      // no effect on beings larger than size 3
inline constexpr u32 wf2_ghoulify = 0x40;     // a slain humanoid rises as a ghoul
inline constexpr u32 wf2_scatter = 0x80;      // often lands on a neighbouring cell
inline constexpr u32 wf2_poisonres = 0x100;   // poison resistance also reduces this damage
inline constexpr u32 wf2_dispossess = 0x200;  // a slain humanoid rises as a dispossessed spirit
inline constexpr u32 wf2_malesonly = 0x400;   // males only
inline constexpr u32 wf2_petrify = 0x800;     // carried by the petrification weapons

// Missile sprites in "blast.trs" (sprite file 3): the look of a weapon whose flight kind is 1.
enum : i32 {
    spr_arrow = 10,
    spr_banearrow = 11,
    spr_poisonarrow = 12,
    spr_giantarrow = 13,
    spr_bolt = 14,
    spr_javelin = 15,
    spr_slingstone = 16,
    spr_rock = 17,
    spr_boulder = 18,
    spr_dart = 19,
    spr_shuriken = 20,
    spr_net = 21,
    spr_ballistabolt = 22,
    spr_magicarrow = 23,
    spr_thorn = 24,
    spr_irondart = 25,
    spr_barb = 26,
    spr_stoneshard = 27,
    spr_coilbolt = 28,
    spr_goldenarrow = 29,
    spr_shard = 33,
};

struct weaponrec {
    char name[64];  // display name and the key of `weaponname2nbr`
    i32 mode;       // targeting: 0 self, 1 enemy in range, 5/6 outer rows, 7 in front, 8 rearmost, 9 any enemy,
                    // -9 a friend; `weapon_endmode` marks the end record
    i32 range;      // battlefield cells, 0..50
    i32 init;       // initiative 0..10; higher strikes first
    i32 dt;         // damage type 0..23
    i64 dmg;        // base damage added to the attack's bonus; 0 for affliction, benefit and summon weapons
    i32 aoe;        // area code: 1 single cell, -n n strikes, 2..996 burst, 998/999 all friends/enemies,
                    // 1000s..4000s beam and cones, 5000s line, 7000s crack, 9000s chain, 9997..9999 field
    u32 flags2;     // wf2_ bits
    u32 flags;      // wf_ bits
    i32 fly;        // flight kind 0..9; 0 strikes at once
    i32 flyfx;      // missile look: a sprite of "blast.trs" for flight kind 1, else a visual effect
    i32 launchsnd;  // sound when missiles are launched, -1 none
    i32 hitfx;      // visual effect on every struck cell, -1 none
    i32 hitsnd;     // sound when the strike lands, -1 none
    i32 next;       // follow-up: -1 none; n > 0 after a hit with a positive result; -n (n > 1) always
    i64 nextdmg;    // bonus given to the follow-up
};

extern std::array<weaponrec, maxweapons> weapon;  // the table in play; mods may change it

// Puts the shipped table back into `weapon` (slots past the end record become empty).
void resetweapons();
// Appends a weapon with the defaults of a plain piercing melee strike; -1 when the table is full.
i32 newweapon(const char* name);
// Gives monster type mnr one more attack slot (kind, weapon, bonus) behind its last one and ends the
// list after it; nothing when an argument is negative, mnr lies outside the table or all ten slots are used.
void addweapon(i32 mnr, i32 kind, i32 weapon, i32 bonus);
// First record before the end record whose name matches without regard to case; -1 if none.
i32 weaponname2nbr(const char* name);
// weapontypeisspell and weapontypeisranged: the world's attack-kind rules (world/battlesize.h).
