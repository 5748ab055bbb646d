// The world rules' hooks into the layers above them.
#include "game/worldhooks.h"

#include "battle/attacks.h"
#include "battle/battlefield.h"
#include "battle/damage.h"
#include "battle/figures.h"
#include "battle/strength.h"
#include "battle/weapon.h"
#include "game/ai/waytogo.h"
#include "magic/enchant.h"
#include "magic/ritualpower.h"
#include "mapview/mapcache.h"
#include "net/squaresync.h"
#include "world/rulehooks.h"
#include "world/unit.h"

namespace {

i32 battleleadership(i32 unr) {
    if (fight_active < 1) return 0;
    i32 bx, by;
    return getbatpos(unr, &bx, &by) ? leadershipnearby(bx, by, unit[unr].owner) : 0;
}

i32 battlementrange(i32 unr) {
    if (!fight_siege) return 0;
    i32 bx, by;
    if (getbatpos(unr, &bx, &by) && (bgsquare[bx * BGMAXHEIGHT + by].flags & BG_BATTLEMENT))
        return fight_battlementrange;
    return 0;
}

i32 weaponrange(i32 wnr) { return wnr >= 0 && wnr < maxweapons ? weapon[wnr].range : 0; }

void figuresize(i32 spr, i32* w, i32* h) { monsprdim(spr, w, h, nullptr); }

i32 ritualpower(i32 cnr) { return getritpow(cnr, nullptr); }

i32 closestsecondsun(i32 x, i32 y, i32 r, i32* ex, i32* ey) { return getclosestench(ENCH_SECONDSUN, x, y, r, ex, ey); }

void resetmonstercaches() {
    for (auto& entry : cachedrealmonsize) entry[0] = entry[1] = -1;
}

}  // namespace

void registerworldhooks() {
    worldhook.hit = hit;
    worldhook.hit2 = hit2;
    worldhook.battleleadership = battleleadership;
    worldhook.battlementrange = battlementrange;
    worldhook.weaponrange = weaponrange;
    worldhook.getattack = getattack;
    worldhook.figuresize = figuresize;
    worldhook.manstrength = manstrength;
    worldhook.ritualpower = ritualpower;
    worldhook.countsquareench = countsquareench;
    worldhook.closestsecondsun = closestsecondsun;
    worldhook.resetmonstercaches = resetmonstercaches;
    worldhook.waytogo = waytogo;
    worldhook.alterterrainonserver = alterterrainonserver;
    worldhook.sendalteredsquaretoserver = sendalteredsquaretoserver;
}
