// The figure of the unit archive (the monster figures are painted in creatures.cpp).
#include <cmath>

#include "archives.h"

// Paints one sword-and-shield figure facing right, back to front, so each later shape covers the
// earlier ones and the order of the fills matters. All sizes are multiples of `u`, a 64th of the
// canvas height; the width only centres the figure and limits the sword tip. The strike pose tilts
// the body by giving higher parts more of `lean`: hips 0.3, tunic 0.6, head and shoulders all of
// it, while the shadow, cloak hem and back foot stay put.
void paint_figure(canvas& c, rgba cloak, rgba skin, bool strike) {
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    const float cx = W * 0.5f, u = H / 64.0f;  // one unit: a 64-pixel-high figure
    const float lean = strike ? 3.0f * u : 0.0f;
    // Ground shadow.
    fillc(
        c, [&](float x, float y) { return sd_ellipse(x, y, cx, H - 3 * u, 13 * u, 3 * u); }, rgba{0, 0, 0, 0.5f});
    // Legs and boots.
    rgba trousers = scale(cloak, 0.55f), boot = pal::wooddark;
    for (float s : {-1.0f, 1.0f}) {
        // Only the front foot (`s` = 1) steps out in a strike, from 4.5 to 7.5 units right of
        // centre.
        float fx = cx + s * 4.5f * u + (strike && s > 0 ? 3 * u : 0);
        fill(
            c,
            [&](float x, float y) {
                return sd_segment(x, y, cx + s * 3 * u + lean * 0.3f, 40 * u, fx, 57 * u, 2.6f * u);
            },
            [&](float x, float) { return scale(trousers, 1.1f - 0.3f * (x - cx + 6 * u) / (12 * u)); });
        fill(
            c, [&](float x, float y) { return sd_box(x, y, fx + s * u, 59 * u, 3.4f * u, 2.2f * u, 1.2f * u); },
            [&](float, float) { return boot; });
    }
    // Cloak behind the body.
    std::vector<float> cape = {cx - 8 * u + lean, 22 * u, cx + 8 * u + lean, 22 * u,
                               cx + 12 * u,       50 * u, cx - 12 * u,       50 * u};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, cape); },
        [&](float x, float y) {
            // Brightest along the middle, about 1.05, and 0.35 darker at the hem corners, 12 units
            // out.
            return scale(cloak, 0.7f + 0.35f * (1 - std::fabs(x - cx) / (12 * u)) - 0.1f * y / H);
        });
    // Tunic with a belt.
    fill(
        c, [&](float x, float y) { return sd_box(x, y, cx + lean * 0.6f, 32 * u, 7 * u, 10 * u, 3 * u); },
        [&](float x, float y) {
            rgba t = scale(cloak, 1.15f - 0.35f * (x - cx + 7 * u) / (14 * u));
            return std::fabs(y - 38 * u) < 1.3f * u ? pal::wooddark : t;
        });
    // Head with hair.
    float hx = cx + lean, hy = 15 * u;
    fill(
        c, [&](float x, float y) { return sd_circle(x, y, hx, hy, 5.5f * u); },
        [&](float x, float y) { return litround(skin, x, y, hx, hy, 5.5f * u); });
    // `max` intersects a circle slightly larger than the head with the half-plane above `hy` - 1.5
    // units, leaving a cap of hair and a bare face.
    fill(
        c, [&](float x, float y) { return std::max(sd_circle(x, y, hx, hy - 1 * u, 6 * u), y - (hy - 1.5f * u)); },
        [&](float, float) { return pal::wooddark; });
    fillc(
        c, [&](float x, float y) { return sd_circle(x, y, hx + 2 * u, hy + 0.5f * u, 0.8f * u); }, pal::ink);
    // Sword arm: raised for the strike, held forward at rest.
    float sx = cx + 7 * u + lean, sy = 25 * u;
    float handx = strike ? sx + 6 * u : sx + 4 * u, handy = strike ? 14 * u : 34 * u;
    fill(
        c, [&](float x, float y) { return sd_segment(x, y, sx, sy, handx, handy, 2.2f * u); },
        [&](float, float) { return scale(cloak, 0.9f); });
    float tipx = strike ? handx + 14 * u : handx + 9 * u, tipy = strike ? 4 * u : 20 * u;
    // On a narrow canvas the strike tip, 30 units right of centre, would leave the picture;
    // pulling it in shortens the blade and steepens it.
    tipx = std::min(tipx, W - 2), tipy = std::max(tipy, 2.0f);
    // With an unclamped tip, the share of white runs from 0.3 at the hand to 0.55 at the tip at
    // rest, and from 0.5 to 0.3 in a strike.
    fill(
        c, [&](float x, float y) { return sd_segment(x, y, handx, handy, tipx, tipy, 1.3f * u); },
        [&](float x, float y) { return mix(pal::steel, pal::white, clamp01(1 - (x - handx + y - tipy) / (20 * u))); });
    fillc(
        c,
        [&](float x, float y) {
            return sd_segment(x, y, handx - 3 * u, handy + 1.5f * u, handx + 3 * u, handy - 1.5f * u, 1.0f * u);
        },
        pal::gold);
    // Painted after blade and guard so that the fist closes over both.
    fill(
        c, [&](float x, float y) { return sd_circle(x, y, handx, handy, 1.8f * u); },
        [&](float x, float y) { return litround(skin, x, y, handx, handy, 1.8f * u); });
    // Shield arm.
    float shx = cx - 8 * u + lean * 0.5f, shy = 33 * u;
    fill(
        c, [&](float x, float y) { return sd_ellipse(x, y, shx, shy, 5.5f * u, 7.5f * u); },
        [&](float x, float y) { return litround(pal::bronze, x, y, shx, shy, 7.5f * u); });
    fillc(
        c, [&](float x, float y) { return sd_circle(x, y, shx, shy, 1.6f * u); }, pal::goldlight);
}
