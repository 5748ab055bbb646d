// One battle frame's first steps: the layout, the ground picture with its pieces of wall, and the
// clouds and flames that rise from cells.
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/drawbatch.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "base/sprites.h"
#include "battle/battlefield.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "gui/draw.h"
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
i32 fight_windowleft = 0;

namespace {

// The kept picture (one at a time): the ground alone while particles lie between it and the
// figures, else the composite below.
layercache groundlayer;
// The composite's ground and grid alone, copied into the rectangles drawn again.
layercache groundbase{FRAMECOPY_LAYERBASE, 0, 0, false, {}};
// The last frame's ground key: a picture is kept only of a ground that stayed the same from one
// frame to the next, so that a scroll or a slide does not pay a copy every frame.
std::vector<u8> lastground;
// The kept composite: the window as the last kept frame showed it (the ground, the grid and every
// draw of the passes) under the ground's key. Later frames put it back and draw again only the
// rectangles in which their draws differ from the ones it shows.
std::vector<u8> shownground;   // the ground's key of the composite, empty none
std::vector<drawop> shownops;  // the draws it shows
// The window as the last frame drew it, before what the frame loop drew over it: the ground's key
// and the draws. The kept composite is brought up to date only when a frame puts it back, so a
// frame drawn over the window left as it was copies nothing into it.
std::vector<u8> windowground;
std::vector<drawop> windowops;

bool pending = false;        // this frame's ground waits to be drawn with the figures
std::vector<u8> pendingkey;  // its key

// The window kept across frames. inwindow: the window holds the kept composite (shownops) and,
// over it, only what was drawn inside the rectangles overdrawn since; leave: the frame loop left
// the window so for the next frame; keptwindow: this frame began with the window left so.
bool inwindow = false, leave = false, keptwindow = false;
bool measuring = false;            // the draws after the battle frame are being bounded
u32 suspensions0 = 0;              // batch_suspensions when they began
std::vector<layerrect> overdrawn;  // the window rectangles drawn over the composite after it

// A window left as it was holds the last frame: a frame that cannot draw over it only where it
// changed clears it first, as the frame loop would have.
void clearleftwindow() {
    if (!keptwindow) return;
    keptwindow = false;
    layerclearrect({0, 0, xres, yres});
    DrawScissorTest(false);
}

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

bool sameop(const drawop& a, const drawop& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool overlap(const f32 a[4], const f32 b[4]) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

void drawgroundlive(bool withgrid) {
    DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
    drawbattleground();
    if (withgrid) drawbattlegrid();
    DrawColor(1, 1, 1, 1);
}

// The key of this frame's ground when it can be kept as a picture: drawn over the whole view from
// an image that exists, so the picture never holds what lay under it.
bool groundcanbekept(bool withgrid, std::vector<u8>* key) {
    if (!fight_cacheground || !fight_drawground || !layercacheusable() || !layerdrawingwindow()) return false;
    if (fight_screenx != 0 || fight_screeny != 0 || fight_screenw != static_cast<f32>(gui_xres) ||
        fight_screenh != static_cast<f32>(gui_yres))
        return false;
    char path[FILEPATH_SIZE + 32];
    datafile(path, battlegroundimage(fight_xpos, fight_ypos));
    const i32 e = maketemptex(path, 1, 1);
    if (e < 0 || temptex[e] == 0) return false;
    if (opengl_screweduptextures) {
        layerforget(&groundlayer);
        layerforget(&groundbase);
        shownground.clear();
        windowground.clear();
        inwindow = false;
    }
    *key = groundkey(path, temptex[e], withgrid);
    return true;
}

// The window pixels the draw o may change, added to d.
void adddamage(const drawop& o, std::vector<layerrect>* d) {
    f32 b[4];
    opbounds(o, b);
    const f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    const f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    layerrect r{static_cast<i32>(std::floor(std::max(b[0] * sx, -1.0f))),
                static_cast<i32>(std::floor(std::max(b[1] * sy, -1.0f))),
                static_cast<i32>(std::ceil(std::min(b[2] * sx, static_cast<f32>(xres) + 1))),
                static_cast<i32>(std::ceil(std::min(b[3] * sy, static_cast<f32>(yres) + 1)))};
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0), r.x1 = std::min(r.x1, xres), r.y1 = std::min(r.y1, yres);
    if (r.x1 > r.x0 && r.y1 > r.y0) d->push_back(r);
}

i64 rectarea(const layerrect& r) { return static_cast<i64>(r.x1 - r.x0) * (r.y1 - r.y0); }

layerrect rectunion(const layerrect& a, const layerrect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The rectangles in which the picture of the draws now differs from that
// of the draws before: those of every draw not matched between the two lists. Matched draws are
// equal and keep their order, so every pixel outside the rectangles is made by the same draws in
// the same order. A draw changed in place, inserted or removed is found by looking a few draws ahead.
// Rectangles that overlap enough or nearly touch along a side are drawn as one.
void damagedrects(const std::vector<drawop>& before, const std::vector<drawop>& now, std::vector<layerrect>* d) {
    d->clear();
    constexpr size_t AHEAD = 8;
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (sameop(before[i], now[j])) {
            i++, j++;
            continue;
        }
        size_t k = 1;
        if (!(i + 1 < before.size() && j + 1 < now.size() && sameop(before[i + 1], now[j + 1]))) {
            while (k <= AHEAD && j + k < now.size() && !sameop(before[i], now[j + k])) k++;
            if (k <= AHEAD && j + k < now.size()) {  // inserted draws
                for (; k > 0; k--) adddamage(now[j++], d);
                continue;
            }
            for (k = 1; k <= AHEAD && i + k < before.size() && !sameop(before[i + k], now[j]); k++) {
            }
            if (k <= AHEAD && i + k < before.size()) {  // removed draws
                for (; k > 0; k--) adddamage(before[i++], d);
                continue;
            }
        }
        adddamage(before[i++], d);  // changed in place
        adddamage(now[j++], d);
    }
    for (; i < before.size(); i++) adddamage(before[i], d);
    for (; j < now.size(); j++) adddamage(now[j], d);
    // Two rectangles are joined while the box around both costs at most 64 pixels more than the two.
    std::vector<layerrect>& v = *d;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < v.size(); a++)
            for (size_t b = a + 1; b < v.size(); b++) {
                const layerrect u = rectunion(v[a], v[b]);
                if (rectarea(u) > rectarea(v[a]) + rectarea(v[b]) + 64) continue;
                v[a] = u;
                v[b] = v.back();
                v.pop_back();
                merged = true;
                b = a;  // the rectangle grew: compare it with all again
            }
    }
    if (d->size() > 64) {  // past so many, one box costs fewer passes over the cells
        layerrect u = d->front();
        for (const layerrect& r : *d) u = rectunion(u, r);
        d->assign(1, u);
    }
}

// One draw of the rectangles' redrawing: the ground and grid put back in rects[rect] (op -1), or
// ops[op], cut to rects[rect] unless it lies wholly inside it (rect -1).
struct redraw {
    i32 op, rect;
    i32 group;  // draws of one group share their GL state: texture, mode and scissor box
    i32 look;   // draws of one look share their texture and mode (the scissor box apart)
    i32 level;  // drawn in order of level, look, group, then seq
    i32 seq;    // the order of the plain sequence (each rectangle in turn)
    f32 b[4];   // the window pixels it may change (x0, y0, x1, y1)
};

// The GL state shared by the draws of a group: the kind of draw, the sprite and mode, and the
// window scissor box as opscissor gives it (all -2 in a look's key, which leaves the box apart).
struct groupkey {
    i32 kind, file, spr, mode, s[4];
};

// The groups and looks of one redrawing, numbered in the order first met. A key is found through
// its sprite's flat index (file * SPRPERFILE + number), the slot of the draws without a sprite of
// their own (texts, boxes and frames share the text's texture) or that of the put-back ground;
// the keys of one slot are chained.
constexpr size_t SPRITESLOTS = static_cast<size_t>(SPRFILES) * SPRPERFILE;
std::vector<groupkey> groups;  // by number
std::vector<i32> groupnext;    // by number: the key met before it in its slot, -1 none
std::vector<i32> grouphead;    // by slot: the key met last, -1 none

size_t groupslot(const groupkey& k) {
    if (k.kind > 0 && k.file >= 0 && k.file < SPRFILES && k.spr >= 0 && k.spr < SPRPERFILE)
        return static_cast<size_t>(k.file) * SPRPERFILE + static_cast<size_t>(k.spr);
    return SPRITESLOTS + (k.kind < 0 ? 0 : 1);
}

void cleargroups() {
    if (grouphead.empty()) grouphead.assign(SPRITESLOTS + 2, -1);
    for (const groupkey& k : groups) grouphead[groupslot(k)] = -1;
    groups.clear();
    groupnext.clear();
}

i32 groupof(const groupkey& k) {
    const size_t slot = groupslot(k);
    for (i32 g = grouphead[slot]; g >= 0; g = groupnext[static_cast<size_t>(g)])
        if (std::memcmp(&groups[static_cast<size_t>(g)], &k, sizeof k) == 0) return g;
    groups.push_back(k);
    groupnext.push_back(grouphead[slot]);
    grouphead[slot] = static_cast<i32>(groups.size() - 1);
    return grouphead[slot];
}

bool boxesmeet(const f32 a[4], const f32 b[4]) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

// The draws of the rectangles in an order that keeps every pair that may touch a pixel in common
// as the plain sequence has them (each rectangle put back, then the draws reaching into it), but
// brings draws of one GL state together, so that the queue sends them in few calls: a draw's level
// is the highest level of the earlier draws it meets, one more where their states differ.
void scheduleredraws(const std::vector<layerrect>& rects, const std::vector<drawop>& ops,
                     const std::vector<std::array<f32, 4>>& box, std::vector<redraw>* out) {
    const f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    const f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    cleargroups();
    std::vector<redraw>& d = *out;
    d.clear();
    for (size_t ri = 0; ri < rects.size(); ri++) {
        const layerrect& r = rects[ri];
        const f32 rb[4] = {static_cast<f32>(r.x0), static_cast<f32>(r.y0), static_cast<f32>(r.x1),
                           static_cast<f32>(r.y1)};
        redraw g{-1, static_cast<i32>(ri), groupof({0, 0, 0, 0, {0, 0, 0, 0}}), 0, 0, static_cast<i32>(d.size()), {}};
        g.look = g.group;
        std::memcpy(g.b, rb, sizeof rb);
        d.push_back(g);
        for (size_t i = 0; i < ops.size(); i++) {
            const f32 ob[4] = {box[i][0] * sx, box[i][1] * sy, box[i][2] * sx, box[i][3] * sy};
            if (!boxesmeet(ob, rb)) continue;
            const drawop& o = ops[i];
            const bool inside = ob[0] >= rb[0] && ob[1] >= rb[1] && ob[2] <= rb[2] && ob[3] <= rb[3];
            groupkey k{o.kind, o.file, o.spr, o.mode, {}};
            // Texts, boxes and frames share the text's texture; sprites have one each.
            if (o.kind == OP_TEXT || o.kind == OP_COLRECT || o.kind == OP_FRAME) k.kind = k.file = k.spr = k.mode = -1;
            groupkey look = k;
            look.s[0] = look.s[1] = look.s[2] = look.s[3] = -2;
            if (!opscissor(o, inside ? nullptr : &r, k.s)) continue;
            redraw e{static_cast<i32>(i),
                     inside ? -1 : static_cast<i32>(ri),
                     groupof(k),
                     groupof(look),
                     0,
                     static_cast<i32>(d.size()),
                     {}};
            if (inside) {
                std::memcpy(e.b, ob, sizeof ob);
            } else {
                e.b[0] = std::max(ob[0], rb[0]), e.b[1] = std::max(ob[1], rb[1]);
                e.b[2] = std::min(ob[2], rb[2]), e.b[3] = std::min(ob[3], rb[3]);
            }
            d.push_back(e);
        }
    }
    // The earlier draws a draw may meet are found through a grid of window cells: each cell lists
    // the draws that reach into it.
    constexpr i32 CELL = 64;
    const i32 gw = (xres + CELL - 1) / CELL, gh = (yres + CELL - 1) / CELL;
    static std::vector<std::vector<i32>> cells;
    static std::vector<size_t> seen;
    cells.resize(static_cast<size_t>(std::max(gw * gh, 1)));
    for (std::vector<i32>& c : cells) c.clear();
    seen.assign(d.size(), SIZE_MAX);
    const auto cellspan = [&](const f32 b[4], i32 c[4]) {
        c[0] = std::clamp(static_cast<i32>(b[0]) / CELL, 0, gw - 1),
        c[1] = std::clamp(static_cast<i32>(b[1]) / CELL, 0, gh - 1);
        c[2] = std::clamp(static_cast<i32>(b[2]) / CELL, 0, gw - 1),
        c[3] = std::clamp(static_cast<i32>(b[3]) / CELL, 0, gh - 1);
    };
    for (size_t j = 0; j < d.size(); j++) {
        i32 lv = 0, c[4];
        cellspan(d[j].b, c);
        for (i32 y = c[1]; y <= c[3]; y++)
            for (i32 x = c[0]; x <= c[2]; x++)
                for (const i32 k : cells[static_cast<size_t>(y * gw + x)]) {
                    const size_t i = static_cast<size_t>(k);
                    if (seen[i] == j) continue;
                    seen[i] = j;
                    if (boxesmeet(d[i].b, d[j].b)) lv = std::max(lv, d[i].level + (d[i].group != d[j].group ? 1 : 0));
                }
        d[j].level = lv;
        for (i32 y = c[1]; y <= c[3]; y++)
            for (i32 x = c[0]; x <= c[2]; x++) cells[static_cast<size_t>(y * gw + x)].push_back(static_cast<i32>(j));
    }
    std::sort(d.begin(), d.end(), [](const redraw& a, const redraw& b) {
        if (a.level != b.level) return a.level < b.level;
        if (a.look != b.look) return a.look < b.look;  // one texture bound for several boxes
        if (a.group != b.group) return a.group < b.group;
        return a.seq < b.seq;
    });
}

// Draws the frame again within each of the rectangles over the put-back composite: the ground and
// grid copied from their kept picture under basekey (or cleared as the frame was and drawn), then
// the draws that reach into it, cut to it by the scissor test, so that each pixel in it is the one
// a fresh frame gives (where rectangles overlap, the later one makes those pixels again).
void redrawrects(const std::vector<layerrect>& rects, const std::vector<drawop>& ops, bool withgrid,
                 const std::vector<u8>& basekey) {
    if (rects.empty()) return;
    static std::vector<std::array<f32, 4>> box;
    box.resize(ops.size());
    for (size_t i = 0; i < ops.size(); i++) opbounds(ops[i], box[i].data());
    if (layerrestorerect(&groundbase, basekey, {0, 0, 0, 0})) {
        // The kept ground and grid put back as draws: the whole redrawing is one run of draws.
        static std::vector<redraw> list;
        scheduleredraws(rects, ops, box, &list);
        drawopsforget();
        for (const redraw& e : list) {
            if (e.op >= 0) {  // in the scissor box of its group's key
                drawopin(ops[static_cast<size_t>(e.op)], groups[static_cast<size_t>(e.group)].s);
                continue;
            }
            layerrestorerect(&groundbase, basekey, rects[static_cast<size_t>(e.rect)]);
            drawopsforget();
        }
        drawopscolour();  // the colour as the draws leave it
        DrawScissorTest(false);
        return;
    }
    const f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    const f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    static std::vector<i32> which;
    for (const layerrect& r : rects) {
        const f32 clip[4] = {static_cast<f32>(r.x0) / sx, static_cast<f32>(r.y0) / sy, static_cast<f32>(r.x1) / sx,
                             static_cast<f32>(r.y1) / sy};
        layerclearrect(r);
        DrawScissorBox(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        DrawScissorTest(true);
        DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
        drawbattleground(clip);
        if (withgrid) drawbattlegrid(clip);
        DrawColor(1, 1, 1, 1);
        which.clear();
        for (size_t i = 0; i < ops.size(); i++)
            if (overlap(box[i].data(), clip)) which.push_back(static_cast<i32>(i));
        drawopsclipped(ops, which, r);
    }
    DrawScissorTest(false);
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
        key.push_back('G');
        clearleftwindow();
        if (layerrestore(&groundlayer, key)) {
            fight_groundrestored++;
            DrawColor(1, 1, 1, 1);
        } else {
            drawgroundlive(false);
            if (lastground == key) layerkeep(&groundlayer, key);
        }
        lastground = key;
        return;
    }
    clearleftwindow();
    DrawFrame(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 1.0f);
    drawbattleground();
}

void drawgroundandfigures(const std::vector<drawop>& ops) {
    if (!pending) {
        drawbattlegrid();
        drawops(ops, nullptr);
        return;
    }
    pending = false;
    const bool withgrid = fight_drawgrid != 0;
    std::vector<u8> key = pendingkey, basekey = pendingkey;
    key.push_back('C');  // the composite's pictures apart from the ground's alone
    basekey.push_back('B');
    static std::vector<layerrect> damage;
    i64 area = 0;
    // Past about half the window, drawing it all costs less than the copy and the rectangles.
    const i64 half = static_cast<i64>(xres) * yres / 2;
    if (keptwindow && windowground == pendingkey) {
        // A window left as it was already shows the last frame, and over it what was drawn after
        // it: nothing is put back, and those rectangles are drawn again too.
        damagedrects(windowops, ops, &damage);
        damage.insert(damage.end(), overdrawn.begin(), overdrawn.end());
        for (const layerrect& r : damage) area += rectarea(r);
        if (area <= half) {
            keptwindow = false;
            fight_windowleft++;
            redrawrects(damage, ops, withgrid, basekey);
            windowops = ops;
            inwindow = true;
            lastground = pendingkey;
            return;
        }
    }
    if (shownground == pendingkey) {
        damagedrects(shownops, ops, &damage);
        area = 0;
        for (const layerrect& r : damage) area += rectarea(r);
        // Put back, the composite covers the whole window.
        if (area <= half && layerrestore(&groundlayer, key)) {
            keptwindow = false;
            fight_groundrestored++;
            redrawrects(damage, ops, withgrid, basekey);
            if (layerkeeprects(&groundlayer, key, damage))
                shownops = ops;
            else
                shownground.clear();
            windowground = pendingkey;
            windowops = ops;
            inwindow = true;
            lastground = pendingkey;
            return;
        }
    }
    clearleftwindow();
    drawgroundlive(withgrid);
    const bool keeping = lastground == pendingkey;
    if (keeping) layerkeep(&groundbase, basekey);
    drawops(ops, nullptr);
    shownground.clear();
    if (keeping && layerkeep(&groundlayer, key)) {
        shownground = windowground = pendingkey;
        shownops = windowops = ops;
        inwindow = true;
    }
    lastground = pendingkey;
}

namespace {

// True when the cell quad (x, y, w, h) lies wholly outside clip (x0, y0, x1, y1), with the margin
// a rasteriser may touch beyond a quad's edges.
bool outsideclip(const f32* clip, f32 x, f32 y, f32 w, f32 h) {
    return clip && (x + w + 2 < clip[0] || x - 2 > clip[2] || y + h + 2 < clip[1] || y - 2 > clip[3]);
}

}  // namespace

void drawbattleground(const f32* clip) {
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
            if (outsideclip(clip, sx, sy, fightscale, fightscale)) continue;
            DrawSprite(35, c.ground, 4, sx, sy, fightscale, fightscale);
            if (c.flags & BG_MIRRORWALL) DrawSprite(35, 23, 4, sx, sy, fightscale, fightscale);
            if (c.flags & BG_TORMENTPOST)
                DrawSprite(35, 25, 4, sx, sy, fightscale, fightscale);
            else if (c.flags & BG_TORMENTWALL)
                DrawSprite(35, 24, 4, sx, sy, fightscale, fightscale);
        }
}

// The cell grid, the first pass of drawallmen.
void drawbattlegrid(const f32* clip) {
    if (!fight_drawgrid) return;
    if (fight_drawground) DrawColor(0, 0, 0, 1);
    for (i32 y = bgheight - 1; y >= 0; y--)
        for (i32 x = 0; x < bgwidth; x++) {
            f32 sx, sy;
            armypos2screencoord(x, y, &sx, &sy);
            if (sx + fightscale < 0 || sx > fight_screenw) continue;
            if (outsideclip(clip, sx, sy, fightscale, fightscale)) continue;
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
    // A frame drawn elsewhere than in the window leaves the window's state alone.
    const bool towindow = layerdrawingwindow();
    if (towindow) {
        keptwindow = leave && inwindow;
        inwindow = false;
        leave = false;
        measuring = false;
    }
    drawbattleframes(1);
    DrawAllParticles2D(1, 1, 1);
    static std::vector<drawop> list;
    list.clear();
    if (pending) beginrecording(&list);
    drawallmen(-1, -1, dt);
    drawallflywepspr();
    drawbattletext();
    drawbattleinfo();
    if (pending) {
        endrecording();
        drawgroundandfigures(list);
    }
    clearleftwindow();  // a frame with nothing to draw of its own
    if (towindow && inwindow) {
        // What the frame loop draws next over the battle frame is bounded (battleframedone).
        BatchBoundsReset();
        suspensions0 = batch_suspensions;
        overdrawn.clear();
        measuring = true;
    }
}

void battleoverdraw() {
    if (!measuring) return;
    // Only queued draws are bounded: a draw made straight to GL since could lie anywhere.
    if (!BatchQueuing() || batch_suspensions != suspensions0) {
        inwindow = measuring = false;
        return;
    }
    f32 b[4];
    if (!BatchBounds(&b[0], &b[1], &b[2], &b[3])) return;
    BatchBoundsReset();
    layerrect r{static_cast<i32>(std::floor(b[0])), static_cast<i32>(std::floor(b[1])),
                static_cast<i32>(std::ceil(b[2])), static_cast<i32>(std::ceil(b[3]))};
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0), r.x1 = std::min(r.x1, xres), r.y1 = std::min(r.y1, yres);
    if (r.x1 > r.x0 && r.y1 > r.y0) overdrawn.push_back(r);
}

void battleframedone() {
    battleoverdraw();
    if (!measuring) inwindow = false;
    measuring = false;
}

bool battlekeepwindow() {
    leave = inwindow && !measuring && GUIWindowKeepable() && layercacheusable();
    return leave;
}
