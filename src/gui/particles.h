// 2-D particles: sparks, glows and smoke puffs drawn as textured squares in window pixels (y up)
// that fly, fall, fade, grow and vanish on their own. The frame loop moves and draws the pool; the
// map cameras shift and scale it with the view. Every random number comes from the system
// generator, so showing effects never changes the game's dice.
#pragma once

#include "base/short.h"

inline constexpr int MAXPARTICLES2D = 140000;

// Type bits of a particle.
inline constexpr i32 PART_SMOKE = 1;        // smoke texture, normal blending; else the bright texture, additive
inline constexpr i32 PART_BLINK = 2;        // drawn in alternate 256 ms phases
inline constexpr i32 PART_DRAG = 4;         // the velocity decays
inline constexpr i32 PART_FADEIN = 32;      // fades in to alpha 0.5 first
inline constexpr i32 PART_FADEIN2 = 64;     // fades in to alpha 0.15 first
inline constexpr i32 PART_FRONT = 0x80;     // drawn in the front pass
inline constexpr i32 PART_FLICKER = 0x100;  // drawn in a frame with a chance of 25 %

struct particlerec {
    i16 type;     // flag bits; -1 marks a free slot
    f32 x, y;     // centre, window pixels
    f32 dx, dy;   // velocity, pixels per second
    f32 gravity;  // taken off dy every second (negative lifts)
    f32 size;     // edge of the drawn square in pixels; grows with fade
    f32 fade;     // alpha lost (or gained while fading in) per second; growth rate of size
    f32 r, g, b;  // colour 0 .. 1
    f32 alpha;    // opacity; 1 for a new particle
};

extern particlerec particle2d[MAXPARTICLES2D];
extern i32 highestparticle2d;              // highest slot that may be in use, -1 none
extern i32 lowestfreeparticle2d;           // no slot below it is free
extern i32 particlelimit;                  // slots that may be used (140,000 at start)
extern i32 whiteexpl_tex, whitesmoke_tex;  // the two textures; 0 not loaded
// 1 (default): particles drawn as point sprites where the renderer can; 0: as quads.
extern i32 particlepoints_on;
// -1 (default): particles blended on the CPU into one layer where the renderer rasterises in
// software, else drawn by GL; 1: always the layer; 0: never.
extern i32 particlelayer_on;

void InitParticles2D(const char* datapath);  // the paths of "expl_white.tga" and "smoke_white.tga"
void FlushParticles2D();                     // deletes both textures; they load again on the next draw
void ResetParticles2D();                     // empties the pool (records are not cleared)
void LimitParticleAmount2D(i32 n);           // clamped to 0 .. 140,000

// A new particle at (x, y) with velocity spread x (-0.5 .. 0.5) on each axis and alpha 1; the slot,
// or -1 when refused. A full pool accepts every second particle, overwriting old ones in turn.
i32 AddParticle2D(f32 x, f32 y, f32 spread, i32 type, f32 gravity, f32 size, f32 fade, f32 r, f32 g, f32 b);
// n particles as AddParticle2D, each starting at alpha; the last slot added (or the last result).
i32 AddExplosion2D(i32 n, f32 x, f32 y, f32 spread, i32 type, f32 gravity, f32 size, f32 fade, f32 r, f32 g, f32 b,
                   f32 alpha);
// A particle that neither moves nor fades; it stays until the pool is reset.
i32 AddStillParticle2D(f32 x, f32 y, i32 type, f32 size, f32 r, f32 g, f32 b, f32 alpha);
void AddNebula2D(i32 n, f32 x, f32 y, f32 r, f32 g, f32 b, f32 size);                // n faint drifting puffs
void AddNebula2_2D(f32 x, f32 y, f32 radius, i32 n, f32 r, f32 g, f32 b, f32 size);  // a still cloud in a disc

// Moves live particle i by dt seconds; returns i, or the new lowest free slot when it died.
i32 MoveParticle2D(i32 i, f32 dt);
void MoveAllParticles2D(f32 dt);
// expl and smoke switch the two passes on; layer 0 the normal particles, 1 the front ones, other all.
void DrawAllParticles2D(i32 expl, i32 smoke, i32 layer);
// Set by the frame loop while it draws a picture that its DrawAllParticles2D(1, 1, 0) follows with
// nothing drawn between: a map frame composed in memory may then take those particles into its
// pixels before it goes to the window (DrawParticlesIntoFrame), instead of their being drawn over it.
extern i32 particlesfollow;
// Blends the particles DrawAllParticles2D(1, 1, 0) would draw into frame, w x h premultiplied BGRA8
// pixels of the whole viewport, top row first, about to go to the window: only where they are
// blended on the CPU and particlesfollow is set. True when done; the next DrawAllParticles2D(1, 1, 0)
// then draws nothing.
bool DrawParticlesIntoFrame(u32* frame, i32 w, i32 h);
void TranslateAllParticles2D(f32 dx, f32 dy);
f32 ZoomAllParticles2D(f32 f, f32 cx, f32 cy);  // positions about (cx, cy) and sizes by 1 + f; returns 1 + f
