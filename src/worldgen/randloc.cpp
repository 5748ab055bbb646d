// Random squares, terrain blobs and clearing.
#include "worldgen/randloc.h"

#include <array>
#include <cstring>

#include "world/squares.h"
#include "world/terrreq.h"
#include "world/ground.h"
#include "world/armyquery.h"
#include "world/deadgems.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/plane.h"
#include "worldgen/sea.h"

// Try budget of the inner-square pickers: the draw that reaches it is not examined.
static constexpr i32 PICKTRIES = 100001;
// Step budget of one blob or one clearing.
static constexpr i32 BLOBSTEPS = 50000;

i32 changeablesquare(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    // The validity test must come first: getterrain gives -1 off the map, and t indexes terrdata
    // on the next line. Callers can therefore ask about squares past the edge and get 0.
    if (!validterrain(t) || sealook(x, y) || sea(x, y)) return 0;
    return terrdata[t].flags & TF_UNCHANGEABLE ? 0 : 1;
}

// Squares are drawn blindly and rejected until one passes, so the passing squares are equally
// likely. The outputs start at -1, which specblob2 and cleararea take as a start to ignore, so a
// failed search can be handed on to them.
i32 randomlocation2(i32 pl, i32 land, i32 noarmy, i32 changeable, i32 t1, i32 t2, i32* ox, i32* oy) {
    *ox = *oy = -1;
    if (worldxsize < 3 || worldysize < 3) return 0;  // no inner square at all
    for (i32 tries = 1;; tries++) {
        i32 x = GFARAND(worldxsize - 2) + 1;
        i32 y = GFARAND(worldysize - 2) + 1;
        // Checked after the draws, so a failed search has drawn 100,001 pairs and examined
        // 100,000. Moving the check above them would leave the generator in another state and
        // change what is made afterwards.
        if (tries >= PICKTRIES) return 0;
        i32 t = getterrain(x, y);
        bug2(!validterrain(t), "rl2, bad t");
        const terrrec& r = terrdata[t];
        if (land == 1 && (sea(x, y) || sealook(x, y) || r.movecost > 98 || t == TERR_VOID)) continue;
        if (land >= 2 && (r.movecost > 98 || t == TERR_VOID)) continue;
        if (noarmy && getarmyhere(x, y) != 0) continue;
        if (pl >= 0 && coord2plane(x, y) != pl) continue;
        if (t1 != -1 && t != t1 && t != t2) continue;
        if (changeable > 0 && !changeablesquare(x, y)) continue;
        // The square is the low corner of the block. Its x is at most worldxsize - 2, and y
        // likewise, so x + 1 and y + 1 are still on the map.
        if (changeable > 3 &&
            !(changeablesquare(x + 1, y) && changeablesquare(x, y + 1) && changeablesquare(x + 1, y + 1)))
            continue;
        *ox = x;
        *oy = y;
        return 1;
    }
}

i32 randomlocation(i32 land, i32 noarmy, i32 t1, i32 t2, i32* x, i32* y) {
    return randomlocation2(0, land, noarmy, 0, t1, t2, x, y);
}

// Draws inner squares of the plane until test passes or the try budget is spent.
template <typename Test>
static i32 pickinner(i32 pl, i32* ox, i32* oy, Test test) {
    *ox = *oy = -1;
    if (!planeinuse(pl)) return 0;
    const planerec& p = plane[pl];
    for (i32 tries = 1;; tries++) {
        // p.w - 2 leaves out the plane's own border: with p.x 100 and p.w 50 the draw 0..47 gives
        // x 101..148. The test may thus look at all eight neighbours without leaving the plane.
        i32 x = p.x + GFARAND(p.w - 2) + 1;
        i32 y = p.y + GFARAND(p.h - 2) + 1;
        if (tries >= PICKTRIES) return 0;
        if (!test(x, y)) continue;
        *ox = x;
        *oy = y;
        return 1;
    }
}

i32 randomclusterloc(i32 pl, i32 t, i32 min, i32* x, i32* y) {
    return pickinner(pl, x, y,
                     [t, min](i32 cx, i32 cy) { return getterrain(cx, cy) == t && nearbyterr(cx, cy, t) >= min; });
}

i32 randommaploc(i32 kind, i32* x, i32* y) {
    return pickinner(PLANE_ORVANDE, x, y, [kind](i32 cx, i32 cy) {
        if (getterrain(cx, cy) == TERR_VOID || issea(cx, cy)) return false;
        if (kind == 1) return getbasetemp(cx, cy) < 50;
        if (kind == 2) return getbasetemp(cx, cy) > 49;
        return true;
    });
}

i32 findland(i32* x, i32* y, i32 dx, i32 dy) {
    // With a step of 0, 0 the loop below would stand on the same sea square for ever. Any other
    // step ends it at the latest off the map, where getterrain gives -1.
    if (dx != 0 || dy != 0) {
        while (getterrain(*x, *y) == TERR_SHALLOWSEA) {
            *x += dx;
            *y += dy;
        }
    }
    return getterrain(*x, *y);
}

void specblob2(i32 x, i32 y, i32 xch, i32 ych, i32 size, i32 t1, i32 t2, u32 bits, i32 extra, i32 warmonly) {
    (void)extra;
    if (x < 0 || y < 0) return;
    // With both chances at 0 or below the walker never leaves the start: each step draws the two
    // chances and no more, and finds the same square.
    const bool stuck = xch != 999 && xch <= 0 && ych <= 0;
    // changeablesquare of a square on the map depends on its terrain alone; each terrain is asked
    // once (-1 not yet).
    std::array<i8, MAXTERRAIN> changeable;
    changeable.fill(-1);
    // Counted over all walks together, not per square: a blob that runs out of steps stops early
    // and keeps the squares it has.
    i32 steps = 0;
    for (i32 n = 0; n < size; n++) {
        i32 wx = x, wy = y, t;
        do {
            if (++steps > BLOBSTEPS) {
                Dbg_printf("specblob %d x %d,%d failed\n", size, t1, t2);
                return;
            }
            if (xch == 999) {
                if (GFARAND(100) < 50)
                    wx += GFARAND(3) - 1;
                else
                    wy += GFARAND(3) - 1;
            } else {
                // A draw is made for each chance even when it cannot succeed, so a step that moves
                // nowhere still uses two; the randskip below relies on that.
                if (xch > GFARAND(100)) wx += GFARAND(3) - 1;
                if (GFARAND(100) < ych) wy += GFARAND(3) - 1;
            }
            worldclip(&wx, &wy);
            t = getterrain(wx, wy);
            if (validterrain(t) && t != t1 && t != t2) {
                i8& ch = changeable[static_cast<size_t>(t)];
                if (ch < 0) ch = static_cast<i8>(changeablesquare(wx, wy));
                if (ch) break;
            }
            if (stuck) {
                // The square will not do, nor on any step left: those steps' draws at once.
                randskip(2 * static_cast<i64>(BLOBSTEPS - steps));
                // The next ++steps then passes the budget and ends the call as if the steps had
                // been walked. Stuck on step 1, that is 2 x 49,999 = 99,998 draws skipped.
                steps = BLOBSTEPS;
            }
        } while (true);
        if (warmonly && getbasetemp(wx, wy) < 50) continue;
        putterrain(wx, wy, GFARAND(2) ? t2 : t1);
        addsquarespec(wx, wy, bits);
        initdead(wx, wy);
        initgems(wx, wy);
    }
}

void blob(i32 x, i32 y, i32 xch, i32 ych, i32 size, i32 t1, i32 t2) {
    specblob2(x, y, xch, ych, size, t1, t2, 0, 0, 0);
}

void specblob(i32 x, i32 y, i32 xch, i32 ych, i32 size, i32 t1, i32 t2, u32 bits) {
    specblob2(x, y, xch, ych, size, t1, t2, bits, 0, 0);
}

// Open land of the square's ground: desert on sand, savanna on savanna, tundra on snow, else plain.
static i32 openland(i32 x, i32 y) {
    switch (getground(x, y)) {
        case 3:
            return TERR_DESERT;
        case 2:
            return TERR_SAVANNA;
        case 6:
            return TERR_TUNDRA;
        default:
            return TERR_PLAIN;
    }
}

// One treatment of a square by cleararea.
static void clearsquare(i32 x, i32 y, i32 clearforest, i32 clearmount) {
    i32 t = getterrain(x, y);
    if (!validterrain(t) || !changeablesquare(x, y)) return;
    // Open land is left before anything is written, so the second treatment by cleararea does not
    // seed its corpses and gems again.
    if (t == TERR_PLAIN || t == TERR_SAVANNA || t == TERR_TUNDRA || t == TERR_ROCKGROUND || t == TERR_DESERT) return;
    i32 nt;
    if ((t == TERR_MOUNTAINS && clearmount) || (t == TERR_FOREST && clearforest))
        nt = openland(x, y);
    else if (terrdata[t].flags & TF_MOUNTAIN)
        nt = TERR_MOUNTAINS;
    else if (terrdata[t].flags & TF_FOREST)
        nt = TERR_FOREST;
    else
        nt = openland(x, y);
    putterrain(x, y, nt);
    initdead(x, y);
    initgems(x, y);
}

void cleararea(i32 x, i32 y, i32 n, i32 clearforest, i32 clearmount) {
    if (x < 0 || y < 0) return;
    // Kept off the stack, and so shared between calls: without the memset, squares cleared by an
    // earlier call would count as done.
    static u8 done[MAXWORLDX][MAXWORLDY];
    memset(done, 0, sizeof done);
    i32 steps = 0;
    for (i32 k = 0; k < n; k++) {
        i32 wx = x, wy = y;
        do {
            if (++steps > BLOBSTEPS) {
                Dbg_printf("cleararea %d failed\n", n);
                return;
            }
            if (GFARAND(100) > 49)
                wy += GFARAND(3) - 1;
            else
                wx += GFARAND(3) - 1;
            worldclip(&wx, &wy);
        } while (!onmap(wx, wy) || done[wx][wy]);
        done[wx][wy] = 1;
        clearsquare(wx, wy, clearforest, clearmount);
        // The first call brings a special forest down to Forest; this one takes that Forest to
        // open land when clearforest is set. Mountains go the same way with clearmount.
        clearsquare(wx, wy, clearforest, clearmount);
    }
}

i32 spreadterrain(i32 x, i32 y, i32 n, i32 onlyon) {
    i32 t = getterrain(x, y), copies = 0;
    for (i32 k = 0; k < n; k++) {
        // Both offsets can be 0, so (x, y) itself is a possible target, and its copy counts when
        // onlyon allows it.
        i32 nx = x + GFARAND(3) - 1;
        i32 ny = y + GFARAND(3) - 1;
        nx = ICLAMP(nx, 0, worldxsize - 1);
        ny = ICLAMP(ny, 0, worldysize - 1);
        if (onlyon == -1 || getterrain(nx, ny) == onlyon) {
            putterrain(nx, ny, t);
            copies++;
        }
    }
    return copies;
}
