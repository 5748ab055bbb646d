// Batching of the 2-D draws of a frame. Between BatchBegin and BatchEnd the rectangles, lines,
// text and sprite quads of the GUI are queued instead of drawn: each goes into the vertex array of
// its state (texture, GL state mode, scissor rectangle, line width, primitive), and every array is
// sent with one draw call. A draw joins the newest array of its state only when nothing queued
// after that array touches its screen cells, so overlapping draws keep their order and the picture
// stays the same. Coordinates are window pixels (the frame loop's flat projection); the colour
// travels with each vertex. Main thread only, like all GL calls.
//
// While queuing, SetGlState, DrawColor, DrawLineWidth and the scissor setters change the state the
// next queued draw is made in, not GL itself; code that must draw straight to GL (a callback, a
// rotated sprite) brackets its draw with BatchSuspend and BatchResume. Before a texture is deleted
// the queue is sent (BatchFlush), since queued draws may use it.
#pragma once

#include "base/short.h"

extern i32 drawbatching;  // 1: BatchBegin queues; 0: every draw goes to GL at once (for comparisons)

enum BatchPrim : i32 {
    BATCH_FAN = 0,   // a quad drawn as the triangle fan 0-1-2-3
    BATCH_QUAD = 1,  // a quad drawn as GL_QUADS
    BATCH_LINE = 2,  // a line segment
};

void BatchBegin();    // nests; the outermost starts queuing when drawbatching is 1
void BatchEnd();      // the outermost sends the queue and leaves GL in the state the draws asked for
void BatchFlush();    // sends what is queued now; GL is then in the state the next draw asks for
void BatchSuspend();  // sends the queue and stops queuing: GL is current for a direct draw
void BatchResume();   // queues again, starting from the GL state the direct draw left
bool BatchQueuing();  // true between BatchBegin and BatchEnd, outside a suspension

// The current colour (glColor4f when not queuing), line width and scissor test.
void DrawColor(f32 r, f32 g, f32 b, f32 a);
void DrawLineWidth(f32 w);
void DrawScissorBox(i32 x, i32 y, i32 w, i32 h);  // glScissor
void DrawScissorTest(bool on);                    // the scissor test on or off

// Queued draws in the current state: a quad of four corners (x, y) with texture coordinates (s, t),
// and a line segment. Only while BatchQueuing(). A draw wholly outside the window or the scissor box
// in force is dropped: it would change no pixel.
void BatchQuad(i32 prim, const f32 x[4], const f32 y[4], const f32 s[4], const f32 t[4]);
void BatchLine(f32 x0, f32 y0, f32 x1, f32 y1);
// Registers a texture whose texel (s, t) is opaque white (0: none): queued untextured quads of the
// modulating 2-D modes (20 to 24) are drawn with it, in one state with what else uses it.
void BatchWhiteTexel(i32 texture, f32 s, f32 t);
// The mode and texture the next queued draw is made in (SetGlState while queuing).
void BatchSetState(i32 texture, i32 mode);

// Bounds of the draws since BatchBoundsReset, in window pixels and widened by what a rasteriser
// may touch beyond the exact edges: every pixel those draws can change lies inside. Draws wholly
// outside the window count too. False when there was none.
void BatchBoundsReset();
bool BatchBounds(f32* x0, f32* y0, f32* x1, f32* y1);
// While on, queued draws only count to the bounds: nothing goes to GL.
void BatchMeasure(bool on);
// While set (w and h above 0), every queued draw is also cut to the window rectangle (x, y, w, h)
// by the scissor test, within the scissor box the code asks for; BatchDamage(0, 0, 0, 0) ends it.
void BatchDamage(i32 x, i32 y, i32 w, i32 h);
// Direct draws between BatchBegin and BatchEnd (BatchSuspend while queuing) since the start.
extern u32 batch_suspensions;

// After a new GL context: the vertex buffer is made again on first use.
void BatchForgetGL();

// Arrays (one GL state each, a long one sent in several draw calls) and queued primitives sent by
// the last BatchEnd, for tests and benchmarks.
extern i32 batch_drawcalls, batch_prims;
