// The creature painters shared by every body plan, the humanoid and the rider, and the finishing
// touches (ghosts, illusions, auras) laid over a painted creature.
#include "creatures.h"

#include "cpaint.h"

// The tube is a chain of straight limbs whose ends lie on the quadratic curve. The control point
// only pulls: half way along, the curve stands at a quarter of a, half of q and a quarter of b.
// With steps at 0 or below the loop never runs and nothing is painted; the callers here use 5 to
// 12.
void scurve(const ctx& k, mat m, rgba col, float ax, float ay, float qx, float qy, float bx, float by, float ra,
            float rb, int steps) {
    float px = ax, py = ay;
    for (int i = 1; i <= steps; i++) {
        float t = static_cast<float>(i) / steps, s = 1 - t;
        float x = s * s * ax + 2 * s * t * qx + t * t * bx, y = s * s * ay + 2 * s * t * qy + t * t * by;
        // Each limb starts with the radius at which the one before it ended, so the taper shows no
        // jumps at the joints. From 1.8 to 0.6 in 10 steps, the first limb runs from 1.8 to 1.68
        // and the second starts at 1.68.
        float r0 = ra + (rb - ra) * (t - 1.0f / steps), r1 = ra + (rb - ra) * t;
        slimb(k, m, col, px, py, x, y, r0, r1);
        px = x, py = y;
    }
}

// Pixel y grows downwards, so the negative lift raises the tip; a raised wing also draws its tip
// in from 0.85 to 0.55 of the span. With span 30, dir -1 and up false the tip lies 25.5 left of
// the root and 16.5 above it. Since dir multiplies the sideways offsets, a fraction shortens the
// wing, as paint_humanoid does with 0.55. Any kind other than 1 and 2 falls through to insect
// wings, so a creature without wings must not get here.
void wing(const ctx& k, int kind, rgba col, float x, float y, float span, float dir, bool up) {
    float lift = up ? -0.95f : -0.55f;
    float tipx = x + dir * span * (up ? 0.55f : 0.85f), tipy = y + span * lift;
    if (kind == 1) {  // feathers: a fan of long ovals from the root towards the tip and down
        // The feather ends run from the tip (t = 0) down to 0.35 of the span below the root (t =
        // 1), drawing in sideways as they go. For the lowered wing of span 30 the last feather
        // ends 15.75 out and 10.5 below the root. Lower feathers are painted later and brighter,
        // so they overlap the upper ones.
        for (int i = 0; i < 6; i++) {
            float t = i / 5.0f;
            float fx = x + (tipx - x) * (1 - 0.5f * t) + dir * span * 0.1f * t;
            float fy = tipy + (y + span * 0.35f - tipy) * t;
            slimb(k, mat::cloth, scale(col, 0.85f + 0.15f * t), x + dir * span * 0.08f, y, fx, fy, span * 0.09f,
                  span * 0.05f);
        }
        // The thicker leading edge goes on last and covers the roots of the fan.
        slimb(k, mat::cloth, col, x, y, tipx, tipy, span * 0.12f, span * 0.06f);
    } else if (kind == 2) {  // a membrane between finger bones
        float f1x = x + dir * span * 0.95f, f1y = y + span * (lift + 0.55f);
        float f2x = x + dir * span * 0.6f, f2y = y + span * 0.45f;
        // The outline is a list of x, y pairs going root, tip, outer finger, notch, inner finger
        // and back to the body. The notch is the midpoint of the two fingers raised by 0.05 of the
        // span, which makes the lower edge look scalloped instead of straight.
        std::vector<float> mem = {x,
                                  y,
                                  tipx,
                                  tipy,
                                  f1x,
                                  f1y,
                                  (f1x + f2x) * 0.5f,
                                  (f1y + f2y) * 0.5f - span * 0.05f,
                                  f2x,
                                  f2y,
                                  x + dir * span * 0.15f,
                                  y + span * 0.35f};
        poly(k.c, mem, flatp(k, mat::skin, scale(col, 0.8f), 0.1f * dir, -0.2f));
        // The bones are painted over the membrane, darker than it, and use the same points as its
        // outline. Moving a finger point therefore moves both the skin and its bone.
        slimb(k, mat::skin, scale(col, 0.6f), x, y, tipx, tipy, span * 0.05f, span * 0.03f);
        slimb(k, mat::skin, scale(col, 0.6f), tipx, tipy, f1x, f1y, span * 0.03f, span * 0.02f);
        slimb(k, mat::skin, scale(col, 0.6f), tipx, tipy, f2x, f2y, span * 0.03f, span * 0.02f);
    } else {  // insect wings: two pale veined ovals
        rgba w = withalpha(mix(col, hex(0xdff4ff), 0.6f), 1);
        for (int i = 0; i < 2; i++) {
            // Angles are in radians, negative meaning above the root: -1.0 and -0.65 for raised
            // wings, -0.45 and -0.10 otherwise. The limb widens from 0.05 to 0.16 of the span,
            // which gives the narrow root and round end of an insect wing.
            float a = up ? -1.0f + 0.35f * i : -0.45f + 0.35f * i;
            float ex = x + dir * span * 0.45f * std::cos(a) * 1.2f, ey = y + span * 0.45f * std::sin(a);
            limb(k.c, x, y, ex, ey, span * 0.05f, span * 0.16f, [=](float px, float py) {
                float v = vnoise(px * 0.6f, py * 0.6f, 3);
                return scale(w, 0.85f + 0.2f * v);
            });
        }
    }
}

// The halo comes first, 2.2 times as wide as the dot. Its alpha stays at 0.9 out to a fifth of its
// radius and then falls to 0.18 at the rim. Both discs divide by r, so r must be above zero;
// callers with tiny heads add 0.3 pixel to keep the dot visible.
void glowdot(canvas& c, float x, float y, float r, rgba col) {
    disc(c, x, y, r * 2.2f, [=](float px, float py) {
        float d = std::hypot(px - x, py - y) / (r * 2.2f);
        return withalpha(mix(col, pal::white, 0.2f), clamp01(1.2f - d) * 0.9f);
    });
    // The core is painted over the halo and runs from white in the middle to the pure colour at
    // its edge, so the colour still reads on a small sprite.
    disc(c, x, y, r, [=](float px, float py) {
        float d = std::hypot(px - x, py - y) / r;
        return mix(pal::white, col, clamp01(d));
    });
}

namespace {

// The hand positions and weapon direction of a humanoid, in units.
struct grip {
    // Units are measured across from the middle of the feet, positive to the front, and down from
    // the crown, so y 0 is the top of a man and 64 the ground. A smaller y is a higher hand.
    float fx, fy;  // front hand
    float bx, by;  // back hand
    // Negative dy points the weapon up. The length is free because drawweapon normalises it, but
    // the vector must not be zero.
    float dx, dy;  // weapon direction from the front hand
    // When set, paint_humanoid leaves the back arm out behind the torso and paints it last,
    // reaching over the weapon.
    bool twohand = false;
};

// One row per weapon group, striking pose first and resting pose second. The greatsword rests at
// (6, 33) pointing almost straight up and strikes from (13, 22) pointing forwards. Weapons without
// a row of their own, such as sword, axe and torch, share the default. A new row needs a direction
// that is not zero.
grip gripof(wpn w, bool strike) {
    switch (w) {
        case wpn::greatsword:
            return strike ? grip{13, 22, 10, 23, 1, 0.1f, true} : grip{6, 33, 3.5f, 33.5f, 0.12f, -1, true};
        case wpn::spear:
        case wpn::javelin:
        case wpn::trident:
        case wpn::pitchfork:
            // At rest the shaft stands upright in the front hand while the back hand hangs at (-8,
            // 31). The strike brings both hands onto the shaft, so twohand changes with the pose
            // and not just with the weapon.
            return strike ? grip{13, 27, 4, 28, 1, -0.04f, true} : grip{9.5f, 31, -8, 31, 0.04f, -1, false};
        case wpn::pike:
            return strike ? grip{12, 27, 3, 28, 1, 0.02f, true} : grip{9, 31, -8, 31, 0.03f, -1, false};
        case wpn::halberd:
        case wpn::scythe:
        case wpn::banner:
            return strike ? grip{12, 20, 6, 25, 0.8f, 0.6f, true} : grip{9.5f, 31, -8, 31, 0.04f, -1, false};
        case wpn::lance:
            return strike ? grip{14, 27, 4, 28, 1, 0.02f, true} : grip{10, 27, 3, 28, 1, -0.12f, true};
        case wpn::staff:
            return strike ? grip{11, 14, -8, 30, 0.25f, -1, false} : grip{9.5f, 33, -8, 31, 0.02f, -1};
        case wpn::bow:
        case wpn::longbow:
            // In the drawn pose both hands are at y 23. The string is pulled to the back hand's x
            // at the front hand's height, so the two heights must stay equal for the string to
            // meet the fingers.
            return strike ? grip{16, 23, 2, 23, 0, -1, true} : grip{11, 31, -8, 31, 0, -1, false};
        case wpn::crossbow:
            return strike ? grip{12, 23, 5, 24, 1, 0, true} : grip{9, 31, 4, 33, 0.9f, -0.45f, true};
        case wpn::sling:
            return strike ? grip{8, 7, -8, 31, 0, 1, false} : grip{9.5f, 34, -8, 31, 0.1f, 1, false};
        case wpn::rock:
            return strike ? grip{6, 4, -2, 5, 0, -1, true} : grip{8, 30, -6, 30, 0, -1, true};
        case wpn::whip:
            return strike ? grip{13, 21, -8, 31, 1, 0.3f, false} : grip{9.5f, 34, -8, 31, 0.2f, 1, false};
        case wpn::none:
        case wpn::claws:
            return strike ? grip{15, 23, -8, 30, 1, 0, false} : grip{9.5f, 34, -8.5f, 33, 0.3f, 1, false};
        default:
            return strike ? grip{14, 24, -8, 30, 1, 0.35f, false} : grip{9.5f, 33, -8, 31, 0.35f, -1, false};
    }
}

// An alpha of 0 marks a look colour as not set. The same test picks the fallback for the second,
// magic, hat and beard colours further down.
rgba steelof(const look& L) { return L.trim.a > 0 ? L.trim : pal::steel; }

// The weapon in the front hand at (hx, hy), pointing along (dx, dy), u pixels per unit.
void drawweapon(const ctx& k, wpn w, float hx, float hy, float dx, float dy, float u, bool strike, float bx) {
    const look& L = k.lk;
    // After this (dx, dy) has length 1, so the distances below are in units along the weapon. The
    // parameter bx is the back hand's x in pixels and is read by the drawn bow alone.
    float n = std::hypot(dx, dy);
    dx /= n, dy /= n;
    // Gives the pixel t units along the weapon from the front hand; a negative t lies behind the
    // hand, towards the butt.
    auto at = [&](float t, float* x, float* y) { *x = hx + dx * t * u, *y = hy + dy * t * u; };
    rgba steel = steelof(L), wood = pal::wood;
    float ax, ay, tx, ty;
    switch (w) {
        case wpn::sword:
        case wpn::greatsword:
        case wpn::dagger: {
            // The blade starts 2 units ahead of the hand and ends at len. The guard runs 3.2 units
            // to either side along the perpendicular (-dy, dx), 1.5 units ahead of the hand, and
            // is painted after the blade to cover its root. The pommel sits 2.2 units behind the
            // hand.
            float len = w == wpn::greatsword ? 27.0f : w == wpn::dagger ? 8.0f : 18.0f;
            float wid = w == wpn::greatsword ? 1.5f : 1.2f;
            at(2, &ax, &ay);
            at(len, &tx, &ty);
            slimb(k, mat::metal, steel, ax, ay, tx, ty, wid * u, 0.4f * u);
            slimb(k, mat::metal, pal::gold, hx - dy * 3.2f * u + dx * 1.5f * u, hy + dx * 3.2f * u + dy * 1.5f * u,
                  hx + dy * 3.2f * u + dx * 1.5f * u, hy - dx * 3.2f * u + dy * 1.5f * u, 0.9f * u, 0.9f * u);
            sdisc(k, mat::metal, pal::gold, hx - dx * 2.2f * u, hy - dy * 2.2f * u, 1.1f * u);
            break;
        }
        case wpn::spear:
        case wpn::pike:
        case wpn::javelin:
        case wpn::trident:
        case wpn::pitchfork:
        case wpn::lance: {
            // The shaft reaches back units behind the hand and front units ahead. A pike is thus
            // 58 units long before its head, nearly the height of a man, while a javelin is 24.
            float back = w == wpn::pike ? 18 : w == wpn::lance ? 10 : w == wpn::javelin ? 6 : 14;
            float front = w == wpn::pike ? 40 : w == wpn::lance ? 34 : w == wpn::javelin ? 18 : 26;
            at(-back, &ax, &ay);
            at(front, &tx, &ty);
            rgba shaft = w == wpn::lance ? L.second : wood;
            slimb(k, mat::wood, shaft, ax, ay, tx, ty, 0.75f * u, w == wpn::lance ? 0.6f * u : 0.75f * u);
            if (w == wpn::lance) {
                float gx, gy;
                at(3, &gx, &gy);
                // The lance has no separate head. Its hand guard is a short cone widening from 1
                // to 3.2 units over the 3 units ahead of the fist.
                limb(k.c, hx, hy, gx, gy, 1.0f * u, 3.2f * u, limbp(k, mat::metal, steel, hx, hy, gx, gy, u, 3 * u));
            } else if (w == wpn::trident || w == wpn::pitchfork) {
                float px = -dy, py = dx;  // across the shaft
                int tines = w == wpn::trident ? 3 : 2;
                float sp = w == wpn::trident ? 2.2f : 1.6f;
                slimb(k, mat::metal, steel, tx + px * sp * u * (tines == 3 ? 1 : 1), ty + py * sp * u, tx - px * sp * u,
                      ty - py * sp * u, 0.6f * u, 0.6f * u);
                for (int i = 0; i < tines; i++) {
                    // Offsets across the shaft, centred on it: three tines stand at -2.2, 0 and
                    // 2.2, two at -1.6 and 1.6. The crossbar painted before them reaches just as
                    // far, so the outer tines grow from its ends.
                    float o = tines == 3 ? (i - 1) * sp : (i - 0.5f) * 2 * sp;
                    float bx0 = tx + px * o * u, by0 = ty + py * o * u;
                    slimb(k, mat::metal, steel, bx0, by0, bx0 + dx * 6 * u, by0 + dy * 6 * u, 0.55f * u, 0.25f * u);
                }
            } else {
                // The head is a four-cornered leaf: 1.6 units to either side of the shaft's end, a
                // point 7 units ahead and a short tail 1 unit back that overlaps the wood.
                float px = -dy, py = dx;
                std::vector<float> head = {tx + px * 1.6f * u, ty + py * 1.6f * u, tx + dx * 7 * u,
                                           ty + dy * 7 * u,    tx - px * 1.6f * u, ty - py * 1.6f * u,
                                           tx - dx * 1.0f * u, ty - dy * 1.0f * u};
                poly(k.c, head, flatp(k, mat::metal, steel, 0.2f, -0.3f));
            }
            break;
        }
        case wpn::halberd:
        case wpn::scythe:
        case wpn::banner: {
            at(-14, &ax, &ay);
            at(28, &tx, &ty);
            slimb(k, mat::wood, wood, ax, ay, tx, ty, 0.75f * u, 0.75f * u);
            // The perpendicular points forwards when the weapon stands upright and downwards when
            // it is levelled forwards. The halberd's blade lies on this side, the scythe's on the
            // opposite one.
            float px = -dy, py = dx;
            if (w == wpn::halberd) {
                float bx0, by0;
                at(22, &bx0, &by0);
                std::vector<float> blade = {bx0,
                                            by0,
                                            bx0 + px * 6 * u - dx * 2 * u,
                                            by0 + py * 6 * u - dy * 2 * u,
                                            bx0 + px * 6.5f * u + dx * 5 * u,
                                            by0 + py * 6.5f * u + dy * 5 * u,
                                            bx0 + dx * 4 * u,
                                            by0 + dy * 4 * u};
                poly(k.c, blade, flatp(k, mat::metal, steel, 0.3f, -0.4f));
                slimb(k, mat::metal, steel, tx, ty, tx + dx * 6 * u, ty + dy * 6 * u, 0.8f * u, 0.2f * u);
            } else if (w == wpn::scythe) {
                float qx = tx - px * 6 * u + dx * 2 * u, qy = ty - py * 6 * u + dy * 2 * u;
                scurve(k, mat::metal, steel, tx, ty, qx, qy, tx - px * 13 * u - dx * 5 * u,
                       ty - py * 13 * u - dy * 5 * u, 1.3f * u, 0.3f * u, 8);
            } else {
                rgba cloth = L.second.a > 0 ? L.second : pal::red;
                // The cloth is laid out in screen directions from the shaft's end and ignores (dx,
                // dy), so it hangs straight down even when the strike tips the pole. The point at
                // 9 units between the corners at 12 cuts the swallowtail.
                std::vector<float> flag = {tx,          ty + 1 * u,    tx + 11 * u, ty + 1 * u, tx + 11 * u,
                                           ty + 12 * u, tx + 5.5f * u, ty + 9 * u,  tx,         ty + 12 * u};
                poly(k.c, flag, [=](float x, float y) {
                    float wv = 0.9f + 0.15f * std::sin((x - tx) / u * 0.8f);
                    return scale(std::fabs(y - ty - 6 * u) < 1.2f * u ? pal::gold : cloth, wv);
                });
                sdisc(k, mat::metal, pal::gold, tx, ty, 1.4f * u);
            }
            break;
        }
        case wpn::axe:
        case wpn::hammer:
        case wpn::mace:
        case wpn::club:
        case wpn::flail:
        case wpn::sickle:
        case wpn::torch: {
            float len = w == wpn::club ? 15.0f : 14.0f;
            at(-2, &ax, &ay);
            at(len, &tx, &ty);
            float px = -dy, py = dx;
            if (w == wpn::club) {
                slimb(k, mat::wood, scale(wood, 1.1f), ax, ay, tx, ty, 1.0f * u, 2.6f * u);
                break;
            }
            if (w == wpn::flail) {
                // A flail has a haft of 7 units instead of 14, since the chain and ball add the
                // rest of the reach.
                at(7, &tx, &ty);
                slimb(k, mat::wood, wood, ax, ay, tx, ty, 0.7f * u, 0.7f * u);
                // In a strike the chain flies 7 units straight on along the weapon. At rest it
                // falls 6 units down the screen whatever the haft's angle, set a little forwards
                // so that the ball clears the haft.
                float bx0 = tx + (strike ? dx * 7 : px * 2 + 3) * u, by0 = ty + (strike ? dy * 7 : 6) * u;
                slimb(k, mat::metal, pal::steeldark, tx, ty, bx0, by0, 0.35f * u, 0.35f * u);
                for (int i = 0; i < 6; i++) {
                    // Six spikes about 60 degrees apart (1.047 radians). The ball is painted after
                    // them and hides their inner ends.
                    float a = i * 1.047f;
                    slimb(k, mat::metal, steel, bx0, by0, bx0 + std::cos(a) * 3.4f * u, by0 + std::sin(a) * 3.4f * u,
                          0.5f * u, 0.2f * u);
                }
                sdisc(k, mat::metal, steel, bx0, by0, 2.4f * u);
                break;
            }
            slimb(k, mat::wood, wood, ax, ay, tx, ty, 0.7f * u, 0.7f * u);
            if (w == wpn::axe) {
                std::vector<float> blade = {tx - dx * 4 * u,
                                            ty - dy * 4 * u,
                                            tx + px * 5 * u - dx * 6 * u,
                                            ty + py * 5 * u - dy * 6 * u,
                                            tx + px * 6 * u + dx * 1.5f * u,
                                            ty + py * 6 * u + dy * 1.5f * u,
                                            tx + dx * 0.5f * u,
                                            ty + dy * 0.5f * u};
                poly(k.c, blade, flatp(k, mat::metal, steel, 0.4f, -0.4f));
            } else if (w == wpn::hammer) {
                // This block is square to the canvas and does not turn with the haft.
                rect(k.c, tx, ty, 3.2f * u, 2.0f * u, 0.6f * u, flatp(k, mat::metal, steel, 0.1f, -0.4f));
            } else if (w == wpn::mace) {
                for (int i = 0; i < 6; i++) {
                    float a = i * 1.047f + 0.5f;
                    slimb(k, mat::metal, steel, tx, ty, tx + std::cos(a) * 3.5f * u, ty + std::sin(a) * 3.5f * u,
                          0.6f * u, 0.2f * u);
                }
                sdisc(k, mat::metal, steel, tx, ty, 2.5f * u);
            } else if (w == wpn::sickle) {
                scurve(k, mat::metal, steel, tx, ty, tx + px * 5 * u + dx * 4 * u, ty + py * 5 * u + dy * 4 * u,
                       tx + px * 7 * u - dx * 2 * u, ty + py * 7 * u - dy * 2 * u, 1.0f * u, 0.3f * u, 6);
            } else {  // torch
                float fx = tx + dx * 2 * u, fy = ty + dy * 2 * u;
                // The flame starts a little below the torch's end and always climbs 6 units up the
                // screen, leaning with dx only, so it burns upwards while the torch is swung. It
                // uses a fixed seed and a default light in place of the creature's own.
                limb(k.c, fx, fy + 1.5f * u, fx + dx * 4 * u, fy - 6 * u, 2.6f * u, 0.6f * u,
                     [=](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, 7, light{}); });
            }
            break;
        }
        case wpn::staff: {
            // The butt lies 30 units behind the hand. With the resting hand at y 33 and a height
            // factor of 1 it comes to about y 63, just above the ground at 64. Changing the
            // resting grip of the staff moves the butt off the ground or into it.
            at(-30, &ax, &ay);
            at(16, &tx, &ty);
            if (!strike) ay = std::min(ay, hy + 30 * u);
            slimb(k, mat::wood, scale(wood, 1.15f), ax, ay, tx, ty, 0.85f * u, 0.75f * u);
            rgba orb = L.magic.a > 0 ? L.magic : hex(0x9fd4ff);
            // A caster's staff glows in both poses and anyone's glows while striking; otherwise
            // the top is a plain wooden knob.
            if (L.caster || strike)
                glowdot(k.c, tx, ty - 1.5f * u, (strike ? 2.6f : 2.0f) * u, orb);
            else
                sdisc(k, mat::wood, wood, tx, ty - 0.5f * u, 1.6f * u);
            if (strike && L.caster)
                for (int i = 0; i < 5; i++) {
                    // Five sparks about 72 degrees apart, each moved on by up to 0.6 radian. The
                    // shift comes from the creature's seed, so the same look gives the same sparks
                    // on every run.
                    float a = i * 1.256f + k.rnd(i) * 0.6f;
                    glowdot(k.c, tx + std::cos(a) * 7 * u, ty - 1.5f * u + std::sin(a) * 6 * u, 0.8f * u, orb);
                }
            break;
        }
        case wpn::bow:
        case wpn::longbow: {
            float half = w == wpn::longbow ? 21.0f : 14.0f;
            // The bow ignores (dx, dy) and is drawn upright through the front hand. The string is
            // two straight pieces meeting at sx: near the line of the bow's ends at rest, at the
            // back hand when drawn.
            float sx = strike ? bx : hx - 1.5f * u;  // where the string is pulled to
            float ty0 = hy - half * u, ty1 = hy + half * u;
            float bend = (w == wpn::longbow ? 4.5f : 5.5f) * u;
            scurve(k, mat::wood, scale(wood, 1.1f), hx - bend * 0.3f, ty0, hx + bend * 1.4f, hy, hx - bend * 0.3f, ty1,
                   0.8f * u, 0.8f * u, 10);
            rgba str = hex(0xe8e0c8);
            limb(k.c, hx - bend * 0.3f, ty0, sx, hy, 0.25f * u, 0.25f * u, flat{str});
            limb(k.c, sx, hy, hx - bend * 0.3f, ty1, 0.25f * u, 0.25f * u, flat{str});
            if (strike) {
                // The arrow runs from the pulled string to 12 units ahead of the bow hand, and its
                // point adds another 3.
                slimb(k, mat::wood, hex(0xc8a878), sx, hy, hx + 12 * u, hy, 0.4f * u, 0.4f * u);
                std::vector<float> tip = {hx + 12 * u, hy - 1.2f * u, hx + 15 * u, hy, hx + 12 * u, hy + 1.2f * u};
                poly(k.c, tip, flat{steel});
            }
            break;
        }
        case wpn::crossbow: {
            at(-6, &ax, &ay);
            at(8, &tx, &ty);
            slimb(k, mat::wood, wood, ax, ay, tx, ty, 1.1f * u, 0.9f * u);
            float px = -dy, py = dx;
            // The arms bow forwards: their ends lie 6 units to either side and 2 units behind the
            // end of the stock, while the control point lies 1.5 units ahead of it.
            scurve(k, mat::metal, steelof(L), tx + px * 6 * u - dx * 2 * u, ty + py * 6 * u - dy * 2 * u,
                   tx + dx * 1.5f * u, ty + dy * 1.5f * u, tx - px * 6 * u - dx * 2 * u, ty - py * 6 * u - dy * 2 * u,
                   0.6f * u, 0.6f * u, 6);
            if (strike) glowdot(k.c, tx + dx * 4 * u, ty + dy * 4 * u, 1.0f * u, hex(0xffe0a0));
            break;
        }
        case wpn::sling: {
            float ex = hx + dx * 7 * u, ey = hy + dy * 7 * u;
            limb(k.c, hx, hy, ex, ey, 0.3f * u, 0.3f * u, flat{pal::wooddark});
            sdisc(k, mat::stone, pal::stone, ex, ey, 1.4f * u);
            // The stone's whirl is shown as a thin, half clear white ring of radius 7 units,
            // centred 3 units below the raised hand.
            if (strike)
                stroke(
                    k.c, [=](float x, float y) { return sd_circle(x, y, hx, hy + 3 * u, 7 * u); }, 0.4f * u,
                    withalpha(pal::white, 0.55f));
            break;
        }
        case wpn::whip: {
            // At rest the lash hangs down and the control point is pushed 3 units forwards, giving
            // a slack curve. In a strike the control point is lifted 8 units above the line, so
            // the lash arcs over and ends 20 units out.
            float qx = hx + dx * 8 * u + (strike ? 0 : 3 * u), qy = hy + dy * 8 * u - (strike ? 8 * u : 0);
            float ex = hx + dx * (strike ? 20 : 6) * u, ey = hy + dy * (strike ? 20 : 12) * u;
            scurve(k, mat::skin, pal::wooddark, hx, hy, qx, qy, ex, ey, 0.6f * u, 0.25f * u, 10);
            break;
        }
        case wpn::rock:
            // The stone is set back and up from the front hand so that it rests between and above
            // the two hands. The weapon direction is not used.
            sdisc(k, mat::stone, pal::stone, hx - 2 * u, hy - 3.5f * u, 4.5f * u);
            break;
        case wpn::claws:
            for (int i = 0; i < 3; i++) {
                // Three claws fan out at -0.5, 0 and 0.5 radian around the weapon direction.
                float a = -0.5f + i * 0.5f + std::atan2(dy, dx);
                slimb(k, mat::bone, hex(0xeee4cc), hx, hy, hx + std::cos(a) * 3.8f * u, hy + std::sin(a) * 3.8f * u,
                      0.5f * u, 0.15f * u);
            }
            break;
        case wpn::none:
            break;
    }
}

// The head of a humanoid at (hx, hy), radius r (pixels), facing right.
void drawhead(const ctx& k, float hx, float hy, float r, bool strike) {
    const look& L = k.lk;
    rgba skin = L.skin;
    mat sm = L.skinmat;
    // Shared by the head kinds below. Glowing eyes take the magic colour, or red when none is set;
    // others are plain ink dots. Callers add a fixed part of a pixel to the radius so that eyes
    // survive on the smallest heads.
    auto eyes = [&](float ex, float ey, float er) {
        if (L.glowingeyes)
            glowdot(k.c, ex, ey, er * 1.1f, L.magic.a > 0 ? L.magic : hex(0xff4020));
        else
            disc(k.c, ex, ey, er, flat{pal::ink});
    };
    switch (L.head) {
        case headkind::skull: {
            sdisc(k, mat::bone, hex(0xe8e0c8), hx, hy, r);
            // The jaw is a separate limb whose front end drops from 0.95 to 1.2 r in a strike,
            // opening the mouth.
            slimb(k, mat::bone, hex(0xd8ceb0), hx + 0.2f * r, hy + 0.7f * r, hx + 0.6f * r,
                  hy + (strike ? 1.2f : 0.95f) * r, 0.45f * r, 0.35f * r);
            disc(k.c, hx + 0.38f * r, hy - 0.05f * r, 0.3f * r, flat{pal::ink});
            disc(k.c, hx - 0.22f * r, hy - 0.05f * r, 0.26f * r, flat{pal::ink});
            if (L.glowingeyes) {
                glowdot(k.c, hx + 0.38f * r, hy - 0.05f * r, 0.14f * r + 0.3f, L.magic);
                glowdot(k.c, hx - 0.22f * r, hy - 0.05f * r, 0.12f * r + 0.3f, L.magic);
            }
            limb(k.c, hx + 0.55f * r, hy + 0.25f * r, hx + 0.7f * r, hy + 0.4f * r, 0.1f * r, 0.1f * r, flat{pal::ink});
            break;
        }
        case headkind::beast: {
            beast b = L.headbeast;
            // A long muzzle ends 1.25 r ahead of the head's centre, the short one of other beasts
            // 0.7 r. Jaws, teeth, nose and tusks are placed from that end, so they follow the
            // muzzle.
            bool longsnout = b == beast::wolf || b == beast::dog || b == beast::fox || b == beast::horse ||
                             b == beast::crocodile || b == beast::boar;
            float snout = longsnout ? 1.25f : 0.7f;
            rgba fur = skin;
            // The mane is a larger disc painted before the head, so only a ring of it stays in
            // sight. Ears and horns also go on before the head, which hides their roots.
            if (b == beast::lion && L.mane) sdisc(k, mat::fur, scale(fur, 0.75f), hx - 0.2f * r, hy, 1.45f * r);
            if (b == beast::wolf || b == beast::dog || b == beast::fox || b == beast::cat || b == beast::tiger ||
                b == beast::lion) {
                for (float o : {-0.45f, 0.25f}) {
                    std::vector<float> ear = {hx + o * r - 0.35f * r, hy - 0.6f * r,          hx + o * r,
                                              hy - 1.5f * r,          hx + o * r + 0.35f * r, hy - 0.7f * r};
                    poly(k.c, ear, flatp(k, mat::fur, scale(fur, 0.85f), 0, -0.5f));
                }
            }
            if (b == beast::bull || b == beast::goat) {
                // side bends one pair of curves two ways. For a bull (1) the front horn ends 1.3 r
                // ahead of the centre and the back one 0.3 r behind it, spreading wide; for a goat
                // (0) the ends are 0.2 r ahead and 0.9 r behind, so the horns sweep backwards.
                float side = b == beast::bull ? 1.0f : 0.0f;
                scurve(k, mat::bone, hex(0xe9e1c8), hx - 0.2f * r, hy - 0.7f * r, hx + (side - 1.0f) * r, hy - 1.8f * r,
                       hx + (side * 0.6f - 0.9f) * r, hy - 2.1f * r, 0.32f * r, 0.1f * r, 6);
                scurve(k, mat::bone, hex(0xf4ecd4), hx + 0.3f * r, hy - 0.8f * r, hx + (side + 0.6f) * r, hy - 1.7f * r,
                       hx + (side * 1.1f + 0.2f) * r, hy - 2.2f * r, 0.32f * r, 0.1f * r, 6);
            }
            sdisc(k, sm, fur, hx, hy, r);
            float sx = hx + snout * r, sy = hy + 0.35f * r;
            slimb(k, sm, scale(fur, 1.05f), hx + 0.2f * r, hy + 0.15f * r, sx, sy, 0.62f * r, 0.42f * r);
            if (strike) {  // open jaws with teeth
                // The lower jaw is a second, darker limb under the muzzle, and a pale line between
                // the two stands for the teeth. Without a strike the muzzle alone is the closed
                // mouth.
                slimb(k, sm, scale(fur, 0.8f), hx + 0.2f * r, hy + 0.55f * r, sx - 0.1f * r, sy + 0.55f * r, 0.4f * r,
                      0.28f * r);
                limb(k.c, hx + 0.4f * r, sy + 0.25f * r, sx, sy + 0.28f * r, 0.08f * r, 0.08f * r, flat{hex(0xfffbe8)});
            }
            disc(k.c, sx + 0.25f * r, sy - 0.1f * r, 0.17f * r, flat{pal::ink});
            eyes(hx + 0.35f * r, hy - 0.2f * r, 0.14f * r + 0.35f);
            if (b == beast::boar || L.tusks)
                slimb(k, mat::bone, hex(0xf6efd8), sx - 0.3f * r, sy + 0.3f * r, sx - 0.1f * r, sy - 0.4f * r,
                      0.14f * r, 0.06f * r);
            break;
        }
        case headkind::bird: {
            sdisc(k, sm, skin, hx, hy, r);
            std::vector<float> beak = {hx + 0.6f * r, hy - 0.25f * r, hx + 1.9f * r, hy + (strike ? 0.1f : 0.35f) * r,
                                       hx + 0.6f * r, hy + 0.45f * r};
            poly(k.c, beak, flatp(k, mat::bone, hex(0xe0a830), 0.2f, -0.3f));
            eyes(hx + 0.3f * r, hy - 0.2f * r, 0.16f * r + 0.3f);
            break;
        }
        case headkind::fish: {
            soval(k, sm, skin, hx + 0.15f * r, hy, 1.2f * r, 0.95f * r);
            std::vector<float> fin = {hx - 0.9f * r, hy - 0.3f * r, hx - 0.3f * r,
                                      hy - 1.6f * r, hx + 0.3f * r, hy - 0.8f * r};
            poly(k.c, fin, flatp(k, mat::skin, scale(L.second.a > 0 ? L.second : skin, 0.8f), 0, -0.5f));
            disc(k.c, hx + 0.55f * r, hy - 0.2f * r, 0.28f * r, flat{hex(0xf4f0c0)});
            eyes(hx + 0.6f * r, hy - 0.2f * r, 0.14f * r + 0.3f);
            limb(k.c, hx + 0.6f * r, hy + 0.45f * r, hx + 1.25f * r, hy + (strike ? 0.65f : 0.4f) * r, 0.1f * r,
                 0.1f * r, flat{pal::ink});
            break;
        }
        case headkind::frog: {
            soval(k, sm, skin, hx + 0.2f * r, hy + 0.1f * r, 1.3f * r, 0.85f * r);
            for (float o : {-0.15f, 0.55f}) {
                sdisc(k, sm, skin, hx + o * r, hy - 0.6f * r, 0.38f * r);
                disc(k.c, hx + o * r + 0.08f * r, hy - 0.62f * r, 0.18f * r, flat{pal::ink});
            }
            limb(k.c, hx - 0.4f * r, hy + 0.35f * r, hx + 1.4f * r, hy + 0.3f * r, 0.08f * r, 0.08f * r,
                 flat{pal::ink});
            break;
        }
        case headkind::insect: {
            soval(k, mat::metal, skin, hx, hy, 0.9f * r, 1.05f * r);
            // One large glowing oval serves as the eye, so the glowingeyes flag has no effect on
            // this head. Green stands in when no magic colour is set.
            soval(k, mat::glow, L.magic.a > 0 ? L.magic : hex(0x60ff60), hx + 0.4f * r, hy - 0.2f * r, 0.35f * r,
                  0.5f * r);
            slimb(k, mat::skin, scale(skin, 0.7f), hx, hy - 0.8f * r, hx + 0.8f * r, hy - 2.0f * r, 0.1f * r,
                  0.08f * r);
            break;
        }
        case headkind::flame: {
            limb(k.c, hx, hy + 0.4f * r, hx + 0.2f * r, hy - 2.2f * r, 1.1f * r, 0.2f * r,
                 [=](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, k.seed, k.L); });
            eyes(hx + 0.35f * r, hy - 0.1f * r, 0.18f * r + 0.3f);
            break;
        }
        case headkind::blank: {
            if (L.bulk > 1.4f)  // a golem's head is a block
                rect(k.c, hx, hy, 0.9f * r, 0.85f * r, 0.25f * r, roundp(k, sm, skin, hx, hy, r, r));
            else
                sdisc(k, sm, skin, hx, hy, r);
            // A blank head has no face at all unless its eyes glow.
            if (L.glowingeyes) eyes(hx + 0.35f * r, hy - 0.1f * r, 0.16f * r + 0.3f);
            break;
        }
        case headkind::human: {
            if (L.pointyears) {
                // The pointed ear is painted before the head, whose disc covers its inner corner
                // and leaves the tip showing behind.
                std::vector<float> ear = {hx - 0.3f * r, hy - 0.1f * r,  hx - 0.9f * r,
                                          hy - 1.3f * r, hx - 0.55f * r, hy + 0.25f * r};
                poly(k.c, ear, flatp(k, sm, skin, -0.4f, -0.3f));
            }
            sdisc(k, sm, skin, hx, hy, r);
            slimb(k, sm, skin, hx + 0.8f * r, hy - 0.05f * r, hx + 1.08f * r, hy + 0.25f * r, 0.18f * r, 0.15f * r);
            eyes(hx + 0.45f * r, hy - 0.08f * r, 0.13f * r + 0.3f);
            limb(k.c, hx + 0.45f * r, hy + 0.5f * r, hx + 0.8f * r, hy + (strike ? 0.55f : 0.47f) * r, 0.07f * r,
                 0.07f * r, flat{scale(skin, 0.5f)});
            if (L.tusks)
                slimb(k, mat::bone, hex(0xf6efd8), hx + 0.65f * r, hy + 0.6f * r, hx + 0.75f * r, hy + 0.1f * r,
                      0.12f * r, 0.05f * r);
            break;
        }
    }
    // Snakes and horns are added on top of any head kind. The six snakes start at angles from -2.6
    // to -0.1 radian, which runs from the back of the head over the crown to the front.
    if (L.snakehair)
        for (int i = 0; i < 6; i++) {
            float a = -2.6f + i * 0.5f;
            float sx = hx + std::cos(a) * 0.9f * r, sy = hy + std::sin(a) * 0.9f * r;
            scurve(k, mat::scale, hex(0x5a8a3a), sx, sy, sx + std::cos(a) * 0.9f * r - 0.4f * r,
                   sy + std::sin(a) * 0.6f * r, sx + std::cos(a) * 1.3f * r, sy + std::sin(a) * 1.3f * r, 0.18f * r,
                   0.12f * r, 5);
        }
    if (L.horns) {
        rgba hc = hex(0x2a1a14);
        scurve(k, mat::bone, hc, hx - 0.35f * r, hy - 0.7f * r, hx - 0.9f * r, hy - 1.6f * r, hx - 0.35f * r,
               hy - 2.2f * r, 0.3f * r, 0.08f * r, 6);
        scurve(k, mat::bone, scale(hc, 1.4f), hx + 0.35f * r, hy - 0.75f * r, hx + 0.2f * r, hy - 1.8f * r,
               hx + 0.85f * r, hy - 2.15f * r, 0.3f * r, 0.08f * r, 6);
    }
}

void drawhat(const ctx& k, float hx, float hy, float r) {
    const look& L = k.lk;
    // A hat without a colour of its own takes the main clothing colour.
    rgba hc = L.hatcol.a > 0 ? L.hatcol : L.main;
    switch (L.headwear) {
        case hat::none:
            break;
        case hat::hair: {  // a cap of hair over the crown and the back of the head
            // The shapes here are signed distances, negative inside: max keeps what two shapes
            // share and min joins them. The hair is the part of a slightly larger head circle that
            // lies above the brow, joined with the part behind the ear down to 0.55 r below the
            // centre. The box passed last spans 1.3 r around the head, enough for a shape reaching
            // at most 1.16 r.
            fill(
                k.c,
                [=](float x, float y) {
                    float head = sd_circle(x, y, hx - 0.08f * r, hy - 0.1f * r, 1.06f * r);
                    float top = std::max(head, y - (hy - 0.3f * r));
                    float back = std::max(head, x - (hx - 0.3f * r));
                    return std::min(top, std::max(back, y - (hy + 0.55f * r)));
                },
                roundp(k, mat::fur, hc, hx, hy, r, r), 1.0f, static_cast<int>(hx - 1.3f * r),
                static_cast<int>(hy - 1.3f * r), static_cast<int>(hx + 1.3f * r), static_cast<int>(hy + 1.3f * r));
            if (L.female)
                slimb(k, mat::fur, hc, hx - 0.6f * r, hy - 0.2f * r, hx - 0.85f * r, hy + 1.6f * r, 0.5f * r,
                      0.35f * r);
            break;
        }
        case hat::hood: {
            // Taking the max with a negated circle cuts that circle out. The opening sits 0.55 r
            // forwards, so the hood leaves the face free and wraps the crown and the back. The
            // veil further down is cut in the same way.
            fill(
                k.c,
                [=](float x, float y) {
                    return std::max(sd_circle(x, y, hx - 0.15f * r, hy - 0.1f * r, 1.25f * r),
                                    -sd_circle(x, y, hx + 0.55f * r, hy + 0.2f * r, 0.78f * r));
                },
                roundp(k, mat::cloth, hc, hx, hy, 1.2f * r, 1.2f * r), 1.0f, static_cast<int>(hx - 1.5f * r),
                static_cast<int>(hy - 1.5f * r), static_cast<int>(hx + 1.5f * r), static_cast<int>(hy + 1.5f * r));
            break;
        }
        case hat::cap:
            fill(
                k.c,
                [=](float x, float y) {
                    return std::max(sd_circle(x, y, hx, hy - 0.1f * r, 1.05f * r), y - hy + 0.35f * r);
                },
                roundp(k, mat::cloth, hc, hx, hy, r, r), 1.0f, static_cast<int>(hx - 1.3f * r),
                static_cast<int>(hy - 1.3f * r), static_cast<int>(hx + 1.3f * r), static_cast<int>(hy + 1.3f * r));
            break;
        case hat::helm:
        case hat::hornhelm:
        case hat::kabuto:
        case hat::skullcap: {
            // The skullcap keeps the hat colour and has no rim. The other three share the armour's
            // steel and a rim band, then add their horns or crest.
            rgba metal = L.headwear == hat::skullcap ? hc : steelof(L);
            fill(
                k.c,
                [=](float x, float y) {
                    return std::max(sd_circle(x, y, hx, hy - 0.05f * r, 1.08f * r), y - hy - 0.05f * r);
                },
                roundp(k, mat::metal, metal, hx, hy - 0.3f * r, r, r), 1.0f, static_cast<int>(hx - 1.4f * r),
                static_cast<int>(hy - 1.4f * r), static_cast<int>(hx + 1.4f * r), static_cast<int>(hy + 1.4f * r));
            if (L.headwear != hat::skullcap)
                slimb(k, mat::metal, scale(metal, 0.9f), hx - 1.15f * r, hy + 0.02f * r, hx + 1.15f * r, hy + 0.02f * r,
                      0.16f * r, 0.16f * r);
            if (L.headwear == hat::hornhelm) {
                scurve(k, mat::bone, hex(0xefe6cc), hx - 0.8f * r, hy - 0.5f * r, hx - 1.8f * r, hy - 0.9f * r,
                       hx - 1.6f * r, hy - 2.0f * r, 0.3f * r, 0.08f * r, 6);
                scurve(k, mat::bone, hex(0xefe6cc), hx + 0.8f * r, hy - 0.5f * r, hx + 1.8f * r, hy - 0.9f * r,
                       hx + 1.6f * r, hy - 2.0f * r, 0.3f * r, 0.08f * r, 6);
            }
            if (L.headwear == hat::kabuto) {
                std::vector<float> crest = {hx - 0.1f * r, hy - 0.9f * r, hx - 1.1f * r, hy - 2.0f * r, hx,
                                            hy - 1.2f * r, hx + 1.1f * r, hy - 2.0f * r};
                poly(k.c, crest, flatp(k, mat::gold, pal::gold, 0, -0.5f));
            }
            break;
        }
        case hat::greathelm: {
            rgba metal = steelof(L);
            rect(k.c, hx, hy, 1.05f * r, 1.1f * r, 0.35f * r, roundp(k, mat::metal, metal, hx, hy, 1.1f * r, 1.1f * r));
            limb(k.c, hx - 0.1f * r, hy - 0.1f * r, hx + 1.0f * r, hy - 0.1f * r, 0.1f * r, 0.1f * r, flat{pal::ink});
            // The helm covers the whole head, eyes included, so glowing eyes have to be painted
            // again over the slit.
            if (L.glowingeyes) glowdot(k.c, hx + 0.55f * r, hy - 0.1f * r, 0.15f * r + 0.3f, L.magic);
            break;
        }
        case hat::wizard: {
            std::vector<float> cone = {hx - 1.35f * r, hy - 0.45f * r, hx - 0.3f * r, hy - 2.8f * r,
                                       hx + 0.1f * r,  hy - 3.0f * r,  hx + 1.3f * r, hy - 0.45f * r};
            poly(k.c, cone, flatp(k, mat::cloth, hc, 0.3f, -0.3f));
            // The brim comes after the cone and hides its straight lower edge.
            oval(k.c, hx, hy - 0.45f * r, 1.6f * r, 0.3f * r,
                 roundp(k, mat::cloth, scale(hc, 0.85f), hx, hy, 1.6f * r, 0.3f * r));
            if (L.magic.a > 0) glowdot(k.c, hx - 0.1f * r, hy - 1.6f * r, 0.22f * r + 0.3f, L.magic);
            break;
        }
        case hat::crown: {
            std::vector<float> cr = {hx - 0.9f * r,
                                     hy - 0.55f * r,
                                     hx - 0.95f * r,
                                     hy - 1.35f * r,
                                     hx - 0.45f * r,
                                     hy - 0.95f * r,
                                     hx,
                                     hy - 1.5f * r,
                                     hx + 0.45f * r,
                                     hy - 0.95f * r,
                                     hx + 0.95f * r,
                                     hy - 1.35f * r,
                                     hx + 0.9f * r,
                                     hy - 0.55f * r};
            poly(k.c, cr, flatp(k, mat::gold, pal::gold, 0.1f, -0.4f));
            disc(k.c, hx, hy - 0.8f * r, 0.16f * r + 0.3f, flat{pal::redlight});
            break;
        }
        case hat::mitre: {
            std::vector<float> m = {hx - 0.85f * r, hy - 0.5f * r, hx - 0.7f * r, hy - 1.9f * r,  hx,
                                    hy - 2.6f * r,  hx + 0.7f * r, hy - 1.9f * r, hx + 0.85f * r, hy - 0.5f * r};
            poly(k.c, m, flatp(k, mat::cloth, hc, 0.1f, -0.3f));
            limb(k.c, hx, hy - 0.6f * r, hx, hy - 2.3f * r, 0.15f * r, 0.15f * r, flat{pal::gold});
            break;
        }
        case hat::turban:
            soval(k, mat::cloth, hc, hx - 0.05f * r, hy - 0.6f * r, 1.2f * r, 0.75f * r);
            disc(k.c, hx + 0.4f * r, hy - 0.6f * r, 0.2f * r + 0.3f, flat{pal::redlight});
            break;
        case hat::feathers:
            for (int i = 0; i < 5; i++) {
                float a = -2.4f + i * 0.4f;
                // The five feathers alternate, second colour first, so three take it and two take
                // the hat colour. The gold band follows them and covers the quills.
                rgba fc = i % 2 ? hc : L.second;
                slimb(k, mat::cloth, fc, hx + std::cos(a) * 0.7f * r, hy + std::sin(a) * 0.7f * r,
                      hx + std::cos(a) * 2.3f * r, hy + std::sin(a) * 2.3f * r, 0.25f * r, 0.12f * r);
            }
            slimb(k, mat::gold, pal::gold, hx - 0.95f * r, hy - 0.45f * r, hx + 0.95f * r, hy - 0.45f * r, 0.2f * r,
                  0.2f * r);
            break;
        case hat::veil:
            fill(
                k.c,
                [=](float x, float y) {
                    return std::max(sd_circle(x, y, hx - 0.1f * r, hy - 0.05f * r, 1.15f * r),
                                    -sd_circle(x, y, hx + 0.6f * r, hy + 0.1f * r, 0.72f * r));
                },
                roundp(k, mat::cloth, hc, hx, hy, 1.2f * r, 1.2f * r), 1.0f, static_cast<int>(hx - 1.4f * r),
                static_cast<int>(hy - 1.4f * r), static_cast<int>(hx + 1.4f * r), static_cast<int>(hy + 1.4f * r));
            slimb(k, mat::cloth, hc, hx - 0.7f * r, hy, hx - 0.9f * r, hy + 2.2f * r, 0.55f * r, 0.45f * r);
            break;
    }
}

}  // namespace

// The figure is built from back to front and later paint covers earlier: wings, cape and tail,
// back arm, legs, torso, head and hat, shield, then the front arm with its weapon. Moving a block
// changes what hides what. The height factor stretches vertical distances only; widths and limb
// radii follow u and girth.
void paint_humanoid(const ctx& k, float cx, float gy, float u, bool strike, bool seated) {
    const look& L = k.lk;
    canvas& c = k.c;
    const float hu = u * L.height;
    const float g = L.girth;
    auto X = [&](float ux) { return cx + ux * u; };
    // Unit y runs down from the crown: 0 lands 64 hu above gy and 64 on gy itself.
    auto Y = [&](float uy) { return gy - (64 - uy) * hu; };
    const float lean = strike ? 2.5f : 0.0f;
    const float hunch = L.hunched ? 3.0f : 0.0f;
    rgba main = L.main, second = L.second.a > 0 ? L.second : scale(L.main, 0.7f);
    rgba skin = L.skin;
    // Armour 0 is cloth, 1 leather, and 2 and above metal. Exactly 2 adds mail rings, while 3 and
    // above add shoulder plates and metal boots.
    rgba armourcol = L.armour >= 2 ? steelof(L) : L.armour == 1 ? hex(0x8a5a34) : main;
    mat bodym = L.armour >= 2 ? mat::metal : L.armour == 1 ? mat::skin : L.bodymat;
    rgba bone = hex(0xe6dcc2);
    const bool skel = L.skeletal;

    if (!seated && !L.floating) groundshadow(c, cx, gy - 1.5f * hu, (11 + 3 * g) * u, 2.6f * hu);
    float fh = 0;  // float height
    // A floating figure is raised 5 units through Yf but its shadow is not, and the shadow is
    // narrower; the gap between the two shows the height. Body parts must use Yf and not Y, or
    // they stay behind on the ground.
    if (L.floating) {
        groundshadow(c, cx, gy - 1.5f * hu, 9 * u, 2 * hu);
        fh = 5;
    }
    auto Yf = [&](float uy) { return Y(uy - fh); };

    // Behind the body: wings, cape, tail.
    if (L.wings)
        for (int side = 0; side < 2; side++) {
            // Feathered wings take the second colour unless there is a halo, which makes them
            // off-white. Leathery wings on a bare-skinned body take a darker skin tone instead.
            // The second wing is darker and foreshortened, spreading forwards.
            rgba wc = L.wings == 1 ? (L.second.a > 0 && !L.halo ? L.second : hex(0xf4f2ea)) : scale(second, 0.9f);
            if (L.wings == 2 && L.bodymat == mat::skin) wc = scale(skin, 0.75f);
            wing(k, L.wings, side ? scale(wc, 0.8f) : wc, X(-1.5f + lean + side * 2), Yf(21), 30 * u,
                 side ? 0.55f : -1.0f, strike);
        }
    if (L.cape) {
        std::vector<float> cp = {X(-6 * g + lean),
                                 Yf(18),
                                 X(5 * g + lean),
                                 Yf(18),
                                 X(7 * g),
                                 Yf(seated ? 40 : 58),
                                 X(-13 * g - (strike ? 4 : 0)),
                                 Yf(seated ? 40 : 59)};
        poly(c, cp, [=](float x, float y) {
            // The sideways normal is 0 from 3 units behind the middle forwards and reaches -0.8 at
            // 14 units further back. Half way, at unit x -10, it is -0.4, so the cape seems to
            // curve round the back.
            return surface(mat::cloth, second, x, y, clamp01((X(-3) - x) / (14 * u)) * -0.8f, 0.1f, k.seed, k.L);
        });
    }
    if (L.tail)
        scurve(k, L.skinmat, scale(skin, 0.85f), X(-3), Yf(36), X(-14), Yf(44), X(-18), Yf(seated ? 44 : 60), 1.8f * u,
               0.6f * u, 10);
    if (L.tail && L.horns) {  // a barbed demon tail
        std::vector<float> barb = {X(-18) - 2 * u, Yf(60), X(-18), Yf(57), X(-18) + 2 * u, Yf(60), X(-18), Yf(63)};
        poly(c, barb, flat{scale(skin, 0.7f)});
    }

    grip gp = gripof(L.weapon, strike);
    // An empty-handed caster is posed as if holding a staff. The weapon choice further down makes
    // the same swap; the two must agree or the staff would not fit the hands.
    if (L.caster && L.weapon == wpn::none) gp = gripof(wpn::staff, strike);
    // Slants the upper body by moving points forwards the higher they lie. The lean starts at y 40
    // and is full at 16, the hunch starts at 30 and is full at 10. In a strike, y 28 moves by half
    // of 2.5, which is 1.25 units, while hips and legs stay in place.
    auto upper = [&](float ux, float uy) {
        return X(ux + lean * clamp01((40 - uy) / 24) + hunch * clamp01((30 - uy) / 20));
    };

    // Back arm (behind the torso).
    float bsx = upper(-6.2f * g, 20), bsy = Yf(20 + hunch * 0.5f);
    float bhx = upper(gp.bx, gp.by), bhy = Yf(gp.by);
    rgba sleeve = L.bare ? skin : scale(L.armour ? armourcol : main, 0.82f);
    mat sleevem = L.bare ? L.skinmat : L.armour ? bodym : L.bodymat;
    if (skel) sleeve = bone, sleevem = mat::bone;
    // The square root lets limbs thicken more slowly than the trunk: a girth of 1.44 widens the
    // torso by 44 percent and the arms by 20.
    float armr = (skel ? 1.0f : 2.1f) * u * std::sqrt(g) * L.bulk;
    if (!gp.twohand) {
        float ex = (bsx + bhx) * 0.5f - 1.5f * u, ey = (bsy + bhy) * 0.5f;
        slimb(k, sleevem, scale(sleeve, 0.85f), bsx, bsy, ex, ey, armr, armr * 0.9f);
        slimb(k, sleevem, scale(sleeve, 0.85f), ex, ey, bhx, bhy, armr * 0.9f, armr * 0.8f);
        sdisc(k, L.skinmat, scale(skin, 0.85f), bhx, bhy, 1.7f * u);
    }

    // Legs, robe or tail below the waist.
    float hipy = 36;
    // The first case that fits wins: tail, rider's leg, robe, then two legs. A skeleton never
    // takes the robe case, so its leg bones show.
    if (L.fishtail || L.snaketail) {
        rgba tc = L.fishtail ? (L.second.a > 0 ? L.second : skin) : hex(0x5c7a34);
        float endx = L.fishtail ? X(-12) : X(-16);
        scurve(k, mat::scale, tc, X(0), Yf(hipy - 2), X(3), Yf(58), endx, Yf(60), 5.5f * g * u, 1.5f * u, 12);
        if (L.fishtail) {
            std::vector<float> fin = {endx, Yf(60), endx - 6 * u, Yf(52), endx - 4 * u, Yf(61), endx - 7 * u, Yf(66)};
            poly(c, fin, flatp(k, mat::skin, scale(tc, 0.8f), -0.3f, -0.2f));
        }
    } else if (seated) {
        rgba leg = L.armour >= 2 ? armourcol : scale(main, 0.6f);
        slimb(k, L.armour >= 2 ? mat::metal : mat::cloth, leg, X(1), Yf(hipy), X(6), Yf(44), 2.8f * u, 2.4f * u);
        slimb(k, L.armour >= 2 ? mat::metal : mat::cloth, leg, X(6), Yf(44), X(5), Yf(52), 2.4f * u, 2.0f * u);
        rect(c, X(6), Yf(53), 2.6f * u, 1.6f * hu, 0.8f * u, flatp(k, mat::skin, pal::wooddark, 0, -0.3f));
    } else if (L.robe && !skel) {
        float sw = strike ? 2.5f : 0;
        std::vector<float> rb = {
            X(-5.5f * g + lean * 0.4f), Yf(31),       X(5.5f * g + lean * 0.4f), Yf(31), X(9.5f * g + sw),
            Yf(L.ghostly ? 50 : 62.5f), X(-9.5f * g), Yf(L.ghostly ? 54 : 62.5f)};
        if (L.ghostly) {
            // The list holds x, y pairs, so inserting two places before the end puts these points
            // ahead of the last corner. The hem of a ghost then runs in uneven tatters, with the
            // lowest one at y 63.
            rb.insert(rb.end() - 2, {X(-3), Yf(57), X(-5), Yf(63)});
        }
        poly(c, rb, [=](float x, float y) {
            // The clamp is needed because the front hem of a striking figure reaches past the 10
            // unit half width: at girth 1 it gets to 12 units, which would give a normal of 1.2.
            float nx = (x - X(0)) / (10 * g * u);
            float fold = 0.9f + 0.12f * std::sin((x - X(0)) / u * 1.3f);
            return scale(surface(mat::cloth, main, x, y, std::clamp(nx, -1.0f, 1.0f), 0.1f, k.seed, k.L), fold);
        });
        if (!L.ghostly) {
            rect(c, X(-3 + (strike ? -1 : 0)), Yf(63), 2.4f * u, 1.2f * hu, 0.8f * u, flat{pal::wooddark});
            rect(c, X(4 + sw), Yf(63), 2.4f * u, 1.2f * hu, 0.8f * u, flat{scale(pal::wooddark, 1.2f)});
        }
        limb(c, X(-9 * g), Yf(61.5f), X(9 * g + sw), Yf(61.5f), 0.6f * u, 0.6f * u,
             flat{scale(L.trim.a > 0 ? L.trim : second, 0.9f)});
    } else {
        rgba leg = L.bare && L.armour == 0 ? scale(main, 0.7f) : L.armour >= 2 ? armourcol : scale(main, 0.62f);
        mat legm = L.armour >= 2 ? mat::metal : mat::cloth;
        if (L.goatlegs) leg = hex(0x6a4a30), legm = mat::fur;
        if (skel) leg = bone, legm = mat::bone;
        float lr = (skel ? 1.1f : 2.6f) * u * std::sqrt(g) * L.bulk;
        float step = strike ? 4.5f : 0;
        // Holds the sideways places of hip, knee and foot and the height of the knee, in units.
        // The first entry is the far leg, painted first and darker. At girth 1 the feet stand 7.6
        // units apart at rest and 14.35 apart in a strike.
        struct legpos {
            float hx, kx, ky, fx;
        } legs[2] = {{-2.8f * g, -3.2f * g - step * 0.3f, 49, -3.6f * g - step * 0.5f},
                     {2.8f * g, 3.5f * g + step * 0.6f, 49, 4 * g + step}};
        for (int i = 0; i < 2; i++) {
            rgba lc = i == 0 ? scale(leg, 0.82f) : leg;
            const legpos& p = legs[i];
            float kx = p.kx + (L.goatlegs ? -2.5f : 0);
            slimb(k, legm, lc, X(p.hx), Yf(hipy), X(kx), Yf(p.ky), lr, lr * 0.85f);
            slimb(k, legm, lc, X(kx), Yf(p.ky), X(p.fx), Yf(61), lr * 0.85f, lr * 0.75f);
            if (L.goatlegs)
                rect(c, X(p.fx + 0.5f), Yf(62.5f), 1.8f * u, 1.4f * hu, 0.5f * u, flat{hex(0x2a1c12)});
            else if (skel)
                rect(c, X(p.fx + 1), Yf(62.8f), 2.2f * u, 0.9f * hu, 0.4f * u, flat{scale(bone, 0.9f)});
            else
                rect(c, X(p.fx + 1), Yf(62.3f), 3.2f * u, 1.6f * hu, 1.0f * u,
                     flatp(k, L.armour >= 3 ? mat::metal : mat::skin,
                           L.armour >= 3 ? scale(armourcol, 0.9f) : (L.bare ? scale(skin, 0.8f) : pal::wooddark), 0,
                           -0.4f));
        }
        if (!skel && !L.bare) {  // a tunic skirt over the hips
            // The skirt is painted after the legs and hides where they join the hips.
            std::vector<float> sk = {X(-6 * g + lean * 0.3f),
                                     Yf(33),
                                     X(6 * g + lean * 0.3f),
                                     Yf(33),
                                     X(7 * g + step * 0.3f),
                                     Yf(42),
                                     X(-7 * g),
                                     Yf(42)};
            rgba skc = L.armour >= 2 ? scale(main, 0.95f) : scale(main, 0.9f);
            poly(c, sk, flatp(k, mat::cloth, skc, 0, 0.2f));
        }
    }

    // Torso.
    float tx = upper(0, 27), ty = Yf(27 + hunch * 0.5f);
    if (skel) {
        slimb(k, mat::bone, bone, upper(0, 20), Yf(19), X(lean * 0.3f), Yf(36), 0.9f * u, 0.9f * u);
        // Four ribs, each 0.5 unit shorter on either side than the one above, from 5.2 down to
        // 3.7. They are centred with upper, so the rib cage follows the lean and the hunch.
        for (int i = 0; i < 4; i++) {
            float ry = 21.5f + i * 2.8f;
            float rx = upper(0, ry);
            limb(c, rx - (5.2f - i * 0.5f) * u, Yf(ry + 1), rx + (5.2f - i * 0.5f) * u, Yf(ry + 1), 0.75f * u,
                 0.75f * u,
                 limbp(k, mat::bone, bone, rx - 5 * u, Yf(ry + 1), rx + 5 * u, Yf(ry + 1), 0.75f * u, 0.75f * u));
        }
        soval(k, mat::bone, scale(bone, 0.92f), X(lean * 0.3f), Yf(36), 4.5f * u, 1.8f * hu);
        if (L.armour >= 2)
            rect(c, tx, ty - 2 * u, 6 * g * u, 4.5f * hu, 2 * u,
                 roundp(k, mat::metal, armourcol, tx, ty - 2 * u, 7 * u, 6 * u));
    } else {
        rgba tc = L.bare ? skin : L.armour ? armourcol : main;
        mat tm = L.bare ? L.skinmat : bodym;
        rect(c, tx, ty, 6.3f * g * u, 9.3f * hu, 3.0f * u, roundp(k, tm, tc, tx, ty - 2 * u, 7.5f * g * u, 11 * hu));
        if (L.armour == 2)  // mail rings
            rect(c, tx, ty, 6.0f * g * u, 9.0f * hu, 3.0f * u, [=](float x, float y) {
                // The pattern repeats along x and alternate rows are shifted by half a repeat,
                // like linked rings. Pixels off the rings get alpha 0, which leaves the shaded
                // torso below in view.
                float ring = std::fmod(
                    std::fabs(x - tx) / u * 1.4f + std::fmod(std::floor((y - ty) / u * 1.4f), 2.0f) * 0.5f, 1.0f);
                return withalpha(pal::steeldark, ring < 0.25f ? 0.35f : 0.0f);
            });
        if (L.armour == 0 && !L.bare && !L.robe)  // a tunic with trim down the front
            limb(c, tx + 1.2f * u, ty - 7 * hu, tx + 1.6f * u, ty + 8 * hu, 0.7f * u, 0.7f * u,
                 flat{scale(L.trim.a > 0 ? L.trim : second, 1.0f)});
        if (L.robe && L.trim.a > 0)
            limb(c, tx + 1.0f * u, ty - 7 * hu, tx + 1.5f * u, ty + 9 * hu, 0.8f * u, 0.8f * u, flat{L.trim});
        if (L.bare) {  // chest and belly shading
            limb(c, tx - 2.5f * u, ty - 3 * hu, tx + 3 * u, ty - 3 * hu, 0.25f * u, 0.25f * u, flat{scale(skin, 0.7f)});
        }
        limb(c, tx - 6 * g * u, Yf(34), tx + 6 * g * u, Yf(34), 1.0f * u, 1.0f * u,
             flat{L.armour >= 2 ? scale(pal::wooddark, 1.1f) : pal::wooddark});
        disc(c, tx + 1.5f * u, Yf(34), 0.9f * u, flat{pal::gold});
        if (L.armour >= 3)  // pauldrons
            for (float s : {-1.0f, 1.0f}) sdisc(k, mat::metal, armourcol, upper(s * 6.2f * g, 20), Yf(20.5f), 2.7f * u);
    }
    // Head.
    float hx = upper(0.5f, 9) + hunch * u * 0.6f, hy = Yf(9 + hunch);
    float hr = 5.3f * u * (L.head == headkind::beast ? 1.05f : 1.0f);
    if (!skel)
        slimb(k, L.skinmat, scale(skin, 0.85f), upper(0, 18), Yf(18), hx, hy + 2 * u, 2 * u, 1.8f * u);
    else
        slimb(k, mat::bone, bone, upper(0, 18), Yf(18), hx, hy + 2 * u, 0.8f * u, 0.8f * u);
    // A woman's hair goes on before the head, so the face covers its middle and the long strand
    // falls behind. The hat step below skips this case so that the hair is not laid over the face
    // as well.
    if (L.headwear == hat::hair && L.female) drawhat(k, hx, hy, hr);  // long hair behind
    drawhead(k, hx, hy, hr, strike);
    if (L.beard && !skel) {  // a full beard from the cheek down over the chest
        // The beard uses its own colour, else the hair colour when the headwear is hair, else a
        // grey.
        rgba bc = L.beardcol.a > 0 ? L.beardcol : L.headwear == hat::hair ? L.hatcol : hex(0x8a8078);
        std::vector<float> bd = {hx - 0.35f * hr, hy + 0.05f * hr, hx + 1.05f * hr, hy + 0.3f * hr, hx + 0.75f * hr,
                                 hy + 1.6f * hr,  hx + 0.2f * hr,  hy + 2.3f * hr,  hx - 0.3f * hr, hy + 1.3f * hr};
        poly(c, bd, [=](float x, float y) {
            float strand = 0.85f + 0.2f * std::sin((x - hx) / hr * 9.0f);
            return scale(surface(mat::fur, bc, x, y, (x - hx) / hr - 0.3f, 0.2f, k.seed, k.L), strand);
        });
        limb(c, hx + 0.35f * hr, hy + 0.55f * hr, hx + 0.95f * hr, hy + 0.6f * hr, 0.08f * hr, 0.08f * hr,
             flat{scale(bc, 0.45f)});
    }
    // Beast, frog, flame and fish heads are kept out of the usual hat step. The second branch lets
    // a beast head wear a helm, a crown or feathers; the other three kinds get nothing here.
    if (!(L.headwear == hat::hair && L.female) && L.head != headkind::beast && L.head != headkind::frog &&
        L.head != headkind::flame && L.head != headkind::fish)
        drawhat(k, hx, hy, hr);
    else if (L.headwear != hat::hair && L.headwear != hat::none && L.head == headkind::beast &&
             (L.headwear == hat::helm || L.headwear == hat::crown || L.headwear == hat::feathers))
        drawhat(k, hx, hy, hr);
    if (L.halo)
        stroke(
            c,
            [=](float x, float y) { return sd_ellipse(x, y, hx - 0.2f * hr, hy - 1.6f * hr, 0.95f * hr, 0.32f * hr); },
            0.35f * hr, pal::goldlight);

    // Shield on the back arm.
    if (L.shield == 1) {
        // The shield is placed beside the resting back hand rather than from the grip, so it keeps
        // its place when the hand moves. Both kinds are painted after the torso and so lie in
        // front of it.
        float sx = upper(-8.5f * g, 29), sy = Yf(29);
        rgba sc = L.second.a > 0 ? L.second : pal::bronze;
        oval(c, sx, sy, 5.3f * u, 6.5f * hu,
             roundp(k, L.armour >= 2 ? mat::metal : mat::wood, sc, sx, sy, 5.3f * u, 6.5f * hu));
        stroke(
            c, [=](float x, float y) { return sd_ellipse(x, y, sx, sy, 5.3f * u, 6.5f * hu); }, 0.9f * u,
            scale(L.trim.a > 0 ? L.trim : pal::bronze, 0.9f));
        sdisc(k, mat::metal, pal::gold, sx, sy, 1.4f * u);
    } else if (L.shield == 2) {
        float sx = upper(-8.5f * g, 33), sy = Yf(33);
        rgba sc = L.second.a > 0 ? L.second : pal::red;
        rect(c, sx, sy, 4.8f * u, 10.5f * hu, 1.5f * u, roundp(k, mat::wood, sc, sx, sy, 6 * u, 12 * hu));
        limb(c, sx, sy - 9 * hu, sx, sy + 9 * hu, 0.7f * u, 0.7f * u, flat{L.trim.a > 0 ? L.trim : pal::gold});
        limb(c, sx - 4 * u, sy - 2 * hu, sx + 4 * u, sy - 2 * hu, 0.7f * u, 0.7f * u,
             flat{L.trim.a > 0 ? L.trim : pal::gold});
    }

    // Front arm with the weapon; a two-handed weapon also takes the back hand.
    float fsx = upper(6.2f * g, 20), fsy = Yf(20 + hunch * 0.5f);
    float fhx = upper(gp.fx, gp.fy), fhy = Yf(gp.fy);
    wpn w = L.weapon;
    if (L.caster && w == wpn::none) w = wpn::staff;
    // Most weapons are painted before the front arm so that the fist closes over the grip. Bows
    // come after it, which keeps the stave, string and arrow in full view across the arm.
    bool behind = w == wpn::bow || w == wpn::longbow;
    if (!behind) drawweapon(k, w, fhx, fhy, gp.dx, gp.dy, u, strike, bhx);
    float fex = (fsx + fhx) * 0.5f + (strike ? 0.0f : 1.2f * u), fey = (fsy + fhy) * 0.5f + (strike ? 1.0f * u : 0.0f);
    slimb(k, sleevem, sleeve, fsx, fsy, fex, fey, armr, armr * 0.9f);
    slimb(k, sleevem, sleeve, fex, fey, fhx, fhy, armr * 0.9f, armr * 0.8f);
    if (!skel) sdisc(k, L.skinmat, skin, fhx, fhy, 1.8f * u);
    if (behind) drawweapon(k, w, fhx, fhy, gp.dx, gp.dy, u, strike, bhx);
    // The back arm left out earlier is painted here, over the torso and the weapon, so its hand
    // appears to hold the shaft. The elbow hangs 1.5 units below the middle of the arm.
    if (gp.twohand) {
        float ex = (bsx + bhx) * 0.5f, ey = (bsy + bhy) * 0.5f + 1.5f * u;
        slimb(k, sleevem, scale(sleeve, 0.92f), bsx, bsy, ex, ey, armr, armr * 0.9f);
        slimb(k, sleevem, scale(sleeve, 0.92f), ex, ey, bhx, bhy, armr * 0.9f, armr * 0.8f);
        if (!skel) sdisc(k, L.skinmat, scale(skin, 0.95f), bhx, bhy, 1.7f * u);
    }
    // Casters who carry some other weapon show the spell as a light by the front hand. A staff has
    // its own glowing orb, and empty-handed casters were given a staff above.
    if (strike && L.caster && w != wpn::staff) glowdot(c, fhx + 3 * u, fhy - 2 * u, 2.4f * u, L.magic);
}

namespace {

// Ghosts fade into wisps towards the ground; illusions shimmer violet, phantasms cold blue.
void overlay(canvas& c, const look& L) {
    if (!L.ghostly && !L.illusion && !L.phantasm) return;
    // Illusion takes precedence over phantasm, and both over the ghost's own colour. The ghostly
    // flag alone decides how pixels are treated below, so a ghostly illusion fades like a ghost
    // but in violet.
    rgba tint = L.illusion ? hex(0xc890ff) : L.phantasm ? hex(0x90c8ff) : (L.magic.a > 0 ? L.magic : hex(0xc8e8e0));
    // Finds the rows the figure covers. The ground shadow is painted with alpha 0.5, which does
    // not pass the test, so it does not stretch the range. If no pixel passes, bottom stays below
    // top and the fade below uses t = 0 instead of dividing.
    int top = c.h, bottom = 0;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (c.at(x, y).a > 0.5f) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            rgba& p = c.at(x, y);
            if (p.a <= 0) continue;
            // A shadow pixel is nearly black and partly clear. Ghosts lose their shadow; illusions
            // and phantasms keep it untinted.
            bool shadow = p.r + p.g + p.b < 0.2f && p.a < 0.75f;
            if (shadow) {
                if (L.ghostly) p = rgba{};
                continue;
            }
            float lum = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
            if (L.ghostly) {
                // The luminance is taken before the pixel is replaced, so the painted shading
                // survives in the tint. A quarter of the old colour is kept as well, along with
                // the old alpha.
                p = withalpha(mix(scale(tint, 0.55f + 0.6f * lum), p, 0.25f), p.a);
                float t = bottom > top ? static_cast<float>(y - top) / (bottom - top) : 0;
                // In the top 30 percent of the figure keep is above 1 and nothing is lost. At t =
                // 0.7 it is 0.49 and at the bottom 0.1, where about nine pixels in ten vanish. The
                // hash depends on the position alone, so the holes are the same on each run.
                float keep = 1.4f - 1.3f * t;  // fewer pixels towards the bottom
                if (hash01(x, y, 91) > keep) p = rgba{};
            } else {
                float band = 0.85f + 0.2f * std::sin((x + y * 0.5f) * 0.9f);
                p = withalpha(scale(mix(tint, pal::white, lum * 0.45f), (0.3f + 1.05f * lum) * band), p.a);
                // Pinholes fall only on every fourth diagonal, and there on about 40 percent of
                // the pixels, so roughly a tenth of the figure is missing.
                if (((x + y) & 3) == 0 && hash01(x, y, 17) > 0.6f) p = rgba{};
            }
        }
}

}  // namespace

// Sets the sprite's size in pixels from the body plan and size class; upright plans are taller
// than wide, and dragons get the widest canvas. Both outputs are written in every branch. The pose
// plays no part, so resting and striking sprites of one look share a size.
void creature_canvas(const look& lk, int* w, int* h) {
    // Size 1 is small and 2 medium; any other value counts as large.
    int s = lk.size;
    switch (lk.body) {
        case plan::humanoid:
        case plan::elemental:
        case plan::totem:
        case plan::tree:
            *w = s == 1 ? 64 : s == 2 ? 128 : 192;
            *h = s == 1 ? 80 : s == 2 ? 140 : 216;
            break;
        case plan::rider:
            *w = s == 1 ? 88 : s == 2 ? 140 : 200;
            *h = s == 1 ? 92 : s == 2 ? 140 : 210;
            break;
        case plan::dragon:
            *w = s == 1 ? 96 : s == 2 ? 148 : 230;
            *h = s == 1 ? 80 : s == 2 ? 128 : 200;
            break;
        default:
            *w = s == 1 ? 72 : s == 2 ? 136 : 200;
            *h = s == 1 ? 64 : s == 2 ? 120 : 176;
            break;
    }
}

void paint_creature(canvas& c, const look& lk, bool strike) {
    // The context refers to the canvas and the look without copying them, so both must outlive the
    // painting. Every body plan is lit by this same light.
    ctx k{c, lk, light{0.45f, -0.6f}, lk.seed};
    // Painted before the figure, which then covers the middle of the ring. The twelve rays are 30
    // degrees apart, and the ring goes on after them over their inner ends. Its width never drops
    // below 1.5 pixels.
    if (lk.aura) {  // a ring of light with rays behind the figure
        float r = std::min(c.w, c.h) * 0.4f, cx = c.w * 0.5f, cy = c.h * 0.5f;
        rgba col = withalpha(lk.magic, 1);
        for (int i = 0; i < 12; i++) {
            float a = i * 0.5236f;
            limb(c, cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f, cx + std::cos(a) * r * 1.15f,
                 cy + std::sin(a) * r * 1.15f, r * 0.05f, r * 0.015f, flat{mix(col, pal::white, 0.3f)});
        }
        stroke(
            c, [=](float x, float y) { return sd_circle(x, y, cx, cy, r * 0.8f); }, std::max(1.5f, r * 0.06f), col);
    }
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    switch (lk.body) {
        case plan::humanoid: {
            // The two larger classes fill the canvas: at a height of 140, u is 136 / 66, about
            // 2.06, and a man is some 132 pixels tall. The small class is fixed at 64 / 66, so he
            // is about 62 pixels tall on a canvas of 80, with the rest free for hats and raised
            // weapons.
            float u = (H - 4) / 66.0f;
            if (lk.size == 1) u = 64.0f / 66.0f;
            // The figure stands a little left of the middle, as its weapon reaches out to the
            // right.
            paint_humanoid(k, W * 0.47f, H - 1, u, strike, false);
            break;
        }
        case plan::rider: {
            float bw, bh;
            beast_extent(lk.animal, &bw, &bh);
            // The smaller of the two fits is used, so the mount overruns neither limit. Holding it
            // to 58 percent of the height leaves the upper part of the canvas to the rider.
            float s = std::min(W * 0.92f / bw, H * 0.58f / bh);
            float ox = W * 0.5f, gy = H - 1;
            // The mount wears the look's second colour because the skin colour belongs to the
            // rider. A rider with bone for skin gets a mount of bone too.
            paint_beast(k, lk.animal, ox, gy, s, strike, lk.skinmat == mat::bone ? mat::bone : mat::fur, lk.second);
            float sx, sy;
            beast_saddle(lk.animal, &sx, &sy);
            // The rider's scale follows the mount's. Since the humanoid is placed by its feet, the
            // call below adds the 28 units between hips and feet, stretched by the height factor,
            // to the saddle's position. The hips therefore land 1.5 units above the saddle
            // whatever the rider's height. The rider comes second, so the near leg lies over the
            // mount's side.
            float u = s * 0.62f;
            // the rider's hips (unit y 36) sit on the saddle
            paint_humanoid(k, ox + sx * s - 1.0f * u, gy - sy * s + (64 - 36) * u * lk.height - 1.5f * u, u, strike,
                           true);
            break;
        }
        case plan::quadruped: {
            float bw, bh;
            beast_extent(lk.animal, &bw, &bh);
            float s = std::min(W * 0.94f / bw, H * 0.9f / bh);
            paint_beast(k, lk.animal, W * 0.5f, H - 1, s, strike, lk.skinmat, lk.skin);
            break;
        }
        // The remaining plans share one call form and get canvas, look, light and seed through the
        // context. There is no default, so a plan added without a case here would leave nothing
        // but the aura on the canvas.
        case plan::dragon:
            paint_dragon(k, strike);
            break;
        case plan::serpent:
            paint_serpent(k, strike);
            break;
        case plan::bird:
            paint_bird(k, strike);
            break;
        case plan::insect:
            paint_insect(k, strike);
            break;
        case plan::fish:
            paint_fish(k, strike);
            break;
        case plan::tentacled:
            paint_tentacled(k, strike);
            break;
        case plan::crab:
            paint_crab(k, strike);
            break;
        case plan::frog:
            paint_frog(k, strike);
            break;
        case plan::snail:
            paint_snail(k, strike);
            break;
        case plan::blob:
            paint_blob(k, strike);
            break;
        case plan::elemental:
            paint_elemental(k, strike);
            break;
        case plan::wisp:
            paint_wisp(k, strike);
            break;
        case plan::eye:
            paint_eye(k, strike);
            break;
        case plan::tree:
            paint_tree(k, strike);
            break;
        case plan::mushroom:
            paint_mushroom(k, strike);
            break;
        case plan::flytrap:
            paint_flytrap(k, strike);
            break;
        case plan::mirror:
            paint_mirror(k, strike);
            break;
        case plan::gate:
            paint_gate(k, strike);
            break;
        case plan::engine:
            paint_engine(k, strike);
            break;
        case plan::totem:
            paint_totem(k, strike);
            break;
        case plan::weaponthing:
            paint_weaponthing(k, strike);
            break;
        case plan::crystal:
            paint_crystal(k, strike);
            break;
        case plan::wheel:
            paint_wheel(k, strike);
            break;
        case plan::vessel:
            paint_vessel(k, strike);
            break;
    }
    // Must come last, since it recolours and thins out finished pixels. It works on the whole
    // canvas, so an aura is tinted along with the figure.
    overlay(c, lk);
}

// Makes one pose of one creature: size the canvas, paint the figure facing right, then pass it on
// for finishing. Call it once with strike false and once with true to get the resting and striking
// sprites.
tcssprite creature_sprite(const look& lk, bool strike) {
    int w, h;
    creature_canvas(lk, &w, &h);
    canvas c(w, h);
    paint_creature(c, lk, strike);
    return finish_mirrored(c, true);
}
