// The saved game's writer and its checked reader. A file from outside is untrusted (saves travel
// between players and over the network): every count and index is checked before use, and a load
// that fails anywhere puts the rows of the saved-state table back as they were before it began.
#include "persist/savegame.h"

#include <cerrno>
#include <cstddef>
#include <cstdarg>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/dbg.h"
#include "base/encode.h"
#include "base/paths.h"
#include "base/platform.h"
#include "magic/enchant.h"
#include "magic/enchio.h"
#include "persist/mods.h"
#include "base/heap.h"
#include "mapview/statistics.h"
#include "ui/messages.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/recordio.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitslots.h"
#include "world/wander.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "worldgen/planeknown.h"

// Holds the version of the file being read while load works through its sections. load puts the
// former value back afterwards, whether the load succeeded or was refused.
i32 loadedfilever = SAVE_VERSION;
// Path of the last game that loaded successfully. load writes it as one of its last steps, so a
// refused load leaves the former path in place.
char ls_loadedgame[2500];

namespace {

// The reason of the last refusal, one buffer shared by the readers and writers here. save and load
// empty it when they begin, so that an old reason is not taken for a new one.
char lasterror[512];

constexpr i32 MARK_EXTRA = 106;  // the closing section of the rows the sections above leave out
constexpr i32 MARK_EXTRAEND = 107;
constexpr i32 MODS_MARK = 8748;
constexpr i32 PLANE_MAGIC = 7734;
// Number of income values written for each slot and turn. It is stored in the file too, so
// getstatistics can read a file that holds more or fewer of them.
constexpr i32 INCOMEKINDS = 13;
// 16,777,216 bytes. getmessages compares the stored length with this before it allocates anything.
constexpr i32 MAXATTACHMENT = 16 << 20;  // a battle replay, the only attachment, stays far below

// The stream's end and error flags stay set once raised. A run of plain getint or getshort calls
// can therefore be followed by one call of this, as long as none of the values is used before it.
bool ended(FILE* f) { return feof(f) || ferror(f); }

// Reads an int marker; 0 (with the text as the reason) when it is not the value expected.
i32 marker(FILE* f, i32 want, const char* text) {
    // The end of the file is tested before the value, so a file cut short is reported as such and
    // not as a damaged one.
    const i32 v = getint(f);
    if (ended(f)) return refuse("The saved game ends early (%s).", text);
    if (v != want) return refuse("The saved game is damaged (%s).", text);
    return 1;
}

// The shorts, ints and strings of the sections, each checked for the end of the file.
bool readshort(FILE* f, i32* v) {
    *v = getshort(f);
    return !ended(f);
}
bool readint(FILE* f, i32* v) {
    *v = getint(f);
    return !ended(f);
}
bool readstring(FILE* f, char* dst, i32 limit) { return getnstring_checked(dst, f, limit) == 1; }

// Counts the items in front of the first negative entry, four at most. A square holding four items
// has no -1 behind them, so the limit is what ends the loop there.
u32 itemcount(i32 x, i32 y) {
    u32 n = 0;
    while (n < 4 && itemhere[x][y][n] >= 0) n++;
    return n;
}

}  // namespace

// Takes a byte copy of each row of the state table, plus the enabled flag of each listed mod. It
// is built before a load changes anything, and restore() is its counterpart.
statesnapshot::statesnapshot() {
    for (i32 k = 0; k < statetablerows; k++) {
        const staterow& r = statetable[k];
        // A switch row gets an empty pointer instead of being left out, so that copy[k] still
        // belongs to statetable[k]. restore() skips the empty ones.
        if (r.kind == STATE_SWITCH) {
            copy.emplace_back();
            continue;
        }
        copy.emplace_back(new char[r.bytes]);
        memcpy(copy.back().get(), r.addr, r.bytes);
    }
    for (i32 i = 0; i <= highestmod && i < MAXMODS; i++) enabled.push_back(moddata[i].enabled ? 1 : 0);
}

// Puts the rows back first, then the mod flags, and then brings up to date what depends on either.
// The mods are read again only if some flag differs from the one remembered, which spares a
// refused load from rereading the mod files when the set of mods is the same.
void statesnapshot::restore() {
    for (i32 k = 0; k < statetablerows; k++)
        if (copy[k]) memcpy(statetable[k].addr, copy[k].get(), statetable[k].bytes);
    bool modschanged = false;
    for (size_t i = 0; i < enabled.size(); i++)
        if ((moddata[i].enabled ? 1 : 0) != enabled[i]) {
            modschanged = true;
            moddata[i].enabled = enabled[i];
        }
    // The content tables follow the mods enabled.
    if (modschanged) {
        // Mods are applied on top of the original tables, so the tables are reset before the
        // enabled mods run. Without the reset, the changes of a mod that is now disabled would
        // stay.
        resetmods();
        runenabledmods(2);
    }
    unitslotsrebuild();
    playerfxchanged();
    hook_clearmiucache();
}

// Writes the new contents to path + ".new" and renames that file over path once all of it has been
// written. Until the rename the old file is untouched, and on failure the temporary file is
// removed. The callback reports nothing itself: a failed write inside it shows up through ferror.
// Returns 1, or 0 with the reason set.
i32 writesafely(const char* path, const std::function<void(FILE*)>& write, bool durable) {
    // The temporary file lies beside the old one, so that the rename cannot cross file systems.
    const std::string tmp = std::string(path) + ".new";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return refuse("Cannot write '%s': %s.", tmp.c_str(), strerror(errno));
    // A buffer of 65,536 bytes, since the writers put out many tiny values. setvbuf has to come
    // before the first read or write on the stream.
    setvbuf(f, nullptr, _IOFBF, 1 << 16);
    write(f);
    // The order matters: fflush hands the buffered bytes to the system, and fsync, called when
    // durable is set, then forces them to the disk. Calling fsync first would miss what is still
    // in the buffer.
    bool ok = fflush(f) == 0 && !ferror(f) && (!durable || fsync(fileno(f)) == 0);
    const int err = errno;
    // fclose stands on the left of && so that the stream is closed even when an earlier step has
    // failed.
    ok = fclose(f) == 0 && ok;
    if (ok && rename(tmp.c_str(), path) == 0) return 1;
    // If the file was written and closed well, the rename failed and errno is its reason;
    // otherwise the value kept from before fclose counts. It is read here because remove() below
    // may change errno.
    const int why = ok ? errno : err;
    remove(tmp.c_str());
    return refuse("Saving '%s' failed: %s.", path, why ? strerror(why) : "write error");
}

// Formats the reason into lasterror, cut to 511 characters, and returns 0, so that a reader can
// fail with "return refuse(...)". The result of loaderror() must not be passed as an argument,
// because it is the very buffer being written.
i32 refuse(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(lasterror, sizeof lasterror, fmt, ap);
    va_end(ap);
    return 0;
}

// Returns the shared buffer itself, not a copy; the next refusal overwrites it.
const char* loaderror() { return lasterror; }

// ---- the world section ----

void putworld(FILE* f) {
    for (i32 e = 0; e < MAXEVENTS; e++) {
        if (world.trigger[e] == TRIGGER_END) continue;
        putshort(e, f);
        putshort(world.trigger[e], f);
        for (i32 k = 0; k < 4; k++) {
            putshort(world.tparam[e][k], f);
            putshort(world.eparam[e][k], f);
        }
        putstring_checked(world.ename[e], f);
        putshort(world.effect[e], f);
        putstring_checked(world.etext[e], f);
    }
    putshort(-1, f);
    putshort(world.showflags, f);
    putshort(world.startcitadels, f);
    putint(world.commoncause, f);
    putshort(world.scoregraphs, f);
    putshort(world.singlehuman, f);
    putint(world.tithes, f);
    putint(world.seals, f);
    putint(world.riders, f);
}

i32 getworld(FILE* f) {
    for (;;) {
        i32 e;
        if (!readshort(f, &e)) return refuse("The saved game ends inside its map events.");
        if (e == -1) break;
        if (e < 0 || e >= MAXEVENTS) return refuse("The saved game holds a map event numbered %d.", e);
        i32 v;
        if (!readshort(f, &v)) return refuse("The saved game ends inside map event %d.", e);
        world.trigger[e] = static_cast<u16>(v);
        for (i32 k = 0; k < 4; k++) {
            // These shorts are not checked one by one: if the file ends among them, the string
            // read after them fails.
            world.tparam[e][k] = static_cast<i16>(getshort(f));
            world.eparam[e][k] = static_cast<i16>(getshort(f));
        }
        if (!readstring(f, world.ename[e], EVENTTEXT)) return refuse("The saved game ends inside map event %d.", e);
        world.effect[e] = static_cast<i16>(getshort(f));
        if (!readstring(f, world.etext[e], EVENTTEXT)) return refuse("The saved game ends inside map event %d.", e);
    }
    world.showflags = static_cast<i16>(getshort(f));
    world.startcitadels = static_cast<i16>(getshort(f));
    world.commoncause = getint(f);
    world.scoregraphs = static_cast<i16>(getshort(f));
    world.singlehuman = static_cast<i16>(getshort(f));
    world.tithes = getint(f);
    world.seals = getint(f);
    world.riders = getint(f);
    if (ended(f)) return refuse("The saved game ends inside its world settings.");
    // -1 is accepted and means that no slot is named; other values must be a valid slot number.
    if (world.singlehuman < -1 || world.singlehuman >= MAXPLAYERS)
        return refuse("The saved game names slot %d as its single human.", world.singlehuman);
    return 1;
}

// ---- items on squares ----

void putitemhere(FILE* f) {
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++) {
            if (itemhere[x][y][0] < 0) continue;
            putshort(x, f);
            putshort(y, f);
            for (u32 k = 0; k < itemcount(x, y); k++) putshort(itemhere[x][y][k], f);
            putshort(-1, f);
        }
    putshort(-2, f);
}

i32 getitemhere(FILE* f) {
    // The whole array is emptied, not just the part inside the world, because the file names only
    // squares that hold items; items of the former game would otherwise remain on the rest.
    for (auto& column : itemhere)
        for (auto& cell : column)
            for (i16& it : cell) it = -1;
    for (;;) {
        i32 x, y;
        if (!readshort(f, &x)) return refuse("The saved game ends inside the items on the map.");
        if (x == -2) return 1;
        if (!readshort(f, &y)) return refuse("The saved game ends inside the items on the map.");
        if (!onmap(x, y)) return refuse("The saved game puts items on square %d, %d, outside the world.", x, y);
        // Runs until the file gives -1. The -1 is stored as well when it falls within the first
        // four places, so a shorter list is closed properly. Items past the fourth are still read
        // and checked, which keeps the reader in step with the file.
        for (i32 n = 0;; n++) {
            i32 it;
            if (!readshort(f, &it)) return refuse("The saved game ends inside the items on the map.");
            if (it != -1 && !itemvalid(it)) return refuse("The saved game holds an item numbered %d.", it);
            if (n < 4) itemhere[x][y][n] = static_cast<i16>(it);
            if (it == -1) break;  // items after the fourth are dropped
        }
    }
}

// ---- units and commanders ----

void putunits(FILE* f, i32 all) {
    for (i32 u = 0; u <= lastunit(); u++) {
        if (!all && unit[u].hp < 1 && unit[u].owner < 0) continue;
        putint(u, f);
        putunit(u, f);
    }
    putint(-1, f);
}

i32 getunits(FILE* f) {
    for (;;) {
        i32 u;
        if (!readint(f, &u)) return refuse("The saved game ends inside its units.");
        if (u < 0) break;
        if (u >= MAXUNITS) return refuse("The saved game holds a unit numbered %d.", u);
        // The record is read into a local copy and checked there, so a damaged one is refused
        // before it reaches the unit table.
        unitrec r;
        if (!getunit_checked(&r, f)) return refuse("Unit %d of the saved game is damaged.", u);
        // A negative x is let through without a look at y: such a unit is on no square.
        if (r.x >= 0 && !onmap(r.x, r.y)) return refuse("Unit %d of the saved game stands outside the world.", u);
        if (u > highestunit) {
            // Numbers the file skipped become empty records. If highestunit is 4 and unit 8 comes
            // next, units 5 to 7 are reset here, and highestunit becomes 8.
            for (i32 k = highestunit + 1; k < u; k++) resetunit(k);
            highestunit = u;
        }
        // The battle working fields behind the stored ones start as in an empty record.
        resetunit(u);
        memcpy(&unit[u], &r, offsetof(unitrec, facing));
    }
    return 1;
}

void putcoms(FILE* f, i32 all) {
    for (i32 c = 0; c <= lastcom(); c++) {
        if (!all && com[c].unr < 0) continue;
        putint(c, f);
        putcom(c, f);
    }
    putint(-1, f);
}

// Reads numbered records up to a negative number. Part of what is stored for a commander goes into
// separate arrays instead of comrec, so getcom_checked delivers it in plan, and it is spread over
// those arrays afterwards.
i32 getcoms(FILE* f) {
    for (;;) {
        i32 c;
        if (!readint(f, &c)) return refuse("The saved game ends inside its commanders.");
        if (c < 0) break;
        if (c >= MAXCOMMANDERS) return refuse("The saved game holds a commander numbered %d.", c);
        comrec r;
        i16 plan[COMRECORD_AIFIELDS];
        if (!getcom_checked(&r, f, plan)) return refuse("Commander %d of the saved game is damaged.", c);
        if (c > highestcommander) {
            // As with units, the numbers between the old highest commander and this one are marked
            // free, with unr -1 and a placeholder name.
            for (i32 k = highestcommander + 1; k < c; k++) {
                com[k].unr = -1;
                snprintf(com[k].name, sizeof com[k].name, "<no com>");
            }
            highestcommander = c;
        }
        // The planning fields are stored column by column: complanrow(k) is the array of field k,
        // indexed by commander. Where it gives null, the value read is dropped.
        com[c] = r;
        for (i32 k = 0; k < COMRECORD_AIFIELDS; k++)
            if (i16* row = complanrow(k)) row[c] = plan[k];
    }
    return 1;
}

// ---- player records ----

void putshop(i32 p, FILE* f) {
    const cultrec& c = cult[p];
    const i32 high = c.shophigh < MAXSHOP ? c.shophigh : MAXSHOP - 1;
    putint(high, f);
    for (i32 k = 0; k <= high; k++) {
        putint(c.shopmnr[k], f);
        putint(c.shopnbr[k], f);
        putmany(c.shopcost[k], 4, 13, f);
        putint(c.shopflags[k], f);
        putint(c.shoploc[k], f);
        putstring_checked(c.shopname[k], f);
        putstring_checked(c.shopfrom[k], f);
    }
}

i32 getshop(i32 p, FILE* f) {
    cultrec& c = cult[p];
    i32 high;
    if (!readint(f, &high)) return refuse("The saved game ends inside player %d's offers.", p);
    if (high < -1 || high >= MAXSHOP) return refuse("Player %d of the saved game has %d offers.", p, high + 1);
    c.shophigh = high;
    for (i32 k = 0; k <= high; k++) {
        c.shopmnr[k] = getint(f);
        c.shopnbr[k] = getint(f);
        getmany(c.shopcost[k], 4, 13, f);
        c.shopflags[k] = getint(f);
        c.shoploc[k] = getint(f);
        if (!readstring(f, c.shopname[k], 48) || !readstring(f, c.shopfrom[k], 48))
            return refuse("The saved game ends inside player %d's offers.", p);
        // Monster types are checked against the tables as they stand now. readsections has run the
        // file's own mods by this time, so a type is judged by the tables of the saved game.
        if (c.shopmnr[k] < 0 || c.shopmnr[k] > highestmonster || c.shopmnr[k] >= MAXMONSTERS)
            return refuse("Player %d of the saved game offers monster type %d.", p, c.shopmnr[k]);
    }
    return 1;
}

namespace {

// Writes one player's record. The income cache is left out; getplayer empties it. The order of the
// fields is the format, so a change here needs the same change in getplayer.
void putplayer(i32 p, FILE* f) {
    const cultrec& c = cult[p];
    putstring_checked(c.name, f);
    putmany(c.res, 4, 13, f);
    putshort(c.team, f);
    putshort(c.ailevel, f);
    putshort(c.trade, f);
    putshort(c.overprice, f);
    putint(c.maincom, f);
    for (const fxpair& b : c.bless) {
        putint(b.code, f);
        putint(b.value, f);
    }
    putshop(p, f);
    putint(c.blesscount, f);
    putint(c.favor, f);
    for (f32 v : c.color) putfloat(v, f);
}

i32 getplayer(i32 p, FILE* f) {
    cultrec& c = cult[p];
    if (!readstring(f, c.name, sizeof c.name)) return refuse("The saved game ends inside player %d.", p);
    getmany(c.res, 4, 13, f);
    c.team = static_cast<i16>(getshort(f));
    c.ailevel = static_cast<i16>(getshort(f));
    c.trade = static_cast<i16>(getshort(f));
    c.overprice = static_cast<i16>(getshort(f));
    c.maincom = getint(f);
    for (fxpair& b : c.bless) {
        b.code = getint(f);
        b.value = getint(f);
    }
    if (ended(f)) return refuse("The saved game ends inside player %d.", p);
    // This tests the range alone. Whether the commander is one the file holds is tested by
    // checklinks, once everything has been read.
    if (c.maincom < -1 || c.maincom >= MAXCOMMANDERS)
        return refuse("Player %d of the saved game has commander %d as its leader.", p, c.maincom);
    if (c.ailevel < 0 || c.ailevel > 10) return refuse("Player %d of the saved game plays at level %d.", p, c.ailevel);
    if (!getshop(p, f)) return 0;
    c.blesscount = getint(f);
    c.favor = getint(f);
    for (f32& v : c.color) v = getfloat(f);
    if (ended(f)) return refuse("The saved game ends inside player %d.", p);
    // The cache is not in the file, so its entries are set to -1; otherwise the figures of the
    // former game would stay.
    for (i32& v : c.inccache) v = -1;
    return 1;
}

}  // namespace

// ---- planes ----

void putplane(i32 i, FILE* f) {
    putshort(PLANE_MAGIC, f);
    putstring_checked(plane[i].name, f);
    putint(plane[i].x, f);
    putint(plane[i].y, f);
    putint(plane[i].w, f);
    putint(plane[i].h, f);
}

i32 getplane(i32 i, FILE* f) {
    planerec& r = plane[i];
    i32 m;
    if (!readshort(f, &m)) return refuse("The saved game ends inside its planes.");
    if (m != PLANE_MAGIC) return refuse("The saved game is damaged (bad plane magic).");
    if (!readstring(f, r.name, sizeof r.name)) return refuse("The saved game ends inside its planes.");
    r.x = getint(f);
    r.y = getint(f);
    r.w = getint(f);
    r.h = getint(f);
    if (ended(f)) return refuse("The saved game ends inside its planes.");
    if (r.x < 0 || r.y < 0 || r.w < 1 || r.h < 1 || r.x + r.w > worldxsize || r.y + r.h > worldysize)
        return refuse("Plane %d of the saved game lies outside the world.", i);
    return 1;
}

// ---- statistics ----

// The statistics section stores its own slot list (a reader whose controllers differ reads it
// right), then the records of turns 0 .. last of those slots.
void putstatistics(FILE* f) {
    // The last turn with a record. Before the first turn gameturn is -1 and no records are
    // written; from turn MAXSTATTURNS on, the last index of the table is used.
    const i32 last = gameturn < 0 ? -1 : (gameturn < MAXSTATTURNS ? gameturn : MAXSTATTURNS - 1);
    putint(last, f);
    putint(INCOMEKINDS, f);
    i32 n = 0;
    // The slots are counted before any is listed because the reader needs the length of the list
    // first. The three loops must use the same test, or count, list and records would disagree.
    for (i32 p = 0; p < MAXPLAYERS; p++) n += statslot(p) ? 1 : 0;
    putint(n, f);
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (statslot(p)) putshort(p, f);
    for (i32 t = 0; t <= last; t++)
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            if (!statslot(p)) continue;
            const turnstatrec& r = turnstat[t];
            putshort(r.controller[p], f);
            putshort(r.citadels[p], f);
            putshort(r.commanders[p], f);
            putint(r.strength[p], f);
            putint(r.army[p], f);
            putint(r.strongest[p], f);
            for (i32 k = 0; k < INCOMEKINDS; k++) putint(r.income[k][p], f);
        }
}

// Reads the section by the sizes and the slot list it carries, not by the present state of the
// slots. Record k of each turn belongs to slots[k].
i32 getstatistics(FILE* f) {
    i32 last, kinds, n;
    if (!readint(f, &last) || !readint(f, &kinds) || !readint(f, &n))
        return refuse("The saved game ends inside its statistics.");
    if (last < -1 || last >= MAXSTATTURNS) return refuse("The saved game holds statistics of turn %d.", last);
    if (kinds < 0 || kinds > 64) return refuse("The saved game holds %d kinds of income.", kinds);
    if (n < 0 || n > MAXPLAYERS) return refuse("The saved game holds the statistics of %d slots.", n);
    i32 slots[MAXPLAYERS];
    for (i32 k = 0; k < n; k++) {
        if (!readshort(f, &slots[k])) return refuse("The saved game ends inside its statistics.");
        if (slots[k] < 0 || slots[k] >= MAXPLAYERS || slots[k] >= STATSLOTS)
            return refuse("The saved game holds the statistics of slot %d.", slots[k]);
    }
    // Turns after the last, slots the file does not list and kinds of income it lacks are left at
    // zero.
    memset(turnstat, 0, sizeof turnstat);
    for (i32 t = 0; t <= last; t++)
        for (i32 k = 0; k < n; k++) {
            turnstatrec& r = turnstat[t];
            const i32 p = slots[k];
            i32 c, cit, cmd;
            if (!readshort(f, &c) || !readshort(f, &cit) || !readshort(f, &cmd))
                return refuse("The saved game ends inside its statistics.");
            if (c < CONTROLLER_OUT || c > CONTROLLER_CLIENT2)
                return refuse("The saved game's statistics give slot %d controller %d.", p, c);
            r.controller[p] = static_cast<i16>(c);
            r.citadels[p] = static_cast<i16>(cit);
            r.commanders[p] = static_cast<i16>(cmd);
            r.strength[p] = getint(f);
            r.army[p] = getint(f);
            r.strongest[p] = getint(f);
            for (i32 i = 0; i < kinds; i++) {
                // All the stored kinds are read, but the first 13 are kept. With 15 kinds the last
                // two are read and dropped; with 10, kinds 10 to 12 stay zero.
                const i32 v = getint(f);
                if (i < INCOMEKINDS) r.income[i][p] = v;
            }
            if (ended(f)) return refuse("The saved game ends inside its statistics.");
            if (r.strongest[p] < -1 || r.strongest[p] >= MAXMONSTERS)
                return refuse("The saved game's statistics name monster type %d.", r.strongest[p]);
        }
    return 1;
}

// ---- mods ----

void putenabledmods(FILE* f) {
    putint(MODS_MARK, f);
    for (i32 i = 0; i <= highestmod && i < MAXMODS; i++)
        if (moddata[i].enabled) putstring_checked(moddata[i].name, f);
    putstring_checked("", f);
}

// Works in two steps: all names are looked up first, and the flags change only when each has been
// found. A missing mod therefore refuses the load with the flags as they were. A name listed twice
// sets its flag twice, with no further effect.
i32 getenabledmods(FILE* f) {
    i32 m;
    if (!readint(f, &m)) return refuse("The saved game ends inside its list of mods.");
    if (m != MODS_MARK) return refuse("The saved game is damaged (gem: bm).");
    std::vector<i32> want;
    for (;;) {
        char name[1000];
        if (!readstring(f, name, sizeof name)) return refuse("The saved game ends inside its list of mods.");
        if (!name[0]) break;
        i32 found = -1;
        for (i32 i = 0; i <= highestmod && i < MAXMODS && found < 0; i++)
            if (!strcmp(moddata[i].name, name)) found = i;
        if (found < 0) return refuse("Unable to find mod '%s'", name);
        want.push_back(found);
    }
    for (i32 i = 0; i <= highestmod && i < MAXMODS; i++) moddata[i].enabled = 0;
    for (i32 i : want) moddata[i].enabled = 1;
    // The tables go back to their original state before the file's mods run, whether or not the
    // set of mods changed. Later sections check monster types and classes against the result.
    resetmods();
    runenabledmods(2);
    return 1;
}

// ---- the closing section ----

// Every STATE_EXTRA row: its name, element size, element count and elements in little-endian order.
void putextrastate(FILE* f) {
    putint(MARK_EXTRA, f);
    for (i32 k = 0; k < statetablerows; k++) {
        const staterow& r = statetable[k];
        if (r.kind != STATE_EXTRA) continue;
        putstring_checked(r.name, f);
        putint(static_cast<i32>(r.elemsize), f);
        // The count is in elements: a row of 40 bytes with elements of 2 is written as 2 and 20.
        // The reader multiplies the two again to compare with its own row.
        putint(static_cast<i32>(r.bytes / r.elemsize), f);
        putmany(r.addr, static_cast<i32>(r.elemsize), static_cast<i32>(r.bytes / r.elemsize), f);
    }
    putstring_checked("", f);
    putint(MARK_EXTRAEND, f);
}

// Rows the file does not hold keep their values; a row the program does not know is read past.
i32 getextrastate(FILE* f) {
    if (!marker(f, MARK_EXTRA, "106")) return 0;
    for (;;) {
        char name[256];
        if (!readstring(f, name, sizeof name)) return refuse("The saved game ends inside its closing section.");
        if (!name[0]) break;
        i32 size, count;
        if (!readint(f, &size) || !readint(f, &count))
            return refuse("The saved game ends inside its closing section.");
        // These limits come before the multiplications below: the largest product allowed, 8 times
        // 67,108,864, is 536,870,912 and fits an i32.
        if ((size != 1 && size != 2 && size != 4 && size != 8) || count < 0 || count > (1 << 26))
            return refuse("The saved value '%s' has a bad size.", name);
        const staterow* r = findstaterow(name);
        // A name that exists in the table but is no STATE_EXTRA row is skipped like an unknown
        // one, so this section cannot overwrite rows of another kind.
        if (!r || r->kind != STATE_EXTRA) {
            Dbg_printf("load: skipping the saved value '%s'\n", name);
            getdummy(size * count, f);
            continue;
        }
        // Both the element size and the total must match, since getmany_checked writes straight
        // into the row. For a row of 40 bytes with elements of 2, only size 2 and count 20 pass.
        if (static_cast<u32>(size) != r->elemsize || static_cast<u32>(size) * static_cast<u32>(count) != r->bytes)
            return refuse("The saved value '%s' has another size than this program's.", name);
        if (!getmany_checked(r->addr, size, count, f))
            return refuse("The saved game ends inside its closing section.");
    }
    return marker(f, MARK_EXTRAEND, "107");
}

// ---- the whole file ----

namespace {

void putmessages(FILE* f);

// Writes everything after the magic number, which save() puts in front. savedstatedigest uses the
// same function, so a field added here also changes the digest. The order is the file format: load
// reads the version, and readsections must read the rest in exactly this order.
void writesections(FILE* f, const char* name) {
    putint(SAVE_VERSION, f);
    putstring_checked(name, f);
    putint(111, f);
    putenabledmods(f);
    // The reader takes these eight by position as h[0] to h[7]. The i32{...} conversions give the
    // list a single element type, which a braced list in a range-for needs.
    for (i32 v : {worldxsize, worldysize, highestunit, highestcommander, i32{season}, i32{seasondelay}, gameturn,
                  activeplayer})
        putint(v, f);
    putshort(usebattlereports, f);
    putint(crusadetargetp, f);
    putint(111, f);
    putworld(f);
    putint(777777, f);
    putitemhere(f);
    putint(112, f);
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++) putsquare(x, y, f);
    putint(115, f);
    putunits(f, 0);
    putint(111, f);
    putcoms(f, 1);  // free records too: a player's reservations of them are part of the game
    putint(111, f);
    putmany(citadelx, 2, MAXPLAYERS, f);
    putmany(citadely, 2, MAXPLAYERS, f);
    putmany(controller, 2, MAXPLAYERS, f);
    putint(111, f);
    putmany(playerclass, 2, MAXPLAYERS, f);
    for (i32 p = 0; p < MAXPLAYERS; p++) putplayer(p, f);
    putint(111, f);
    for (i32 v : {event_deathrealm, event_bumperharvest, event_taint, event_draught, event_eviltimes, event_fungusyear})
        putint(v, f);
    putint(111, f);
    // Eight arrays of ten shorts; the six after the type and the speed are not kept by this game.
    putmany(wmtype, 2, MAXWM, f);
    putmany(wmspeed, 2, MAXWM, f);
    // Zeros keep the section at its full length; readsections reads the same number of shorts and
    // ignores them.
    for (i32 k = 0; k < 6 * MAXWM; k++) putshort(0, f);
    putint(111, f);
    putmessages(f);
    putstatistics(f);
    putint(104, f);
    putint(highestplane, f);
    for (i32 i = 0; i <= highestplane && i < MAXPLANES; i++) putplane(i, f);
    putallenchs(f);
    putint(105, f);
    putextrastate(f);
}

// The messages a load read, put in place of the game's only once the whole file has loaded: a
// load that fails later leaves the game's messages and their attachments as they were.
struct loadedmessages {
    i32 high = -1;
    std::vector<messagerec> rec;
    ~loadedmessages() { drop(); }
    void drop() {
        for (messagerec& m : rec)
            if (m.att) myfree(m.att);
        rec.clear();
        high = -1;
    }
};
loadedmessages pendingmessages;

// Reads the messages into pendingmessages and leaves the game's own alone. On failure it returns
// with the list partly filled, and load then calls drop(). The header must have been read before,
// as positions are compared with the world size.
i32 getmessages(FILE* f) {
    pendingmessages.drop();
    i32 high;
    if (!readint(f, &high)) return refuse("The saved game ends inside its messages.");
    if (high < -1 || high >= MAXMESSAGES) return refuse("The saved game holds %d messages.", high + 1);
    pendingmessages.rec.resize(static_cast<size_t>(high + 1));
    pendingmessages.high = high;
    for (i32 i = 0; i <= high; i++) {
        messagerec& m = pendingmessages.rec[static_cast<size_t>(i)];
        m = messagerec{};
        i32 player, from, kind;
        if (!readshort(f, &player) || !readshort(f, &from) || !readshort(f, &kind) ||
            !readstring(f, m.text, MESSAGE_TEXTLEN) || !readstring(f, m.title, MESSAGE_TITLELEN))
            return refuse("The saved game ends inside message %d.", i);
        m.x = getint(f);
        m.y = getint(f);
        m.link = getint(f);
        i32 len;
        if (!readint(f, &len)) return refuse("The saved game ends inside message %d.", i);
        if (player < -1 || player >= MAXPLAYERS || from < -1 || from >= MAXPLAYERS || kind < MSG_PLAIN ||
            kind > MSG_LOSS)
            return refuse("Message %d of the saved game is damaged.", i);
        if (len < 0 || len > MAXATTACHMENT) return refuse("Message %d of the saved game has a bad attachment.", i);
        // A position with one negative half, or beyond the world, is not a reason to refuse the
        // file; the message merely loses its place. For example, 5, -1 becomes -1, -1.
        if ((m.x >= 0) != (m.y >= 0) || m.x >= worldxsize || m.y >= worldysize) m.x = m.y = -1;
        m.player = static_cast<i16>(player);
        m.from = static_cast<i16>(from);
        m.kind = static_cast<i16>(kind);
        if (len > 0) {
            // The buffer is handed to the message before it is filled, so that drop() frees it if
            // the file ends in the middle.
            m.att = static_cast<u8*>(mymalloc(len));
            m.attlen = len;
            if (fread(m.att, 1, static_cast<size_t>(len), f) != static_cast<size_t>(len))
                return refuse("The saved game ends inside message %d.", i);
        }
    }
    return 1;
}

// The loaded messages replace the game's (whose attachments are released).
void commitmessages() {
    deletemessages(-1);
    for (i32 i = 0; i <= pendingmessages.high; i++) {
        message[i] = pendingmessages.rec[static_cast<size_t>(i)];
        // The record was copied with its pointer, so the game's message now owns the attachment.
        // Without this line drop() below would free memory that is in use.
        pendingmessages.rec[static_cast<size_t>(i)].att = nullptr;
    }
    highestmessage = pendingmessages.high;
    pendingmessages.drop();
}

void putmessages(FILE* f) {
    putint(highestmessage, f);
    for (i32 i = 0; i <= highestmessage; i++) {
        const messagerec& m = message[i];
        putshort(m.player, f);
        putshort(m.from, f);
        putshort(m.kind, f);
        putstring_checked(m.text, f);
        putstring_checked(m.title, f);
        putint(m.x, f);
        putint(m.y, f);
        putint(m.link, f);
        // A message without an attachment is written with length 0, whatever attlen holds, and no
        // bytes follow.
        const i32 len = m.att ? m.attlen : 0;
        putint(len, f);
        if (len > 0) fwrite(m.att, 1, static_cast<size_t>(len), f);
    }
}

// Reads what writesections wrote after the version, straight into the game's tables. It undoes
// nothing on failure; that is left to the snapshot in load. With keepctrl set, some slots keep
// their present controller.
i32 readsections(FILE* f, i32 keepctrl) {
    char name[256];
    if (!readstring(f, name, sizeof name)) return refuse("The saved game ends inside its name.");
    if (!marker(f, 111, "loading failed 0")) return 0;
    if (!getenabledmods(f)) return 0;
    i32 h[8];
    for (i32& v : h) v = getint(f);
    i32 ubr = getshort(f);
    i32 crusade = getint(f);
    if (ended(f)) return refuse("The saved game ends inside its header.");
    // The sizes are checked before they are stored, because they are the limits of loops over
    // fixed arrays further down.
    if (h[0] < 1 || h[0] > MAXWORLDX || h[1] < 1 || h[1] > MAXWORLDY)
        return refuse("The saved game's world of %d x %d squares is too large.", h[0], h[1]);
    if (h[2] < -1 || h[2] >= MAXUNITS || h[3] < -1 || h[3] >= MAXCOMMANDERS)
        return refuse("The saved game holds too many units or commanders.");
    if (h[4] < 0 || h[4] > 3 || h[5] < 0 || h[5] > 3) return refuse("The saved game's season is damaged.");
    // The active slot may equal MAXPLAYERS, one past the last slot, as well as -1.
    if (h[6] < -1 || h[7] < -1 || h[7] > MAXPLAYERS) return refuse("The saved game's month or slot is damaged.");
    if (crusade < -1 || crusade >= MAXPLAYERS) return refuse("The saved game's crusade names slot %d.", crusade);
    // These are set before the sections that follow, which need the size: the squares are read by
    // it, and messages and planes are checked against it.
    worldxsize = h[0];
    worldysize = h[1];
    season = static_cast<i16>(h[4]);
    seasondelay = static_cast<i16>(h[5]);
    gameturn = h[6];
    activeplayer = h[7];
    usebattlereports = static_cast<i16>(ubr);
    crusadetargetp = crusade;
    if (!marker(f, 111, "loading failed 1")) return 0;
    if (!getworld(f)) return 0;
    if (!marker(f, 777777, "loading failed 777")) return 0;
    if (!getitemhere(f)) return 0;
    if (!marker(f, 112, "loading failed 2")) return 0;
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++)
            if (!getsquare_checked(&square[x][y], f)) return refuse("Square %d, %d of the saved game is damaged.", x, y);
    hook_clearmiucache();
    if (!marker(f, 115, "loading failed +4")) return 0;
    resetunits();
    if (!getunits(f)) return 0;
    // Empty units at the end of the table were not written, so the units read may stop short of
    // the header's highest number. If the header says 40 and the last unit read was 37, units 38
    // to 40 are reset and highestunit becomes 40.
    if (highestunit < h[2]) {
        for (i32 k = highestunit + 1; k <= h[2]; k++) resetunit(k);
        highestunit = h[2];
    }
    if (!marker(f, 111, "loading failed 3")) return 0;
    // All commanders are marked free first, so a number the file does not hold is not left with a
    // commander of the former game.
    for (comrec& c : com) {
        c.unr = -1;
        c.group = 0;
    }
    if (!getcoms(f)) return 0;
    if (highestcommander < h[3]) highestcommander = h[3];
    if (!marker(f, 111, "loading failed 3")) return 0;
    // The controllers go into a local array first, since with keepctrl not all of them are taken
    // over.
    i16 ctrl[MAXPLAYERS];
    if (!getmany_checked(citadelx, 2, MAXPLAYERS, f) || !getmany_checked(citadely, 2, MAXPLAYERS, f) ||
        !getmany_checked(ctrl, 2, MAXPLAYERS, f))
        return refuse("The saved game ends inside its player slots.");
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (ctrl[p] < CONTROLLER_OUT || ctrl[p] > CONTROLLER_CLIENT2)
            return refuse("Slot %d of the saved game has controller %d.", p, ctrl[p]);
        if (citadelx[p] >= 0 && !onmap(citadelx[p], citadely[p]))
            return refuse("Slot %d of the saved game has its citadel outside the world.", p);
        // With keepctrl, the file decides only for slots it holds as empty, computer-run or
        // sleeping. A slot with another controller in the file keeps the one it has now, so that
        // the present players stay in their places.
        if (!keepctrl || ctrl[p] == CONTROLLER_EMPTY || ctrl[p] == CONTROLLER_COMPUTER ||
            ctrl[p] == CONTROLLER_SLEEPING)
            controller[p] = ctrl[p];
    }
    if (!marker(f, 111, "loading failed 4")) return 0;
    if (!getmany_checked(playerclass, 2, MAXPLAYERS, f)) return refuse("The saved game ends inside its classes.");
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (playerclass[p] < -1 || playerclass[p] > highestclass || playerclass[p] >= MAXCLASSES)
            return refuse("Slot %d of the saved game has class %d.", p, playerclass[p]);
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (!getplayer(p, f)) return 0;
    if (!marker(f, 111, "loading failed 5")) return 0;
    for (i32* v : {&event_deathrealm, &event_bumperharvest, &event_taint, &event_draught, &event_eviltimes,
                   &event_fungusyear})
        *v = getint(f);
    if (!marker(f, 111, "loading failed 6")) return 0;
    i16 dropped[6 * MAXWM];
    if (!getmany_checked(wmtype, 2, MAXWM, f) || !getmany_checked(wmspeed, 2, MAXWM, f) ||
        !getmany_checked(dropped, 2, 6 * MAXWM, f))
        return refuse("The saved game ends inside its wandering monsters.");
    for (i32 k = 0; k < MAXWM; k++)
        if (wmtype[k] < -1 || wmtype[k] > highestmonster || wmtype[k] >= MAXMONSTERS)
            return refuse("The saved game's wandering monsters are of type %d.", wmtype[k]);
    if (!marker(f, 111, "loading failed 7")) return 0;
    if (!getmessages(f)) return 0;
    if (!getstatistics(f)) return 0;
    if (!marker(f, 104, "bad load 104")) return 0;
    i32 hp;
    if (!readint(f, &hp)) return refuse("The saved game ends inside its planes.");
    if (hp < -1 || hp >= MAXPLANES) return refuse("The saved game holds %d planes.", hp + 1);
    highestplane = hp;
    for (i32 i = 0; i <= highestplane; i++)
        if (!getplane(i, f)) return 0;
    if (!getallenchs_checked(ench, &highestench, f)) return refuse("The saved game's enchantments are damaged.");
    if (!marker(f, 105, "bad load 105")) return 0;
    return getextrastate(f);
}

// Follows the game's links between records once everything is read: a file may be whole and each
// value in range and still point a unit at a commander it does not hold.
i32 checklinks() {
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].following > highestcommander)
            return refuse("Unit %d of the saved game follows commander %d, which it does not hold.", u,
                          unit[u].following);
    for (i32 c = 0; c <= lastcom(); c++)
        if (com[c].unr > highestunit) return refuse("Commander %d of the saved game has no unit.", c);
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (cult[p].maincom > highestcommander) return refuse("Player %d of the saved game has no leader.", p);
    return 1;
}

}  // namespace

// Writes the magic number and the sections through writesafely, so a failed save leaves the
// earlier file at path as it was. A null name is stored as an empty one.
i32 save(const char* path, const char* name) {
    lasterror[0] = 0;
    const i32 ok = writesafely(path, [&](FILE* f) {
        putint(SAVE_MAGIC, f);
        writesections(f, name ? name : "");
    });
    if (!ok) Dbg_printf("can't save '%s': %s\n", path, lasterror);
    return ok;
}

// Tests the file's kind, magic number and version before touching the game, then takes a snapshot,
// reads, and checks the links. Any failure after the snapshot restores it; on success the messages
// are put in place and dependent data is brought up to date. Returns 1, or 0 with the reason in
// loaderror().
i32 load(const char* path, i32 keepctrl) {
    Dbg_printf("load %s (time %d)\n", path, Timer());
    lasterror[0] = 0;
    struct stat st;
    // Directories, pipes and devices are turned away before fopen, because opening a pipe for
    // reading could wait for a writer without end.
    if (stat(path, &st) != 0) return refuse("Cannot open '%s': %s.", path, strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse("'%s' is not a saved game.", path);
    FILE* f = fopen(path, "rb");
    if (!f) return refuse("Cannot open '%s': %s.", path, strerror(errno));
    setvbuf(f, nullptr, _IOFBF, 1 << 16);
    const i32 magic = getint(f);
    if (ended(f) || magic != SAVE_MAGIC) {
        fclose(f);
        Dbg_printf("Not a proper save file (%d)\n", magic);
        return refuse("'%s' is not a saved game.", path);
    }
    const i32 version = getint(f);
    if (ended(f) || version < SAVE_OLDEST) {
        fclose(f);
        return refuse("Save file too old (version %d).", version);
    }
    // Taken only now, so a file that is no saved game is refused without the cost of copying the
    // state table.
    statesnapshot before;
    const i32 was = loadedfilever;
    loadedfilever = version;
    i32 ok = readsections(f, keepctrl) && checklinks();
    fclose(f);
    loadedfilever = was;
    if (!ok) {
        // Frees the messages and attachments read so far; the game's own were never touched.
        pendingmessages.drop();
        before.restore();
        Dbg_printf("load %s refused: %s\n", path, lasterror);
        return 0;
    }
    // From here on nothing refuses the load, so the old messages can be given up.
    commitmessages();
    for (i32 p = 0; p < MAXPLAYERS; p++)
        for (i32& v : cult[p].inccache) v = -1;
    unitslotsrebuild();
    playerfxchanged();
    recalcarmyhere();
    updatesquareenchcache();
    updateplanesknownby(-1);
    snprintf(ls_loadedgame, sizeof ls_loadedgame, "%s", path);
    Dbg_printf("load done (time %d)\n", Timer());
    return 1;
}

// Reads just the first two numbers, so it is cheap enough to call for each file of a directory.
// Returns 0 for anything that is not a regular file with the right magic number; a version older
// than load accepts is still returned, and the caller must compare it.
i32 getfileversion(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    const i32 magic = getint(f);
    const i32 version = getint(f);
    const bool ok = !ended(f) && magic == SAVE_MAGIC;
    fclose(f);
    return ok ? version : 0;
}

// File names without their directory, in the order the system lists them. Entries 0 to sg_highest
// are valid after countsavedgames.
char sg_filename[MAXSAVEDGAMES][256];
i32 sg_highest = -1;

// Fills sg_filename and returns the number of games found. It gives 0 both for an empty directory
// and for one that cannot be opened; in the second case the reason is set. Games beyond
// MAXSAVEDGAMES are not listed.
i32 countsavedgames() {
    i32 n = 0;
    sg_highest = -1;
    DIR* d = opendir(filepath_savegames);
    if (!d) return refuse("Failed to open savegame directory '%s'", filepath_savegames);
    while (const dirent* e = readdir(d)) {
        if (n >= MAXSAVEDGAMES) break;
        if (!e->d_name[0] || e->d_name[0] == '.' || !strcmp(e->d_name, "dvh3config")) continue;
        char path[FILEPATH_SIZE + 300];
        snprintf(path, sizeof path, "%s/%s", filepath_savegames, e->d_name);
        const i32 v = getfileversion(path);
        // Files that are no saved games have version 0 and are dropped here together with the old
        // ones.
        if (v < SAVE_OLDEST) {
            Dbg_printf2("file '%s' is too old (%d/%d)\n", e->d_name, v, SAVE_OLDEST);
            continue;
        }
        snprintf(sg_filename[n++], sizeof sg_filename[0], "%s", e->d_name);
    }
    closedir(d);
    sg_highest = n - 1;
    return n;
}

// Takes a bare file name as listed in sg_filename. Null, empty names and names containing '/' or
// ".." are refused, so the path built below names an entry of the save directory itself. Returns 1
// when the file was removed.
i32 deletesavedgame(const char* name) {
    if (!name || !name[0] || strchr(name, '/') || strstr(name, "..")) return 0;
    char path[FILEPATH_SIZE + 300];
    snprintf(path, sizeof path, "%s/%s", filepath_savegames, name);
    return remove(path) == 0 ? 1 : 0;
}

// Boils the game state down to one number by writing a save into memory and hashing its bytes, so
// two games whose sections are equal byte for byte give the same value. The name is left empty so
// that it has no influence. Returns 0 when the memory stream cannot be opened.
u64 savedstatedigest() {
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    if (!f) return 0;
    writesections(f, "");
    // buf and len are only sure to be up to date after the stream is flushed or closed, so this
    // comes before the loop. The buffer comes from the C library and is released with free, not
    // myfree.
    fclose(f);
    u64 h = 1469598103934665603ull;
    // Each byte is mixed in with XOR and the sum is then multiplied, wrapping at 64 bits, so the
    // order of the bytes counts as well as their values.
    for (size_t i = 0; i < len; i++) h = (h ^ static_cast<unsigned char>(buf[i])) * 1099511628211ull;
    free(buf);
    return h;
}
