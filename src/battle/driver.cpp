// The battle driver and the aftermath of a battle.
#include "battle/driver.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "base/files.h"
#include "base/dbg.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "gui/mainevent.h"
#include "battle/battlefield.h"
#include "battle/damage.h"
#include "battle/deploy.h"
#include "battle/replay.h"
#include "battle/rounds.h"
#include "battle/afflict.h"
#include "battle/area.h"
#include "battle/park.h"
#include "battle/strike.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/deadgems.h"
#include "world/elimination.h"
#include "world/equip.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/worldrec.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitslots.h"
#include "worldgen/randloc.h"

void charmaftermath(i32 x, i32 y, i32 winner) {
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.x != UNITX_LEFTBATTLE) continue;
        i32 c = unit2com(u);
        if (c >= 0) removeallfollowers(c);
        Dbg_printf("charmaftermath %s (%d), owner %d, winner %d\n", unitname(u), u, r.owner, winner);
        if (sameteam(r.owner, winner)) {
            r.x = x;
            r.y = y;
        } else {
            hit(u, 9999);
        }
    }
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.x != UNITX_BANISHED) continue;
        i32 c = unit2com(u);
        if (c >= 0) removeallfollowers(c);
        setfollowing(u, -1);
        i32 nx = -1, ny = -1;
        randomlocation2(isdemon(u) ? 2 : 3, 1, 0, 0, -1, -1, &nx, &ny);
        r.x = nx;
        r.y = ny;
        Dbg_printf("banishaftermath %s -> %d,%d\n", unitname(u), nx, ny);
    }
    unswallow(-1, x, y);
}

void fightaftermath(i32 x, i32 y) {
    // Only the slots the parking left open: a parked record is empty (no life, no place, no
    // effects) and comes back whole after the battle.
    for (i32 slot = 0, u; (u = battleslot(slot)) >= 0; slot++)
        if (unit[u].x == UNITX_REGENERATING && unit[u].hp < 1) {
            Dbg_printf2("kill fail regen %s\n", unitname(u));
            killunit(u);
        }
    for (i32 slot = 0, u; (u = battleslot(slot)) >= 0; slot++) {
        unitrec& r = unit[u];
        if (!(r.aff & AFF_CHANGEDSIDE) || isstationary(u) || r.following >= 0 || unit2com(u) >= 0) continue;
        for (i32 k = 0; k < 1000; k++) {
            i32 c = getrandomcommander(x, y);
            if (c < 0) break;
            i32 b = com[c].unr;
            if (unit[b].owner == r.owner && unit[b].following < 0 && !isstationary(b) &&
                !(getres(b) & RES_NOTAGALONG)) {
                setfollowing(u, c);
                Dbg_printf2("%s tagalong %s\n", unitname(u), fullcomname(c));
                break;
            }
        }
    }
    for (i32 slot = 0, u; (u = battleslot(slot)) >= 0; slot++) {
        removetempeffects(u);
        if (unit[u].hp > 0 && unit[u].x == x && unit[u].y == y) gainxp(u, 1);
    }
    bgchanged();  // the temporary forms are gone
    for (i32 slot = 0, u; (u = battleslot(slot)) >= 0; slot++) {
        if (unit[u].hp < 1 || unit[u].x != x || unit[u].y != y) continue;
        i32 k = getunitfx(u, fx_mirrorillusions, 0);
        if (k <= 0) continue;
        while (getunitfx(u, fx_images, 1) < getunitfx(u, fx_maximages, 1)) {
            i32 v = getrandomunit2(x, y, fx_illusionkind, k, k);
            if (v < 0) break;
            killunit(v);
            setufx(u, fx_images, getufx(u, fx_images) + 1);
        }
    }
    for (i32 slot = 0, u; (u = battleslot(slot)) >= 0; slot++) {
        if (unit[u].hp < 1 || unit[u].x != x || unit[u].y != y) continue;
        i32 k = getunitfx(u, fx_mirrorkind, 0);
        if (k <= 0 || getunitfx(u, fx_images, 1) != 0) continue;
        i32 m = getmonwithfx(fx_mirror, k, k);
        if (m >= 0) unit[u].mnr = static_cast<i16>(m);
    }
    dontfollowdeadones();
}

static void sides(i32 x, i32 y) {
    squarerec& sq = square[x][y];
    i32 att = sq.attacker, def = sq.defender;
    if (att >= 0 && def >= 0 && !sameteam(att, def)) return;
    Dbg_printf("doallfights att%d def%d sameteam%d\n", att, def, sameteam(att, def));
    calcarmyhere(x, y);
    if (getarmyhere(x, y) != -1) {
        sq.attacker = -1;
        return;
    }
    def = sq.defender;
    att = sq.attacker;
    if (def >= 0 && countarmy(def, x, y, -1, 0) <= 0) def = -1;
    if (att >= 0 && (countarmy(att, x, y, -1, 0) <= 0 || sameteam(att, def))) att = -1;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (countarmy(p, x, y, -1, 0) <= 0) continue;
        if (def < 0 && !sameteam(p, att))
            def = p;
        else if (att < 0 && !sameteam(p, def))
            att = p;
    }
    sq.attacker = static_cast<i16>(att);
    sq.defender = static_cast<i16>(def);
}

// Writes the deployed battle to the report file of the temporary directory and reads it back; the
// bytes, or none when it could not be written whole or holds another battle.
static std::vector<u8> writereplay() {
    std::vector<u8> bytes;
    char path[FILEPATH_SIZE + 32];
    if (!filepath_temp[0] ||
        snprintf(path, sizeof path, "%s/tmp_cbat.vcr", filepath_temp) >= static_cast<i32>(sizeof path))
        return bytes;
    if (!savefight(path)) return bytes;
    i32 seed = -1, rx = -1, ry = -1;
    if (!replayheader(path, &seed, &rx, &ry) || seed != fight_seed || rx != fight_xpos || ry != fight_ypos)
        return bytes;
    FILE* f = openregularfile(path, -1);
    if (!f) return bytes;
    u8 buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    if (ferror(f)) bytes.clear();
    fclose(f);
    return bytes;
}

// True while the world stands as the driver's last consistency check left it: since then only the
// contested squares' sides and counts (square records and the army cache, which the check at level 1
// does not read) and the units' reload counters were written. A check of such a world finds and
// changes nothing (its only repairs cut followers loose, which no check then finds again).
static bool checkedsince = false;

static void drivercheck(const char* tag) {
    if (checkedsince && !playerfxcheck) return;
    bugcheck(tag, 1);
    checkedsince = true;
}

// One battle on (x, y); false when the sides cannot be made out.
static bool fightone(i32 x, i32 y) {
    sides(x, y);
    squarerec& sq = square[x][y];
    Dbg_printf("doallfights att%d def%d\n", sq.attacker, sq.defender);
    if (sq.attacker < 0 || sq.defender < 0) return false;
    fight_attacker = sq.attacker;
    fight_defender = sq.defender;
    fight_xpos = x;
    fight_ypos = y;
    fight_seed = realrand(100000);
    i32 entry[MAXPLAYERS] = {};
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        for (i16& l : r.reload) l = 0;
        if (r.hp <= 0 || r.x != x || r.y != y || r.owner < 0 || r.owner >= MAXPLAYERS || entry[r.owner]) continue;
        if (unitisdefender(u, x, y))
            entry[r.owner] = 2;
        else if (unitisattacker(u, x, y))
            entry[r.owner] = 1;
    }
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (!entry[p] && getknownby(p, x, y) == 3) entry[p] = 3;
    bool shown = false;
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (entry[p] && controller[p] == CONTROLLER_HUMAN) shown = true;
    output_bool = shown ? 1 : 0;
    delay = shown ? 400000 : 0;
    drivercheck("before fight");
    checkedsince = false;
    highestbattleloot = -1;
    if (!switch_padmode) parknonparticipants(x, y);
    // The commanders fighting here, so that each one slain is put to the other side's account.
    struct fighter {
        i32 cnr, unr, owner;
    };
    std::vector<fighter> fighters;
    for (i32 c = 0; c <= lastcom(); c++) {
        i32 u = com[c].unr;
        if (u >= 0 && u < MAXUNITS && unit[u].hp > 0 && unit[u].x == x && unit[u].y == y)
            fighters.push_back({c, u, unit[u].owner});
    }
    RANDOMIZE(static_cast<std::uint32_t>(fight_seed));
    calculatefort(x, y, 0);
    calculateranks(-1, x, y);
    i32 dead1 = getdead(x, y, 1);
    // The report carries this battle's replay as bytes read back at once, so a later battle that
    // writes the same file never changes it; a replay that could not be kept leaves it empty.
    std::vector<u8> replay;
    if (usebattlereports && output_bool) replay = writereplay();
    if (switch_server || usebattlereports) {
        output_bool = 0;
        delay = 0;
    }
    const bool shownlive = output_bool != 0;
    if (shownlive) announcebattle();
    fightthefight(x, y);
    if (usebattlereports) {
        static const char* const texts[4] = {"", "There has been a battle in a %s", "You were attacked in a %s",
                                             "You have observed a battle in a %s"};
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            if (!entry[p] || (controller[p] != 0 && controller[p] != -3)) continue;
            char text[300];
            snprintf(text, sizeof text, texts[entry[p]], getterrname(x, y));
            if (replay.empty())
                snprintf(text + strlen(text), sizeof text - strlen(text), ". No replay of this battle was kept.");
            hook_newmessage(-1, p, x, y, 3, -1, "Battle Report", text);
            if (battle_attachreplay)
                battle_attachreplay(p, replay.empty() ? nullptr : replay.data(), static_cast<i32>(replay.size()));
        }
    }
    i32 olddef = fight_defender, oldatt = fight_attacker;
    for (const fighter& f : fighters) {
        if (com[f.cnr].unr == f.unr && unit[f.unr].hp > 0) continue;
        i32 killer = fight_winner >= 0 && !sameteam(fight_winner, f.owner) ? fight_winner
                     : sameteam(f.owner, oldatt)                           ? olddef
                                                                           : oldatt;
        notecommanderloss(f.owner, killer, 1);
    }
    if (!switch_padmode) restorenonparticipants();
    calcarmyhere(x, y);
    Dbg_printf("aftermath ah%d def%d so%d\n", getarmyhere(x, y), sq.defender, fight_seed);
    if (getarmyhere(x, y) == -1) {
        sq.defender = static_cast<i16>(countarmy(olddef, x, y, -1, 0) > 0   ? olddef
                                       : countarmy(oldatt, x, y, -1, 0) > 0 ? oldatt
                                                                            : -1);
        sq.attacker = -1;
    } else {
        sq.spec &= ~(SPEC_AMBUSH | SPEC_INDOORS);
    }
    charmaftermath(x, y, sq.defender);
    dontfollowdeadones();
    calcarmyhere(x, y);
    conquestinbattle = 1;
    maybeconqsquare(x, y);
    conquestinbattle = 0;
    i32 grown = getdead(x, y, 1) - dead1;
    if (grown > 0) peoplehavedied(x, y, grown);
    if (shownlive) SetMainEventMode(MODE_MENU);
    i32 d = sq.defender;
    if (d >= 0) {
        if (fight_spoils > 0) {
            addresources(d, 0, fight_spoils);
            char text[100];
            snprintf(text, sizeof text, "The spoils of war was worth %d gold coins.", fight_spoils);
            hook_newmessage(-1, d, -1, -1, 0, -1, "Spoils of War", text);
            fight_spoils = 0;
        }
        if (d != 16)
            for (i32 i = 0; i <= highestbattleloot && i < 100; i++) founditem(x, y, battleloot[i], 1);
    }
    highestbattleloot = -1;
    delay = 400000;
    dontfollowdeadones();
    removedeadplayers();
    dontfollowdeadones();
    calcarmyhere(x, y);
    bugcheck("after fight", 1);
    checkedsince = true;
    return true;
}

// Before a battle shown live: the map view turns to the one human (the menu backdrop when there
// are several, so that none sees another's map) and a box names the two sides.
void announcebattle() {
    const i32 h = world.singlehuman;
    if (h >= 0) {
        mapviewplayer = h;
        view_unr = -1;
        view_destx = -1;
    } else {
        SetMainEventMode(MODE_MENU);
    }
    // The tip of the turn would lie over the bottom of the field for the whole battle: it fades.
    DeactivateTip();
    const char* def = playername(fight_defender);
    if (def[0])
        boxmsg("%s attacking %s", playername(fight_attacker), def);
    else
        boxmsg("%s attacking p%d", playername(fight_attacker), fight_defender);
}

// The first of column[from .. n - 1] marked for a battle, n when none: blocks of 16 squares are
// tested at once, as most columns hold none.
static i32 nextbattlesquare(const u16* column, i32 from, i32 n) {
    i32 y = from;
    for (; y + 16 <= n; y += 16) {
        bool any = false;
        for (i32 k = 0; k < 16; k++) any |= column[y + k] == ARMYHERE_BATTLE;
        if (any) break;
    }
    for (; y < n; y++)
        if (column[y] == ARMYHERE_BATTLE) return y;
    return n;
}

void doallfights() {
    Dbg_printf("doallfights\n");
    bugcheck("daf", 1);
    checkedsince = true;
    // The battles make units (summons, gates, images): freeman answers from the index of free
    // records, not by a scan past the thousands of parked ones. The month's end holds one already;
    // the tests' whole-table scans leave freeman its scan.
    std::optional<unitslotscope> slots;
    if (!wholetablescans) slots.emplace();
    i32 savedoutput = output_bool;
    // The squares on the map, in order; getarmyhere's answer read from the cache in place, for the
    // tens of thousands of squares of a large world after every slot: only one marked for a battle
    // is looked at. A battle may mark squares further on, so the next is sought after each.
    const i32 w = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX;
    const i32 h = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    for (i32 x = 0; x < w; x++)
        for (i32 y = 0; (y = nextbattlesquare(armyhere[x], y, h)) < h; y++) {
            // A square whose battles leave it contested is fought again; a stack that cannot all
            // stand on the field may need several battles, but never endlessly.
            for (i32 n = 0; getarmyhere(x, y) == -1 && n < 1000; n++) {
                if (!fightone(x, y)) break;
                output_bool = savedoutput;
                if (getarmyhere(x, y) == -1) calcattacker(x, y);
            }
        }
    output_bool = savedoutput;
    // Since the check on entry or after the last battle only sides and counts were written.
    drivercheck("exit daf");
    checkedsince = false;  // the world goes on changing until the next call
}
