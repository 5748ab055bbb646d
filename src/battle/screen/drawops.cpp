// The battle screen's draws, made at once or recorded into a list that is made later, partly
// from the kept picture of the ground (frame.cpp).
#include <cstring>

#include "base/drawbatch.h"
#include "base/spritedraw.h"
#include "battle/screen/battlescreen.h"
#include "gui/primitives.h"

std::vector<drawop>* battleops = nullptr;

namespace {

drawop newop(i32 kind) {
    drawop o;
    std::memset(&o, 0, sizeof o);
    o.kind = kind;
    return o;
}

void record(i32 kind, i32 file, i32 spr, i32 mode, std::initializer_list<f32> v) {
    drawop o = newop(kind);
    o.file = file, o.spr = spr, o.mode = mode;
    i32 k = 0;
    for (f32 x : v) o.v[k++] = x;
    battleops->push_back(o);
}

}  // namespace

void bs_color(f32 r, f32 g, f32 b, f32 a) {
    if (battleops)
        record(OP_COLOR, 0, 0, 0, {r, g, b, a});
    else
        DrawColor(r, g, b, a);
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
        DrawCSprite(file, spr, mode, x, y, w, h, angle);
}

void bs_colrect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a) {
    if (battleops)
        record(OP_COLRECT, 0, 0, 0, {x, y, w, h, r, g, b, a});
    else
        DrawColRect(x, y, w, h, r, g, b, a);
}

void bs_frame(f32 x, f32 y, f32 w, f32 h, f32 t) {
    if (battleops)
        record(OP_FRAME, 0, 0, 0, {x, y, w, h, t});
    else
        DrawFrame(x, y, w, h, t);
}

void bs_scissoron(f32 x, f32 y, f32 w, f32 h) {
    if (battleops)
        record(OP_SCISSORON, 0, 0, 0, {x, y, w, h});
    else
        ScissorOn(x, y, w, h);
}

void bs_scissoroff() {
    if (battleops)
        record(OP_SCISSOROFF, 0, 0, 0, {});
    else
        ScissorOff();
}

void bs_text(f32 x, f32 y, f32 size, const char* text, f32 r, f32 g, f32 b, f32 a, f32 width) {
    if (!battleops) {
        DrawColTextLen(x, y, size, text, r, g, b, a, width);
        return;
    }
    drawop o = newop(OP_TEXT);
    const f32 v[8] = {x, y, size, r, g, b, a, width};
    std::memcpy(o.v, v, sizeof v);
    std::strncpy(o.text, text, sizeof o.text - 1);
    battleops->push_back(o);
}

void drawops(const drawop* o, size_t n) {
    for (size_t i = 0; i < n; i++, o++) {
        const f32* v = o->v;
        switch (o->kind) {
            case OP_COLOR:
                DrawColor(v[0], v[1], v[2], v[3]);
                break;
            case OP_SPRITE:
                DrawSprite(o->file, o->spr, o->mode, v[0], v[1], v[2], v[3]);
                break;
            case OP_SPRITEADV:
                DrawSpriteAdvanced(o->file, o->spr, o->mode, v[0], v[1], v[2], v[3], v[4], 1);
                break;
            case OP_CSPRITE:
                DrawCSprite(o->file, o->spr, o->mode, v[0], v[1], v[2], v[3], v[4]);
                break;
            case OP_COLRECT:
                DrawColRect(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                break;
            case OP_FRAME:
                DrawFrame(v[0], v[1], v[2], v[3], v[4]);
                break;
            case OP_SCISSORON:
                ScissorOn(v[0], v[1], v[2], v[3]);
                break;
            case OP_SCISSOROFF:
                ScissorOff();
                break;
            case OP_TEXT:
                DrawColTextLen(v[0], v[1], v[2], o->text, v[3], v[4], v[5], v[6], v[7]);
                break;
            default:
                break;
        }
    }
}
