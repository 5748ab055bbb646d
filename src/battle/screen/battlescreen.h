// The battle frame's pieces: the ground, clouds, figures, floating texts and the visual effects.
// The frame loop's entry points are in battle/battledraw.h.
#pragma once

#include <cstddef>
#include <vector>

#include "base/short.h"
#include "battle/battledraw.h"
#include "gui/layercache.h"

// Ground and clouds. A clip rectangle (x0, y0, x1, y1 GUI pixels) leaves out the pieces wholly
// outside it: the caller cuts the draws to it.
void drawbattleground(const f32* clip = nullptr);
// Emits the cloud and flame effects of flagged cells at most every 100 ms (not while paused).
void animateallclouds(i32 dt);
// The ground image of the fought square: a file name in the data directory ("batgrass.tga", ...).
const char* battlegroundimage(i32 x, i32 y);

// Figures.
void drawman(i32 unr, i32 striketime, f32 sx, f32 sy);
// The colour and alpha mode the figure of unr is drawn in, by its afflictions and benefits.
void figuretint(i32 unr, f32* r, f32* g, f32* b, f32* a, i32* mode);
// Sprite spr of a file centred at (dx, dy) cells of the unit's anchor cell, size cells square.
void drawspronunit2(i32 unr, i32 file, i32 spr, f32 alpha, f32 size, f32 dx, f32 dy);
void drawspronunit(i32 unr, i32 file, i32 spr, f32 alpha);
extern f32 animtimer1024, animtimer2048, animtimer1024d;  // animation clocks set by drawallmen

// Floating texts.
inline constexpr int MAXFTEXTS = 1000;
struct ftextrec {
    char text[32];  // empty: a free slot
    f32 size, dsize;
    f32 x, y, dx, dy;  // GUI pixels and pixels per second
    f32 r, g, b, a;
    f32 fade;  // opacity lost per second
};
extern ftextrec ftext[MAXFTEXTS];
extern i32 highestftext;
i32 newftext(const char* text, f32 size, f32 x, f32 y, f32 r, f32 g, f32 b, f32 a);  // the slot, -1 full
void resetftexts();

// Visual effects: bursts of 2-D particles by row of the effect table.
inline constexpr int MAXVISFX = 300;
inline constexpr int VISFXROWS = 212;
struct visfxrec {
    const char* name;
    u32 flags;  // low byte the emitter kind; VF_ bits above
    i32 count;
    f32 spread, rise, fade;
    f32 r, g, b;  // a negative component is drawn fresh per particle as vfxfrand() x its magnitude
    f32 alpha;
};
inline constexpr u32 VF_BLINK = 0x400, VF_SMOKE = 0x1000, VF_CHAIN = 0x2000, VF_SOMETIMES = 0x4000, VF_FLICKER = 0x8000,
                     VF_FADEIN = 0x10000, VF_FADEIN2 = 0x20000;
extern const visfxrec visfx[MAXVISFX];
extern i32 lightning_pmode;            // particle type of lightning particles during a lightning call
void drawvisfx(i32 vf, f32 x, f32 y);  // (x, y) GUI pixels; vf <= 0 nothing, above 299 fatal
void AddLightning2(f32 x0, f32 y0, f32 x1, f32 y1, f32 size, f32 fade, f32 r, f32 g, f32 b, f32 alpha, f32 jitter,
                   f32 cutoff, i32 depth);
void AddLightning(f32 x0, f32 y0, f32 x1, f32 y1, f32 size, f32 fade, f32 r, f32 g, f32 b, f32 alpha, f32 jitter,
                  i32 type);
void resetvisfxdrag();  // orb and drag lightning start afresh
// The cell grid: outlines over the ground, tinted cells without it; clip as drawbattleground's.
void drawbattlegrid(const f32* clip = nullptr);
// 1 (the default): the ground, its pieces and the grid are drawn once and put back as one copy of
// pixels while nothing they show changes; 0 draws them every frame (for comparisons).
extern i32 fight_cacheground;
extern i32 fight_groundrestored;  // frames whose ground came from the kept picture (for tests)

// One draw of the battle screen's passes (figures, missiles, log panel, speed buttons), recorded
// with the colour and scissor box in force, so that a frame can put back the draws that the kept
// picture of the ground already holds and make only the others. Lists are compared byte by byte:
// no padding, and every unused byte zero.
enum : i32 {
    OP_SPRITE = 1,  // v: x, y, w, h
    OP_SPRITEADV,   // v: x, y, w, h, the horizontal mirror factor
    OP_CSPRITE,     // v: centre x, y, w, h, angle
    OP_COLRECT,     // v: x, y, w, h, r, g, b, a
    OP_FRAME,       // v: x, y, w, h, line width
    OP_TEXT,        // v: x, y, size, r, g, b, a, width; text
};
struct drawop {
    i32 kind, file, spr, mode;
    f32 v[8];
    f32 colour[4];   // the colour in force
    i32 scissored;   // 1: clipped to the box
    f32 box[4];      // the scissor box, GUI pixels
    char text[100];  // OP_TEXT
};
// While set, the draws below are recorded into it instead of made.
extern std::vector<drawop>* battleops;
void bs_color(f32 r, f32 g, f32 b, f32 a);
void bs_sprite(i32 file, i32 spr, i32 mode, f32 x, f32 y, f32 w, f32 h);
void bs_spriteadv(i32 file, i32 spr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 u);
void bs_csprite(i32 file, i32 spr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle);
void bs_colrect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a);
void bs_frame(f32 x, f32 y, f32 w, f32 h, f32 t);
void bs_scissoron(f32 x, f32 y, f32 w, f32 h);
void bs_scissoroff();
void bs_text(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a, f32 width);
// Starts a recording into list: the colour white and no scissor box in force.
void beginrecording(std::vector<drawop>* list);
void endrecording();
// Makes the recorded draws of the given indices (all when which is null), in that order, then
// leaves the colour and scissor box as the whole recording left them.
void drawops(const std::vector<drawop>& ops, const std::vector<i32>* which);
// As drawops, each draw cut by the scissor test to the window rectangle clip within its own box;
// the scissor test is left on.
void drawopsclipped(const std::vector<drawop>& ops, const std::vector<i32>& which, const layerrect& clip);
// The window scissor box (x, y, w, h; all -1 for none) o is made in: its own, cut to the window
// rectangle clip when set; false when nothing of it is left.
bool opscissor(const drawop& o, const layerrect* clip, i32 b[4]);
// Makes one recorded draw in the window scissor box that opscissor gave for it. Leaves the colour
// and the scissor test as the draw set them.
void drawopin(const drawop& o, const i32 box[4]);
void drawopsforget();  // the scissor state was changed since the last drawopin
void drawopscolour();  // sets the colour in force at the end of the recording, as drawops leaves it
// The screen rectangle a draw may change (x0, y0, x1, y1), a little larger than it.
void opbounds(const drawop& o, f32 r[4]);
// After the passes were recorded: the ground, the grid and the passes, the draws that did not
// change since the last frame (and lie under no draw that did) put back from the kept picture.
void drawgroundandfigures(const std::vector<drawop>& ops);
