// Afflictions and benefits in battle: breaking free of earth grip, nets and vines around a strike.
#include "battle/afflict.h"

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/show.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Rolls a unit's strength against each hold on it before and after its strike, and clears the
// holds it beats. Both entry points take one snapshot from getaff, and breakfree then clears the
// bit in the unit's own record. A unit that heldfast reports gets no strength roll at all.
static bool heldfast(i32 unr) { return getaff(unr) & (AFF_PARALYSIS | AFF_STUN | AFF_TREE | AFF_ICEPRISON | AFF_GOLD); }

// Clears an own affliction bit with its log line and a short pause.
static void breakfree(i32 unr, u64 bit, const char* text) {
    BATTLETEXT(1, text, unitname(unr));
    Pause(delay / 2);
    unit[unr].aff &= ~bit;
}

void doprestrikeeffects(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || heldfast(unr)) return;
    u64 a = getaff(unr);
    // The roll plus a fixed handicap must not exceed strength: a roll of 3 needs strength 10 here,
    // 9 for the net and 8 for the vines.
    if ((a & AFF_EARTHGRIP) && die(6) + 7 <= getstr(unr))
        breakfree(unr, AFF_EARTHGRIP, "%s is not hindered by the earth grip at all");
    if ((a & AFF_NET) && die(6) + 6 <= getstr(unr)) breakfree(unr, AFF_NET, "%s is not hindered by the net at all");
    if ((a & AFF_ENTANGLED) && die(6) + 5 <= getstr(unr))
        breakfree(unr, AFF_ENTANGLED, "%s is not hindered by the tangle vines at all");
}

void dopoststrikeeffects(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    if (dbglevel >= 2) Dbg_printf2("poststrikeeffects %s\n", unitname(unr));
    if (!heldfast(unr)) {
        u64 a = getaff(unr);
        if ((a & AFF_EARTHGRIP) && dice(6, 2) <= getstr(unr))
            breakfree(unr, AFF_EARTHGRIP, "%s is no longer earth gripped");
        if ((a & AFF_ENTANGLED) && die(11) <= getstr(unr)) breakfree(unr, AFF_ENTANGLED, "%s is no longer tangled");
        if ((a & AFF_NET) && die(10) <= getstr(unr)) breakfree(unr, AFF_NET, "%s is no longer stuck in net");
    }
    // Kept outside the heldfast test because stun itself counts as held fast. A unit that shakes
    // it off here gets its strength rolls only at the next call.
    if ((unit[unr].aff & AFF_STUN) && GFARAND(100) < 75) breakfree(unr, AFF_STUN, "%s is no longer stunned");
}

