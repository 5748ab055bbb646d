// The runtime monster table: filled from the shipped rows, sprite labels resolved once, and the
// lookups by number, name, ability bits and fx value.
#include "world/monster.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/dbg.h"
#include "world/rulehooks.h"
#include "world/monstertable.h"
#include "world/spritelabels.h"

monrec mondata[MAXMONSTERS];
i32 highestmonster = -1;

static bool labelsresolved;  // the first initmonsters of a run (or after restoremonsters) resolves them
static bool nameindexbuilt = false;  // the name index matches the table

static bool inmontable(i32 mnr) { return mnr >= 0 && mnr < MAXMONSTERS; }

static void fillrecord(monrec& m, const monsrc& s) {
    memset(&m, 0, sizeof m);
    snprintf(m.name, sizeof m.name, "%s", s.name);
    m.spr = s.spr;
    m.armor = s.armor;
    m.hp = s.hp;
    m.str = s.str;
    m.mor = s.mor;
    m.rank = s.rank;
    m.mr = s.mr;
    for (int i = 0; i < MONSRC_ATTACKS; i++) m.att[i] = s.att[i];
    m.mt[0] = hiword(s.mt);
    m.mt[1] = loword(s.mt);
    m.res[0] = hiword(s.res);
    m.res[1] = loword(s.res);
    for (int i = 0; i < MONSRC_FX; i++) m.fx[i] = s.fx[i];
}

void restoremonsters() {
    memset(mondata, 0, sizeof mondata);
    i32 n = 0;
    for (std::span<const monsrc> family : monsterrows)
        for (const monsrc& row : family) fillrecord(mondata[n++], row);
    monrec& end = mondata[n];
    snprintf(end.name, sizeof end.name, "end");
    end.spr = -1;
    labelsresolved = false;
    nameindexbuilt = false;
}

void initmonsters() {
    if (worldhook.resetmonstercaches) worldhook.resetmonstercaches();
    if (!labelsresolved) {
        if (mondata[0].name[0] == 0) restoremonsters();
        i32 label[LABELS];
        readspritelabels("monster.trs", label, "Unit sprite label %d = %d\n", 2);
        for (i32 m = 0; m < MAXMONSTERS && mondata[m].spr != -1; m++) {
            i32 spr = mondata[m].spr;
            if (spr <= SPRITELABEL - 1) continue;
            i32 l = spr / SPRITELABEL;
            bug2(l >= LABELS, "bad label");
            mondata[m].spr = label[l] + spr % SPRITELABEL;
        }
        labelsresolved = true;
    }
    highestmonster = -1;
    for (i32 m = 0; m < MAXMONSTERS && mondata[m].spr != -1; m++) highestmonster = m;
    nameindexbuilt = false;
}

u64 getmonmt(i32 mnr) { return inmontable(mnr) ? words2set(mondata[mnr].mt[0], mondata[mnr].mt[1]) : 0; }
u64 getmonres(i32 mnr) { return inmontable(mnr) ? words2set(mondata[mnr].res[0], mondata[mnr].res[1]) : 0; }

i32 getmonfx(i32 mnr, i32 code) {
    if (!inmontable(mnr)) return 0;
    for (const monfxpair& p : mondata[mnr].fx) {
        if (p.code == 0) break;
        if (p.code == code) return p.value;
    }
    return 0;
}

void setmonfx(i32 mnr, i32 code, i32 value) {
    if (mnr < 0 || mnr > highestmonster || mnr >= MAXMONSTERS || code < 1) return;
    nameindexbuilt = false;  // a grow or disguise form may have changed
    monfxpair* fx = mondata[mnr].fx;
    int end = 0;
    while (end < MONFX && fx[end].code != 0) {
        if (fx[end].code == code) fx[end].value = value;
        end++;
    }
    // The list keeps its end marker: the last slot is never written.
    if (value != 0 && end < MONFX - 1) {
        fx[end] = {code, value};
        fx[end + 1] = {0, 0};
    }
}

// First monster fx value of the code, as the name rules read it.
static i32 firstfx(const monrec& m, i32 code) {
    for (const monfxpair& p : m.fx) {
        if (p.code == 0) break;
        if (p.code == code) return p.value;
    }
    return 0;
}

// A record n with fx_disguise v shows record n + v to other players; that form is never found by
// name, whatever v is, so a lookup never hands out a disguise in place of the real type.
static bool isdisguiseform(i32 m) {
    for (i32 n = 0; n < MAXMONSTERS && mondata[n].spr != -1; n++) {
        i32 v = firstfx(mondata[n], fx_disguise);
        if (v != 0 && n + v == m) return true;
    }
    return false;
}

namespace {

// Case folded as strcasecmp folds it, byte by byte.
std::string foldname(const char* name) {
    std::string key(name);
    for (char& ch : key) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    return key;
}

// The records findmonname may give for a name: neither a grow form nor a disguise form.
std::unordered_map<std::string, std::vector<i32>> nameindex;  // folded name -> records in table order

void buildnameindex() {
    nameindex.clear();
    i32 end = 0;
    while (true) {
        bug2(end >= MAXMONSTERS, "mn2n");
        if (mondata[end].spr == -1) break;
        end++;
    }
    std::vector<u8> disguise(MAXMONSTERS, 0);
    for (i32 n = 0; n < end; n++) {
        const i32 v = firstfx(mondata[n], fx_disguise);
        if (v != 0 && n + v >= 0 && n + v < MAXMONSTERS) disguise[n + v] = 1;
    }
    for (i32 m = 0; m < end; m++) {
        const monrec& r = mondata[m];
        if (firstfx(r, fx_growhp) != 0 || disguise[m]) continue;
        nameindex[foldname(r.name)].push_back(m);
    }
    nameindexbuilt = true;
}

[[maybe_unused]] void scanmonname(monnamematches* out) {
    // The first letters are compared before the whole names: strcasecmp folds case letter by
    // letter with the same tolower, so a name whose first letter differs never matches.
    const int first = tolower(static_cast<unsigned char>(out->wanted[0]));
    for (i32 m = 0;; m++) {
        bug2(m >= MAXMONSTERS, "mn2n");
        const monrec& r = mondata[m];
        if (r.spr == -1) break;
        if (tolower(static_cast<unsigned char>(r.name[0])) != first || strcasecmp(r.name, out->wanted) != 0) continue;
        if (firstfx(r, fx_growhp) != 0) continue;
        if (isdisguiseform(m)) continue;
        out->match[out->count++] = m;
        if (out->count == 100) break;
    }
}

}  // namespace

void monstertablechanged() { nameindexbuilt = false; }

void findmonname(const char* name, monnamematches* out) {
    out->count = 0;
    out->nth = -1;
    out->wanted[0] = 0;
    if (!name || !name[0]) return;
    if (name[1] == ':') {
        out->nth = name[0] - '0';
        name += 2;
    }
    snprintf(out->wanted, sizeof out->wanted, "%s", name);
    if (!nameindexbuilt) buildnameindex();
    auto it = nameindex.find(foldname(out->wanted));
    if (it != nameindex.end())
        for (i32 m : it->second) {
            out->match[out->count++] = m;
            if (out->count == 100) break;
        }
#ifndef NDEBUG
    // The checking builds hold the index to the scan: a table written inside a scope shows here.
    monnamematches scanned;
    scanned.count = 0;
    memcpy(scanned.wanted, out->wanted, sizeof scanned.wanted);
    scanmonname(&scanned);
    bug2v(scanned.count != out->count || memcmp(scanned.match, out->match, sizeof(i32) * out->count) != 0,
          "the monster name index gave %d types for '%s', the table %d (mondata written without monstertablechanged?)",
          out->count, out->wanted, scanned.count);
#endif
}

i32 monnamechoice(const monnamematches& m, i32 random) {
    if (m.count == 0) {
        // An empty name is refused without a word, as monname2nbr always did.
        if (m.wanted[0] || m.nth >= 0) Dbg_printf0("*** No monster called '%s'\n", m.wanted);
        return -1;
    }
    if (m.nth >= 0) return m.nth < m.count ? m.match[m.nth] : -1;
    return random ? m.match[GFARAND(m.count)] : m.match[0];
}

i32 monname2nbr(const char* name, i32 random) {
    if (!name || !name[0]) return -1;
    monnamematches m;
    findmonname(name, &m);
    return monnamechoice(m, random);
}

const char* monname(i32 mnr) { return inmontable(mnr) ? mondata[mnr].name : "<no mon>"; }

// Last type a table scan visits.
static i32 lastmonster() { return highestmonster < MAXMONSTERS ? highestmonster : MAXMONSTERS - 1; }

i32 getrandommon(u32 reshimask, u32 reslomask, i32 code, i32 min, i32 max) {
    static i32 cand[MAXMONSTERS];
    i32 n = 0;
    for (i32 m = 0; m <= lastmonster(); m++) {
        const monrec& r = mondata[m];
        if ((r.res[0] & reshimask) != reshimask || (r.res[1] & reslomask) != reslomask) continue;
        if (code != 0) {
            i32 v = getmonfx(m, code);
            if (v < min || v > max) continue;
        }
        cand[n++] = m;
    }
    return n ? cand[GFARAND(n)] : -1;
}

i32 getmonwithfx(i32 code, i32 min, i32 max) {
    static i32 cand[MAXMONSTERS];
    i32 n = 0;
    for (i32 m = 0; m <= lastmonster(); m++) {
        i32 v = getmonfx(m, code);
        if (v != 0 && v >= min && v <= max) cand[n++] = m;
    }
    return n ? cand[GFARAND(n)] : -1;
}

i32 getfirstmonwithfx(i32 code, i32 min, i32 max) {
    for (i32 m = 0; m <= lastmonster(); m++) {
        i32 v = getmonfx(m, code);
        if (v != 0 && v >= min && v <= max) return m;
    }
    return -1;
}

i32 undead(i32 mnr) { return inmontable(mnr) && (mondata[mnr].res[1] & 0x10) ? 1 : 0; }
i32 animal(i32 mnr) { return inmontable(mnr) && (mondata[mnr].res[1] & 0x800) ? 1 : 0; }
i32 conv(i32 mnr) { return inmontable(mnr) && (mondata[mnr].res[1] & 0x8) ? 1 : 0; }
