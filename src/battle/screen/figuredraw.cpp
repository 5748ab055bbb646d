// Battle figures: each unit's sprite on its cells, tinted by its state, posed while it strikes,
// on its owner's token with health bar, poison mark and item icons; follower crosses on the army
// screens; flames of burning units. Drawing never draws from the table generator.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/drawbatch.h"
#include "base/maths.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/figures.h"
#include "battle/rounds.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "world/names.h"
#include "gui/particles.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Turns the units standing on the field into sprites, marks and particles. For each frame
// figurepasses sets three animation phases from the clock, then walks the cells twice, and
// drawfigure chooses sprite, pose and place with the colours of figuretint. Sprites go through the
// bs_ calls, so they join a recording already running, or the entry points here record and draw a
// list of their own; particles are added at once in both cases. Drawing also changes the units:
// strike and flash times run down in the figure pass, so a second pass in one frame would shorten
// them.
f32 animtimer1024 = 0, animtimer2048 = 0, animtimer1024d = 0;

namespace {

// Monster types looked up by name or code once: the tree a cursed unit shows, the empty mirror of
// each kind. Plain scans of the table: no draws.
i32 treetype() {
    // -2 means not looked up yet; the first answer is kept for the rest of the run.
    static i32 t = -2;
    if (t == -2) t = monname2nbr("Tree", 0);
    return t;
}

i32 emptymirror(i32 kind) {
    static i32 cache[8] = {-2, -2, -2, -2, -2, -2, -2, -2};
    if (kind < 0 || kind >= 8) return -1;
    if (cache[kind] == -2) {
        // Set before the scan, so that a kind no type has is remembered as -1 and not searched for
        // again.
        cache[kind] = -1;
        for (i32 m = 0; m <= highestmonster && m < MAXMONSTERS; m++)
            if (getmonfx(m, fx_mirror) == kind) {
                cache[kind] = m;
                break;
            }
    }
    return cache[kind];
}

i32 typesprite(i32 m) { return m >= 0 && m < MAXMONSTERS ? mondata[m].spr : -1; }

}  // namespace

// The tests run from weakest to strongest, each overwriting what it sets: a lucky unit that sleeps
// is plain grey. Ethereal sets only the alpha, so it combines with the colour of any other state,
// and paralysis changes only the mode. Every line that changes a colour also leaves mode 4, so
// mode 4 means plain white.
void figuretint(i32 unr, f32* r, f32* g, f32* b, f32* a, i32* mode) {
    const u64 ben = getben(unr), aff = getaff(unr), res = getres(unr);
    const f32 saw = animtimer1024, pulse = animtimer1024d;
    f32 R = 1, G = 1, B = 1, A = 1;
    i32 M = 4;
    if (ben & BEN_LUCK) M = 14, R = pulse, B = pulse;
    if (aff & AFF_WEAKNESS) M = 14, R = 1, G = 0.75f + 0.25f * saw, B = 1;
    if (ben & BEN_BERSERK) M = 14, R = 1, G = saw, B = saw;
    if (aff & AFF_DECAY) M = 14, R = 1, G = saw, B = 1;
    if (aff & AFF_CONFUSION) M = 14, R = 0.25f, G = 1 - 0.25f * pulse, B = 0.75f + 0.25f * pulse;
    if (aff & AFF_SLEEP) M = 14, R = G = B = 0.6f;
    if (res & RES_ETHEREAL) M = 14, A = 0.4f + 0.6f * pulse;
    if (aff & AFF_EARTHGRIP) M = 14, R = 0.75f, G = 0.25f, B = 0.75f;
    if (aff & AFF_ENTANGLED) M = 14, R = 0.25f, G = 1, B = 0.25f;
    if (aff & AFF_GOLD) M = 15, R = 1, G = 1, B = 0.25f;
    if (aff & AFF_ICEPRISON) M = 15, R = 0.5f, G = 0.5f, B = 1;
    if (aff & AFF_PARALYSIS) M = 5;
    *r = R, *g = G, *b = B, *a = A, *mode = M;
}

// size, dx and dy are in cells and the point is the sprite's centre: at a fightscale of 64, values
// of 0.5 give a 32 pixel sprite centred 32 pixels into the unit's first cell.
static void opspronunit2(i32 unr, i32 file, i32 spr, f32 alpha, f32 size, f32 dx, f32 dy) {
    if (unit2spr(unr, 0) < 0) return;
    f32 sx, sy;
    unit2screencoord(unr, &sx, &sy);
    const f32 s = size * fightscale;
    if (alpha != 1) {
        bs_color(1, 1, 1, alpha);
        bs_csprite(file, spr, 14, sx + dx * fightscale, sy + dy * fightscale, s, s, 0);
        // The colour stays in force for later draws, so it goes back to white.
        bs_color(1, 1, 1, 1);
    } else {
        bs_csprite(file, spr, 4, sx + dx * fightscale, sy + dy * fightscale, s, s, 0);
    }
}

// Runs f with its draws recorded, then draws them.
template <typename F>
static void drawnow(F f) {
    // Starting a recording here would redirect the frame's draws, and ending it would stop the
    // frame's own recording.
    if (battleops) {  // the frame records its draws
        f();
        return;
    }
    std::vector<drawop> list;
    beginrecording(&list);
    f();
    endrecording();
    drawops(list, nullptr);
}

void drawspronunit2(i32 unr, i32 file, i32 spr, f32 alpha, f32 size, f32 dx, f32 dy) {
    drawnow([&] { opspronunit2(unr, file, spr, alpha, size, dx, dy); });
}

void drawspronunit(i32 unr, i32 file, i32 spr, f32 alpha) { drawspronunit2(unr, file, spr, alpha, 0.5f, 0.5f, 0.5f); }

// layers: 1 the owner's token with its marks, 2 the figure itself, 3 both.
static void drawfigure(i32 unr, i32 striketime, f32 sx, f32 sy, i32 layers) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].mnr < 0) return;
    const unitrec& u = unit[unr];
    const i32 type = u.mnr;
    i32 base;
    // A unit that is an image shows the type of the unit it copies, and its own disguise is not
    // looked at.
    if (u.imageof >= 0 && u.imageof < MAXUNITS && unit[u.imageof].mnr >= 0) {
        base = typesprite(unit[u.imageof].mnr);
    } else {
        base = typesprite(type);
        // The disguise is an offset in the type table: type 40 with 3 shows type 43. An offset
        // that leaves the table is ignored.
        const i32 d = fight_disguise ? getmonfx(type, fx_disguise) : 0;
        if (d != 0 && type + d >= 0 && type + d <= highestmonster) base = typesprite(type + d);
    }
    // The striking pose is the sprite right after the standing one.
    i32 pose = striketime > 0 ? base + 1 : base;

    f32 R, G, B, A;
    i32 M;
    figuretint(unr, &R, &G, &B, &A, &M);
    unitrec& w = unit[unr];
    // A flash replaces only the mode; the tint's colour stays.
    if (w.flash == 1) M = 6;
    if (w.flash == 2) M = 5;
    // Counted only with the figure layer, since a frame calls this once for the token and once for
    // the figure. The mode is already chosen, so the frame in which the time runs out still
    // flashes.
    if (w.flash && (layers & 2)) {
        w.flashtime = static_cast<i16>(std::max(static_cast<i32>(w.flashtime) - mainevent_dt, -1));
        if (w.flashtime <= 0) w.flash = 0;
    }
    f32 j = 0;
    if ((getben(unr) & BEN_DISPLACEMENT) || getunitfx(unr, fx_displaced, 1) > 0) {
        // The unit's number shifts the phase, so that displaced units do not all jump together.
        // Unit 30 at phase 0.6 gets 0.9 and stands 2 to the right; for most of the cycle the shift
        // is 0.
        f32 f = static_cast<f32>(unr) * 0.01f + animtimer2048;
        f -= std::floor(f);
        j = f >= 0.95f ? -2.0f : f >= 0.85f ? 2.0f : 0.0f;
    }
    // A tree has no striking pose, so both sprites become the same.
    if (getaff(unr) & AFF_TREE) {
        const i32 t = treetype();
        if (t >= 0)
            base = pose = typesprite(t);
        else
            pose = 0;
    }
    const i32 mk = getunitfx(unr, fx_mirrorkind, 0);
    // Comes after the tree and so wins over it. While fx_images is above zero the unit keeps the
    // sprite chosen so far.
    if (mk > 0 && getufx(unr, fx_images) <= 0) {
        const i32 m = emptymirror(mk);
        if (m >= 0) base = pose = typesprite(m);
    }
    // Types without a sprite arrive here as negative numbers; sprite 0 stands in for them.
    if (base < 0) base = 0;
    if (pose < 0) pose = 0;

    i32 wb = 0, hb = 0, rb = 0, wp = 0, hp = 0;
    // The standing sprite places the figure and the pose gives only its drawn size, so a strike
    // sprite of another width does not move the left edge.
    monsprdim(base, &wb, &hb, &rb);
    monsprdim(pose, &wp, &hp, nullptr);
    const f32 s = fightscale;
    const f32 W = std::trunc(static_cast<f32>(unitwidth(unr)) * s),
              H = std::trunc(static_cast<f32>(unitheight(unr)) * s);

    if ((layers & 1) && fight_drawtokens >= 1 && u.owner >= 0 && u.owner < MAXPLAYERS) {
        f32 c[3] = {cult[u.owner].color[0], cult[u.owner].color[1], cult[u.owner].color[2]};
        const bool incap = isincapacitated(unr), panicked = (getaff(unr) & AFF_PANIC) != 0;
        // An incapacitated owner colour goes halfway to white and a panicked one is halved: 0.2
        // becomes 0.6 or 0.1. Incapacitated wins when both hold.
        for (f32& v : c) v = incap ? v * 0.5f + 0.5f : panicked ? v * 0.5f : v;
        bs_color(c[0], c[1], c[2], 1);
        bs_spriteadv(27, 16, 14, sx + 1, sy + 1, W - 2, H - 2, 1);
        if (fight_drawtokens >= 2) {
            const f32 bx = sx + 0.12f * s, by = sy + 0.1f * H, bw = 0.05f * s, bh = 0.8f * H;
            // The floor of 1 avoids a division by zero, and the next line keeps the bar inside its
            // frame when hp is negative or above the maximum.
            f32 q = static_cast<f32>(u.hp) / static_cast<f32>(std::max(getmaxhp(unr), 1));
            q = q < 0 ? 0 : q > 1 ? 1 : q;
            bs_color(0, 0, 0, 0.9f);
            bs_sprite(27, 24, 14, bx, by, bw, bh);
            bs_color(1, 0.2f, 0.1f, 0.75f);
            // The bar's fill is one colour: its lower part drawn whole at the part's height looks
            // the same as a partial draw and stays in the frame's batch (a partial draw is drawn
            // straight to GL, sending the batch for every figure).
            if (q > 0) bs_sprite(27, 24, 14, bx, by, bw, bh * q);
            bs_color(0, 0, 0, 0.9f);
            bs_sprite(27, 25, 14, bx, by, bw, bh);
            if (u.poison > 0) {
                bs_color(1, 1, 1, 1);
                bs_sprite(27, 26, 4, sx + W - 0.22f * s, sy + 0.1f * H + 0.1125f * s * A, 0.15f * s, 0.15f * s);
            }
            const f32 is = 0.2f * s;
            i32 k = 0;
            for (i32 slot = 0; slot < 8; slot++) {
                const i32 it = u.items[slot];
                if (it < 0 || it >= MAXITEMS) continue;
                // Counts items found, not slots, so empty slots leave no gap in the column, which
                // grows upward from the token's lower edge.
                k++;
                const f32 ix = sx + W - is - 0.07f * s, iy = sy + 0.9f * H - static_cast<f32>(k) * is;
                bs_color(0, 0, 0, 0.25f);
                bs_sprite(27, 34, 14, ix, iy, is, is);
                bs_color(1, 1, 1, 1);
                bs_sprite(2, item[static_cast<size_t>(it)].spr, 4, ix, iy, is, is);
                // Stops once the column fills the token: a unit one cell high shows at most four
                // icons (64 < 80), one two cells high seven (128 < 140).
                if (unitheight(unr) * 64 < 20 * k) break;
            }
        }
        bs_color(1, 1, 1, 1);
    }

    if (!(layers & 2)) return;
    bs_color(R, G, B, A);
    // Sprites are made for cells of 64 pixels, hence s / 64. A 48 pixel wide sprite in a 64 pixel
    // cell starts 8 pixels in.
    const f32 x = sx + (W - static_cast<f32>(wb) * s / 64) / 2 + j;
    // Puts 0.4 of the free height above the figure, but at least 2 pixels, also when the sprite is
    // taller than its cells.
    const f32 y = sy + std::max(0.4f * (H - static_cast<f32>(rb) * s / 64), 2.0f);
    // Turned round by facing, except for types with fx_gate above zero, which keep one side.
    const f32 mirror = u.facing >= 0 && getmonfx(type, fx_gate) <= 0 ? -1.0f : 1.0f;
    bs_spriteadv(33, pose, M, x, y, static_cast<f32>(wp) * s / 64, static_cast<f32>(hp) * s / 64, mirror);
    if (M != 4) bs_color(1, 1, 1, 1);

    // A type made of fire throws flames and smoke from its middle on every frame (system
    // generator: watching a battle never changes its course).
    if (getmonfx(type, fx_fireparticles) == 1 && !mainevent_freezeparticles) {
        // Particles are placed in window pixels while the figures are in gui units.
        const f32 xr = static_cast<f32>(xres) / static_cast<f32>(gui_xres > 0 ? gui_xres : 1);
        const f32 yr = static_cast<f32>(yres) / static_cast<f32>(gui_yres > 0 ? gui_yres : 1);
        const f32 cx = sx + W / 2;
        for (i32 k = 0; k < 2; k++) {
            f32 a = vfxfrand(), b = vfxfrand(), f = vfxfrand();
            AddParticle2D((cx + (a - 0.5f) * 45) * xr, (sy + 2.5f * b) * yr, 10, 0, -20, 8, 0.4f + 0.4f * f, 0.9f, 0.6f,
                          0.3f);
            a = vfxfrand(), b = vfxfrand(), f = vfxfrand();
            AddParticle2D((cx + (a - 0.5f) * 50) * xr, (sy + 2.5f * b) * yr, 10, 1, -20 * f, 8, 0.3f, 0.1f, 0.1f, 0.1f);
        }
    }
}

void drawman(i32 unr, i32 striketime, f32 sx, f32 sy) {
    drawnow([&] { drawfigure(unr, striketime, sx, sy, 3); });
}

static void figurepasses(i32 viewer, i32 cnr, i32 dt);

void drawallmen(i32 viewer, i32 cnr, i32 dt) {
    if (battleops) {  // the battle screen records the whole frame's passes (drawbattlescreen)
        figurepasses(viewer, cnr, dt);
        return;
    }
    static std::vector<drawop> list;
    // The storage is reused from call to call, and beginrecording would append to the last frame's
    // draws.
    list.clear();
    beginrecording(&list);
    figurepasses(viewer, cnr, dt);
    endrecording();
    drawgroundandfigures(list);
}

// The grid's and figures' passes with their draws recorded; the strike and flash timers run down
// and burning units throw flames as the figures are passed.
static void figurepasses(i32 viewer, i32 cnr, i32 dt) {
    static i32 burncountdown = 0;
    burncountdown -= dt;
    const u32 t = Timer();
    // At t % 2048 = 1536 the phases are 0.5, 0.75 and 0.5: the first two climb and jump back to 0,
    // while the third climbs for 1024 and falls for 1024.
    animtimer1024 = static_cast<f32>(t % 1024) / 1024;
    animtimer2048 = static_cast<f32>(t % 2048) / 2048;
    animtimer1024d = t % 2048 <= 1023 ? animtimer1024 : static_cast<f32>(2048 - t % 2048) / 1024;
    const f32 xr = static_cast<f32>(xres) / static_cast<f32>(gui_xres > 0 ? gui_xres : 1);
    const f32 yr = static_cast<f32>(yres) / static_cast<f32>(gui_yres > 0 ? gui_yres : 1);
    // Holding tab hides the units, and since the strike and flash times run down inside this
    // block, they stand still meanwhile.
    if (!key[ogl_tab]) {
        const i32 speed = fightspeedup();
        // Two passes in the same order, tokens then figures: a figure never reaches down into the
        // cell in front of it, so the picture is that of one pass, and the tokens and the figures
        // each stay in few batches of one texture.
        for (i32 y = bgheight - 1; y >= 0; y--)
            for (i32 x = 0; x < bgwidth; x++) {
                const bgsquarerec& c = bgsquare[x * BGMAXHEIGHT + y];
                if (c.unit < 0 || c.unit >= MAXUNITS) continue;
                f32 sx, sy;
                armypos2screencoord(x, y, &sx, &sy);
                // Slides are in thousandths of a cell: 500 at a fightscale of 64 moves the unit 32
                // pixels.
                sx += static_cast<f32>(c.slidex) * fightscale * 0.001f;
                sy += static_cast<f32>(c.slidey) * fightscale * 0.001f;
                drawfigure(c.unit, unit[c.unit].striketime, sx, sy, 1);
            }
        for (i32 y = bgheight - 1; y >= 0; y--)
            for (i32 x = 0; x < bgwidth; x++) {
                const bgsquarerec& c = bgsquare[x * BGMAXHEIGHT + y];
                const i32 u = c.unit;
                if (u < 0 || u >= MAXUNITS) continue;
                f32 sx, sy;
                armypos2screencoord(x, y, &sx, &sy);
                sx += static_cast<f32>(c.slidex) * fightscale * 0.001f;
                sy += static_cast<f32>(c.slidey) * fightscale * 0.001f;
                unitrec& r = unit[u];
                // The time before this frame's step chooses the pose, so even a strike shorter
                // than one frame is seen once.
                const i32 s = r.striketime;
                if (s > 0) {
                    // The wide type keeps dt times speed from overflowing, and the clamp keeps the
                    // result within i16: 300 with dt 20 at speed 4 leaves 220.
                    const i64 left = static_cast<i64>(s) - static_cast<i64>(dt) * speed;
                    r.striketime = static_cast<i16>(left < 0 ? 0 : left);
                }
                drawfigure(u, s, sx, sy, 2);
                // The battle screen passes -1 for cnr and gets no crosses.
                if (cnr >= 0) {
                    i32 spr = -1;
                    const i32 own = unit2com(u);
                    // The first match wins, so the order matters: a unit following cnr is marked
                    // as such even when an ally owns it, and an ally's other units get 10 whomever
                    // they follow.
                    if (r.following == cnr && own >= 0)
                        spr = 4;
                    else if (r.following == cnr)
                        spr = 1;
                    else if (viewer >= 0 && r.owner != viewer && sameteam(r.owner, viewer))
                        spr = 10;
                    else if (r.following >= 0)
                        spr = 2;
                    else if (own == cnr)
                        spr = 5;
                    else if (own >= 0)
                        spr = 6;
                    if (spr >= 0)
                        opspronunit2(u, 27, spr, static_cast<f32>(switch_crossalpha) * 0.01f, 0.5f, 0.5f, 0.5f);
                }
                if ((getaff(u) & AFF_BURNING) && burncountdown <= 0 && !mainevent_freezeparticles) {
                    const i32 w = unitwidth(u);
                    const f32 cc = 12.0f * static_cast<f32>(w), cx = sx + static_cast<f32>(w) * fightscale * 0.5f;
                    // The number of particles grows with the unit's width: three flames and three
                    // puffs of smoke for each cell across.
                    for (i32 k = 0; k < 3 * w; k++) {
                        const f32 a = vfxfrand(), b = vfxfrand(), f = vfxfrand();
                        AddParticle2D((cx + (a - 0.5f) * cc * 0.9f) * xr, (sy + cc * b * 0.05f) * yr, 10, 0, -20,
                                      0.25f * fightscale, 0.5f + 0.5f * f, 0.9f, 0.6f, 0.3f);
                        const f32 a2 = vfxfrand(), b2 = vfxfrand(), f2 = vfxfrand();
                        AddParticle2D((cx + (a2 - 0.5f) * cc) * xr, (sy + cc * b2 * 0.05f) * yr, 10, 1, -20 * f2,
                                      0.25f * fightscale, 0.4f, 0.1f, 0.1f, 0.1f);
                    }
                }
            }
    }
    // Tested after the walk, so that all burning units flare in the same frame. Adding 100 keeps
    // the average pace: 10 less a dt of 50 is -40 and becomes 60. After a long stall the missed
    // bursts are dropped and the count restarts at 1.
    if (burncountdown <= 0) {
        burncountdown += 100;
        if (burncountdown <= 0) burncountdown = 1;
    }
}
