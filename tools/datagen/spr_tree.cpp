// "tree.trs": the small upright pictures that dress the map's squares. Each stands on the bottom
// row of its picture (the map puts that row on the ground) and is drawn greyed by the map, so
// the colours are its own. Numbers, as the map's decoration sets read them:
//   0 a round leafy tree        1-2 short tufts of meadow and bog grass   3 a grass tuft
//   4-10 savanna and desert plants (4 a thorn bush, 5 a shrub, 6 a dry tuft, 7 a cactus,
//        8 an acacia, 9 a dry grass, 10 tall grass)
//   11-13 small toadstools      14-15 mushrooms       16-22 jungle palms and ferns
//   23-31 forest trees (broadleaf and conifer)        32-33 young trees
//   34-37 shadow-wood trees     38-39 dead trees      40-42 reeds and bog grass
//   43 a water lily             44-45 broken palms    46-48 oasis palms
//   49-54 crystals (two each of three sizes)          55-57 giant fungi
//   58-63 cloud wisps
#include <cmath>
#include <cstdint>

#include "archives.h"
#include "paint.h"

namespace {

constexpr float PI = 3.14159265f;

rgba shade(rgba c, float k) { return scale(c, k); }

// A soft shadow at the foot.
void footshadow(canvas& c, float cx, float rx) {
    // The ellipse is centred two rows above the picture's lower edge, so on a 64-row canvas it
    // covers about rows 60.4 to 63.6. Callers paint it before the trunk or stem, so that the plant
    // covers the shadow and not the other way round.
    fillc(
        c, [&](float x, float y) { return sd_ellipse(x, y, cx, c.h - 2.0f, rx, 1.6f); }, rgba{0, 0, 0, 0.45f});
}

void trunk(canvas& c, float cx, float top, float hw, rgba col) {
    // The box runs from top down to two rows above the lower edge: with top 36 on a 64-row canvas
    // its centre is 49 and its half height 13, giving rows 36 to 62. Brightness falls linearly
    // from 1.2 at the left side to 0.7 at the right, and that division needs a half width above
    // zero.
    fill(
        c, [&](float x, float y) { return sd_box(x, y, cx, (top + c.h - 2.0f) / 2, hw, (c.h - 2.0f - top) / 2, 1); },
        [&](float x, float) { return shade(col, 1.2f - 0.5f * (x - cx + hw) / (2 * hw)); });
}

// Round crowns of blobs, lit from the upper left.
void crown(canvas& c, const float (*blobs)[3], int n, rgba col) {
    // Each blob is {x, y, radius}. They are painted in array order, so a later blob covers an
    // earlier one and the order decides which clump looks nearest.
    for (int i = 0; i < n; i++) {
        const float* b = blobs[i];
        disc(c, b[0], b[1], b[2], [&](float x, float y) { return litround(col, x, y, b[0], b[1], b[2]); });
    }
}

tcssprite broadleaf(rgba leaf, float spread, std::uint32_t seed) {
    canvas c(48, 64);
    footshadow(c, 24, 14);
    trunk(c, 24, 36, 3, pal::wood);
    float blobs[6][3];
    for (int i = 0; i < 6; i++) {
        // The six blobs sit a sixth of a turn apart, each pushed on by a tenth of a turn times its
        // hash: for i = 1 and a hash of 0.5 that is 0.167 + 0.05 turns, about 78 degrees. The cast
        // matters, since i / 6 in integers would be 0 for all of them.
        const float a = 2 * PI * (static_cast<float>(i) / 6 + hash01(i, 1, seed) * 0.1f);
        // Only the horizontal radius of the ring takes the spread, so a wider tree keeps its
        // height.
        blobs[i][0] = 24 + std::cos(a) * 9 * spread;
        blobs[i][1] = 24 + std::sin(a) * 7;
        blobs[i][2] = 8 + 3 * hash01(i, 2, seed);
    }
    crown(c, blobs, 6, leaf);
    const float top[1][3] = {{24, 20, 11}};
    // This blob goes on after the ring, to cover the middle where the six meet, and is slightly
    // brighter so that the top stands out.
    crown(c, top, 1, shade(leaf, 1.08f));
    return finish_sprite(c);
}

tcssprite conifer(rgba needles, int tiers, float slim) {
    canvas c(40, 64);
    footshadow(c, 20, 10);
    trunk(c, 20, 50, 2.2f, pal::wooddark);
    for (int k = 0; k < tiers; k++) {
        // t starts at 0 and stops short of 1, so the top tier keeps some width. With 4 tiers the
        // bases are at 54, 43, 32 and 21 and the half widths 17, 14.5, 12 and 9.5, before slim is
        // applied.
        const float t = static_cast<float>(k) / static_cast<float>(tiers);
        const float base = 54 - 44 * t, w = (17 - 10 * t) * slim, top = base - 20;
        // Each tier is 20 rows tall, more than the step between bases, and they are painted from
        // the ground up, so every higher tier overlaps the one below. The lowest base, at 54, also
        // hides the trunk's top at 50.
        poly(c, {20 - w, base, 20 + w, base, 20, top},
             [&](float x, float) { return shade(needles, 1.15f - 0.35f * (x - 20 + w) / (2 * w)); });
    }
    return finish_sprite(c);
}

tcssprite deadtree(bool leaning) {
    canvas c(40, 60);
    footshadow(c, 20, 9);
    const rgba bark = hex(0x5a4a3c);
    // The lean moves the trunk's top sideways while its foot stays put. Each branch root below
    // takes roughly the share of lean the trunk has at that height: row 34 is a little over half
    // way from 58 to 14, hence 0.5. Change the trunk's ends and these shares must follow, or the
    // branches come loose from it.
    const float lean = leaning ? 6.0f : 0.0f;
    limb(c, 20, 58, 20 + lean, 14, 3.2f, 1.2f, [&](float, float) { return bark; });
    limb(c, 20 + lean * 0.5f, 34, 8, 20, 1.6f, 0.6f, [&](float, float) { return shade(bark, 0.9f); });
    limb(c, 20 + lean * 0.7f, 26, 33, 12, 1.4f, 0.5f, [&](float, float) { return shade(bark, 1.1f); });
    limb(c, 20 + lean * 0.3f, 44, 31, 36, 1.2f, 0.5f, [&](float, float) { return bark; });
    return finish_sprite(c);
}

// Blades of grass fanning out from the foot.
tcssprite grass(rgba col, int blades, float height, int w, int h, std::uint32_t seed) {
    canvas c(w, h);
    const float cx = static_cast<float>(w) / 2, foot = static_cast<float>(h) - 1;
    for (int i = 0; i < blades; i++) {
        // t is the blade's place across the tuft, centred on 0: for 9 blades it runs from -0.44 to
        // 0.44. Scaled by nearly the full width it sets the tip, and by only 3 pixels the foot,
        // which makes the blades fan out.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(blades) - 0.5f;
        const float len = height * (0.7f + 0.3f * hash01(i, 3, seed));
        const float tx = cx + t * static_cast<float>(w) * 0.9f, ty = foot - len;
        // The shade hash depends on the blade and seed alone, so a blade has one tone along its
        // whole length.
        limb(c, cx + t * 3, foot, tx, ty, 1.0f, 0.3f,
             [&](float, float) { return shade(col, 0.85f + 0.3f * hash01(i, 4, seed)); });
    }
    return finish_sprite(c, false);
}

tcssprite bush(rgba leaf, int w, int h, bool thorns) {
    canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    footshadow(c, fw / 2, fw * 0.4f);
    // All sizes are shares of the canvas, so one layout serves every bush. The third blob sits
    // higher and is painted last, over the seam between the two lower ones.
    const float blobs[3][3] = {
        {fw * 0.35f, fh * 0.6f, fh * 0.3f}, {fw * 0.65f, fh * 0.6f, fh * 0.3f}, {fw * 0.5f, fh * 0.45f, fh * 0.33f}};
    crown(c, blobs, 3, leaf);
    if (thorns)
        for (int i = 0; i < 6; i++) {
            // The thorns step evenly across the width while their height cycles through three
            // rows. On a 28 by 20 bush the first is at (5.6, 7) and the fourth, back on the first
            // row, at (15.7, 7).
            const float x = fw * (0.2f + 0.12f * static_cast<float>(i)),
                        y = fh * (0.35f + 0.08f * static_cast<float>(i % 3));
            disc(c, x, y, 0.9f, [](float, float) { return hex(0xe8e0c0); });
        }
    return finish_sprite(c);
}

tcssprite cactus() {
    canvas c(24, 40);
    footshadow(c, 12, 6);
    const rgba g = hex(0x5e8a3a);
    // Brightness depends on x alone and peaks just left of the stem's axis at 12. The stem and
    // both arms share it, so no tone jumps where they join.
    auto paint = [&](float x, float) { return shade(g, 1.2f - 0.04f * std::fabs(x - 11)); };
    limb(c, 12, 38, 12, 6, 4, 3.5f, paint);
    // Each arm is two limbs, one outward and one upward, and the second must start exactly where
    // the first ends to form the elbow.
    limb(c, 12, 24, 5, 20, 2, 2, paint);
    limb(c, 5, 20, 5, 12, 2, 1.8f, paint);
    limb(c, 12, 20, 19, 17, 2, 2, paint);
    limb(c, 19, 17, 19, 9, 2, 1.8f, paint);
    return finish_sprite(c);
}

tcssprite acacia() {
    canvas c(56, 44);
    footshadow(c, 28, 10);
    limb(c, 28, 43, 26, 18, 2.5f, 1.5f, [](float, float) { return pal::wood; });
    limb(c, 26, 24, 14, 14, 1.4f, 0.8f, [](float, float) { return pal::wood; });
    limb(c, 27, 22, 40, 13, 1.4f, 0.8f, [](float, float) { return pal::wood; });
    // The flat crown covers rows 5 to 19 and is painted last, hiding the ends of the trunk and of
    // both branches.
    oval(c, 28, 12, 25, 7, [](float x, float y) { return litround(hex(0x7a8a3a), x, y, 28, 10, 20); });
    return finish_sprite(c);
}

tcssprite toadstool(rgba cap, float capw, int w, int h, bool spots) {
    canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    footshadow(c, fw / 2, capw * 0.4f);
    // The stem reaches from 0.4 of the height to the lower edge, so it runs a little way up under
    // the cap, which is painted over it.
    fill(
        c, [&](float x, float y) { return sd_box(x, y, fw / 2, fh * 0.7f, fw * 0.09f, fh * 0.3f, 1); },
        [](float, float) { return hex(0xe8dcc0); });
    fill(
        c,
        [&](float x, float y) {
            // Taking the larger of the two distances keeps only what lies in both shapes: the
            // ellipse and the half plane above 0.45 of the height. The cap is thus a dome with a
            // flat underside, on a 16-row picture from about row 2.1 to 7.2.
            return std::max(sd_ellipse(x, y, fw / 2, fh * 0.45f, capw / 2, fh * 0.32f), y - fh * 0.45f);
        },
        [&](float x, float y) { return litround(cap, x, y, fw / 2, fh * 0.3f, capw / 2); });
    // Four spots lie at -0.3, -0.1, 0.1 and 0.3 of the cap width from the middle, on two
    // alternating rows. The radius has a floor of 0.8 so small caps still show them: a 14-wide cap
    // would otherwise give 0.7.
    if (spots)
        for (int i = 0; i < 4; i++)
            disc(c, fw / 2 + (static_cast<float>(i) - 1.5f) * capw * 0.2f,
                 fh * (0.3f + 0.05f * static_cast<float>(i % 2)), std::max(0.8f, capw * 0.05f),
                 [](float, float) { return hex(0xf8f4e8); });
    return finish_sprite(c);
}

// Fronds from the top of a trunk; broken palms lose their crown.
tcssprite palm(rgba frond, float trunkh, int fronds, bool broken, float bend, int w, int h) {
    canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    footshadow(c, fw / 2, fw * 0.25f);
    const float tx = fw / 2 + bend, ty = fh - 1 - trunkh;
    // The absolute sine gives the trunk light and dark rings that repeat about every 3.5 rows.
    limb(c, fw / 2, fh - 1, tx, ty, 2.4f, 1.6f,
         [&](float, float y) { return shade(hex(0x8a6a44), 0.85f + 0.25f * std::fabs(std::sin(y * 0.9f))); });
    // A broken palm returns here with a short stub in place of the crown, so its frond count is
    // not read and may be 0.
    if (broken) {
        limb(c, tx, ty, tx + 6, ty + 4, 1.6f, 1.0f, [](float, float) { return hex(0x6a5034); });
        return finish_sprite(c);
    }
    for (int i = 0; i < fronds; i++) {
        // The angles sweep from 0.05 to 0.95 of a half turn, both ends included. Dividing by
        // fronds - 1 means an unbroken palm needs at least 2 fronds.
        const float a = PI * (0.05f + 0.9f * static_cast<float>(i) / static_cast<float>(fronds - 1));
        const float len = fw * 0.42f;
        // The height of the arc is halved and then lowered by 0.35 of the length, which makes the
        // crown droop: a middle frond ends 0.15 of its length above the trunk's top, the outermost
        // about 0.27 below it.
        const float ex = tx - std::cos(a) * len, ey = ty - std::sin(a) * len * 0.5f + len * 0.35f;
        limb(c, tx, ty, ex, ey, 2.4f, 0.6f,
             [&](float, float) { return shade(frond, 0.9f + 0.2f * static_cast<float>(i % 2)); });
    }
    return finish_sprite(c);
}

tcssprite fern(rgba col, int w, int h) {
    canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int i = 0; i < 7; i++) {
        // Seven fronds spread from 0.1 to 0.9 of a half turn; the divisor 6 is the count less one
        // and must change with it. The middle frond, i = 3, points straight up.
        const float a = PI * (0.1f + 0.8f * static_cast<float>(i) / 6);
        limb(c, fw / 2, fh - 1, fw / 2 - std::cos(a) * fw * 0.48f, fh - 1 - std::sin(a) * fh * 0.9f, 2.2f, 0.5f,
             [&](float, float) { return shade(col, 0.85f + 0.1f * static_cast<float>(i % 3)); });
    }
    return finish_sprite(c);
}

tcssprite reeds(rgba col, int stalks, bool heads, std::uint32_t seed) {
    canvas c(24, 40);
    for (int i = 0; i < stalks; i++) {
        // Each random trait has its own hash number, so a stalk's place, height, lean and tone
        // vary independently.
        const float x = 4 + 16 * hash01(i, 5, seed), top = 4 + 14 * hash01(i, 6, seed);
        const float lean = (hash01(i, 7, seed) - 0.5f) * 6;
        limb(c, x, 39, x + lean, top, 0.9f, 0.5f,
             [&](float, float) { return shade(col, 0.85f + 0.3f * hash01(i, 8, seed)); });
        // The head follows the leaning tip, not the foot. Its centre lies 2 rows below the tip
        // with a half height of 3, so it just caps the stalk.
        if (heads) oval(c, x + lean, top + 2, 1.3f, 3, [](float, float) { return hex(0x6a4a2a); });
    }
    return finish_sprite(c, false);
}

tcssprite lily() {
    canvas c(28, 12);
    // The leaf goes down first and the flower over it. There is no foot shadow, unlike the
    // standing plants.
    oval(c, 14, 8, 12, 3.5f, [](float x, float y) { return litround(hex(0x4a8a4a), x, y, 14, 8, 12); });
    disc(c, 16, 6, 2.5f, [](float, float) { return hex(0xf0d0e0); });
    return finish_sprite(c);
}

tcssprite crystal(rgba col, int w, int h, std::uint32_t seed) {
    canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    footshadow(c, fw / 2, fw * 0.35f);
    for (int i = 0; i < 3; i++) {
        // The middle shard is the widest and tallest. On a 28-wide picture the centres are 8.4, 14
        // and 19.6, so neighbours overlap and the right one is painted in front of the middle.
        const float cx = fw * (0.3f + 0.2f * static_cast<float>(i)), hw = fw * (i == 1 ? 0.16f : 0.11f);
        const float top = fh * (i == 1 ? 0.02f : 0.25f + 0.15f * hash01(i, 9, seed));
        // Five corners: two at the foot, two shoulders 1.5 half widths below the tip, and the tip.
        // The colour switches sharply at the centre line, light and whitened on the left and dark
        // on the right, which reads as two facets.
        poly(c, {cx - hw, fh - 1, cx + hw, fh - 1, cx + hw, top + hw * 1.5f, cx, top, cx - hw, top + hw * 1.5f},
             [&](float x, float) { return mix(shade(col, x < cx ? 1.3f : 0.8f), hex(0xffffff), x < cx ? 0.25f : 0); });
    }
    return finish_sprite(c);
}

tcssprite wisp(float w, float h, std::uint32_t seed) {
    canvas c(64, 32);
    for (int i = 0; i < 5; i++) {
        // w and h set how far the puffs scatter about (32, 20), not the size of the canvas, which
        // is fixed.
        const float cx = 32 + (hash01(i, 10, seed) - 0.5f) * w, cy = 20 + (hash01(i, 11, seed) - 0.5f) * h;
        const float r = 6 + 5 * hash01(i, 12, seed);
        disc(c, cx, cy, r, [&](float x, float y) {
            // Only the opacity changes across a puff: 1 at the centre, 0.55 half way out and down
            // to 0.1 at the rim, so overlapping puffs blend softly.
            return rgba{0.95f, 0.96f, 1.0f, 0.9f * clamp01(1 - std::hypot(x - cx, y - cy) / (r + 0.5f)) + 0.1f};
        });
    }
    return finish_sprite(c, false);
}

}  // namespace

// Fills numbers 0 to 63 in order, each from one independent helper that paints a fresh canvas and
// returns the finished picture. Variety comes from the arguments and the seed, which is the
// picture's own number except for picture 0, so a rebuild repeats the same shapes. The numbers are
// what the map's sets refer to, so a picture cannot be moved without changing those too.
void build_tree(tcsarchive& a, int) {
    putsprite(a, 0, broadleaf(hex(0x4e8a34), 1.0f, 1));
    putsprite(a, 1, grass(hex(0x5a8a34), 9, 7, 16, 10, 1));
    putsprite(a, 2, grass(hex(0x4a6a3a), 6, 11, 14, 14, 2));
    putsprite(a, 3, grass(hex(0x6a9a3a), 7, 13, 20, 16, 3));
    putsprite(a, 4, bush(hex(0x7a7a3a), 28, 20, true));
    putsprite(a, 5, bush(hex(0x6a8a3a), 24, 18, false));
    putsprite(a, 6, grass(hex(0xb0a060), 6, 9, 18, 12, 6));
    putsprite(a, 7, cactus());
    putsprite(a, 8, acacia());
    putsprite(a, 9, grass(hex(0xc0a858), 9, 14, 22, 18, 9));
    putsprite(a, 10, grass(hex(0xa89a48), 11, 26, 20, 30, 10));
    putsprite(a, 11, toadstool(hex(0xc83a2a), 14, 16, 16, true));
    putsprite(a, 12, toadstool(hex(0xb08a5a), 12, 14, 16, false));
    putsprite(a, 13, toadstool(hex(0xd8c070), 10, 12, 14, false));
    putsprite(a, 14, toadstool(hex(0xd84a3a), 18, 20, 20, true));
    putsprite(a, 15, toadstool(hex(0xa07850), 16, 18, 20, false));
    putsprite(a, 16, palm(hex(0x3e8a3a), 40, 7, false, 3, 48, 56));
    putsprite(a, 17, palm(hex(0x4a9a40), 30, 6, false, -4, 44, 48));
    putsprite(a, 18, fern(hex(0x3a7a34), 36, 28));
    putsprite(a, 19, palm(hex(0x2e7a30), 46, 8, false, 6, 52, 62));
    putsprite(a, 20, fern(hex(0x4a8a3a), 30, 24));
    putsprite(a, 21, bush(hex(0x2e6a2a), 32, 26, false));
    putsprite(a, 22, palm(hex(0x3a8a34), 24, 6, false, -2, 40, 40));
    const std::uint32_t leaves[5] = {0x4e8a34, 0x5a9a3a, 0x3e7a2e, 0x6a8a30, 0x4a7a3a};
    // Pictures 23 to 27 widen step by step, with a spread from 0.8 to 1.2.
    for (int k = 0; k < 5; k++)
        putsprite(a, 23 + k,
                  broadleaf(hex(leaves[k]), 0.8f + 0.1f * static_cast<float>(k), 23u + static_cast<std::uint32_t>(k)));
    putsprite(a, 28, conifer(hex(0x2e5a34), 4, 1.0f));
    putsprite(a, 29, conifer(hex(0x345e2e), 5, 0.85f));
    putsprite(a, 30, conifer(hex(0x2a5030), 3, 1.1f));
    putsprite(a, 31, conifer(hex(0x3a6a3a), 4, 0.75f));
    putsprite(a, 32, broadleaf(hex(0x6aa040), 0.6f, 32));
    putsprite(a, 33, conifer(hex(0x3a6a3a), 3, 0.6f));
    putsprite(a, 34, broadleaf(hex(0x2a3a2e), 0.9f, 34));
    putsprite(a, 35, conifer(hex(0x1e2e26), 4, 0.9f));
    putsprite(a, 36, broadleaf(hex(0x32283a), 1.0f, 36));
    putsprite(a, 37, conifer(hex(0x262a36), 5, 0.8f));
    putsprite(a, 38, deadtree(false));
    putsprite(a, 39, deadtree(true));
    putsprite(a, 40, reeds(hex(0x6a8a3a), 7, true, 40));
    putsprite(a, 41, reeds(hex(0x7a8a48), 10, false, 41));
    putsprite(a, 42, reeds(hex(0x5a7a40), 5, true, 42));
    putsprite(a, 43, lily());
    putsprite(a, 44, palm(hex(0x6a6a3a), 26, 0, true, 2, 32, 36));
    putsprite(a, 45, palm(hex(0x6a6a3a), 18, 0, true, -3, 28, 28));
    putsprite(a, 46, palm(hex(0x4a9a3a), 44, 8, false, 5, 56, 60));
    putsprite(a, 47, palm(hex(0x5aa040), 36, 7, false, -5, 52, 52));
    putsprite(a, 48, palm(hex(0x3a8a3a), 50, 8, false, 2, 56, 64));
    const std::uint32_t gems[3] = {0x8ad0f0, 0xc08af0, 0x8af0c0};
    for (int k = 0; k < 6; k++) {
        const int size = k / 2;  // 49-50 large, 51-52 middle, 53-54 small
        // Size changes every second picture and colour cycles through three, so the two of one
        // size always differ in colour: k = 2 and 3 are both 22 by 34, with the third and the
        // first colour.
        putsprite(a, 49 + k,
                  crystal(hex(gems[k % 3]), 28 - 6 * size, 44 - 10 * size, 49u + static_cast<std::uint32_t>(k)));
    }
    // The giants reuse the toadstool painter, whose parts scale with the canvas and cap width, so
    // only the numbers grow.
    putsprite(a, 55, toadstool(hex(0x8a5aa0), 40, 44, 48, true));
    putsprite(a, 56, toadstool(hex(0x5a8aa0), 52, 56, 64, false));
    putsprite(a, 57, toadstool(hex(0xa07a5a), 34, 38, 40, true));
    // The scatter grows with k, from 30 by 8 for picture 58 to 50 by 13 for picture 63.
    for (int k = 0; k < 6; k++)
        putsprite(a, 58 + k,
                  wisp(30 + 4 * static_cast<float>(k), 8 + static_cast<float>(k), 58u + static_cast<std::uint32_t>(k)));
}
