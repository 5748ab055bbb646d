// Commander cycling and the commanders' power shortcuts.
#include "ui/cycling.h"

#include <initializer_list>

#include "gui/keyinput.h"
#include "mapview/squarestuff.h"
#include "ui/seams.h"
#include "world/movement.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitfx.h"

// Moves the selection among the active player's commanders who can still act, marks commanders as
// done, and ties keys to their powers. Cycling scans the commander numbers in a circle with
// readycommander as the test, and the result sets activecommander, activegroup and the view
// together. For powers, addcomshortcuts registers ids for a commander, and resolvecomshortcut
// later tests that commander again and calls the uipower hooks.
uipowerhooks uipower;
uicommandhooks uicommand;

namespace {

constexpr i32 FX_SLAVEHUNTER = 28, FX_ENCHANTER = 511, FX_DRUID = 505, FX_NECROMANCER = 501, FX_PRIESTOFEL = 525;
// Lies outside the ids 101 to 116 bound to the school keys below.
constexpr i32 ID_SLAVEHUNT = 199;

void clearpreview() {
    movesquarex = movesquarey = -1;
    humanwaylen = 0;
}

// Selects c (or nobody for -1), centring on him.
void select(i32 c) {
    activecommander = c;
    if (c >= 0) centerview(getxpos(com2unit(c)), getypos(com2unit(c)));
    activegroup = c >= 0 ? com[c].group : -1;
}

i32 startfrom() {
    // Any value below -1 becomes -1, so that a forward scan from a + 1 begins at commander 0.
    if (activecommander < -1) activecommander = -1;
    return activecommander;
}

// Shared by binding and resolving, so both apply the same condition to the key.
bool slavehunter(i32 cnr) { return getcomarmyfx(cnr, FX_SLAVEHUNTER, 0, 1) > 0; }

}  // namespace

i32 readycommander(i32 c) {
    if (c < 0 || c > lastcom()) return 0;
    // A commander without a unit gives a negative number; the test of unr comes first below,
    // before the unit's values are read.
    const i32 unr = com2unit(c);
    return unr >= 0 && comowner(c) == activeplayer && gethp(unr) > 0 && !com[c].done && com[c].group != -2 &&
           getapleft(c) > 0 && getfollowing(unr) < 0 && com[c].repritual == 0 && !isstupid(unr);
}

void nextcommander() {
    if (activecommander >= 0) clearpreview();
    const i32 a = startfrom();
    i32 found = -1;
    // Goes up from the one after a, then wraps from 0 to a itself. With a = 3 and lastcom() = 5
    // the order is 4, 5, 0, 1, 2, 3, so a lone ready commander stays selected; if none is ready,
    // nobody is.
    for (i32 c = a + 1; c <= lastcom() && found < 0; c++)
        if (readycommander(c)) found = c;
    for (i32 c = 0; c <= a && found < 0; c++)
        if (readycommander(c)) found = c;
    select(found);
}

void previouscommander() {
    const i32 a = startfrom();
    i32 found = -1;
    for (i32 c = a - 1; c >= 0 && found < 0; c--)
        if (readycommander(c)) found = c;
    // The wrap runs down to a: a = 2 and lastcom() = 5 give 1, 0, 5, 4, 3, 2. With a = -1 the
    // first loop does not run and this one covers everybody, c >= 0 ending it.
    for (i32 c = lastcom(); c >= a && c >= 0 && found < 0; c--)
        if (readycommander(c)) found = c;
    select(found);
}

void donecommander(i32 cnr) {
    if (cnr < 0 || cnr > lastcom()) return;
    com[cnr].done = 1;
    const i32 g = com[cnr].group;
    // Zero and negative values name no shared group, so only this commander is done.
    if (g <= 0) return;
    const i32 owner = comowner(cnr);
    // The owner is compared too, since the group number alone does not tell players apart.
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].group == g && comowner(c) == owner) com[c].done = 1;
}

void addcomshortcuts(i32 cnr) {
    if (cnr < 0 || cnr > lastcom()) return;
    if (slavehunter(cnr)) AddShortcut(ID_SLAVEHUNT, 'H');
    struct binding {
        i32 id;
        char key;
    };
    auto bind = [](std::initializer_list<binding> l) {
        for (const binding& b : l) AddShortcut(b.id, b.key);
    };
    if (getcomfx(cnr, FX_ENCHANTER, 1) >= 1)
        bind({{101, 'D'}, {102, 'R'}, {104, 'Y'}, {105, 'G'}, {106, 'N'}, {107, 'T'}, {114, 'O'}, {116, 'C'}});
    else if (getcomfx(cnr, FX_DRUID, 1) >= 1) {
        const i32 unr = com2unit(cnr);
        const bool druid = unr >= 0 && (ismon(unr, "Druid") || ismon(unr, "Elder Druid"));
        // M stands for 109 with the two named types and for 108 with other holders of the effect.
        bind({{101, 'I'}, {102, 'J'}, {103, 'L'}, {druid ? 109 : 108, 'M'}});
    } else if (getcomfx(cnr, FX_NECROMANCER, 1) >= 1)
        bind({{101, 'I'}, {102, 'J'}, {106, 'D'}, {115, 'L'}});
    else if (getcomfx(cnr, FX_PRIESTOFEL, 1) >= 1)
        bind({{101, 'O'}});
}

void resolvecomshortcut(i32 cnr, i32 id) {
    if (cnr < 0 || cnr > lastcom() || id <= 99) return;
    // Tested before the priest branch, or a slave hunter who is also a priest would have id 199
    // taken as ceremony 99.
    if (slavehunter(cnr) && id == ID_SLAVEHUNT) {
        if (uipower.slavehunt) uipower.slavehunt(cnr);
    } else if (getcomfx(cnr, FX_PRIESTOFEL, 1) >= 1) {
        // The school keys of enchanters, druids and necromancers do nothing; priests' keys name a
        // ceremony.
        if (uipower.costpriest) uipower.costpriest(cnr);
        // Ceremonies count from 1: the O key's id 101 becomes 1.
        if (uipower.priest) uipower.priest(id - 100, cnr, -1);
    }
}
