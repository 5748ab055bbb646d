// Battle replay files: writing the deployed battle, and fighting it again from a checked file.
#include "battle/replay.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/files.h"
#include "base/dbg.h"
#include "base/encode.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/rounds.h"
#include "battle/show.h"
#include "gui/dialogs.h"
#include "magic/enchio.h"
#include "world/army.h"
#include "world/followers.h"
#include "world/monster.h"
#include "world/recordio.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

// Writes a freshly deployed battle to a file and fights it again from such a file. savefight puts
// out the header, the units with their commanders, the square and the enchantments, and readreplay
// must take them in that same order. replayfight parses everything into a replaydata first, copies
// the live tables aside in a heldworld, loads the battle into the game's own globals, fights it
// and puts the world back. digestunits links the two directions: savefight and replayfight fill
// it, and fightdigest hashes those units from the live table, so a replay has to be digested
// before putworldback.
void (*battle_attachreplay)(i32 to, const u8* bytes, i32 len) = nullptr;
u32 replaydigest = 0;
i32 replaywinner = -1;

namespace {
// Holds numbers, not records, so fightdigest sees the units as they stand when it is called. The
// order counts too, since the digest chains its values: savefight lists units as it writes them
// and a replay as it reads them, which makes the two digests comparable.
std::vector<i32> digestunits;  // the battle's units, in file order

struct fileclose {
    void operator()(FILE* f) const { fclose(f); }
};
using fileptr = std::unique_ptr<FILE, fileclose>;

struct replaydata {
    i32 seed = 0, attacker = -1, defender = -1, x = -1, y = -1, season = 0, version = 0;
    struct entry {
        i32 unr;
        unitrec rec;
        i32 cnr;
        comrec com;
    };
    std::vector<entry> units;
    squarerec square{};
    std::vector<enchrec> enchs = std::vector<enchrec>(MAXENCH);
    i32 highestench = -1;
};

void seterr(char* err, i32 len, const char* msg) {
    if (err && len > 0) snprintf(err, static_cast<size_t>(len), "%s", msg);
}

// Reads and checks the whole file; nothing of the game is changed.
bool readreplay(const char* path, replaydata& d, char* err, i32 errlen) {
    fileptr f(openregularfile(path, -1));
    if (!f) {
        seterr(err, errlen, "The replay file could not be opened.");
        return false;
    }
    fseek(f.get(), 0, SEEK_END);
    const long size = ftell(f.get());
    fseek(f.get(), 0, SEEK_SET);
    // 22 bytes is the header alone: three ints and five shorts, 3 * 4 + 5 * 2. A failing ftell
    // gives -1 and is refused here as well.
    if (size < 22) {
        seterr(err, errlen, "The replay file is too short to hold a battle.");
        return false;
    }
    if (size > REPLAY_MAXBYTES) {
        seterr(err, errlen, "The replay file is too large to be a battle.");
        return false;
    }
    FILE* fp = f.get();
    if (getint(fp) != REPLAY_MAGIC) {
        seterr(err, errlen, "This is not a battle replay file.");
        return false;
    }
    d.version = getint(fp);
    if (d.version != REPLAY_VERSION) {
        seterr(err, errlen, "The replay file was written by another version of the game.");
        return false;
    }
    d.seed = getint(fp);
    d.attacker = getshort(fp);
    d.defender = getshort(fp);
    d.x = getshort(fp);
    d.y = getshort(fp);
    d.season = getshort(fp);
    if (d.seed < 0 || d.seed > 99999 || d.attacker < 0 || d.attacker > 20 || d.defender < 0 || d.defender > 20 ||
        d.attacker == d.defender) {
        seterr(err, errlen, "The replay file names no valid battle (seed or sides out of range).");
        return false;
    }
    // Has to pass before d.x and d.y index the square table, further down and again in holdworld.
    if (!onmap(d.x, d.y)) {
        seterr(err, errlen, "The replay file's battle lies off this world.");
        return false;
    }
    if (d.season < 0 || d.season > 3) {
        seterr(err, errlen, "The replay file's season is out of range.");
        return false;
    }
    std::vector<u8> unitseen(MAXUNITS, 0), comseen(MAXCOMMANDERS, 0);
    for (;;) {
        const i32 n = getint(fp);
        if (feof(fp)) {
            seterr(err, errlen, "The replay file ends inside its list of units.");
            return false;
        }
        if (n < 0) {
            if (n != -2) {
                seterr(err, errlen, "The replay file's list of units is not closed properly.");
                return false;
            }
            break;
        }
        if (n >= MAXUNITS || unitseen[static_cast<size_t>(n)]) {
            seterr(err, errlen, "The replay file holds a unit number out of range or twice.");
            return false;
        }
        if (d.units.size() >= static_cast<size_t>(BGMAXWIDTH * BGMAXHEIGHT)) {
            seterr(err, errlen, "The replay file holds more units than a battlefield.");
            return false;
        }
        unitseen[static_cast<size_t>(n)] = 1;
        replaydata::entry e{};
        e.unr = n;
        if (!getunit_checked(&e.rec, fp)) {
            seterr(err, errlen, "A unit record of the replay file is damaged.");
            return false;
        }
        if (e.rec.x != d.x || e.rec.y != d.y) {
            seterr(err, errlen, "A unit of the replay file stands outside the battle.");
            return false;
        }
        e.cnr = getint(fp);
        if (e.cnr != -1) {
            // The tests run left to right: the range check guards the index into comseen, and the
            // record is read before its unr is compared with the unit it came with.
            if (e.cnr < 0 || e.cnr >= MAXCOMMANDERS || comseen[static_cast<size_t>(e.cnr)] ||
                !getcom_checked(&e.com, fp) || e.com.unr != n) {
                seterr(err, errlen, "A commander record of the replay file is damaged.");
                return false;
            }
            comseen[static_cast<size_t>(e.cnr)] = 1;
        }
        d.units.push_back(e);
    }
    // Waits for the end of the list, since a follower may come earlier in it than its commander's
    // unit.
    for (const replaydata::entry& e : d.units)
        if (e.rec.following >= 0 && !comseen[static_cast<size_t>(e.rec.following)]) {
            seterr(err, errlen, "A unit of the replay file follows a commander the file lacks.");
            return false;
        }
    d.square = square[d.x][d.y];
    if (!getsquare_checked(&d.square, fp)) {
        seterr(err, errlen, "The square record of the replay file is damaged.");
        return false;
    }
    if (!getallenchs_checked(d.enchs.data(), &d.highestench, fp)) {
        seterr(err, errlen, "The enchantments of the replay file are damaged.");
        return false;
    }
    return true;
}

// The running game's tables, held while a replay uses them.
struct heldworld {
    std::vector<unitrec> units;
    i32 highestunit;
    std::vector<comrec> coms;
    i32 highestcommander;
    std::vector<enchrec> enchs;
    i32 highestench;
    squarerec square;
    u16 army;
    i32 x, y;
    i16 season;
    i32 attacker, defender, xpos, ypos, seed, winner, output, delay, highestloot, spoils;
};

void holdworld(heldworld& h, i32 x, i32 y) {
    h.highestunit = highestunit;
    h.units.assign(unit, unit + (lastunit() + 1));  // an empty table holds none
    h.highestcommander = highestcommander;
    h.coms.assign(com, com + (lastcom() + 1));
    h.highestench = highestench;
    h.enchs.assign(ench, ench + MAXENCH);
    h.x = x;
    h.y = y;
    h.square = square[x][y];
    h.army = armyhere[x][y];
    h.season = season;
    h.attacker = fight_attacker;
    h.defender = fight_defender;
    h.xpos = fight_xpos;
    h.ypos = fight_ypos;
    h.seed = fight_seed;
    h.winner = fight_winner;
    h.output = output_bool;
    h.delay = delay;
    h.highestloot = highestbattleloot;
    h.spoils = fight_spoils;
}

// Turns the slots in use into free ones. The -1 values are written by hand because zero is itself
// a valid side, and the highest numbers drop only after the loops that walk the old range.
void emptyunittables() {
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        r = unitrec{};
        r.owner = -1;
        r.following = -1;
        r.x = -1;
        r.imageof = -1;
        for (i16& it : r.items) it = -1;
        r.lastbx = r.lastby = -1;
    }
    highestunit = -1;
    for (i32 c = 0; c <= lastcom(); c++) com[c].unr = -1;
    highestcommander = -1;
    // The records were replaced directly, so commander links cached from the old ones must go.
    flushcomunitcache(-1);
}

// Emptying comes first because the replay may have used higher slots than the world does: with 50
// as the highest unit held and a replay that loaded unit 300, the copy back rewrites 0 to 50 and
// slot 300 would keep a fighter of the replay.
void putworldback(const heldworld& h) {
    emptyunittables();
    std::copy(h.units.begin(), h.units.end(), unit);
    highestunit = h.highestunit;
    std::copy(h.coms.begin(), h.coms.end(), com);
    highestcommander = h.highestcommander;
    flushcomunitcache(-1);
    std::copy(h.enchs.begin(), h.enchs.end(), ench);
    highestench = h.highestench;
    square[h.x][h.y] = h.square;
    squaresrewritten++;
    armyhere[h.x][h.y] = h.army;
    season = h.season;
    fight_attacker = h.attacker;
    fight_defender = h.defender;
    fight_xpos = h.xpos;
    fight_ypos = h.ypos;
    fight_seed = h.seed;
    fight_winner = h.winner;
    output_bool = h.output;
    delay = h.delay;
    highestbattleloot = h.highestloot;
    fight_spoils = h.spoils;
}

}  // namespace

i32 savefight(const char* path) {
    if (switch_padmode) return 0;
    fileptr f(fopen(path, "wb"));
    if (!f) {
        Dbg_printf0("savefight: failed to create file %s\n", path);
        return 0;
    }
    FILE* fp = f.get();
    putint(REPLAY_MAGIC, fp);
    putint(REPLAY_VERSION, fp);
    putint(fight_seed, fp);
    putshort(fight_attacker, fp);
    putshort(fight_defender, fp);
    putshort(fight_xpos, fp);
    putshort(fight_ypos, fp);
    putshort(season, fp);
    digestunits.clear();
    // The field is scanned row by row. readreplay refuses a number that comes twice, so this
    // relies on getbatunit giving a unit for one cell only, however many it covers.
    for (i32 y = 0; y < bgheight; y++)
        for (i32 x = 0; x < bgwidth; x++) {
            const i32 u = getbatunit(x, y);
            if (u < 0) continue;
            digestunits.push_back(u);
            putint(u, fp);
            putunit(u, fp);
            const i32 c = unit2com(u);
            putint(c, fp);
            if (c != -1) putcom(c, fp);
        }
    putint(-2, fp);
    putsquare(fight_xpos, fight_ypos, fp);
    putallenchs(fp);
    // Buffered bytes may fail only when they are handed to the system, so the flush comes before
    // the error flag is asked.
    const bool ok = fflush(fp) == 0 && !ferror(fp);
    f.reset();
    if (!ok) Dbg_printf0("savefight: failed to write %s\n", path);
    return ok ? 1 : 0;
}

// Reads in file order and stops after the square; the two shorts dropped are the sides. Ranges are
// not checked as in readreplay, and a file that ends early returns 0 with the outputs already
// written.
i32 replayheader(const char* path, i32* seed, i32* x, i32* y) {
    fileptr f(openregularfile(path, -1));
    if (!f) return 0;
    FILE* fp = f.get();
    if (getint(fp) != REPLAY_MAGIC || getint(fp) != REPLAY_VERSION) return 0;
    *seed = getint(fp);
    getshort(fp);
    getshort(fp);
    *x = getshort(fp);
    *y = getshort(fp);
    return feof(fp) ? 0 : 1;
}

// Every refusal returns before holdworld, and from there on no return comes before putworldback. A
// new exit between the two would leave the replay's units in the player's world.
i32 replayfight(const char* path, i32 show, char* err, i32 errlen) {
    Dbg_printf("loadandshow %s\n", path);
    seterr(err, errlen, "");
    if (switch_padmode) {
        seterr(err, errlen, "Battle replays are not available with the tablet interface.");
        return 0;
    }
    if (fight_active) {
        seterr(err, errlen, "A replay cannot be shown during a battle.");
        return 0;
    }
    auto d = std::make_unique<replaydata>();
    if (!readreplay(path, *d, err, errlen)) {
        Dbg_printf0("replay %s refused: %s\n", path, err ? err : "");
        return 0;
    }
    heldworld h;
    holdworld(h, d->x, d->y);
    emptyunittables();
    digestunits.clear();
    for (const replaydata::entry& e : d->units) {
        unit[e.unr] = e.rec;
        if (e.unr > highestunit) highestunit = e.unr;
        digestunits.push_back(e.unr);
        if (e.cnr >= 0) {
            com[e.cnr] = e.com;
            if (e.cnr > highestcommander) highestcommander = e.cnr;
        }
        Dbg_printf("  loaded u%d c%d %s hp%d\n", e.unr, e.cnr, monname(e.rec.mnr), e.rec.hp);
    }
    // Free unit slots below the highest read are empty records (owner -1), as the table expects.
    std::copy(d->enchs.begin(), d->enchs.end(), ench);
    highestench = d->highestench;
    square[d->x][d->y] = d->square;
    squaresrewritten++;
    fight_attacker = d->attacker;
    fight_defender = d->defender;
    fight_xpos = d->x;
    fight_ypos = d->y;
    fight_seed = d->seed;
    // The sides from the header win over those in the square record, so they are set after that
    // record was copied in.
    square[d->x][d->y].attacker = static_cast<i16>(d->attacker);
    square[d->x][d->y].defender = static_cast<i16>(d->defender);
    calcarmyhere(d->x, d->y);
    fight_replay = 1;
    output_bool = show ? 1 : 0;
    delay = show ? 400000 : 0;
    highestbattleloot = -1;
    season = static_cast<i16>(d->season);
    // Seeded right before the set-up and the fight, so that their random draws repeat; a draw
    // slipped in after this line would shift those that follow.
    RANDOMIZE(static_cast<std::uint32_t>(fight_seed));
    calculatefort(d->x, d->y, 0);
    calculateranks(-1, d->x, d->y);
    fightthefight(d->x, d->y);
    // Digest and winner are taken while the globals still hold the fought battle; putworldback
    // overwrites both sources.
    replaydigest = fightdigest();
    replaywinner = fight_winner;
    highestbattleloot = -1;
    fight_replay = 0;
    putworldback(h);
    return 1;
}

i32 loadandshowfight(const char* path) {
    char err[200];
    if (replayfight(path, 1, err, sizeof err)) return 1;
    if (switch_padmode) return 0;
    boxmsg("The battle cannot be replayed: %s", err);
    return 0;
}

const std::vector<i32>& replayunits() { return digestunits; }

// 32-bit FNV-1a over the listed units, so a single differing value or a changed list order shows
// in the result.
u32 fightdigest() {
    u32 h = 2166136261u;
    // Each value goes in as eight bytes, lowest first, so the result does not depend on the
    // machine's byte order or on field widths. Signed fields pass through i64 to extend their
    // sign: hp -3 becomes fd followed by seven ff.
    auto mix = [&h](u64 v) {
        for (i32 k = 0; k < 8; k++) {
            h ^= static_cast<u32>(v & 0xff);
            h *= 16777619u;
            v >>= 8;
        }
    };
    for (i32 u : digestunits) {
        const unitrec& r = unit[u];
        mix(static_cast<u64>(u));
        mix(r.hp > 0 ? 1 : 0);
        mix(static_cast<u64>(static_cast<i64>(r.hp)));
        mix(static_cast<u64>(static_cast<i64>(r.x)));
        mix(static_cast<u64>(static_cast<i64>(r.y)));
        mix(static_cast<u64>(r.mnr));
        mix(static_cast<u64>(static_cast<i64>(r.owner)));
        mix(r.aff);
        mix(r.ben);
        mix(static_cast<u64>(r.xp));
        mix(static_cast<u64>(r.kills));
    }
    return h;
}
