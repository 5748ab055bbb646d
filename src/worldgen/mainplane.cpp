// Main-plane creation: shaping the main world from the height board and assembling the planes.
#include "worldgen/mainplane.h"

#include <algorithm>

#include "world/squares.h"
#include "world/ground.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/agartha.h"
#include "worldgen/elemental.h"
#include "worldgen/hades.h"
#include "worldgen/inferno.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randboard.h"
#include "worldgen/sea.h"

i32 samplemainplane(i32 w, i32 h, const float* heights, float sealevel) {
    const i32 W = 8 * w, D = 8 * h;
    // The box of the land in the field's interior: the first and last rows with land, and between
    // them each row read only from its ends inwards as far as the columns found so far.
    i32 minx = W, maxx = -1, miny = D, maxy = -1;
    const auto land = [&](i32 bx, i32 by) { return heights[by * W + bx] > sealevel; };
    const auto rowhasland = [&](i32 by) {
        for (i32 bx = 1; bx < W - 1; bx++)
            if (land(bx, by)) return true;
        return false;
    };
    for (i32 by = 1; by < D - 1 && miny == D; by++)
        if (rowhasland(by)) miny = by;
    for (i32 by = D - 2; by >= miny && maxy == -1; by--)
        if (rowhasland(by)) maxy = by;
    for (i32 by = miny; by <= maxy; by++) {
        for (i32 bx = 1; bx < std::min(minx, W - 1); bx++)
            if (land(bx, by)) {
                minx = bx;
                break;
            }
        for (i32 bx = W - 2; bx > std::max(maxx, 0); bx--)
            if (land(bx, by)) {
                maxx = bx;
                break;
            }
    }
    if (minx >= maxx || miny >= maxy) {
        Dbg_printf("Map has no land, recreating\n");
        return 0;
    }

    // Cut the land out with a margin of four map squares and stretch it over the map.
    float fx = static_cast<float>(maxx - minx) / static_cast<float>(w);
    float fy = static_cast<float>(maxy - miny) / static_cast<float>(h);
    i32 x0 = std::clamp(static_cast<i32>(minx - 4.0 * fx), 0, W - 1);
    i32 x1 = std::clamp(static_cast<i32>(maxx + 4.0 * fx), 0, W - 1);
    i32 y0 = std::clamp(static_cast<i32>(miny - 4.0 * fy), 0, D - 1);
    i32 y1 = std::clamp(static_cast<i32>(maxy + 4.0 * fy), 0, D - 1);
    float sx = static_cast<float>(x1 - x0) / static_cast<float>(w);
    float sy = static_cast<float>(y1 - y0) / static_cast<float>(h);
    Dbg_printf("cutout: x %d-%d  z %d-%d  (%f*%f)\n", x0, x1, y0, y1, sx, sy);
    // Each square takes the height at the centre of its share of the cut-out.
    for (i32 y = 0; y < h; y++) {
        i32 by = std::clamp(static_cast<i32>(static_cast<float>(sy * y + y0) + sy * 0.5), 0, D - 1);
        for (i32 x = 0; x < w; x++) {
            i32 bx = std::clamp(static_cast<i32>(static_cast<float>(sx * x + x0) + sx * 0.5), 0, W - 1);
            if (heights[by * W + bx] < sealevel) putterrain(x, y, TERR_SHALLOWSEA);
        }
    }
    return 1;
}

i32 acceptmainplane(i32 w, i32 h) {
    Dbg_printf("addwater\n");
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            if (x <= 1 || y <= 1 || x >= w - 2 || y >= h - 2) putterrain(x, y, TERR_SHALLOWSEA);
    removesmallislands();

    float share = mapseapart();
    if (share < 0.4 || share > 0.65) {
        Dbg_printf("Map has a bad amount of sea (%f), recreating\n", share);
        return 0;
    }
    if (issea(w / 2, h / 2) || issea(w / 2 - 3, h / 2) || issea(w / 2 + 3, h / 2)) {
        Dbg_printf("Map center is sea, recreating\n");
        return 0;
    }
    return 1;
}

i32 mainplaneattempts = 0;

void createrandommap() {
    const i32 w = worldxsize, h = worldysize;
    Dbg_printf("createrandommap\n");
    highestplane = -1;
    bug2(addplane("Orvande", w, h) != PLANE_ORVANDE, "bad orvande");

    // Each attempt draws afresh, so the loop ends as soon as one shape passes.
    float* heights = nullptr;
    mainplaneattempts = 0;
    for (;;) {
        // A rejected attempt has changed nothing but the terrain of the w x h map, so putting that
        // back to Plain leaves the grid as a full reset would.
        if (mainplaneattempts++ == 0) {
            resetterrain();
        } else {
            for (i32 x = 0; x < w; x++)
                for (i32 y = 0; y < h; y++) square[x][y].tnr = TERR_PLAIN;
        }
        clearmapmarks();
        const i32 W = 8 * w, D = 8 * h;
        // Every attempt fills the whole field, so one block serves them all.
        if (!heights) heights = static_cast<float*>(mymalloc(static_cast<i32>(sizeof(float)) * W * D));
        float sealevel = 0.0f;
        Dbg_printf("CRH\n");
        CreateRandomHeights(W, D, heights, 100.0f, 0.3f, (W * D) / 200, 0.2f, 1, 0.35f, &sealevel, nullptr, nullptr);
        if (samplemainplane(w, h, heights, sealevel) && acceptmainplane(w, h)) break;
    }
    makemainterrain();

    terrain2ground(PLANE_ORVANDE, -1);
    enlargeplane(PLANE_ORVANDE, 4, 4, 2, 2, TERR_DEEPSEA);
    enlargeplane(PLANE_ORVANDE, 4, 4, 2, 2, TERR_VOID);
    terrain2ground(PLANE_ORVANDE, TERR_DEEPSEA);
    terrain2ground(PLANE_ORVANDE, TERR_VOID);
    addagarthaplane();
    terrain2ground(PLANE_AGARTHA, -1);
    addinfernalplane();
    terrain2ground(PLANE_INFERNO, -1);
    adddeathrealm();
    terrain2ground(PLANE_HADES, -1);
    addelementalplane();
    terrain2ground(PLANE_ELEMENTAL, -1);
    addvoidplane();
    terrain2ground(PLANE_VOID, -1);
    myfree(heights);
}
