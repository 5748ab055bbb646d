// One battle frame's first steps: the layout, the ground picture with its pieces of wall, and the
// clouds and flames that rise from cells.
#include <cmath>
#include <cstdio>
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

layercache groundlayer;
bool gridincache = false;  // this frame's grid came with the kept picture of the ground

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

// The frame, the ground and (unless particles lie between them) the grid from the kept picture, or
// drawn and kept. Only over the ground image: it covers the whole view, so the picture never holds
// what lay under it. False when drawing must go on the usual way.
bool drawkeptground() {
    if (!fight_cacheground || !fight_drawground || !layercacheusable()) return false;
    if (fight_screenx != 0 || fight_screeny != 0 || fight_screenw != static_cast<f32>(gui_xres) ||
        fight_screenh != static_cast<f32>(gui_yres))
        return false;
    char path[FILEPATH_SIZE + 32];
    datafile(path, battlegroundimage(fight_xpos, fight_ypos));
    const i32 e = maketemptex(path, 1, 1);
    if (e < 0 || temptex[e] == 0) return false;  // no image: the view shows what lies under it
    if (opengl_screweduptextures) layerforget(&groundlayer);
    const bool withgrid = fight_drawgrid && !particlesunderfigures();
    const std::vector<u8> key = groundkey(path, temptex[e], withgrid);
    if (layerrestore(&groundlayer, key)) {
        fight_groundrestored++;
    } else {
        DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
        drawbattleground();
        if (withgrid) drawbattlegrid();
        layerkeep(&groundlayer, key);
    }
    DrawColor(1, 1, 1, 1);
    gridincache = withgrid;
    return true;
}

}  // namespace

void drawbattleframes(i32 showlog) {
    setfightscale(0);
    placebattleframes(showlog);
    gridincache = false;
    if (drawkeptground()) return;
    DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
    drawbattleground();
}

bool takegridfromground() {
    const bool kept = gridincache;
    gridincache = false;
    return kept;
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
