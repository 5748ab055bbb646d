// The ritual table: one record per ritual (school, level, costs, terrain requirement, effect list,
// flags, summon strings), its effect-code vocabulary and the look-ups on it.
#pragma once

#include <array>

#include "base/short.h"

inline constexpr int MAXRITUALS = 1000;     // slots of the table; 0 "None", 1..333 rituals, 334 "end"
inline constexpr int NUMRITUALS = 333;      // shipped rituals
inline constexpr int RITUALROWS = 335;      // source rows 0..334, the end record included
inline constexpr int RITFX = 9;             // effect entries of a ritual
inline constexpr int RITSUMMONS = 16;       // summon strings of a ritual
inline constexpr i32 RITSCHOOL_END = -999;  // school and level of the end record

// Cost kinds: 0..12 the resources of the caster's owner, then these two; -1 ends the costs.
inline constexpr i32 RITCOST_CORPSES = 13;  // corpses of kind 1 on the caster's square
inline constexpr i32 RITCOST_GEMS = 14;     // the four gem kinds together

// Flag bits of ritualrec.flags.
inline constexpr u32 ritflag_mastery = 1;       // learned with the level, never drawn at random
inline constexpr u32 ritflag_norandom = 2;      // never drawn, never a start ritual
inline constexpr u32 ritflag_nodemons = 4;      // demons cannot learn it
inline constexpr u32 ritflag_rarestart = 8;     // a start draw skips it 75% of the time
inline constexpr u32 ritflag_nosurcharge = 16;  // casters with fx_ritualcost above 0 cannot learn it
inline constexpr u32 ritflag_withlevel = 32;    // learned together with its level
inline constexpr u32 ritflag_teachnext = 64;    // learning it by a random pick teaches the next record
inline constexpr u32 ritflag_noundead = 128;    // undead cannot learn it

// Ritual effect codes (a number space of their own, apart from the unit fx codes).
enum : i32 {
    rfx_summon = 900,
    rfx_control = 901,
    rfx_sacrifice = 902,
    rfx_druidsummon = 903,
    rfx_learnrituals = 904,
    rfx_onlylevel = 905,
    rfx_sound = 906,
    rfx_squareflag = 907,
    rfx_scry = 910,
    rfx_teleport = 911,
    rfx_notmonres = 912,
    rfx_becomemon = 914,
    rfx_raisedead = 915,
    rfx_learnnext = 916,
    rfx_unitben = 917,
    rfx_reducetown = 918,
    rfx_apcost = 920,
    rfx_destroyterr = 921,
    rfx_masterycost = 922,
    rfx_terrain = 923,
    rfx_notunitben = 924,
    rfx_bless = 925,
    rfx_branch1 = 926,
    rfx_branch2 = 927,
    rfx_branch3 = 928,
    rfx_pickmirror = 929,
    rfx_selectfx = 930,
    rfx_setufx = 931,
    rfx_charge = 932,
    rfx_selfunit = 933,
    rfx_oldforest = 935,
    rfx_scatterscry = 936,
    rfx_pickunitfx = 937,
    rfx_setplane = 938,
    rfx_onplane = 939,
    rfx_killcaster = 940,
    rfx_portal = 941,
    rfx_centerview = 942,
    rfx_closescreen = 943,
    rfx_mastery = 944,
    rfx_pact = 945,
    rfx_strhere = 946,
    rfx_countbonus = 947,
    rfx_terrbonus = 948,
    rfx_popscale = 950,
    rfx_firstchance = 951,
    rfx_secondchance = 953,
    rfx_shiftplane = 960,
    rfx_setplayer = 961,
    rfx_needcomfx = 962,
    rfx_ench = 963,
    rfx_targetterr = 964,
    rfx_setreform = 965,
    rfx_failplayer = 966,
    rfx_raiseanimals = 967,
    rfx_summonat = 968,
    rfx_autotarget = 969,
    rfx_target = 970,
    rfx_randterrloc = 971,
    rfx_randnewloc = 972,
    rfx_nounitfx = 973,
    rfx_promote = 974,
    rfx_elemdiscount = 975,
    rfx_randnewlocplanes = 977,
    rfx_globalench = 978,
    rfx_strworld = 979,
    rfx_needench = 980,
    rfx_learnspell1 = 981,
    rfx_learnspell2 = 982,
    rfx_learnspell3 = 983,
    rfx_planeswap = 984,
    rfx_centercom = 985,
    rfx_nofort = 986,
    rfx_needfort = 987,
    rfx_flagtreq = 988,
    rfx_flagifterr = 989,
    rfx_armyben = 990,
    rfx_detach = 991,
    rfx_simulacrum = 992,
    rfx_needhomeportal = 993,
    rfx_terrdiscount = 994,
    rfx_terrhalfprice = 995,
    rfx_aitime = 1000,
    rfx_aialways = 1001,
    rfx_airare = 1002,
    rfx_aimaxstr = 1003,
    rfx_aiplane = 1004,
    rfx_aitarget = 1005,
};

// Every named effect code, in increasing order.
inline constexpr std::array<i32, 88> rfxcodes = {
    900, 901, 902, 903, 904, 905, 906, 907, 910, 911, 912, 914, 915, 916, 917, 918, 920,  921,  922,  923,  924,  925,
    926, 927, 928, 929, 930, 931, 932, 933, 935, 936, 937, 938, 939, 940, 941, 942, 943,  944,  945,  946,  947,  948,
    950, 951, 953, 960, 961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 972, 973,  974,  975,  977,  978,  979,
    980, 981, 982, 983, 984, 985, 986, 987, 988, 989, 990, 991, 992, 993, 994, 995, 1000, 1001, 1002, 1003, 1004, 1005};

constexpr bool rfxisnamed(i32 code) {
    for (i32 c : rfxcodes)
        if (c == code) return true;
    return false;
}

struct ritcost {
    i32 kind;    // 0..12 resource, 13 corpses, 14 gems, -1 none (ends the list)
    i32 amount;  // before scaling by sacrifice level and cost percentage
};

struct ritfxentry {
    i32 code;   // 900..1005; below 1 ends the list
    i64 value;  // readers take the low 32 bits signed, except the bit-mask codes
};

struct ritualrec {
    i32 nr;                          // record number, checked against the row's place
    const char* name;                // shown to the player; several rituals share a name
    i32 school;                      // unit fx code 501..544; -1 record 0, -999 end record
    i32 level;                       // 1..3: school level needed to see and learn it
    ritcost cost[2];                 // up to two costs; kind -1 ends the list
    i32 treq;                        // terrain requirement of the target square; -1 anywhere
    ritfxentry fx[RITFX];            // effect list, performed in order
    u32 flags;                       // ritflag_ bits
    const char* summon[RITSUMMONS];  // summon strings; the first empty one ends the list
};

extern const std::array<ritualrec, MAXRITUALS> ritual;
extern i32 highestritual;  // last ritual of the table (333); -1 after a count that found no end record

// Empties the enchantment list and counts the ritual table.
void initrituals();
// First record 0..highestritual of that name, case ignored; -1 none.
i32 ritname2nbr(const char* name);
// Value of the first entry of the code in rnr's effect list; 0 when rnr < 1 or none.
i64 getritualfx(i32 rnr, i32 code);
// As getritualfx, def (widened with its sign) when no entry has the code; still 0 for rnr < 1.
i64 getritualfx2(i32 rnr, i32 code, i32 def);
// Low 32 bits of getritualfx, signed: the reading of every code but the bit masks.
inline i32 ritfx32(i32 rnr, i32 code) { return static_cast<i32>(getritualfx(rnr, code)); }
// 1 when rnr's list holds the code before its end.
i32 hasritualfx(i32 rnr, i32 code);
// The ritual's name; "" outside 0..MAXRITUALS-1 or for an empty slot.
const char* ritualname(i32 rnr);
// The description of ritual rnr: the key "rit<school> <name>" for a name several schools share,
// else "rit <name>"; 0 when none.
i32 getritdescr(i32 rnr);
// Number of non-empty summon strings before the first empty one (0..16).
i32 ritualsummoncount(i32 rnr);
