// The battle screen's draws, made at once or recorded into a list that is made later, partly
// from the kept picture of the ground (frame.cpp).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "base/drawbatch.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "battle/screen/battlescreen.h"
#include "gui/gui.h"
#include "gui/primitives.h"

// Routes the battle screen's draws: each bs_ call goes straight to the drawing library while
// battleops is null, and otherwise becomes a drawop in the list it points to. Colour and scissor
// changes make no entry of their own; they are held here and copied into each draw recorded after
// them. Because of that, every entry can be replayed alone, skipped or reordered, which the
// partial redraws of frame.cpp depend on. Replay goes either through drawops and drawopsclipped,
// which run a whole list, or through opscissor and drawopin, which take one draw at a time in the
// caller's order.
std::vector<drawop>* battleops = nullptr;

namespace {

// The recording's colour and scissor box in force.
f32 reccolour[4] = {1, 1, 1, 1};
i32 recscissored = 0;
f32 recbox[4] = {0, 0, 0, 0};

// Needs a recording under way, since battleops is used unchecked. The order of the values in v is
// a contract with opbounds and makeop, which read them back by index.
void record(i32 kind, i32 file, i32 spr, i32 mode, std::initializer_list<f32> v, const char* text = nullptr) {
    drawop o;
    // Zeroes padding, unused values and the tail of the text too, because sameop in frame.cpp
    // compares whole entries byte by byte.
    std::memset(&o, 0, sizeof o);
    o.kind = kind;
    o.file = file, o.spr = spr, o.mode = mode;
    i32 k = 0;
    for (f32 x : v) o.v[k++] = x;
    std::memcpy(o.colour, reccolour, sizeof reccolour);
    o.scissored = recscissored;
    // Without a scissor the box stays zero; a stale box copied here would make two equal draws
    // compare as different.
    if (recscissored) std::memcpy(o.box, recbox, sizeof recbox);
    // A longer text is cut, and the last byte stays zero from the memset.
    if (text) std::strncpy(o.text, text, sizeof o.text - 1);
    battleops->push_back(o);
}

}  // namespace

// Does not empty the list, so a caller that reuses one clears it first. The list must outlive the
// recording. Recordings do not nest: a second call would redirect the draws of the first.
void beginrecording(std::vector<drawop>* list) {
    battleops = list;
    reccolour[0] = reccolour[1] = reccolour[2] = reccolour[3] = 1;
    recscissored = 0;
}

// The recorded colour is kept, so that drawopscolour can still set it after the replay.
void endrecording() { battleops = nullptr; }

void bs_color(f32 r, f32 g, f32 b, f32 a) {
    if (!battleops) {
        DrawColor(r, g, b, a);
        return;
    }
    reccolour[0] = r, reccolour[1] = g, reccolour[2] = b, reccolour[3] = a;
}

void bs_sprite(i32 file, i32 spr, i32 mode, f32 x, f32 y, f32 w, f32 h) {
    if (battleops)
        record(OP_SPRITE, file, spr, mode, {x, y, w, h});
    else
        DrawSprite(file, spr, mode, x, y, w, h);
}

void bs_spriteadv(i32 file, i32 spr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 u) {
    if (battleops)
        record(OP_SPRITEADV, file, spr, mode, {x, y, w, h, u});
    else
        DrawSpriteAdvanced(file, spr, mode, x, y, w, h, u, 1);
}

void bs_csprite(i32 file, i32 spr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle) {
    if (battleops)
        record(OP_CSPRITE, file, spr, mode, {x, y, w, h, angle});
    else
        DrawCSpriteQueued(file, spr, mode, x, y, w, h, angle);
}

void bs_colrect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a) {
    if (!battleops) {
        DrawColRect(x, y, w, h, r, g, b, a);
        return;
    }
    record(OP_COLRECT, 0, 0, 0, {x, y, w, h, r, g, b, a});
    // A sprite recorded next without a bs_color of its own therefore takes the rectangle's colour,
    // as it would when drawn at once.
    reccolour[0] = r, reccolour[1] = g, reccolour[2] = b, reccolour[3] = a;  // DrawColRect leaves it
}

void bs_frame(f32 x, f32 y, f32 w, f32 h, f32 t) {
    if (battleops)
        record(OP_FRAME, 0, 0, 0, {x, y, w, h, t});
    else
        DrawFrame(x, y, w, h, t);
}

// The box is kept in gui units and turned into window pixels only at replay.
void bs_scissoron(f32 x, f32 y, f32 w, f32 h) {
    if (!battleops) {
        ScissorOn(x, y, w, h);
        return;
    }
    recscissored = 1;
    recbox[0] = x, recbox[1] = y, recbox[2] = w, recbox[3] = h;
}

void bs_scissoroff() {
    if (!battleops) {
        ScissorOff();
        return;
    }
    recscissored = 0;
}

void bs_text(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a, f32 width) {
    if (battleops)
        record(OP_TEXT, 0, 0, 0, {x, y, size, r, g, b, a, width}, text);
    else
        DrawColTextLen(x, y, size, text, r, g, b, a, width);
}

// Gives r as x0, y0, x1, y1 in gui units. A plain sprite at (10, 20) of 30 by 40 gives 8, 18, 42,
// 62 with the margin.
void opbounds(const drawop& o, f32 r[4]) {
    const f32* v = o.v;
    f32 x0 = v[0], y0 = v[1], x1 = v[0] + v[2], y1 = v[1] + v[3];
    switch (o.kind) {
        case OP_CSPRITE: {  // turned about its centre: within the circle through its corners
            // Half the diagonal covers every angle: a sprite of 6 by 8 reaches at most 5 from its
            // centre.
            const f32 d = 0.5f * std::sqrt(v[2] * v[2] + v[3] * v[3]);
            x0 = v[0] - d, x1 = v[0] + d, y0 = v[1] - d, y1 = v[1] + d;
            break;
        }
        case OP_FRAME:
            x0 -= v[4], y0 -= v[4], x1 += v[4], y1 += v[4];
            break;
        case OP_TEXT:  // cut to its width (DrawColTextLen)
            // Reaches from one text size above y to two below it: size 10 at y 100 spans 90 to
            // 120.
            x0 = v[0], x1 = v[0] + v[7], y0 = v[1] - v[2], y1 = v[1] + 2 * v[2];
            break;
        default:
            break;
    }
    // Negative sizes are put in order before the scissor cut; done after it, the swap would turn
    // an empty intersection into a real area.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (o.scissored) {
        x0 = std::max(x0, o.box[0]), y0 = std::max(y0, o.box[1]);
        x1 = std::min(x1, o.box[0] + o.box[2]), y1 = std::min(y1, o.box[1] + o.box[3]);
    }
    // Two pixels beyond every draw: the window-left frame loop showed quads reaching a pixel past
    // bounds of one pixel, so the damage keeps the wider margin for every kind of draw.
    const f32 m = 2.0f;
    r[0] = x0 - m, r[1] = y0 - m, r[2] = x1 + m, r[3] = y1 + m;
}

namespace {

// The scissor box o is drawn in cut to clip, window pixels as ScissorOn makes them; false when
// nothing of it is left.
bool clippedbox(const drawop& o, const layerrect& clip, i32 b[4]) {
    i32 x0 = clip.x0, y0 = clip.y0, x1 = clip.x1, y1 = clip.y1;
    if (o.scissored) {
        const f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
        const f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
        // Each value is cut to a whole pixel by itself, so the right edge is the sum of two
        // truncated numbers: at scale 1.5, x 5 and width 5 give 7 + 7 = 14, not 15.
        const i32 bx = static_cast<i32>(o.box[0] * sx), by = static_cast<i32>(o.box[1] * sy);
        const i32 bw = static_cast<i32>(o.box[2] * sx), bh = static_cast<i32>(o.box[3] * sy);
        x0 = std::max(x0, bx), y0 = std::max(y0, by);
        x1 = std::min(x1, bx + bw), y1 = std::min(y1, by + bh);
    }
    b[0] = x0, b[1] = y0, b[2] = x1 - x0, b[3] = y1 - y0;
    return x1 > x0 && y1 > y0;
}

// Sets the recorded colour before the kinds that draw in the current one; rectangles and texts
// carry theirs in v. The scissor must already be set by the caller.
void makeop(const drawop& o) {
    const f32* v = o.v;
    switch (o.kind) {
        case OP_SPRITE:
            DrawColor(o.colour[0], o.colour[1], o.colour[2], o.colour[3]);
            DrawSprite(o.file, o.spr, o.mode, v[0], v[1], v[2], v[3]);
            break;
        case OP_SPRITEADV:
            DrawColor(o.colour[0], o.colour[1], o.colour[2], o.colour[3]);
            DrawSpriteAdvanced(o.file, o.spr, o.mode, v[0], v[1], v[2], v[3], v[4], 1);
            break;
        case OP_CSPRITE:
            DrawColor(o.colour[0], o.colour[1], o.colour[2], o.colour[3]);
            DrawCSpriteQueued(o.file, o.spr, o.mode, v[0], v[1], v[2], v[3], v[4]);
            break;
        case OP_COLRECT:
            DrawColRect(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            break;
        case OP_FRAME:
            DrawColor(o.colour[0], o.colour[1], o.colour[2], o.colour[3]);
            DrawFrame(v[0], v[1], v[2], v[3], v[4]);
            break;
        case OP_TEXT:
            DrawColTextLen(v[0], v[1], v[2], o.text, v[3], v[4], v[5], v[6], v[7]);
            break;
        default:
            break;
    }
}

// With which, only the listed entries are made, in its order; without it, all of them. With clip,
// boxes are set in window pixels; without it, ScissorOn takes them in gui units.
void makeops(const std::vector<drawop>& ops, const std::vector<i32>* which, const layerrect* clip) {
    i32 scissored = 0;
    f32 box[4] = {0, 0, 0, 0};
    // Matches no real box, as clippedbox accepts only positive sizes, so the first draw sets its
    // box.
    i32 cbox[4] = {-1, -1, -1, -1};
    if (clip) DrawScissorTest(true);
    const size_t n = which ? which->size() : ops.size();
    for (size_t k = 0; k < n; k++) {
        const drawop& o = ops[which ? static_cast<size_t>((*which)[k]) : k];
        if (clip) {
            i32 b[4];
            if (!clippedbox(o, *clip, b)) continue;
            if (std::memcmp(b, cbox, sizeof b) != 0) {
                DrawScissorBox(b[0], b[1], b[2], b[3]);
                std::memcpy(cbox, b, sizeof b);
            }
        } else if (o.scissored != scissored || (scissored && std::memcmp(o.box, box, sizeof box) != 0)) {
            if (o.scissored)
                ScissorOn(o.box[0], o.box[1], o.box[2], o.box[3]);
            else
                ScissorOff();
            scissored = o.scissored;
            std::memcpy(box, o.box, sizeof box);
        }
        makeop(o);
    }
    // On the clipped path scissored stays 0 and the scissor test is left on; redrawrects turns it
    // off after its last rectangle.
    if (scissored) ScissorOff();
    // Leaves the colour that the recorded calls ended with, as if they had been drawn at once.
    drawopscolour();
}

}  // namespace

void drawops(const std::vector<drawop>& ops, const std::vector<i32>* which) { makeops(ops, which, nullptr); }

void drawopsclipped(const std::vector<drawop>& ops, const std::vector<i32>& which, const layerrect& clip) {
    makeops(ops, &which, &clip);
}

void drawopscolour() { DrawColor(reccolour[0], reccolour[1], reccolour[2], reccolour[3]); }

namespace {

// The scissor state drawopin last set (on, x, y, w, h), valid while nothing else changed it.
bool inknown = false;
i32 inbox[5] = {0, 0, 0, 0, 0};

}  // namespace

// Must be called after anything else touches the scissor, or drawopin may skip a change that is
// needed. redrawrects calls it before its loop and after each piece of ground put back.
void drawopsforget() { inknown = false; }

void drawopin(const drawop& o, const i32 box[4]) {
    i32 b[5] = {1, box[0], box[1], box[2], box[3]};
    // An x and width of -1 are opscissor's sign for no scissor; all zeros give that state one form
    // to compare with inbox.
    if (b[1] == -1 && b[3] == -1) b[0] = b[1] = b[2] = b[3] = b[4] = 0;
    if (!inknown || std::memcmp(b, inbox, sizeof b) != 0) {
        if (b[0]) DrawScissorBox(b[1], b[2], b[3], b[4]);
        // Moving from one box to another leaves the test on, so only the box is sent.
        if (!inknown || b[0] != inbox[0]) DrawScissorTest(b[0] != 0);
        std::memcpy(inbox, b, sizeof b);
        inknown = true;
    }
    makeop(o);
}

// Gives the box as x, y, width, height for a group's key and later for drawopin. It is false only
// when clip leaves nothing of the draw; an unscissored draw without clip gets four times -1.
bool opscissor(const drawop& o, const layerrect* clip, i32 b[4]) {
    if (clip) return clippedbox(o, *clip, b);
    if (!o.scissored) {
        b[0] = b[1] = b[2] = b[3] = -1;
        return true;
    }
    const f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    const f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    b[0] = static_cast<i32>(o.box[0] * sx), b[1] = static_cast<i32>(o.box[1] * sy);
    b[2] = static_cast<i32>(o.box[2] * sx), b[3] = static_cast<i32>(o.box[3] * sy);
    return true;
}
