// Batching of the 2-D draws of a frame: the queue of per-state vertex arrays, the grid of screen
// cells that keeps overlapping draws in order, and the sending.
#include "base/drawbatch.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/glstate.h"
#include "base/platform.h"

i32 drawbatching = 1;
i32 batch_drawcalls = 0, batch_prims = 0;
u32 batch_suspensions = 0;

namespace {

struct vert {
    f32 x, y, s, t, r, g, b, a;
};

// What a draw is made in besides its vertices.
struct statekey {
    i32 tex, mode, scissor, prim;
    f32 width;  // line width; 0 for quads
    bool operator==(const statekey&) const = default;
};

struct batch {
    statekey key;
    std::vector<vert> v;
};

constexpr i32 CELL = 16;        // grid cell edge in window pixels
constexpr i32 KEYSLOTS = 4096;  // the table of the newest batch of each state; a power of two
// Vertices per glDrawArrays: a whole quad, triangle pair and line each. The software renderer's
// geometry stage does work per call in proportion to the call's vertices for each small buffer
// it fills, so one call for a long array costs far more than the same vertices in short calls.
constexpr GLsizei CHUNKVERTS = 240;

i32 depth = 0;         // BatchBegin nesting
i32 suspended = 0;     // BatchSuspend nesting
bool active = false;   // the outermost BatchBegin started queuing
bool queuing = false;  // draws go to the queue
std::vector<batch> batches;
size_t used = 0;  // batches in use, in drawing order

// A texture with a white texel at (whites, whitet): untextured quads of the modulating 2-D modes
// are queued with it, which draws them in the same colours, so that they share the state of the
// texts drawn from that texture. 0 none.
i32 whitetex = 0;
f32 whites = 0, whitet = 0;

// The state the next queued draw is made in.
i32 ptex = 0, pmode = -1;
f32 pcol[4] = {1, 1, 1, 1};
f32 pwidth = 1;
bool pscissoron = false;
i32 pbox[4] = {0, 0, 0, 0};
i32 pscissor = 0;  // index into scissors; 0 the test off

// The bounds of the draws since BatchBoundsReset; measuring: draws only count there.
f32 bx0 = 0, by0 = 0, bx1 = -1, by1 = -1;
bool measuring = false;
// The damage rectangle every queued draw is cut to; w 0 none.
i32 dmg[4] = {0, 0, 0, 0};

void bound(f32 x0, f32 y0, f32 x1, f32 y1) {
    if (bx1 < bx0) {
        bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
        return;
    }
    bx0 = std::min(bx0, x0), by0 = std::min(by0, y0);
    bx1 = std::max(bx1, x1), by1 = std::max(by1, y1);
}

// Scissor states met since BatchBegin: [0] is off; the others are boxes with the test on.
struct scissorstate {
    i32 x, y, w, h;
};
std::vector<scissorstate> scissors;

// The grid: per cell the highest batch that drew into it, -1 none.
std::vector<i32> grid;
i32 gridw = 0, gridh = 0;

// Newest batch of each state: open addressing, a slot is live when its stamp is the current one.
struct keyslot {
    statekey key;
    i32 batch;
    u32 stamp;
};
std::vector<keyslot> keys;
u32 stamp = 1;
i32 keysinuse = 0;
statekey lastkey{-9, -9, -9, -9, 0};
i32 lastbatch = -1;

u32 keyhash(const statekey& k) {
    u32 h = static_cast<u32>(k.tex) * 2654435761u;
    h ^= static_cast<u32>(k.mode) * 40503u + static_cast<u32>(k.scissor) * 97u + static_cast<u32>(k.prim);
    u32 w;
    memcpy(&w, &k.width, sizeof w);
    h ^= w * 2246822519u;
    return h ^ (h >> 15);
}

keyslot& findkey(const statekey& k) {
    u32 i = keyhash(k) & (KEYSLOTS - 1);
    for (;;) {
        keyslot& s = keys[i];
        if (s.stamp != stamp || s.key == k) return s;
        i = (i + 1) & (KEYSLOTS - 1);
    }
}

void resetqueue() {
    used = 0;
    std::fill(grid.begin(), grid.end(), -1);
    if (++stamp == 0) {
        for (keyslot& s : keys) s.stamp = 0;
        stamp = 1;
    }
    keysinuse = 0;
    lastbatch = -1;
}

void applyscissor(i32 id) {
    if (id == 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const scissorstate& s = scissors[static_cast<size_t>(id)];
    glScissor(s.x, s.y, s.w, s.h);
    glEnable(GL_SCISSOR_TEST);
}

// GL as the queued code expects it after its last call.
void applypending() {
    SetGlStateNow(ptex, pmode);
    glScissor(pbox[0], pbox[1], pbox[2], pbox[3]);
    if (pscissoron)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    glLineWidth(pwidth);
    glColor4f(pcol[0], pcol[1], pcol[2], pcol[3]);
}

// The scissor state of the next queued draw: the box the code asks for, cut to the damage
// rectangle when one is set.
i32 scissorid() {
    i32 b[4] = {pbox[0], pbox[1], pbox[2], pbox[3]};
    if (dmg[2] > 0) {
        if (!pscissoron) {
            b[0] = dmg[0], b[1] = dmg[1], b[2] = dmg[2], b[3] = dmg[3];
        } else {
            const i32 x0 = std::max(b[0], dmg[0]), y0 = std::max(b[1], dmg[1]);
            const i32 x1 = std::min(b[0] + b[2], dmg[0] + dmg[2]), y1 = std::min(b[1] + b[3], dmg[1] + dmg[3]);
            b[0] = x0, b[1] = y0, b[2] = std::max(0, x1 - x0), b[3] = std::max(0, y1 - y0);
        }
    } else if (!pscissoron) {
        return 0;
    }
    for (size_t i = 1; i < scissors.size(); i++) {
        const scissorstate& s = scissors[i];
        if (s.x == b[0] && s.y == b[1] && s.w == b[2] && s.h == b[3]) return static_cast<i32>(i);
    }
    scissors.push_back({b[0], b[1], b[2], b[3]});
    return static_cast<i32>(scissors.size() - 1);
}

// Takes the state from GL itself: at the start and after a direct draw.
void readstate() {
    ptex = gs_tex;
    if (ptex < 0) {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        ptex = glIsEnabled(GL_TEXTURE_2D) ? static_cast<i32>(bound) : 0;
    }
    pmode = gs_mode;
    glGetFloatv(GL_CURRENT_COLOR, pcol);
    glGetFloatv(GL_LINE_WIDTH, &pwidth);
    pscissoron = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, pbox);
    pscissor = scissorid();
}

// The batch a draw with bounding box (x0, y0)-(x1, y1) joins: the newest of its state when no
// later batch drew into its cells, else a new one at the end.
// A draw whose box lies wholly outside the window or the scissor box in force changes no pixel.
bool unseen(f32 x0, f32 y0, f32 x1, f32 y1) {
    if (x1 < -1 || y1 < -1 || x0 > static_cast<f32>(xres) + 1 || y0 > static_cast<f32>(yres) + 1) return true;
    if (pscissor == 0) return false;
    const scissorstate& c = scissors[static_cast<size_t>(pscissor)];
    return x1 < static_cast<f32>(c.x) - 1 || y1 < static_cast<f32>(c.y) - 1 || x0 > static_cast<f32>(c.x + c.w) + 1 ||
           y0 > static_cast<f32>(c.y + c.h) + 1;
}

batch& place(f32 x0, f32 y0, f32 x1, f32 y1, i32 prim, i32 tex) {
    const statekey k{tex, pmode, pscissor, prim, prim == BATCH_LINE ? pwidth : 0};
    const f32 cell = static_cast<f32>(CELL);
    auto cx = [&](f32 v) { return std::clamp(static_cast<i32>(std::floor(v / cell)), 0, gridw - 1); };
    auto cy = [&](f32 v) { return std::clamp(static_cast<i32>(std::floor(v / cell)), 0, gridh - 1); };
    // One pixel more on each side: what a rasteriser may touch beyond the exact edges.
    const i32 c0 = cx(x0 - 1), c1 = cx(x1 + 1), r0 = cy(y0 - 1), r1 = cy(y1 + 1);
    i32 barrier = -1;
    for (i32 r = r0; r <= r1; r++) {
        const i32* row = &grid[static_cast<size_t>(r * gridw)];
        for (i32 c = c0; c <= c1; c++) barrier = std::max(barrier, row[c]);
    }
    i32 b = -1;
    if (k == lastkey && lastbatch >= 0) {
        b = lastbatch;
    } else {
        keyslot& s = findkey(k);
        if (s.stamp == stamp) b = s.batch;
    }
    if (b < barrier || b < 0) {
        if (keysinuse >= KEYSLOTS / 2) {
            BatchFlush();
            return place(x0, y0, x1, y1, prim, tex);
        }
        b = static_cast<i32>(used++);
        if (used > batches.size()) batches.emplace_back();
        batch& nb = batches[static_cast<size_t>(b)];
        nb.key = k;
        nb.v.clear();
        keyslot& s = findkey(k);
        if (s.stamp != stamp) keysinuse++;
        s = {k, b, stamp};
    }
    lastkey = k;
    lastbatch = b;
    for (i32 r = r0; r <= r1; r++) {
        i32* row = &grid[static_cast<size_t>(r * gridw)];
        for (i32 c = c0; c <= c1; c++) row[c] = b;
    }
    batch_prims++;
    return batches[static_cast<size_t>(b)];
}

// Buffer objects (OpenGL 1.5), looked up once: the whole queue goes to GL in one buffer, so that
// no draw call copies client memory of its own. Without them the arrays stay in client memory.
using genbuffers_t = void (*)(GLsizei, GLuint*);
using bindbuffer_t = void (*)(GLenum, GLuint);
using bufferdata_t = void (*)(GLenum, ptrdiff_t, const void*, GLenum);
using buffersubdata_t = void (*)(GLenum, ptrdiff_t, ptrdiff_t, const void*);
genbuffers_t genbuffers = nullptr;
bindbuffer_t bindbuffer = nullptr;
bufferdata_t bufferdata = nullptr;
buffersubdata_t buffersubdata = nullptr;
GLuint vbo = 0;
size_t vbosize = 0;  // vertices the buffer's store holds
bool vbolooked = false;

constexpr GLenum ARRAY_BUFFER = 0x8892;
constexpr GLenum STREAM_DRAW = 0x88E0;

bool usevbo() {
    if (!vbolooked) {
        vbolooked = true;
        genbuffers = reinterpret_cast<genbuffers_t>(SDL_GL_GetProcAddress("glGenBuffers"));
        bindbuffer = reinterpret_cast<bindbuffer_t>(SDL_GL_GetProcAddress("glBindBuffer"));
        bufferdata = reinterpret_cast<bufferdata_t>(SDL_GL_GetProcAddress("glBufferData"));
        buffersubdata = reinterpret_cast<buffersubdata_t>(SDL_GL_GetProcAddress("glBufferSubData"));
        if (genbuffers && bindbuffer && bufferdata && buffersubdata) genbuffers(1, &vbo);
    }
    return vbo != 0;
}

}  // namespace

void BatchForgetGL() {
    vbo = 0;
    vbosize = 0;
    vbolooked = false;
}

void BatchBegin() {
    if (depth++ > 0 || !drawbatching) return;
    static bool heapset = false;
    if (!heapset) {
        // The software renderer allocates and frees large blocks for every big draw; mapping and
        // giving that memory back each time costs more than the drawing (page faults, zeroing),
        // so such blocks come from the heap and stay there.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        mallopt(M_TOP_PAD, 16 << 20);
        heapset = true;
    }
    gridw = std::max(1, (xres + CELL - 1) / CELL + 1);
    gridh = std::max(1, (yres + CELL - 1) / CELL + 1);
    grid.assign(static_cast<size_t>(gridw * gridh), -1);
    if (keys.empty()) keys.resize(KEYSLOTS);
    scissors.assign(1, {0, 0, 0, 0});
    resetqueue();
    batch_drawcalls = batch_prims = 0;
    readstate();
    active = true;
    queuing = true;
}

void BatchEnd() {
    if (depth == 0 || --depth > 0) return;
    if (!active) return;
    BatchFlush();  // nothing when suspended: the suspension sent the queue
    queuing = false;
    active = false;
}

bool BatchQueuing() { return queuing; }

void BatchFlush() {
    if (!queuing || used == 0) return;
    const bool buffered = usevbo();
    size_t total = 0;
    for (size_t i = 0; i < used; i++) total += batches[i].v.size();
    if (buffered) {
        bindbuffer(ARRAY_BUFFER, vbo);
        // The store is kept from frame to frame and grows when a queue needs more: a new store
        // for every frame costs the software renderer fresh pages each time.
        if (total > vbosize) {
            vbosize = std::max(total, vbosize + vbosize / 2);
            bufferdata(ARRAY_BUFFER, static_cast<ptrdiff_t>(vbosize * sizeof(vert)), nullptr, STREAM_DRAW);
        }
        size_t at = 0;
        for (size_t i = 0; i < used; i++) {
            const std::vector<vert>& v = batches[i].v;
            buffersubdata(ARRAY_BUFFER, static_cast<ptrdiff_t>(at * sizeof(vert)),
                          static_cast<ptrdiff_t>(v.size() * sizeof(vert)), v.data());
            at += v.size();
        }
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    bool texarray = false;
    size_t first = 0;
    i32 scissor = -1;
    f32 width = -1;
    for (size_t i = 0; i < used; i++) {
        const batch& b = batches[i];
        SetGlStateNow(b.key.tex, b.key.mode);
        if (b.key.scissor != scissor) {
            scissor = b.key.scissor;
            applyscissor(scissor);
        }
        if (b.key.prim == BATCH_LINE && b.key.width != width) {
            width = b.key.width;
            glLineWidth(width);
        }
        const bool wanttex = b.key.tex != 0;
        if (wanttex != texarray) {
            texarray = wanttex;
            if (texarray)
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            else
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        // In the buffer the pointers are byte offsets from its start.
        const uintptr_t base = buffered ? first * sizeof(vert) : reinterpret_cast<uintptr_t>(b.v.data());
        first += b.v.size();
        auto at = [base](size_t field) { return reinterpret_cast<const void*>(base + field); };
        glVertexPointer(2, GL_FLOAT, sizeof(vert), at(offsetof(vert, x)));
        glColorPointer(4, GL_FLOAT, sizeof(vert), at(offsetof(vert, r)));
        if (texarray) glTexCoordPointer(2, GL_FLOAT, sizeof(vert), at(offsetof(vert, s)));
        const GLenum mode = b.key.prim == BATCH_LINE ? GL_LINES : b.key.prim == BATCH_QUAD ? GL_QUADS : GL_TRIANGLES;
        const GLsizei n = static_cast<GLsizei>(b.v.size());
        for (GLsizei k = 0; k < n; k += CHUNKVERTS) glDrawArrays(mode, k, std::min(CHUNKVERTS, n - k));
        batch_drawcalls++;
    }
    if (texarray) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (buffered) bindbuffer(ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    resetqueue();
    applypending();  // the colour array leaves the current colour undefined; the rest as asked
}

void BatchSuspend() {
    if (suspended++ > 0 || !queuing) return;
    batch_suspensions++;
    BatchFlush();
    applypending();
    queuing = false;
}

void BatchResume() {
    if (suspended == 0 || --suspended > 0) return;
    if (!active) return;  // BatchBegin did not queue (drawbatching 0)
    readstate();
    queuing = true;
}

void BatchWhiteTexel(i32 texture, f32 s, f32 t) {
    BatchFlush();
    whitetex = texture;
    whites = s, whitet = t;
}

void BatchSetState(i32 texture, i32 mode) {
    if (texture != -1) ptex = texture;
    if (mode != -1) pmode = mode;
}

void DrawColor(f32 r, f32 g, f32 b, f32 a) {
    if (!queuing) {
        glColor4f(r, g, b, a);
        return;
    }
    pcol[0] = r, pcol[1] = g, pcol[2] = b, pcol[3] = a;
}

void DrawLineWidth(f32 w) {
    if (!queuing) {
        glLineWidth(w);
        return;
    }
    pwidth = w;
}

void DrawScissorBox(i32 x, i32 y, i32 w, i32 h) {
    if (!queuing) {
        glScissor(x, y, w, h);
        return;
    }
    pbox[0] = x, pbox[1] = y, pbox[2] = w, pbox[3] = h;
    pscissor = scissorid();
}

void DrawScissorTest(bool on) {
    if (!queuing) {
        if (on)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        return;
    }
    pscissoron = on;
    pscissor = scissorid();
}

void BatchQuad(i32 prim, const f32 x[4], const f32 y[4], const f32 s[4], const f32 t[4]) {
    const f32 x0 = std::min(std::min(x[0], x[1]), std::min(x[2], x[3]));
    const f32 x1 = std::max(std::max(x[0], x[1]), std::max(x[2], x[3]));
    const f32 y0 = std::min(std::min(y[0], y[1]), std::min(y[2], y[3]));
    const f32 y1 = std::max(std::max(y[0], y[1]), std::max(y[2], y[3]));
    bound(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    if (measuring || unseen(x0, y0, x1, y1)) return;
    const bool white = ptex == 0 && whitetex != 0 && pmode >= 20 && pmode <= 24;
    batch& b = place(x0, y0, x1, y1, prim, white ? whitetex : ptex);
    auto put = [&](int i) {
        if (white)
            b.v.push_back({x[i], y[i], whites, whitet, pcol[0], pcol[1], pcol[2], pcol[3]});
        else
            b.v.push_back({x[i], y[i], s[i], t[i], pcol[0], pcol[1], pcol[2], pcol[3]});
    };
    if (prim == BATCH_QUAD) {
        for (int i = 0; i < 4; i++) put(i);
    } else {
        put(0), put(1), put(2), put(0), put(2), put(3);
    }
}

void BatchLine(f32 x0, f32 y0, f32 x1, f32 y1) {
    // Smooth lines blend their coverage up to half the width and a pixel beyond the segment.
    const f32 m = pwidth / 2 + 1;
    const f32 lx0 = std::min(x0, x1) - m, ly0 = std::min(y0, y1) - m, lx1 = std::max(x0, x1) + m,
              ly1 = std::max(y0, y1) + m;
    bound(lx0, ly0, lx1, ly1);
    if (measuring || unseen(lx0, ly0, lx1, ly1)) return;
    batch& b = place(lx0, ly0, lx1, ly1, BATCH_LINE, ptex);
    b.v.push_back({x0, y0, 0, 0, pcol[0], pcol[1], pcol[2], pcol[3]});
    b.v.push_back({x1, y1, 0, 0, pcol[0], pcol[1], pcol[2], pcol[3]});
}

void BatchBoundsReset() { bx0 = 0, by0 = 0, bx1 = -1, by1 = -1; }

bool BatchBounds(f32* x0, f32* y0, f32* x1, f32* y1) {
    if (bx1 < bx0) return false;
    *x0 = bx0, *y0 = by0, *x1 = bx1, *y1 = by1;
    return true;
}

void BatchMeasure(bool on) { measuring = on; }

void BatchDamage(i32 x, i32 y, i32 w, i32 h) {
    if (w > 0 && h > 0) {
        dmg[0] = x, dmg[1] = y, dmg[2] = w, dmg[3] = h;
    } else {
        dmg[0] = dmg[1] = dmg[2] = dmg[3] = 0;
    }
    if (queuing) pscissor = scissorid();
}
