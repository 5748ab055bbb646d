// Smoke, steam, glows and enchantment effects as 2-D particles in window pixels.
#include "mapview/mapeffects.h"

#include <cmath>

#include "base/dbg.h"
#include "base/random.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "gui/particles.h"
#include "gui/view.h"
#include "world/enchkinds.h"
#include "world/terrain.h"

namespace {

constexpr i32 TERRAINSPR = 32;
// addsmoke picks its own effect for these terrain numbers; every other terrain goes by the marker
// pixels of its sprite.
constexpr i32 MAGMARIVER = 52, MAGMA = 53, HOTSEA = 66, CLOUDS = 194, CRYSTALFOREST = 196, FLAMES = 198,
              CLOUDFOREST = 208;

// One call's frame: the square's corner, the scales, the particle size and the unit u of spreads
// and gravities (a hundredth of a square in window pixels).
struct emitter {
    // sx and sy are GUI pixels, while size and u are already window pixels, so add scales
    // positions only.
    f32 sx, sy, xs, ys, size, u;
    // A particle at point (a, b) of the square; its slot or -1.
    i32 add(f32 a, f32 b, f32 spread, i32 type, f32 gravity, f32 psize, f32 fade, f32 r, f32 g, f32 bl) const {
        // a and b are fractions of the square counted from its lower-left corner, so the same
        // effect fits every zoom.
        const f32 z = viewzoom;
        return AddParticle2D(xs * (sx + a * z), ys * (sy + b * z), spread, type, gravity, psize, fade, r, g, bl);
    }
};

// The follow-up changes, made only to a particle that was added.
void rightward(i32 i) {
    // A leftward speed is mirrored, not dropped: -3 becomes 3. The -1 of a failed add is accepted,
    // so add's result can be passed straight in.
    if (i >= 0) particle2d[i].dx = std::fabs(particle2d[i].dx);
}
void invisible(i32 i) {
    // Used with the fade-in types, which would otherwise start at the opacity AddParticle2D gives
    // them.
    if (i >= 0) particle2d[i].alpha = 0.01f;
}

void smokesources(const emitter& e, i32 t) {
    // This must come before the points are read: in a terrain not yet searched the first entry is
    // -2, which would end the loop below at once.
    calcscc(t);
    const i16* pts = terrdata[static_cast<size_t>(t)].smokepts;
    // calcscc returns before its own fetch once the points are known, so the sprite is fetched
    // here for the width and pixel reads.
    FetchSprite(TERRAINSPR, t, 4);
    const f32 w = static_cast<f32>(SpriteWidth(TERRAINSPR, t));
    const f32 u = e.u;
    // The list ends at a negative entry or, when full, at SMOKEPOINTS pairs, with no end mark.
    for (i32 n = 0; n < SMOKEPOINTS && pts[2 * n] >= 0; n++) {
        const i32 px = pts[2 * n], py = pts[2 * n + 1];
        // Sprite rows count downward and b upward, hence the flip. The width serves both axes, so
        // the picture is taken as square: with w 128, pixel (32, 95) gives a = 0.25 and b = 32 /
        // 128 = 0.25.
        const f32 a = static_cast<f32>(px) / w, b = (w - static_cast<f32>(py) - 1) / w;
        const i32 c = GetSpritePix(TERRAINSPR, t, px, py);
        if (c == SMOKEMARKER) {
            // Random numbers go into locals first because C++ leaves the evaluation order of call
            // arguments open; drawn inside the call, they could land in different parameters from
            // one compiler to another.
            const f32 r1 = vfxfrand(), r2 = vfxfrand();
            const f32 g = 0.5f + 0.2f * r1;
            rightward(e.add(a, b, 5 * u, PART_SMOKE, u * (-5 * r2 - 5), e.size, 0.3f, g, g, g));
        } else if (c == FIREMARKER) {
            const f32 r1 = vfxfrand();
            // A fire marker gives two particles, a smaller glow and then smoke darker than that of
            // a smoke marker.
            rightward(e.add(a, b, 5 * u, 0, u * (-5 * r1 - 5), e.size * 0.75f, 0.3f, 0.9f, 0.6f, 0.3f));
            const f32 r2 = vfxfrand(), r3 = vfxfrand();
            const f32 g = 0.2f * r2;
            rightward(e.add(a, b, 5 * u, PART_SMOKE, u * (-5 * r3 - 5), e.size, 0.3f, g, g, g));
        } else {
            bug("bad scc");  // the picture no longer matches what was found in it
        }
    }
}

void magma(const emitter& e) {
    const f32 u = e.u;
    // The steam and the glow further down are rolled separately, so one call may add both, either
    // or neither.
    if (vfxfrand() < 0.07f) {  // a burst of steam from one spot
        // The spot is drawn once for all ten puffs, and each strays around it: with c1 = 0.4, an
        // r1 of 0 gives 0.35 and an r1 of 0.5 gives 0.4.
        const f32 c1 = vfxfrand(), c2 = vfxfrand();
        for (i32 k = 0; k < 10; k++) {
            const f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand(), r4 = vfxfrand();
            const f32 g = 0.3f + 0.2f * r3;
            const i32 i = e.add(c1 + 0.1f * (r1 - 0.5f), c2 + 0.1f * (r2 - 0.5f), 5 * u, PART_SMOKE | PART_FADEIN,
                                u * (-2 * r4 - 1), e.size, 0.3f, g, g, g);
            invisible(i);
            rightward(i);
        }
    }
    if (vfxfrand() < 0.1f) {
        const f32 r1 = vfxfrand(), r2 = vfxfrand();
        const i32 i = e.add(r1, r2, 10 * u, PART_FADEIN, 0, e.size, 1.0f, 1.0f, 0.7f, 0.3f);
        invisible(i);
        rightward(i);
    }
}

}  // namespace

void calcscc(i32 t) {
    if (t < 0 || t >= MAXTERRAIN) return;
    i16* pts = terrdata[static_cast<size_t>(t)].smokepts;
    // -2 means not searched yet. A terrain without markers ends up with -1 here, so it is not
    // scanned again either.
    if (pts[0] != -2) return;
    FetchSprite(TERRAINSPR, t, 4);
    const i32 w = SpriteWidth(TERRAINSPR, t), h = SpriteHeight(TERRAINSPR, t);
    i32 n = 0;
    for (i32 py = 0; py < h; py++)
        for (i32 px = 0; px < w; px++) {
            const i32 c = GetSpritePix(TERRAINSPR, t, px, py);
            // n counts array entries, two per point. The twelfth point fills entries 22 and 23;
            // after that n is 24 and further markers are passed over, so the topmost rows win.
            if ((c == SMOKEMARKER || c == FIREMARKER) && n + 1 < 2 * SMOKEPOINTS) {
                pts[n] = static_cast<i16>(px);
                pts[n + 1] = static_cast<i16>(py);
                n += 2;
            }
        }
    // Three points leave n at 6 and the end mark in pts[6]; a full list has no room for one.
    if (n < 2 * SMOKEPOINTS) pts[n] = -1;
}

void addsmoke(f32 sx, f32 sy, f32 xs, f32 ys, i32 t) {
    if (t < 0 || t >= MAXTERRAIN) return;
    const f32 z = viewzoom;
    const emitter e{sx, sy, xs, ys, z * xs * 0.078125f, ys * z / 100};
    // At xs = 1 the cut falls at a zoom of 12.8 (12.8 * 0.078125 = 1). Returning here also leaves
    // the random generator untouched.
    if (e.size < 1.0f) return;  // too far out to see
    const f32 u = e.u;
    // The map's effects step calls this only for terrains flagged TF_SMOKE that burn below 10, so
    // a case added here shows nothing without that flag.
    switch (t) {
        case HOTSEA: {  // steam
            const f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand(), r4 = vfxfrand();
            const f32 g = 0.5f + 0.2f * r3;
            rightward(e.add(r1, r2, 5 * u, PART_SMOKE, u * (-5 * r4 - 5), e.size, 0.3f, g, g, g));
            break;
        }
        case CLOUDS:
        case CLOUDFOREST: {
            // The chance is tested before the other draws, so a call that adds nothing uses up one
            // random number.
            if (vfxfrand() >= 0.05f) break;
            const f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand(), r4 = vfxfrand();
            const f32 g = 0.5f + 0.25f * r3;
            const i32 i = e.add(r1, r2, u * (50 + 10 * r4), PART_FADEIN2, -2 * u, 2 * e.size, 0.05f, g, g, g);
            invisible(i);
            rightward(i);
            // Cutting only the vertical speed makes the puff drift mostly sideways. The slot is
            // used directly here, so it needs its own check against -1.
            if (i >= 0) particle2d[i].dy *= 0.1f;
            break;
        }
        case CRYSTALFOREST: {
            if (vfxfrand() >= 0.5f) break;
            const f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand(), r4 = vfxfrand(), r5 = vfxfrand();
            // The last three random numbers are the colour, so each glint has its own.
            const i32 i = e.add(r1, r2, 10 * u, PART_FADEIN, 0, e.size, 2.0f, r3, r4, r5);
            invisible(i);
            rightward(i);
            break;
        }
        case FLAMES: {
            const f32 r1 = vfxfrand(), r2 = vfxfrand();
            const i32 i = e.add(r1, r2, 10 * u, PART_FADEIN, 0, e.size, 1.0f, 0.9f, 0.6f, 0.3f);
            invisible(i);
            rightward(i);
            break;
        }
        case MAGMARIVER:
        case MAGMA:
            magma(e);
            break;
        default:
            smokesources(e, t);
            break;
    }
}

void addenchgfx(f32 sx, f32 sy, f32 xs, f32 ys, i32 kind) {
    const f32 z = viewzoom;
    // Particles are twice the size addsmoke uses, so these effects last down to half its zoom, 6.4
    // at xs = 1. None of them goes through rightward, so sideways speeds keep their sign.
    const emitter e{sx, sy, xs, ys, z * xs * 0.15625f, ys * z / 100};
    if (e.size < 1.0f) return;
    const f32 u = e.u;
    switch (kind) {
        case ENCH_SECONDSUN: {
            const f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand();
            e.add(0.4f + 0.2f * r1, 0.4f + 0.2f * r2, 5 * u, PART_SMOKE, u * (-5 * r3 - 5), e.size, 0.3f, 0, 0, 0);
            for (i32 k = 0; k < 25; k++) {
                const f32 a = vfxfrand(), b = vfxfrand();
                // Ten times the spread of the smoke and no gravity, so the glow scatters around
                // the middle of the square.
                e.add(0.45f + 0.1f * a, 0.45f + 0.1f * b, 50 * u, 0, 0, e.size, 0.3f, 1.0f, 0.7f, 0.4f);
            }
            break;
        }
        case ENCH_ETERNALPYRE: {
            const f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand();
            // Starts low in the square with four times the pull of the second sun's smoke: at r3 =
            // 0.5 it is -30 u against -7.5 u.
            e.add(0.45f + 0.1f * r1, 0.1f + 0.2f * r2, 5 * u, PART_SMOKE, u * (-20 * r3 - 20), e.size, 0.2f, 0, 0, 0);
            for (i32 k = 0; k < 5; k++) {
                const f32 a = vfxfrand(), b = vfxfrand(), c = vfxfrand();
                e.add(0.45f + 0.1f * a, 0.1f + 0.2f * b, 5 * u, 0, u * (-20 * c - 20), e.size, 0.25f, 1.0f, 0.7f, 0.4f);
            }
            break;
        }
        case ENCH_MIASMA: {
            const f32 r1 = vfxfrand(), r2 = vfxfrand();
            const i32 i =
                e.add(0.45f + 0.1f * r1, 0.45f + 0.1f * r2, 10 * u, PART_SMOKE, 0, e.size, 0.02f, 0, 0.5f, 0.1f);
            // The opacity is set through the slot after the add, which is skipped when no particle
            // was added.
            if (i >= 0) particle2d[i].alpha = 0.5f;
            break;
        }
        default:
            break;
    }
}
