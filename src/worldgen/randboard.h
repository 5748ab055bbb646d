// The random height board: a field of float heights built from paraboloid hills and hollows of
// halving radius on a slightly noisy plane, bonus hills in its middle, a sea level found by the
// share of the field below it, and edges lowered so that the field is ringed by sea. Hill places
// and heights come from the table generator, the radii of the bonus hills from the system one.
#pragma once

#include <atomic>

#include "base/random.h"
#include "base/short.h"

// The one board: newwidth x newdepth cells, cell (x, y) at x + y * newwidth; null while none.
extern float* level;
extern i32 newwidth, newdepth;  // size of the last board (512 x 512 before the first)
extern float newmidlevel;       // base height of the last board, also read outside it (128.0)

// Cells worked at a time: 8 where the processor has AVX2 (the default), 4 with the instructions
// every x86-64 has. Both make the same boards, float for float.
extern i32 randboardlanes;

// Called with a percentage 0..99 while a board is built.
using randboardprogress = void (*)(i32 percent);

// Drops any board and makes one of width x depth cells of midlevel plus noise of amplitude (one
// fixfrand per cell in index order); midlevel -1.0 gives cells of 0.0 and draws nothing. A size
// below 1, or too large to allocate, is fatal ("InitRandboard, bad!\n").
void InitRandboard(i32 width, i32 depth, float midlevel, float amplitude);
void DeinitRandboard();                    // no board after it (the memory is kept for the next)
float GetLevel(i32 x, i32 y);              // newmidlevel outside the board; fatal without a board
void PutLevel(i32 x, i32 y, float value);  // ignored outside the board; fatal without a board
// Adds a paraboloid hill (a hollow for negative height) of the radius centred on (x, y); where it
// adds more than 0.5 the mask (board-sized, may be null) gets 1. A radius below 1 adds nothing.
void CreateTop(i32 x, i32 y, i32 radius, float height, u16* mask);
// Hills covering the board: 1 of half the longer side, then four times as many of half the radius
// per level down to radius 1, heights up to +-radius x amplitude.
void CreateMountains(float amplitude, randboardprogress progress);
// A cluster around (x, y): a hill of the radius, then per level three times as many of half the
// radius scattered over a square of side radius - r; heights up to +-r x scale.
void BonusHill(i32 x, i32 y, i32 radius, u16* mask, float scale);
// Pulls the rectangle toward a tent-shaped surface through its mean with the slopes at its left
// and right edge (at most maxslope); bigcount receives the number of hard corrections.
void LevelArea(i32 x, i32 y, i32 w, i32 h, float maxslope, i32* bigcount, float tolerance);
// Builds a whole field into out (width x depth floats, row-major). flags: 1 lowers the four edges
// below the sea level (which must then be asked for), 2 and 4 blend the field to join top to
// bottom and left to right. sealevel receives the first whole step above the lowest cell at which
// at least seashare of every eighth cell in each direction lies below it.
void CreateRandomHeights(i32 width, i32 depth, float* out, float midlevel, float amplitude, i32 bonushills,
                         float bonusscale, i32 flags, float seashare, float* sealevel, u16* mask,
                         randboardprogress progress);

// What a height board is made from: CreateRandomHeights's arguments without its memory, mask,
// progress and outputs.
struct heightsetup {
    i32 width, depth;
    float midlevel, amplitude;
    i32 bonushills;
    float bonusscale;
    i32 flags;
    float seashare;
    bool sea;  // the sea level is wanted (flag 1 needs it)
};

// Moves both generators' states on exactly as building the board from them would, without building
// it: a table draw per noise cell, fixed counts for the mountains, and per bonus cluster its place,
// one system draw for its radius and the hills of that radius's levels.
void heightboarddraws(const heightsetup& s, randtabstate& table, sysrandstate& sys);

// The level-1 log lines of a board built apart, kept for the thread that uses the board: the four
// edges' "...coast max" lines (coasts is 4 once flag 1 lowered them, else 0).
struct heightlog {
    i32 coasts;
    float max[4], sea[4], dh[4];
};

// A height board built apart from the one board, on any thread. It has memory of its own (made and
// freed on the main thread) and its own copies of both generators' states; building it reads and
// writes no global: not the one board, the generators, the memory tracking nor the log. It makes
// the field, sea level and generator states CreateRandomHeights makes from the same states.
struct heightboard {
    heightsetup setup;
    float* cells;                   // width x depth floats, row-major, and room past them: the field
    float* samples;                 // room for the sea level's samples
    double* coast;                  // room for the edges' changes
    randtabstate table;             // the table generator: set before building, where building left it after
    sysrandstate sys;               // the system generator, likewise
    float sealevel;                 // when setup.sea
    heightlog log;                  // its lines, for logheightboard
    const std::atomic<bool>* stop;  // may be null; once set, building gives up and finished stays false
    bool finished;
};
// Main thread: the board's memory, and the share tables of every radius such a board can use, so
// that builders on other threads only read them. A bad setup is fatal as in CreateRandomHeights.
void makeheightboard(heightboard& b, const heightsetup& s);
void freeheightboard(heightboard& b);
// Builds b from b.table and b.sys (CreateRandomHeights without a mask or progress, and without its
// heap check, which the caller makes on the main thread).
void buildheightboard(heightboard& b);
// Prints the level-1 lines CreateRandomHeights prints while building such a board ("InitRandboard
// ..." and the coasts). The sea level's steps (level 2) are not kept: build apart only below it.
void logheightboard(const heightboard& b);
