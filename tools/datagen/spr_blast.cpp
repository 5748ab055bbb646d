// "blast.trs": explosions and magic bursts (0 .. 9), and the missiles in flight (10 and up), each
// missile pointing right on a square canvas centred on its middle: the battle screen turns it
// along its path.
#include <cmath>
#include <vector>

#include "archives.h"
#include "paint.h"

namespace {

// Explosions and missiles are built here from simple shapes: each helper opens its own canvas,
// lays shapes on it from back to front and returns the finished sprite. build_blast picks the
// colours and measures and stores each result under a fixed number, so the numbers are the
// contract with whoever looks the sprites up. Bursts use a canvas of 64 by 64 around (32, 32), the
// other pictures one of 48 by 48 around (24, 24). Numbers 4 to 9 and 30 to 32 get no picture here.
constexpr float PI = 3.14159265f;

// The seed is an angle in radians that turns the star; nothing here is random, so equal arguments
// give an equal burst.
tcssprite burst(rgba inner, rgba mid, rgba outer, int points, float seed) {
    canvas c(64, 64);
    std::vector<float> star;
    for (int k = 0; k < 2 * points; k++) {
        // Even corners are tips and odd ones notches at 14; each second tip is 4 shorter, so the
        // radii run 25, 14, 29, 14, 25. With an odd number of points, as in the dark burst with 7,
        // two short tips meet where the outline closes.
        float ang = k * PI / points + seed, r = (k % 2 ? 14.0f : 29.0f) - (k % 4 == 0 ? 4.0f : 0.0f);
        star.push_back(32 + r * std::cos(ang));
        star.push_back(32 + r * std::sin(ang));
    }
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, star); },
        [=](float x, float y) {
            float t = clamp01(std::hypot(x - 32, y - 32) / 29);
            // The inner colour holds up to a tenth of the radius, the middle one is reached at
            // half and the outer one at the rim, 29 pixels out.
            return mix(mix(inner, mid, smooth01(0.1f, 0.5f, t)), outer, smooth01(0.5f, 1, t));
        });
    return finish_sprite(c);
}

// A shafted missile from x0 (head, left) to x1 (tail) along the middle row.
struct shafted {
    // The build calls fill these fields by position, so their order here must match the braces
    // there.
    float x0, x1, thick;
    rgba shaft, head, fletch;
    float headlen, headw;
    bool fletched;
};

tcssprite missile(const shafted& m, float glow = 0, rgba glowcol = {}) {
    canvas c(48, 48);
    const float cy = 24;
    // Painted first so that the halo stays behind the missile; it narrows to half its width at the
    // tail.
    if (glow > 0) limb(c, m.x0, cy, m.x1, cy, glow, glow * 0.5f, flat{withalpha(glowcol, 0.45f)});
    // The shaft starts halfway into the head, ahead of the notch at 0.8 of its length, so no gap
    // shows between them.
    limb(c, m.x0 + m.headlen * 0.5f, cy, m.x1, cy, m.thick, m.thick, flat{m.shaft});
    // Tip, barb, notch, barb: for the arrow these lie at x 6, 13, 11.6 and 13. headw is half the
    // width of the head.
    std::vector<float> head = {
        m.x0, cy, m.x0 + m.headlen, cy - m.headw, m.x0 + m.headlen * 0.8f, cy, m.x0 + m.headlen, cy + m.headw};
    poly(c, head, flat{m.head});
    if (m.fletched)
        for (float s : {-1.0f, 1.0f}) limb(c, m.x1 - 6, cy, m.x1, cy + 3.5f * s, 1.1f, 0.6f, flat{m.fletch});
    return finish_sprite(c, true);
}

tcssprite stone(float r, rgba col) {
    canvas c(48, 48);
    fill(
        c, [=](float x, float y) { return sd_circle(x, y, 24, 24, r) + 1.2f * vnoise(x / 3, y / 3, 7); },
        [=](float x, float y) { return litround(col, x, y, 24, 24, r); });
    return finish_sprite(c, true);
}

tcssprite shuriken() {
    canvas c(48, 48);
    std::vector<float> pts;
    for (int k = 0; k < 8; k++) {
        // Eight corners 45 degrees apart alternate between radius 10 and 3, which gives four
        // blades.
        float a = k * PI / 4, r = k % 2 ? 3.0f : 10.0f;
        pts.push_back(24 + r * std::cos(a));
        pts.push_back(24 + r * std::sin(a));
    }
    poly(c, pts, flat{pal::steel});
    disc(c, 24, 24, 1.8f, flat{pal::ink});
    return finish_sprite(c, true);
}

tcssprite net() {
    canvas c(48, 48);
    for (float k = -12; k <= 12; k += 6) {
        // The far end of a strand has only 0.6 of the spread: the outermost goes from 36 to 31.2,
        // so the mesh draws together to the right and downwards.
        limb(c, 12, 24 + k, 36, 24 + k * 0.6f, 0.7f, 0.7f, flat{hex(0xc8b890)});
        limb(c, 24 + k, 12, 24 + k * 0.6f, 36, 0.7f, 0.7f, flat{hex(0xc8b890)});
    }
    return finish_sprite(c, false);
}

tcssprite shard(rgba col) {
    canvas c(48, 48);
    std::vector<float> pts = {10, 24, 22, 19, 36, 23, 24, 29};
    // Brightness falls from about 1.17 at the top corner (y 19) to 0.83 at the bottom one (y 29).
    poly(c, pts, [=](float, float y) { return scale(col, 0.8f + 0.4f * (30 - y) / 12); });
    return finish_sprite(c, true);
}

}  // namespace

void build_blast(tcsarchive& a, int) {
    putsprite(a, 0, burst(hex(0xfff6c0), hex(0xffb030), hex(0xc83a12), 12, 0));
    putsprite(a, 1, burst(hex(0xffffff), hex(0xa8d8ff), hex(0x3a6ac8), 8, 0.2f));   // a cold burst
    putsprite(a, 2, burst(hex(0xf0ffd0), hex(0x8ad040), hex(0x2a6a18), 10, 0.1f));  // a poison burst
    putsprite(a, 3, burst(hex(0xf0e0ff), hex(0xa060e0), hex(0x401870), 7, 0.3f));   // a dark burst
    const rgba wood = pal::wood, iron = pal::steel, feather = pal::parchment;
    putsprite(a, 10, missile({6, 42, 0.9f, wood, iron, feather, 7, 3, true}));                          // arrow
    putsprite(a, 11, missile({6, 42, 0.9f, hex(0x2a2a2a), hex(0x9a2a2a), hex(0x202020), 7, 3, true}));  // bane arrow
    putsprite(a, 12, missile({6, 42, 0.9f, wood, hex(0x5cc23a), feather, 7, 3, true}));                 // poison arrow
    putsprite(a, 13, missile({2, 46, 1.6f, wood, iron, feather, 10, 5, true}));                         // giant arrow
    putsprite(a, 14, missile({10, 38, 1.3f, pal::wooddark, iron, hex(0x8a6a40), 6, 3, true}));          // bolt
    putsprite(a, 15, missile({4, 44, 1.2f, wood, iron, feather, 9, 2.5f, false}));                      // javelin
    putsprite(a, 16, stone(3.5f, hex(0x8a8478)));                                                       // sling stone
    putsprite(a, 17, stone(6.5f, hex(0x7a7268)));                                                       // rock
    putsprite(a, 18, stone(11, hex(0x6e685e)));                                                         // boulder
    putsprite(a, 19, missile({14, 34, 0.7f, hex(0x303030), iron, hex(0xa02020), 5, 2, true}));          // dart
    putsprite(a, 20, shuriken());
    putsprite(a, 21, net());
    putsprite(a, 22, missile({2, 46, 2.0f, pal::wooddark, iron, hex(0x8a6a40), 10, 5, true}));  // ballista bolt
    // The last two arguments add the halo, here 4 wide at the head.
    putsprite(a, 23, missile({6, 42, 0.9f, hex(0xd0e8ff), hex(0xffffff), hex(0xa0c8ff), 7, 3, true}, 4, hex(0x80b0ff)));
    putsprite(a, 24, missile({14, 34, 0.9f, hex(0x4a6a28), hex(0x6a8a30), hex(0x4a6a28), 6, 2, false}));  // thorn
    putsprite(a, 25, missile({14, 34, 0.8f, hex(0x505860), iron, hex(0x505860), 6, 2.5f, false}));        // iron dart
    putsprite(a, 26, missile({14, 34, 0.7f, hex(0x5a4a30), hex(0x5cc23a), hex(0x5a4a30), 5, 2, false}));  // barb
    putsprite(a, 27, shard(hex(0x8a8478)));                                                               // stone shard
    putsprite(a, 28, missile({10, 38, 1.1f, hex(0x8a6a30), pal::bronze, hex(0x6a5030), 6, 3, false}));    // coil bolt
    putsprite(a, 29, missile({6, 42, 0.9f, pal::gold, pal::goldlight, pal::gold, 7, 3, true}, 3, pal::gold));
    putsprite(a, 33, shard(hex(0xa8d8ff)));  // ice shard
}
