// "terrain.trs": one picture per terrain (sprite t for terrain t), the fog edges 332 to 345 and the
// mountain and hill pieces 398 to 407 that the map stands on mountain and hill squares.
//
// A terrain the map draws over its whole square (no "no map sprite" flag) gets a 64 x 64 tile with
// its feature on a transparent ground, so that the ground picture shows around it. A terrain the
// map stands upright on its square (its own building) gets a picture cropped to the building,
// standing on its bottom edge. The other terrains are never drawn on the map, only in lists, and
// get a tile of their landscape. Smoking terrains carry the smoke marker pixels where the smoke
// rises; the placeholder rows "?" and "??" stay blank.
#include <cmath>
#include <iterator>
#include <string_view>

#include "archives.h"
#include "paint.h"
#include "world/terrain.h"

namespace {

// Side of the square canvas a scene starts with. Most painters below use plain coordinates made
// for 64, so this number can't be changed alone.
constexpr int TILE = 64;
// These values must reach the finished sprite unaltered and must not turn up by chance:
// terrain_sprite first changes painted pixels that equal one of them, then writes the real
// markers.
constexpr std::uint16_t SMOKE = 0xF01F, FIRE = 0xE81F;  // marker pixels the map view reads

// Plain substring search that minds capitals. "Sin" is found in "Sinners", but "Sealed" is not
// found in "Unsealed", and paint_citadel relies on that difference.
bool has(std::string_view n, std::string_view w) { return n.find(w) != std::string_view::npos; }

struct scene {
    // Painters add to this canvas in turn and later shapes cover earlier ones, so the order of
    // calls is the order from back to front.
    canvas c{TILE, TILE};
    light L{};
    // Feeds the textures and the scattering of stones, crystals and bones. It has to be set before
    // a painter runs, as paint_terrain and relief_sprite do.
    std::uint32_t seed = 1;
    // Positions are in canvas pixels before cropping; terrain_sprite shifts them by the crop's
    // origin. Recording one commits to nothing, since the lists are read only for terrains with
    // TF_SMOKE.
    std::vector<std::pair<int, int>> smoke, fire;  // marker pixels
    bool crop = false;                             // an upright picture: cropped to its content
};

// Shading for a flat face: one tilt (nx, ny) holds for the whole shape. The light and the seed are
// copied into the returned function, so it doesn't depend on the scene afterwards.
auto lit(const scene& s, mat m, rgba col, float nx, float ny) {
    light L = s.L;
    std::uint32_t sd = s.seed;
    return [=](float x, float y) { return surface(m, col, x, y, nx, ny, sd, L); };
}
// Shading for a rounded body: the tilt grows from the centre outwards and is held at -1 and 1.
// With cx 32 and rx 14, x 39 gives 0.5 and x 50 gives 1. The centre need not be that of the
// painted shape; the hills shift it to move the light. The radii must not be zero.
auto litround(const scene& s, mat m, rgba col, float cx, float cy, float rx, float ry) {
    light L = s.L;
    std::uint32_t sd = s.seed;
    return [=](float x, float y) {
        return surface(m, col, x, y, std::clamp((x - cx) / rx, -1.0f, 1.0f), std::clamp((y - cy) / ry, -1.0f, 1.0f), sd,
                       L);
    };
}

// A house with a pitched roof; (x, y) the middle of its ground line. Adds a chimney that smokes
// when asked.
void house(scene& s, float x, float y, float w, float h, rgba wall, rgba roof, bool smoke, bool dark = false) {
    // The rectangle is given by its middle and half sizes, so y - h / 2 puts the wall's foot on y.
    // The left part of the wall gets a tilt to the left and the rest a slight one to the right, as
    // if two faces were seen.
    rect(s.c, x, y - h * 0.5f, w * 0.5f, h * 0.5f, 0.5f, [&](float px, float py) {
        rgba b = surface(mat::stone, wall, px, py, px < x - w * 0.2f ? -0.5f : 0.3f, 0, s.seed, s.L);
        return b;
    });
    // The eaves start half a pixel below the wall's top so that no gap shows, and stand out by
    // 0.12 w on either side: 1.44 pixels for a house 12 wide. The ridge is w / 2 above the wall.
    std::vector<float> rf = {x - w * 0.62f, y - h + 0.5f, x, y - h - w * 0.5f, x + w * 0.62f, y - h + 0.5f};
    poly(s.c, rf, [&](float px, float py) {
        return surface(mat::wood, roof, px, py, px < x ? -0.5f : 0.4f, -0.3f, s.seed, s.L);
    });
    // The door's middle is as high as its half height, so it stands on the ground line.
    rect(s.c, x + w * 0.1f, y - h * 0.28f, w * 0.12f, h * 0.28f, 0, flat{dark ? pal::ink : scale(pal::wooddark, 0.9f)});
    // The window glows yellow in a lived-in house and is nearly black when dark is set.
    rect(s.c, x - w * 0.25f, y - h * 0.6f, w * 0.1f, h * 0.12f, 0, flat{dark ? hex(0x101014) : hex(0xf0d070)});
    if (smoke) {
        // The chimney is painted after the roof because it overlaps it. For w 12 its top is about
        // 4.7 pixels above the wall, where the roof has only reached about 2.9. The smoke marker
        // goes just above that top.
        float cx = x + w * 0.3f, top = y - h - w * 0.35f;
        rect(s.c, cx, top + 2, 1.2f, 2.5f, 0, flat{scale(wall, 0.7f)});
        s.smoke.push_back({static_cast<int>(cx), static_cast<int>(top - 1)});
    }
}

// A round or square tower with a roof; (x, y) the middle of its foot.
void tower(scene& s, float x, float y, float w, float h, rgba wall, rgba roof, bool conical = true) {
    // The shading's vertical radius is the full height, not half of it, so the tilt stays within
    // 0.5 up and down and the tower looks round mainly from side to side.
    rect(s.c, x, y - h * 0.5f, w * 0.5f, h * 0.5f, 0.5f, litround(s, mat::stone, wall, x, y - h * 0.5f, w * 0.5f, h));
    // The roof colour is read in this branch only. A flat-topped tower can be given any colour
    // there, and paint_oldcastleruin passes an empty one.
    if (conical) {
        std::vector<float> rf = {x - w * 0.65f, y - h + 0.5f, x, y - h - w * 1.1f, x + w * 0.65f, y - h + 0.5f};
        poly(s.c, rf, [&](float px, float py) {
            return surface(mat::wood, roof, px, py, px < x ? -0.5f : 0.4f, -0.2f, s.seed, s.L);
        });
    } else {
        // Three merlons at 0.35 w left of the middle, on it and 0.35 w right of it; they sink
        // slightly into the top of the shaft.
        for (int i = 0; i < 3; i++)
            rect(s.c, x - w * 0.35f + i * w * 0.35f, y - h - 1.2f, w * 0.11f, 1.5f, 0,
                 litround(s, mat::stone, wall, x, y - h, w, 2));
    }
    rect(s.c, x, y - h * 0.65f, w * 0.1f, h * 0.08f, 0, flat{pal::ink});
}

// A wall between two towers, with battlements.
void wall(scene& s, float x0, float x1, float y, float h, rgba col) {
    // (x0, y) and (x1, y) are the ends of the wall's foot; h is its height without the
    // battlements.
    rect(s.c, (x0 + x1) * 0.5f, y - h * 0.5f, (x1 - x0) * 0.5f, h * 0.5f, 0, [&](float px, float py) {
        rgba b = surface(mat::stone, col, px, py, 0, 0.1f, s.seed, s.L);
        // Courses are 3 pixels high and stones 5 wide, with odd courses shifted by half a stone.
        // At py 4 the course is 1, so px 3 gives 3 + 2.5 = 5.5, which leaves 0.5 and is a joint;
        // in an even course px 3 lies inside a stone.
        bool joint = std::fmod(py, 3.0f) < 0.6f || std::fmod(px + (static_cast<int>(py / 3) % 2) * 2.5f, 5.0f) < 0.6f;
        return joint ? scale(b, 0.8f) : b;
    });
    // The merlons begin 1.5 pixels inside the left end and repeat at 3.5 until less than a pixel
    // is left at the right.
    for (float px = x0 + 1.5f; px < x1 - 1; px += 3.5f) rect(s.c, px, y - h - 1, 1.0f, 1.2f, 0, flat{col});
}

void castle(scene& s, rgba wallc, rgba roof, float scale_ = 1.0f, bool towers4 = true, bool keep = true) {
    // The place is fixed and only the size varies: the middle is x 32 and the ground y 49.9.
    // Callers that add clouds or rubble count on this.
    float k = scale_, cx = TILE * 0.5f, gy = TILE * 0.78f;
    wall(s, cx - 20 * k, cx + 20 * k, gy, 12 * k, wallc);
    // Painted after the curtain wall although its foot is 6 k higher, so the keep rises in front
    // of the wall's upper half. Its top is flat, hence the roof colour has no effect here.
    if (keep) tower(s, cx + 3 * k, gy - 6 * k, 14 * k, 22 * k, scale(wallc, 1.05f), roof, false);
    tower(s, cx - 20 * k, gy, 8 * k, 20 * k, wallc, roof);
    tower(s, cx + 20 * k, gy, 8 * k, 20 * k, wallc, roof);
    // Despite the flag's name this adds one tower, left of the middle, with its foot level with
    // the top of the curtain wall.
    if (towers4) tower(s, cx - 4 * k, gy - 12 * k, 6 * k, 18 * k, scale(wallc, 0.9f), roof);
    // gate
    fill(
        s.c,
        [=](float x, float y) {
            // An arched gate: the smaller distance joins a box and a circle on top of it, and the
            // larger of that and y - gy cuts off what lies below the ground. The same pairing of
            // min and max makes the other arches and headstones here.
            return std::max(
                std::min(sd_box(x, y, cx, gy - 3 * k, 3.5f * k, 3 * k), sd_circle(x, y, cx, gy - 6 * k, 3.5f * k)),
                y - gy);
        },
        flat{pal::wooddark});
}

void temple(scene& s, rgba stonec, rgba roof, float k = 1.0f) {
    // Centre and ground are fixed as in castle, but the ground lies a little lower, at y 51.2. The
    // parts are stacked upwards from it: platform, columns, beam, pediment.
    float cx = TILE * 0.5f, gy = TILE * 0.8f;
    rect(s.c, cx, gy - 1.5f * k, 22 * k, 1.8f * k, 0.3f, lit(s, mat::stone, scale(stonec, 0.9f), 0, -0.4f));
    for (int i = 0; i < 6; i++) {
        // Six columns at steps of 6.8 from -17 to +17, so they are symmetrical about the middle.
        // Another number of columns needs another step.
        float px = cx - 17 * k + i * 6.8f * k;
        // The columns run from 21 k to 3 k above the ground and end inside the beam and the
        // platform, which avoids gaps at both ends.
        rect(s.c, px, gy - 12 * k, 1.6f * k, 9 * k, 0.5f,
             litround(s, mat::stone, stonec, px, gy - 12 * k, 1.6f * k, 9 * k));
    }
    rect(s.c, cx, gy - 22 * k, 21 * k, 1.6f * k, 0.3f, lit(s, mat::stone, stonec, 0, -0.2f));
    std::vector<float> ped = {cx - 22 * k, gy - 23.5f * k, cx, gy - 31 * k, cx + 22 * k, gy - 23.5f * k};
    poly(s.c, ped, lit(s, mat::stone, roof, 0, -0.4f));
}

void tree(scene& s, float x, float y, float h, rgba leaf, bool conifer = false) {
    // The trunk reaches 0.3 h up from y; both kinds of crown start lower than that and hide its
    // end.
    rect(s.c, x, y - h * 0.15f, h * 0.06f, h * 0.15f, 0, flat{pal::wood});
    if (conifer) {
        for (int i = 0; i < 3; i++) {
            // Three tiers 0.22 h apart but 0.35 h tall, painted from the bottom up, so each upper
            // tier overlaps the one below. Their half widths are 0.34, 0.26 and 0.18 h, and the
            // tip ends at 1.04 h.
            float ty = y - h * (0.25f + i * 0.22f), w = h * (0.34f - i * 0.08f);
            std::vector<float> t = {x - w, ty, x, ty - h * 0.35f, x + w, ty};
            poly(s.c, t, [&](float px, float py) {
                return surface(mat::leaf, leaf, px, py, (px - x) / w, -0.3f, s.seed, s.L);
            });
        }
        return;
    }
    // The round crown is centred at 0.6 h with a radius of 0.33 h, so the tree ends at 0.93 h.
    float r = h * 0.33f;
    disc(s.c, x, y - h * 0.6f, r, litround(s, mat::leaf, leaf, x, y - h * 0.6f, r, r));
}

void tuft(scene& s, float x, float y, float h, rgba col) {
    // Five blades fan out from one root: the middle one is h tall, the outer ones lean h / 2 to
    // the side and reach 0.7 h. The shade rises from 0.8 at the left to 1.0 at the right.
    for (int i = -2; i <= 2; i++)
        limb(s.c, x, y, x + i * h * 0.25f, y - h * (1 - std::fabs(i) * 0.15f), 0.6f, 0.2f,
             flat{scale(col, 0.9f + 0.05f * i)});
}

// A whole-square tile of a landscape, for the terrains shown only in lists.
void landtile(scene& s, rgba top, rgba bottom, mat m) {
    // Covers the canvas up to a one-pixel margin with rounded corners, so it has to be the first
    // thing a painter draws. Painters that ask for cropping leave it out, since it would fill the
    // frame.
    rect(s.c, TILE * 0.5f, TILE * 0.5f, TILE * 0.5f - 1, TILE * 0.5f - 1, 6, [&](float x, float y) {
        rgba g = mix(top, bottom, y / TILE);
        return surface(m, g, x, y, 0, 0, s.seed, s.L);
    });
}

void peak(scene& s, float x, float gy, float w, float h, rgba rock, bool snow) {
    // The summit is a short ridge left of the middle, from x - 0.15 w at full height to x + 0.1 w
    // at 0.94 h.
    std::vector<float> p = {x - w, gy, x - w * 0.15f, gy - h, x + w * 0.1f, gy - h * 0.94f, x + w, gy};
    poly(s.c, p, [&](float px, float py) {
        // The edge between the left and the right face leans: it moves right by one pixel for
        // every 20 pixels of height.
        float side = px < x - w * 0.05f + (gy - py) * 0.05f ? -0.6f : 0.5f;
        rgba r = surface(mat::stone, rock, px, py, side, -0.2f, s.seed, s.L);
        // Snow covers the part above 0.68 h, with a border that waves by 2 pixels. For gy 58 and h
        // 38 the border swings about y 32.2, between 30.2 and 34.2.
        if (snow && py < gy - h * 0.68f + 2.0f * std::sin(px * 0.9f))
            r = surface(mat::ice, hex(0xf4f8fc), px, py, side, -0.3f, s.seed, s.L);
        return r;
    });
}

void water(scene& s, float cx, float cy, float rx, float ry, rgba col) {
    // The sandy bank is a slightly larger oval painted first; what the water leaves uncovered is
    // the shore.
    oval(s.c, cx, cy, rx + 1.5f, ry + 1.2f, flat{hex(0xc8b888)});
    oval(s.c, cx, cy, rx, ry, [&](float x, float y) {
        // The gradient goes from 0 at the upper rim, cy - ry, to 1 at the lower rim, so the water
        // darkens towards the viewer.
        rgba w = mix(scale(col, 1.15f), scale(col, 0.75f), clamp01((y - cy + ry) / (2 * ry)));
        // Ripples: just the crests of a slanting wave pass 0.93, which leaves thin broken streaks.
        if (std::sin(x * 0.7f + y * 1.9f) > 0.93f) w = mix(w, pal::white, 0.5f);
        return w;
    });
}

void crystals(scene& s, float cx, float gy, rgba col, int n, float size) {
    for (int i = 0; i < n; i++) {
        // Place, height and tilt use different second numbers (3, 5, 7) so that they vary apart
        // from each other. The values depend on i and the scene's seed alone, so a terrain gets
        // the same crystals on each run.
        float x = cx + (hash01(i, 3, s.seed) - 0.5f) * size * 2.2f, h = size * (0.6f + hash01(i, 5, s.seed) * 0.7f);
        float tilt = (hash01(i, 7, s.seed) - 0.5f) * 0.8f, hw = size * 0.22f;
        // The tip is found by turning an upright of length h by tilt; the foot stays on gy.
        float tx = x + std::sin(tilt) * h, ty = gy - std::cos(tilt) * h;
        // Seven-cornered outline: two corners at the foot, shoulders narrowed to 0.7 of the half
        // width, and a point half a width above them.
        std::vector<float> p = {x - hw,         gy,      tx - hw * 0.7f, ty + hw, tx, ty - hw * 0.5f,
                                tx + hw * 0.7f, ty + hw, x + hw,         gy};
        poly(s.c, p, [&](float px, float py) {
            // Adding i to the seed gives neighbouring crystals different textures.
            return surface(mat::crystal, col, px, py, std::clamp((px - x) / hw, -1.0f, 1.0f) * 0.7f, -0.2f, s.seed + i,
                           s.L);
        });
    }
}

void rocks(scene& s, float cx, float gy, rgba col, int n, float size) {
    // A rock depends on its index and the seed, not on the place asked for, so two calls in one
    // scene repeat the same pattern of offsets at their own size.
    for (int i = 0; i < n; i++) {
        float x = cx + (hash01(i, 11, s.seed) - 0.5f) * size * 3, r = size * (0.4f + 0.4f * hash01(i, 13, s.seed));
        // An ellipse cut off at the ground. The four whole numbers at the end frame it with a
        // little slack: it reaches 1.2 r sideways and 1.5 r up, the frame 1.3 r and 1.6 r. If the
        // ellipse grows, the frame must grow with it.
        fill(
            s.c,
            [=](float px, float py) { return std::max(sd_ellipse(px, py, x, gy - r * 0.5f, r * 1.2f, r), py - gy); },
            litround(s, mat::stone, col, x, gy - r, r * 1.2f, r), 1.0f, static_cast<int>(x - r * 1.3f),
            static_cast<int>(gy - r * 1.6f), static_cast<int>(x + r * 1.3f), static_cast<int>(gy + 1));
    }
}

void bones(scene& s, float cx, float cy, int n) {
    for (int i = 0; i < n; i++) {
        float x = cx + (hash01(i, 17, s.seed) - 0.5f) * 40, y = cy + (hash01(i, 19, s.seed) - 0.5f) * 24;
        // Half a turn is enough, because a bone looks the same when turned round.
        float a = hash01(i, 23, s.seed) * 3.14f;
        // The vertical reach is half the horizontal one, so the bones seem to lie on the ground
        // and not to stand.
        limb(s.c, x - std::cos(a) * 3, y - std::sin(a) * 1.5f, x + std::cos(a) * 3, y + std::sin(a) * 1.5f, 0.8f, 0.8f,
             flat{hex(0xe8e0c8)});
        // The bones numbered 0, 3, 6 and so on get a round knob beside them; four bones have two.
        if (i % 3 == 0) disc(s.c, x + 4, y - 1, 1.8f, litround(s, mat::bone, hex(0xe8e0c8), x + 4, y - 1, 1.8f, 1.8f));
    }
}

void tent(scene& s, float x, float gy, float w, rgba col) {
    // w is half the width of the tent; the cloth ends at 1.1 w and the pole sticks out to 1.35 w.
    std::vector<float> t = {x - w, gy, x, gy - w * 1.1f, x + w, gy};
    poly(s.c, t, [&](float px, float py) {
        return surface(mat::cloth, col, px, py, px < x ? -0.5f : 0.4f, -0.2f, s.seed, s.L);
    });
    // The opening is a smaller triangle on the same ground line, in the tent's own colour darkened
    // to 0.35.
    std::vector<float> door = {x - w * 0.25f, gy, x, gy - w * 0.55f, x + w * 0.25f, gy};
    poly(s.c, door, flat{scale(col, 0.35f)});
    limb(s.c, x, gy - w * 1.1f, x + 1, gy - w * 1.35f, 0.4f, 0.4f, flat{pal::wood});
}

void hut(scene& s, float x, float gy, float w, rgba wallc, rgba roof, bool smoke) {
    // The wall reaches 0.7 w up; the roof comes down to 0.6 w and so overlaps it.
    rect(s.c, x, gy - w * 0.35f, w * 0.8f, w * 0.35f, 1,
         litround(s, mat::wood, wallc, x, gy - w * 0.35f, w * 0.8f, w * 0.5f));
    fill(
        s.c,
        [=](float px, float py) {
            // The dome is an ellipse around the top of the wall, cut level at the eaves. Its
            // highest point is 0.7 w + 0.75 w = 1.45 w above the ground, the height the smoke
            // marker below starts from.
            return std::max(sd_ellipse(px, py, x, gy - w * 0.7f, w, w * 0.75f), py - (gy - w * 0.6f));
        },
        litround(s, mat::fur, roof, x, gy - w, w, w * 0.8f), 1.0f, static_cast<int>(x - w - 1),
        static_cast<int>(gy - w * 1.5f - 1), static_cast<int>(x + w + 1), static_cast<int>(gy));
    rect(s.c, x, gy - w * 0.2f, w * 0.18f, w * 0.2f, 0, flat{pal::ink});
    if (smoke) s.smoke.push_back({static_cast<int>(x), static_cast<int>(gy - w * 1.45f - 1)});
}

struct style {
    rgba wall, roof, ground;
    bool dark;  // dark windows: the dead and the haunted
};

void village(scene& s, int houses, const style& st, bool smoke, bool walls) {
    // A house per row: x, y of its ground line and its width. The index is also the order in which
    // a growing village gains houses, so nine is the largest number that can be shown.
    const float pos[9][3] = {{20, 40, 12}, {42, 38, 12}, {31, 50, 13}, {12, 54, 11}, {50, 53, 11},
                             {28, 30, 10}, {44, 26, 9},  {14, 30, 9},  {38, 60, 10}};
    if (walls) {
        // The wall is painted before the houses, so the nearest ones stand in front of it.
        wall(s, 6, 58, 62, 6, scale(st.wall, 0.85f));
        tower(s, 6, 62, 5, 11, st.wall, st.roof);
        tower(s, 58, 62, 5, 11, st.wall, st.roof);
    }
    // far houses first
    int order[9] = {6, 5, 7, 1, 0, 2, 4, 3, 8};
    int smokes = 0;
    for (int i : order) {
        // Skips the houses beyond the wanted number without upsetting the order: with three,
        // indices 1, 0 and 2 are drawn.
        if (i >= houses) continue;
        float w = pos[i][2];
        // Each house gets its own slight change of brightness, while the village keeps one style.
        rgba wall = scale(st.wall, 0.9f + 0.2f * hash01(i, 1, s.seed));
        // Even indices smoke, up to four. In a village of nine these are 6, 0, 2 and 4; house 8
        // comes fifth and goes without.
        bool sm = smoke && smokes < 4 && (i % 2 == 0);
        if (sm) smokes++;
        house(s, pos[i][0], pos[i][1], w, w * 0.75f, wall, scale(st.roof, 0.85f + 0.3f * hash01(i, 2, s.seed)), sm,
              st.dark);
    }
}

void farm(scene& s, rgba crop, bool ghost) {
    for (int r = 0; r < 6; r++) {
        // Six rows of crop, each 1.5 pixels shorter at both ends than the one above: the first
        // runs from x 6 to 58, the last from 13.5 to 50.5.
        float y = 36 + r * 4.5f;
        limb(s.c, 6 + r * 1.5f, y, 58 - r * 1.5f, y, 1.3f, 1.3f,
             flat{ghost ? hex(0x6a6a60) : scale(crop, 0.9f + 0.04f * r)});
    }
    // The ghost farm has a grey house with dark windows and no smoke, and the barn below is left
    // out.
    house(s, 20, 32, 13, 10, ghost ? hex(0x9a9a94) : hex(0xd8c8a0), ghost ? hex(0x4a4a48) : hex(0x9a4a2a), !ghost,
          ghost);
    if (!ghost) {
        // The barn's wall ends at y 20 and its roof begins at 20.5, again with half a pixel of
        // overlap.
        rect(s.c, 42, 26, 5, 6, 0.5f, lit(s, mat::wood, hex(0xa04a2a), 0.3f, 0));
        std::vector<float> rf = {36, 20.5f, 42, 15, 48, 20.5f};
        poly(s.c, rf, lit(s, mat::wood, hex(0x6a3a2a), 0.2f, -0.4f));
    }
}

void port(scene& s, const style& st, int dir, bool deserted) {
    // the quay faces the sea on the side dir names (0 east, 1 west, 2 south, 3 north)
    float qx = dir == 0 ? 50 : dir == 1 ? 6 : 30, qy = dir == 2 ? 58 : dir == 3 ? 10 : 46;
    if (dir <= 1)
        rect(s.c, qx + (dir == 0 ? 4 : -4) * 0 + 4, qy, 9, 2, 0.5f, lit(s, mat::wood, pal::wood, 0, -0.3f));
    else
        rect(s.c, qx, qy, 3, 6, 0.5f, lit(s, mat::wood, pal::wood, 0, -0.3f));
    // The village comes after the quay and before the boat, so houses may stand on the quay but do
    // not hide the boat. A deserted port has three houses and no smoke.
    village(s, deserted ? 3 : 5, st, !deserted, false);
    // a boat at the quay
    float bx = dir == 0 ? 54 : dir == 1 ? 10 : 40, by = dir == 2 ? 62 : dir == 3 ? 14 : 56;
    std::vector<float> hull = {bx - 7, by - 3, bx + 7, by - 3, bx + 4, by + 1, bx - 4, by + 1};
    poly(s.c, hull, lit(s, mat::wood, deserted ? hex(0x5a5048) : pal::wood, 0, 0.3f));
    limb(s.c, bx, by - 3, bx, by - 14, 0.5f, 0.5f, flat{pal::wooddark});
    // A deserted port keeps the hull, in grey, and the bare mast.
    if (!deserted) {
        std::vector<float> sail = {bx + 0.5f, by - 13, bx + 6, by - 5, bx + 0.5f, by - 5};
        poly(s.c, sail, lit(s, mat::cloth, hex(0xf0ead8), 0.3f, 0));
    }
}

void bridge(scene& s, bool vertical, bool towers) {
    if (vertical)
        rect(s.c, 32, 32, 8, 31, 1, [&](float x, float y) {
            // The tilt runs from -1 to 1 across the roadway, x 24 to 40, which rounds the bridge;
            // the joints are crossbars at steps of 6 pixels along its length.
            rgba b = surface(mat::stone, pal::stone, x, y, (x - 32) / 8, 0, s.seed, s.L);
            return std::fmod(y, 6) < 0.8f ? scale(b, 0.7f) : b;
        });
    else
        rect(s.c, 32, 32, 31, 7, 1, [&](float x, float y) {
            // The same for the lying bridge, with the axes exchanged: tilt across y, joints along
            // x.
            rgba b = surface(mat::stone, pal::stone, x, y, 0, (y - 32) / 7, s.seed, s.L);
            return std::fmod(x, 6) < 0.8f ? scale(b, 0.7f) : b;
        });
    if (towers) {
        // Towers stand near both ends: at x 12 and 52 for a lying bridge, with their feet at y 16
        // and 58 for an upright one.
        tower(s, vertical ? 32 : 12, vertical ? 16 : 36, 8, 14, pal::stone, hex(0x6a3a2a));
        tower(s, vertical ? 32 : 52, vertical ? 58 : 36, 8, 14, pal::stone, hex(0x6a3a2a));
    }
}

void ruin(scene& s, rgba col, int size, bool burning) {
    float cx = 32, gy = 48;
    for (int i = 0; i < size + 2; i++) {
        // There are size + 2 stumps spread evenly from x 16 to 48: size 2 gives four, 10.7 pixels
        // apart. Sizes above 1 may also stand taller.
        float x = cx - 16 + i * (32.0f / (size + 1)), h = 6 + hash01(i, 31, s.seed) * 10 * (size > 1 ? 1.4f : 1.0f);
        // The upper outline is jagged, its highest point 2 pixels above gy - h.
        std::vector<float> w = {x - 3,         gy,    x - 3,         gy - h, x - 1, gy - h - 2, x + 1,
                                gy - h + 1.5f, x + 3, gy - h * 0.7f, x + 3,  gy};
        poly(s.c, w, lit(s, mat::stone, scale(col, 0.85f + 0.2f * hash01(i, 33, s.seed)), 0.2f, 0));
        // Every second stump burns, one pixel above its highest point. Size 4 has six stumps and
        // so three fires. The limit of four counts the fires other parts of the picture have
        // already recorded.
        if (burning && i % 2 == 0 && s.fire.size() < 4)
            s.fire.push_back({static_cast<int>(x), static_cast<int>(gy - h - 3)});
    }
    rocks(s, cx, gy + 6, scale(col, 0.8f), 5, 3);
}

void mine(scene& s, rgba rock, rgba ore, bool gold) {
    // The hill is the upper half of an ellipse, from x 6 to 58 and y 26 to 50, and the frame at
    // the end holds it with 2 pixels to spare.
    fill(
        s.c, [](float x, float y) { return std::max(sd_ellipse(x, y, 32, 50, 26, 24), y - 50); },
        litround(s, mat::stone, rock, 28, 34, 26, 20), 1.0f, 4, 24, 60, 52);
    fill(
        s.c,
        [](float x, float y) {
            // The entrance reaches one pixel below the hill's foot, to y 51, where the props on
            // either side of it end too.
            return std::max(std::min(sd_box(x, y, 32, 46, 7, 5), sd_circle(x, y, 32, 41, 7)), y - 51);
        },
        flat{hex(0x141010)});
    limb(s.c, 24.5f, 51, 24.5f, 36, 1.2f, 1.2f, flat{pal::wood});
    limb(s.c, 39.5f, 51, 39.5f, 36, 1.2f, 1.2f, flat{pal::wood});
    // The lintel goes over the tops of both props, so it comes last.
    limb(s.c, 23, 35, 41, 35, 1.3f, 1.3f, flat{pal::wooddark});
    for (int i = 0; i < 6; i++) {
        float x = 12 + hash01(i, 41, s.seed) * 40, y = 30 + hash01(i, 43, s.seed) * 16;
        // Specks that would fall on the entrance or its props are dropped, not moved, so a mine
        // may show fewer than six.
        if (std::fabs(x - 32) < 9 && y > 33) continue;
        disc(s.c, x, y, 1.4f, litround(s, gold ? mat::gold : mat::metal, ore, x, y, 1.4f, 1.4f));
    }
    rect(s.c, 48, 56, 5, 3, 0.5f, lit(s, mat::wood, pal::wooddark, 0, -0.3f));
    // The load is painted over the cart. The gold flag picks the material of both the specks and
    // the load; ore gives their colour.
    disc(s.c, 48, 52.5f, 3, litround(s, gold ? mat::gold : mat::stone, ore, 48, 52, 3, 3));
}

// ---- The pictures of the terrains.

// What every picture reads of its terrain.
struct square {
    int t;                 // the terrain's number
    // A reference into terrdata, so the row is not copied.
    const terrrec& tr;     // its row
    // A view of the row's name text; it owns nothing.
    std::string_view n;    // its name
    u32 f, f2;             // its flags
    bool ghost, infernal;  // a deserted or haunted place; a place of the infernal planes
    style st;              // the look of its houses
    // Points at an array local to paint_terrain. A painter may read it during its call but must
    // not keep it.
    const rgba* gems;      // the four gem colours
};

// 0 Plain
void paint_plain(scene& s, const square&) {
    // Pictures that leave crop alone, as this one does, stay 64 x 64 with the tile's margin.
    landtile(s, hex(0x8ab050), hex(0x6a9a40), mat::leaf);
    for (int i = 0; i < 5; i++) tuft(s, 10 + i * 11, 40 + (i % 2) * 12, 6, hex(0x4a7a2a));
}

// 2 Forest, 130 Troll Forest
void paint_forest(scene& s, const square&) {
    landtile(s, hex(0x5a8a3a), hex(0x3a6a2a), mat::leaf);
    // Trees with an odd number are conifers and stand 18 pixels higher up the tile, which gives
    // two staggered rows.
    for (int i = 0; i < 5; i++) tree(s, 10 + i * 11, 56 - (i % 2) * 18, 26, hex(0x3a7a2a), i % 2);
}

// 12 Mountains
void paint_mountains(scene& s, const square&) {
    landtile(s, hex(0x8a9aa8), hex(0x6a7060), mat::stone);
    // The left peak comes first, and the right one overlaps its flank.
    peak(s, 22, 58, 18, 38, hex(0x7a7468), true);
    peak(s, 44, 60, 18, 30, hex(0x8a8478), true);
}

// 71 Impassable Mountains
void paint_impassablemountains(scene& s, const square&) {
    landtile(s, hex(0x6a7888), hex(0x504a44), mat::stone);
    peak(s, 20, 60, 18, 46, hex(0x5a544c), true);
    peak(s, 44, 60, 19, 50, hex(0x686258), true);
}

// 73 Hills, 74 Hills
void paint_hills(scene& s, const square&) {
    canvas& c = s.c;
    landtile(s, hex(0x9ab860), hex(0x6a8a40), mat::leaf);
    for (int i = 0; i < 3; i++) {  // rounded grassy humps, lit from the upper left
        // The feet of the humps lie at y 58, 48 and 58. The shading's centre is moved 3 left and
        // 10 up from the middle of the ellipse to match the light.
        float hx = 14 + i * 18.0f, gy = 58 - (i % 2) * 10.0f;
        fill(
            c, [=](float x, float y) { return std::max(sd_ellipse(x, y, hx, gy, 15, 14), y - gy); },
            litround(s, mat::skin, hex(0x7aa048), hx - 3, gy - 10, 15, 14), 1.0f, static_cast<int>(hx - 16),
            static_cast<int>(gy - 15), static_cast<int>(hx + 16), static_cast<int>(gy + 1));
    }
}

// 27 Sea, 68 Deep Sea, 69 Shallow Sea, 76 Sea of the Dead
void paint_sea(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    // Number 27 has no test of its own: it takes the last colour, as would any other number sent
    // here.
    rgba wc = t == 68 ? hex(0x1a3a6a) : t == 69 ? hex(0x3a7aa0) : t == 76 ? hex(0x3a4a40) : hex(0x2a5a8a);
    landtile(s, scale(wc, 1.1f), wc, mat::water);
    for (int i = 0; i < 6; i++) {
        float y = 12 + i * 9, x = 10 + (i % 3) * 16;
        limb(c, x, y, x + 8, y - 2, 0.8f, 0.5f, flat{mix(wc, pal::white, 0.5f)});
    }
    if (t == 76) bones(s, 32, 40, 4);
}

// 67 River, 77 Black River, 75 Frozen River
void paint_river(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    landtile(s, hex(0x7a9a50), hex(0x6a8a40), mat::leaf);
    rgba rc = t == 77 ? hex(0x1c1c24) : t == 75 ? hex(0xc8e0f0) : hex(0x3a7ab0);
    for (int i = 0; i < 16; i++) {
        // Sixteen links of 4 rows make up the 64 rows. Each one runs half a pixel into the next,
        // so the bends show no seams.
        float y0 = i * 4.0f, y1 = y0 + 4.5f;
        // The river sways by at most 8 pixels about the middle; both ends of a link use the same
        // formula, so the links join.
        float x0 = 32 + 8 * std::sin(y0 * 0.12f), x1 = 32 + 8 * std::sin(y1 * 0.12f);
        limb(c, x0, y0, x1, y1, 6, 6, flat{rc});
    }
}

// 44 Tundra, 54 Frozen Waste
void paint_tundra(scene& s, const square&) {
    landtile(s, hex(0xe0e8ec), hex(0xb8c4c8), mat::ice);
    rocks(s, 32, 50, hex(0x8a8c88), 3, 4);
}

// 47 Rock Ground, 189 Rock Ground
void paint_rockground(scene& s, const square&) {
    landtile(s, hex(0x9a9080), hex(0x7a7060), mat::stone);
    rocks(s, 32, 48, hex(0x8a8478), 6, 5);
}

// 50 Void, 150 Shade Land
void paint_void(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    landtile(s, t == 50 ? hex(0x0a0814) : hex(0x3a3448), t == 50 ? hex(0x14101c) : hex(0x2a2434), mat::shadow);
    // Pale dots at hashed places, with centres kept 4 pixels away from the edges.
    for (int i = 0; i < 14; i++)
        disc(c, 4 + hash01(i, 1, s.seed) * 56, 4 + hash01(i, 2, s.seed) * 56, 0.5f + hash01(i, 3, s.seed),
             flat{hex(0xe8e0ff)});
}

// 51 Cave Wall
void paint_cavewall(scene& s, const square&) {
    landtile(s, hex(0x5a5048), hex(0x3a342e), mat::stone);
    // Two bands of large rocks, the lower one painted second so that it lies in front.
    rocks(s, 32, 30, hex(0x4a443c), 6, 10);
    rocks(s, 32, 58, hex(0x544c44), 6, 10);
}

// 52 Magma River, 53 Magma, 198 Flames
void paint_magmariver(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    landtile(s, hex(0x3a2420), hex(0x2a1814), mat::stone);
    // Shared by the river and the open field. It holds the scene by reference, which is fine
    // because it is used within this call only.
    auto lava = [&](float x, float y) { return surface(mat::fire, pal::red, x, y, 0.3f, 0.3f, s.seed, s.L); };
    if (t == 52)
        for (int i = 0; i < 16; i++) {
            float y0 = i * 4.0f, y1 = y0 + 4.5f;
            limb(c, 32 + 9 * std::sin(y0 * 0.11f), y0, 32 + 9 * std::sin(y1 * 0.11f), y1, 5, 5, lava);
        }
    else
        rect(c, 32, 32, 29, 29, 5, [&](float x, float y) {
            // Slow noise, with features about 8 pixels wide, decides where cooled crust covers the
            // glow. Raising 0.58 shows more lava.
            float crust = vnoise(x * 0.12f, y * 0.12f, s.seed);
            return crust > 0.58f ? surface(mat::stone, hex(0x2a1a16), x, y, 0, 0, s.seed, s.L) : lava(x, y);
        });
}

// 55 Infernal Waste, 56 Ash Field
void paint_infernalwaste(scene& s, const square& q) {
    const int t = q.t;
    landtile(s, t == 55 ? hex(0x6a2a1a) : hex(0x5a5654), t == 55 ? hex(0x3a1a14) : hex(0x3a3836), mat::stone);
    rocks(s, 32, 48, t == 55 ? hex(0x4a2a20) : hex(0x4a4846), 4, 4);
}

// 107 Swamp
void paint_swamp(scene& s, const square&) {
    landtile(s, hex(0x5a6a3a), hex(0x3a4a2a), mat::leaf);
    // The pool goes before the tufts, so that grass may stand in front of the water.
    water(s, 24, 40, 12, 5, hex(0x3a5a4a));
    for (int i = 0; i < 6; i++) tuft(s, 8 + i * 10, 56 - (i % 2) * 26, 8, hex(0x6a7a30));
}

// 115 Jungle, 116 Destroyed Jungle
void paint_jungle(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    landtile(s, hex(0x3a7a2a), hex(0x2a5a1a), mat::leaf);
    for (int i = 0; i < 5; i++) {
        float x = 10 + i * 11, y = 58 - (i % 2) * 20;
        // The destroyed jungle puts a lump in the colour of wood where each palm stood. With n 1
        // every call uses rock number 0, so all five have the same shape and offset.
        if (t == 116)
            rocks(s, x, y, pal::wood, 1, 3);
        else {
            limb(c, x, y, x + 1, y - 18, 1, 0.8f, flat{pal::wood});
            for (int k = 0; k < 5; k++)
                limb(c, x + 1, y - 18, x + 1 + std::cos(k * 1.2f) * 8, y - 16 + std::sin(k * 1.2f) * 3, 1.5f, 0.5f,
                     flat{hex(0x3a9a3a)});
        }
    }
}

// 117 Desert
void paint_desert(scene& s, const square&) {
    canvas& c = s.c;
    landtile(s, hex(0xe8d090), hex(0xc8a860), mat::stone);
    // Each further dune lies 18 pixels to the right and 10 higher. The shading's centre is 4 above
    // the dune's own, which moves the light to its crest.
    for (int i = 0; i < 3; i++)
        oval(c, 14 + i * 18, 50 - i * 10, 14, 5,
             litround(s, mat::stone, hex(0xe0c078), 14 + i * 18, 46 - i * 10, 14, 6));
}

// 119 Savanna
void paint_savanna(scene& s, const square&) {
    landtile(s, hex(0xc8b868), hex(0xa89848), mat::leaf);
    tree(s, 42, 48, 22, hex(0x6a8a3a));
    for (int i = 0; i < 4; i++) tuft(s, 10 + i * 8, 54, 6, hex(0x9a8a3a));
}

// 194 Clouds, 208 Cloud Forest
void paint_clouds(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    landtile(s, hex(0xb8d0e8), hex(0x90b0d0), mat::air);
    for (int i = 0; i < 5; i++)
        oval(c, 12 + i * 10, 30 + (i % 2) * 12, 10, 6, litround(s, mat::air, hex(0xf4f8ff), 12 + i * 10, 28, 10, 6));
    // The cloud forest is the cloud tile with a single pale tree on top.
    if (t == 208) tree(s, 32, 56, 24, hex(0x9ad0a0));
}

// 195 Fungus Forest
void paint_fungusforest(scene& s, const square&) {
    canvas& c = s.c;
    landtile(s, hex(0x6a5a4a), hex(0x4a3a30), mat::stone);
    for (int i = 0; i < 4; i++) {
        float x = 12 + i * 13, y = 56 - (i % 2) * 14;
        limb(c, x, y, x, y - 12, 2, 1.5f, flat{hex(0xe8dcc0)});
        fill(
            c, [=](float px, float py) { return std::max(sd_ellipse(px, py, x, y - 12, 7, 5), py - (y - 12)); },
            litround(s, mat::skin, i % 2 ? hex(0xb04828) : hex(0x7a5ab0), x, y - 14, 7, 5));
    }
}

// 196 Crystal Forest
void paint_crystalforest(scene& s, const square&) {
    landtile(s, hex(0x8ab0c0), hex(0x6a8aa0), mat::ice);
    crystals(s, 32, 56, hex(0xb0e8f8), 7, 14);
}

// 197 Fairy Circle
void paint_fairycircle(scene& s, const square&) {
    canvas& c = s.c;
    landtile(s, hex(0x7aa848), hex(0x5a8a38), mat::leaf);
    for (int i = 0; i < 9; i++) {
        // 0.698 is a ninth of a full turn, so the nine mushrooms close the circle. The ring is 16
        // wide and 10 high to look as if it lay on the ground.
        float a = i * 0.698f;
        float x = 32 + std::cos(a) * 16, y = 36 + std::sin(a) * 10;
        limb(c, x, y, x, y - 4, 0.8f, 0.8f, flat{hex(0xe8dcc0)});
        oval(c, x, y - 4, 2.5f, 1.6f, flat{hex(0xd04040)});
    }
}

// the mystical column (stood upright)
void paint_mysticalcolumn(scene& s, const square&) {
    canvas& c = s.c;
    // Tells terrain_sprite to cut the canvas down to what is painted. Positions on the canvas then
    // matter only relative to each other, and the lowest painted row decides where the building
    // stands.
    s.crop = true;
    rect(c, 32, 60, 9, 3, 1, lit(s, mat::stone, hex(0x8a8478), 0, -0.3f));
    limb(c, 32, 58, 32, 10, 5.5f, 4.5f,
         [&](float x, float y) { return surface(mat::stone, hex(0xa8a090), x, y, (x - 32) / 5.5f, 0, s.seed, s.L); });
    for (int i = 0; i < 4; i++) disc(c, 32, 18 + i * 10, 1.6f, flat{hex(0x9fe8ff)});
}

// 222 Sacred Spring
void paint_sacredspring(scene& s, const square&) {
    canvas& c = s.c;
    landtile(s, hex(0x7ab058), hex(0x5a9a48), mat::leaf);
    water(s, 32, 40, 16, 9, hex(0x60b8e0));
    // The stones are painted over the shore, the sparkles after that over the water.
    rocks(s, 20, 36, hex(0xa8a090), 2, 4);
    for (int i = 0; i < 4; i++) disc(c, 26 + i * 5, 36 + (i % 2) * 4, 1.0f, flat{hex(0xffffff)});
}

// an ancient tree
void paint_ancientforest(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    s.crop = true;
    rgba leaf = t == 131 ? hex(0x4a5a2a) : hex(0x2e6a28);
    limb(c, 32, 63, 32, 30, 7, 5,
         [&](float x, float y) { return surface(mat::wood, pal::wood, x, y, (x - 32) / 7, 0, s.seed, s.L); });
    // Two roots, one to either side, mirrored by the sign of o.
    for (float o : {-1.0f, 1.0f}) limb(c, 32 + o * 4, 62, 32 + o * 12, 63, 2.5f, 1.5f, flat{pal::wood});
    // The crown's discs as x, y and radius. They follow the trunk, whose upper end at y 30
    // disappears behind the one at (32, 30).
    const float bl[7][3] = {{32, 18, 15}, {18, 26, 11}, {46, 26, 11}, {24, 12, 10},
                            {42, 12, 10}, {32, 30, 10}, {32, 5, 8}};
    for (const auto& b : bl) disc(c, b[0], b[1], b[2], litround(s, mat::leaf, leaf, b[0], b[1], b[2], b[2]));
}

// 13 Magic Library
void paint_magiclibrary(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    // The roof's tip comes out at 62 - 30 - 1.1 x 18 = 12.2, which is where the glowing ball below
    // is placed. A change in the tower's size must move the ball.
    tower(s, 32, 62, 18, 30, hex(0x8a7a9a), hex(0x3a2a6a));
    house(s, 18, 62, 14, 12, hex(0x8a7a9a), hex(0x3a2a6a), false);
    disc(c, 32, 12, 2, flat{hex(0xc8a0ff)});
}

// a graveyard
void paint_graveyard(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    for (int i = 0; i < 6; i++) {
        // Two rows of three stones: i % 3 is the column, i / 3 the row. The second row is 14 lower
        // and 6 to the right and is painted later, so it stands in front.
        float x = 10 + (i % 3) * 20 + (i / 3) * 6, y = 44 + (i / 3) * 14;
        fill(
            c,
            [=](float px, float py) {
                return std::max(std::min(sd_box(px, py, x, y - 4, 3.5f, 4), sd_circle(px, py, x, y - 8, 3.5f)), py - y);
            },
            litround(s, mat::stone, hex(0x9a968c), x, y - 6, 3.5f, 6));
        // The stone at the right end of the back row gets a cross above it.
        if (i == 2) {
            limb(c, x, y - 16, x, y - 24, 0.8f, 0.8f, flat{hex(0x7a766c)});
            limb(c, x - 3, y - 21, x + 3, y - 21, 0.8f, 0.8f, flat{hex(0x7a766c)});
        }
    }
    limb(c, 4, 62, 60, 62, 0.6f, 0.6f, flat{pal::wooddark});
}

// 17 Town
void paint_town(scene& s, const square& q) {
    const style& st = q.st;
    s.crop = true;
    // Smoke is switched off here, so the town records no markers.
    village(s, 7, st, false, true);
    // The tower's foot is at y 30 and its tip at 30 - 20 - 9.9 = 0.1, so there is no room for a
    // taller or wider one.
    tower(s, 32, 30, 9, 20, st.wall, hex(0x6a3a2a));
}

// 20 Guard tower, 21 Guard tower
void paint_guardtower(scene& s, const square& q) {
    const int t = q.t;
    s.crop = true;
    // Number 20 has a pointed roof; 21 has battlements.
    tower(s, 32, 63, 16, 44, pal::stone, hex(0x6a3a2a), t == 20);
}

// 22 Castle
void paint_castle(scene& s, const square&) {
    s.crop = true;
    castle(s, pal::stone, hex(0x6a3a2a));
}

// 26 Tower
void paint_tower(scene& s, const square&) {
    s.crop = true;
    tower(s, 32, 63, 18, 46, hex(0x9a8a70), hex(0x4a3a6a));
}

// 28 Hut
void paint_hut(scene& s, const square&) {
    s.crop = true;
    hut(s, 32, 63, 20, pal::wood, hex(0xa89050), false);
}

// a pit dug by trolls, with a rough fence
void paint_trollpit(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    oval(c, 32, 54, 26, 9, flat{hex(0x2a2018)});
    for (int i = 0; i < 9; i++) {
        float x = 8 + i * 6;
        // The stakes lean half a pixel left or right by turns, and their tops lie at y 44, 42 and
        // 40, so the fence looks roughly made.
        limb(c, x, 58, x + (i % 2) - 0.5f, 44 - (i % 3) * 2, 1.0f, 0.6f, flat{pal::wood});
    }
    bones(s, 32, 56, 3);
}

// 38 Old Castle Ruin
void paint_oldcastleruin(scene& s, const square&) {
    s.crop = true;
    ruin(s, pal::stone, 3, false);
    tower(s, 12, 50, 8, 16, scale(pal::stone, 0.85f), rgba{}, false);
}

// 39 Ancient Temple
void paint_ancienttemple(scene& s, const square&) {
    s.crop = true;
    temple(s, hex(0x9a968c), hex(0x7a766c));
    rocks(s, 46, 62, hex(0x8a8478), 2, 3);
}

// standing stones in a ring
void paint_stonehenge(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    for (int i = 0; i < 7; i++) {
        // The angles run from 3.4 to 6.1 radians, where the sine is negative, so the stones form a
        // front arc: y goes from about 52 at the ends to 58 in the middle.
        float a = 3.4f + i * 0.45f, x = 32 + std::cos(a) * 22, y = 50 - std::sin(a) * 8;
        rect(c, x, y - 8, 3, 9, 1, litround(s, mat::stone, hex(0x9a968c), x, y - 8, 3, 9));
    }
    rect(c, 32, 46, 14, 2, 0.5f, lit(s, mat::stone, hex(0xa8a49a), 0, -0.4f));
}

// 92 Temple
void paint_temple(scene& s, const square&) {
    s.crop = true;
    temple(s, hex(0xe0d8c8), hex(0xa8403a));
}

// the colossus: a giant statue on a plinth
void paint_colossus(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    rect(c, 32, 60, 12, 4, 1, lit(s, mat::stone, hex(0x8a8478), 0, -0.3f));
    rgba br = hex(0xb08a50);
    // The legs part slightly upwards, from 4 pixels off the middle at the foot to 4.8 at the hip.
    for (float o : {-4.0f, 4.0f})
        limb(c, 32 + o, 56, 32 + o * 1.2f, 36, 3, 2.5f,
             [&](float x, float y) { return surface(mat::gold, br, x, y, (x - 32 - o) / 3, 0, 1, s.L); });
    rect(c, 32, 26, 7, 11, 3, litround(s, mat::gold, br, 32, 24, 8, 12));
    disc(c, 32, 10, 5, litround(s, mat::gold, br, 32, 10, 5, 5));
    // The raised arm ends at (44, 4), where the light below is painted over the hand.
    limb(c, 38, 18, 44, 4, 2, 1.8f, [&](float x, float y) { return surface(mat::gold, br, x, y, 0.3f, 0, 1, s.L); });
    disc(c, 44, 3, 2.5f, flat{hex(0xffe070)});
}

// the labyrinth: a walled maze
void paint_labyrinth(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    rect(c, 32, 48, 28, 14, 1, lit(s, mat::stone, hex(0x8a8478), 0, -0.2f));
    // The inner walls are level lines, each 4 pixels shorter at both ends and 2.4 lower than the
    // last: the first runs from x 8 to 56, the fifth from 24 to 40.
    for (int i = 0; i < 5; i++)
        limb(c, 8 + i * 4, 38 + i * 2.4f, 56 - i * 4, 38 + i * 2.4f, 0.6f, 0.6f, flat{hex(0x4a4640)});
}

// 110 Crystal Tower
void paint_crystaltower(scene& s, const square&) {
    s.crop = true;
    crystals(s, 32, 63, hex(0xa0e0f8), 1, 46);
    // Painted second, so the tower stands in front of the large crystal behind it.
    tower(s, 32, 63, 12, 26, hex(0xa8d8e8), hex(0x6ab0d0));
}

// 113 Barbarian Camp, 109 Tent Village
void paint_barbariancamp(scene& s, const square& q) {
    const int t = q.t;
    // The same tents serve two terrains: the camp is cropped to stand upright, while the tent
    // village stays a whole tile with a third tent.
    s.crop = t == 113;
    tent(s, 24, 60, 14, hex(0xb08a5a));
    tent(s, 44, 62, 12, hex(0x9a7a4a));
    if (t == 109) tent(s, 34, 44, 10, hex(0xc8a070));
}

// a cave mouth in a skull-shaped rock
void paint_skullcave(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    // The shading's centre lies 4 pixels up and left of the disc's, which turns the light to that
    // side.
    disc(c, 32, 34, 26, litround(s, mat::bone, hex(0xd8d0b8), 28, 28, 26, 26));
    rect(c, 32, 56, 18, 8, 3, litround(s, mat::bone, hex(0xd0c8b0), 32, 54, 18, 8));
    // The sockets and the mouth are dark shapes laid on the bone, so they must follow the skull
    // and the jaw.
    for (float o : {-10.0f, 10.0f}) disc(c, 32 + o, 32, 6, flat{hex(0x181410)});
    fill(
        c, [](float x, float y) { return std::max(sd_ellipse(x, y, 32, 58, 9, 8), y - 63); }, flat{hex(0x100c08)});
}

// 158 Lion Tribe Village, 159 (Lion sprite 2)
void paint_liontribevillage(scene& s, const square& q) {
    const int t = q.t;
    s.crop = true;
    hut(s, 32, 63, t == 158 ? 18 : 14, hex(0xa0703a), hex(0xc8a050), false);
}

// pyramids
void paint_pyramids(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    for (int i = 0; i < 2; i++) {
        // The large pyramid is painted first, and the small one at the right overlaps its flank.
        float x = i ? 42 : 24, w = i ? 18 : 24, gy = 63;
        std::vector<float> p = {x - w, gy, x, gy - w * 1.05f, x + w, gy};
        poly(c, p, [&](float px, float py) {
            return surface(mat::stone, hex(0xe0c080), px, py, px < x ? -0.1f : 0.6f, -0.2f, s.seed, s.L);
        });
    }
}

// 188 Hyena Tribe Village
void paint_hyenatribevillage(scene& s, const square&) {
    s.crop = true;
    hut(s, 24, 63, 13, hex(0x8a6a3a), hex(0xa08a50), false);
    hut(s, 44, 63, 11, hex(0x8a6a3a), hex(0xa08a50), false);
}

// a motte: a mound with a wooden keep and a palisade
void paint_motteandbailey(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    // The mound is half an ellipse with its top at y 45. The keep's foot is at 46, one pixel into
    // the mound, so that it does not float.
    fill(
        c, [](float x, float y) { return std::max(sd_ellipse(x, y, 32, 63, 28, 18), y - 63); },
        litround(s, mat::leaf, hex(0x6a8a40), 28, 50, 28, 16));
    for (int i = 0; i < 12; i++) {
        // Twelve stakes from x 8 to 55.3, painted before the keep.
        float x = 8 + i * 4.3f;
        limb(c, x, 56, x, 48, 0.9f, 0.6f, flat{pal::wood});
    }
    tower(s, 32, 46, 14, 18, hex(0x9a7a4a), hex(0x5a3a2a));
}

// 215 Cloud Citadel, 216 Cloud Citadel, 217 Cloud Citadel
void paint_cloudcitadel(scene& s, const square&) {
    canvas& c = s.c;
    s.crop = true;
    castle(s, hex(0xe8eef4), hex(0x90b0d8));
    // The clouds come last and overlap each other: their centres are 13 apart and each is 20 wide.
    for (int i = 0; i < 4; i++)
        oval(c, 12 + i * 13, 58, 10, 5, litround(s, mat::air, hex(0xf8fbff), 12 + i * 13, 56, 10, 5));
}

// 10 Lake, 11 Lake, 98 Oasis, 132 Frozen Lake, 133 Frozen Lake
void paint_lake(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    // Holds for the numbers the table sends here: 132 and 133 are the ice, the others lie below.
    bool frozen = t >= 132;
    // No ground is painted, so the map's own ground shows around the water. The oasis has a
    // smaller pool to leave room for its palms.
    water(s, 32, 36, t == 98 ? 12 : 22, t == 98 ? 8 : 14, frozen ? hex(0xc8e0f0) : hex(0x3a80c0));
    if (t == 11) rocks(s, 50, 30, pal::stone, 2, 3);
    if (t == 98)
        for (int i = 0; i < 3; i++) {
            float x = 16 + i * 16, y = 30 + (i % 2) * 18;
            limb(c, x, y, x + 2, y - 16, 1, 0.8f, flat{pal::wood});
            for (int k = 0; k < 5; k++)
                limb(c, x + 2, y - 16, x + 2 + std::cos(k * 1.25f) * 7, y - 15 + std::sin(k * 1.25f) * 3, 1.5f, 0.4f,
                     flat{hex(0x4a8a2a)});
        }
}

// 5 Farm, 6 Farm, 70 Hoburg Village, 144 Ghost Farm
void paint_farm(scene& s, const square& q) {
    const style& st = q.st;
    const int t = q.t;
    if (t == 70) {
        // The hoburg village shares this painter but shows four smoking houses in the style of its
        // terrain in place of fields.
        village(s, 4, st, true, false);
        return;
    }
    farm(s, t == 6 ? hex(0xd8c050) : hex(0x9ab040), t == 144);
}

// 40 Gem Deposit, 41 Gem Deposit, 42 Gem Deposit, 43 Gem Deposit, 174 Deep Earth Gem Deposit, 175 Deep Earth Gem
// Deposit, 176 Deep Earth Gem Deposit, 177 Deep Earth Gem Deposit, 179 Deep Earth Gold Deposit, 186 Deep Earth Silver
// Deposit, 187 Deep Earth Iron Deposit
void paint_gemdeposit(scene& s, const square& q) {
    const rgba* gems = q.gems;
    const int t = q.t;
    // Both runs of four numbers map to the gem colours in the same order: 41 and 175 both give 1.
    // For the metals the value is not used, as the next line picks their colour first.
    int g = t >= 174 && t <= 177 ? t - 174 : t - 40;
    rgba col = t == 179 ? pal::gold : t == 186 ? hex(0xd8dce4) : t == 187 ? hex(0x6a7078) : gems[g & 3];
    // From 179 on the deposits are metals and look like mines; below that, crystals stand among
    // rocks, which are darker for the deep earth.
    if (t >= 179) {
        mine(s, hex(0x6a5a4a), col, t == 179);
    } else {
        rocks(s, 32, 54, t >= 174 ? hex(0x5a4a40) : hex(0x8a8478), 5, 9);
        crystals(s, 32, 50, col, 6, 15);
    }
}

// 170 Deep Sea Gem Deposit, 171 Deep Sea Gem Deposit, 172 Deep Sea Gem Deposit, 173 Deep Sea Gem Deposit, 178 Pearls,
// 45 Red Corals, 46 White Corals
void paint_deepseagemdeposit(scene& s, const square& q) {
    canvas& c = s.c;
    const rgba* gems = q.gems;
    const int t = q.t;
    if (t == 45 || t == 46) {
        rgba cc = t == 45 ? hex(0xd04a4a) : hex(0xf0ece4);
        for (int i = 0; i < 5; i++) {
            float x = 10 + i * 11, y = 50 - (i % 2) * 12;
            limb(c, x, y, x - 3, y - 10, 1.5f, 0.8f, flat{cc});
            limb(c, x, y, x + 4, y - 12, 1.5f, 0.8f, flat{scale(cc, 0.9f)});
            // A third, shorter twig leaves the coral halfway up the left branch.
            limb(c, x - 1, y - 5, x - 6, y - 9, 1.0f, 0.6f, flat{cc});
        }
    } else if (t == 178) {
        for (int i = 0; i < 4; i++) {
            float x = 14 + i * 12, y = 44 + (i % 2) * 8;
            oval(c, x, y, 5, 3, litround(s, mat::stone, hex(0x8a8478), x, y, 5, 3));
            // The pearl is painted on the shell and sits one pixel above its middle.
            disc(c, x, y - 1, 1.6f, litround(s, mat::crystal, hex(0xf8f4f0), x, y - 1, 1.6f, 1.6f));
        }
    } else {
        rocks(s, 32, 54, hex(0x3a4a50), 4, 8);
        // The four deep-sea deposits follow the same colour order as those on land, starting at
        // 170.
        crystals(s, 32, 50, gems[(t - 170) & 3], 6, 15);
    }
}

// 48 Bridge, 49 Bridge
void paint_bridge(scene& s, const square& q) {
    const int t = q.t;
    // Number 49 is the upright bridge and 48 the lying one; 169 and 168 differ in the same way.
    bridge(s, t == 49, false);
}

// 168 Tower Bridge, 169 Tower Bridge
void paint_towerbridge(scene& s, const square& q) {
    const int t = q.t;
    bridge(s, t == 169, true);
}

// 96 Ferry
void paint_ferry(scene& s, const square&) {
    canvas& c = s.c;
    rect(c, 32, 40, 14, 4, 1, lit(s, mat::wood, pal::wood, 0, -0.3f));
    limb(c, 4, 32, 60, 32, 0.3f, 0.3f, flat{pal::wooddark});
    house(s, 50, 30, 8, 6, hex(0xd8c8a0), hex(0x9a4a2a), false);
}

// 14 Iron Mine, 15 Silver Mine, 33 Gold Stream, 34 Gold Mine, 105 Coal Mine
void paint_ironmine(scene& s, const square& q) {
    canvas& c = s.c;
    const int t = q.t;
    // Numbers 33 and 34 fall through to gold, which agrees with the gold flag passed on the next
    // line.
    rgba ore = t == 15 ? hex(0xd8dce4) : t == 14 ? hex(0x8a6a5a) : t == 105 ? hex(0x1c1c1c) : pal::gold;
    mine(s, t == 105 ? hex(0x5a5450) : hex(0x8a8070), ore, t == 33 || t == 34);
    // The stream starts at the mine's entrance and winds down in twelve links to the lower edge.
    // The links end 0.2 pixels short of each other, which their width of 3 covers.
    if (t == 33)
        for (int i = 0; i < 12; i++)
            limb(c, 32 + 10 * std::sin(i * 0.5f), 50 + i * 1.2f, 32 + 10 * std::sin((i + 1) * 0.5f), 51 + i * 1.2f, 3,
                 3, flat{hex(0x5a9ad0)});
    // The marker stands just above the load on the cart, whose top is at y 49.5.
    if (t == 105) s.smoke.push_back({50, 46});
}

// The terrains whose picture is their own: a row names the painter, in no particular order.
struct terrainpicture {
    int t;
    // The second argument is valid for the call only, since it lives on paint_terrain's stack.
    void (*paint)(scene&, const square&);
};
// paint_terrain searches this table before it tries flags and names, so a row here wins over both.
// Several numbers may share a painter that tells them apart by q.t; when adding a number, check
// which branch of that painter it falls into.
constexpr terrainpicture pictures[] = {
    {0, paint_plain},                 // Plain
    {2, paint_forest},                // Forest
    {130, paint_forest},              // Troll Forest
    {12, paint_mountains},            // Mountains
    {71, paint_impassablemountains},  // Impassable Mountains
    {73, paint_hills},                // Hills
    {74, paint_hills},                // Hills
    {27, paint_sea},                  // Sea
    {68, paint_sea},                  // Deep Sea
    {69, paint_sea},                  // Shallow Sea
    {76, paint_sea},                  // Sea of the Dead
    {67, paint_river},                // River
    {77, paint_river},                // Black River
    {75, paint_river},                // Frozen River
    {44, paint_tundra},               // Tundra
    {54, paint_tundra},               // Frozen Waste
    {47, paint_rockground},           // Rock Ground
    {189, paint_rockground},          // Rock Ground
    {50, paint_void},                 // Void
    {150, paint_void},                // Shade Land
    {51, paint_cavewall},             // Cave Wall
    {52, paint_magmariver},           // Magma River
    {53, paint_magmariver},           // Magma
    {198, paint_magmariver},          // Flames
    {55, paint_infernalwaste},        // Infernal Waste
    {56, paint_infernalwaste},        // Ash Field
    {107, paint_swamp},               // Swamp
    {115, paint_jungle},              // Jungle
    {116, paint_jungle},              // Destroyed Jungle
    {117, paint_desert},              // Desert
    {119, paint_savanna},             // Savanna
    {194, paint_clouds},              // Clouds
    {208, paint_clouds},              // Cloud Forest
    {195, paint_fungusforest},        // Fungus Forest
    {196, paint_crystalforest},       // Crystal Forest
    {197, paint_fairycircle},         // Fairy Circle
    {89, paint_mysticalcolumn},       // Mystical Column
    {222, paint_sacredspring},        // Sacred Spring
    {4, paint_ancientforest},         // Ancient Forest
    {131, paint_ancientforest},       // Ancient Troll Forest
    {13, paint_magiclibrary},         // Magic Library
    {16, paint_graveyard},            // Graveyard
    {17, paint_town},                 // Town
    {20, paint_guardtower},           // Guard tower
    {21, paint_guardtower},           // Guard tower
    {22, paint_castle},               // Castle
    {26, paint_tower},                // Tower
    {28, paint_hut},                  // Hut
    {32, paint_trollpit},             // Troll Pit
    {38, paint_oldcastleruin},        // Old Castle Ruin
    {39, paint_ancienttemple},        // Ancient Temple
    {90, paint_stonehenge},           // Stonehenge
    {92, paint_temple},               // Temple
    {94, paint_colossus},             // Colossus
    {100, paint_labyrinth},           // Labyrinth
    {110, paint_crystaltower},        // Crystal Tower
    {113, paint_barbariancamp},       // Barbarian Camp
    {109, paint_barbariancamp},       // Tent Village
    {157, paint_skullcave},           // Skull Cave
    {158, paint_liontribevillage},    // Lion Tribe Village
    {159, paint_liontribevillage},    // (Lion sprite 2)
    {165, paint_pyramids},            // Pyramids
    {188, paint_hyenatribevillage},   // Hyena Tribe Village
    {199, paint_motteandbailey},      // Motte and Bailey
    {215, paint_cloudcitadel},        // Cloud Citadel
    {216, paint_cloudcitadel},        // Cloud Citadel
    {217, paint_cloudcitadel},        // Cloud Citadel
    {10, paint_lake},                 // Lake
    {11, paint_lake},                 // Lake
    {98, paint_lake},                 // Oasis
    {132, paint_lake},                // Frozen Lake
    {133, paint_lake},                // Frozen Lake
    {5, paint_farm},                  // Farm
    {6, paint_farm},                  // Farm
    {70, paint_farm},                 // Hoburg Village
    {144, paint_farm},                // Ghost Farm
    {40, paint_gemdeposit},           // Gem Deposit
    {41, paint_gemdeposit},           // Gem Deposit
    {42, paint_gemdeposit},           // Gem Deposit
    {43, paint_gemdeposit},           // Gem Deposit
    {174, paint_gemdeposit},          // Deep Earth Gem Deposit
    {175, paint_gemdeposit},          // Deep Earth Gem Deposit
    {176, paint_gemdeposit},          // Deep Earth Gem Deposit
    {177, paint_gemdeposit},          // Deep Earth Gem Deposit
    {179, paint_gemdeposit},          // Deep Earth Gold Deposit
    {186, paint_gemdeposit},          // Deep Earth Silver Deposit
    {187, paint_gemdeposit},          // Deep Earth Iron Deposit
    {170, paint_deepseagemdeposit},   // Deep Sea Gem Deposit
    {171, paint_deepseagemdeposit},   // Deep Sea Gem Deposit
    {172, paint_deepseagemdeposit},   // Deep Sea Gem Deposit
    {173, paint_deepseagemdeposit},   // Deep Sea Gem Deposit
    {178, paint_deepseagemdeposit},   // Pearls
    {45, paint_deepseagemdeposit},    // Red Corals
    {46, paint_deepseagemdeposit},    // White Corals
    {48, paint_bridge},               // Bridge
    {49, paint_bridge},               // Bridge
    {168, paint_towerbridge},         // Tower Bridge
    {169, paint_towerbridge},         // Tower Bridge
    {96, paint_ferry},                // Ferry
    {14, paint_ironmine},             // Iron Mine
    {15, paint_ironmine},             // Silver Mine
    {33, paint_ironmine},             // Gold Stream
    {34, paint_ironmine},             // Gold Mine
    {105, paint_ironmine},            // Coal Mine
};
// Each terrain has at most one picture of its own, and every row names a terrain.
constexpr bool picturesfit() {
    // Compares each row with all later ones while compiling, so a bad table stops the build and
    // costs nothing at run time. Numbers must lie from 0 to MAXTERRAIN - 1.
    for (size_t i = 0; i < std::size(pictures); i++) {
        if (pictures[i].t < 0 || pictures[i].t >= MAXTERRAIN) return false;
        for (size_t k = i + 1; k < std::size(pictures); k++)
            if (pictures[k].t == pictures[i].t) return false;
    }
    return true;
}
static_assert(picturesfit(), "a picture row names no terrain or a terrain twice");

// Settlements: ports, camps, markets, villages and towns.
bool paint_settlement(scene& s, const square& q) {
    canvas& c = s.c;
    const terrrec& tr = q.tr;
    const std::string_view n = q.n;
    const u32 f = q.f;
    const u32 f2 = q.f2;
    const bool ghost = q.ghost;
    const style& st = q.st;
    const int t = q.t;
    // The listed numbers are drawn as settlements whether or not their flag says so.
    if (f2 & TF2_SETTLEMENT || t == 3 || t == 59 || t == 87 || t == 145 || t == 146 || t == 147 || t == 148) {
        if (tr.flags & TF_PORT) {
            // Turns the terrain number into the direction that port expects: 162 gives 1 (west)
            // and 81 gives 2 (south). Ports outside both runs get 0, the east.
            port(s, st, t >= 161 ? t - 161 : t >= 79 && t <= 82 ? t - 79 : 0, ghost);
            return true;
        }
        // The name decides from here on. Tents and markets return early, so the extras for
        // temples, capitals and trade below apply to ordinary villages only.
        if (has(n, "Tent")) {
            tent(s, 20, 50, 12, hex(0xb08a5a));
            tent(s, 44, 52, 11, hex(0xa07a4a));
            tent(s, 32, 34, 9, hex(0xc8a070));
            return true;
        }
        if (has(n, "Market")) {
            village(s, 4, st, false, false);
            for (int i = 0; i < 3; i++) {
                float x = 16 + i * 16;
                rect(c, x, 58, 5, 2, 0, flat{pal::wood});
                std::vector<float> aw = {x - 6, 55, x + 6, 55, x + 5, 52, x - 5, 52};
                // The middle stall's awning is red, the outer two are cream.
                poly(c, aw, flat{i % 2 ? hex(0xc03030) : hex(0xe8e0c0)});
            }
            return true;
        }
        // The larger of the two measures wins, because the tests go from the most houses down: a
        // congregation of 35 gives 7 even if sacr is low, and sacr 4 gives 9 with any
        // congregation. Nine is also the number of places in village.
        int houses = tr.sacr >= 4 || tr.congregation >= 40   ? 9
                     : tr.sacr >= 3 || tr.congregation >= 30 ? 7
                     : tr.congregation >= 20                 ? 5
                                                             : 3;
        bool walls = (tr.fort & FORT_WALLS) != 0;
        bool smoke = (f & TF_SMOKE) != 0;
        village(s, houses, st, smoke, walls);
        // These extras add up: a place may get a temple tower, a keep, goods and fires together,
        // painted over its houses.
        if (f & TF_TEMPLE) tower(s, 32, 32, 10, 16, hex(0xe0d8c8), hex(0xc8a040));
        if (has(n, "Capitol") || has(n, "Capital")) tower(s, 32, 34, 14, 22, st.wall, hex(0xc8a040), false);
        if (has(n, "Trade"))
            for (int i = 0; i < 3; i++) rect(c, 18 + i * 14, 58, 3, 2, 0.5f, flat{hex(0xc8a040)});
        // Fires at x 14, 32 and 50; like all markers they show if the terrain has TF_SMOKE.
        if (has(n, "Sinners") || has(n, "Damned"))
            for (int i = 0; i < 3; i++) s.fire.push_back({14 + i * 18, 56});
        return true;
    }
    // Nothing has been painted when false is returned. The kinds below keep to this too, as the
    // next one tried draws on the same scene.
    return false;
}

// Temples and ziggurats.
bool paint_holyplace(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    const u32 f = q.f;
    // Settlements with a temple do not get this far, because paint_settlement is tried first and
    // has drawn them.
    if (f & TF_TEMPLE || has(n, "Temple") || has(n, "Ziggurat")) {
        if (has(n, "Pyramid") || has(n, "Ziggurat")) {
            // Four steps of equal height stacked from y 60 up to 28, each 5 pixels narrower on
            // either side than the one under it.
            for (int i = 0; i < 4; i++)
                rect(c, 32, 56 - i * 8, 24 - i * 5, 4, 0.5f, lit(s, mat::stone, hex(0xc8b080), 0, -0.3f));
            rect(c, 32, 22, 5, 4, 0.5f, lit(s, mat::stone, hex(0xa8402a), 0, 0));
            // The marker lies 2 pixels above the shrine's top at y 18.
            s.smoke.push_back({32, 16});
            return true;
        }
        temple(s,
               has(n, "Ba'al")   ? hex(0x9a7a5a)
               : has(n, "Sheol") ? hex(0x6a6a70)
                                 : hex(0xe0d8c8),
               has(n, "Ba'al") ? hex(0x6a3a2a) : hex(0xb8403a));
        return true;
    }
    return false;
}

// Citadels and walled places.
bool paint_citadel(scene& s, const square& q) {
    canvas& c = s.c;
    const terrrec& tr = q.tr;
    const std::string_view n = q.n;
    const u32 f = q.f;
    if (f & TF_CITADEL || tr.fort & FORT_WALLS) {
        // Grey stone and a brown roof hold unless the name says otherwise. The tests below are not
        // exclusive: a later match replaces both colours, so a name with "Dark" and "Crystal"
        // comes out as crystal.
        rgba wc = pal::stone, roof = hex(0x6a3a2a);
        if (has(n, "Dark") || has(n, "Dead") || has(n, "Sin") || has(n, "Abaddon") || has(n, "Geryon") ||
            has(n, "Buer") || has(n, "Belphegor"))
            wc = hex(0x3a3440), roof = hex(0x5a1a1a);
        if (has(n, "Infernal") || has(n, "Fire")) wc = hex(0x6a3024), roof = hex(0xb83a1a);
        if (has(n, "Granite")) wc = hex(0x7a7670), roof = hex(0x4a4846);
        if (has(n, "Coral")) wc = hex(0xe0908a), roof = hex(0xf0e8e0);
        if (has(n, "Crystal")) wc = hex(0xa8d8e8), roof = hex(0x6ab0d0);
        if (has(n, "Cloud")) wc = hex(0xe8eef4), roof = hex(0x90b0d8);
        if (has(n, "Fimbul")) wc = hex(0xc8e0f0), roof = hex(0x8ab8d8);
        if (has(n, "Hoburg") || has(n, "Motte")) wc = hex(0xc8a878), roof = hex(0x5a8a3a);
        if (has(n, "Elements") || has(n, "Nexus")) wc = hex(0x8a7aa0), roof = hex(0x4a3a7a);
        if (has(n, "Desert") || has(n, "Maharaja")) wc = hex(0xe0c890), roof = hex(0xd8a030);
        // Places inside a mountain get a rock face with a gate in place of a castle. They return
        // before the castle is drawn, so the colours chosen above do not affect them.
        if (has(n, "Dwarven") || has(n, "Mountain") || has(n, "Huge Cave") || has(n, "Chamber") ||
            has(n, "Manufactury")) {
            peak(s, 32, 60, 30, 40, hex(0x7a7468), false);
            fill(
                c,
                [](float x, float y) {
                    return std::max(std::min(sd_box(x, y, 32, 54, 8, 6), sd_circle(x, y, 32, 48, 8)), y - 60);
                },
                flat{has(n, "Unsealed") ? hex(0x402818) : hex(0x141010)});
            // Two small towers flank the gate, which reaches from x 24 to 40.
            if (has(n, "Dwarven") || has(n, "Stronghold") || has(n, "Palace")) {
                tower(s, 20, 58, 6, 14, hex(0x8a8478), hex(0x4a4846), false);
                tower(s, 44, 58, 6, 14, hex(0x8a8478), hex(0x4a4846), false);
            }
            // Three bars across the gate. "Unsealed" does not match because of its small s; such a
            // gate has the lighter inside chosen above instead.
            if (has(n, "Sealed"))
                for (int i = 0; i < 3; i++) limb(c, 26, 46 + i * 4, 38, 46 + i * 4, 0.7f, 0.7f, flat{hex(0xc8a040)});
            if (f & TF_SMOKE) {
                s.smoke.push_back({20, 24});
                s.smoke.push_back({44, 28});
            }
            return true;
        }
        // Either flag makes the castle larger and adds its rear tower.
        bool big = (tr.fort & FORT_TOWERS) || (tr.fort & FORT_BATTLEMENTS);
        // Guard posts, watches and outposts are drawn without the central keep.
        castle(s, wc, roof, big ? 1.1f : 0.9f, big, !has(n, "Guard") && !has(n, "Watch") && !has(n, "Outpost"));
        if (has(n, "Ruined")) {
            // The broken walls are painted in front of the castle in its own colour. The last
            // argument is false, so no fires are recorded.
            ruin(s, wc, 2, false);
        }
        if (has(n, "Cloud"))
            for (int i = 0; i < 4; i++)
                oval(c, 12 + i * 13, 58, 10, 5, litround(s, mat::air, hex(0xf8fbff), 12 + i * 13, 56, 10, 5));
        return true;
    }
    return false;
}

// Old battlefields.
bool paint_battlefield(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Battlefield")) {
        bones(s, 32, 44, 10);
        limb(c, 40, 52, 44, 30, 0.6f, 0.6f, flat{pal::wood});
        // The pennant starts at (44, 30), the upper end of the pole painted just before.
        std::vector<float> fl = {44, 30, 52, 32, 44, 35};
        poly(c, fl, flat{hex(0xa02a2a)});
        limb(c, 18, 50, 26, 38, 0.7f, 0.4f, flat{pal::steel});
        return true;
    }
    return false;
}

// Ruins.
bool paint_ruins(scene& s, const square& q) {
    const std::string_view n = q.n;
    const u32 f = q.f;
    const int t = q.t;
    if (has(n, "Ruins")) {
        // Number 185 gets six stumps, the others four. Fires are asked for only where the smoke
        // flag will let them show.
        ruin(s, hex(0x9a8a70), t == 185 ? 4 : 2, (f & TF_SMOKE) != 0);
        return true;
    }
    return false;
}

// Openings in the ground: gateways, gallows, pits, craters and caves.
bool paint_opening(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Gateway") || has(n, "Gallows") || has(n, "Pit") || has(n, "Crater") || has(n, "Cave") ||
        has(n, "Lair")) {
        // The particular names come first and return; what is left is drawn as a hole in the
        // ground.
        if (has(n, "Gallows")) {
            limb(c, 22, 58, 22, 20, 1.4f, 1.4f, flat{pal::wood});
            limb(c, 21, 21, 44, 21, 1.4f, 1.4f, flat{pal::wood});
            limb(c, 40, 21, 40, 30, 0.3f, 0.3f, flat{hex(0xc8b080)});
            disc(c, 40, 32, 2.2f, flat{hex(0x5a4a3a)});
            rect(c, 40, 38, 2, 5, 1, flat{hex(0x5a4a3a)});
            return true;
        }
        if (has(n, "Gateway")) {
            rgba gc = has(n, "Inferno")   ? hex(0xff5020)
                      : has(n, "Dead")    ? hex(0x80ffa0)
                      : has(n, "Orvande") ? hex(0xa0d0ff)
                                          : hex(0xc8a0ff);
            for (float o : {-12.0f, 12.0f})
                rect(c, 32 + o, 40, 4, 18, 1, litround(s, mat::stone, hex(0x8a8478), 32 + o, 40, 4, 18));
            rect(c, 32, 21, 17, 3, 1, lit(s, mat::stone, hex(0x9a948a), 0, -0.4f));
            // A gateway that still works glows between its pillars; a destroyed one has rubble
            // there.
            if (!has(n, "Destroyed"))
                oval(c, 32, 41, 8, 16, [&](float x, float y) {
                    // The distance is measured in units of the oval's radii, so it is 0 at the
                    // centre and 1 at the rim. White falls from 0.6 at the centre to 0.3 halfway
                    // and nothing at the edge.
                    return mix(gc, pal::white, clamp01(1 - std::hypot((x - 32) / 8, (y - 41) / 16)) * 0.6f);
                });
            else
                rocks(s, 32, 58, hex(0x8a8478), 4, 4);
            return true;
        }
        // The rim is 4 pixels wider than the hole on either side. The hole is painted over it, one
        // pixel lower, so more of the far edge shows.
        float r = has(n, "Huge") ? 22 : 16;
        oval(c, 32, 42, r + 4, r * 0.6f + 3, litround(s, mat::stone, hex(0x7a7060), 32, 38, r + 4, r * 0.6f + 3));
        oval(c, 32, 43, r, r * 0.5f, flat{has(n, "Crater") || has(n, "Bottomless") ? hex(0x1c0c08) : hex(0x141010)});
        if (has(n, "Crater") || has(n, "Bottomless")) s.fire.push_back({32, 42});
        if (has(n, "Beholder")) {
            disc(c, 32, 42, 4, flat{hex(0xf0ece0)});
            disc(c, 33, 42, 2, flat{hex(0xc02020)});
        }
        if (has(n, "Brigand")) {
            tent(s, 48, 58, 8, hex(0x6a5a3a));
            s.smoke.push_back({20, 50});
        }
        if (has(n, "Mountain")) {
            // The peak's foot is at y 40, above the middle of the hole, so it hides the far rim
            // and leaves the near part open.
            peak(s, 32, 40, 20, 20, hex(0x7a7468), true);
        }
        return true;
    }
    return false;
}

// Volcanoes.
bool paint_volcano(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Volcano")) {
        peak(s, 32, 62, 28, 46, hex(0x5a4a42), false);
        // The crater lies across the summit at y 16 to 18 and is painted after the peak; the lava
        // stream starts inside it.
        oval(c, 32, 18, 7, 2.5f, flat{hex(0xff6a1a)});
        limb(c, 32, 20, 28, 40, 1.5f, 1.0f,
             [&](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, 3, s.L); });
        // Two fires in the crater and the smoke above them. The markers differ in place, so none
        // replaces another.
        s.fire.push_back({30, 16});
        s.fire.push_back({34, 17});
        s.smoke.push_back({32, 14});
        return true;
    }
    return false;
}

// Hot seas.
bool paint_hotsea(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Hot Sea")) {
        // Six pale bubbles at hashed places on a transparent ground, since no water is painted
        // here.
        for (int i = 0; i < 6; i++)
            disc(c, 10 + hash01(i, 5, s.seed) * 44, 10 + hash01(i, 6, s.seed) * 44, 1.5f, flat{hex(0xe8f0f8)});
        return true;
    }
    return false;
}

// Iron bogs.
bool paint_ironbog(scene& s, const square& q) {
    const std::string_view n = q.n;
    if (has(n, "Iron Bog")) {
        water(s, 32, 40, 18, 9, hex(0x5a4a30));
        rocks(s, 20, 44, hex(0x6a5a50), 3, 3);
        s.smoke.push_back({36, 38});
        s.smoke.push_back({24, 42});
        return true;
    }
    return false;
}

// Oases.
bool paint_oasis(scene& s, const square& q) {
    const std::string_view n = q.n;
    if (has(n, "Oasis")) {
        water(s, 32, 40, 12, 7, hex(0x3a90c0));
        return true;
    }
    return false;
}

// Ship stones.
bool paint_shipstones(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Ship Stones")) {
        for (int i = 0; i < 8; i++) {
            // 0.785 is an eighth of a turn, so the stones close an oval that is 20 wide and 9 high
            // from its centre.
            float a = i * 0.785f;
            float x = 32 + std::cos(a) * 20, y = 40 + std::sin(a) * 9;
            rect(c, x, y - 4, 2, 5, 1, litround(s, mat::stone, hex(0x9a968c), x, y - 4, 2, 5));
        }
        return true;
    }
    return false;
}

// Wonders: crystal globes, mirages and idylls.
bool paint_wonder(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Crystal Globe") || has(n, "Fata Morgana") || has(n, "Idyll")) {
        rgba gc = has(n, "Fata") ? hex(0xf0e0a0) : has(n, "Idyll") ? hex(0x90e070) : hex(0xa0e0ff);
        rect(c, 32, 54, 8, 3, 1, lit(s, mat::stone, hex(0x9a948a), 0, -0.3f));
        // The highlight sits up and to the left because the shading's centre is 4 pixels off the
        // globe's in both directions.
        disc(c, 32, 38, 14, litround(s, mat::crystal, gc, 28, 34, 14, 14));
        return true;
    }
    return false;
}

// Cloud castles.
bool paint_cloudcastle(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Cloud Castle")) {
        castle(s, hex(0xe8eef4), hex(0x90b0d8));
        for (int i = 0; i < 5; i++)
            oval(c, 8 + i * 12, 56, 10, 5, litround(s, mat::air, hex(0xf8fbff), 8 + i * 12, 54, 10, 5));
        return true;
    }
    return false;
}

// Monuments, colossi and sphinxes.
bool paint_monument(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Monument") || has(n, "Colossal") || has(n, "Sphinx")) {
        if (has(n, "Sphinx")) {
            oval(c, 30, 48, 18, 8, litround(s, mat::stone, hex(0xd8c080), 28, 44, 18, 8));
            disc(c, 44, 34, 7, litround(s, mat::stone, hex(0xd8c080), 42, 32, 7, 7));
            rect(c, 44, 28, 8, 3, 2, flat{hex(0x3a6aa0)});
            return true;
        }
        rect(c, 32, 54, 14, 5, 1, lit(s, mat::stone, hex(0x8a8478), 0, -0.3f));
        if (!has(n, "Colossal")) {
            // The obelisk narrows from a radius of 4 to 1.5, and the gold ball at y 12 covers its
            // tip.
            limb(c, 32, 50, 32, 14, 4, 1.5f,
                 [&](float x, float y) { return surface(mat::stone, hex(0xe0dcd4), x, y, (x - 32) / 4, 0, 1, s.L); });
            disc(c, 32, 12, 3, flat{pal::gold});
        }
        return true;
    }
    return false;
}

// Elven forests.
bool paint_elvenforest(scene& s, const square& q) {
    const std::string_view n = q.n;
    if (has(n, "Elven Forest")) {
        for (int i = 0; i < 3; i++) tree(s, 14 + i * 18, 58 - (i % 2) * 8, 34, hex(0x4a9a3a));
        // The tower is painted after the trees and so stands among them in front.
        tower(s, 32, 50, 8, 22, hex(0xe8e4d8), hex(0x4a8a6a));
        return true;
    }
    return false;
}

// Mesas.
bool paint_mesa(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Mesa")) {
        std::vector<float> p = {6, 56, 14, 26, 50, 26, 58, 56};
        poly(c, p, [&](float x, float y) {
            // The outline is a trapezoid with a flat top; the part left of x 20 is shaded as the
            // left slope.
            rgba r = surface(mat::stone, hex(0xc07a4a), x, y, x < 20 ? -0.6f : 0.3f, 0, s.seed, s.L);
            // One darker row in five gives the layers of rock.
            return std::fmod(y, 5) < 1 ? scale(r, 0.85f) : r;
        });
        return true;
    }
    return false;
}

// Other pits.
bool paint_pit(scene& s, const square& q) {
    canvas& c = s.c;
    const std::string_view n = q.n;
    if (has(n, "Pit")) {
        oval(c, 32, 40, 18, 9, flat{hex(0x100c08)});
        return true;
    }
    return false;
}

// Sacred places and springs.
bool paint_spring(scene& s, const square& q) {
    const std::string_view n = q.n;
    if (has(n, "Sacred") || has(n, "Spring")) {
        water(s, 32, 40, 14, 8, hex(0x70c0e8));
        return true;
    }
    return false;
}

// The pictures of the other terrains by their flags and names, from the particular to the general:
// the first that fits draws the terrain.
constexpr bool (*kinds[])(scene&, const square&) = {
    paint_settlement,  paint_holyplace, paint_citadel,     paint_battlefield, paint_ruins,      paint_opening,
    paint_volcano,     paint_hotsea,    paint_ironbog,     paint_oasis,       paint_shipstones, paint_wonder,
    paint_cloudcastle, paint_monument,  paint_elvenforest, paint_mesa,        paint_pit,        paint_spring,
};

void paint_terrain(scene& s, int t) {
    // t is used as an index unchecked, so the caller must pass a number within terrdata.
    const terrrec& tr = terrdata[static_cast<size_t>(t)];
    std::string_view n = tr.name;
    const u32 f = tr.flags, f2 = tr.flags2;
    // Gives each terrain number its own seed, 2 for example 15841, and must come before any
    // painter, since textures and scattering read it.
    s.seed = static_cast<std::uint32_t>(t) * 7919u + 3;
    const bool ghost = has(n, "Ghost") || has(n, "Haunted") || has(n, "Dead") || has(n, "Deserted");
    const bool infernal =
        has(n, "Infernal") || has(n, "Sin") || has(n, "Blasphemy") || has(n, "Fraud") || t == 57 || t == 59;
    style st{hex(0xd8c8a0), hex(0x9a4a2a), {}, false};
    // Later lines replace earlier ones: a haunted place that is also infernal gets the infernal
    // colours and lit windows, and the halfling flag overrides both.
    if (ghost) st = {hex(0x9a9a94), hex(0x4a4a50), {}, true};
    if (infernal) st = {hex(0x5a3a34), hex(0x2a1a18), {}, false};
    if (f2 & TF2_HALFLING) st = {hex(0xe8d8b0), hex(0x5a8a3a), {}, false};
    // The order matters: the gem painters index it by the distance from 40, 170 or 174, so 40 is
    // red, 41 blue, 42 white and 43 green.
    const rgba gems[4] = {hex(0xd02030), hex(0x2a50d0), hex(0xe8f4ff), hex(0x20b060)};
    // Holds references to the row and the gem colours, so it must not outlive this call.
    const square q{t, tr, n, f, f2, ghost, infernal, st, gems};
    for (const terrainpicture& p : pictures)  // a picture of its own
        if (p.t == t) return p.paint(s, q);
    // The order settles the cases that fit more than one kind: a walled settlement becomes a
    // village and not a castle, and a temple with the citadel flag stays a temple.
    for (bool (*kind)(scene&, const square&) : kinds)
        if (kind(s, q)) return;
    // anything left: a cairn of stones, so that no named terrain is without a picture
    rocks(s, 32, 50, hex(0x8a8478), 5, 5);
}

// Paints, crops, converts to a sprite and sets the markers, in that order. Each call has its own
// scene, so pictures do not influence each other.
tcssprite terrain_sprite(int t) {
    scene s;
    paint_terrain(s, t);
    // Points at whichever canvas is to be converted: the scene's own, or the cropped copy below.
    // Both live until the function ends.
    canvas* c = &s.c;
    canvas cropped(1, 1);
    int x0 = 0, y0 = 0;
    if (s.crop) {  // keep the content, standing on the bottom edge
        int minx = TILE, maxx = -1, miny = TILE;
        for (int y = 0; y < TILE; y++)
            for (int x = 0; x < TILE; x++)
                if (c->at(x, y).a > 0.25f) minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y);
        // Stays false for an empty picture, where maxx is still -1; the canvas is then kept whole.
        if (maxx >= minx) {
            int maxy = TILE - 1;
            // Walks up from the bottom until a row has content. If that is row 60, rows 63 to 61
            // are passed and maxy becomes 60. Row miny has content, so the search ends there at
            // the latest.
            for (int y = TILE - 1; y >= miny; y--) {
                bool any = false;
                for (int x = minx; x <= maxx && !any; x++) any = c->at(x, y).a > 0.25f;
                if (any) break;
                maxy = y - 1;
            }
            // Keeps one pixel around the content for its soft edges, without leaving the canvas.
            // With content in columns 10 to 53, x0 is 9 and w is 55 - 9 = 46.
            x0 = std::max(0, minx - 1), y0 = std::max(0, miny - 1);
            int w = std::min(TILE, maxx + 2) - x0, h = std::min(TILE, maxy + 2) - y0;
            cropped = canvas(w, h);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) cropped.at(x, y) = c->at(x0 + x, y0 + y);
            c = &cropped;
        }
    }
    tcssprite sp = finish_sprite(*c);
    for (std::uint16_t& p : sp.px)  // no painted pixel may read as a marker
        if (p == SMOKE || p == FIRE) p ^= 0x0020;
    auto mark = [&](std::pair<int, int> m, std::uint16_t v) {
        // Moves the marker from the canvas to the cropped picture. One that falls outside is
        // dropped, so painters should place markers no more than a pixel beyond what they paint.
        int x = m.first - x0, y = m.second - y0;
        if (x >= 0 && y >= 0 && x < sp.w && y < sp.h) sp.px[static_cast<size_t>(y) * sp.w + x] = v;
    };
    // Without the flag the recorded positions are ignored, so the painters need not check it
    // themselves.
    if (terrdata[static_cast<size_t>(t)].flags & TF_SMOKE) {
        for (auto m : s.smoke) mark(m, SMOKE);
        // Fire is written after smoke and wins where both name the same pixel.
        for (auto m : s.fire) mark(m, FIRE);
    }
    return sp;
}

// Fog edges: white where the known neighbour lies, black towards the unknown (the map draws them
// in a mode that makes white clear and black opaque).
tcssprite fog_sprite(int nr) {
    canvas c(TILE, TILE);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Takes the middle of each pixel, so both run from 0.008 to 0.992 and the edges mirror
            // each other exactly.
            float u = (x + 0.5f) / TILE, v = (y + 0.5f) / TILE;  // v grows downwards: lower neighbour at v = 1
            // A little noise makes the border uneven. It is seeded with the sprite number, so the
            // edges differ from one another.
            float wob = 0.05f * (vnoise(x * 0.2f, y * 0.2f, static_cast<std::uint32_t>(nr)) - 0.5f);
            float clear = 0;
            // Black up to 0.55 of the way across, then rising smoothly to white at the known side,
            // before the noise is added.
            auto side = [&](float d) { return smooth01(0.55f, 1.0f, d + wob); };
            auto corner = [&](float du, float dv) {
                // The same ramp by distance from a corner: white at the corner itself and black
                // from a distance of 0.6 of a tile, as 1 - 0.75 x 0.6 = 0.55.
                return smooth01(0.55f, 1.0f, 1 - std::hypot(du, dv) * 0.75f + wob);
            };
            switch (nr) {
                case 332:
                    // White at the right edge; 333 is white at the left, 334 at the bottom and 335
                    // at the top.
                    clear = side(u);
                    break;
                case 333:
                    clear = side(1 - u);
                    break;
                case 334:
                    clear = side(v);
                    break;
                case 335:
                    clear = side(1 - v);
                    break;
                case 336:
                    // White at the lower right corner; 337 to 339 take the lower left, the upper
                    // right and the upper left.
                    clear = corner(1 - u, 1 - v);
                    break;
                case 337:
                    clear = corner(u, 1 - v);
                    break;
                case 338:
                    clear = corner(1 - u, v);
                    break;
                case 339:
                    clear = corner(u, v);
                    break;
                case 342:
                    // The opposite case: white except for one dark corner, here the upper left.
                    // 343 to 345 darken the upper right, the lower left and the lower right.
                    clear = 1 - corner(u, v);
                    break;
                case 343:
                    clear = 1 - corner(1 - u, v);
                    break;
                case 344:
                    clear = 1 - corner(u, 1 - v);
                    break;
                case 345:
                    clear = 1 - corner(1 - u, 1 - v);
                    break;
                default:
                    clear = 1;
                    break;
            }
            float g = clamp01(clear);
            // Opaque throughout, because the brightness alone carries how clear the fog is.
            c.at(x, y) = rgba{g, g, g, 1};
        }
    return finish_sprite(c, false);
}

// Hills (398 to 400) and mountains (401 to 407), standing on their bottom edge.
tcssprite relief_sprite(int nr) {
    scene s;
    s.seed = static_cast<std::uint32_t>(nr) * 31u;
    bool hill = nr <= 400;
    // Three sizes: hills are 56 x 30, the mountains 401 and 402 are 64 x 64, and 403 to 407 are 48
    // x 48.
    int w = hill ? 56 : nr <= 402 ? 64 : 48, h = hill ? 30 : nr <= 402 ? 64 : 48;
    // Replaces the scene's square canvas, so it has to come before any painting.
    s.c = canvas(w, h);
    if (hill) {
        fill(
            s.c,
            [=](float x, float y) {
                // Half an ellipse standing on the last row. For 56 x 30 its centre is (28, 29) and
                // it is 27 high, so the top stays 2 pixels inside.
                return std::max(sd_ellipse(x, y, w * 0.5f, h - 1.0f, w * 0.48f, h * 0.9f), y - (h - 1.0f));
            },
            litround(s, mat::leaf,
                     nr == 398   ? hex(0x7a9a48)
                     : nr == 399 ? hex(0x8aa050)
                                 : hex(0x6a8a40),
                     w * 0.42f, h * 0.4f, w * 0.5f, h * 0.8f));
        // The first hill is plain grass; the other two have stones at their foot.
        if (nr != 398) rocks(s, w * 0.6f, h - 4.0f, hex(0x8a8478), 2, 3);
    } else {
        bool big = nr <= 402;
        rgba rock = nr % 2 ? hex(0x7a7468) : hex(0x8a8274);
        // Snow lies on both large mountains and, of the small ones, on 405, the one divisible by
        // three.
        peak(s, w * 0.5f, h - 1.0f, w * 0.48f, h - 3.0f, rock, big || nr % 3 == 0);
        // The large mountains get a lower, bare peak at the right, painted in front of the main
        // one.
        if (big) peak(s, w * 0.7f, h - 1.0f, w * 0.28f, h * 0.55f, scale(rock, 0.9f), false);
    }
    return finish_sprite(s.c);
}

}  // namespace

void build_terrain(tcsarchive& a, int) {
    // Makes room for sprites 0 to 407, the highest number painted below; a new piece beyond that
    // needs a larger count.
    reservesprites(a, 408);
    // Ends at the row whose gold is TERRAIN_END or at the end of the array. The bound is tested
    // first, so no row beyond it is read.
    for (int t = 0; t < MAXTERRAIN && terrdata[static_cast<size_t>(t)].gold != TERRAIN_END; t++) {
        std::string_view n = terrdata[static_cast<size_t>(t)].name;
        if (n == "?" || n == "??") continue;  // placeholder rows stay blank
        // t is copied into the task, which must not refer to the loop's variable after it has
        // moved on.
        paintlater(a, t, [t] { return terrain_sprite(t); });
    }
    // 340 and 341 are left out of the list and stay unpainted, and each number in it has its case
    // in fog_sprite.
    for (int nr : {332, 333, 334, 335, 336, 337, 338, 339, 342, 343, 344, 345})
        paintlater(a, nr, [nr] { return fog_sprite(nr); });
    for (int nr = 398; nr <= 407; nr++) paintlater(a, nr, [nr] { return relief_sprite(nr); });
}
