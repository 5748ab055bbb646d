// The index of unit records that may be free: one bit set per class of record (no owner, or dead
// and owned by slot 0..20), each with a summary word per 64 words so that the lowest member is found
// in a few steps. A member may have come back to life or changed hands since it was set: every
// answer checks the record itself and moves a stale member to where it belongs, so the index only
// has to hold every dead record, never exactly the dead ones.
#include "world/unitslots.h"

#include <array>
#include <bit>
#include <vector>

#include "world/fx.h"
#include "world/unitfx.h"
#include "world/unit.h"
#include "world/players.h"

namespace {

constexpr i32 WORDS = (MAXUNITS + 63) / 64;
constexpr i32 SUMMARY = (WORDS + 63) / 64;

struct slotset {
    std::array<u64, WORDS> bits{};
    std::array<u64, SUMMARY> summary{};

    void set(i32 u) {
        bits[u >> 6] |= u64{1} << (u & 63);
        summary[u >> 12] |= u64{1} << ((u >> 6) & 63);
    }
    void clear(i32 u) {
        u64& w = bits[u >> 6];
        w &= ~(u64{1} << (u & 63));
        if (w == 0) summary[u >> 12] &= ~(u64{1} << ((u >> 6) & 63));
    }
    void clearall() {
        bits.fill(0);
        summary.fill(0);
    }
    // The lowest member at or above from; -1 none.
    i32 next(i32 from) const {
        if (from < 0) from = 0;
        if (from >= MAXUNITS) return -1;
        i32 wi = from >> 6;
        u64 w = bits[wi] & (~u64{0} << (from & 63));
        if (w) return (wi << 6) + std::countr_zero(w);
        // The remaining words of this summary word, then the following summary words.
        i32 si = (wi + 1) >> 6;
        if (si >= SUMMARY) return -1;
        u64 s = summary[si] & (((wi + 1) & 63) ? (~u64{0} << ((wi + 1) & 63)) : ~u64{0});
        while (true) {
            if (s) {
                i32 word = (si << 6) + std::countr_zero(s);
                return (word << 6) + std::countr_zero(bits[word]);
            }
            if (++si >= SUMMARY) return -1;
            s = summary[si];
        }
    }
};

constexpr i32 CLASSES = 22;  // 0: no owner; 1 + p: dead and owned by slot p (0..20)

i32 depth = 0;
bool stale = true;
i32 placedupto = -1;  // records 0 .. placedupto have been sorted into their classes
std::array<slotset, CLASSES> classes;
slotset pending;  // records written since they were last sorted into their class

std::array<u8, MAXUNITS> parkedunit{};
std::array<u8, MAXCOMMANDERS> parkedcom{};
std::vector<i32> parkedunits, parkedcoms;  // the marked slots, to clear them without a sweep

i32 classof(i32 u) {
    const unitrec& r = unit[u];
    if (r.hp >= 1 || parkedunit[u]) return -1;
    if (r.owner < 0) return 0;
    if (r.owner < MAXPLAYERS) return 1 + r.owner;
    return -1;
}

void place(i32 u) {
    i32 c = classof(u);
    if (c >= 0) classes[c].set(u);
}

// Only the records up to lastunit() are sorted: an answer never looks above it, and the records
// that highestunit reaches later are sorted as it reaches them (sortpending).
void build() {
    for (slotset& s : classes) s.clearall();
    pending.clearall();
    placedupto = lastunit();
    for (i32 u = 0; u <= placedupto; u++) place(u);
    stale = false;
}

// Sorts the records written since the last answer, and those that highestunit has reached since,
// into their classes. A record may be placed twice: placing is idempotent.
void sortpending() {
    if (stale) {
        build();
        return;
    }
    for (i32 u = pending.next(0); u >= 0; u = pending.next(u + 1)) {
        pending.clear(u);
        place(u);
    }
    for (const i32 last = lastunit(); placedupto < last;) place(++placedupto);
}

bool unique(i32 u) { return getunitfx(u, fx_unique, 0) >= 1; }

// The lowest record of class c within 0..lastunit() that is not of a unique type; stale members
// met on the way move to their own class.
i32 lowest(i32 c) {
    slotset& s = classes[c];
    const i32 last = lastunit();
    for (i32 u = s.next(0); u >= 0 && u <= last; u = s.next(u + 1)) {
        if (classof(u) != c) {
            s.clear(u);
            place(u);
            continue;
        }
        if (!unique(u)) return u;
    }
    return -1;
}

}  // namespace

unitslotscope::unitslotscope() {
    if (depth++ == 0) stale = true;
}

unitslotscope::~unitslotscope() {
    if (--depth == 0) stale = true;
}

i32 unitslotsindexed() { return depth > 0 ? 1 : 0; }

void unitslotmaybefree(i32 u) {
    if (depth > 0 && !stale && u >= 0 && u < MAXUNITS) pending.set(u);
}

void unitslotsrebuild() { stale = true; }

i32 indexedreservedunit(i32 player) {
    if (player < 0 || player >= MAXPLAYERS) return -1;
    sortpending();
    return lowest(1 + player);
}

i32 indexedrecycledunit() {
    sortpending();
    return lowest(0);
}

void parkunitslot(i32 u) {
    if (u < 0 || u >= MAXUNITS || parkedunit[u]) return;
    parkedunit[u] = 1;
    parkedunits.push_back(u);
    unitslotmaybefree(u);
}

void parkcomslot(i32 c) {
    if (c < 0 || c >= MAXCOMMANDERS || parkedcom[c]) return;
    parkedcom[c] = 1;
    parkedcoms.push_back(c);
}

i32 unitslotparked(i32 u) { return u >= 0 && u < MAXUNITS && parkedunit[u] ? 1 : 0; }
i32 comslotparked(i32 c) { return c >= 0 && c < MAXCOMMANDERS && parkedcom[c] ? 1 : 0; }

void unparkallslots() {
    for (i32 u : parkedunits) {
        parkedunit[u] = 0;
        unitslotmaybefree(u);
    }
    for (i32 c : parkedcoms) parkedcom[c] = 0;
    parkedunits.clear();
    parkedcoms.clear();
}
