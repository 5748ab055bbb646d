// The 2-D particle pool: adding, moving, drawing, shifting and zooming.
#include "gui/particles.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/bgload.h"
#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/paths.h"
#include "base/platform.h"
#include "gui/optionaltex.h"
#include "gui/splat.h"

particlerec particle2d[MAXPARTICLES2D];
i32 highestparticle2d = -1;
i32 lowestfreeparticle2d = 0;
i32 particlelimit = MAXPARTICLES2D;
i32 whiteexpl_tex = 0, whitesmoke_tex = 0;
i32 particlepoints_on = 1;
i32 particlelayer_on = -1;
i32 particlesfollow = 0;

namespace {

char explfile[2500], smokefile[2500];
optionaltex expltex, smoketex;
i32 overflowoffs = 0;
bool drawnonce = false;
bool tookframe = false;  // DrawParticlesIntoFrame drew the normal particles of this frame

namespace layered {
void forget();  // gives back the layer's texture and the CPU copies (below)
}

// The slot a new particle takes, or -1 when it is refused (the pool rules above).
i32 takeslot() {
    if (particlelimit <= 0) return -1;
    if (lowestfreeparticle2d < particlelimit) {
        i32 i = lowestfreeparticle2d;
        while (i <= highestparticle2d && particle2d[i].type != -1 && i != particlelimit) i++;
        lowestfreeparticle2d = i + 1;
        if (i + 1 >= particlelimit) return -1;
        if (i > highestparticle2d) highestparticle2d = i;
        return i;
    }
    if (++overflowoffs >= particlelimit) overflowoffs = 0;
    if (overflowoffs & 1) return -1;
    if (overflowoffs > highestparticle2d) highestparticle2d = overflowoffs;
    return overflowoffs;
}

void freeparticle(i32 i) {
    particle2d[i].type = -1;
    while (highestparticle2d >= 0 && particle2d[highestparticle2d].type == -1) highestparticle2d--;
    if (i < lowestfreeparticle2d) lowestfreeparticle2d = i;
}

// Moves v toward 0 by step without crossing it.
f32 towardzero(f32 v, f32 step) {
    if (v > 0) return v > step ? v - step : 0;
    return v < -step ? v + step : 0;
}

// Whether particle p passes the tests of drawnnow before the flicker's: live, of the pass's kind
// (smoke or not), in the layer (0: the back ones, 1: the front ones, else all) and in its blink
// phase at c. Without branches: the layered loop meets every kind mixed, whose branches the
// processor would guess wrong half the time.
inline bool drawnbeforeflicker(const particlerec& p, bool smoke, i32 layer, u32 c) {
    const i32 mask = PART_SMOKE | (layer == 0 || layer == 1 ? PART_FRONT : 0) | ((c & 256) ? 0 : PART_BLINK);
    const i32 want = (smoke ? PART_SMOKE : 0) | (layer == 1 ? PART_FRONT : 0);
    return (p.type != -1) & !(p.size <= 0) & ((p.type & mask) == want);
}

// Whether particle p is drawn in the pass of its kind (smoke or not) and layer at phase counter c:
// live, in its blink phase, and (flicker) in this frame's 25 %, a draw of the screen's generator
// made only for a particle that gets that far.
bool drawnnow(const particlerec& p, bool smoke, i32 layer, u32 c) {
    if (!drawnbeforeflicker(p, smoke, layer, c)) return false;
    return !(p.type & PART_FLICKER) || vfxrealrand(100) < 25;
}

// Particles as point sprites: one vertex each instead of a quad of four, which the software
// renderer sets up and rasterises for far less. The fixed pipeline has one point size for a whole
// draw, so a small vertex program gives each point its particle's size (carried in the first
// texture coordinate); the fragments are the fixed pipeline's, their texture coordinates spread
// over the point as the quad's are. Looked up once per GL context; without it, quads.
namespace points {

using createshader_t = GLuint (*)(GLenum);
using shadersource_t = void (*)(GLuint, GLsizei, const char* const*, const GLint*);
using compileshader_t = void (*)(GLuint);
using getshaderiv_t = void (*)(GLuint, GLenum, GLint*);
using createprogram_t = GLuint (*)();
using attachshader_t = void (*)(GLuint, GLuint);
using linkprogram_t = void (*)(GLuint);
using useprogram_t = void (*)(GLuint);
using getuniformlocation_t = GLint (*)(GLuint, const char*);
using uniform1f_t = void (*)(GLint, GLfloat);
using pointparameteri_t = void (*)(GLenum, GLint);

constexpr GLenum VERTEX_SHADER = 0x8B31, COMPILE_STATUS = 0x8B81, LINK_STATUS = 0x8B82;
constexpr GLenum POINT_SPRITE = 0x8861, COORD_REPLACE = 0x8862, VERTEX_PROGRAM_POINT_SIZE = 0x8642;
constexpr GLenum POINT_SPRITE_COORD_ORIGIN = 0x8CA0, LOWER_LEFT = 0x8CA2, UPPER_LEFT = 0x8CA1;
constexpr GLenum ALIASED_POINT_SIZE_RANGE = 0x846D;

bool looked = false;
GLuint program = 0;
GLint pixelsat = -1;
f32 largest = 0;  // the largest point size the renderer draws
useprogram_t useprogram = nullptr;
uniform1f_t uniform1f = nullptr;
pointparameteri_t pointparameteri = nullptr;

// The position and colour as the fixed pipeline makes them; the size from the texture coordinate.
constexpr const char* source =
    "#version 110\n"
    "uniform float pixels;\n"
    "void main() {\n"
    "    gl_Position = ftransform();\n"
    "    gl_FrontColor = gl_Color;\n"
    "    gl_PointSize = gl_MultiTexCoord0.x * pixels;\n"
    "}\n";

bool ready() {
    if (looked) return program != 0;
    looked = true;
    auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    auto createshader = reinterpret_cast<createshader_t>(get("glCreateShader"));
    auto shadersource = reinterpret_cast<shadersource_t>(get("glShaderSource"));
    auto compileshader = reinterpret_cast<compileshader_t>(get("glCompileShader"));
    auto getshaderiv = reinterpret_cast<getshaderiv_t>(get("glGetShaderiv"));
    auto createprogram = reinterpret_cast<createprogram_t>(get("glCreateProgram"));
    auto attachshader = reinterpret_cast<attachshader_t>(get("glAttachShader"));
    auto linkprogram = reinterpret_cast<linkprogram_t>(get("glLinkProgram"));
    auto getprogramiv = reinterpret_cast<getshaderiv_t>(get("glGetProgramiv"));
    auto getuniformlocation = reinterpret_cast<getuniformlocation_t>(get("glGetUniformLocation"));
    useprogram = reinterpret_cast<useprogram_t>(get("glUseProgram"));
    uniform1f = reinterpret_cast<uniform1f_t>(get("glUniform1f"));
    pointparameteri = reinterpret_cast<pointparameteri_t>(get("glPointParameteri"));
    if (!createshader || !shadersource || !compileshader || !getshaderiv || !createprogram || !attachshader ||
        !linkprogram || !getprogramiv || !getuniformlocation || !useprogram || !uniform1f || !pointparameteri)
        return false;
    const GLuint vs = createshader(VERTEX_SHADER);
    if (vs == 0) return false;
    shadersource(vs, 1, &source, nullptr);
    compileshader(vs);
    GLint ok = 0;
    getshaderiv(vs, COMPILE_STATUS, &ok);
    if (!ok) return false;
    const GLuint p = createprogram();
    if (p == 0) return false;
    attachshader(p, vs);
    linkprogram(p);
    getprogramiv(p, LINK_STATUS, &ok);
    if (!ok) return false;
    pixelsat = getuniformlocation(p, "pixels");
    GLfloat range[2] = {1, 1};
    glGetFloatv(ALIASED_POINT_SIZE_RANGE, range);
    largest = range[1];
    if (pixelsat < 0 || largest < 2) return false;
    program = p;
    return true;
}

// Window pixels a unit of the current model-view and projection spans, equal across and up,
// and whether y grows upwards on the screen; false for a rotation, shear or unequal scales,
// which a square point cannot follow.
bool pixelscale(f32* pixels, bool* yup) {
    GLfloat mv[16], pr[16];
    GLint vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    // Clip coordinates of the x and y unit vectors: the projection times the model-view's columns.
    f32 cx[4] = {}, cy[4] = {};
    for (i32 r = 0; r < 4; r++)
        for (i32 k = 0; k < 4; k++) {
            cx[r] += pr[k * 4 + r] * mv[0 * 4 + k];
            cy[r] += pr[k * 4 + r] * mv[1 * 4 + k];
        }
    if (cx[1] != 0 || cy[0] != 0 || cx[3] != 0 || cy[3] != 0 || pr[15] == 0) return false;
    const f32 w = pr[15] * mv[15];  // the clip w of every point of a flat, affine projection
    if (w <= 0) return false;
    const f32 sx = cx[0] / w * static_cast<f32>(vp[2]) / 2, sy = cy[1] / w * static_cast<f32>(vp[3]) / 2;
    if (std::fabs(std::fabs(sx) - std::fabs(sy)) > 1e-4f * std::fabs(sx) || sx <= 0) return false;
    *pixels = sx;
    *yup = sy > 0;
    return true;
}

struct vert {
    f32 x, y, size, r, g, b, a;
};
std::vector<vert> run;

void sendrun() {
    if (run.empty()) return;
    glVertexPointer(2, GL_FLOAT, sizeof(vert), &run[0].x);
    glTexCoordPointer(1, GL_FLOAT, sizeof(vert), &run[0].size);
    glColorPointer(4, GL_FLOAT, sizeof(vert), &run[0].r);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(run.size()));
    run.clear();
}

// The window pixels of the viewport's corner and the pixels per unit across and up (negative when
// y grows downwards on the screen), from the current matrices; false for a rotation or shear.
bool windowmap(f32* ox, f32* oy, f32* sx, f32* sy, i32* w, i32* h) {
    f32 s = 0;
    bool yup = true;
    if (!pixelscale(&s, &yup)) return false;
    GLfloat mv[16], pr[16];
    GLint vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    f32 c[4] = {};  // clip coordinates of the origin
    for (i32 r = 0; r < 4; r++)
        for (i32 k = 0; k < 4; k++) c[r] += pr[k * 4 + r] * mv[3 * 4 + k];
    if (c[3] <= 0 || vp[2] <= 0 || vp[3] <= 0) return false;
    *ox = (c[0] / c[3] + 1) * static_cast<f32>(vp[2]) / 2;
    *oy = (c[1] / c[3] + 1) * static_cast<f32>(vp[3]) / 2;
    *sx = s;
    *sy = yup ? s : -s;
    *w = vp[2], *h = vp[3];
    return true;
}

}  // namespace points

// One pass over the pool: the smoke particles or the bright ones, lower slots first.
// While draws are queued (base/drawbatch.h) the particles join the queue in their place, so
// that they land over what was drawn before them and under what comes after.
void drawpass(bool smoke, i32 layer, u32 t) {
    const bool queued = BatchQueuing();
    if (!queued) glBegin(GL_QUADS);
    u32 c = t;
    for (i32 i = 0; i <= highestparticle2d; i++, c += 23) {
        const particlerec& p = particle2d[i];
        if (!drawnnow(p, smoke, layer, c)) continue;
        const f32 h = p.size * 0.5f;
        if (queued) {
            DrawColor(p.r, p.g, p.b, p.alpha);
            const f32 x[4] = {p.x - h, p.x - h, p.x + h, p.x + h}, y[4] = {p.y + h, p.y - h, p.y - h, p.y + h};
            const f32 s[4] = {0, 0, 1, 1}, tc[4] = {1, 0, 0, 1};
            BatchQuad(BATCH_QUAD, x, y, s, tc);
            continue;
        }
        glColor4f(p.r, p.g, p.b, p.alpha);
        glTexCoord2f(0, 1);
        glVertex3f(p.x - h, p.y + h, 0);
        glTexCoord2f(0, 0);
        glVertex3f(p.x - h, p.y - h, 0);
        glTexCoord2f(1, 0);
        glVertex3f(p.x + h, p.y - h, 0);
        glTexCoord2f(1, 1);
        glVertex3f(p.x + h, p.y + h, 0);
    }
    if (!queued) glEnd();
}

}  // namespace

void InitParticles2D(const char* datapath) {
    joinpath(explfile, sizeof explfile, datapath, "expl_white.tga");
    joinpath(smokefile, sizeof smokefile, datapath, "smoke_white.tga");
}

void FlushParticles2D() {
    points::looked = false;  // a new GL context makes the program again
    points::program = 0;
    layered::forget();
    dropoptionaltex(expltex);
    dropoptionaltex(smoketex);
    whiteexpl_tex = whitesmoke_tex = 0;
}

void ResetParticles2D() {
    highestparticle2d = -1;
    lowestfreeparticle2d = 0;
    overflowoffs = 0;
}

void LimitParticleAmount2D(i32 n) { particlelimit = ICLAMP(n, 0, MAXPARTICLES2D); }

i32 AddParticle2D(f32 x, f32 y, f32 spread, i32 type, f32 gravity, f32 size, f32 fade, f32 r, f32 g, f32 b) {
    const i32 i = takeslot();
    if (i < 0) return -1;
    particlerec& p = particle2d[i];
    p.x = x;
    p.y = y;
    p.dx = spread * (vfxfrand() - 0.5f);
    p.dy = spread * (vfxfrand() - 0.5f);
    p.type = static_cast<i16>(type);
    p.gravity = gravity;
    p.size = size;
    p.fade = fade;
    p.r = r;
    p.g = g;
    p.b = b;
    p.alpha = 1.0f;
    return i;
}

i32 AddExplosion2D(i32 n, f32 x, f32 y, f32 spread, i32 type, f32 gravity, f32 size, f32 fade, f32 r, f32 g, f32 b,
                   f32 alpha) {
    i32 last = -1;
    for (i32 k = 0; k < n; k++) {
        last = AddParticle2D(x, y, spread, type, gravity, size, fade, r, g, b);
        if (last >= 0) particle2d[last].alpha = alpha;
    }
    return last;
}

i32 AddStillParticle2D(f32 x, f32 y, i32 type, f32 size, f32 r, f32 g, f32 b, f32 alpha) {
    const i32 i = takeslot();
    if (i < 0) return -1;
    particlerec& p = particle2d[i];
    p = particlerec{};
    p.type = static_cast<i16>(type);
    p.x = x;
    p.y = y;
    p.size = size;
    p.r = r;
    p.g = g;
    p.b = b;
    p.alpha = alpha;
    return i;
}

void AddNebula2D(i32 n, f32 x, f32 y, f32 r, f32 g, f32 b, f32 size) {
    for (i32 k = 0; k < n; k++) {
        const f32 px = x + 2 * vfxfrand() - 1;
        const f32 py = y + 2 * vfxfrand() - 1;
        const i32 i = AddParticle2D(px, py, 0.1f, 0, 0.0f, size, 0.02f, r, g, b);
        if (i < 0) continue;
        MoveParticle2D(i, 10.0f);
        particle2d[i].alpha = 0.03f;
    }
}

void AddNebula2_2D(f32 x, f32 y, f32 radius, i32 n, f32 r, f32 g, f32 b, f32 size) {
    for (i32 k = 0; k < n; k++) {
        const f32 angle = vfxfrand() * 6.283f;
        const f32 d = vfxfrand();
        if (d < 0.2f && vfxfrand() < 0.8f) continue;
        AddStillParticle2D(x + cosf(angle) * d * radius, y + sinf(angle) * d * radius, 0, size, r, g, b, 0.011f);
    }
}

namespace {

// MoveParticle2D's step, inlined into the pool's sweep.
inline __attribute__((always_inline)) i32 moveone(i32 i, f32 dt) {
    particlerec& p = particle2d[i];
    p.y += dt * p.dy;
    if (p.type & (PART_FADEIN | PART_FADEIN2)) {
        p.alpha += dt * p.fade;
        const f32 top = (p.type & PART_FADEIN2) ? 0.15f : 0.5f;
        if (p.alpha >= top) p.type = static_cast<i16>(p.type & ~(PART_FADEIN | PART_FADEIN2));
    } else {
        p.alpha -= dt * p.fade;
        if (p.alpha < 0.01f) {
            freeparticle(i);
            return lowestfreeparticle2d;
        }
    }
    p.x += dt * p.dx;
    p.dy -= dt * p.gravity;
    if (p.type & PART_DRAG) {
        p.dx = towardzero(p.dx, dt);
        if (p.dy > 0) {
            p.dy = towardzero(p.dy, dt);
        } else if (p.dy < -1) {
            p.dy = p.dy + dt < -1 ? p.dy + dt : -1;
        }
    }
    p.size *= 1 + dt * p.fade;
    return i;
}

}  // namespace

i32 MoveParticle2D(i32 i, f32 dt) { return moveone(i, dt); }

void MoveAllParticles2D(f32 dt) {
    for (i32 i = 0; i <= highestparticle2d; i++)
        if (particle2d[i].type != -1) moveone(i, dt);
}

namespace {

// The passes as points, each particle in its place; a particle the renderer cannot draw as a point
// of its size (below a pixel, above the largest point) or whose centre is off the viewport is drawn
// as its quad between the points.
// False (nothing drawn) without the vertex program or under a projection a point cannot follow.
bool drawaspoints(bool smoke, bool expl, i32 layer, u32 t) {
    f32 pixels = 0, ox = 0, oy = 0, sx = 0, sy = 0;
    i32 vw = 0, vh = 0;
    bool yup = true;
    if (!particlepoints_on || !points::ready() || !points::pixelscale(&pixels, &yup)) return false;
    if (!points::windowmap(&ox, &oy, &sx, &sy, &vw, &vh)) return false;

    const bool queued = BatchQueuing();
    if (queued) BatchSuspend();  // what was queued before lands under the particles
    glEnable(points::POINT_SPRITE);
    glTexEnvi(points::POINT_SPRITE, points::COORD_REPLACE, GL_TRUE);
    glEnable(points::VERTEX_PROGRAM_POINT_SIZE);
    // The quads' t grows with y. Where y grows upwards the renderer (Mesa) spreads t that way
    // from the upper-left origin; the map tests compare points and quads pixel by pixel.
    points::pointparameteri(points::POINT_SPRITE_COORD_ORIGIN, yup ? points::UPPER_LEFT : points::LOWER_LEFT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (const bool pass : {true, false}) {
        if (pass ? !smoke : !expl) continue;
        SetGlState(pass ? whitesmoke_tex : whiteexpl_tex, 22);
        glBlendFunc(GL_SRC_ALPHA, pass ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
        points::useprogram(points::program);
        points::uniform1f(points::pixelsat, pixels);
        u32 c = t;
        for (i32 i = 0; i <= highestparticle2d; i++, c += 23) {
            const particlerec& p = particle2d[i];
            if (!drawnnow(p, pass, layer, c)) continue;
            // A point whose centre leaves the viewport is dropped whole, while its quad is cut at
            // the edge: such particles go as quads.
            const f32 onscreen = p.size * pixels, wx = ox + sx * p.x, wy = oy + sy * p.y;
            const bool inside = wx >= 0 && wx < static_cast<f32>(vw) && wy >= 0 && wy < static_cast<f32>(vh);
            if (onscreen >= 1 && onscreen <= points::largest && inside) {
                points::run.push_back({p.x, p.y, p.size, p.r, p.g, p.b, p.alpha});
                continue;
            }
            points::sendrun();
            points::useprogram(0);
            glDisable(points::POINT_SPRITE);
            const f32 h = p.size * 0.5f;
            glBegin(GL_QUADS);
            glColor4f(p.r, p.g, p.b, p.alpha);
            glTexCoord2f(0, 1);
            glVertex2f(p.x - h, p.y + h);
            glTexCoord2f(0, 0);
            glVertex2f(p.x - h, p.y - h);
            glTexCoord2f(1, 0);
            glVertex2f(p.x + h, p.y - h);
            glTexCoord2f(1, 1);
            glVertex2f(p.x + h, p.y + h);
            glEnd();
            glEnable(points::POINT_SPRITE);
            points::useprogram(points::program);
        }
        points::sendrun();
        points::useprogram(0);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(points::VERTEX_PROGRAM_POINT_SIZE);
    glTexEnvi(points::POINT_SPRITE, points::COORD_REPLACE, GL_FALSE);
    glDisable(points::POINT_SPRITE);
    // Back to the blending of state 22; the colour array left the current colour undefined.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    if (queued) BatchResume();
    return true;
}

// The passes blended on the CPU into one layer (gui/splat.h) drawn as a single quad, where the
// renderer rasterises in software (or particlelayer_on forces it). The particles are met in the
// order of the GL passes, with the same draws of the flicker, so the screen's generator stays as
// it was. False (nothing drawn) where a square cannot follow the projection.
namespace layered {

bool looked = false, software = false;
splattex smoke, expl;
i32 smokefrom = 0, explfrom = 0;  // the GL textures the copies were made from
splatlayer pixels;
splatrun run;             // the squares gathered, blended a run at a time
std::vector<i32> bright;  // the bright particles met on the smoke's walk

// Particle p's square at place k of run r, in window pixels through the map (ox, oy, sx, sy).
inline void putsquare(splatrun& r, i32 k, const particlerec& p, f32 ox, f32 oy, f32 sx, f32 sy) {
    const f32 hs = p.size * 0.5f;
    r.x0[k] = ox + sx * (p.x - hs), r.y0[k] = oy + sy * (p.y - hs);
    r.sx[k] = sx * p.size, r.sy[k] = sy * p.size;
    r.r[k] = p.r, r.g[k] = p.g, r.b[k] = p.b, r.a[k] = p.alpha;
}
i32 layertex = 0;

void forget() {
    if (layertex != 0) {
        GLuint name = static_cast<GLuint>(layertex);
        glDeleteTextures(1, &name);
        ForgetGlStateBinding();
    }
    layertex = 0;
    looked = false;
    smokefrom = explfrom = 0;
    smoke = splattex{};
    expl = splattex{};
}

// Draws the passes through the layer: over the window, or into frame (fw x fh, see
// DrawParticlesIntoFrame) when it is given.
bool draw(bool withsmoke, bool withexpl, i32 layer, u32 t, u32* frame = nullptr, i32 fw = 0, i32 fh = 0) {
    if (particlelayer_on == 0) return false;
    if (!looked) {
        looked = true;
        software = softwarerenderer();
    }
    if (particlelayer_on < 0 && !software) return false;
    f32 ox, oy, sx, sy;
    i32 w, h;
    if (!points::windowmap(&ox, &oy, &sx, &sy, &w, &h)) return false;
    if (frame && (w != fw || h != fh)) return false;
    if (withsmoke && smokefrom != whitesmoke_tex)
        smokefrom = splatcopytexture(smoke, whitesmoke_tex) ? whitesmoke_tex : 0;
    if (withexpl && explfrom != whiteexpl_tex) explfrom = splatcopytexture(expl, whiteexpl_tex) ? whiteexpl_tex : 0;
    if ((withsmoke && smokefrom == 0) || (withexpl && explfrom == 0)) return false;  // no copy: GL draws them
    splatclear(pixels, w, h);
    // With both passes, the bright one meets only the particles the smoke's walk found of its kind.
    const bool both = withsmoke && withexpl;
    if (both && bright.size() <= static_cast<size_t>(highestparticle2d) + 1)
        bright.resize(static_cast<size_t>(highestparticle2d) + 2);
    i32 brights = 0;
    for (const bool pass : {true, false}) {
        if (pass ? !withsmoke : !withexpl) continue;
        splattex& tex = pass ? smoke : expl;
        run.n = 0;
        // Particle i written at the run's end, kept there only when drawn (drawnnow, at phase c).
        auto put = [&](i32 i, u32 c) {
            const particlerec& p = particle2d[i];
            const bool drawn = drawnnow(p, pass, layer, c);
            putsquare(run, run.n, p, ox, oy, sx, sy);
            run.n += drawn;
            if (run.n == SPLATRUN) {
                splatsquares(pixels, tex, run, !pass);
                run.n = 0;
            }
        };
        if (!pass && both) {
            for (i32 k = 0; k < brights; k++) {
                if (k + 16 < brights) __builtin_prefetch(&particle2d[bright[static_cast<size_t>(k) + 16]]);  // ahead
                put(bright[static_cast<size_t>(k)], t + 23 * static_cast<u32>(bright[static_cast<size_t>(k)]));
            }
        } else {
            u32 c = t;
            for (i32 i = 0; i <= highestparticle2d; i++, c += 23) {
                __builtin_prefetch(&particle2d[std::min(i + 32, MAXPARTICLES2D - 1)]);  // the pool ahead
                put(i, c);
                if (both) {
                    bright[static_cast<size_t>(brights)] = i;
                    brights += drawnbeforeflicker(particle2d[i], false, layer, c);
                }
            }
        }
        splatsquares(pixels, tex, run, !pass);
    }
    if (frame) {
        splatover(pixels, frame);
        return true;
    }
    const bool queued = BatchQueuing();
    if (queued) BatchSuspend();  // what was queued before lands under the particles
    splatdraw(pixels, &layertex);
    if (queued) BatchResume();
    return true;
}

}  // namespace layered

}  // namespace

namespace {

// Whether each texture is ready, asked of the background loader while it is not (the first ask
// starts the loader).
void readytextures(bool* smokeready, bool* explready) {
    if (!drawnonce) {
        Dbg_printf("CreatePart2DTex\n");
        bgload_init(2);
        drawnonce = true;
    }
    *smokeready = requestoptionaltex(smoketex, smokefile, 2, 100, 0, opengl_maxtexsize) && smoketex.tex;
    *explready = requestoptionaltex(expltex, explfile, 2, 100, 0, opengl_maxtexsize) && expltex.tex;
    whitesmoke_tex = smoketex.tex;
    whiteexpl_tex = expltex.tex;
}

}  // namespace

bool DrawParticlesIntoFrame(u32* frame, i32 w, i32 h) {
    tookframe = false;
    if (!particlesfollow || highestparticle2d < 0) return false;
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[0] != 0 || vp[1] != 0) return false;
    bool smokeready, explready;
    readytextures(&smokeready, &explready);
    tookframe = layered::draw(smokeready, explready, 0, Timer(), frame, w, h);
    return tookframe;
}

void DrawAllParticles2D(i32 expl, i32 smoke, i32 layer) {
    if (tookframe && expl && smoke && layer == 0) {  // drawn into the map frame already
        tookframe = false;
        return;
    }
    if (highestparticle2d < 0) return;
    // Drawn queued even when the caller does not queue: a full pool is a long run of quads in two
    // states, which the queue sends as vertex arrays instead of one immediate-mode call per vertex.
    static bool ownqueue = false;
    if (drawbatching && !ownqueue && !BatchQueuing()) {
        ownqueue = true;
        BatchBegin();
        DrawAllParticles2D(expl, smoke, layer);
        BatchEnd();
        ownqueue = false;
        return;
    }
    bool smokeready, explready;
    readytextures(&smokeready, &explready);
    const u32 t = Timer();
    if (layered::draw(smoke && smokeready, expl && explready, layer, t)) return;
    if (drawaspoints(smoke && smokeready, expl && explready, layer, t)) return;
    if (BatchQueuing()) {  // the smoke in state 22, the bright ones in its additive twin 24
        if (smoke && smokeready) {
            SetGlState(whitesmoke_tex, 22);
            drawpass(true, layer, t);
        }
        if (expl && explready) {
            SetGlState(whiteexpl_tex, 24);
            drawpass(false, layer, t);
        }
        DrawColor(1, 1, 1, 1);
        return;
    }
    if (smoke && smokeready) {
        SetGlState(whitesmoke_tex, 22);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawpass(true, layer, t);
    }
    if (expl && explready) {
        SetGlState(whiteexpl_tex, 22);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawpass(false, layer, t);
    }
    // Back to the blending of state 22; depth writes and culling stay with the state cache, which
    // would not know of a change made behind it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TranslateAllParticles2D(f32 dx, f32 dy) {
    if (dx == 0 && dy == 0) return;
    for (i32 i = 0; i <= highestparticle2d; i++) {
        particle2d[i].x += dx;
        particle2d[i].y += dy;
    }
}

f32 ZoomAllParticles2D(f32 f, f32 cx, f32 cy) {
    const f32 s = 1 + f;
    if (f == 0) return s;
    for (i32 i = 0; i <= highestparticle2d; i++) {
        particlerec& p = particle2d[i];
        p.x = cx + (p.x - cx) * s;
        p.y = cy + (p.y - cy) * s;
        p.size *= s;
    }
    return s;
}
