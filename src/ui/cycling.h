// Stepping through the human player's commanders, the done flag, and the shortcuts of the active
// commander's own powers.
#pragma once

#include "base/short.h"

// The powers the shortcuts reach, owned by a higher layer, which sets them at start-up; unset,
// the shortcut does nothing.
struct uipowerhooks {
    void (*slavehunt)(i32 cnr) = nullptr;
    i32 (*costpriest)(i32 cnr) = nullptr;
    i32 (*priest)(i32 action, i32 cnr, i32 target) = nullptr;
};
extern uipowerhooks uipower;

// 1 when commander c of the player whose turn runs may still be given orders and is not put aside
// (done, on sentry, following, repeating a ritual, stupid).
i32 readycommander(i32 c);
// Selects the next or previous ready commander (the active one last), centring the view on him;
// none found: no commander is active. nextcommander also drops the move preview.
void nextcommander();
void previouscommander();
// Marks cnr, and the other commanders of his command group (group above 0) and owner, done.
void donecommander(i32 cnr);
// Binds the Shift-letter shortcuts of cnr's powers (ids 100 .. 999) to the screen being built.
void addcomshortcuts(i32 cnr);
// Carries out shortcut id of addcomshortcuts for cnr.
void resolvecomshortcut(i32 cnr, i32 id);

// The rest of what the map screen reaches in higher layers, set with the power hooks.
struct uicommandhooks {
    // The commander's power screen or action of a map screen command id (5 special power, 38 burn
    // forest screen, 75 burn at once, 40 slave hunt, 41 library, 43 eat village, 44 scry, 81 the
    // global enchantments, 74 the mod list, 16 the special location of the selected square); unset: nothing.
    void (*command)(i32 id, i32 cnr) = nullptr;
    i32 (*canburnforest)(i32 cnr) = nullptr;  // unset: 0
    i32 (*magicpath)(i32 unr) = nullptr;      // unset: 0
    // One step of the way of cnr from (x1, y1) to (x2, y2) for a human's path: the occupants of
    // the target never block, unexplored squares do, the weakest army blocks. Way verdicts are
    // cached for cnr between startcache(cnr) and startcache(-1). Unset: no way.
    i32 (*humanstep)(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32* dx, i32* dy) = nullptr;
    void (*startcache)(i32 cnr) = nullptr;
    // A network client applies the relays of its team-mates' changes waiting for player p (the
    // map screen calls it every frame, other screens of the turn may too); unset: nothing.
    void (*checknetworkevents)(i32 p) = nullptr;
};
extern uicommandhooks uicommand;
