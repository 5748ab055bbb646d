// "monster.trs": the figure of every monster type at its sprite number and its strike pose at the
// next. The tag table names one group per sprite label: label L (the L-th tag) starts at sprite
// 200 x L, so that a type's sprite label L + k is sprite 200 x L + k; plain sprite numbers below
// 200 are used as they are (the Baron is 0). Looks and sizes come from the monster table's rows.
#include <cstdio>
#include <set>
#include <string>

#include "archives.h"
#include "monsterlooks.h"

namespace {

constexpr int FAMILY_SPAN = 200;  // sprites per label
constexpr const char* familynames[15] = {"humans",     "barbarians",  "holy",     "demons",  "undead",
                                         "constructs", "elementals",  "swamp",    "nature",  "deep",
                                         "illusions",  "underground", "bakemono", "hoburgs", "tribes"};

}  // namespace

int monster_sprite_number(int spr) {
    if (spr < SPRITELABEL) return spr;
    return FAMILY_SPAN * (spr / SPRITELABEL) + spr % SPRITELABEL;
}

void build_monster(tcsarchive& a, int) {
    // One tag per label the table uses, named after the family that uses it first.
    int labels = 0;
    std::string tagname[100];
    for (size_t f = 0; f < monsterrows.size(); f++)
        for (const monsrc& r : monsterrows[f]) {
            if (r.spr < SPRITELABEL) continue;
            int l = r.spr / SPRITELABEL;
            if (l < 100 && tagname[l].empty()) tagname[l] = std::string(familynames[f]) + std::to_string(l);
            labels = std::max(labels, l);
        }
    for (int l = 1; l <= labels; l++)
        a.tags.emplace_back(FAMILY_SPAN * l, tagname[l].empty() ? "unused" + std::to_string(l) : tagname[l]);
    reservesprites(a, FAMILY_SPAN * (labels + 1));
    std::set<int> done;
    for (size_t f = 0; f < monsterrows.size(); f++)
        for (const monsrc& r : monsterrows[f]) {
            if (r.spr % SPRITELABEL >= FAMILY_SPAN - 1 && r.spr >= SPRITELABEL)
                fprintf(stderr, "datagen: sprite %d of %s lies past its label's range\n", r.spr, r.name);
            int nr = monster_sprite_number(r.spr);
            if (!done.insert(nr).second) continue;  // disguise forms share their model's figure
            look lk = lookof(r, static_cast<int>(f));
            paintlater(a, nr, [lk] { return creature_sprite(lk, false); });
            paintlater(a, nr + 1, [lk] { return creature_sprite(lk, true); });
        }
}
