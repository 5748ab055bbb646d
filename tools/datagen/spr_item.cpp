// "item.trs": the pictures of the magic items. The tag table names one group per sprite label:
// label L starts at sprite 100 x L, so that an item's label L + k is sprite 100 x L + k. The
// item pictures come with the item art; until then the groups hold blank sprites.
#include <cmath>
#include <cstdio>

#include "archives.h"

namespace {

constexpr int GROUP_SPAN = 100;
constexpr int GROUP_COUNT = 20;

// A stoppered potion bottle.
tcssprite potion() {
    canvas c(40, 40);
    auto bottle = [](float x, float y) {
        return std::min(sd_circle(x, y, 20, 25, 11), sd_box(x, y, 20, 10, 4, 6, 1.5f));
    };
    fill(c, bottle, [](float x, float y) {
        rgba glass = y > 18 ? hex(0x9c2f6e) : hex(0xcfe4ec, 1.0f);
        return y > 18 ? litround(glass, x, y, 20, 25, 11) : scale(glass, 1.0f - (x - 16) / 20);
    });
    fillc(
        c, [](float x, float y) { return sd_box(x, y, 20, 4.5f, 3.2f, 2.5f, 1); }, pal::wood);
    return finish_sprite(c);
}

}  // namespace

void build_item(tcsarchive& a, int) {
    putsprite(a, 0, potion());
    for (int l = 1; l <= GROUP_COUNT; l++) {
        char name[32];
        snprintf(name, sizeof name, "group%02d", l);
        a.tags.emplace_back(GROUP_SPAN * l, name);
    }
    reservesprites(a, GROUP_SPAN * (GROUP_COUNT + 1));
}
