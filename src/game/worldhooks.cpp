// The world rules' hooks into the layers above them.
#include "game/worldhooks.h"

#include "battle/afflict.h"
#include "battle/attacks.h"
#include "battle/battlefield.h"
#include "battle/battledraw.h"
#include "battle/damage.h"
#include "battle/deploy.h"
#include "battle/driver.h"
#include "battle/show.h"
#include "battle/figures.h"
#include "battle/strength.h"
#include "world/weapon.h"
#include "battle/weaponhit.h"
#include "game/ai/waytogo.h"
#include "magic/enchant.h"
#include "magic/ritualpower.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "magic/summonstr.h"
#include "magic/summoning.h"
#include "mapview/mapcache.h"
#include "mapview/shownunit.h"
#include "mapview/viewmove.h"
#include "net/client.h"
#include "net/netunit.h"
#include "net/squaresync.h"
#include "world/ground.h"
#include "worldgen/randloc.h"
#include "base/soundcues.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "worldgen/planeknown.h"
#include "worldgen/planeshift.h"
#include "worldgen/sea.h"
#include "worldgen/society.h"
#include "worldgen/worldswitches.h"

namespace {

// Lets the world rules use battle, magic, network and map functions without including those
// layers: registerworldhooks stores them in the worldhook table, and world code calls through it.
// Functions that fit are stored directly, while the small adapters here fix arguments, drop
// results or answer with a harmless value when there is no battle or no such entry. They read the
// battle's shared state, such as fight_active, fight_winner and battleskipped, at the time of each
// call. Registration must come before the first call through a hook it fills.
i32 battleleadership(i32 unr) {
    if (fight_active < 1) return 0;
    i32 bx, by;
    return getbatpos(unr, &bx, &by) ? leadershipnearby(bx, by, unit[unr].owner) : 0;
}

i32 battlementrange(i32 unr) {
    // The bonus range needs a siege, a place on the battlefield and a battlement under the unit;
    // if one is missing the answer is 0.
    if (!fight_siege) return 0;
    i32 bx, by;
    // The battlefield is stored column by column, so by is added to bx times the full column
    // height.
    if (getbatpos(unr, &bx, &by) && (bgsquare[bx * BGMAXHEIGHT + by].flags & BG_BATTLEMENT))
        return fight_battlementrange;
    return 0;
}

// A number outside the weapon table gives range 0 instead of reading past it.
i32 weaponrange(i32 wnr) { return wnr >= 0 && wnr < maxweapons ? weapon[wnr].range : 0; }

void figuresize(i32 spr, i32* w, i32* h) { monsprdim(spr, w, h, nullptr); }

i32 ritualpower(i32 cnr) { return getritpow(cnr, nullptr); }

i32 closestsecondsun(i32 x, i32 y, i32 r, i32* ex, i32* ey) { return getclosestench(ENCH_SECONDSUN, x, y, r, ex, ey); }

void resetmonstercaches() {
    // Both numbers of each cached size go back to -1, so that none worked out earlier remains.
    for (auto& entry : cachedrealmonsize) entry[0] = entry[1] = -1;
}

}  // namespace

// The summoning scene: the square's battlefield laid out and deployed, the log line, the fighters.
static i32 summonscene(i32 x, i32 y, i32 indoors, i32 viewer, const char* line, i32 us) {
    // The ground is laid out before the ranks are placed on it, and both must be done before the
    // men are drawn.
    calculatefort(x, y, indoors);
    calculateranks(-1, x, y);
    // A null line leaves the log alone. Passing the text through %s keeps a percent sign in it
    // from being read as a format.
    if (line) battletext(0, "%s", line);
    drawallmen(viewer, -1, 0);
    Pause(us);
    // Reports a skip request once and clears it, so that it does not also cut short the next scene
    // or battle.
    if (!battleskipped) return 0;
    battleskipped = 0;
    return 1;
}

static i32 battlerunning() { return fight_active > 0 ? 1 : 0; }
static i32 battlewinner() { return fight_winner; }
// Sets the winner to -1, which no player slot uses, so an old result cannot be taken for a new
// one.
static void clearbattlewinner() { fight_winner = -1; }
static void soundcue(i32 sfx) { soundfx(sfx); }
static i32 autorun() { return switch_autorun ? 1 : 0; }
static void summonstring(i32 unr, i32 pct, const char* text, i32 chance, i32 scale, i32 add, i32 failowner) {
    summonstr(unr, pct, text, chance, scale, add, failowner);
}
// The terrain's fire and poison: one strike with no attacker, chain depth 0, attack kind 0, no
// leftover and no sweep.
static void terrainstrike(i32 attacker, i32 target, i32 w, i64 bonus) {
    weaponhit(attacker, target, w, bonus, 0, 0, nullptr, 0);
}
static void summonunits(i32 unr, const char* name, i32 chance, i32 n) { summoning2(unr, name, chance, n, 16); }

// No network ground packet yet: the local change, which also marks the plane's picture for rebuilding.
static i32 spellentry(i32 i, const char** name, i32* path, i32* level) {
    // Returns 0 past the table or at its end mark and leaves the outputs untouched, so a caller
    // can count i up from 0 until it gets 0. The range is tested before the entry is read.
    if (i < 0 || i >= MAXSPELLS || spell[i].path == SPELLPATH_END) return 0;
    *name = spell[i].name;
    *path = spell[i].path;
    *level = spell[i].level;
    return 1;
}

static void squareextras(i32 x, i32 y, i32 out[5]) {
    out[0] = iseastcoast(x, y);
    out[1] = isnorthcoast(x, y);
    out[2] = sealook(x, y);
}

void registerworldhooks() {
    // Changing the parameters of a function stored here means changing its hook too, or adding an
    // adapter like those above.
    worldhook.countsquareench = countsquareench;
    worldhook.newench = newench;
    worldhook.sendalteredsquaretoserver = sendalteredsquaretoserver;
    worldhook.sendmovetoserver = sendmovetoserver;
    worldhook.startsomethingonserver = startsomethingonserver;
    worldhook.serversendunitsinsquare = serversendunitsinsquare;
    worldhook.askserverterrain = askserverterrain;
    worldhook.floodplane = floodplane;
    worldhook.updateplanesknownby = updateplanesknownby;
    worldhook.battlerunning = battlerunning;
    worldhook.battlewinner = battlewinner;
    worldhook.clearbattlewinner = clearbattlewinner;
    worldhook.autorun = autorun;
    worldhook.spellentry = spellentry;
    worldhook.squareextras = squareextras;
    worldhook.planeshiftcom = planeshiftcom;
    worldhook.hit = hit;
    worldhook.hit2 = hit2;
    worldhook.battleleadership = battleleadership;
    worldhook.battlementrange = battlementrange;
    worldhook.weaponrange = weaponrange;
    worldhook.getattack = getattack;
    worldhook.figuresize = figuresize;
    worldhook.manstrength = manstrength;
    worldhook.ritualpower = ritualpower;
    worldhook.closestsecondsun = closestsecondsun;
    worldhook.resetmonstercaches = resetmonstercaches;
    worldhook.waytogo = waytogo;
    worldhook.startviewmove = startviewmove;
    worldhook.endviewmove = endviewmove;
    worldhook.randomlocation2 = randomlocation2;
    worldhook.soundfx = soundcue;
    worldhook.checkallench = checkallench;
    // The lambda only drops whatever learnnewspell returns.
    worldhook.learnnewspell = [](i32 unr, i32 path, i32 level) { learnnewspell(unr, path, level); };
    worldhook.summonscene = summonscene;
    worldhook.checkenchconq = checkenchconq;
    worldhook.reducetown = reducetown;
    worldhook.ssforestheart = ssforestheart;
    worldhook.summonstr = summonstring;
    worldhook.summoning = summonunits;
    worldhook.clearmiucache = clearmiucache;
    // This hook leads to terrainstrike and not to the battle function of the same name, so world
    // code passes four arguments and cannot set the chain depth or the attack kind.
    worldhook.weaponhit = terrainstrike;
}
