// The information screens' hooks into the spell, ritual, battle and recruitment rules.
#include "game/infohooks.h"

#include "battle/attacks.h"
#include "battle/battlefield.h"
#include "battle/sides.h"
#include "game/shop.h"
#include "magic/castcheck.h"
#include "magic/ritual.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "ui/infohooks.h"

namespace {

// Fills the infohook table, through which the information screens reach spell, ritual, battle and
// recruitment rules. Most entries point straight at the rules' own functions; the small adapters
// here serve where the data is a table or a variable, and turn an index out of range into nullptr
// or 0. registerinfohooks must run before a screen uses these entries.
const char* pathnameof(i32 path) { return path >= 0 && path <= MAXPATH ? pathname[path] : nullptr; }

i32 spellrow(i32 spl, const char** name, i32* path, i32* level, i32* weapon, i64* dmg, i32* spec) {
    // The range test must come first, as it guards the index. On 0 the outputs are left untouched,
    // so callers may read them only after a 1.
    if (spl < 0 || spl >= MAXSPELLS || !spell[spl].name || spell[spl].path == SPELLPATH_END) return 0;
    const spellrec& s = spell[spl];
    *name = s.name;
    *path = s.path;
    *level = s.level;
    *weapon = s.weapon;
    *dmg = s.dmg;
    *spec = s.spec;
    return 1;
}

// Reads the variable anew at each call, so the screens see the present state of the battle.
i32 fightactive() { return fight_active; }

const char* classoffer(i32 cls, i32 k, i32 l) {
    if (cls < 0 || cls >= SHOPCLASSES || k < 0 || k >= SHOPROWS) return nullptr;
    const shoprec& o = shopdata[cls][k];
    // A negative l asks for the offer's name; 0 to SHOPLIMITERS - 1 ask for its limiters.
    if (l < 0) return o.name;
    return l < SHOPLIMITERS ? o.limiters[l] : nullptr;
}

}  // namespace

void registerinfohooks() {
    infohook.pathname = pathnameof;
    infohook.spellrow = spellrow;
    infohook.nofknownspells = nofknownspells;
    infohook.nofactivespells = nofactivespells;
    infohook.idealnofspells = idealnofspells;
    infohook.getpathlevel = getpathlevel;
    infohook.getpathboost = getpathboost;
    infohook.hasactivespell = hasactivespell;
    infohook.addactivespell = addactivespell;
    infohook.removeactivespell = removeactivespell;
    infohook.enforceactivespells = enforceactivespells;
    infohook.spellinfobox = spellinfobox;
    infohook.knowsrit = knowsrit;
    infohook.ritualname = ritualname;
    infohook.getattack = getattack;
    infohook.getmonattack = getmonattack;
    infohook.getawe = getawe;
    infohook.fightactive = fightactive;
    infohook.classoffer = classoffer;
}
