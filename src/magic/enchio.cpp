// The enchantment table written and read field by field.
#include "magic/enchio.h"

#include "base/encode.h"

// Stores the table as a short for the highest slot and eight ints per slot, and loads it back.
// Writer and reader list the fields in the same order and must change together.
void putallenchs(FILE* f) {
    putshort(highestench & 0xffff, f);
    for (i32 i = 0; i <= highestench && i < MAXENCH; i++) {
        const enchrec& e = ench[i];
        for (i32 v : {e.kind, e.unit, e.owner, e.rnr, e.x, e.y, e.power, e.extra}) putint(v, f);
    }
}

i32 getallenchs_checked(enchrec* out, i32* highest, FILE* f) {
    const i32 h = getshort(f);
    if (feof(f) || h < -1 || h >= MAXENCH) return 0;
    // Slots above h thus come out free, with kind 0.
    for (i32 i = 0; i < MAXENCH; i++) out[i] = enchrec{};
    for (i32 i = 0; i <= h; i++) {
        enchrec& e = out[i];
        for (i32* v : {&e.kind, &e.unit, &e.owner, &e.rnr, &e.x, &e.y, &e.power, &e.extra}) *v = getint(f);
        if (feof(f) || ferror(f) || e.kind < 0 || e.kind > 13) return 0;
    }
    *highest = h;
    return 1;
}
