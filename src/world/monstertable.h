// The shipped monster types as source rows, one file per family of types (monsters_*.cpp). Each row
// carries its type number; the family files check at compile time that their rows are numbered
// without gaps from the family's first number, and this header that the families follow each other
// and cover every shipped type. initmonsters copies the rows into the runtime table mondata.
#pragma once

#include <array>
#include <span>

#include "world/fx.h"
#include "world/monster.h"
#include "world/unitbits.h"

inline constexpr int MONSRC_ATTACKS = MONATTACKS - 1;  // the tenth slot always ends the list
inline constexpr int MONSRC_FX = 32;

// One shipped type. Sets are 64-bit (see unitbits.h); sprites are plain numbers or labels SPR(L, k).
struct monsrc {
    i32 nr;
    const char* name;
    i32 spr;
    i16 armor, hp, str, mor, rank, mr;
    monattack att[MONSRC_ATTACKS];
    u64 mt;
    u64 res;
    monfxpair fx[MONSRC_FX];
};

// Sprite k of the L-th tag of "monster.trs".
constexpr i32 SPR(i32 label, i32 k) { return label * SPRITELABEL + k; }

inline constexpr int SHIPPEDMONSTERS = 1041;  // types 0..1040; the end record "end" follows

struct monfamily {
    int first;
    int count;
};

// The families in type-number order; each has one source file.
inline constexpr monfamily MONFAM_HUMANS{0, 93};          // monsters_humans.cpp
inline constexpr monfamily MONFAM_BARBARIANS{93, 62};     // monsters_barbarians.cpp
inline constexpr monfamily MONFAM_HOLY{155, 45};          // monsters_holy.cpp
inline constexpr monfamily MONFAM_DEMONS{200, 56};        // monsters_demons.cpp
inline constexpr monfamily MONFAM_UNDEAD{256, 89};        // monsters_undead.cpp
inline constexpr monfamily MONFAM_CONSTRUCTS{345, 24};    // monsters_constructs.cpp
inline constexpr monfamily MONFAM_ELEMENTALS{369, 72};    // monsters_elementals.cpp
inline constexpr monfamily MONFAM_SWAMP{441, 60};         // monsters_swamp.cpp
inline constexpr monfamily MONFAM_NATURE{501, 98};        // monsters_nature.cpp
inline constexpr monfamily MONFAM_DEEP{599, 22};          // monsters_deep.cpp
inline constexpr monfamily MONFAM_ILLUSIONS{621, 133};    // monsters_illusions.cpp
inline constexpr monfamily MONFAM_UNDERGROUND{754, 100};  // monsters_underground.cpp
inline constexpr monfamily MONFAM_BAKEMONO{854, 43};      // monsters_bakemono.cpp
inline constexpr monfamily MONFAM_HOBURGS{897, 58};       // monsters_hoburgs.cpp
inline constexpr monfamily MONFAM_TRIBES{955, 86};        // monsters_tribes.cpp

inline constexpr std::array<monfamily, 15> monfamilies = {
    MONFAM_HUMANS,     MONFAM_BARBARIANS,  MONFAM_HOLY,     MONFAM_DEMONS,  MONFAM_UNDEAD,
    MONFAM_CONSTRUCTS, MONFAM_ELEMENTALS,  MONFAM_SWAMP,    MONFAM_NATURE,  MONFAM_DEEP,
    MONFAM_ILLUSIONS,  MONFAM_UNDERGROUND, MONFAM_BAKEMONO, MONFAM_HOBURGS, MONFAM_TRIBES,
};

consteval bool familiescontiguous() {
    int next = 0;
    for (const monfamily& f : monfamilies) {
        if (f.first != next || f.count < 1) return false;
        next += f.count;
    }
    return next == SHIPPEDMONSTERS;
}
static_assert(familiescontiguous(), "monster families must follow each other and cover every type");

// True when row i of the family is type first + i.
template <std::size_t N>
consteval bool rowsnumbered(const std::array<monsrc, N>& rows, monfamily f) {
    if (static_cast<int>(N) != f.count) return false;
    for (std::size_t i = 0; i < N; i++)
        if (rows[i].nr != f.first + static_cast<int>(i)) return false;
    return true;
}

extern const std::array<monsrc, MONFAM_HUMANS.count> monrows_humans;
extern const std::array<monsrc, MONFAM_BARBARIANS.count> monrows_barbarians;
extern const std::array<monsrc, MONFAM_HOLY.count> monrows_holy;
extern const std::array<monsrc, MONFAM_DEMONS.count> monrows_demons;
extern const std::array<monsrc, MONFAM_UNDEAD.count> monrows_undead;
extern const std::array<monsrc, MONFAM_CONSTRUCTS.count> monrows_constructs;
extern const std::array<monsrc, MONFAM_ELEMENTALS.count> monrows_elementals;
extern const std::array<monsrc, MONFAM_SWAMP.count> monrows_swamp;
extern const std::array<monsrc, MONFAM_NATURE.count> monrows_nature;
extern const std::array<monsrc, MONFAM_DEEP.count> monrows_deep;
extern const std::array<monsrc, MONFAM_ILLUSIONS.count> monrows_illusions;
extern const std::array<monsrc, MONFAM_UNDERGROUND.count> monrows_underground;
extern const std::array<monsrc, MONFAM_BAKEMONO.count> monrows_bakemono;
extern const std::array<monsrc, MONFAM_HOBURGS.count> monrows_hoburgs;
extern const std::array<monsrc, MONFAM_TRIBES.count> monrows_tribes;

// The families' rows in type-number order.
inline const std::array<std::span<const monsrc>, 15> monsterrows = {
    monrows_humans,     monrows_barbarians,  monrows_holy,     monrows_demons,  monrows_undead,
    monrows_constructs, monrows_elementals,  monrows_swamp,    monrows_nature,  monrows_deep,
    monrows_illusions,  monrows_underground, monrows_bakemono, monrows_hoburgs, monrows_tribes,
};
