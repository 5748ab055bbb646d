// The calls from the world rules up to the services that higher layers register.
#include "world/rulehooks.h"

#include "base/dbg.h"
#include "world/classes.h"
#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/terrainchange.h"

// Lets the world rules call services of higher layers through one shared table of function
// pointers. A higher layer stores its functions in worldhook; each wrapper below tests its pointer
// and forwards its arguments unchanged, or falls back to a fixed quiet result. The pointer is
// tested on each call, so a service counts from the moment it is registered, and calls made
// earlier are not replayed. Two wrappers also call playerfxchanged first.
worldhooks worldhook;

i32 hook_terrreqok(i32 treq, i32 x, i32 y) { return worldhook.terrreqok ? worldhook.terrreqok(treq, x, y) : 0; }

// The fallback is -1 rather than 0 because the result is a slot, and 0 could be read as one.
i32 hook_newench(i32 unr, i32 kind, i32 x, i32 y, i32 extra, i32 power, i32 rnr) {
    return worldhook.newench ? worldhook.newench(unr, kind, x, y, extra, power, rnr) : -1;
}

i32 hook_countsquareench(i32 owner, i32 kind, i32 x, i32 y) {
    return worldhook.countsquareench ? worldhook.countsquareench(owner, kind, x, y) : 0;
}

void hook_checkenchconq(i32 player, i32 x, i32 y) {
    if (worldhook.checkenchconq) worldhook.checkenchconq(player, x, y);
}

i32 hook_founditem(i32 x, i32 y, i32 item, i32 report) {
    // The result tells only whether a service was there to call; what it did with the item is not
    // reported back.
    if (!worldhook.founditem) return 0;
    worldhook.founditem(x, y, item, report);
    return 1;
}

void hook_newmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text) {
    if (worldhook.newmessage) {
        worldhook.newmessage(from, to, x, y, kind, link, title, text);
        // Leaving here makes the log line the fallback alone. Without a service only to, title and
        // text are kept; the place, kind and link are dropped.
        return;
    }
    Dbg_printf("message to %d: %s: %s\n", to, title, text);
}

i32 hook_floodplane(i32 pl) { return worldhook.floodplane ? worldhook.floodplane(pl) : 0; }

void hook_updateplanesknownby(i32 player) {
    if (worldhook.updateplanesknownby) worldhook.updateplanesknownby(player);
}

i32 hook_battlerunning() { return worldhook.battlerunning ? worldhook.battlerunning() : 0; }
// Unlike its neighbours this falls back to -1, since 0 is a valid slot and would name a winner.
i32 hook_battlewinner() { return worldhook.battlewinner ? worldhook.battlewinner() : -1; }
void hook_clearbattlewinner() {
    if (worldhook.clearbattlewinner) worldhook.clearbattlewinner();
}
i32 hook_autorun() { return worldhook.autorun ? worldhook.autorun() : 0; }
// Without a service entry 0 already reads as past the end, so a loop that runs until 0 stops at
// once. name, path and level are then left unwritten.
i32 hook_spellentry(i32 i, const char** name, i32* path, i32* level) {
    return worldhook.spellentry ? worldhook.spellentry(i, name, path, level) : 0;
}
void hook_squareextras(i32 x, i32 y, i32 out[5]) {
    // Filled before the call, so an element the service does not write keeps its -1.
    for (i32 i = 0; i < 5; i++) out[i] = -1;
    if (worldhook.squareextras) worldhook.squareextras(x, y, out);
}
i32 hook_planeshiftcom(i32 cnr, i32 plane, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2) {
    // The service returns nothing, so the 1 below does not say whether anyone moved.
    if (!worldhook.planeshiftcom) return 0;
    worldhook.planeshiftcom(cnr, plane, fxreq, mt1, mt2, ben1, ben2);
    return 1;
}

void hook_hit(i32 unr, i32 dmg) {
    if (worldhook.hit) worldhook.hit(unr, dmg);
}

void hook_weaponhit(i32 attacker, i32 target, i32 weapon, i64 bonus) {
    if (worldhook.weaponhit) worldhook.weaponhit(attacker, target, weapon, bonus);
}

void hook_gainxp(i32 unr, i32 n) {
    if (worldhook.gainxp) worldhook.gainxp(unr, n);
}

void hook_growshrink(i32 unr) {
    if (worldhook.growshrink) worldhook.growshrink(unr);
}

void hook_removeben(i32 unr, u32 hi, u32 lo) {
    // Stands ahead of the pointer test, so it runs even when no service is registered.
    playerfxchanged();  // a blessed unit adds its player's blessings
    if (worldhook.removeben) worldhook.removeben(unr, hi, lo);
}

i32 hook_cureoneaff(i32 unr) { return worldhook.cureoneaff ? worldhook.cureoneaff(unr) : 0; }

void hook_removetempeffects(i32 unr) {
    playerfxchanged();
    if (worldhook.removetempeffects) worldhook.removetempeffects(unr);
}

i32 hook_reducetown(i32 player, i32 x, i32 y, i32 doit) {
    return worldhook.reducetown ? worldhook.reducetown(player, x, y, doit) : 0;
}
void hook_ssforestheart(i32 player, i32 x, i32 y) {
    if (worldhook.ssforestheart) worldhook.ssforestheart(player, x, y);
}
i32 hook_randomlocation2(i32 pl, i32 land, i32 noarmy, i32 changeable, i32 t1, i32 t2, i32* x, i32* y) {
    // Without a service both x and y are written, so neither pointer may be null.
    if (worldhook.randomlocation2) return worldhook.randomlocation2(pl, land, noarmy, changeable, t1, t2, x, y);
    *x = *y = -1;
    return 0;
}
void hook_startviewmove(i32 unr, i32 x, i32 y, i32 delay) {
    if (worldhook.startviewmove) worldhook.startviewmove(unr, x, y, delay);
}
void hook_endviewmove(i32 result, i32 pause) {
    if (worldhook.endviewmove) worldhook.endviewmove(result, pause);
}
void hook_clearmiucache() {
    if (worldhook.clearmiucache) worldhook.clearmiucache();
}
void hook_soundfx(i32 sfx) {
    if (worldhook.soundfx) worldhook.soundfx(sfx);
}
i32 hook_checkallench() { return worldhook.checkallench ? worldhook.checkallench() : 0; }

void hook_learnnewspell(i32 unr, i32 path, i32 level) {
    if (worldhook.learnnewspell) worldhook.learnnewspell(unr, path, level);
}

void hook_summonstr(i32 unr, i32 pct, const char* text, i32 chance, i32 scale, i32 add, i32 failowner) {
    if (worldhook.summonstr) worldhook.summonstr(unr, pct, text, chance, scale, add, failowner);
}

// name is passed on as a bare pointer, with no null test or copy here.
void hook_summoning(i32 unr, const char* name, i32 chance, i32 n) {
    if (worldhook.summoning) worldhook.summoning(unr, name, chance, n);
}
