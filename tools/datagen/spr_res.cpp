// "res.trs": the map symbols of the scrying eye (also the icon of acute senses), the portal swirl
// and the halved coin of a square whose gold goes to the tithes; the ability and damage icons of
// the unit information screen are painted by spr_abilities.cpp.
#include <cmath>

#include "archives.h"

namespace {

tcssprite scryeye() {
    canvas c(32, 32);
    fill(
        c, [](float x, float y) { return std::max(sd_circle(x, y, 16, 26, 15), sd_circle(x, y, 16, 6, 15)); },
        [](float, float) { return hex(0xf4f0e0); });
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 5.5f); },
        [](float x, float y) { return litround(hex(0x4a8ad8), x, y, 16, 16, 5.5f); });
    fillc(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 2.2f); }, pal::ink);
    return finish_sprite(c);
}

tcssprite portalswirl() {
    canvas c(32, 32);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 14); },
        [](float x, float y) {
            const float r = std::hypot(x - 16, y - 16), a = std::atan2(y - 16, x - 16);
            const float arm = 0.5f + 0.5f * std::sin(3 * a + r * 0.6f);
            return mix(hex(0x3a1a6a), hex(0xb890ff), arm * (1 - r / 16));
        });
    return finish_sprite(c);
}

tcssprite halvedcoin() {
    canvas c(32, 32);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 11); },
        [](float x, float y) { return litround(pal::gold, x, y, 16, 16, 11); });
    fill(
        c, [](float x, float y) { return sd_segment(x, y, 7, 25, 25, 7, 2.2f); },
        [](float, float) { return pal::red; });
    return finish_sprite(c);
}

}  // namespace

void build_res(tcsarchive& a, int) {
    putsprite(a, 108, scryeye());
    putsprite(a, 161, portalswirl());
    putsprite(a, 165, halvedcoin());
    paint_abilityicons(a);
}
