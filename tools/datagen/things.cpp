// Painters of beings that are not animals: elementals, lights and eyes, plants, and the objects
// that fight (mirrors, gates, engines, totems, weapons, crystals, wheels and vessels).
#include "cpaint.h"

namespace {

// Gives the base colour that paint_elemental hands to its shaders. The cases return directly, so
// an element added to the enum but not here falls out of the switch and comes back white instead
// of failing.
rgba elemcol(element e) {
    switch (e) {
        case element::fire:
            return hex(0xf07818);
        case element::water:
            return hex(0x3a7ec8);
        case element::air:
            return hex(0xc8d8e8);
        case element::earth:
            return hex(0x8a7458);
        case element::magma:
            return hex(0x4a3a34);
        case element::ice:
            return hex(0xa8dcf0);
        case element::storm:
            return hex(0x7888a8);
    }
    // Reached when e matches none of the cases above.
    return pal::white;
}

}  // namespace

// A being of its element: a flame, a wave, a whirlwind or a heap of stones with a face.
void paint_elemental(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // Fits a drawing of 44 by 56 units into the canvas: the smaller ratio wins, so the figure
    // keeps its proportions. An 88 by 112 canvas gives s = 2. Earth and magma, on the next line,
    // are laid out on 36 by 44 units, so the same canvas gives them about 2.44 and the squat heap
    // still fills the picture.
    float s = std::min(W / 44.0f, H / 56.0f);
    if (L.elem == element::earth || L.elem == element::magma) s = std::min(W / 36.0f, H / 44.0f);
    float cx = W * 0.5f, gy = H - 1;
    // X and Y turn figure units into pixels. The origin is the middle of the bottom row, and
    // heights grow upwards, while pixel rows grow downwards. Lengths and radii do not pass through
    // them and must be multiplied by s by hand. Both hold references to cx, gy and s, so even a
    // copy captured by a shader lambda must not outlive this call.
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba col = elemcol(L.elem);
    // A strike is drawn by pushing the upper parts 4 units to the right. Parts near the ground get
    // a fraction of it or none, so the being leans instead of sliding.
    float lean = strike ? 4.0f : 0.0f;
    switch (L.elem) {
        case element::fire: {
            for (int i = 0; i < 9; i++) {
                float t = i / 8.0f;
                // Nine tongues spread from -9 to 9 units, with the sine making the middle ones
                // tallest: the outer ones reach about 36, and the one at i = 4 reaches 36 + 14 =
                // 50, before the k.rnd share is added. Their feet stand at 0.8 of the spread, so
                // the flame fans out upwards.
                float bx = -9 + t * 18 + lean * 0.5f, top = 36 + std::sin(t * 3.14f) * 14 + k.rnd(i) * 6;
                limb(c, X(bx * 0.8f), Y(4), X(bx + lean + (k.rnd(i + 9) - 0.5f) * 4), Y(top), 6 * s, 0.6f * s,
                     [=](float x, float y) { return surface(mat::fire, col, x, y, 0, 0, k.seed + i, k.L); });
            }
            // Painted after the tongues, so that their separate feet merge into one body.
            soval(k, mat::fire, col, X(lean * 0.5f), Y(16), 11 * s, 13 * s);
            float hx = X(2 + lean), hy = Y(36);
            // hx is already in pixels, so the eye offset is scaled by s here and not sent through
            // X again.
            for (float o : {-2.5f, 2.5f}) glowdot(c, hx + o * s, hy, 1.2f * s, hex(0xfff8c0));
            // The blow is four fireballs flying off to the right, at 14, 17, 20 and 23 units, and
            // growing from radius 2 to 3.8. Their seeds start at 40, clear of the 0 to 8 used by
            // the tongues, so the fire patterns do not repeat.
            if (strike)
                for (int i = 0; i < 4; i++)
                    disc(c, X(14 + i * 3), Y(26 + i), (2 + i * 0.6f) * s,
                         [=](float x, float y) { return surface(mat::fire, col, x, y, 0, 0, k.seed + 40 + i, k.L); });
            break;
        }
        case element::water:
        case element::ice: {
            // Water and ice share one silhouette. Just the material chosen here and the colour
            // from elemcol tell them apart.
            mat m = L.elem == element::ice ? mat::ice : mat::water;
            scurve(k, m, col, X(-12), Y(3), X(-10), Y(30), X(2 + lean), Y(44), 9 * s, 6 * s, 14);
            scurve(k, m, scale(col, 1.1f), X(6), Y(3), X(12), Y(20), X(4 + lean), Y(34), 7 * s, 5 * s, 12);
            sdisc(k, m, scale(col, 1.05f), X(3 + lean), Y(42), 6.5f * s);
            // The arm. Its tip moves from 14 units out and 22 high to 24 out and 32 high on a
            // strike, and the bend rises from 30 to 38, so it changes from hanging to thrusting.
            scurve(k, m, col, X(6 + lean), Y(36), X(16 + lean), Y(strike ? 38 : 30), X(strike ? 24 : 14),
                   Y(strike ? 32 : 22), 3.2f * s, 2 * s, 8);
            for (int i = 0; i < 6; i++)
                disc(c, X(-8 + k.rnd(i) * 18), Y(3 + k.rnd(i + 4) * 6), 1.6f * s, flat{hex(0xeaf6ff)});
            for (float o : {1.0f, 5.5f}) disc(c, X(o + lean), Y(43), 1.1f * s, flat{hex(0x102848)});
            break;
        }
        case element::air:
        case element::storm: {
            for (int i = 0; i < 9; i++) {
                float t = i / 8.0f;
                // Nine stacked bands make the funnel: from the lowest to the topmost, height runs
                // from 4 to 48 and half-width from 3 to 16.
                float y = 4 + t * 44, w = 3 + t * 13;
                // The sine shifts the bands sideways so the column twists, and the seed moves its
                // phase so two beings differ. The lean is multiplied by t, which keeps the foot in
                // place while the top swings over by the full 4 units.
                float off = std::sin(t * 5 + k.seed * 0.1f) * 3 + lean * t;
                limb(c, X(-w + off), Y(y), X(w + off), Y(y + 2), 1.8f * s, 2.6f * s, [=](float x, float yy) {
                    // The fifth argument is the position across the band, -1 at its left end and 1
                    // at its right, measured from the shifted middle, so the shading follows the
                    // twist.
                    return surface(mat::air, col, x, yy, (x - X(off)) / (w * s), 0, k.seed + i, k.L);
                });
            }
            // A storm carries its lightning at all times, while plain air shows it just for the
            // strike.
            if (L.elem == element::storm || strike) {
                float x0 = X(2 + lean), y0 = Y(30);
                // These offsets are added to pixel values, so a positive y goes down the canvas.
                // Without the lean, the bolt runs from 2 units out and 30 high to 12 out and 22
                // high, kinks back 3 units, and ends 16 out and 10 high.
                float x1 = x0 + 10 * s, y1 = y0 + 8 * s, x2 = x1 + 4 * s, y2 = y1 + 12 * s;
                limb(c, x0, y0, x1, y1, 0.8f * s, 0.6f * s, flat{hex(0xfff8a0)});
                limb(c, x1, y1, x1 - 3 * s, y1 + 1 * s, 0.6f * s, 0.6f * s, flat{hex(0xfff8a0)});
                limb(c, x1 - 3 * s, y1 + 1 * s, x2, y2, 0.6f * s, 0.3f * s, flat{hex(0xfff8a0)});
            }
            for (float o : {-2.0f, 3.0f}) disc(c, X(o + 3 + lean), Y(40), 1.2f * s, flat{hex(0x304060)});
            break;
        }
        case element::earth:
        case element::magma: {
            rgba cr = hex(0xff8020);
            // Paints one stone. Position and radius come in figure units and are turned to pixels
            // once, because the shader needs the pixel centre to work out how far a point lies
            // from it, as -1 to 1 in each direction. The index i shifts the seed, so the stones do
            // not share one pattern.
            auto rock = [&](float x, float y, float r, int i) {
                float px = X(x), py = Y(y);
                disc(c, px, py, r * s, [=](float xx, float yy) {
                    rgba b =
                        surface(mat::stone, col, xx, yy, (xx - px) / (r * s), (yy - py) / (r * s), k.seed + i, k.L);
                    if (L.elem == element::magma) {
                        // The noise lies near 0.5 along thin winding lines, and points within 0.05
                        // of that value become glowing cracks. The sampling uses raw pixel
                        // coordinates, not figure units, so cracks keep their pixel size whatever
                        // the canvas.
                        float crack = std::fabs(vnoise(xx * 0.25f, yy * 0.25f, k.seed + i) - 0.5f);
                        if (crack < 0.05f) return surface(mat::fire, cr, xx, yy, 0, 0, 3, k.L);
                    }
                    return b;
                });
            };
            // The order is the overlap: legs, trunk, arms, and the head last, in front of the
            // trunk. On a strike the right arm goes from 12 units out and 24 high to 16 out and 31
            // high, while trunk and head follow with a smaller part of the lean.
            rock(-5, 7, 6, 0);
            rock(5 + (strike ? 2 : 0), 7, 5.5f, 1);
            rock(0 + lean * 0.3f, 20, 10, 2);
            rock(-10, 26, 5, 3);
            rock(12 + lean, strike ? 31 : 24, 5, 4);
            rock(1 + lean * 0.5f, 34, 6, 5);
            for (float o : {-1.0f, 3.0f})
                glowdot(c, X(o + 1.5f + lean * 0.5f), Y(35), 0.9f * s, L.elem == element::magma ? cr : hex(0xa0ff60));
            break;
        }
    }
}

// Will o' the wisps and floating lights.
void paint_wisp(const ctx& k, bool strike) {
    canvas& c = k.c;
    float cx = c.w * 0.5f, cy = c.h * 0.45f, r = std::min(c.w, c.h) * (strike ? 0.2f : 0.16f);
    // An alpha of zero means that the look leaves this colour unset, and a default steps in. The
    // painters below use the same test for their optional colours, so a colour meant to be seen
    // needs an alpha above zero.
    rgba col = k.lk.magic.a > 0 ? k.lk.magic : hex(0xa0ffd0);
    groundshadow(c, cx, c.h - 2.0f, r * 1.2f, r * 0.25f);
    // Eight rays, 0.785 radians or an eighth of a turn apart, each turned a little further by
    // k.rnd so the star looks uneven. They are drawn before the glow, which covers the place where
    // they meet.
    for (int i = 0; i < 8; i++) {
        float a = i * 0.785f + k.rnd(i);
        limb(c, cx, cy, cx + std::cos(a) * r * 2.2f, cy + std::sin(a) * r * 2.2f, r * 0.25f, 0.3f,
             flat{withalpha(mix(col, pal::white, 0.3f), 0.9f)});
    }
    glowdot(c, cx, cy, r, col);
}

// Beholders and floating eyes: a great eye, eyestalks for the beholders.
void paint_eye(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 44.0f, H / 44.0f);
    float cx = W * 0.5f, cy = H * 0.48f;
    rgba col = L.skin;
    groundshadow(c, cx, H - 2, 10 * s, 2 * s);
    // Variant 1 gets eight stalks here and the toothed mouth further down. Any other variant skips
    // this loop and gets a pair of wings instead.
    int stalks = L.variant == 1 ? 8 : 0;
    for (int i = 0; i < stalks; i++) {
        // The angles run from -2.9 to about -0.38 radians. Their sines are negative, and negative
        // is up in pixels, so the stalks fan over the top of the body from left to right.
        float a = -2.9f + i * 0.36f;
        float ex = cx + std::cos(a) * 17 * s, ey = cy + std::sin(a) * 15 * s - 2 * s;
        // A stalk starts 8 units from the centre, inside the body's radius of 12. The body is
        // painted after this loop and hides the roots, so moving the loop below it would show
        // them.
        scurve(k, L.skinmat, scale(col, 0.85f), cx + std::cos(a) * 8 * s, cy + std::sin(a) * 8 * s,
               cx + std::cos(a - 0.3f) * 14 * s, cy + std::sin(a - 0.3f) * 12 * s, ex, ey, 1.2f * s, 0.8f * s, 6);
        disc(c, ex, ey, 1.7f * s, flat{hex(0xf4f0dc)});
        disc(c, ex + 0.4f * s, ey, 0.8f * s, flat{pal::ink});
    }
    float r = (L.variant == 1 ? 12.0f : 11.0f) * s;
    sdisc(k, L.skinmat, col, cx, cy, r);
    // The eye sits 4 units right of the centre, so the creature looks to the right, the side the
    // beam leaves from. The pupil is moved a little further the same way.
    float ex = cx + 4 * s, ey = cy - 1 * s;
    // The strike opens the eye wider: its vertical radius grows from 4.5 to 5.5 units while the
    // horizontal one stays.
    oval(c, ex, ey, 6.5f * s, (strike ? 5.5f : 4.5f) * s, flat{hex(0xf6f2e0)});
    disc(c, ex + 1 * s, ey, 3.2f * s, flat{L.magic.a > 0 ? L.magic : hex(0xc03020)});
    disc(c, ex + 1.3f * s, ey, 1.5f * s, flat{pal::ink});
    if (L.variant == 1) {
        // Points are a flat list of x and y in turn. The two upper corners stay put and the third
        // drops from 8.5 to 11 units below the centre, which opens the mouth on a strike.
        std::vector<float> m = {cx - 1 * s, cy + 6 * s, cx + 9 * s,
                                cy + 5 * s, cx + 5 * s, cy + (strike ? 11 : 8.5f) * s};
        poly(c, m, flat{hex(0x401010)});
        for (int i = 0; i < 3; i++) {
            // Three teeth start 1, 3.5 and 6 units right of the centre, each 2 units wide, and
            // hang from near the mouth's upper edge, which does not move with the strike.
            float tx = cx + (1 + i * 2.5f) * s;
            std::vector<float> t = {tx, cy + 5.8f * s, tx + 1 * s, cy + 7.5f * s, tx + 2 * s, cy + 5.6f * s};
            poly(c, t, flat{hex(0xfffbe8)});
        }
    } else {
        for (float o : {-1.0f, 1.0f}) wing(k, 3, col, cx - 4 * s, cy + o * 2 * s, 14 * s, -1, strike);
    }
    // The beam starts at the iris and ends 2 pixels short of the right edge, so its length follows
    // the canvas width and not s. It widens along the way from 1.2 to 2.4.
    if (strike)
        limb(c, ex + 3 * s, ey, W - 2, ey + 2 * s, 1.2f * s, 2.4f * s,
             flat{withalpha(L.magic.a > 0 ? L.magic : hex(0xff6040), 0.9f)});
}

// Trees and tree folk: variant 0 a tree, 1 a walking tree with a face, 2 a tangle of roots and ivy.
void paint_tree(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 44.0f, H / 56.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba bark = L.main.a > 0 ? L.main : pal::wood, leaf = L.second.a > 0 ? L.second : hex(0x4e8a34);
    float lean = strike ? 4.0f : 0.0f;
    groundshadow(c, cx, gy - 1.5f * s, 16 * s, 2.5f * s);
    // The tangle is finished within this block and returns, so the trunk, canopy, birds and face
    // below never apply to it.
    if (L.variant == 2) {
        for (int i = 0; i < 9; i++) {
            float a = k.rnd(i) * 6.28f, r = 6 + k.rnd(i + 9) * 10;
            // Each root starts near the middle at height 2, swings out at mid height and curls
            // back inwards towards the top. The lean is absent at the foot, full at the bend and
            // one and a half times at the tip, so the whole tangle bows forward on a strike.
            scurve(k, mat::wood, i % 2 ? bark : scale(bark, 0.8f), X(std::cos(a) * 4), Y(2), X(std::cos(a) * r + lean),
                   Y(10 + std::sin(a) * 5 + 12), X(std::cos(a + 1) * r * 0.6f + lean * 1.5f), Y(30 + k.rnd(i + 3) * 14),
                   2.2f * s, 0.8f * s, 10);
        }
        for (int i = 0; i < 14; i++)
            soval(k, mat::leaf, leaf, X((k.rnd(i + 30) - 0.5f) * 26 + lean), Y(8 + k.rnd(i + 40) * 36), 2.4f * s,
                  1.6f * s);
        if (L.magic.a > 0) glowdot(c, X(lean), Y(22), 2.5f * s, L.magic);
        return;
    }
    bool walker = L.variant == 1;
    // roots or legs
    if (walker) {
        // The walker stands on two legs that join the trunk at height 16. The left foot stays and
        // the right one steps from 5 to 9 units out when it strikes.
        slimb(k, mat::wood, scale(bark, 0.85f), X(-3), Y(16), X(-6), Y(1), 3.2f * s, 2.4f * s);
        slimb(k, mat::wood, bark, X(3), Y(16), X(5 + (strike ? 4 : 0)), Y(1), 3.2f * s, 2.4f * s);
    } else {
        for (float o : {-6.0f, -2.0f, 3.0f, 7.0f})
            slimb(k, mat::wood, scale(bark, 0.9f), X(o * 0.4f), Y(6), X(o), Y(0.8f), 2.2f * s, 1.0f * s);
    }
    // A walker's trunk begins at height 14, a little below the tops of its legs, so no gap shows
    // between them. The trunk of a rooted tree goes down to 2. The shading is given the span from
    // 4 to 32 in both cases.
    limb(c, X(0), Y(walker ? 14 : 2), X(lean * 0.5f), Y(32), 5 * s, 3.5f * s,
         limbp(k, mat::wood, bark, X(0), Y(4), X(lean * 0.5f), Y(32), 5 * s, 3.5f * s));
    // branches and arms
    float ax = strike ? 17.0f : 10.0f, ay = strike ? 34.0f : 22.0f;
    // The right limb is the one that strikes: its end goes from 10 units out and 22 high to 17 out
    // and 34 high, besides the lean. The other limb ignores strike and hangs for a walker but
    // points up for a tree.
    slimb(k, mat::wood, bark, X(2 + lean * 0.5f), Y(28), X(ax + lean * 0.5f), Y(ay), 1.8f * s, 0.9f * s);
    slimb(k, mat::wood, scale(bark, 0.85f), X(-2), Y(28), X(-11), Y(walker ? 22 : 33), 1.8f * s, 0.9f * s);
    // Three twigs for fingers spring from the end of the striking arm. They use the same ax and
    // ay, so they follow the arm when it moves.
    if (walker)
        for (int i = 0; i < 3; i++)
            slimb(k, mat::wood, bark, X(ax + lean * 0.5f), Y(ay), X(ax + lean * 0.5f + 3), Y(ay - 2 + i * 2), 0.7f * s,
                  0.3f * s);
    // canopy
    if (L.skinmat != mat::bone) {
        // The rows hold offset, height and radius in figure units. This branch is taken unless
        // skinmat is bone, which serves here as the mark of a leafless tree. The last blob sits at
        // height 33, over the top of the trunk at 32, and is painted last to cover the joint.
        // Walkers get blobs of 0.85 the size.
        const float blobs[6][3] = {{0, 42, 11}, {-9, 36, 8}, {9, 37, 8}, {-5, 48, 7}, {6, 47, 7}, {0, 33, 7}};
        for (int i = 0; i < 6; i++) {
            float bx = X(blobs[i][0] + lean * 0.7f), by = Y(blobs[i][1]);
            float r = blobs[i][2] * s * (walker ? 0.85f : 1.0f);
            disc(c, bx, by, r, [=](float x, float y) {
                return surface(mat::leaf, leaf, x, y, (x - bx) / r, (y - by) / r, k.seed + i, k.L);
            });
        }
    } else {  // bare branches (dead trees, trees of crows)
        for (int i = 0; i < 7; i++) {
            // The angles go from -2.6 to -0.5 radians, so the sine is negative and subtracting it
            // raises the tip. For i = 3 the angle is -1.55 and the twig ends about 14 units above
            // its root, at height 46.
            float a = -2.6f + i * 0.35f;
            slimb(k, mat::wood, scale(bark, 0.9f), X(lean * 0.5f), Y(32), X(lean * 0.5f + std::cos(a) * 14),
                  Y(32 - std::sin(a) * 14), 1.3f * s, 0.4f * s);
        }
    }
    // Here trim has no default colour: leaving its alpha at zero means a tree without birds. The
    // variant test keeps them off the walkers.
    if (L.variant == 0 && L.trim.a > 0)  // birds in the crown
        for (int i = 0; i < 4; i++) {
            // The birds sit at -10, -3, 4 and 11 units, at heights 38 and 44 in turn. They do not
            // take part in the lean.
            float bx = X(-10 + i * 7), by = Y(38 + (i % 2) * 6);
            soval(k, mat::fur, L.trim, bx, by, 2 * s, 1.3f * s);
            std::vector<float> b = {bx + 1.5f * s, by - 0.5f * s, bx + 3.2f * s, by, bx + 1.5f * s, by + 0.5f * s};
            poly(c, b, flat{hex(0x303030)});
        }
    // A plain tree gets a face as well when glowingeyes is set. In that case the eyes use magic as
    // it stands, with no default colour.
    if (walker || L.glowingeyes) {  // a face in the bark
        float fx = X(2 + lean * 0.5f), fy = Y(25);
        for (float o : {-1.5f, 1.8f}) {
            if (L.glowingeyes)
                glowdot(c, fx + o * s, fy, 0.9f * s, L.magic);
            else
                disc(c, fx + o * s, fy, 0.9f * s, flat{pal::ink});
        }
        // The right end of the mouth drops by 1.5 units on a strike, which turns the level line
        // into a slanted one.
        limb(c, fx - 1.5f * s, fy + 4 * s, fx + 2 * s, fy + (strike ? 5.5f : 4) * s, 0.6f * s, 0.6f * s,
             flat{scale(bark, 0.4f)});
    }
    // Marks an enchanted tree with a glow in the trunk. It is left out when the eyes glow, since
    // they already show the magic colour.
    if (L.magic.a > 0 && !L.glowingeyes) glowdot(c, X(lean * 0.5f), Y(20), 2.2f * s, L.magic);
}

// Mushrooms and fungi: a stem with a cap.
void paint_mushroom(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 40.0f, H / 44.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba cap = L.skin, stem = hex(0xe8dcc0);
    groundshadow(c, cx, gy - 1.5f * s, 14 * s, 2.5f * s);
    for (int i = 0; i < 2; i++) {  // little ones at the foot
        float bx = cx + (i ? 10 : -11) * s;
        slimb(k, mat::skin, stem, bx, gy - 1 * s, bx, gy - 6 * s, 1.3f * s, 1.1f * s);
        // The larger of two distances is the overlap of two shapes: the ellipse and the half-plane
        // above its middle line. That leaves a dome with a flat underside. The four integers at
        // the end box the little cap with about a unit to spare at the sides and top, so they have
        // to grow along with the ellipse.
        fill(
            c,
            [=](float x, float y) {
                return std::max(sd_ellipse(x, y, bx, gy - 6 * s, 4 * s, 3 * s), y - (gy - 6 * s));
            },
            roundp(k, mat::skin, scale(cap, 0.9f), bx, gy - 7 * s, 4 * s, 3 * s), 1.0f, static_cast<int>(bx - 5 * s),
            static_cast<int>(gy - 10 * s), static_cast<int>(bx + 5 * s), static_cast<int>(gy - 5 * s));
    }
    // A strike stretches the mushroom from 26 to 30 units. The cap, spots, spores and eyes are
    // placed from top, so they rise with it.
    float top = gy - (strike ? 30 : 26) * s;
    // The stem stops 2 units below top, inside the cap, which is painted afterwards and hides the
    // end.
    limb(c, cx, gy - 1 * s, cx + (strike ? 2 : 0) * s, top + 2 * s, 4.5f * s, 3.2f * s,
         limbp(k, mat::skin, stem, cx, gy, cx, top, 4.5f * s, 3.2f * s));
    float capx = cx + (strike ? 3 : 0) * s;
    // The same cut dome as the small caps, with the underside half a unit below the ellipse's
    // middle. The box reaches 17 units to each side for a radius of 16, and 10 units above top
    // where the dome reaches 9.
    fill(
        c,
        [=](float x, float y) {
            return std::max(sd_ellipse(x, y, capx, top + 2 * s, 16 * s, 11 * s), y - (top + 2.5f * s));
        },
        roundp(k, mat::skin, cap, capx, top - 3 * s, 16 * s, 11 * s), 1.0f, static_cast<int>(capx - 17 * s),
        static_cast<int>(top - 10 * s), static_cast<int>(capx + 17 * s), static_cast<int>(top + 4 * s));
    // Placed from capx and top, so the spots stay on the cap when it moves. For k.rnd values from
    // 0 to 1 they fall within 12 units of its middle and 1 to 7 units above top.
    if (L.spots)
        for (int i = 0; i < 6; i++)
            oval(c, capx + (k.rnd(i) - 0.5f) * 24 * s, top - (1 + k.rnd(i + 6) * 6) * s, 1.8f * s, 1.2f * s,
                 flat{hex(0xf8f4e8)});
    // Subtracting 0.3 and not 0.5 throws the cloud forward: for k.rnd values from 0 to 1 it
    // spreads from about 8 units behind the cap's middle to 20 in front.
    if (strike)  // a puff of spores
        for (int i = 0; i < 10; i++)
            disc(c, capx + (k.rnd(i + 20) - 0.3f) * 28 * s, top - (4 + k.rnd(i + 30) * 12) * s, 1.1f * s,
                 flat{withalpha(mix(cap, pal::white, 0.5f), 0.85f)});
    // The eyes sit on the stem, 9 units below top. They use cx and not capx, so they do not slide
    // sideways with the cap.
    if (L.glowingeyes)
        for (float o : {-2.0f, 2.5f}) glowdot(c, cx + o * s, top + 9 * s, 0.9f * s, L.magic);
}

// Venus traps: a stalk with snapping jaws.
void paint_flytrap(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 44.0f, H / 52.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba g = L.skin, inner = hex(0xd03848);
    groundshadow(c, cx, gy - 1.5f * s, 14 * s, 2.5f * s);
    for (float o : {-1.0f, 1.0f}) soval(k, mat::leaf, scale(g, 0.9f), cx + o * 8 * s, gy - 4 * s, 8 * s, 3 * s);
    // hx and hy are the hinge of the jaws, from which the stalk's end, the jaws and the teeth are
    // placed. A strike moves it from 3 units out and 36 high to 9 out and 30 high, a lunge
    // forwards and down.
    float hx = cx + (strike ? 9 : 3) * s, hy = gy - (strike ? 30 : 36) * s;
    scurve(k, mat::leaf, g, cx, gy - 2 * s, cx - 6 * s, gy - 20 * s, hx - 4 * s, hy + 4 * s, 2.2f * s, 1.6f * s, 10);
    float open = strike ? 0.9f : 0.45f;
    // The upper jaw comes first, with dir = -1 because up is negative in pixels, then the lower
    // one over it. The strike doubles open, so the tips stand 8.1 units from the hinge line and
    // not 4.05. The jaws are level ovals placed halfway between hinge and tip: they move apart but
    // do not turn.
    for (int j = 0; j < 2; j++) {
        float dir = j ? 1.0f : -1.0f;
        float jx = hx + 10 * s, jy = hy + dir * open * 9 * s;
        oval(c, (hx + jx) * 0.5f, (hy + jy) * 0.5f, 7 * s, 4 * s,
             roundp(k, mat::leaf, j ? g : scale(g, 0.85f), (hx + jx) * 0.5f, (hy + jy) * 0.5f, 7 * s, 4 * s));
        // The red lining is shifted against dir, towards the other jaw, so a green rim is left on
        // the outer side.
        oval(c, (hx + jx) * 0.5f + 0.5f * s, (hy + jy) * 0.5f - dir * 1.2f * s, 5.5f * s, 2.2f * s, flat{inner});
        for (int i = 0; i < 5; i++) {
            // The five teeth start 1 to 10.2 units out from the hinge. Their roots follow the
            // slope of the jaw, from 0.3 to 0.78 of its drop, and their points go against dir, so
            // the two rows face each other.
            float tx = hx + (1 + i * 2.3f) * s, ty = hy + (jy - hy) * (0.3f + i * 0.12f) - dir * 2.8f * s;
            limb(c, tx, ty, tx + 0.5f * s, ty - dir * 2.2f * s, 0.5f * s, 0.15f * s, flat{hex(0xf8f0d8)});
        }
    }
}

// Magic mirrors: an oval glass in a frame on a stand; variant picks the frame and the glass.
void paint_mirror(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 40.0f, H / 56.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba frame = L.trim.a > 0 ? L.trim : pal::bronze;
    // The frame's material is read off its colour: strong red with little blue counts as gold, and
    // anything else as plain metal. Changing a trim colour can therefore change the shading too.
    mat fm = frame.r > 0.8f && frame.b < 0.5f ? mat::gold : mat::metal;
    groundshadow(c, cx, gy - 1.5f * s, 12 * s, 2.2f * s);
    slimb(k, fm, scale(frame, 0.8f), cx - 9 * s, gy - 1 * s, cx - 2 * s, gy - 14 * s, 1.2f * s, 1.0f * s);
    slimb(k, fm, scale(frame, 0.8f), cx + 9 * s, gy - 1 * s, cx + 2 * s, gy - 14 * s, 1.2f * s, 1.0f * s);
    // The centre and radii of the glass, shared by the frame, the images and the rays. The frame
    // is a full oval 2.5 units larger, and the glass painted over it leaves just the rim in view.
    float my = gy - 32 * s, rx = 11 * s, ry = 17 * s;
    oval(c, cx, my, rx + 2.5f * s, ry + 2.5f * s, roundp(k, fm, frame, cx, my, rx + 2.5f * s, ry + 2.5f * s));
    rgba glass = L.magic.a > 0 ? L.magic : hex(0xb8d8f0);
    int kind = L.variant;  // 0 plain, 1 soldier, 2 animal, 3 dread, 4 confusion, 5 many colours, 6 unearthly, 7 swarm,
                           // 8 monster
    oval(c, cx, my, rx, ry, [=](float x, float y) {
        // dx and dy run from -1 to 1 across the glass. The patterns below are worked out in them,
        // so they stretch with the oval. The base tone fades from light at the upper left to dark
        // at the lower right.
        float dx = (x - cx) / rx, dy = (y - my) / ry;
        rgba g = mix(scale(glass, 1.1f), scale(glass, 0.6f), clamp01(0.5f + 0.5f * (dx + dy)));
        if (kind == 4) {
            // Adding the radius to the angle makes the dark stripes spiral outwards. The 10 keeps
            // the sum positive, as atan2 can go down to about -3.14 and fmod would return negative
            // remainders, which would all pass the test below.
            float a = std::atan2(dy, dx), r = std::hypot(dx, dy);
            if (std::fmod(a + r * 9 + 10, 1.6f) < 0.5f) g = scale(g, 0.6f);
        }
        if (kind == 5) {
            // The height is split into four level bands. In the middle dy = 0 gives a hue of 0.5
            // and so band 2, the green. At the very bottom hue reaches 1 and the index would be 4,
            // which the min brings back to 3.
            float hue = clamp01(0.5f + 0.5f * dy);
            rgba bands[4] = {hex(0xe04040), hex(0xe8d040), hex(0x40b060), hex(0x4060d0)};
            int b = std::min(3, static_cast<int>(hue * 4));
            g = mix(g, bands[b], 0.55f);
        }
        // Two slanted glints, a broad one and a thin one beside it. They come last so that they
        // lie over the swirl and the bands.
        if (std::fabs(dx + dy * 0.6f + 0.3f) < 0.08f || std::fabs(dx + dy * 0.6f + 0.55f) < 0.04f)
            g = mix(g, pal::white, 0.6f);
        return g;
    });
    // the image the glass holds
    rgba ghost = withalpha(scale(glass, 0.45f), 1);
    // The ghost is a darkened, opaque copy of the glass colour, so the images suit any glass.
    // Kinds 4 and 5 have their pattern in the shader above and, like the plain mirror, add nothing
    // here.
    switch (kind) {
        case 1:
            limb(c, cx + 2 * s, my - 12 * s, cx + 2 * s, my + 10 * s, 0.5f * s, 0.5f * s, flat{ghost});
            disc(c, cx - 2 * s, my - 4 * s, 2.5f * s, flat{ghost});
            limb(c, cx - 2 * s, my - 1 * s, cx - 2 * s, my + 8 * s, 2.5f * s, 2.0f * s, flat{ghost});
            break;
        case 2:
            oval(c, cx, my + 3 * s, 6 * s, 3 * s, flat{ghost});
            disc(c, cx + 6 * s, my, 2.2f * s, flat{ghost});
            for (float o : {-4.0f, 4.0f})
                limb(c, cx + o * s, my + 4 * s, cx + o * s, my + 9 * s, 0.8f * s, 0.8f * s, flat{ghost});
            break;
        case 3:
            // This image has its own red and black and does not use the ghost colour.
            disc(c, cx, my, 4 * s, flat{hex(0xc02020)}), disc(c, cx, my, 1.8f * s, flat{pal::ink});
            break;
        case 6:
        case 8:
            for (int i = 0; i < 5; i++)
                scurve(k, mat::skin, ghost, cx, my + 2 * s, cx + (i - 2) * 4 * s, my - 4 * s, cx + (i - 2) * 5 * s,
                       my + 9 * s, 0.8f * s, 0.4f * s, 6);
            disc(c, cx, my - 3 * s, 3 * s, flat{ghost});
            break;
        case 7:
            for (int i = 0; i < 9; i++)
                disc(c, cx + (k.rnd(i) - 0.5f) * 14 * s, my + (k.rnd(i + 9) - 0.5f) * 22 * s, 0.9f * s, flat{ghost});
            break;
        default:
            break;
    }
    // A glow over the image and six rays, 1.047 radians or a sixth of a turn apart. They start 3
    // units outside the glass, just past the frame's rim of 2.5.
    if (strike) {
        glowdot(c, cx, my, 4 * s, glass);
        for (int i = 0; i < 6; i++) {
            float a = i * 1.047f;
            limb(c, cx + std::cos(a) * (rx + 3 * s), my + std::sin(a) * (ry + 3 * s), cx + std::cos(a) * (rx + 8 * s),
                 my + std::sin(a) * (ry + 8 * s), 0.6f * s, 0.2f * s, flat{mix(glass, pal::white, 0.5f)});
        }
    }
}

// Gates of castles: variant 0 wood, 1 iron, 2 enchanted; size 1 the small side gates.
void paint_gate(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float cx = W * 0.5f, gy = H - 1;
    // There is no common scale here: widths are taken from W and heights from H, so the wall
    // stretches to the shape of the canvas.
    float hw = W * 0.42f, top = H * 0.1f;
    rgba stone = hex(0x8c8478);
    (void)strike;
    fill(
        c,
        [=](float x, float y) { return std::max(sd_box(x, y, cx, (top + gy) * 0.5f, hw, (gy - top) * 0.5f), -1e9f); },
        [=](float x, float y) {
            // Stones are 0.09 H high and 0.16 W wide, and odd rows are shifted by half a stone so
            // the upright joints do not line up. Distances are measured from the wall's top and
            // left edge, which keeps the remainders positive inside it. A remainder below 1 makes
            // a joint one pixel wide at any size.
            int row = static_cast<int>((y - top) / (H * 0.09f));
            float off = (row % 2) * W * 0.08f;
            bool joint = std::fmod(y - top, H * 0.09f) < 1.0f || std::fmod(x - cx + hw + off, W * 0.16f) < 1.0f;
            rgba b = surface(mat::stone, stone, x, y, 0, 0, k.seed, k.L);
            return joint ? scale(b, 0.65f) : b;
        });
    // dw is half the doorway's width and dtop the top of its arch, a quarter of the way down the
    // wall. Planks, bars, straps and lights are spaced in parts of dw, so they follow the opening.
    float dw = hw * 0.7f, dtop = top + (gy - top) * 0.25f;
    auto door = [=](float x, float y) {
        return std::max(sd_box(x, y, cx, (dtop + dw * 0.5f + gy) * 0.5f, dw, (gy - dtop - dw * 0.5f) * 0.5f), -1e9f) *
               1.0f;
    };
    // The smaller of two distances joins the shapes: a circle of radius dw whose top touches dtop,
    // and a box that begins half a dw lower and runs to the ground.
    auto arch = [=](float x, float y) { return std::min(door(x, y), sd_circle(x, y, cx, dtop + dw, dw)); };
    int v = L.variant;
    fill(
        c, [=](float x, float y) { return std::max(arch(x, y), dtop - y); },
        [=](float x, float y) {
            if (v == 0) {
                rgba w = surface(mat::wood, pal::wood, x, y, 0, 0, k.seed, k.L);
                // Adding 100 * dw keeps the remainder positive left of the middle. As it is
                // exactly 250 planks of 0.4 dw, it does not shift the pattern, and a gap falls on
                // the centre line.
                float plank = std::fmod(x - cx + 100 * dw, dw * 0.4f);
                if (plank < 1.0f) w = scale(w, 0.55f);
                // Two iron straps, 3 pixels high, one near the arch and one near the ground. They
                // replace the wood colour, gaps included, so they run unbroken across the planks.
                if (std::fabs(y - (dtop + dw * 1.4f)) < 1.5f || std::fabs(y - (gy - dw * 0.5f)) < 1.5f)
                    w = surface(mat::metal, pal::steeldark, x, y, 0, -0.3f, 1, k.L);
                return w;
            }
            // Iron and enchanted gates share this grid and differ in colour. Bars are under 2
            // pixels thick at any canvas size, while their spacing grows with dw. Where two bars
            // cross, the upright one decides the shading.
            rgba back = v == 2 ? hex(0x2a1a48) : hex(0x1c1a18);
            float gx = std::fmod(x - cx + 100 * dw, dw * 0.35f), gyy = std::fmod(y - dtop, dw * 0.35f);
            bool bar = gx < 1.6f || gyy < 1.4f;
            rgba metal = v == 2 ? hex(0xb898e0) : pal::steel;
            return bar ? surface(mat::metal, metal, x, y, gx < 1.6f ? 0.3f : 0, -0.3f, 1, k.L) : back;
        });
    if (v == 2) {
        // Four lights spread evenly about the centre line, at two heights in turn. The radius is
        // kept at 1 pixel or more, so they do not vanish on a narrow canvas.
        for (int i = 0; i < 4; i++)
            glowdot(c, cx + (i - 1.5f) * dw * 0.45f, dtop + dw * (1.6f + (i % 2) * 0.5f), std::max(1.0f, W * 0.02f),
                    hex(0xc8a0ff));
    }
    rect(c, cx, top + H * 0.02f, hw + W * 0.04f, H * 0.03f, 1, flatp(k, mat::stone, scale(stone, 1.1f), 0, -0.5f));
    // The battlements: four blocks with centres at a quarter and three quarters of hw to either
    // side of the middle.
    for (int i = 0; i < 4; i++)
        rect(c, cx - hw + (i + 0.5f) * hw * 0.5f, top - H * 0.03f, hw * 0.13f, H * 0.04f, 0.5f,
             flatp(k, mat::stone, stone, 0, -0.4f));
}

// Siege engines: variant 0 ballista, 1 catapult, 2 trebuchet.
void paint_engine(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 56.0f, H / 50.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba wood = L.main.a > 0 ? L.main : pal::wood, metal = L.trim.a > 0 ? L.trim : pal::steeldark;
    groundshadow(c, cx, gy - 1.5f * s, 24 * s, 2.5f * s);
    // Takes its place and radius in figure units. The hub is set at height r, so the rim touches
    // the ground line for any radius. Four bars through the centre, an eighth of a turn apart,
    // read as eight spokes, and the hub goes on last to cover their crossing.
    auto wheel = [&](float x, float r) {
        sdisc(k, mat::wood, scale(wood, 0.8f), X(x), Y(r), r * s);
        disc(c, X(x), Y(r), (r - 1.4f) * s, flat{scale(wood, 0.45f)});
        for (int i = 0; i < 4; i++) {
            float a = i * 0.785f;
            slimb(k, mat::wood, wood, X(x) - std::cos(a) * (r - 1) * s, Y(r) - std::sin(a) * (r - 1) * s,
                  X(x) + std::cos(a) * (r - 1) * s, Y(r) + std::sin(a) * (r - 1) * s, 0.6f * s, 0.6f * s);
        }
        sdisc(k, mat::metal, metal, X(x), Y(r), 1.2f * s);
    };
    if (L.variant == 0) {
        slimb(k, mat::wood, scale(wood, 0.9f), X(-12), Y(5), X(10), Y(14), 1.6f * s, 1.6f * s);
        slimb(k, mat::wood, wood, X(-6), Y(3), X(0), Y(12), 1.4f * s, 1.2f * s);
        slimb(k, mat::wood, wood, X(6), Y(3), X(0), Y(12), 1.4f * s, 1.2f * s);
        // At rest the engine is cocked and the strike shows it just after the shot. The middle of
        // the bow goes from 9 to 12 units, the string from 2 to 9.5, nearly straight between the
        // bow's ends at 9, and the bolt 20 units ahead. These three values have to change
        // together.
        float bend = strike ? 2.0f : 5.0f;
        scurve(k, mat::wood, scale(wood, 1.1f), X(9), Y(26), X(14 - bend), Y(14), X(9), Y(2), 1.3f * s, 1.3f * s, 10);
        float sx = strike ? 9.5f : 2.0f;
        limb(c, X(9), Y(26), X(sx), Y(14), 0.35f * s, 0.35f * s, flat{hex(0xe8e0c8)});
        limb(c, X(sx), Y(14), X(9), Y(2), 0.35f * s, 0.35f * s, flat{hex(0xe8e0c8)});
        float bx = strike ? 26.0f : 6.0f;
        slimb(k, mat::wood, hex(0xc8a878), X(bx - 12), Y(14.5f), X(bx + 2), Y(14.5f + (strike ? 0.8f : 0)), 0.8f * s,
              0.8f * s);
        std::vector<float> tip = {X(bx + 2), Y(16), X(bx + 5), Y(14.5f), X(bx + 2), Y(13)};
        poly(c, tip, flat{pal::steel});
        // The wheels are painted after the frame so that they stand in front of it.
        wheel(-10, 4);
        wheel(4, 4);
        if (L.magic.a > 0) glowdot(c, X(bx), Y(14.5f), 1.5f * s, L.magic);
        return;
    }
    if (L.variant == 1) {
        rect(c, X(0), Y(7), 17 * s, 2.2f * s, 0.8f * s, flatp(k, mat::wood, wood, 0, -0.3f));
        slimb(k, mat::wood, wood, X(6), Y(8), X(6), Y(18), 1.6f * s, 1.4f * s);
        float a = strike ? -1.25f : 2.6f;  // the arm's angle from the pivot
        float px = X(2), py = Y(9);
        float ex = px + std::cos(a) * 22 * s, ey = py - std::sin(a) * 22 * s;
        slimb(k, mat::wood, scale(wood, 1.1f), px, py, ex, ey, 1.4f * s, 1.0f * s);
        soval(k, mat::wood, scale(wood, 0.8f), ex, ey, 3.2f * s, 2.2f * s);
        sdisc(k, mat::stone, pal::stone, ex + (strike ? 1.5f * s : 0), ey - 1.8f * s, 2.4f * s);
        wheel(-12, 5);
        wheel(12, 5);
        return;
    }
    // Variants other than 0 and 1 end up here. Two legs meet at height 40, and the arm turns on a
    // pivot just below, at 38.
    slimb(k, mat::wood, wood, X(-10), Y(2), X(0), Y(40), 1.8f * s, 1.4f * s);
    slimb(k, mat::wood, wood, X(10), Y(2), X(0), Y(40), 1.8f * s, 1.4f * s);
    rect(c, X(0), Y(2), 20 * s, 1.8f * s, 0.5f * s, flatp(k, mat::wood, scale(wood, 0.9f), 0, -0.3f));
    float a = strike ? 1.1f : -0.6f;
    float px = X(0), py = Y(38);
    float lx = px + std::cos(a) * 28 * s, ly = py - std::sin(a) * 28 * s;
    // The weight's end lies on the same line through the pivot as the throwing end, 9 units the
    // other way against 28. Since both use the angle a, one sinks as the other rises. At rest the
    // long end is about 23 units right of the pivot and 16 below it, the short end 7 left and 5
    // above.
    float wx = px - std::cos(a) * 9 * s, wyy = py + std::sin(a) * 9 * s;
    slimb(k, mat::wood, scale(wood, 1.1f), wx, wyy, lx, ly, 1.3f * s, 0.9f * s);
    rect(c, wx, wyy + 4 * s, 4 * s, 4 * s, 0.8f * s, flatp(k, mat::wood, scale(wood, 0.7f), 0, -0.2f));
    limb(c, lx, ly, lx + 3 * s, ly + 8 * s, 0.3f * s, 0.3f * s, flat{hex(0xd8d0b8)});
    sdisc(k, mat::stone, pal::stone, lx + 3 * s, ly + 9 * s, 2.2f * s);
}

// Carved and built things that stand: variant 0 totem pole, 1 effigy, 2 statue on a plinth,
// 3 pillar, 4 monument block.
void paint_totem(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 40.0f, H / 60.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba base = L.main.a > 0 ? L.main : pal::wood;
    // The look's material is used for the totem pole alone. The other variants name their own.
    mat m = L.bodymat;
    rgba glow = L.magic.a > 0 ? L.magic : hex(0xffd060);
    groundshadow(c, cx, gy - 1.5f * s, 12 * s, 2.2f * s);
    switch (L.variant) {
        case 0: {
            // Three carved blocks, 15 units apart, with centres at heights 14, 29 and 44. The
            // middle one has the full base colour and trim for its paint, the outer two a darker
            // base and the second colour. A paint with no alpha turns red.
            for (int i = 0; i < 3; i++) {
                float y = 8 + i * 15;
                rect(c, X(0), Y(y + 6), 7 * s, 7.5f * s, 2 * s,
                     roundp(k, m, i % 2 ? base : scale(base, 0.85f), X(0), Y(y + 6), 7 * s, 8 * s));
                rgba paint = i == 0 ? L.second : i == 1 ? L.trim : L.second;
                if (paint.a <= 0) paint = pal::red;
                for (float o : {-3.0f, 3.0f}) {
                    disc(c, X(o), Y(y + 8), 1.8f * s, flat{paint});
                    disc(c, X(o), Y(y + 8), 0.8f * s, flat{pal::ink});
                }
                rect(c, X(0), Y(y + 3), 3.5f * s, 1.2f * s, 0.6f * s, flat{scale(paint, 0.7f)});
            }
            // One outline is mirrored by the sign of o to give a wing on either side of the top
            // block.
            for (float o : {-1.0f, 1.0f}) {
                std::vector<float> wg = {X(o * 6), Y(50), X(o * 17), Y(56), X(o * 15), Y(49), X(o * 6), Y(46)};
                poly(c, wg, flatp(k, m, L.second.a > 0 ? L.second : base, 0, -0.4f));
            }
            if (strike) glowdot(c, X(0), Y(57), 3 * s, glow);
            break;
        }
        case 1: {  // an effigy of sticks and straw
            rgba straw = hex(0xc8a860);
            slimb(k, mat::wood, pal::wood, X(0), Y(0), X(0), Y(50), 1.2f * s, 1.2f * s);
            slimb(k, mat::wood, pal::wood, X(-14), Y(38), X(14), Y(38), 1.0f * s, 1.0f * s);
            rect(c, X(0), Y(30), 6 * s, 12 * s, 3 * s, roundp(k, mat::fur, straw, X(0), Y(30), 6 * s, 12 * s));
            sdisc(k, mat::fur, straw, X(0), Y(46), 5 * s);
            for (float o : {-2.0f, 2.0f}) disc(c, X(o), Y(46.5f), 0.9f * s, flat{strike ? glow : pal::ink});
            for (float o : {-1.0f, 1.0f}) slimb(k, mat::fur, straw, X(o * 5), Y(38), X(o * 13), Y(33), 2 * s, 1.2f * s);
            if (strike)
                for (int i = 0; i < 5; i++)
                    disc(c, X((k.rnd(i) - 0.5f) * 12), Y(20 + k.rnd(i + 5) * 30), 1.6f * s,
                         [=](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, i, k.L); });
            break;
        }
        case 2:
        case 4: {
            rect(c, X(0), Y(4), 12 * s, 4 * s, 1 * s, flatp(k, mat::stone, scale(base, 0.9f), 0, -0.3f));
            // The break inside this block leaves the whole switch, so the statue code below runs
            // for variant 2 alone.
            if (L.variant == 4) {  // a half-hewn block
                std::vector<float> b = {X(-10), Y(8), X(10), Y(8), X(9), Y(36), X(2), Y(46), X(-9), Y(40)};
                poly(c, b, [=](float x, float y) {
                    return surface(mat::stone, base, x, y, (x - cx) / (10 * s) * 0.6f, -0.2f, k.seed, k.L);
                });
                sdisc(k, mat::stone, scale(base, 1.05f), X(1), Y(38), 4.5f * s);
                for (float o : {-1.3f, 2.3f}) disc(c, X(o + 1), Y(38.5f), 0.9f * s, flat{strike ? glow : pal::ink});
                break;
            }
            // The statue is an ordinary humanoid drawn in stone. It works on a copy of the look,
            // with the colours set to base and the materials to stone, so the caller's look stays
            // as it was. It uses the same canvas, light and seed, stands at height 8 on top of the
            // plinth, and is given strike, so the pose follows it.
            look fig = L;
            fig.body = plan::humanoid;
            fig.skin = base, fig.main = base, fig.second = base, fig.trim = base, fig.hatcol = base;
            fig.skinmat = mat::stone, fig.bodymat = mat::stone;
            fig.headwear = hat::helm;
            fig.weapon = wpn::spear;
            ctx kk{c, fig, k.L, k.seed};
            paint_humanoid(kk, cx, Y(8), s * 0.72f, strike, false);
            break;
        }
        // Also catches any variant number without a case of its own.
        default: {  // a pillar
            rect(c, X(0), Y(3), 10 * s, 3 * s, 1 * s, flatp(k, mat::stone, scale(base, 0.9f), 0, -0.3f));
            limb(c, X(0), Y(5), X(0), Y(48), 6.5f * s, 6.5f * s,
                 limbp(k, mat::stone, base, X(0), Y(5), X(0), Y(48), 6.5f * s, 6.5f * s));
            for (int i = 0; i < 3; i++)
                limb(c, X(-2.5f + i * 2.5f), Y(7), X(-2.5f + i * 2.5f), Y(46), 0.4f * s, 0.4f * s,
                     flat{scale(base, 0.6f)});
            rect(c, X(0), Y(50), 9 * s, 2.5f * s, 1 * s, flatp(k, mat::stone, scale(base, 1.05f), 0, -0.4f));
            // Three lights at heights 16, 28 and 40, painted over the grooves. The strike makes
            // them larger, from 1.3 to 2 units.
            for (int i = 0; i < 3; i++) glowdot(c, X(0), Y(16 + i * 12), (strike ? 2.0f : 1.3f) * s, glow);
            break;
        }
    }
}

// Dancing swords (variant 0) and living bows (1): the weapon hangs in the air in a glow.
void paint_weaponthing(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 40.0f, H / 50.0f);
    float cx = W * 0.5f, cy = H * 0.45f;
    rgba glow = L.magic.a > 0 ? L.magic : hex(0x9fd4ff);
    groundshadow(c, cx, H - 2, 8 * s, 1.8f * s);
    // The bow's glow is a small one at its grip: a round glow behind the upright bow read as a
    // no-entry sign.
    if (L.variant == 0)
        glowdot(c, cx, cy, 5 * s, withalpha(glow, 0.8f));
    else
        glowdot(c, cx + 8 * s, cy, 2.5f * s, withalpha(glow, 0.6f));
    // dx and dy are a unit vector along the sword. At -1.2 radians it points up and slightly
    // right, since up is negative in pixels. At 0.9 it points down to the right, the end of a cut.
    // The bow does not use them.
    float a = strike ? 0.9f : -1.2f;
    float dx = std::cos(a), dy = std::sin(a);
    if (L.variant == 0) {
        // The hilt lies 10 units behind the centre and the point 18 ahead, which makes a blade of
        // 28. The guard runs 5 units each way along (-dy, dx), the direction square to the blade,
        // and the grip and pommel continue backwards, so the sword turns as one piece.
        float hx = cx - dx * 10 * s, hy = cy - dy * 10 * s;
        slimb(k, mat::metal, pal::steel, hx, hy, cx + dx * 18 * s, cy + dy * 18 * s, 1.6f * s, 0.4f * s);
        slimb(k, mat::gold, pal::gold, hx - dy * 5 * s, hy + dx * 5 * s, hx + dy * 5 * s, hy - dx * 5 * s, 1.0f * s,
              1.0f * s);
        slimb(k, mat::wood, pal::wooddark, hx, hy, hx - dx * 6 * s, hy - dy * 6 * s, 1.0f * s, 1.0f * s);
        sdisc(k, mat::gold, pal::gold, hx - dx * 7 * s, hy - dy * 7 * s, 1.4f * s);
    } else {
        // A deep bow with its string and a nocked arrow pointing ahead, drawn further when it shoots.
        float bend = strike ? 13.0f : 10.0f;
        scurve(k, mat::wood, scale(pal::wood, 1.15f), cx - 4 * s, cy - 20 * s, cx + bend * s, cy, cx - 4 * s,
               cy + 20 * s, 1.4f * s, 1.0f * s, 12);
        float sx = strike ? cx - 10 * s : cx - 5 * s;
        limb(c, cx - 4 * s, cy - 20 * s, sx, cy, 0.35f * s, 0.35f * s, flat{hex(0xe8e0c8)});
        limb(c, sx, cy, cx - 4 * s, cy + 20 * s, 0.35f * s, 0.35f * s, flat{hex(0xe8e0c8)});
        // The arrowhead is placed from the bow's bend, so it stays ahead of the bow in both poses.
        const float tip = cx + bend * s + 6 * s;
        slimb(k, mat::wood, hex(0xc8a878), sx, cy, tip, cy, 0.5f * s, 0.5f * s);
        poly(c, {tip, cy - 1.6f * s, tip + 3.5f * s, cy, tip, cy + 1.6f * s}, flat{pal::steel});
        limb(c, sx, cy, sx + 3 * s, cy - 1.6f * s, 0.3f * s, 0.3f * s, flat{hex(0xd84a3a)});
        limb(c, sx, cy, sx + 3 * s, cy + 1.6f * s, 0.3f * s, 0.3f * s, flat{hex(0xd84a3a)});
    }
}

// A cluster of crystal shards.
void paint_crystal(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 40.0f, H / 48.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba col = L.skin;
    groundshadow(c, cx, gy - 1.5f * s, 14 * s, 2.5f * s);
    // The columns are foot offset, length, tilt in radians and half-width. The offset is halved
    // below, so -8 puts a foot 4 units left of the middle. Later rows are painted over earlier
    // ones: the tall shard stands in front of the first two and behind the last two.
    const float shards[5][4] = {
        {-8, 18, -0.35f, 3}, {8, 20, 0.3f, 3}, {0, 34, 0.02f, 5}, {-4, 26, -0.15f, 4}, {5, 14, 0.6f, 2.6f}};
    for (int i = 0; i < 5; i++) {
        float bx = cx + shards[i][0] * s * 0.5f, len = shards[i][1] * s, tilt = shards[i][2], hw = shards[i][3] * s;
        // The tilt is measured from the upright. For the tall shard, 0.02 over a length of 34
        // moves the tip about 0.7 units to the right.
        float tx = bx + std::sin(tilt) * len, ty = gy - 2 * s - std::cos(tilt) * len;
        // Five corners in order round the outline: left foot, left shoulder, point, right
        // shoulder, right foot. The shoulders are pulled in to 0.8 of the half-width. Keep the
        // order, or the edges cross.
        std::vector<float> p = {bx - hw,        gy - 2 * s,     tx - hw * 0.8f, ty + hw, tx,
                                ty - hw * 0.6f, tx + hw * 0.8f, ty + hw,        bx + hw, gy - 2 * s};
        poly(c, p, [=](float x, float y) {
            // Measured from the middle of the whole shard, not from its axis at this height, so a
            // tilted shard goes past 1 near its ends. The clamp holds the shading value within 0.8
            // either way.
            float side = (x - (bx + tx) * 0.5f) / hw;
            return surface(mat::crystal, col, x, y, std::clamp(side, -1.0f, 1.0f) * 0.8f, -0.2f, k.seed + i, k.L);
        });
    }
    if (strike) glowdot(c, cx, gy - 24 * s, 4 * s, L.magic.a > 0 ? L.magic : mix(col, pal::white, 0.5f));
}

// Wheels of the elements: a spoked wheel trailing its element.
void paint_wheel(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float r = std::min(W, H) * 0.36f;
    // Sets the wheel's circle 3 pixels above the canvas bottom. The other sizes are fractions of
    // r, so the wheel keeps its look at any size.
    float cx = W * 0.5f, cy = H - 1 - r - 2;
    rgba a = L.skin, b = L.second.a > 0 ? L.second : L.skin;
    groundshadow(c, cx, H - 2, r * 0.8f, r * 0.15f);
    // Five streaks to the left, spread from 0.6 r above the hub to 0.6 r below. The lower ones
    // reach further, from 1.7 r to 2.5 r. They are painted first, so the wheel covers their thick
    // ends.
    for (int i = 0; i < 5; i++) {
        float ty = cy - r * 0.6f + i * r * 0.3f;
        limb(c, cx - r * 0.6f, ty, cx - r * (1.7f + 0.2f * i), ty + r * 0.1f, r * 0.14f, r * 0.03f,
             [=](float x, float y) {
                 // The trail is fire for a fiery wheel and air for any other.
                 return surface(L.skinmat == mat::fire ? mat::fire : mat::air, i % 2 ? a : b, x, y, 0, 0, k.seed + i,
                                k.L);
             });
    }
    stroke(
        c, [=](float x, float y) { return sd_circle(x, y, cx, cy, r); }, r * 0.22f, scale(a, 0.9f));
    float rot = strike ? 0.4f : 0.0f;
    for (int i = 0; i < 6; i++) {
        // 0.5236 * 2 is a sixth of a turn, which gives six spokes. The strike adds rot here and to
        // the beads on the rim, so both turn together.
        float an = i * 0.5236f * 2 + rot;
        slimb(k, mat::stone, i % 2 ? a : b, cx, cy, cx + std::cos(an) * r, cy + std::sin(an) * r, r * 0.08f, r * 0.06f);
    }
    disc(c, cx, cy, r * 0.2f, roundp(k, mat::metal, b, cx, cy, r * 0.2f, r * 0.2f));
    for (int i = 0; i < 8; i++) {
        float an = i * 0.785f + rot;
        // Eight beads on the rim, by turns fire in a fixed orange and ice in the second colour,
        // whatever the wheel's own material.
        disc(c, cx + std::cos(an) * r, cy + std::sin(an) * r, r * 0.1f, [=](float x, float y) {
            return surface(i % 2 ? mat::fire : mat::ice, i % 2 ? hex(0xf07818) : b, x, y, 0, 0, k.seed, k.L);
        });
    }
}

// Vessels that hold a god: a tall urn with a glowing mouth.
void paint_vessel(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 40.0f, H / 52.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba col = L.main.a > 0 ? L.main : pal::gold, glow = L.magic.a > 0 ? L.magic : hex(0xfff0a0);
    groundshadow(c, cx, gy - 1.5f * s, 12 * s, 2.2f * s);
    rect(c, cx, gy - 2.5f * s, 7 * s, 2.5f * s, 1 * s, flatp(k, mat::gold, scale(col, 0.85f), 0, -0.3f));
    // The body spans heights 4 to 32. The foot below and the neck above both reach into that
    // range, so the parts join without a gap.
    soval(k, mat::gold, col, cx, gy - 18 * s, 12 * s, 14 * s);
    limb(c, cx, gy - 30 * s, cx, gy - 38 * s, 5 * s, 4 * s,
         limbp(k, mat::gold, col, cx, gy - 30 * s, cx, gy - 38 * s, 5 * s, 4 * s));
    oval(c, cx, gy - 39 * s, 7 * s, 2 * s, roundp(k, mat::gold, scale(col, 1.1f), cx, gy - 39 * s, 7 * s, 2 * s));
    for (float o : {-1.0f, 1.0f})
        scurve(k, mat::gold, scale(col, 0.9f), cx + o * 5 * s, gy - 34 * s, cx + o * 14 * s, gy - 34 * s,
               cx + o * 10 * s, gy - 22 * s, 1 * s, 1 * s, 6);
    limb(c, cx - 11 * s, gy - 18 * s, cx + 11 * s, gy - 18 * s, 1.2f * s, 1.2f * s,
         flat{L.second.a > 0 ? L.second : pal::red});
    // The light hovers above the lip, which is at height 39. On a strike it rises from 42 to 46
    // and grows to a radius of 5, reaching 51 of the 52 units the scale allows, so there is little
    // room to enlarge it.
    glowdot(c, cx, gy - (strike ? 46 : 42) * s, (strike ? 5.0f : 3.2f) * s, glow);
}
