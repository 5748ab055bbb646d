// One battle frame's first steps: the layout, the ground picture with its pieces of wall, and the
// clouds and flames that rise from cells.
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "base/drawbatch.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "battle/battlefield.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "gui/gui.h"
#include "gui/layercache.h"
#include "gui/particles.h"
#include "gui/primitives.h"
#include "gui/temptex.h"
#include "world/ground.h"
#include "world/square.h"
#include "world/temperature.h"
#include "world/terrain.h"

const char* battlegroundimage(i32 x, i32 y) {
    const i32 g = getground(x, y), t = getterrain(x, y);
    const u32 tf = t >= 0 && t < MAXTERRAIN ? terrdata[static_cast<size_t>(t)].flags : 0;
    if (t >= 0 && (tf & TF_MOUNTAIN)) return "batmount.tga";
    if (g == 5 || g == 11 || g == 13) return "batmount.tga";
    if (g == 3) return "batsand.tga";
    if (g == 2) return "batsavanna.tga";
    if (issnowy(x, y)) return "batsnow.tga";
    if (g == 7 && t >= 0 && (tf & TF_WATER)) return "mapwater.tga";
    if (g == 8) return "mapdeep.tga";
    if (t == 168) return "batmount.tga";
    if (g == 12) return "batlava.tga";
    if (g == 15) return "batflames.tga";
    if (g == 14) return "batclouds.tga";
    if (g == 16) return "batvoid.tga";
    return "batgrass.tga";
}

i32 fight_cacheground = 1;
i32 fight_groundrestored = 0;

namespace {

// The kept picture: the ground (with or without the grid) and the first draws of the figures'
// passes of some earlier frame, which the picture shows over it.
layercache groundlayer;
std::vector<u8> keptground;   // the ground's key of the picture, empty none
std::vector<drawop> keptops;  // the figures' draws in the picture
// The last frame's ground key and figures' draws: a picture is kept only of what stayed the same
// from one frame to the next, so that a scroll or a slide does not pay a copy every frame.
std::vector<u8> lastground;
std::vector<drawop> lastops;
bool pending = false;        // this frame's ground waits to be drawn with the figures
std::vector<u8> pendingkey;  // its key

template <typename T>
void putkey(std::vector<u8>* k, const T& v) {
    const u8* b = reinterpret_cast<const u8*>(&v);
    k->insert(k->end(), b, b + sizeof v);
}

// Particles drawn under the figures, over the ground and grid: the grid must then be drawn after them.
bool particlesunderfigures() {
    for (i32 i = 0; i <= highestparticle2d; i++) {
        const particlerec& p = particle2d[i];
        if (p.type != -1 && p.size > 0 && (p.type & PART_FRONT)) return true;
    }
    return false;
}

// Everything the ground layer's picture depends on: window and view, zoom and scroll, the field's
// size and cells, the ground image and whether the grid is in it.
std::vector<u8> groundkey(const char* path, i32 tex, bool withgrid) {
    std::vector<u8> k;
    k.reserve(64 + static_cast<size_t>(bgwidth * bgheight) * 3);
    for (i32 v : {xres, yres, gui_xres, gui_yres, bgwidth, bgheight, tex, withgrid ? 1 : 0}) putkey(&k, v);
    for (f32 v : {fight_screenx, fight_screeny, fight_screenw, fight_screenh, fightscale, fight_xoffs, fight_yoffs})
        putkey(&k, v);
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            const bgsquarerec& c = bgsquare[x * BGMAXHEIGHT + y];
            putkey(&k, c.ground);
            putkey(&k, static_cast<u8>(c.flags & (BG_MIRRORWALL | BG_TORMENTWALL | BG_TORMENTPOST)));
        }
    k.insert(k.end(), path, path + strlen(path));
    return k;
}

std::vector<u8> picturekey(const std::vector<u8>& ground, const drawop* o, size_t n) {
    std::vector<u8> k = ground;
    const u8* b = reinterpret_cast<const u8*>(o);
    k.insert(k.end(), b, b + n * sizeof(drawop));
    return k;
}

bool sameops(const drawop* a, const drawop* b, size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(drawop)) == 0;
}

void drawgroundlive(bool withgrid) {
    DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
    drawbattleground();
    if (withgrid) drawbattlegrid();
    DrawColor(1, 1, 1, 1);
}

// Puts back the kept picture when it shows the ground of key and the first draws of ops (all of
// its own draws); the number of draws it holds, or -1 when it does not fit.
i64 restore(const std::vector<u8>& key, const std::vector<drawop>& ops) {
    const size_t held = keptops.size();
    if (keptground.empty() || keptground != key || ops.size() < held || !sameops(ops.data(), keptops.data(), held))
        return -1;
    if (!layerrestore(&groundlayer, picturekey(keptground, keptops.data(), held))) return -1;
    fight_groundrestored++;
    // The colour and the scissor box the picture's last draws left in force.
    const drawop* colour = nullptr;
    const drawop* scissor = nullptr;
    for (size_t i = held; i-- > 0 && !(colour && scissor);) {
        const drawop& o = keptops[i];
        if (!colour && o.kind == OP_COLOR) colour = &o;
        if (!scissor && (o.kind == OP_SCISSORON || o.kind == OP_SCISSOROFF)) scissor = &o;
    }
    if (colour)
        DrawColor(colour->v[0], colour->v[1], colour->v[2], colour->v[3]);
    else
        DrawColor(1, 1, 1, 1);
    if (scissor && scissor->kind == OP_SCISSORON) drawops(scissor, 1);
    return static_cast<i64>(held);
}

// Keeps the window as it is now: the ground of key and the first n draws of ops.
void keep(const std::vector<u8>& key, const std::vector<drawop>& ops, size_t n) {
    keptops.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(n));
    keptground = key;
    if (!layerkeep(&groundlayer, picturekey(keptground, keptops.data(), n))) keptground.clear();
}

// The key of this frame's ground when it can be kept as a picture: drawn over the whole view from
// an image that exists, so the picture never holds what lay under it.
bool groundcanbekept(bool withgrid, std::vector<u8>* key) {
    if (!fight_cacheground || !fight_drawground || !layercacheusable()) return false;
    if (fight_screenx != 0 || fight_screeny != 0 || fight_screenw != static_cast<f32>(gui_xres) ||
        fight_screenh != static_cast<f32>(gui_yres))
        return false;
    char path[FILEPATH_SIZE + 32];
    datafile(path, battlegroundimage(fight_xpos, fight_ypos));
    const i32 e = maketemptex(path, 1, 1);
    if (e < 0 || temptex[e] == 0) return false;
    if (opengl_screweduptextures) {
        layerforget(&groundlayer);
        keptground.clear();
    }
    *key = groundkey(path, temptex[e], withgrid);
    return true;
}

}  // namespace

void drawbattleframes(i32 showlog) {
    setfightscale(0);
    placebattleframes(showlog);
    pending = false;
    if (!particlesunderfigures()) {
        // The ground is drawn with the figures (drawallmen): the particles drawn between are none.
        if (groundcanbekept(fight_drawgrid != 0, &pendingkey)) {
            pending = true;
            return;
        }
    } else if (std::vector<u8> key; groundcanbekept(false, &key)) {
        // The particles lie between the ground and the grid: the ground alone is kept.
        static const std::vector<drawop> none;
        if (restore(key, none) < 0) {
            drawgroundlive(false);
            if (lastground == key) keep(key, none, 0);
        }
        lastground = key;
        lastops.clear();
        return;
    }
    DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
    drawbattleground();
}

void drawgroundandfigures(const std::vector<drawop>& ops) {
    if (!pending) {
        drawbattlegrid();
        drawops(ops.data(), ops.size());
        return;
    }
    pending = false;
    const i64 held = restore(pendingkey, ops);
    if (held >= 0) {
        drawops(ops.data() + held, ops.size() - static_cast<size_t>(held));
    } else {
        drawgroundlive(fight_drawgrid != 0);
        size_t stable = 0;
        if (lastground == pendingkey) {
            const size_t n = std::min(ops.size(), lastops.size());
            while (stable < n && sameops(&ops[stable], &lastops[stable], 1)) stable++;
        }
        drawops(ops.data(), stable);
        if (lastground == pendingkey) keep(pendingkey, ops, stable);
        drawops(ops.data() + stable, ops.size() - stable);
    }
    lastground = pendingkey;
    lastops = ops;
}

void drawbattleground() {
    if (!fight_drawground) {
        DrawColRect(fight_screenx, fight_screeny, fight_screenw, fight_screenh, 0.01f, 0.01f, 0.01f, 0.7f);
        return;
    }
    DrawColor(1, 1, 1, 1);
    char path[FILEPATH_SIZE + 32];
    datafile(path, battlegroundimage(fight_xpos, fight_ypos));
    DrawTGARect(path, 1, 1, fight_screenx, fight_screeny, fight_screenw, fight_screenh,
                -2 * fight_xoffs / fight_screenw, -2 * fight_yoffs / fight_screenh, 2, 2);
    const f32 left = fight_screenx + fight_xoffs;
    if (left > 0) DrawColRect(fight_screenx, fight_screeny, left, fight_screenh, 0, 0, 0, 0.5f);
    const f32 right = static_cast<f32>(bgwidth - 1) * fightscale + fight_screenx + fight_xoffs + fightscale;
    if (right < fight_screenw) DrawColRect(right, fight_screeny, fight_screenw - right, fight_screenh, 0, 0, 0, 0.5f);
    DrawColor(1, 1, 1, 1);
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            const bgsquarerec& c = bgsquare[x * BGMAXHEIGHT + y];
            if (c.ground < 0) continue;
            f32 sx, sy;
            armypos2screencoord(x, y, &sx, &sy);
            if (sx + fightscale < 0 || sx > fight_screenw) continue;  // outside the view
            DrawSprite(35, c.ground, 4, sx, sy, fightscale, fightscale);
            if (c.flags & BG_MIRRORWALL) DrawSprite(35, 23, 4, sx, sy, fightscale, fightscale);
            if (c.flags & BG_TORMENTPOST)
                DrawSprite(35, 25, 4, sx, sy, fightscale, fightscale);
            else if (c.flags & BG_TORMENTWALL)
                DrawSprite(35, 24, 4, sx, sy, fightscale, fightscale);
        }
}

// The cell grid, the first pass of drawallmen.
void drawbattlegrid() {
    if (!fight_drawgrid) return;
    if (fight_drawground) DrawColor(0, 0, 0, 1);
    for (i32 y = bgheight - 1; y >= 0; y--)
        for (i32 x = 0; x < bgwidth; x++) {
            f32 sx, sy;
            armypos2screencoord(x, y, &sx, &sy);
            if (sx + fightscale < 0 || sx > fight_screenw) continue;
            if (fight_drawground) {
                DrawSprite(27, 23, 14, sx, sy, fightscale, fightscale);
                continue;
            }
            const u32 f = bgsquare[x * BGMAXHEIGHT + y].flags;
            if (f & BG_BLOCKED)
                DrawColRect(sx + 1, sy + 1, fightscale - 2, fightscale - 2, 1, 0, 0, 0.1f);
            else if (f & BG_BATTLEMENT)
                DrawColRect(sx + 1, sy + 1, fightscale - 2, fightscale - 2, 1, 1, 1, 0.15f);
            else
                DrawColRect(sx + 1, sy + 1, fightscale - 2, fightscale - 2, 1, 1, 1, 0.05f);
        }
    DrawColor(1, 1, 1, 1);
}

void animateallclouds(i32 dt) {
    static i32 countdown = 0;
    if (mainevent_freezeparticles) return;
    countdown -= dt;
    if (countdown > 0) return;
    countdown = 100;
    for (i32 y = 0; y < bgheight; y++)
        for (i32 x = 0; x < bgwidth; x++) {
            const u32 f = bgsquare[x * BGMAXHEIGHT + y].flags;
            if (!(f & (BG_POISON | BG_FLAMES))) continue;
            f32 sx, sy;
            armypos2screencoord(x, y, &sx, &sy);
            if (f & BG_POISON) drawvisfx(168, sx + 0.5f * fightscale, sy);
            if (f & BG_FLAMES) drawvisfx(208, sx + 0.5f * fightscale, sy);
        }
}

void drawbattlescreen(i32 dt) {
    drawbattleframes(1);
    DrawAllParticles2D(1, 1, 1);
    static std::vector<drawop> list;
    list.clear();
    if (pending) battleops = &list;
    drawallmen(-1, -1, dt);
    drawallflywepspr();
    drawbattletext();
    drawbattleinfo();
    battleops = nullptr;
    if (pending) drawgroundandfigures(list);
}
