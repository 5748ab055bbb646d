// The temporary unit file and the turn-result file. Both are read into scratch records and checked
// whole before the tables change, so a damaged file changes nothing.
#include "persist/unitfile.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/encode.h"
#include "base/paths.h"
#include "magic/enchant.h"
#include "magic/enchio.h"
#include "persist/savegame.h"
#include "world/army.h"
#include "world/hasowned.h"
#include "world/item.h"
#include "world/players.h"
#include "world/recordio.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitslots.h"

namespace {

// Writes and reads two binary files built on the same slot lists of units and commanders. The
// temporary file adds the enchantments; the turn result adds one player's known squares, the
// changed squares with their items, and some values of that player. Fixed numbers between the
// sections let a reader notice that it has lost its place, so writer and reader must keep the same
// section order. The readers collect into vectors, and applyunits and applycoms then move the
// entries into the tables.
constexpr i32 NP_START = 777, NP_END = 778;
constexpr i32 KNOWNBY_MAGIC = 66;
constexpr i32 CLASS_HIGHCULTIST = 19;

// The end of a file shows only after a read has run past it, so this is asked after a read and
// before the value read is used.
bool ended(FILE* f) { return feof(f) || ferror(f); }

struct unitentry {
    i32 slot;
    unitrec rec;
};
// The plan values travel beside the record because applycoms stores them in separate rows, one per
// field and indexed by slot.
struct comentry {
    i32 slot;
    comrec rec;
    i16 plan[COMRECORD_AIFIELDS];
};

// With units 0 and 2 wanted, the file gets 0, record, 2, record, -1. The slot numbers are stored,
// so gaps survive and each record returns to its own slot.
void putunitlist(FILE* f, const auto& wanted) {
    for (i32 u = 0; u <= lastunit(); u++)
        if (wanted(u)) {
            putint(u, f);
            putunit(u, f);
        }
    putint(-1, f);
}
void putcomlist(FILE* f, const auto& wanted) {
    for (i32 c = 0; c <= lastcom(); c++)
        if (wanted(c)) {
            putint(c, f);
            putcom(c, f);
        }
    putint(-1, f);
}

// A slot-numbered list of units, ended by a negative number, into scratch.
i32 readunits(FILE* f, std::vector<unitentry>& out, const char* file) {
    for (;;) {
        const i32 u = getint(f);
        // Checked before u is looked at: a number read past the end must not pass for the negative
        // number that closes the list.
        if (ended(f)) return refuse("The %s ends inside its units.", file);
        if (u < 0) return 1;
        if (u >= MAXUNITS) return refuse("The %s holds a unit numbered %d.", file, u);
        unitentry e{u, {}};
        if (!getunit_checked(&e.rec, f)) return refuse("Unit %d of the %s is damaged.", u, file);
        out.push_back(e);
    }
}
i32 readcoms(FILE* f, std::vector<comentry>& out, const char* file) {
    for (;;) {
        const i32 c = getint(f);
        if (ended(f)) return refuse("The %s ends inside its commanders.", file);
        if (c < 0) return 1;
        if (c >= MAXCOMMANDERS) return refuse("The %s holds a commander numbered %d.", file, c);
        comentry e{c, {}, {}};
        if (!getcom_checked(&e.rec, f, e.plan)) return refuse("Commander %d of the %s is damaged.", c, file);
        out.push_back(e);
    }
}

// Puts the records read into their slots (each slot reset first; a slot above the highest raises
// it and empties the gap).
void applyunits(const std::vector<unitentry>& units) {
    for (const unitentry& e : units) {
        if (e.slot > highestunit) {
            // With highestunit 4 and a record for slot 7, slots 5 and 6 are reset and highestunit
            // becomes 7; otherwise old contents there would come back into range.
            for (i32 k = highestunit + 1; k < e.slot; k++) resetunit(k);
            highestunit = e.slot;
        }
        resetunit(e.slot);
        // Only the fields in front of facing come from the file; facing and those after it keep
        // what resetunit gave them, so the reset must come first.
        memcpy(&unit[e.slot], &e.rec, offsetof(unitrec, facing));
    }
    unitslotsrebuild();
}
void applycoms(const std::vector<comentry>& coms) {
    for (const comentry& e : coms) {
        if (e.slot > highestcommander) {
            for (i32 k = highestcommander + 1; k < e.slot; k++) com[k].unr = -1;
            highestcommander = e.slot;
        }
        com[e.slot] = e.rec;
        for (i32 k = 0; k < COMRECORD_AIFIELDS; k++)
            if (i16* row = complanrow(k)) row[e.slot] = e.plan[k];
    }
}

i32 writeunitfile(const auto& unitwanted, const auto& comwanted) {
    return writesafely(
        unitfilepath(),
        [&](FILE* f) {
            putint(NP_START, f);
            putunitlist(f, unitwanted);
            putcomlist(f, comwanted);
            putallenchs(f);
            putint(NP_END, f);
        },
        false);  // read back within the run: no sync
}

}  // namespace

const char* unitfilepath() {
    static std::string path;
    // Built anew on each call, so it follows filepath_temp; the pointer returned is good until the
    // next call.
    path = std::string(filepath_temp) + "/tmp_np";
    return path.c_str();
}

i32 isparticipant(i32 u, i32 x, i32 y) {
    // The range test stands first, so a free commander's unit number of -1 can be passed in and
    // gives 0.
    if (u < 0 || u >= MAXUNITS || unit[u].hp < 1 || unit[u].owner < 0) return 0;
    return unitisdefender(u, x, y) || unitisattacker(u, x, y) ? 1 : 0;
}

i32 saveunits() {
    return writeunitfile([](i32) { return true; }, [](i32) { return true; });
}

i32 savenonparticipants(i32 x, i32 y) {
    return writeunitfile([x, y](i32 u) { return !isparticipant(u, x, y); },
                         [x, y](i32 c) { return !isparticipant(com[c].unr, x, y); });
}

// Blanks whatever isparticipant rejects, then lowers both highest indices past the empty tail:
// with slots 8 and 9 blank and 7 alive, highestunit drops from 9 to 7. Gaps lower down stay. What
// is removed here is gone from the tables, so savenonparticipants must have succeeded before if
// loadunits is to bring it back.
void resetnonparticipants(i32 x, i32 y) {
    for (i32 u = 0; u < MAXUNITS; u++) {
        if (isparticipant(u, x, y)) continue;
        blankunit(unit[u], 0);
    }
    while (highestunit >= 0 && unit[highestunit].hp < 1) highestunit--;
    for (i32 c = 0; c < MAXCOMMANDERS; c++)
        if (!isparticipant(com[c].unr, x, y)) com[c].unr = -1;
    while (highestcommander >= 0 && com[highestcommander].unr < 0) highestcommander--;
    unitslotsrebuild();
    hook_clearmiucache();
}

// Slots the file does not name are left alone, so units that stayed in the tables keep their
// present state while the parked ones return.
i32 loadunits() {
    FILE* f = fopen(unitfilepath(), "rb");
    if (!f) return refuse("failed to open tmp_np file");
    std::vector<unitentry> units;
    std::vector<comentry> coms;
    std::vector<enchrec> enchs(MAXENCH);
    i32 highench = -1;
    i32 ok = getint(f) == NP_START ? 1 : refuse("bad 777");
    const i32 was = loadedfilever;
    // The file carries no version number; it is read as the current one, and the earlier value is
    // put back on success and failure alike.
    loadedfilever = SAVE_VERSION;
    ok = ok && readunits(f, units, "temporary unit file") && readcoms(f, coms, "temporary unit file");
    if (ok && !getallenchs_checked(enchs.data(), &highench, f))
        ok = refuse("The temporary unit file's enchantments are damaged.");
    if (ok && getint(f) != NP_END) ok = refuse("bad 778");
    loadedfilever = was;
    fclose(f);
    if (!ok) return 0;
    applyunits(units);
    applycoms(coms);
    memcpy(ench, enchs.data(), sizeof ench);
    highestench = highench;
    hook_clearmiucache();
    return 1;
}

i32 save2hworthyunit(i32 p, i32 u) {
    if (u < 0 || u > lastunit() || p < 0 || unit[u].hp < 1) return 0;
    const unitrec& r = unit[u];
    if (r.owner == p) return 1;
    if (r.x >= 0 && r.y >= 0 && onmap(r.x, r.y) && armyhere[r.x][r.y] == ARMYHERE_BATTLE &&
        r.owner == PLAYER_INDEPENDENTS)
        return 1;
    return p < MAXPLAYERS && playerclass[p] == CLASS_HIGHCULTIST && r.owner == PLAYER_HORRORS ? 1 : 0;
}

void saveknownby(i32 p, FILE* f) {
    // In a world of 40 by 30 squares this writes 1201 bytes: the marker and one for each square.
    putbyte(KNOWNBY_MAGIC, f);
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++) putbyte(square[x][y].knownby[p], f);
}

// Into a scratch layer of worldxsize x worldysize bytes (rows outer).
static i32 readknownby(FILE* f, std::vector<u8>& layer) {
    if (getubyte(f) != KNOWNBY_MAGIC || ended(f)) return refuse("lkb: bad magic");
    layer.resize(static_cast<size_t>(worldxsize) * static_cast<size_t>(worldysize));
    if (!getmany_checked(layer.data(), 1, static_cast<i32>(layer.size()), f))
        return refuse("The turn result ends inside its known squares.");
    return 1;
}

i32 loadknownby(i32 p, FILE* f) {
    if (p < 0 || p >= MAXPLAYERS) return refuse("lkb");
    std::vector<u8> layer;
    if (!readknownby(f, layer)) return 0;
    // The byte of a square lies at y * worldxsize + x: with a width of 40, square (3, 2) is byte
    // 83.
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++) square[x][y].knownby[p] = layer[static_cast<size_t>(y) * worldxsize + x];
    return 1;
}

i32 save2h(i32 p, const char* path) {
    if (p < 0 || p >= MAXPLAYERS) return refuse("save2h: bad p %d", p);
    // The squares written are remembered so that their flags fall only if the whole file was
    // written; after a failure they still count as changed.
    std::vector<std::pair<i32, i32>> cleared;
    const i32 ok = writesafely(path, [&](FILE* f) {
        putint(TURNRESULT_MAGIC, f);
        putint(SAVE_VERSION, f);
        putunitlist(f, [p](i32 u) { return save2hworthyunit(p, u) == 1; });
        putint(1111, f);
        putcomlist(f, [p](i32 c) { return com[c].unr >= 0 && save2hworthyunit(p, com[c].unr) == 1; });
        putint(111, f);
        saveknownby(p, f);
        for (i32 y = 0; y < worldysize; y++)
            for (i32 x = 0; x < worldxsize; x++) {
                if (!(square[x][y].spec & SPEC_ALTERED)) continue;
                cleared.push_back({x, y});
                putshort(x, f);
                putshort(y, f);
                // The record goes without the flag, as the square will read back after this file.
                square[x][y].spec &= ~SPEC_ALTERED;
                putsquare(x, y, f);
                square[x][y].spec |= SPEC_ALTERED;
                // The items end at the first negative entry or after four; items 12 and 7 are
                // written as 12, 7, -1.
                for (i32 k = 0; k < 4 && itemhere[x][y][k] >= 0; k++) putshort(itemhere[x][y][k], f);
                putshort(-1, f);
            }
        putshort(-1, f);
        putmany(cult[p].res, 4, 13, f);
        putshort(cult[p].ailevel, f);
        putshort(cult[p].trade, f);
        putshort(cult[p].overprice, f);
        putint(111, f);
    });
    // A square written no longer counts as changed: the next file holds only squares changed after it.
    if (ok)
        for (auto [x, y] : cleared) square[x][y].spec &= ~SPEC_ALTERED;
    return ok;
}

i32 load2h(i32 p, const char* path) {
    if (p < 0 || p >= MAXPLAYERS) return refuse("load2h: bad p %d", p);
    FILE* f = fopen(path, "rb");
    if (!f) return refuse("can't open 2h file");
    struct sq {
        i32 x, y;
        squarerec rec;
        i16 items[4];
    };
    std::vector<unitentry> units;
    std::vector<comentry> coms;
    std::vector<u8> layer;
    std::vector<sq> squares;
    i32 res[13];
    i32 shorts[3] = {};
    const char* file = "turn result";
    i32 ok = getint(f) == TURNRESULT_MAGIC && !ended(f) ? 1 : refuse("corrupt 2h file");
    const i32 was = loadedfilever;
    // The version read stays in force after a success; only a refusal restores the earlier one.
    if (ok) loadedfilever = getint(f);
    ok = ok && readunits(f, units, file);
    if (ok && getint(f) != 1111) ok = refuse("l2h 1111");
    ok = ok && readcoms(f, coms, file);
    if (ok && getint(f) != 111) ok = refuse("l2h 2");
    ok = ok && readknownby(f, layer);
    while (ok) {
        const i32 x = getshort(f);
        if (ended(f)) {
            ok = refuse("The turn result ends inside its changed squares.");
            break;
        }
        if (x < 0) break;
        const i32 y = getshort(f);
        // Starts from the live square, so a field the reader does not set keeps its value. A
        // square off the map gets an empty record, which still has to be filled from the file to
        // reach the next entry.
        sq s{x, y, onmap(x, y) ? square[x][y] : squarerec{}, {-1, -1, -1, -1}};
        if (!getsquare_checked(&s.rec, f)) {
            ok = refuse("Square %d, %d of the turn result is damaged.", x, y);
            break;
        }
        // Reads on to the end mark even past four items: the extra ones are checked but not kept.
        // With 12, 7, -1 in the file the entry becomes 12, 7, -1, -1.
        for (i32 n = 0;; n++) {
            const i32 it = getshort(f);
            if (ended(f)) {
                ok = refuse("The turn result ends inside its changed squares.");
                break;
            }
            if (it != -1 && !itemvalid(it)) {
                ok = refuse("The turn result lays item %d on square %d, %d.", it, x, y);
                break;
            }
            if (n < 4) s.items[n] = static_cast<i16>(it);
            if (it < 0) break;
        }
        // A square outside the world is read and dropped.
        if (ok && onmap(x, y)) squares.push_back(s);
    }
    if (ok) {
        getmany(res, 4, 13, f);
        for (i32& v : shorts) v = getshort(f);
        // A single test covers the thirteen numbers and the three shorts, as the end-of-file state
        // stays set once reached.
        if (ended(f) || getint(f) != 111) ok = refuse("l2h 3");
    }
    if (!ok) loadedfilever = was;
    fclose(f);
    if (!ok) return 0;
    applyunits(units);
    applycoms(coms);
    for (i32 y = 0; y < worldysize; y++)
        for (i32 x = 0; x < worldxsize; x++) square[x][y].knownby[p] = layer[static_cast<size_t>(y) * worldxsize + x];
    if (!squares.empty()) hasownedforget();
    for (const sq& s : squares) {
        square[s.x][s.y] = s.rec;
        for (i32 k = 0; k < 4; k++) itemhere[s.x][s.y][k] = s.items[k];
    }
    hook_clearmiucache();
    memcpy(cult[p].res, res, sizeof res);
    cult[p].ailevel = static_cast<i16>(shorts[0]);
    cult[p].trade = static_cast<i16>(shorts[1]);
    cult[p].overprice = static_cast<i16>(shorts[2]);
    recalcarmyhere();
    return 1;
}
