// The effect codes of the ritual walk that summon, change the caster or a unit, and act on squares
// and on the world; the walk itself and its targeting codes are in ritualexec.cpp.
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "magic/druid.h"
#include "magic/enchant.h"
#include "magic/learning.h"
#include "magic/ritual.h"
#include "magic/ritualexec.h"
#include "magic/scry.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "magic/summoning.h"
#include "magic/summonstr.h"
#include "ui/seams.h"
#include "world/attributes.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/equip.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/rulehooks.h"
#include "world/raising.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unithooks.h"
#include "world/orders.h"
#include "worldgen/portal.h"
#include "worldgen/society.h"

// Performs one effect code of a ritual on the caststate, offering it to the summoning, unit and
// world groups in turn. A group answers 1 for done, 0 for a code it does not know and a negative
// number to abort the cast. Entries work together through the caststate: some only store a player,
// scale, effect or terrain requirement that a later entry reads, so their order in the effect list
// matters.
static i32 nounit() {
    Dbg_printf("ritual aborted due to no good target unit\n");
    return -3;
}

static i32 offmap() {
    Dbg_printf("ritual aborted, no good target loc\n");
    return -2;
}

// Tests the index range alone, not whether the unit is alive.
static bool goodunit(i32 t) { return t >= 0 && t < MAXUNITS; }

static void sendunit(i32 p, i32 u) {
    (void)p;
    notechangedunit(u);
}

// The summoning codes.
static i32 summoncode(caststate& s, i32 code, i32 v) {
    switch (code) {
        case rfx_summon:
            // Gives no player and no square, where rfx_summonat passes setplayer and the target
            // square.
            summonstr2(s.u, s.pct, -1, -1, -1, s.summon, s.control, s.scale, s.countbonus, s.failplayer);
            return 1;
        case rfx_summonat:
            summonstr2(s.u, s.pct, s.setplayer, s.tx, s.ty, s.summon, s.control, s.scale, s.countbonus, s.failplayer);
            return 1;
        case rfx_setplayer:
            if (v < 0 || v > 20) bug("bad setplayer");
            s.setplayer = v;
            return 1;
        case rfx_failplayer:
            // Clamped into 0..20, so -3 becomes 0 and 25 becomes 20; setplayer reports such values
            // as a bug instead.
            s.failplayer = v < 0 ? 0 : v > 20 ? 20 : v;
            return 1;
        case rfx_popscale: {
            i32 sc = terr_sacr(16, s.tx, s.ty) * 100;
            // Replaces the scale rather than adding to it: a result of 3 sets 300, while 0 or 1
            // leaves the scale as it was. A terrain bonus survives this only when its entry comes
            // later in the list.
            if (sc > 100) s.scale = sc;
            return 1;
        }
        case rfx_terrbonus:
            // Adds to the scale, so 100 becomes 150, and looks at the target square; the count
            // bonus below looks at the caster's square.
            if (terrreqok(v, s.tx, s.ty)) s.scale += 50;
            return 1;
        case rfx_countbonus:
            if (terrreqok(v, s.cx, s.cy)) s.countbonus++;
            return 1;
        case rfx_druidsummon:
            // Other values do nothing but still count as done.
            if (v >= 1 && v <= 3) druidsummoning(s.cnr, v);
            return 1;
        case rfx_raisedead:
            raisedead(s.cnr);
            s.sendcom = s.cnr;
            return 1;
        case rfx_raiseanimals:
            raiseanimals(s.cnr);
            return 1;
        case rfx_simulacrum: {
            i32 n = summoning2(s.u, monname(unit[s.u].mnr), CONTROL_DEFAULT, -1, s.failplayer);
            // Without a new unit that is a commander nothing is copied and neither flag is set,
            // yet the entry counts as done.
            i32 c2 = n >= 0 ? unit2com(n) : -1;
            if (c2 >= 0) {
                // The summon went by name, so the type number is copied to match the caster's
                // exactly, whatever type the name led to.
                unit[n].mnr = unit[s.u].mnr;
                char name[sizeof com[0].name];
                memcpy(name, com[s.cnr].name, sizeof name);
                memcpy(com[c2].name, name, sizeof name);
                com[c2].name[sizeof name - 1] = 0;
                // Spells are copied from the caster but rituals are not; the first ritual entry is
                // cleared instead.
                com[c2].rituals[0] = 0;
                memcpy(unit[n].spells, unit[s.u].spells, sizeof unit[n].spells);
                memcpy(unit[n].actspells, unit[s.u].actspells, sizeof unit[n].actspells);
                unit[n].ben |= BEN_SIMULACRUM;
                unit[s.u].ben |= BEN_BOUNDTOVESSEL;
                sendunit(s.p, n);
            }
            return 1;
        }
        case rfx_promote: {
            if (v == 0 || v < -1) bug("bad promotion");
            i32 remaining = v;
            // Summon strings are read here as pairs of old and new type. With -1 the pairs are
            // alternatives, and the first that converts anything ends the loop. A positive value
            // is a limit shared by all pairs: with 5, a first pair that converts 3 leaves 2 for
            // the next.
            for (i32 k = 0; k + 1 < RITSUMMONS; k += 2) {
                const char* from = ritual[s.rnr].summon[k];
                const char* to = ritual[s.rnr].summon[k + 1];
                if (!from || !from[0] || !to) break;
                i32 last = -1;
                if (v == -1) {
                    Dbg_printf("promotion2com %s -> %s\n", from, to);
                    i32 n = convertunit(s.p, s.tx, s.ty, from, to, 1, 1, &last);
                    s.tunit = last;
                    if (n > 0) break;
                } else {
                    if (remaining <= 0) break;
                    Dbg_printf("promotion %s -> %s, max %d\n", from, to, remaining);
                    i32 n = convertunit(s.p, s.tx, s.ty, from, to, remaining, 0, &last);
                    s.tunit = last;
                    remaining -= n;
                }
            }
            return 1;
        }
        default:
            return 0;
    }
}

// A new type for unit t, at full hit points.
static void becometype(i32 t, i32 mnr) {
    unit[t].mnr = static_cast<i16>(mnr);
    // Read after the type is set, so that the maximum is worked out for the new type.
    unit[t].hp = static_cast<i16>(getmaxhp(t));
}

// The caster and unit codes.
static i32 unitcode(caststate& s, i32 code, i32 v, i64 raw) {
    const ritualrec& r = ritual[s.rnr];
    switch (code) {
        case rfx_learnrituals:
            leveluprituals(s.cnr, r.school, v);
            s.sendcom = s.cnr;
            return 1;
        case rfx_mastery:
            // s.lvl was read before the walk began, so a level gained from an earlier entry of
            // this cast does not count.
            if (s.lvl < v) performmastery(s.u);
            s.sendcom = s.cnr;
            return 1;
        case rfx_pact: {
            if (s.lvl >= v) return 1;
            // Must be taken before becometype changes the unit, because learngainedpaths needs the
            // old levels to tell what was gained.
            const pathlevels before = nativepathlevels(s.u);
            i32 m = monname2nbr(s.summon, 1);
            if (m > 0) {
                becometype(s.u, m);
                learngainedpaths(s.u, before);
            }
            ensurerituals(s.cnr);
            return 1;
        }
        case rfx_becomemon: {
            if (!goodunit(s.tunit)) return nounit();
            i32 m = name2mnr(s.summon);
            if (m < 0) bugv("no monster called %s", s.summon);
            becometype(s.tunit, m);
            // Value 2 moves on by up to two monster records while the unit's level in the ritual's
            // school is below the caster's. With a caster of level 3 and records of level 1, 2 and
            // 3 in a row, the unit ends as the third. The bound keeps the number inside the
            // monster table.
            if (v == 2)
                for (i32 k = 0; k < 2; k++)
                    if (getunitfx(s.tunit, r.school, 0) < s.lvl && unit[s.tunit].mnr + 1 < MAXMONSTERS)
                        becometype(s.tunit, unit[s.tunit].mnr + 1);
            // Runs once the final type is settled, since the steps above may have changed it
            // twice.
            enforceitems(s.tunit);
            return 1;
        }
        case rfx_learnnext:
            // The value is an offset from this ritual's own number: 1 in ritual 40 teaches ritual
            // 41.
            addknownrit(s.cnr, s.rnr + v);
            s.sendcom = s.cnr;
            return 1;
        case rfx_learnspell1:
        case rfx_learnspell2:
        case rfx_learnspell3:
            learnnewspell(s.u, v, code - rfx_learnspell1 + 1);
            s.sendcom = s.cnr;
            return 1;
        case rfx_unitben:
            if (!goodunit(s.tunit)) return nounit();
            unit[s.tunit].ben |= static_cast<u64>(static_cast<i64>(v));
            return 1;
        case rfx_armyben: {
            if (!goodunit(s.tunit)) return nounit();
            const u64 bits = static_cast<u64>(static_cast<i64>(v));
            unit[s.tunit].ben |= bits;
            i32 c = unit2com(s.tunit);
            // A target that is a commander shares the bits with the units that follow it directly;
            // for another unit they stay on the target alone.
            if (c >= 0)
                for (i32 n = 0; n <= lastunit(); n++)
                    if (unit[n].following == c) unit[n].ben |= bits;
            return 1;
        }
        case rfx_flagtreq:
            s.flagtreq = v;
            return 1;
        case rfx_flagifterr: {
            if (!goodunit(s.tunit)) return nounit();
            i32 x, y;
            getpos(s.tunit, &x, &y);
            // Judged on the unit's own square, not the target square, with the requirement that an
            // rfx_flagtreq entry must have stored earlier.
            if (terrreqok(s.flagtreq, x, y)) unit[s.tunit].ben |= static_cast<u64>(static_cast<i64>(v));
            return 1;
        }
        case rfx_setreform:
            // A missing unit is skipped here and in rfx_detach without aborting the cast, unlike
            // in the codes that call nounit.
            if (goodunit(s.tunit)) {
                unit[s.tunit].bornx = static_cast<i16>(unit[s.tunit].x);
                unit[s.tunit].borny = static_cast<i16>(unit[s.tunit].y);
            }
            return 1;
        case rfx_detach:
            if (goodunit(s.tunit)) setfollowing(s.tunit, -1);
            return 1;
        case rfx_selectfx:
            s.selectfx = v;
            return 1;
        case rfx_setufx:
            // Needs an earlier rfx_selectfx with a positive code. The choice stays in force, so
            // several rfx_setufx entries can use it, each overwriting the last.
            if (s.selectfx < 1) {
                Dbg_printf("ritual aborted due to no selectfx\n");
                return -4;
            }
            if (!goodunit(s.tunit)) return nounit();
            setufx(s.tunit, s.selectfx, v);
            return 1;
        case rfx_charge: {
            if (!goodunit(s.tunit)) return nounit();
            i32 c = v;
            // With -1 the charge is the unit's own mirror capacity, or 20 when that reads 0; other
            // values are taken as they are. Current and maximum images are both set to it.
            if (v == -1) {
                c = getunitfx(s.tunit, fx_mirrorcapacity, 1);
                if (c == 0) c = 20;
            }
            setufx(s.tunit, fx_images, c);
            setufx(s.tunit, fx_maximages, c);
            return 1;
        }
        case rfx_killcaster:
            // Kills tunit, which is the caster unless an earlier entry chose another unit. Values
            // up to 9998 have no effect.
            if (v > 9998 && goodunit(s.tunit)) killunit(s.tunit);
            return 1;
        case rfx_apcost:
            // Comes on top of the 1 action point that payritual takes at the end of a paying cast.
            usecomap(s.cnr, 0, v);
            return 1;
        case rfx_bless:
            Dbg_printf("maybe gainedbless\n");
            // The value is a percentage: GFARAND(100) gives 0..99, so 25 succeeds a quarter of the
            // time.
            if (GFARAND(100) < v) {
                Dbg_printf("gainedbless\n");
                gainblessfx(s.p, s.interactive);
            }
            return 1;
        default:
            (void)raw;
            return 0;
    }
}

// The world codes.
static i32 worldcode(caststate& s, i32 code, i32 v, i64 raw) {
    switch (code) {
        case rfx_sound:
            if (output_bool) soundfx(v);
            return 1;
        case rfx_squareflag:
            if (!onmap(s.tx, s.ty)) return offmap();
            // Reads raw rather than v because the value is a bit mask; its low 32 bits are added
            // to the flags already set.
            square[s.tx][s.ty].spec |= static_cast<u32>(raw);
            notealteredsquare(s.tx, s.ty);
            return 1;
        case rfx_terrain:
            alterterrainif(s.tx, s.ty, -1, -1, v);
            return 1;
        case rfx_oldforest:
            alterterrainif(s.tx, s.ty, 2, -1, 130);
            alterterrainif(s.tx, s.ty, 4, -1, 131);
            return 1;
        case rfx_ench:
        case rfx_globalench: {
            const bool global = code == rfx_globalench;
            if (!global && !onmap(s.tx, s.ty)) return offmap();
            // A full table lays nothing: the cast fails before it is paid.
            if (newench(s.u, v, global ? -2 : s.tx, global ? -2 : s.ty, 0, 999, s.rnr) < 0) {
                Dbg_printf("ritual aborted, no room for the enchantment\n");
                return -2;
            }
            // An enchantment laid on the caster's own square also takes that square for the
            // caster's player, unless its owner is on the same team. Global enchantments and other
            // squares change no owner.
            if (!global && s.tx == s.cx && s.ty == s.cy) {
                i32 o = getsquareowner(s.tx, s.ty);
                if (!sameteam(o, s.p)) conqueredsquare(s.tx, s.ty, s.p);
            }
            return 1;
        }
        case rfx_portal: {
            Dbg_printf("makeportal %d,%d\n", s.tx, s.ty);
            if (!onmap(s.tx, s.ty)) return offmap();
            // Drawn once per cast, from 1000 to 10999, and kept in the caststate. Two portal
            // entries with value 1000 therefore give both squares the same number, while other
            // values are used as the number itself.
            if (s.portalnr == 0) s.portalnr = 1000 + GFARAND(10000);
            i32 nr = v == 1000 ? s.portalnr : v;
            square[s.tx][s.ty].portal = static_cast<i16>(nr);
            square[s.tx][s.ty].knownby[s.p] = 2;
            notealteredsquare(s.tx, s.ty);
            // Value 0 stores 0 as the square's portal and skips the search for exits.
            if (v > 0) {
                i32 n = senseportalnbr(s.p, nr);
                if (n > 0 && output_bool) bulletin2(1000, "%d unknown portal exit was sensed.", n);
            }
            return 1;
        }
        case rfx_planeswap: {
            if (v > 5 || v < 0) bug("bad planeswap dst");
            i32 q = coord2plane(s.tx, s.ty);
            if (q < 0) bug("bad planeswap src");
            // A square on plane 0 goes to plane v, one on another plane goes to plane 0. The
            // offset from the plane's origin is kept: x 130 with origins 100 and 300 becomes 330.
            i32 d = q == 0 ? v : 0;
            locationswap(s.tx, s.ty, s.tx - plane[q].x + plane[d].x, s.ty - plane[q].y + plane[d].y);
            return 1;
        }
        case rfx_teleport:
            // Value 2 moves the casting commander; other values move tunit, which earlier entries
            // may have changed.
            if (v == 2)
                teleportcom(s.cnr, s.tx, s.ty);
            else
                teleportunit(s.tunit, s.tx, s.ty);
            return 1;
        case rfx_reducetown:
            // Works on the caster's square. A town that cannot be reduced aborts the cast before
            // payment, so this code can serve as a price.
            if (reducetown(s.p, s.cx, s.cy, 1) < 1) {
                Dbg_printf("ritual aborted, failed to reduce town\n");
                return -3;
            }
            return 1;
        case rfx_destroyterr:
            if (GFARAND(100) < v) destroyterr(s.p, s.cx, s.cy);
            return 1;
        case rfx_scry:
            // The value is in tenths: 35 gives a radius of 3.5.
            doscry(s.p, s.tx, s.ty, 0, 1, static_cast<f32>(v) * 0.1f);
            if (s.interactive) centerview(s.tx, s.ty);
            Dbg_printf("scryed at %s (r %d)\n", locationstr(s.tx, s.ty), v);
            return 1;
        case rfx_scatterscry:
            doscatterscry(s.p, s.tx, s.ty, v, v / 5);
            if (s.interactive) centerview(s.tx, s.ty);
            return 1;
        default:
            return 0;
    }
}

i32 performritualcode(caststate& s, i32 code, i64 raw) {
    const i32 v = static_cast<i32>(raw);
    // A negative answer also ends the search, so an abort in one group is never passed on to the
    // next.
    i32 res = summoncode(s, code, v);
    if (res == 0) res = unitcode(s, code, v, raw);
    if (res == 0) res = worldcode(s, code, v, raw);
    return res;
}
