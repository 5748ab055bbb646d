// "misc2.trs": GUI pieces drawn as sprites: the exit button of boxes and its backing.
#include "archives.h"
#include "base/tcs.h"

namespace {

// Both pieces are stored at double size (60 x 30) and shown at 30 x 15.
tcssprite exitbacking() {
    // The 60 x 30 canvas matches the double-size flag given to finish_sprite, so a change of the
    // shown size must change canvas, shapes and flag together.
    canvas c(60, 30);
    // The plate reaches from x 1 to 59 and y 1 to 29, one pixel inside the canvas. The shade runs
    // along the diagonal: x + y is 0 at the upper left and 90 at the lower right.
    fill(
        c, [](float x, float y) { return sd_box(x, y, 30, 15, 29, 14, 7); },
        [](float x, float y) { return mix(pal::bronze, pal::bronzedark, clamp01((x + y) / 90)); });
    // The slate panel is 3 pixels smaller on each side, so a bronze rim stays visible; it has to
    // be painted after the plate.
    fill(
        c, [](float x, float y) { return sd_box(x, y, 30, 15, 26, 11, 5); },
        [](float, float y) { return mix(pal::slate, pal::slatedark, y / 30); });
    return finish_sprite(c, true, TCS_DOUBLESIZE);
}

tcssprite exitbutton() {
    canvas c(60, 30);
    fill(
        c, [](float x, float y) { return sd_box(x, y, 30, 15, 24, 10, 5); },
        [](float x, float y) {
            rgba base = mix(pal::redlight, pal::red, clamp01(y / 22));
            // The gloss is a quarter white on the top strip: the button starts at y 5, so the
            // strip is 4 pixels high and stops 4 short of either end.
            return y < 9 && x > 10 && x < 50 ? mix(base, pal::white, 0.25f) : base;
        });
    // The smaller of two distances joins both diagonals into one shape.
    auto cross = [](float x, float y) {
        return std::min(sd_segment(x, y, 24, 9, 36, 21, 2.2f), sd_segment(x, y, 36, 9, 24, 21, 2.2f));
    };
    // Taking 1.2 off the distance grows the cross by that much, which leaves an ink outline once
    // the gold cross is painted over it.
    fill(
        c, [&](float x, float y) { return cross(x, y) - 1.2f; }, [](float, float) { return pal::ink; });
    fill(c, cross, [](float, float) { return pal::goldlight; });
    return finish_sprite(c, true, TCS_DOUBLESIZE);
}

// A small gold rosette used as an ornament.
tcssprite rosette() {
    canvas c(32, 32);
    fill(
        c,
        [](float x, float y) {
            float d = sd_circle(x, y, 16, 16, 6);
            for (int k = 0; k < 4; k++) {
                // For k = 0 to 3 the arms point right, left, down and up.
                float dx = k == 0 ? 9.5f : k == 1 ? -9.5f : 0, dy = k == 2 ? 9.5f : k == 3 ? -9.5f : 0;
                d = std::min(d, sd_segment(x, y, 16, 16, 16 + dx, 16 + dy, 3.2f));
            }
            return d;
        },
        [](float x, float y) { return litround(pal::gold, x, y, 16, 16, 14); });
    return finish_sprite(c, true);
}

}  // namespace

void build_misc2(tcsarchive& a, int) {
    putsprite(a, 0, rosette());
    putsprite(a, 35, exitbutton());
    putsprite(a, 40, exitbacking());
}
