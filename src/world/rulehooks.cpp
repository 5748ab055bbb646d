// The calls from the world rules up to the services that higher layers register.
#include "world/rulehooks.h"

#include "base/dbg.h"
#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/terrainchange.h"

worldhooks worldhook;

i32 hook_terrreqok(i32 treq, i32 x, i32 y) { return worldhook.terrreqok ? worldhook.terrreqok(treq, x, y) : 0; }

i32 hook_countsquareench(i32 owner, i32 kind, i32 x, i32 y) {
    return worldhook.countsquareench ? worldhook.countsquareench(owner, kind, x, y) : 0;
}

void hook_checkenchconq(i32 player, i32 x, i32 y) {
    if (worldhook.checkenchconq) worldhook.checkenchconq(player, x, y);
}

i32 hook_founditem(i32 x, i32 y, i32 item, i32 report) {
    if (!worldhook.founditem) return 0;
    worldhook.founditem(x, y, item, report);
    return 1;
}

void hook_newmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text) {
    if (worldhook.newmessage) {
        worldhook.newmessage(from, to, x, y, kind, link, title, text);
        return;
    }
    Dbg_printf("message to %d: %s: %s\n", to, title, text);
}

i32 hook_alterterrainonserver(i32 player, i32 x, i32 y, i32 from, i32 from2, i32 to) {
    if (worldhook.alterterrainonserver) return worldhook.alterterrainonserver(player, x, y, from, from2, to);
    i32 t = getterrain(x, y);
    if (t < 0 || to < 0 || to >= MAXTERRAIN) return 0;
    if (from != -1 && t != from && t != from2) return 0;
    alterterrain(x, y, to);
    return 1;
}

i32 hook_altergroundonserver(i32 player, i32 x, i32 y, i32 ground) {
    if (worldhook.altergroundonserver) return worldhook.altergroundonserver(player, x, y, ground);
    if (!onmap(x, y) || ground < 0 || ground > 16) return 0;
    square[x][y].ground = static_cast<i16>(ground);
    return 1;
}

void hook_sendalteredsquaretoserver(i32 player, i32 x, i32 y) {
    if (worldhook.sendalteredsquaretoserver) worldhook.sendalteredsquaretoserver(player, x, y);
}

i32 hook_floodplane(i32 pl) { return worldhook.floodplane ? worldhook.floodplane(pl) : 0; }

void hook_updateplanesknownby(i32 player) {
    if (worldhook.updateplanesknownby) worldhook.updateplanesknownby(player);
}

i32 hook_battlerunning() { return worldhook.battlerunning ? worldhook.battlerunning() : 0; }
i32 hook_battlewinner() { return worldhook.battlewinner ? worldhook.battlewinner() : -1; }
void hook_clearbattlewinner() {
    if (worldhook.clearbattlewinner) worldhook.clearbattlewinner();
}
i32 hook_autorun() { return worldhook.autorun ? worldhook.autorun() : 0; }
i32 hook_spellentry(i32 i, const char** name, i32* path, i32* level) {
    return worldhook.spellentry ? worldhook.spellentry(i, name, path, level) : 0;
}
void hook_squareextras(i32 x, i32 y, i32 out[5]) {
    for (i32 i = 0; i < 5; i++) out[i] = -1;
    if (worldhook.squareextras) worldhook.squareextras(x, y, out);
}
i32 hook_planeshiftcom(i32 cnr, i32 plane, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2) {
    if (!worldhook.planeshiftcom) return 0;
    worldhook.planeshiftcom(cnr, plane, fxreq, mt1, mt2, ben1, ben2);
    return 1;
}

i32 hook_checkallench() { return worldhook.checkallench ? worldhook.checkallench() : 0; }

void hook_learnnewspell(i32 unr, i32 path, i32 level) {
    if (worldhook.learnnewspell) worldhook.learnnewspell(unr, path, level);
}
