// "monster.trs": the figures of the monster types. The tag table names one family per sprite
// label: label L (the L-th tag) starts at sprite 200 x L, so that a type's sprite label L + k is
// sprite 200 x L + k; plain sprite numbers below 200 are used as they are (the Baron is 0). The
// families' pictures come with the monster art; until then their slots hold blank sprites.
#include <cstdio>
#include <string>

#include "archives.h"

namespace {

constexpr int FAMILY_SPAN = 200;  // sprites per label
constexpr int FAMILY_COUNT = 40;  // labels 1 .. 40

}  // namespace

void build_monster(tcsarchive& a, int) {
    canvas rest(48, 64), strike(48, 64);
    paint_figure(rest, hex(0x7a1f2b), hex(0xe8bd96), false);  // the Baron in his red cloak
    paint_figure(strike, hex(0x7a1f2b), hex(0xe8bd96), true);
    putsprite(a, 0, finish_sprite(rest));
    putsprite(a, 1, finish_sprite(strike));
    for (int l = 1; l <= FAMILY_COUNT; l++) {
        char name[32];
        snprintf(name, sizeof name, "family%02d", l);
        a.tags.emplace_back(FAMILY_SPAN * l, name);
    }
    reservesprites(a, FAMILY_SPAN * (FAMILY_COUNT + 1));
}
