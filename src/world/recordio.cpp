// Unit, commander and square records in their stored layout.
#include "world/recordio.h"

#include <cstring>

#include "base/encode.h"
#include "world/hasowned.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/players.h"

// Writes units, commanders and squares as flat field sequences and reads them back with checks.
// The stream holds no field tags, so each put function and its getter must keep the same fields,
// widths and order; a change to one side alone shifts everything after it. The getters fill a
// local record, test the stream once at the end, then test the ranges, and copy to the caller only
// when all of that passes. A commander's plan shorts live outside its record and are reached
// through complanrow.
void putunit(i32 unr, FILE* f) {
    const unitrec& u = unit[unr];
    putint64(static_cast<std::int64_t>(u.aff), f);
    putint64(static_cast<std::int64_t>(u.ben), f);
    putint(u.following, f);
    putint(u.x, f);
    putint(u.y, f);
    putshort(u.apused, f);
    putshort(u.poison, f);
    for (i16 s : u.spells) putshort(s, f);
    for (i16 s : u.actspells) putshort(s, f);
    for (i16 s : u.items) putshort(s, f);
    putshort(u.xp, f);
    putshort(u.hp, f);
    putshort(u.mnr, f);
    putshort(u.owner, f);
    putshort(u.kills, f);
    for (i16 c : u.ufx) putshort(c, f);
    for (i32 v : u.ufxval) putint(v, f);
    putshort(u.deathx, f);
    putshort(u.deathy, f);
    putshort(u.bornx, f);
    putshort(u.borny, f);
}

i16* complanrow(i32 k) {
    const staterow* r = k >= 0 && k < COMRECORD_AIFIELDS ? findstaterow(complanname[k]) : nullptr;
    // The table entry is used only if it holds shorts and has room for MAXCOMMANDERS of them, so a
    // commander number below that limit can index the row.
    return r && r->elemsize == 2 && r->bytes >= sizeof(i16) * MAXCOMMANDERS ? static_cast<i16*>(r->addr) : nullptr;
}

void putcom(i32 cnr, FILE* f) {
    const comrec& c = com[cnr];
    putint(c.unr, f);
    putstring_checked(c.name, f);
    // All eight shorts are written even when a row is missing, so the fields after them keep their
    // place in the stream.
    for (i32 k = 0; k < COMRECORD_AIFIELDS; k++) {
        const i16* row = complanrow(k);
        putshort(row ? row[cnr] : -1, f);
    }
    putshort(c.insanity, f);
    putint(c.group, f);
    putshort(c.reserved, f);
    putshort(c.repritual, f);
    putint(c.replevel, f);
    for (i16 r : c.rituals) putshort(r, f);
    putshort(c.airitual, f);
}

void putsquare(i32 x, i32 y, FILE* f) {
    const squarerec& s = square[x][y];
    putshort(s.tnr, f);
    putshort(s.ground, f);
    putshort(s.burn, f);
    putshort(s.basetemp, f);
    putshort(s.tempmod, f);
    // The cast only changes the type putint receives; the reader casts back to u32, so the top bit
    // survives.
    putint(static_cast<std::int32_t>(s.spec), f);
    for (u8 h : s.hasowned) putbyte(h, f);
    for (i16 d : s.dead) putshort(d, f);
    putshort(s.defender, f);
    putshort(s.attacker, f);
    for (i8 g : s.gems) putbyte(g, f);
    putbyte(s.owner, f);
    for (u8 k : s.knownby) putbyte(k, f);
    for (i32 o : s.oldstr) putint(o, f);
    putshort(s.portal, f);
}

// Stream flags stay set once a read has failed, so one test after the last field covers all of
// them. A record that ends exactly at the end of the file still counts as whole, because
// end-of-file is raised only by reading past it.
static bool whole(FILE* f) { return !feof(f) && !ferror(f); }

i32 getunit_checked(unitrec* out, FILE* f) {
    unitrec u{};
    u.aff = static_cast<u64>(getint64(f));
    u.ben = static_cast<u64>(getint64(f));
    u.following = getint(f);
    u.x = getint(f);
    u.y = getint(f);
    u.apused = static_cast<i16>(getshort(f));
    u.poison = static_cast<i16>(getshort(f));
    for (i16& s : u.spells) s = static_cast<i16>(getshort(f));
    for (i16& s : u.actspells) s = static_cast<i16>(getshort(f));
    for (i16& s : u.items) s = static_cast<i16>(getshort(f));
    u.xp = static_cast<i16>(getshort(f));
    u.hp = static_cast<i16>(getshort(f));
    u.mnr = static_cast<i16>(getshort(f));
    u.owner = static_cast<i16>(getshort(f));
    u.kills = static_cast<i16>(getshort(f));
    for (i16& c : u.ufx) c = static_cast<i16>(getshort(f));
    for (i32& v : u.ufxval) v = getint(f);
    u.deathx = static_cast<i16>(getshort(f));
    u.deathy = static_cast<i16>(getshort(f));
    u.bornx = static_cast<i16>(getshort(f));
    u.borny = static_cast<i16>(getshort(f));
    if (!whole(f)) return 0;
    // A stored unit must have a type that exists now: a number above highestmonster is refused
    // even when it is below MAXMONSTERS.
    if (u.mnr < 0 || u.mnr > highestmonster || u.mnr >= MAXMONSTERS) return 0;
    if (u.owner < -1 || u.owner >= MAXPLAYERS) return 0;
    if (u.following < -1 || u.following >= MAXCOMMANDERS) return 0;
    // A unit on the map indexes the square grid; one swallowed holds its swallower in y.
    if (u.x >= MAXWORLDX || u.x < UNITX_BANISHED) return 0;
    // Negative x values are states rather than columns, so y is held to the grid only for x >= 0.
    if (u.x >= 0 && (u.y < 0 || u.y >= MAXWORLDY)) return 0;
    if (u.x == UNITX_SWALLOWED && (u.y < -1 || u.y >= MAXUNITS)) return 0;
    // -1 marks an empty item slot; other numbers must lie within both the table size and the items
    // loaded.
    for (i16 it : u.items)
        if (it < -1 || it >= MAXITEMS || (it >= 0 && it > highestitem)) return 0;
    // Spell numbers index the spell table (1,000 slots, kept by the magic rules): -1 ends a list.
    for (i16 sp : u.spells)
        if (sp < -1 || sp >= 1000) return 0;
    for (i16 sp : u.actspells)
        if (sp < -1 || sp >= 1000) return 0;
    // These fields are not in the stored record. They get starting values here, since the zeros
    // from the initializer would name unit 0 in imageof and battletarget.
    u.facing = 1;
    u.imageof = -1;
    u.battletarget = -1;
    u.lastbx = u.lastby = -1;
    *out = u;
    return 1;
}

i32 getcom_checked(comrec* out, FILE* f, i16* plan) {
    comrec c{};
    c.unr = getint(f);
    // The size of the name field bounds the read, and a failure ends the call before out or plan
    // is touched.
    if (!getnstring_checked(c.name, f, sizeof c.name)) return 0;
    // Held locally until the checks have passed, so a refused record leaves the caller's plan as
    // it was.
    i16 p[COMRECORD_AIFIELDS];
    for (i16& v : p) v = static_cast<i16>(getshort(f));
    c.insanity = static_cast<i16>(getshort(f));
    c.group = getint(f);
    c.reserved = static_cast<i16>(getshort(f));
    c.repritual = static_cast<i16>(getshort(f));
    c.replevel = getint(f);
    for (i16& r : c.rituals) r = static_cast<i16>(getshort(f));
    c.airitual = static_cast<i16>(getshort(f));
    if (!whole(f)) return 0;
    if (c.unr < -1 || c.unr >= MAXUNITS) return 0;  // -1: a free record (kept for its reservation)
    // Ritual numbers index the ritual table (1,000 slots): 0 ends the list, -1 a standing slave hunt.
    for (i16 r : c.rituals)
        if (r < 0 || r >= 1000) return 0;
    // These two single numbers may also be -1, which the list above refuses.
    if (c.repritual < -1 || c.repritual >= 1000 || c.airitual < -1 || c.airitual >= 1000) return 0;
    if (c.reserved < -1 || c.reserved > 20) return 0;
    c.done = 0;
    *out = c;
    // Copied whether or not the plan table is set; placing the values in the rows is left to the
    // caller.
    if (plan)
        for (i32 k = 0; k < COMRECORD_AIFIELDS; k++) plan[k] = p[k];
    return 1;
}

i32 getsquare_checked(squarerec* out, FILE* f) {
    // Because the copy starts from *out, the caller must pass an initialised square, not raw
    // memory.
    squarerec s = *out;  // the name and the map view's fields are not stored
    s.tnr = static_cast<i16>(getshort(f));
    s.ground = static_cast<i16>(getshort(f));
    s.burn = static_cast<i16>(getshort(f));
    s.basetemp = static_cast<i16>(getshort(f));
    s.tempmod = static_cast<i16>(getshort(f));
    s.spec = static_cast<u32>(getint(f));
    // Read unsigned to match the u8 fields; gems and owner use the signed getbyte, so a stored -1
    // comes back as -1.
    for (u8& h : s.hasowned) h = static_cast<u8>(getubyte(f));
    for (i16& d : s.dead) d = static_cast<i16>(getshort(f));
    s.defender = static_cast<i16>(getshort(f));
    s.attacker = static_cast<i16>(getshort(f));
    for (i8& g : s.gems) g = static_cast<i8>(getbyte(f));
    s.owner = static_cast<i8>(getbyte(f));
    for (u8& k : s.knownby) k = static_cast<u8>(getubyte(f));
    for (i32& o : s.oldstr) o = getint(f);
    s.portal = static_cast<i16>(getshort(f));
    if (!whole(f)) return 0;
    if (s.tnr < -1 || s.tnr >= MAXTERRAIN || s.ground < 0 || s.ground > 16) return 0;
    if (s.defender < -1 || s.defender >= MAXPLAYERS || s.attacker < -1 || s.attacker >= MAXPLAYERS) return 0;
    // Unlike defender and attacker, owner may not be -1: a record with such an owner is refused.
    if (s.owner < 0 || s.owner >= MAXPLAYERS) return 0;
    *out = s;
    // Called only once a new hasowned array is in place; a refused record has changed nothing.
    hasownedforget();
    return 1;
}
