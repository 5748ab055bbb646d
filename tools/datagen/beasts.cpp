// Painters of animals: four-legged beasts and mounts, dragons and hydras, serpents, birds,
// insects, fish, tentacled things, crabs, frogs, snails and slimes.
#include "cpaint.h"

namespace {

// Paints animals as stacks of limbs, ovals, discs and curves, broadly from the far side to the
// near, so that later strokes hide the joints of earlier ones. The four-legged beasts share
// paint_beast, which is driven by a row of proportions from shapeof; beast_extent and beast_saddle
// derive the size and the seat from the same row, so the three agree on units. The other painters
// fit a unit grid of their own to the canvas and take colours and variants from the look in the
// context. The animals face right, and strike switches to an attacking pose.
struct beastshape {
    // Lengths are in beast units, which paint_beast multiplies by its scale s to get pixels. The
    // legs fill the height from the ground to ll, and the body oval the next bh.
    float bl, bh, ll, lr;     // body length and height, leg length and thickness
    // In paint_beast the head's height is ny above the body's centre line, and nx is counted from
    // the body's front end at bl / 2. Shelled animals ignore ny.
    float nx, ny, hr, snout;  // head offset from the body's front top, head radius, snout length
    float tail;               // tail length (0 none)
    int ears;                 // 0 none, 1 pointed, 2 round, 3 long
    // shapeof fills these by position, so a flag added or moved here shifts the values in its rows
    // without a compile error. palmate matters only together with antlers.
    bool mane, hump, tusks, trunk, antlers, palmate, horns, hooves, bushy, beard, shell;
};

// Rows are positional: ten numbers and the ear kind, then mane at the end of the first line and
// hump to shell on the second, as in the column heads below. Wolf, for example, has true in the
// eighth place of its second line, which is bushy.
beastshape shapeof(beast b) {
    //                          bl   bh   ll   lr   nx   ny   hr   snt  tail ears mane  hump  tusk  trnk  antl  palm
    //                          horn  hoof  bush  beard shell
    switch (b) {
        // With bushy unset the dog gets the thin tail, which paint_beast turns upward for dog and
        // cat.
        case beast::dog:
            return {22,    10,    12,    2.0f,  5,     6,     4.5f,  5,     10,    1,    false,
                    false, false, false, false, false, false, false, false, false, false};
        // bushy sends the tail to the fur curve, which thickens towards its end instead of
        // thinning.
        case beast::wolf:
            return {25,    10.5f, 13,    2.1f,  5,     5,     4.8f,  6.5f, 12,    1,    false,
                    false, false, false, false, false, false, false, true, false, false};
        case beast::fox:
            return {20,    8,     9,     1.6f,  4,     5,     4,     5.5f, 13,    1,    false,
                    false, false, false, false, false, false, false, true, false, false};
        case beast::lion:
            return {27,    12,    13,    2.6f,  4,     5,     6,     3.5f,  14,    2,    true,
                    false, false, false, false, false, false, false, false, false, false};
        case beast::tiger:
            return {28,    11,    12,    2.6f,  4,     4,     5.5f,  3.5f,  15,    2,    false,
                    false, false, false, false, false, false, false, false, false, false};
        case beast::cat:
            return {16,    7,     8,     1.3f,  3,     4,     3.8f,  1.5f,  12,    1,    false,
                    false, false, false, false, false, false, false, false, false, false};
        case beast::bear:
            return {28,   16,    10,    3.6f,  4,     2,     5.5f,  4,     2,     2,    false,
                    true, false, false, false, false, false, false, false, false, false};
        // The mane becomes a curve down the neck; the disc behind the head is for the lion alone.
        // The long snout is turned downward in paint_beast.
        case beast::horse:
            return {30,    12,    20,    2.0f,  6,     12,    4.2f, 7,    14,    1,    true,
                    false, false, false, false, false, false, true, true, false, false};
        case beast::deer:
            return {24,    10,    19,    1.5f, 5,     10,    3.8f, 5,     4,     1,    false,
                    false, false, false, true, false, false, true, false, false, false};
        // palmate replaces the branching antlers by flat blades, which also lowers the antler
        // allowance in beast_extent from 10 to 8.
        case beast::moose:
            return {30,   17,    18,    2.3f, 5,    6,     5,    7,     4,    1,    false,
                    true, false, false, true, true, false, true, false, true, false};
        // Besides the mane along the neck, paint_beast gives this animal a row of bristles on the
        // back by testing for it by name.
        case beast::boar:
            return {24,    13,   8,     2.4f,  3,     1,     5.5f, 5,     4,     1,    true,
                    false, true, false, false, false, false, true, false, false, false};
        // A snout of 0 skips the snout, the jaws and the nose, leaving the front of the head to
        // the trunk. Tusk roots and ear size are chosen by name in paint_beast.
        case beast::elephant:
            return {32,    22,   15,   4.5f,  3,     4,     9,    0,     8,     2,    false,
                    false, true, true, false, false, false, true, false, false, false};
        case beast::camel:
            return {28,   12,    22,    1.8f,  9,     12,    3.8f, 5,     8,     1,    false,
                    true, false, false, false, false, false, true, false, false, false};
        case beast::goat:
            return {20,    10,    12,    1.5f,  4,     6,    3.8f, 3.5f,  3,    1,    false,
                    false, false, false, false, false, true, true, false, true, false};
        // Ear kind 3 adds 7 units of height in beast_extent where the other kinds add 2, matching
        // ears that end 7 units above the head.
        case beast::rabbit:
            return {14,    10,    4,     1.8f,  3,     4,     3.8f,  2,    2,     3,    false,
                    false, false, false, false, false, false, false, true, false, false};
        case beast::bull:
            return {28,   15,    13,    2.8f,  3,     3,    5.5f, 3.5f,  12,    2,    false,
                    true, false, false, false, false, true, true, false, false, false};
        // 70 percent of this tail would be 21 units, but beast_extent counts no more than 16.
        case beast::crocodile:
            return {34,    7,     4,     2.2f,  3,     0,     4,     10,    30,    0,    false,
                    false, false, false, false, false, false, false, false, false, false};
        case beast::lizard:
            return {26,    7,     5,     2.0f,  3,     1,     4,     5,     22,    0,    false,
                    false, false, false, false, false, false, false, false, false, false};
        // shell replaces the body oval by a dome, draws one pair of legs instead of two and sets
        // the head low.
        case beast::turtle:
            return {26,    13,    5,     2.6f,  4,     1,     3.5f,  2,     4,     0,   false,
                    false, false, false, false, false, false, false, false, false, true};
        case beast::ape:
        // none shares the ape's row, so a caller that passes it still gets a usable size and
        // figure.
        case beast::none:
            return {20,   14,    12,    3.0f,  3,     3,     5,     2,     0,     2,    false,
                    true, false, false, false, false, false, false, false, false, false};
    }
    // Reached when a value has no case above. The sizes are then zero, so a new animal needs a row
    // here before it can be drawn.
    return {};
}

}  // namespace

// Size in beast units, before scaling, for callers that fit a beast into a space. For the dog,
// front is 11 + 5 + 4.5 + 4.5 = 25 and back is 11 + 7 + 2 = 20, so the width is 45; the height is
// 12 + 10 + 6 + 4.5 + 2 = 34.5.
void beast_extent(beast b, float* w, float* h) {
    beastshape s = shapeof(b);
    float front = s.bl * 0.5f + s.nx + s.hr + s.snout * 0.9f + (s.trunk ? 3 : 0);
    // A tail droops or curls, so 0.7 of its length counts, with a ceiling of 16 that keeps a long
    // tail from shrinking the rest of the animal when it is fitted. The 2 at the end is a margin.
    float back = s.bl * 0.5f + (s.tail > 0 ? std::min(s.tail * 0.7f, 16.0f) : 0) + 2;
    *w = front + back;
    *h = s.ll + s.bh + s.ny + s.hr + (s.antlers ? (s.palmate ? 8 : 10) : 0) + (s.ears == 3 ? 7 : 2) + (s.horns ? 4 : 0);
}

void beast_saddle(beast b, float* x, float* y) {
    beastshape s = shapeof(b);
    *x = -s.bl * 0.05f;
    *y = s.ll + s.bh * 0.95f;
}

// cx is the middle of the whole animal and gy the ground line, both in pixels; s is pixels per
// beast unit. The order of the parts matters: shadow, tail, far legs, body, near legs, neck, head
// and last the wing, because later parts cover the roots of earlier ones.
void paint_beast(const ctx& k, beast b, float cx, float gy, float s, bool strike, mat m, rgba col) {
    const look& L = k.lk;
    canvas& c = k.c;
    beastshape S = shapeof(b);
    float w, h;
    beast_extent(b, &w, &h);
    // centre the whole beast: the body sits right of the middle by the tail's share
    float front = S.bl * 0.5f + S.nx + S.hr + S.snout * 0.9f, back = w - front;
    // For the dog, 25 units in front and 20 behind give ox = cx - 2.5 * s, which puts equal
    // lengths on both sides of cx.
    float ox = cx + (back - front) * 0.5f * s;
    auto X = [&](float ux) { return ox + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };  // units up from the ground
    float by = S.ll + S.bh * 0.5f;                   // body centre height
    groundshadow(c, ox, gy - 1.5f * s, S.bl * 0.6f * s, 2.2f * s);
    rgba dark = scale(col, 0.72f);
    rgba belly = scale(mix(col, hex(0xe8dcc0), 0.3f), 1.0f);
    // Stretch of the forelegs in an attack, in beast units; leg shares it out between the four
    // feet.
    float reach = strike ? 3.0f : 0.0f;

    // tail
    if (S.tail > 0) {
        // The root lies inside the body, whose end is at 0.5 of its length, so the body painted
        // later hides the joint.
        float tx0 = -S.bl * 0.48f, ty0 = by + S.bh * 0.2f;
        bool up = b == beast::dog || b == beast::cat;
        float tlen = S.tail;
        // Reptile tails start at nearly the thickness of the body and taper to the ground, and
        // they take precedence over the bushy and thin kinds.
        if (b == beast::crocodile || b == beast::lizard)
            scurve(k, m, dark, X(tx0), Y(ty0 - 1), X(tx0 - tlen * 0.5f), Y(S.ll * 0.4f), X(tx0 - tlen * 0.75f), Y(1),
                   S.bh * 0.42f * s, 0.6f * s, 12);
        else if (S.bushy)
            scurve(k, mat::fur, scale(col, 0.9f), X(tx0), Y(ty0), X(tx0 - tlen * 0.5f), Y(ty0 - 1),
                   X(tx0 - tlen * 0.7f), Y(ty0 - tlen * 0.5f), 1.6f * s, 2.6f * s, 8);
        else
            scurve(k, m, dark, X(tx0), Y(ty0), X(tx0 - tlen * 0.4f), Y(up ? ty0 + tlen * 0.4f : ty0 - 2),
                   X(tx0 - tlen * 0.55f), Y(up ? ty0 + tlen * 0.65f : ty0 - tlen * 0.6f), 0.9f * s, 0.6f * s, 8);
        // The tuft repeats the end point of the hanging tail curve above, so the two have to
        // change together.
        if (b == beast::lion || b == beast::bull)
            sdisc(k, mat::fur, scale(col, 0.55f), X(tx0 - tlen * 0.55f), Y(ty0 - tlen * 0.6f), 1.5f * s);
    }
    // legs: far pair first
    auto leg = [&](float lx, bool near, bool fore) {
        // Far limbs take the darker shade, which keeps them apart from the near ones where they
        // overlap.
        rgba lc = near ? col : dark;
        // The hip sits a little below the body's centre line, well inside the oval, so no gap
        // opens between leg and body.
        float top = by - S.bh * 0.1f;
        // On a strike the near forefoot goes 3 units forward, the far one 1.2, and the hind feet
        // 0.9 back. At rest the foot is straight below the hip.
        float fx = lx + (fore ? reach * (near ? 1.0f : 0.4f) : -reach * 0.3f);
        float kneey = S.ll * 0.5f;
        // The knee lies midway between hip and foot, pushed forward on a foreleg and backward on a
        // hind leg, which gives the joints their opposite bends.
        float kx = (lx + fx) * 0.5f + (fore ? 0.6f : -0.9f);
        slimb(k, m, lc, X(lx), Y(top), X(kx), Y(kneey), S.lr * 1.35f * s, S.lr * 0.9f * s);
        // Starts with the radius the upper part ended in, so the knee shows no step.
        slimb(k, m, lc, X(kx), Y(kneey), X(fx), Y(0.8f), S.lr * 0.9f * s, S.lr * 0.75f * s);
        if (S.hooves)
            rect(c, X(fx + 0.3f), Y(0.7f), S.lr * 0.85f * s, 0.8f * s, 0.3f * s, flat{hex(0x2a2018)});
        else
            oval(c, X(fx + 0.6f), Y(0.8f), S.lr * 1.0f * s, 0.8f * s, roundp(k, m, lc, X(fx), Y(1), S.lr * s, s));
    };
    if (!S.shell) {
        // The far pair stands 1.5 units behind the near pair; with equal positions the near legs
        // would cover it. Shelled animals skip this pair.
        leg(S.bl * 0.32f - 1.5f, false, true);
        leg(-S.bl * 0.32f - 1.5f, false, false);
    }
    // body
    float bcx = X(0), bcy = Y(by);
    // The legs come before the shell here, so its rim covers their tops.
    if (S.shell) {
        leg(S.bl * 0.3f, true, true);
        leg(-S.bl * 0.3f, true, false);
        // The last four arguments bound the pixels visited and must enclose the dome, or it is cut
        // off. The lambdas copy X and Y, which refer to locals of this function; that holds
        // because fill calls them before it returns.
        fill(
            c,
            [=](float x, float y) {
                // The larger of two distances is the overlap of two shapes: an ellipse centred
                // just above the leg tops, and the half-plane above them. Pixel y grows downward,
                // so y - Y(S.ll) is positive below the cut and leaves a flat underside.
                return std::max(sd_ellipse(x, y, bcx, Y(S.ll + 1), S.bl * 0.5f * s, S.bh * s), y - Y(S.ll));
            },
            [=](float x, float y) {
                // Divides the shell into square cells 3.2 units wide, whatever the scale of the
                // drawing.
                float hx = (x - bcx) / (3.2f * s), hy = (y - Y(S.ll + S.bh * 0.5f)) / (3.2f * s);
                // Distance to the nearest cell centre, from 0 at the centre to about 0.71 at a
                // corner. Above 0.42 the colour is darkened, which leaves round plates with seams
                // between them.
                float cell = std::hypot(hx - std::round(hx), hy - std::round(hy));
                // An alpha of 0 in second stands for a colour that was not set. The same test
                // picks a fallback for manes and wings further down.
                rgba sh = surface(mat::scale, L.second.a > 0 ? L.second : hex(0x5a6a3a), x, y,
                                  (x - bcx) / (S.bl * 0.5f * s), (y - Y(S.ll + S.bh)) / (S.bh * s), k.seed, k.L);
                return cell > 0.42f ? scale(sh, 0.7f) : sh;
            },
            1.0f, static_cast<int>(bcx - S.bl * 0.55f * s), static_cast<int>(Y(S.ll + S.bh + 1)),
            static_cast<int>(bcx + S.bl * 0.55f * s), static_cast<int>(Y(S.ll - 1)));
    } else {
        soval(k, m, col, bcx, bcy, S.bl * 0.5f * s, S.bh * 0.5f * s);
        // The lighter belly is a smaller oval shifted down inside the body, so a rim of the body
        // colour remains around it.
        oval(c, bcx + 1 * s, bcy + S.bh * 0.22f * s, S.bl * 0.36f * s, S.bh * 0.22f * s,
             roundp(k, m, belly, bcx, bcy + S.bh * 0.25f * s, S.bl * 0.36f * s, S.bh * 0.25f * s));
        // The camel carries its hump near the middle of the back, the other humped animals over
        // the shoulders.
        if (S.hump)
            sdisc(k, m, col, X(S.bl * (b == beast::camel ? -0.05f : 0.22f)), Y(by + S.bh * 0.38f), S.bh * 0.38f * s);
        if (L.stripes)
            for (int i = 0; i < 6; i++) {
                // Six stripes, 0.13 of the body length apart, run from -0.35 to 0.30 of it and so
                // stay inside the oval.
                float sx0 = X(-S.bl * 0.35f + i * S.bl * 0.13f);
                limb(c, sx0, Y(by + S.bh * 0.45f), sx0 - 1.5f * s, Y(by - S.bh * 0.1f), 0.7f * s, 0.3f * s,
                     flat{scale(col, 0.3f)});
            }
        if (L.spots)
            for (int i = 0; i < 9; i++) {
                // x uses the indices 0 to 8 and y the indices 20 to 28; sharing an index would
                // line the spots up on a diagonal.
                float px = X(-S.bl * 0.4f + k.rnd(i) * S.bl * 0.8f),
                      py = Y(by - S.bh * 0.35f + k.rnd(i + 20) * S.bh * 0.7f);
                disc(c, px, py, 0.9f * s, flat{scale(col, 0.45f)});
            }
        if (b == beast::boar)
            for (int i = 0; i < 7; i++) {
                // The bristles start at 0.42 of the body height above the centre and end at 0.62,
                // beyond the oval's edge at 0.5, so their tips stand out from the back.
                float px = X(-S.bl * 0.3f + i * S.bl * 0.1f);
                limb(c, px, Y(by + S.bh * 0.42f), px - 1 * s, Y(by + S.bh * 0.62f), 0.5f * s, 0.2f * s,
                     flat{scale(col, 0.5f)});
            }
    }
    if (!S.shell) {
        // Painted after the body, so the near legs lie over its flank. The shelled animals already
        // have theirs.
        leg(S.bl * 0.32f, true, true);
        leg(-S.bl * 0.32f, true, false);
    }
    // neck and head
    float nx0 = S.bl * 0.38f, ny0 = by + S.bh * 0.15f;
    // An attack moves the head 2.5 units forward and as many down, and everything on the head
    // follows, because it is placed from hx and hy.
    float hx = S.bl * 0.5f + S.nx + (strike ? 2.5f : 0), hy = by + S.ny - (strike ? 2.5f : 0);
    // Replaces both values: a shelled head stays 2 units above the leg tops and only moves forward
    // in an attack.
    if (S.shell) hx = S.bl * 0.5f + S.nx + (strike ? 2 : 0), hy = S.ll + 2;
    // Laid before the neck and the head so that it frames them; at 1.65 times the head's radius it
    // shows as a ring.
    if (S.mane && b == beast::lion)
        sdisc(k, mat::fur, L.second.a > 0 ? L.second : scale(col, 0.6f), X(hx - 1), Y(hy), S.hr * 1.65f * s);
    // Runs from inside the front of the body to just behind the head's centre, so both ends are
    // hidden by overlap.
    slimb(k, m, col, X(nx0), Y(ny0), X(hx - 0.5f), Y(hy), S.bh * 0.36f * s, S.hr * 0.8f * s);
    if (S.mane && b != beast::lion)
        scurve(k, mat::fur, L.second.a > 0 ? L.second : scale(col, 0.45f), X(nx0 - 2), Y(ny0 + S.bh * 0.35f),
               X((nx0 + hx) * 0.5f - 1.5f), Y((ny0 + hy) * 0.5f + 3), X(hx - 1.5f), Y(hy + S.hr), 1.6f * s, 1.0f * s,
               8);
    if (S.ears == 3)
        for (float o : {-1.0f, 0.8f})
            slimb(k, m, o > 0 ? col : dark, X(hx + o), Y(hy + S.hr * 0.6f), X(hx + o - 1.5f), Y(hy + S.hr + 7),
                  1.2f * s, 0.9f * s);
    if (S.antlers) {
        rgba an = hex(0xd8c8a0);
        // One pass for each side; o mirrors the sideways offsets of the antler.
        for (float o : {-0.8f, 0.8f}) {
            float ax = X(hx + o * 0.5f), ay = Y(hy + S.hr * 0.8f);
            // From here on ax and ay are already pixels, so offsets are multiplied by s and upward
            // means minus, unlike the arguments of X and Y.
            if (S.palmate) {
                oval(c, ax + o * 3.5f * s, ay - 4 * s, 4 * s, 2.2f * s,
                     roundp(k, mat::bone, an, ax + o * 3.5f * s, ay - 4 * s, 4 * s, 2.2f * s));
                slimb(k, mat::bone, an, ax, ay, ax + o * 3 * s, ay - 3.5f * s, 0.6f * s, 0.6f * s);
            } else {
                scurve(k, mat::bone, an, ax, ay, ax + o * 2 * s, ay - 5 * s, ax - o * 1 * s, ay - 10 * s, 0.55f * s,
                       0.3f * s, 6);
                // A side tine that leaves the main beam about half way up.
                slimb(k, mat::bone, an, ax + o * 1.2f * s, ay - 4.5f * s, ax + o * 4 * s, ay - 7 * s, 0.4f * s,
                      0.25f * s);
            }
        }
    }
    if (S.horns) {
        rgba hc = hex(0xe8dec4);
        // The goat has a single horn curve sweeping back over the neck; the other horned animals
        // get one horn to each side, the far one darker.
        if (b == beast::goat)
            scurve(k, mat::bone, hc, X(hx), Y(hy + S.hr * 0.8f), X(hx - 4), Y(hy + S.hr + 4), X(hx - 5), Y(hy + 1),
                   0.9f * s, 0.4f * s, 8);
        else
            for (float o : {-1.0f, 1.0f})
                scurve(k, mat::bone, o > 0 ? hc : scale(hc, 0.8f), X(hx + o), Y(hy + S.hr * 0.7f), X(hx + o * 4.5f),
                       Y(hy + S.hr * 0.9f), X(hx + o * 4), Y(hy + S.hr + 3.5f), 0.9f * s, 0.35f * s, 6);
    }
    // Comes before the head disc, which then covers the front edge of the big ear.
    if (S.ears == 2 && b == beast::elephant) soval(k, m, scale(col, 0.85f), X(hx - 3), Y(hy - 1), 5.5f * s, 7 * s);
    sdisc(k, m, col, X(hx), Y(hy), S.hr * s);
    if (S.ears == 1)
        for (float o : {-1.2f, 0.4f}) {
            // Three corners as x, y pairs, as sd_polygon reads them. The base lies within the head
            // disc's height and the tip 3 units above the head.
            std::vector<float> ear = {X(hx + o - 1),    Y(hy + S.hr * 0.6f), X(hx + o - 0.6f),
                                      Y(hy + S.hr + 3), X(hx + o + 1),       Y(hy + S.hr * 0.7f)};
            poly(c, ear, flatp(k, m, o < 0 ? dark : col, 0, -0.5f));
        }
    // The small round ear goes over the head, as the elephant's large one went beneath it.
    if (S.ears == 2 && b != beast::elephant) sdisc(k, m, dark, X(hx - 1.5f), Y(hy + S.hr * 0.85f), S.hr * 0.32f * s);
    if (L.humanface) {  // a man's face in the mane: no snout, a nose, a beard and a mouth
        // This branch replaces the whole animal muzzle, so trunk, tusks and beard are not drawn
        // for such a look even if the shape has them.
        rgba face = hex(0xd8a878);
        sdisc(k, mat::skin, face, X(hx + 0.6f), Y(hy - 0.3f), S.hr * 0.78f * s);
        slimb(k, mat::skin, face, X(hx + S.hr * 0.7f), Y(hy + 0.2f), X(hx + S.hr * 0.95f), Y(hy - 0.8f), 0.5f * s,
              0.4f * s);
        // The front end of the mouth line drops from 0.5 to 0.65 of the head's radius in an
        // attack, which opens the expression.
        limb(c, X(hx + 0.3f), Y(hy - S.hr * 0.55f), X(hx + S.hr * 0.8f), Y(hy - S.hr * (strike ? 0.65f : 0.5f)),
             0.3f * s, 0.3f * s, flat{hex(0x5a2a1a)});
    } else {
        // snout, jaws, trunk, tusks
        float sdx = b == beast::horse || b == beast::camel || b == beast::deer || b == beast::moose ? 0.55f : 1.0f;
        float sdy = b == beast::horse || b == beast::camel || b == beast::deer || b == beast::moose ? -0.8f : -0.15f;
        float snx = hx + S.snout * sdx, sny = hy + S.snout * sdy * 0.8f;
        if (S.snout > 0) {
            slimb(k, m, scale(col, 1.04f), X(hx + 0.5f), Y(hy - 0.3f), X(snx), Y(sny), S.hr * 0.6f * s,
                  S.hr * 0.42f * s);
            // The lower jaw and the pale line of teeth exist only in the attack; at rest the snout
            // is one closed limb.
            if (strike) {
                slimb(k, m, scale(col, 0.8f), X(hx + 0.5f), Y(hy - S.hr * 0.6f), X(snx - 0.5f),
                      Y(sny - S.hr * 0.5f - 1.2f), S.hr * 0.38f * s, S.hr * 0.28f * s);
                limb(c, X(hx + 1.5f), Y(sny - S.hr * 0.42f), X(snx), Y(sny - S.hr * 0.45f), 0.35f * s, 0.3f * s,
                     flat{hex(0xfffbe8)});
            }
            disc(c, X(snx + S.hr * 0.3f), Y(sny + S.hr * 0.1f), 0.55f * s, flat{pal::ink});
        }
        if (S.trunk) {
            // At rest the tip hangs 15 units below the centre of the elephant's head, half way to
            // the ground; in an attack it swings to 6 units above the centre.
            float ex = hx + S.hr * 0.9f + (strike ? 4 : 2), ey = strike ? hy + 6 : hy - S.hr - 6;
            scurve(k, m, col, X(hx + S.hr * 0.5f), Y(hy - 1), X(hx + S.hr + 2), Y(hy - S.hr - 2), X(ex), Y(ey),
                   2.2f * s, 1.1f * s, 10);
        }
        if (S.tusks) {
            // The elephant has no snout to hold tusks, so they grow from the head; others have
            // them near the snout's tip. Length and thickness follow the same test.
            float tx0 = b == beast::elephant ? hx + S.hr * 0.5f : snx - 1,
                  ty0 = b == beast::elephant ? hy - S.hr * 0.5f : sny - 0.5f;
            float len = b == beast::elephant ? 7.0f : 3.0f;
            scurve(k, mat::bone, hex(0xf6efd8), X(tx0), Y(ty0), X(tx0 + len * 0.8f), Y(ty0 - len * 0.5f), X(tx0 + len),
                   Y(ty0 + len * 0.3f), (b == beast::elephant ? 1.1f : 0.55f) * s, 0.3f * s, 6);
        }
        if (S.beard)
            slimb(k, mat::fur, scale(col, 0.6f), X(hx + 1), Y(hy - S.hr * 0.7f), X(hx + 1.5f), Y(hy - S.hr - 3),
                  1.0f * s, 0.3f * s);
    }
    // eye
    float ex = hx + S.hr * 0.35f, ey = hy + S.hr * 0.25f;
    // The plain eye keeps a radius of at least 0.9 pixel; below a scale of 1.8 the scaled value
    // would be smaller and could vanish. Glowing eyes fall back to red when the look has no magic
    // colour.
    if (L.glowingeyes)
        glowdot(c, X(ex), Y(ey), 0.6f * s, L.magic.a > 0 ? L.magic : hex(0xff3010));
    else
        disc(c, X(ex), Y(ey), std::max(0.9f, 0.5f * s), flat{pal::ink});
    // Comes last so that the wing lies over the flank; it is rooted on the back just behind the
    // middle.
    if (L.wings)
        wing(k, L.wings, L.second.a > 0 ? L.second : hex(0xf0ece0), X(-S.bl * 0.05f), Y(by + S.bh * 0.4f),
             S.bl * 0.9f * s, -0.7f, strike);
}

// Dragons, drakes, wyverns and hydras: a long-necked winged reptile (no wings for hydras).
void paint_dragon(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // The figure is designed on a grid of 64 by 52 units. Taking the smaller ratio keeps its
    // proportions and fits the grid: a canvas of 128 by 78 gives min(2, 1.5) = 1.5.
    float s = std::min(W / 64.0f, H / 52.0f);
    float ox = W * 0.52f, gy = H - 1;
    auto X = [&](float ux) { return ox + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba col = L.skin, dark = scale(col, 0.7f), belly = L.second.a > 0 ? L.second : mix(col, hex(0xe8d8a0), 0.5f);
    mat m = L.skinmat;
    bool wings = L.wings > 0;
    bool twolegs = L.variant == 1;  // wyverns stand on their hind legs
    groundshadow(c, ox, gy - 1.5f * s, 22 * s, 2.5f * s);
    rgba wingcol = L.skeletal ? hex(0x3a3640) : mix(scale(col, 0.8f), L.second.a > 0 ? L.second : col, 0.25f);
    // The far wing comes before the body and in a darker shade; the near wing follows once the
    // body and legs are done.
    if (wings) wing(k, 2, scale(wingcol, 0.8f), X(-3), Y(30), 28 * s, -1.0f, strike);
    // tail
    scurve(k, m, dark, X(-10), Y(15), X(-26), Y(8), X(-31), Y(2 + (strike ? 4 : 0)), 4.5f * s, 0.8f * s, 14);
    // far legs
    if (!twolegs) {
        // The far legs are plain single limbs, as the body and the near legs hide much of them.
        // Only the foreleg moves in an attack.
        slimb(k, m, dark, X(8), Y(14), X(11 + (strike ? 3 : 0)), Y(1), 2.8f * s, 2.0f * s);
        slimb(k, m, dark, X(-8), Y(14), X(-9), Y(1), 3.2f * s, 2.2f * s);
    }
    // body
    soval(k, m, col, X(0), Y(twolegs ? 20 : 17), 14 * s, 8.5f * s);
    // Follows the body, which sits 3 units higher on two legs; the belly rises 2.5 with it.
    oval(c, X(1), Y(twolegs ? 16 : 13.5f), 11 * s, 3.5f * s, roundp(k, m, belly, X(1), Y(13), 11 * s, 4 * s));
    if (L.skeletal)
        for (int i = 0; i < 5; i++)
            limb(c, X(-7 + i * 3.5f), Y(24), X(-8 + i * 3.5f), Y(12), 0.6f * s, 0.6f * s, flat{scale(col, 0.45f)});
    // near legs
    slimb(k, m, col, X(-7), Y(14), X(-5), Y(6), 3.6f * s, 2.5f * s);
    // Starts at the knee where the upper limb ended, with the same radius of 2.5 units.
    slimb(k, m, col, X(-5), Y(6), X(-7), Y(1), 2.5f * s, 2.0f * s);
    for (int i = 0; i < 3; i++)
        slimb(k, mat::bone, hex(0xe8e0c8), X(-7 + i * 1.3f), Y(1), X(-5.5f + i * 1.5f), Y(0.3f), 0.6f * s, 0.3f * s);
    if (!twolegs) {
        // The near foreleg is planted at 10, 1 or raised to 16, 6 in a strike. Knee and claws are
        // placed from these two values, so they follow.
        float fx = strike ? 16.0f : 10.0f, fy = strike ? 6.0f : 1.0f;
        slimb(k, m, col, X(8), Y(14), X(fx - 1), Y(fy + 4), 3.0f * s, 2.2f * s);
        slimb(k, m, col, X(fx - 1), Y(fy + 4), X(fx), Y(fy), 2.2f * s, 1.8f * s);
        for (int i = 0; i < 3; i++)
            slimb(k, mat::bone, hex(0xe8e0c8), X(fx + i * 1.2f - 1), Y(fy), X(fx + i * 1.4f), Y(fy - 0.8f), 0.6f * s,
                  0.3f * s);
    }
    // Drawn before the necks, so the heads stay visible in front of the spread wing.
    if (wings) wing(k, 2, wingcol, X(0), Y(27), 30 * s, -0.75f, strike);
    // necks and heads: one rises forward, many fan out from the shoulders
    int heads = std::max(1, L.heads);
    for (int i = 0; i < heads; i++) {
        // Runs from 0 for the first head to 1 for the last. A single head takes 0.5, which also
        // avoids dividing by heads - 1 = 0.
        float t = heads > 1 ? static_cast<float>(i) / (heads - 1) : 0.5f;
        // In radians. Three heads get 1.75, 1.075 and 0.4: the first leans slightly back, the last
        // reaches forward.
        float a = heads > 1 ? 1.75f - 1.35f * t : 0.95f;  // angle above the forward horizontal
        // The outer necks of a fan are 1.5 units shorter than a middle one, 17.5 against 19.
        float len = heads > 1 ? 19.0f - 3.0f * std::fabs(t - 0.5f) : 19.0f;
        float hx = 9 + std::cos(a) * len * 1.1f + (strike ? 4 : 0), hy = 21 + std::sin(a) * len - (strike ? 5 : 0);
        // The bend of the neck: a point a little over half way out, turned 0.35 radians further
        // up, so that the neck arches before it reaches the head.
        float qx = 9 + std::cos(a + 0.35f) * len * 0.55f, qy = 21 + std::sin(a + 0.35f) * len * 0.6f;
        // Neighbouring necks alternate in shade and stay distinct where they cross.
        rgba nc = i % 2 ? scale(col, 0.9f) : col;
        scurve(k, m, nc, X(9), Y(21), X(qx), Y(qy), X(hx - 2), Y(hy), (heads > 1 ? 2.0f : 4.0f) * s,
               (heads > 1 ? 1.3f : 2.4f) * s, 10);
        // Unlike the other lengths here, hr is already in pixels; where it is used inside Y it is
        // divided by s again.
        float hr = (heads > 1 ? 2.6f : 3.4f) * s;
        sdisc(k, m, nc, X(hx - 1), Y(hy), hr);
        slimb(k, m, nc, X(hx - 1), Y(hy), X(hx + 4.5f), Y(hy - 1.2f), hr * 0.75f, hr * 0.5f);
        if (strike) {
            slimb(k, m, scale(nc, 0.75f), X(hx), Y(hy - 1.5f), X(hx + 4), Y(hy - 3.8f), hr * 0.45f, hr * 0.3f);
            // Breath needs a magic colour and wings, so a wingless hydra has none, and only the
            // first head breathes.
            if (L.magic.a > 0 && wings && i == 0) {  // breath
                for (int j = 0; j < 4; j++) {
                    // Four puffs move forward and down from the mouth while their radius grows
                    // from 1.2 to 3.3 units. Adding j to the seed varies the fire texture, and the
                    // alpha is forced to 1.
                    float bx = X(hx + 7 + j * 3.2f), byy = Y(hy - 2.5f - j * 1.2f);
                    disc(c, bx, byy, (1.2f + j * 0.7f) * s, [=](float x, float y) {
                        return withalpha(
                            surface(mat::fire, L.magic, x, y, (x - bx) / (3 * s), (y - byy) / (3 * s), k.seed + j, k.L),
                            1);
                    });
                }
            }
        }
        // A single head gets horns whatever the look says; the flag decides for several heads.
        if (L.horns || heads == 1)
            scurve(k, mat::bone, hex(0xe9e0c4), X(hx - 1.5f), Y(hy + hr / s * 0.6f), X(hx - 4), Y(hy + 3), X(hx - 6),
                   Y(hy + 4.5f), 0.8f * s, 0.25f * s, 6);
        if (L.glowingeyes)
            glowdot(c, X(hx + 0.3f), Y(hy + 0.6f), 0.55f * s, L.magic);
        else
            disc(c, X(hx + 0.3f), Y(hy + 0.6f), std::max(0.9f, 0.45f * s), flat{pal::ink});
    }
    // spines along the back
    for (int i = 0; i < 6; i++) {
        // The row follows the curve of the back: 23.5 units high at its ends and 24.7 in the
        // middle. The spines come last and so lie over the near wing.
        float px = X(-9 + i * 3.5f), py = Y(25 - std::fabs(i - 2.5f) * 0.6f);
        std::vector<float> sp = {px - 1.2f * s, py + 0.5f * s, px, py - 2.5f * s, px + 1.2f * s, py + 0.5f * s};
        poly(c, sp, flatp(k, m, belly, 0, -0.6f));
    }
}

// Snakes, serpents, worms and wyrms: a sinuous body on the ground, the head raised.
void paint_serpent(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // Fits a design grid of 60 by 46 units, keeping its proportions.
    float s = std::min(W / 60.0f, H / 46.0f);
    auto X = [&](float ux) { return W * 0.5f + ux * s; };
    auto Y = [&](float uy) { return H - 1 - uy * s; };
    rgba col = L.skin, belly = L.second.a > 0 ? L.second : mix(col, hex(0xf0e0a0), 0.45f);
    bool worm = L.variant == 1;
    mat m = L.skinmat;
    // Half the thickness of the body in units. Coils, neck and head are sized from it, so this one
    // value sets the build.
    float thick = worm ? 7.0f : 4.2f;
    groundshadow(c, W * 0.5f, H - 2.5f * s, 26 * s, 2.5f * s);
    // Comes before the coils, so the body covers the wing's root.
    if (L.wings) wing(k, L.wings, L.second.a > 0 ? L.second : hex(0x40a070), X(2), Y(24), 24 * s, -0.6f, strike);
    // coils along the ground: a sine chain of discs, thinning to the tail
    int n = 26;
    for (int i = 0; i < n; i++) {
        // 0 at the tail and 1 where the raised front begins.
        float t = static_cast<float>(i) / (n - 1);
        // The centres lie 1.2 units apart, less than the smallest radius of 1.47, so the discs
        // merge into one body with no gaps.
        float x = -26 + t * 30, y = thick * 0.9f + std::sin(t * 6.0f) * 2.0f + thick * 0.1f;
        // Grows from 0.35 of the full thickness at the tail tip to all of it at the front.
        float r = (0.35f + 0.65f * t) * thick;
        disc(c, X(x), Y(y), r * s, roundp(k, m, t > 0.5f ? col : scale(col, 0.92f), X(x), Y(y), r * s, r * s));
    }
    // the raised front
    float hx = strike ? 22.0f : 15.0f, hy = strike ? 22.0f : 30.0f;
    // A striking snake drops its head from 30 to 22 units and lunges 7 forward; the worm moves
    // forward as far but sinks by only 4.
    if (worm) hx = strike ? 16.0f : 9.0f, hy = strike ? 30.0f : 34.0f;
    // Begins at x = 4, where the chain of discs ends at full thickness, so the two parts join.
    scurve(k, m, col, X(4), Y(thick), X(worm ? 9 : 14), Y(thick + 4), X(hx - 2), Y(hy - 4), thick * s, thick * 0.8f * s,
           12);
    if (!worm) limb(c, X(5), Y(thick * 0.6f), X(hx - 3), Y(hy - 5), thick * 0.35f * s, thick * 0.3f * s, flat{belly});
    // The worm has a round maw in place of a face. This branch returns, so jaw, tongue, mane and
    // eyes below belong to snakes alone.
    if (worm) {
        sdisc(k, m, col, X(hx - 1), Y(hy - 2), thick * 0.95f * s);
        disc(c, X(hx + 1), Y(hy - 1), thick * 0.6f * s, flat{hex(0x3a1010)});
        for (int i = 0; i < 8; i++) {
            // 0.785 radians is an eighth of a turn, so eight teeth go once round the rim of the
            // mouth.
            float a = i * 0.785f;
            float tx = X(hx + 1) + std::cos(a) * thick * 0.5f * s, ty = Y(hy - 1) + std::sin(a) * thick * 0.5f * s;
            disc(c, tx, ty, 0.5f * s, flat{hex(0xfff4d8)});
        }
        // Upright dark lines across the coils, 6 units apart, mark the worm's rings.
        for (int i = 0; i < 5; i++)
            limb(c, X(-20 + i * 6), Y(thick * 1.6f), X(-20 + i * 6), Y(0.5f), 0.25f * s, 0.25f * s,
                 flat{scale(col, 0.6f)});
        return;
    }
    // In units, unlike the hr of paint_dragon, and therefore multiplied by s wherever it is a
    // radius.
    float hr = thick * 0.95f;
    soval(k, m, col, X(hx), Y(hy), hr * 1.4f * s, hr * s);
    if (strike) {
        // The open jaw drops from the lower side of the head; the tongue and a fang are drawn with
        // it, so a snake at rest shows a closed mouth.
        slimb(k, m, scale(col, 0.8f), X(hx), Y(hy - hr * 0.5f), X(hx + hr * 1.6f), Y(hy - hr * 1.6f), hr * 0.5f * s,
              hr * 0.3f * s);
        limb(c, X(hx + hr * 1.3f), Y(hy + 0.2f), X(hx + hr * 2.8f), Y(hy - 0.5f), 0.25f * s, 0.25f * s,
             flat{hex(0xd02020)});
        slimb(k, mat::bone, hex(0xfff8e0), X(hx + hr * 0.9f), Y(hy - 0.3f), X(hx + hr * 1.0f), Y(hy - 1.8f), 0.35f * s,
              0.1f * s);
    }
    if (L.mane)  // a hood or a crest of feathers
        for (int i = 0; i < 5; i++)
            slimb(k, mat::cloth, i % 2 ? L.trim : L.second, X(hx - 1), Y(hy + 1), X(hx - 4 - i * 1.2f),
                  Y(hy + 4 + i * 1.5f), 0.8f * s, 0.4f * s);
    if (L.glowingeyes)
        glowdot(c, X(hx + hr * 0.4f), Y(hy + hr * 0.35f), 0.5f * s, L.magic);
    else
        disc(c, X(hx + hr * 0.4f), Y(hy + hr * 0.35f), std::max(0.9f, 0.45f * s), flat{pal::ink});
}

// Birds and bats: a body with spread wings, beak and talons.
void paint_bird(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // Fits a grid of 56 by 50 units. This painter works in pixel offsets from cx and cy, so a
    // positive y offset points down.
    float s = std::min(W / 56.0f, H / 50.0f);
    float cx = W * 0.5f, cy = H * 0.5f + 2 * s;
    rgba col = L.skin, wc = L.second.a > 0 ? L.second : scale(col, 0.85f);
    // Wing kind 2 makes a bat: fur, ears and a fang in place of tail feathers and beak.
    bool bat = L.wings == 2;
    mat m = bat ? mat::fur : L.skinmat;
    groundshadow(c, cx, H - 2, 12 * s, 2 * s);
    // The far wing, darker and beneath the body; the near one is painted close to the end.
    wing(k, bat ? 2 : 1, scale(wc, 0.8f), cx - 2 * s, cy - 4 * s, 26 * s, -0.9f, strike);
    // tail feathers
    if (!bat)
        for (int i = 0; i < 3; i++)
            slimb(k, mat::cloth, i == 1 ? wc : scale(wc, 0.85f), cx - 6 * s, cy + 2 * s, cx - 17 * s,
                  cy + (3 + i * 3) * s, 2.2f * s, 1.2f * s);
    soval(k, m, col, cx, cy, 10 * s, 6.5f * s);
    // legs and talons
    for (float o : {-1.5f, 2.0f}) {
        // A strike swings the feet 5 units forward and 3 up, as if to seize something in front.
        float fx = cx + (o + (strike ? 5 : 0)) * s, fy = cy + (strike ? 10 : 13) * s;
        slimb(k, mat::skin, hex(0xc89a40), cx + o * s, cy + 4 * s, fx, fy, 0.8f * s, 0.6f * s);
        for (int i = -1; i <= 1; i++)
            slimb(k, mat::bone, hex(0x3a2a18), fx, fy, fx + (i * 1.5f + 2) * s, fy + 1.8f * s, 0.5f * s, 0.2f * s);
    }
    // The head moves forward and down in an attack; neck, crest, ears, beak and eye are all placed
    // from it.
    float hx = cx + (strike ? 12 : 9) * s, hy = cy - (strike ? 5 : 8) * s;
    slimb(k, m, col, cx + 5 * s, cy - 2 * s, hx, hy, 4 * s, 3.2f * s);
    sdisc(k, m, col, hx, hy, 4.2f * s);
    if (L.mane)  // a crest
        for (int i = 0; i < 3; i++)
            slimb(k, mat::cloth, L.trim.a > 0 ? L.trim : pal::red, hx - 1 * s, hy - 3 * s, hx - (4 + i * 2) * s,
                  hy - (6 - i) * s, 1.0f * s, 0.4f * s);
    if (bat) {
        for (float o : {-1.5f, 1.5f}) {
            std::vector<float> ear = {hx + (o - 1) * s, hy - 2 * s,          hx + o * s,
                                      hy - 7 * s,       hx + (o + 1.2f) * s, hy - 2.5f * s};
            poly(c, ear, flatp(k, m, col, 0, -0.4f));
        }
        limb(c, hx + 2 * s, hy + 1.5f * s, hx + 4.5f * s, hy + 1.6f * s, 0.25f * s, 0.25f * s, flat{hex(0xfff8e8)});
    } else {
        // Variant 1 shortens the beak from 9 to 6 units. In an attack the tip rises, since a
        // smaller y offset is higher.
        std::vector<float> beak = {
            hx + 2.5f * s, hy - 1.5f * s, hx + (L.variant == 1 ? 6 : 9) * s, hy + (strike ? 0.5f : 1.8f) * s,
            hx + 2.5f * s, hy + 2 * s};
        // Variant 2 gives a dark beak of full length; as variant holds one value, a short beak is
        // a yellow one.
        poly(c, beak, flatp(k, mat::bone, L.variant == 2 ? hex(0x303030) : hex(0xe8b030), 0.2f, -0.3f));
    }
    if (L.glowingeyes)
        glowdot(c, hx + 1.2f * s, hy - 1 * s, 0.7f * s, L.magic);
    else
        disc(c, hx + 1.2f * s, hy - 1 * s, std::max(0.9f, 0.6f * s), flat{pal::ink});
    // Covers the shoulder and part of the body, which is why the body parts come first.
    wing(k, bat ? 2 : 1, wc, cx + 1 * s, cy - 3 * s, 26 * s, -0.35f, strike);
    // Sparks for birds of fire. Subtracting 0.7 instead of 0.5 moves them upward, more above the
    // bird than below.
    if (L.magic.a > 0 && L.skinmat == mat::fire)
        for (int i = 0; i < 6; i++)
            glowdot(c, cx + (k.rnd(i) - 0.5f) * 30 * s, cy + (k.rnd(i + 9) - 0.7f) * 24 * s, 0.8f * s, L.magic);
}

// Spiders, scorpions, ants, beetles, mantises and flying insects.
void paint_insect(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 60.0f, H / 46.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba col = L.skin, dark = scale(col, 0.6f);
    mat m = L.skinmat;
    // The kinds are separate branches that return. Kinds 5 to 7 fly or jump, 0 is the spider, 1
    // the scorpion, 2 the ant, 3 the beetle, and any other value ends at the mantis.
    int kind = L.insectkind;
    groundshadow(c, cx, gy - 1.5f * s, 22 * s, 2.5f * s);
    // Takes hip, knee and the foot's x; the foot's height is fixed at 0.6 units, so legs end at
    // the ground. near above 0 means the near side.
    auto leg = [&](float x0, float y0, float kx, float ky, float fx, float near) {
        rgba lc = near > 0 ? col : dark;
        slimb(k, m, lc, X(x0), Y(y0), X(kx), Y(ky), 1.1f * s, 0.8f * s);
        slimb(k, m, lc, X(kx), Y(ky), X(fx), Y(0.6f), 0.8f * s, 0.4f * s);
    };
    // Height in units by which an attacking insect raises its front; the branches apply fractions
    // of it to head, legs or horn.
    float lift = strike ? 4.0f : 0.0f;
    if (kind == 5 || kind == 6 || kind == 7) {  // flies, dragonflies and locusts: wings first
        // Height of the body's centre: the locust sits low at 9 units, the flies hover at 16.
        float cy = kind == 7 ? 9 : 16;
        wing(k, 3, col, X(0), Y(cy + 3), 22 * s, -0.6f, strike);
        for (int i = 0; i < 3; i++) leg(-2 + i * 3, cy - 1, -3 + i * 4, cy - 5, -4 + i * 5 + (kind == 7 ? 0 : 0), 1);
        // The dragonfly has a thin abdomen 22 units long behind a small thorax; the fly and the
        // locust share a stout body.
        if (kind == 6) {
            slimb(k, m, col, X(-2), Y(cy), X(-24), Y(cy + 1), 2.0f * s, 1.2f * s);
            sdisc(k, m, col, X(2), Y(cy), 3.2f * s);
            sdisc(k, m, dark, X(5.5f), Y(cy + 0.5f), 2.8f * s);
        } else {
            soval(k, m, col, X(-5), Y(cy), 8 * s, 5 * s);
            sdisc(k, m, scale(col, 0.9f), X(3), Y(cy + 1), 4 * s);
            sdisc(k, m, dark, X(7.5f), Y(cy + 1), 3.2f * s);
            // The locust's folded hind leg, rising from the abdomen to well above the back.
            if (kind == 7) slimb(k, m, col, X(-6), Y(cy - 1), X(-12), Y(cy + 8), 2.0f * s, 1.0f * s);
        }
        disc(c, X(kind == 6 ? 6.5f : 8.5f), Y(cy + 2), 1.6f * s,
             roundp(k, mat::slime, hex(0xc03020), X(8.5f), Y(cy + 2), 1.6f * s, 1.6f * s));
        // The second wing goes over the body, as the first went under it.
        wing(k, 3, col, X(1), Y(cy + 3), 24 * s, -0.2f, strike);
        return;
    }
    if (kind == 0) {  // spider
        // Far legs first: from one hip the feet spread to -14, -6, 2 and 10, with knees above the
        // body. In an attack only the foremost foot reaches further.
        for (int i = 0; i < 4; i++) leg(0, 9, -10 + i * 6, 16, -14 + i * 8 + (i == 3 ? lift : 0), -1);
        soval(k, m, col, X(-9), Y(11), 10 * s, 8 * s);
        if (L.spots)
            for (int i = 0; i < 3; i++) disc(c, X(-12 + i * 3.5f), Y(14 - i), 1.3f * s, flat{hex(0xd04020)});
        // The head part rises by half of lift; eyes and fang add the same amount and stay attached
        // to it.
        sdisc(k, m, scale(col, 0.9f), X(4), Y(9 + lift * 0.5f), 5.5f * s);
        // The near legs spread wider than the far ones, so both sets can be seen, and the front
        // foot goes 6 units further in a strike.
        for (int i = 0; i < 4; i++) leg(2, 9, -6 + i * 7, 18 - i, -8 + i * 9 + (i == 3 ? lift * 1.5f : 0), 1);
        // Four eyes in two columns and two rows: i % 2 picks the column and the integer i / 2 the
        // row.
        for (int i = 0; i < 4; i++)
            disc(c, X(7 + (i % 2) * 1.6f), Y(11 + lift * 0.5f - (i / 2) * 1.6f), 0.7f * s, flat{hex(0xff3020)});
        slimb(k, mat::bone, hex(0x202020), X(8.5f), Y(6 + lift * 0.5f), X(9), Y(3.5f + lift * 0.5f), 0.7f * s,
              0.3f * s);
        return;
    }
    if (kind == 1) {  // scorpion: claws forward, tail curled over
        for (int i = 0; i < 4; i++) leg(-4 + i * 3, 6, -6 + i * 4, 10, -8 + i * 5, -1);
        for (int i = 0; i < 5; i++) {
            float t = i / 4.0f;
            float ang = 3.6f - t * (strike ? 2.6f : 2.2f);
            float x = -10 + std::cos(ang) * 10, y = 9 + std::sin(-ang) * 10 + 10 * t;
            // The tail segments shrink from a radius of 2.8 units to 1.8.
            sdisc(k, m, col, X(x), Y(y), (2.8f - t) * s);
        }
        // A strike carries the sting from behind the middle to in front of it, and 3 units lower.
        float sx = strike ? 4.0f : -3.0f, sy = strike ? 22.0f : 25.0f;
        slimb(k, mat::bone, hex(0x301810), X(sx), Y(sy), X(sx + 3), Y(sy - 2.5f), 1.2f * s, 0.3f * s);
        soval(k, m, col, X(-3), Y(7), 11 * s, 4.5f * s);
        for (int i = 0; i < 4; i++) leg(-2 + i * 3, 6, -4 + i * 4, 11, -6 + i * 5, 1);
        for (float o : {-1.0f, 1.0f}) {
            // The claws end 2 units above and below a common height, far one first; a strike
            // pushes them 4 forward and 3 up.
            float px = 16 + (strike ? 4 : 0), py = 8 + o * 2 + (strike ? 3 : 0);
            slimb(k, m, o > 0 ? col : dark, X(6), Y(7), X(11), Y(9 + o), 1.4f * s, 1.1f * s);
            slimb(k, m, o > 0 ? col : dark, X(11), Y(9 + o), X(px), Y(py), 1.1f * s, 1.0f * s);
            soval(k, m, o > 0 ? col : dark, X(px + 2), Y(py), 2.8f * s, 1.8f * s);
        }
        return;
    }
    if (kind == 2) {  // ant
        for (int i = 0; i < 3; i++) leg(0, 8, -5 + i * 6, 13, -7 + i * 7, -1);
        // Abdomen, thorax and head are separate shapes between the two sets of legs, so far legs
        // vanish behind them and near legs cross in front.
        soval(k, m, col, X(-12), Y(10), 8 * s, 6 * s);
        soval(k, m, col, X(0), Y(9), 5 * s, 3.2f * s);
        sdisc(k, m, col, X(9), Y(11 + lift * 0.5f), 4.6f * s);
        slimb(k, m, dark, X(10), Y(14), X(14), Y(22), 0.5f * s, 0.4f * s);
        // Only the front leg, at i == 2, steps forward in an attack.
        for (int i = 0; i < 3; i++) leg(0, 8, -4 + i * 6, 14, -6 + i * 8 + (i == 2 ? lift : 0), 1);
        slimb(k, mat::bone, dark, X(12), Y(9 + lift * 0.5f), X(15), Y(7 + lift * 0.5f), 0.8f * s, 0.3f * s);
        disc(c, X(10.5f), Y(12 + lift * 0.5f), 1.0f * s, flat{pal::ink});
        return;
    }
    if (kind == 3) {  // beetle
        for (int i = 0; i < 3; i++) leg(-2 + i * 4, 7, -6 + i * 7, 11, -8 + i * 8, -1);
        // The wing case is an ellipse cut flat 3 units below its centre by taking the larger of
        // two distances. The box at the end of the call has to contain it.
        fill(
            c, [=](float x, float y) { return std::max(sd_ellipse(x, y, X(-2), Y(8), 13 * s, 10 * s), y - Y(5)); },
            roundp(k, mat::metal, col, X(-2), Y(12), 13 * s, 10 * s), 1.0f, static_cast<int>(X(-16)),
            static_cast<int>(Y(19)), static_cast<int>(X(12)), static_cast<int>(Y(4)));
        // The seam between the wing cases, drawn over the finished dome.
        limb(c, X(-2), Y(17.5f), X(-2), Y(6), 0.3f * s, 0.3f * s, flat{pal::ink});
        sdisc(k, m, dark, X(12), Y(8 + lift * 0.3f), 3.5f * s);
        // The horn rises by the full lift of 4 units while the head rises by 1.2, so it tosses
        // upward.
        slimb(k, mat::bone, dark, X(14), Y(9 + lift), X(18), Y(15 + lift), 1.0f * s, 0.3f * s);
        for (int i = 0; i < 3; i++) leg(0 + i * 4, 6, -4 + i * 7, 10, -6 + i * 8 + (i == 2 ? lift : 0), 1);
        return;
    }
    // mantis: upright, raptorial arms
    for (int i = 0; i < 2; i++) leg(-3 + i * 4, 10, -8 + i * 8, 16, -12 + i * 10, -1);
    // The abdomen trails behind and the thorax below stands upright; they meet near x = -3, at a
    // height of 10 units.
    slimb(k, m, col, X(-4), Y(10), X(-20), Y(6), 4.2f * s, 2.0f * s);
    slimb(k, m, col, X(-3), Y(10), X(4), Y(26), 2.0f * s, 1.6f * s);
    for (int i = 0; i < 2; i++) leg(-2 + i * 4, 10, -6 + i * 9, 17, -9 + i * 11, 1);
    // The elbow lies 6 units above ay. At rest the forearm folds back by 3 units; in a strike it
    // points 3 forward.
    float ax = strike ? 16.0f : 9.0f, ay = strike ? 22.0f : 18.0f;
    slimb(k, m, col, X(3), Y(24), X(ax), Y(ay + 6), 1.5f * s, 1.3f * s);
    slimb(k, m, col, X(ax), Y(ay + 6), X(ax - (strike ? -3 : 3)), Y(ay), 1.3f * s, 0.6f * s);
    sdisc(k, m, col, X(5.5f), Y(29), 3 * s);
    disc(c, X(7), Y(30), 1.2f * s, flat{hex(0x204010)});
    // Passes false instead of strike, so the mantis keeps its wings folded the same way in both
    // poses.
    wing(k, 3, col, X(-3), Y(14), 14 * s, -0.9f, false);
}

// Fish and sharks: a body with tail and fins, swimming just above the ground.
void paint_fish(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // Fits a grid of 60 by 40 units; offsets are in pixels from the body's centre, with positive y
    // downward.
    float s = std::min(W / 60.0f, H / 40.0f);
    float cx = W * 0.5f, cy = H * 0.55f;
    rgba col = L.skin, belly = mix(col, hex(0xf0f0e0), 0.5f);
    mat m = L.skinmat;
    bool shark = L.variant == 1, angler = L.variant == 2;
    groundshadow(c, cx, H - 2, 18 * s, 2 * s);
    // Share of the tail's swing: 0.25 lowers the upper tip by 2.5 units and the lower tip by 1.5,
    // which bends the fin in an attack.
    float tail = strike ? 0.25f : 0.0f;
    // Four corners, with the third at -24 between tips at -27, which cuts the notch of the tail.
    std::vector<float> tf = {cx - 18 * s, cy, cx - 27 * s, cy - (10 - tail * 10) * s,
                             cx - 24 * s, cy, cx - 27 * s, cy + (9 + tail * 6) * s};
    poly(c, tf, flatp(k, m, scale(col, 0.8f), -0.3f, 0));
    // Tail and back fin come before the body, which hides their roots; the side fin comes after it
    // and lies on the flank.
    std::vector<float> dorsal = {cx - 6 * s, cy - 7 * s, cx + (shark ? 0 : -2) * s, cy - (shark ? 17 : 12) * s,
                                 cx + 4 * s, cy - 7 * s};
    poly(c, dorsal, flatp(k, m, scale(col, 0.85f), 0, -0.5f));
    soval(k, m, col, cx, cy, 20 * s, (angler ? 11 : 8) * s);
    oval(c, cx + 2 * s, cy + 3.5f * s, 15 * s, 3.5f * s, roundp(k, m, belly, cx, cy + 4 * s, 15 * s, 4 * s));
    std::vector<float> pf = {cx + 2 * s, cy + 2 * s, cx - 5 * s, cy + 9 * s, cx - 2 * s, cy + 3 * s};
    poly(c, pf, flatp(k, m, scale(col, 0.75f), 0, 0.3f));
    float mx = cx + 17 * s, my = cy + 2 * s;
    // Shark and angler show teeth even at rest; other fish open the mouth only to strike.
    if (strike || angler || shark) {
        std::vector<float> mouth = {
            mx - 5 * s, my - 1 * s, mx + 3 * s, my - (strike ? 4 : 1.5f) * s, mx + 3 * s, my + (strike ? 4 : 2) * s};
        poly(c, mouth, flat{hex(0x401010)});
        for (int i = 0; i < 4; i++) {
            float tx = mx - 3 * s + i * 1.6f * s;
            std::vector<float> t = {
                tx, my - (strike ? 2.5f : 1.0f) * s, tx + 0.6f * s, my, tx + 1.2f * s, my - (strike ? 2.5f : 1.0f) * s};
            poly(c, t, flat{hex(0xfffbe8)});
        }
    } else {
        limb(c, mx - 3 * s, my, mx + 2 * s, my - 0.5f * s, 0.3f * s, 0.3f * s, flat{pal::ink});
    }
    if (shark)
        for (int i = 0; i < 3; i++)
            limb(c, cx + (8 - i * 1.5f) * s, cy - 2 * s, cx + (7 - i * 1.5f) * s, cy + 2 * s, 0.25f * s, 0.25f * s,
                 flat{scale(col, 0.5f)});
    if (angler) {
        // The angler's rod rises from the head and curves forward; the glowing lure is placed 1
        // unit below its end and has to move with it.
        scurve(k, mat::skin, scale(col, 0.8f), cx + 10 * s, cy - 9 * s, cx + 18 * s, cy - 20 * s, cx + 22 * s,
               cy - 12 * s, 0.6f * s, 0.4f * s, 8);
        glowdot(c, cx + 22 * s, cy - 11 * s, 1.8f * s, L.magic.a > 0 ? L.magic : hex(0xb0ffd0));
    }
    disc(c, cx + 12 * s, cy - 3 * s, 1.8f * s, flat{hex(0xf4f0c0)});
    // The pupil sits half a unit ahead of the eye's centre, so the fish looks forward.
    disc(c, cx + 12.5f * s, cy - 3 * s, 1.0f * s, flat{pal::ink});
}

// Krakens, jellyfish and horrors: a bulk with curling tentacles.
void paint_tentacled(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // A grid of 56 by 50 units, used through pixel offsets from cx and gy.
    float s = std::min(W / 56.0f, H / 50.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba col = L.skin, dark = scale(col, 0.65f);
    mat m = L.skinmat;
    int kind = L.variant;  // 0 kraken, 1 jellyfish, 2 horror
    groundshadow(c, cx, gy - 1.5f * s, 22 * s, 2.5f * s);
    int n = kind == 1 ? 7 : 8;
    // The height at which tentacles meet the body, in pixels. The jellyfish hangs higher, at 36
    // units instead of 20, which leaves room for its long threads.
    float topy = kind == 1 ? gy - 36 * s : gy - 20 * s;
    for (int i = 0; i < n; i++) {
        // Adding a half centres the tentacles in equal slots, so the row is symmetric about cx.
        float t = (i + 0.5f) / n;
        float x0 = cx + (t - 0.5f) * (kind == 1 ? 20 : 24) * s;
        float dir = t < 0.5f ? -1.0f : 1.0f;
        // The last tentacle, furthest to the right, does the striking; the others keep their pose.
        float reach = (strike && i == n - 1) ? 1.8f : 1.0f;
        float ex = x0 + dir * (8 + 10 * std::fabs(t - 0.5f)) * s * reach + (strike && i == n - 1 ? 10 * s : 0);
        // Jellyfish threads end at uneven heights above the ground. For the other kinds the tips
        // lie on the ground, except the striking one, raised by 14 units.
        float ey = kind == 1 ? gy - 4 * s - k.rnd(i) * 6 * s : gy - 1.5f * s - (strike && i == n - 1 ? 14 * s : 0);
        float qx = x0 + dir * 2 * s, qy = (topy + ey) * 0.5f + 4 * s;
        rgba tc = i % 2 ? col : dark;
        if (kind == 1) tc = withalpha(mix(col, pal::white, 0.3f), 1);
        scurve(k, m, tc, x0, topy + 4 * s, qx, qy, ex, ey, (kind == 1 ? 1.0f : 2.6f) * s, 0.5f * s, 12);
        if (kind == 0)
            for (int j = 1; j < 4; j++) {
                // Weights of a quadratic Bézier curve at a quarter, a half and three quarters.
                // They are applied to the points passed to scurve, so those points must stay the
                // same in both places for the suckers to follow the arm.
                float tt = j / 4.0f, ss = 1 - tt;
                float px = ss * ss * x0 + 2 * ss * tt * qx + tt * tt * ex,
                      py = ss * ss * (topy + 4 * s) + 2 * ss * tt * qy + tt * tt * ey;
                disc(c, px + 0.8f * s, py, 0.6f * s, flat{hex(0xf0d0c0)});
            }
    }
    if (kind == 1) {
        // The bell is an ellipse cut off 3 units below its centre. It is painted after the threads
        // and covers their upper ends.
        fill(
            c, [=](float x, float y) { return std::max(sd_ellipse(x, y, cx, topy, 15 * s, 11 * s), y - topy - 3 * s); },
            [=](float x, float y) {
                rgba b = surface(mat::slime, col, x, y, (x - cx) / (15 * s), (y - topy) / (11 * s), k.seed, k.L);
                // Brighter ribs down the bell: the sine repeats about every 7.9 units and is above
                // 0.6 for part of that width.
                return std::sin((x - cx) / s * 0.8f) > 0.6f ? scale(b, 1.15f) : b;
            },
            1.0f, static_cast<int>(cx - 16 * s), static_cast<int>(topy - 12 * s), static_cast<int>(cx + 16 * s),
            static_cast<int>(topy + 4 * s));
        glowdot(c, cx + 2 * s, topy - 3 * s, 2 * s, L.magic.a > 0 ? L.magic : hex(0xe0a0ff));
        return;
    }
    if (kind == 0) {
        // The tall mantle goes first and the head disc over its lower end; the eyes are then
        // placed on the head.
        soval(k, m, col, cx - 2 * s, topy - 8 * s, 11 * s, 15 * s);
        sdisc(k, m, scale(col, 0.95f), cx + 2 * s, topy + 1 * s, 9 * s);
        for (float o : {-3.5f, 5.0f}) {
            disc(c, cx + o * s, topy - 1 * s, 2.3f * s, flat{hex(0xf0e070)});
            limb(c, cx + o * s, topy - 2.3f * s, cx + o * s, topy + 0.3f * s, 0.6f * s, 0.6f * s, flat{pal::ink});
        }
        return;
    }
    // horror: a lumpy mass with eyes and mouths
    for (int i = 0; i < 5; i++) {
        float bx = cx + (k.rnd(i) - 0.5f) * 18 * s, by = topy - (4 + k.rnd(i + 7) * 10) * s;
        // Radii of 7 units and more, with centres kept close to the middle, make the discs run
        // together into one mass.
        float r = (7 + k.rnd(i + 3) * 5) * s;
        sdisc(k, m, i % 2 ? col : scale(col, 0.85f), bx, by, r);
    }
    // For random values from 0 up to but not including 1 this gives 3 to 6 eyes.
    int eyes = 3 + static_cast<int>(k.rnd(40) * 4);
    for (int i = 0; i < eyes; i++) {
        // Index ranges starting at 50, 60 and 70 do not meet for up to 10 eyes, so place and size
        // vary independently.
        float ex = cx + (k.rnd(i + 50) - 0.5f) * 24 * s, ey = topy - (2 + k.rnd(i + 60) * 14) * s;
        float r = (1.2f + k.rnd(i + 70) * 1.6f) * s;
        disc(c, ex, ey, r, flat{L.magic.a > 0 ? L.magic : hex(0xf0f080)});
        disc(c, ex + 0.2f * r, ey, r * 0.45f, flat{pal::ink});
    }
    float my = topy + 1 * s;
    // The upper edge stays in place while the lower corner drops from 3 to 7 units, so the mouth
    // gapes in an attack.
    std::vector<float> mouth = {cx - 6 * s, my, cx + 6 * s, my, cx, my + (strike ? 7 : 3) * s};
    poly(c, mouth, flat{hex(0x300818)});
    for (int i = 0; i < 5; i++) {
        // Five teeth hang from the upper edge at -5, -2.5, 0, 2.5 and 5 units, within its half
        // width of 6.
        float tx = cx - 5 * s + i * 2.5f * s;
        std::vector<float> t = {tx - 0.8f * s, my, tx + 0.8f * s, my, tx, my + 2 * s};
        poly(c, t, flat{hex(0xfff0e0)});
    }
}

// Crabs and lobsters.
void paint_crab(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 56.0f, H / 40.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba col = L.skin, dark = scale(col, 0.65f);
    bool lobster = L.variant == 1;
    groundshadow(c, cx, gy - 1.5f * s, 20 * s, 2.5f * s);
    for (int i = 0; i < 4; i++) {
        // Far legs bend backward from the hip and are painted before the shell; the near set
        // further down bends forward and crosses over it.
        float x0 = -6 + i * 3.5f;
        slimb(k, mat::metal, dark, X(x0), Y(8), X(x0 - 5 + i), Y(11), 1.0f * s, 0.8f * s);
        slimb(k, mat::metal, dark, X(x0 - 5 + i), Y(11), X(x0 - 8 + i * 2), Y(0.6f), 0.8f * s, 0.4f * s);
    }
    if (lobster) {
        // The tail is four overlapping discs of alternating shade, shrinking from 3.6 to 2.4 units
        // towards the fan.
        for (int i = 0; i < 4; i++)
            sdisc(k, mat::metal, i % 2 ? col : dark, X(-10 - i * 3.5f), Y(6 + i * 0.5f), (3.6f - i * 0.4f) * s);
        std::vector<float> fan = {X(-22), Y(7), X(-27), Y(12), X(-28), Y(3)};
        poly(c, fan, flatp(k, mat::metal, col, -0.3f, 0));
        soval(k, mat::metal, col, X(0), Y(8), 10 * s, 5 * s);
    } else {
        // The shading is centred one unit above the ellipse and is slightly taller than it. The
        // box leaves a unit of margin around the shape for its soft edge.
        fill(
            c, [=](float x, float y) { return sd_ellipse(x, y, X(0), Y(9), 14 * s, 7 * s); },
            roundp(k, mat::metal, col, X(0), Y(10), 14 * s, 8 * s), 1.0f, static_cast<int>(X(-15)),
            static_cast<int>(Y(17)), static_cast<int>(X(15)), static_cast<int>(Y(1)));
    }
    for (int i = 0; i < 4; i++) {
        float x0 = -4 + i * 3.5f;
        slimb(k, mat::metal, col, X(x0), Y(7), X(x0 + 3), Y(11), 1.0f * s, 0.8f * s);
        slimb(k, mat::metal, col, X(x0 + 3), Y(11), X(x0 + 6), Y(0.6f), 0.8f * s, 0.4f * s);
    }
    float lift = strike ? 8.0f : 0.0f;
    for (float o : {-1.0f, 1.0f}) {
        // The near claw sits 3 units further forward and 4 higher than the far one, so both can be
        // seen; an attack raises the pair by 8.
        float px = 17 + (o > 0 ? 3 : 0), py = 16 + lift + o * 2;
        slimb(k, mat::metal, o > 0 ? col : dark, X(9), Y(10), X(13), Y(py - 3), 1.6f * s, 1.3f * s);
        soval(k, mat::metal, o > 0 ? col : dark, X(px), Y(py), 4.2f * s, 3 * s);
        // Moves the two fingers apart: their tips are 4.1 units from each other at rest and 7.5 in
        // a strike.
        float open = strike ? 2.5f : 0.8f;
        slimb(k, mat::metal, o > 0 ? col : dark, X(px + 2), Y(py + 1), X(px + 7), Y(py + 1.5f + open), 1.6f * s,
              0.5f * s);
        slimb(k, mat::metal, o > 0 ? scale(col, 0.9f) : dark, X(px + 2), Y(py - 1), X(px + 6), Y(py - 1 - open),
              1.3f * s, 0.4f * s);
    }
    for (float o : {2.0f, 5.0f}) {
        slimb(k, mat::metal, dark, X(o + 4), Y(14), X(o + 5), Y(18), 0.5f * s, 0.5f * s);
        disc(c, X(o + 5), Y(18.5f), 1.2f * s, flat{pal::ink});
    }
}

// Frogs and toads.
void paint_frog(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 48.0f, H / 38.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba col = L.skin, belly = mix(col, hex(0xf0e8b0), 0.5f);
    groundshadow(c, cx, gy - 1.5f * s, 17 * s, 2.5f * s);
    // The far hind leg goes under the body; the near hind leg is painted over it later.
    slimb(k, mat::slime, scale(col, 0.8f), X(-8), Y(6), X(-3), Y(1), 4 * s, 2 * s);
    // A strike lifts the body 3 units. Belly and spots add the same amount, while the feet stay on
    // the ground.
    soval(k, mat::slime, col, X(-2), Y(11 + (strike ? 3 : 0)), 14 * s, 9 * s);
    oval(c, X(1), Y(8 + (strike ? 3 : 0)), 9 * s, 5 * s, roundp(k, mat::slime, belly, X(1), Y(8), 9 * s, 5 * s));
    if (L.spots)
        for (int i = 0; i < 7; i++)
            disc(c, X(-12 + k.rnd(i) * 18), Y(10 + k.rnd(i + 5) * 8 + (strike ? 3 : 0)), 1.2f * s,
                 flat{scale(col, 0.5f)});
    slimb(k, mat::slime, col, X(-9), Y(7), X(-12), Y(1), 3.5f * s, 1.5f * s);
    slimb(k, mat::slime, col, X(7), Y(7), X(9 + (strike ? 3 : 0)), Y(1), 1.6f * s, 1.2f * s);
    // The head rises 4 units in a strike, one more than the body; eyes, mouth and tongue are
    // placed from this height.
    float hy = 17 + (strike ? 4 : 0);
    // One bulging eye per pass, in layers of skin, iris and pupil, the later two shifted forward.
    for (float o : {3.0f, 8.0f}) {
        sdisc(k, mat::slime, col, X(o), Y(hy), 3.2f * s);
        disc(c, X(o + 0.6f), Y(hy + 0.3f), 1.8f * s, flat{hex(0xe8d040)});
        disc(c, X(o + 0.8f), Y(hy + 0.3f), 0.9f * s, flat{pal::ink});
    }
    limb(c, X(4), Y(hy - 4.5f), X(13), Y(hy - 4), 0.35f * s, 0.35f * s, flat{scale(col, 0.4f)});
    if (strike)
        scurve(k, mat::slime, hex(0xe06080), X(12), Y(hy - 4.5f), X(18), Y(hy - 2), X(23), Y(hy - 6), 0.9f * s,
               1.2f * s, 8);
}

// Snails: a spiral shell on a soft body.
void paint_snail(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 52.0f, H / 44.0f);
    float cx = W * 0.5f, gy = H - 1;
    auto X = [&](float ux) { return cx + ux * s; };
    auto Y = [&](float uy) { return gy - uy * s; };
    rgba col = L.skin, shell = L.second.a > 0 ? L.second : hex(0xb08050);
    groundshadow(c, cx, gy - 1.5f * s, 22 * s, 2.5f * s);
    // The foot is a flat limb, thicker at the front; in a strike it stretches 3 units forward.
    limb(c, X(-20), Y(2.5f), X(18 + (strike ? 3 : 0)), Y(4), 2.8f * s, 3.8f * s,
         limbp(k, mat::slime, col, X(-20), Y(3), X(18), Y(4), 3 * s, 4 * s));
    float sx = X(-3), sy = Y(17);
    disc(c, sx, sy, 14 * s, [=](float x, float y) {
        float dx = x - sx, dy = y - sy;
        // Distance from the shell's centre in units and the angle around it, from -pi to pi.
        float r = std::hypot(dx, dy) / s, a = std::atan2(dy, dx);
        // Subtracting the angle turns rings 7 units apart into a spiral. One turn shifts it by
        // about 13.8 units, close to two rings, so the jump of the angle at pi hardly shows.
        // Adding 60 keeps the value positive, as fmod would otherwise return a negative remainder.
        float sp = std::fmod(r - a * 2.2f + 60.0f, 7.0f) / 7.0f;
        rgba b = surface(mat::stone, shell, x, y, dx / (14 * s), dy / (14 * s), k.seed, k.L);
        // The first 18 percent of a ring, about 1.3 units, is darkened as the groove.
        return sp < 0.18f ? scale(b, 0.55f) : b;
    });
    for (float o : {0.0f, 2.5f}) {
        // The feelers move 3 units at the root and 4 at the tip in a strike, so they lean forward
        // with the foot; the eyes use the same shift as the tips.
        slimb(k, mat::slime, col, X(16 + o + (strike ? 3 : 0)), Y(6), X(18 + o * 1.5f + (strike ? 4 : 0)), Y(14),
              0.8f * s, 0.6f * s);
        disc(c, X(18 + o * 1.5f + (strike ? 4 : 0)), Y(14.5f), 1.2f * s, flat{pal::ink});
    }
}

// Slimes, cubes and mould: a lumpy mass, or a see-through cube with bones inside.
void paint_blob(const ctx& k, bool strike) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    float s = std::min(W / 52.0f, H / 44.0f);
    float cx = W * 0.5f, gy = H - 1;
    rgba col = L.skin;
    groundshadow(c, cx, gy - 1.5f * s, 22 * s, 2.5f * s);
    if (L.variant == 1) {  // a cube
        // The cube stands on the ground line and stretches 2 units taller in an attack.
        float hw = 17 * s, top = gy - 34 * s - (strike ? 2 * s : 0);
        rect(c, cx, (top + gy) * 0.5f, hw, (gy - top) * 0.5f, 2 * s, [=](float x, float y) {
            // The position passed for shading spans -0.6 to 0.6 across and -0.4 to 0.4 down, which
            // stays away from the rim of a round form and keeps the faces evenly lit.
            rgba b = surface(mat::slime, col, x, y, (x - cx) / hw * 0.6f, ((y - top) / (gy - top) - 0.5f) * 0.8f,
                             k.seed, k.L);
            return b;
        });
        // The bones go over the cube in plain colours, and the pale streak after them suggests the
        // surface in front.
        slimb(k, mat::bone, hex(0xd8d0b0), cx - 8 * s, gy - 10 * s, cx + 4 * s, gy - 14 * s, 1.2f * s, 1.2f * s);
        sdisc(k, mat::bone, hex(0xd8d0b0), cx + 6 * s, gy - 22 * s, 4 * s);
        disc(c, cx + 7.5f * s, gy - 22.5f * s, 1.1f * s, flat{scale(col, 0.4f)});
        limb(c, cx - hw + 3 * s, top + 4 * s, cx - hw + 10 * s, top + 2.5f * s, 0.9f * s, 0.9f * s,
             flat{mix(col, pal::white, 0.7f)});
        // Ends here, so glowing eyes apply to the lumpy form alone.
        return;
    }
    int n = 7;
    for (int i = 0; i < n; i++) {
        // Only the last lump lunges, 12 units forward and 6 up. It is painted after the others and
        // so stays in front.
        float bx = cx + (k.rnd(i) - 0.5f) * 30 * s + (strike && i == n - 1 ? 12 * s : 0);
        float r = (6 + k.rnd(i + 11) * 6) * s;
        // Before the random lift the centre is 0.8 of the radius above the ground line, so a low
        // lump dips under it and looks as if it rests there.
        float by = gy - r * 0.8f - k.rnd(i + 23) * 10 * s - (strike && i == n - 1 ? 6 * s : 0);
        sdisc(k, mat::slime, i % 2 ? col : scale(col, 0.88f), bx, by, r);
    }
    // The eyes have fixed places right of the middle and do not follow the random lumps.
    if (L.glowingeyes)
        for (int i = 0; i < 2; i++) glowdot(c, cx + (4 + i * 5) * s, gy - 16 * s, 1.1f * s, L.magic);
}
