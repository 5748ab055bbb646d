// "item.trs": the picture of every magic item. The tag table names one group per sprite label:
// label L (the L-th tag) starts at sprite 100 x L, so that an item's label L + k is sprite
// 100 x L + k; the item table labels its items by item type. Each picture is chosen from the
// item's type and name: blades, staves, helmets and crowns, armour and robes, gauntlets, boots,
// rings, amulets, gems, books, scrolls, bottles and the other things of power.
#include <cmath>
#include <string>
#include <string_view>

#include "archives.h"
#include "paint.h"
#include "world/item.h"

namespace {

// Gives every item of the table a picture derived from its type and name. build_item turns the
// item labels into sprite numbers, writes the group tags and registers one painter per item; that
// painter calls item_sprite, which looks up the colours and hands over to the paint method of the
// type. The paint methods share one pic and draw on it from back to front with the small helpers
// below. They choose shapes by searching the name for words, and the first test that fits wins, so
// the order of the tests is part of the result.
constexpr int GROUP_SPAN = 100;
// The paint methods use fixed pixel positions meant for this size; changing it alone would not
// scale the pictures.
constexpr int SIZE = 48;
// Indexed by label number; build_item starts at 1 and uses other names from 8 on.
constexpr const char* typenames[8] = {"none", "weapons", "missiles", "helmets", "armor", "gauntlets", "boots", "misc"};

// Finds the word anywhere in the name, even inside a longer word, and minds upper and lower case:
// "Ark" does not match "Dark".
bool has(std::string_view n, std::string_view w) { return n.find(w) != std::string_view::npos; }

// What one picture needs while it is painted. The seed goes to the surface texture, so item_sprite
// sets it before any painting.
struct pic {
    canvas c{SIZE, SIZE};
    light L{};
    std::uint32_t seed = 1;
};

// Makes a colour function that places each pixel inside an ellipse, from -1 to 1 on both axes:
// with cx 24 and rx 12, x 30 gives 0.5. Callers often move the centre a little up and left of the
// shape to shift its relief. Light and seed are copied, so the function does not depend on the pic
// afterwards.
auto shade(const pic& p, mat m, rgba col, float cx, float cy, float rx, float ry) {
    light L = p.L;
    std::uint32_t s = p.seed;
    return [=](float x, float y) {
        return surface(m, col, x, y, std::clamp((x - cx) / rx, -1.0f, 1.0f), std::clamp((y - cy) / ry, -1.0f, 1.0f), s,
                       L);
    };
}
// The same for a limb: the offset is taken from the nearest point of its axis, so the relief runs
// across the limb at any slant.
auto shadelimb(const pic& p, mat m, rgba col, float ax, float ay, float bx, float by, float r) {
    light L = p.L;
    std::uint32_t s = p.seed;
    return [=](float x, float y) {
        float dx = bx - ax, dy = by - ay;
        // t is the pixel's place along the axis, 0 at the first end and 1 at the second. The lower
        // bound on the divisor keeps a limb of no length from dividing by zero.
        float t = clamp01(((x - ax) * dx + (y - ay) * dy) / std::max(1e-6f, dx * dx + dy * dy));
        return surface(m, col, x, y, std::clamp((x - ax - dx * t) / r, -1.0f, 1.0f),
                       std::clamp((y - ay - dy * t) / r, -1.0f, 1.0f), s, L);
    };
}
void bar(pic& p, mat m, rgba col, float ax, float ay, float bx, float by, float ra, float rb) {
    // Shading uses the wider end's radius, so a thin end covers only the middle of the relief
    // range.
    limb(p.c, ax, ay, bx, by, ra, rb, shadelimb(p, m, col, ax, ay, bx, by, std::max(ra, rb)));
}
void ball(pic& p, mat m, rgba col, float cx, float cy, float r) {
    disc(p.c, cx, cy, r, shade(p, m, col, cx, cy, r, r));
}
void glow(pic& p, float x, float y, float r, rgba col) {
    // The halo reaches twice the radius and goes first, so that the core lies on top. Its opacity
    // falls from 0.8 at the centre to 0.08 at the rim.
    disc(p.c, x, y, r * 2, [=](float px, float py) {
        return withalpha(col, clamp01(1.1f - std::hypot(px - x, py - y) / (r * 2)) * 0.8f);
    });
    disc(p.c, x, y, r,
         [=](float px, float py) { return mix(pal::white, col, clamp01(std::hypot(px - x, py - y) / r)); });
}
void gem(pic& p, float cx, float cy, float r, rgba col) {
    // A cut stone seen from the side: flat top, widest at 0.3 r above the centre, and a point at
    // the bottom.
    std::vector<float> g = {cx - r, cy - r * 0.3f, cx - r * 0.5f, cy - r, cx + r * 0.5f,
                            cy - r, cx + r,        cy - r * 0.3f, cx,     cy + r};
    poly(p.c, g, [=](float x, float y) {
        float nx = (x - cx) / r, ny = (y - cy) / r;
        // Three flat facets: the band above the widest line, then left and right below it. Seed
        // and light are fixed, so gems of equal size and colour look alike on every item.
        float facet = (y < cy - r * 0.3f) ? 0.35f : (x < cx ? -0.5f : 0.45f);
        return surface(mat::crystal, col, x, y, facet + nx * 0.2f, ny * 0.3f - 0.2f, 3, light{});
    });
}

// The item's colour words: metal or cloth first, its glow second.
void itemcolours(std::string_view n, rgba* main, rgba* glowcol) {
    // One row: a word to look for and two colours written as 0xRRGGBB, main and glow.
    struct cw {
        std::string_view w;
        std::uint32_t m, g;
    };
    // The order of the rows decides when several words fit: a name with both "Giant" and "Frost"
    // takes the Frost colours, wherever the words stand in it. Put a new word ahead of any more
    // general one it should beat.
    static constexpr cw table[] = {
        {"Frost", 0xb8dcf0, 0x9fe8ff},        {"Ice", 0xb8dcf0, 0x9fe8ff},           {"North", 0xd8e4ec, 0x9fe8ff},
        {"Cold", 0xb8dcf0, 0x9fe8ff},         {"Fire", 0xd05020, 0xff9030},          {"Flame", 0xd05020, 0xff9030},
        {"Efreet", 0xd05020, 0xff9030},       {"Infernal", 0x8a1a14, 0xff5020},      {"Demon", 0x7a1a1a, 0xff4020},
        {"Hell", 0x5a1010, 0xff4020},         {"Damned", 0x3a1a2a, 0xc040ff},        {"Death", 0x2a2430, 0x80ff90},
        {"Dead", 0x3a3440, 0x80ff90},         {"Wraith", 0x3a3848, 0x90ffb0},        {"Shadow", 0x24202c, 0xa080ff},
        {"Horror", 0x3a2a3a, 0xd060ff},       {"Sun", 0xe0b030, 0xfff0a0},           {"Golden", 0xe0b030, 0xfff0a0},
        {"Gold", 0xe0b030, 0xfff0a0},         {"Blood", 0x8a1418, 0xff3030},         {"Venom", 0x5a8a2a, 0x90ff40},
        {"Serpent", 0x4a7a2a, 0x90ff40},      {"Swamp", 0x5a6a30, 0x90ff40},         {"Lightning", 0x6a7aa0, 0xfff080},
        {"Thunder", 0x6a7aa0, 0xfff080},      {"Tempest", 0x6a7aa0, 0xfff080},       {"Triton", 0x3a8a9a, 0x80e0ff},
        {"Water", 0x3a80c0, 0x80d0ff},        {"Coral", 0xe0706a, 0xffb0a0},         {"Hydra", 0x4a7a3a, 0x90ff60},
        {"Elven", 0x3a8a4a, 0xb0ffb0},        {"Druid", 0x4a8a3a, 0xb0ff80},         {"Shadows", 0x24202c, 0xa080ff},
        {"Arch Magi", 0x3a3a9a, 0x9fd4ff},    {"Power", 0x6a3a9a, 0xc890ff},         {"Spirit", 0x8ab0b0, 0xc0fff0},
        {"Dream", 0xa080c0, 0xe0c0ff},        {"Mirror", 0xc8d0d8, 0xffffff},        {"Monolith", 0x7a7468, 0xffe080},
        {"Bloodstone", 0x7a2a2a, 0xff5050},   {"Stone", 0x8a8478, 0xe0e0d0},         {"Protection", 0xa8b0bc, 0xa0d0ff},
        {"Giant", 0x8a6a4a, 0xffc080},        {"Knighthood", 0xa8b0bc, 0xffffff},    {"Speed", 0xc89040, 0xfff080},
        {"Flying", 0xe8e4dc, 0xc0e0ff},       {"Mountains", 0x7a6a50, 0xe0d0a0},     {"Scouting", 0x5a6a3a, 0xc0ff80},
        {"Regeneration", 0x3a8a4a, 0x80ff90}, {"Luck", 0x3a9a4a, 0x80ff80},          {"Gods", 0xe0c050, 0xfff0b0},
        {"Anti Magic", 0x5a5a6a, 0xe0e0ff},   {"Invisibility", 0xc8d8e8, 0xffffff},  {"Hate", 0x6a1a1a, 0xff3030},
        {"Star Ruby", 0xc01830, 0xff6070},    {"Star Sapphire", 0x2040b0, 0x80a0ff}, {"Soul", 0x8a70b0, 0xe0c0ff},
        {"Oblivion", 0x1c1824, 0x8060c0},     {"Precious", 0xe0b030, 0xfff0a0},      {"Faithful", 0xd8dce4, 0xfff0c0},
        {"Heroes", 0xd8dce4, 0xfff0c0},       {"Order", 0xd8dce4, 0xfff0c0},         {"Sharpness", 0xd8dce4, 0xffffff},
        {"War", 0x8a2a20, 0xff5030},          {"Famine", 0x8a7a50, 0xe0c080},        {"Scythe", 0x4a4a54, 0x90ffb0},
    };
    *main = pal::steel, *glowcol = rgba{};
    // Without a match the main colour stays steel and the glow stays empty; the paint methods test
    // g.a > 0 before they use the glow.
    for (const cw& c : table)
        if (has(n, c.w)) {
            *main = hex(c.m), *glowcol = hex(c.g);
            return;
        }
}

void paint_weapon(pic& p, std::string_view n, rgba col, rgba g) {
    // From the butt at the lower left to the tip at the upper right; y grows downwards.
    const float ax = 8, ay = 41, bx = 41, by = 7;  // the weapon lies across the picture
    rgba wood = pal::wood;
    if (has(n, "Staff") || has(n, "Scepter") || has(n, "Rod") || has(n, "Wand")) {
        bool wand = has(n, "Wand");
        // A wand starts at (14, 35) instead of (8, 41), so it is shorter than a staff but ends at
        // the same spot.
        float sx = wand ? 14 : ax, sy = wand ? 35 : ay;
        bar(p, mat::wood,
            has(n, "Rod")       ? hex(0x2a2430)
            : has(n, "Scepter") ? pal::gold
                                : scale(wood, 1.1f),
            sx, sy, bx - 3, by + 3, wand ? 1.6f : 2.0f, 1.6f);
        // A gold collar under the head; it must come before the skull or glow that sits on it.
        if (has(n, "Scepter") || has(n, "Arch Magi") || has(n, "Power"))
            bar(p, mat::gold, pal::gold, bx - 7, by + 7, bx - 1, by + 1, 2.4f, 2.4f);
        if (has(n, "Death")) {  // a skull on the rod
            ball(p, mat::bone, hex(0xe8e0c8), bx - 2, by + 2, 4.5f);
            disc(p.c, bx - 3.5f, by + 2, 1.2f, flat{pal::ink});
            disc(p.c, bx - 0.5f, by + 1.5f, 1.2f, flat{pal::ink});
        } else {
            // Pale blue stands in when the name gives no glow colour, so a staff without a colour
            // word still shines.
            glow(p, bx - 1.5f, by + 1.5f, wand ? 3.0f : 4.0f, g.a > 0 ? g : hex(0x9fd4ff));
        }
        // Three ribbons from one knot at (33, 15), ending at x 31, 34 and 37.
        if (has(n, "Shaman") || has(n, "Spirit"))
            for (int i = 0; i < 3; i++)
                bar(p, mat::cloth, i % 2 ? pal::red : hex(0xe8e0c8), bx - 8, by + 8, bx - 10 + i * 3, by + 16, 0.8f,
                    0.5f);
        return;
    }
    if (has(n, "Whip")) {
        bar(p, mat::skin, hex(0x3a1a14), 8, 40, 14, 34, 2.0f, 1.6f);
        // Ten short bars follow the curve; each starts where the last one ended, with the same
        // width, so no joint shows.
        for (int i = 0; i < 10; i++) {
            float t0 = i / 10.0f, t1 = (i + 1) / 10.0f;
            // At t 0 this gives (14, 34), the end of the handle; both must move together.
            auto pt = [](float t, float* x, float* y) { *x = 14 + t * 28, *y = 34 - std::sin(t * 6) * 10 - t * 14; };
            float x0, y0, x1, y1;
            pt(t0, &x0, &y0), pt(t1, &x1, &y1);
            // The width shrinks from 1.3 to 0.3 and so stays above zero at the tip.
            bar(p, mat::skin, hex(0x7a1a14), x0, y0, x1, y1, 1.3f - t0, 1.3f - t1);
        }
        return;
    }
    if (has(n, "Club")) {
        // The radius grows from 2 at the grip to 6 at the head.
        bar(p, mat::wood, scale(wood, 1.1f), ax, ay, bx - 2, by + 2, 2.0f, 6.0f);
        return;
    }
    if (has(n, "Torch")) {
        bar(p, mat::wood, wood, ax + 6, ay, bx - 8, by + 10, 2.0f, 2.2f);
        limb(p.c, bx - 8, by + 11, bx - 2, by - 2, 6, 1,
             [](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, 5, light{}); });
        return;
    }
    if (has(n, "Flail") || has(n, "Morningstar") || has(n, "Mace")) {
        bool chain = has(n, "Flail");
        // The handle of a flail stops at the middle and its head hangs at (36, 18); maces and
        // morningstars carry the head on the handle's end at (35, 13).
        float hx = chain ? 24 : bx - 6, hy = chain ? 24 : by + 6;
        bar(p, mat::wood, wood, ax, ay, hx, hy, 1.8f, 1.8f);
        float cx = chain ? 36 : hx, cy = chain ? 18 : hy;
        if (chain)
            for (int i = 0; i < 4; i++)
                disc(p.c, hx + (cx - hx) * (i + 0.5f) / 4, hy + (cy - hy) * (i + 0.5f) / 4 + 2, 1.0f,
                     flat{pal::steeldark});
        for (int i = 0; i < 8; i++) {
            // 0.785 is an eighth of a turn. The spikes start at the centre and reach 8, and the
            // ball of radius 5.5 painted afterwards hides their roots.
            float a = i * 0.785f;
            bar(p, mat::metal, col, cx, cy, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 1.2f, 0.3f);
        }
        ball(p, has(n, "Flames") ? mat::fire : mat::metal, col, cx, cy, 5.5f);
        return;
    }
    if (has(n, "Axe")) {
        bar(p, mat::wood, wood, ax, ay, bx - 2, by + 2, 1.8f, 1.8f);
        std::vector<float> blade = {30, 8, 44, 10, 44, 26, 34, 22};
        poly(p.c, blade, shade(p, mat::metal, col, 38, 14, 8, 10));
        return;
    }
    if (has(n, "Sickle") || has(n, "Scythe")) {
        bool big = has(n, "Scythe");
        bar(p, mat::wood, big ? hex(0x2a2430) : wood, big ? 10 : 14, 44, big ? 30 : 24, big ? 6 : 30, 1.6f, 1.6f);
        for (int i = 0; i < 8; i++) {
            // Eight pieces of 0.3 radians bend from 3.6 to 6.0, which is over the top of the
            // circle because y grows downwards. The width tapers from 2.2 to about 0.5.
            float a0 = 3.6f + i * 0.3f, a1 = a0 + 0.3f, r = big ? 16 : 10;
            float cx = big ? 30 : 28, cy = big ? 18 : 24;
            bar(p, big ? mat::metal : mat::gold, big ? col : pal::gold, cx + std::cos(a0) * r, cy + std::sin(a0) * r,
                cx + std::cos(a1) * r, cy + std::sin(a1) * r, 2.2f - i * 0.22f, 2.0f - i * 0.22f);
        }
        if (big && g.a > 0) glow(p, 30, 6, 2.5f, g);
        return;
    }
    // blades: swords, brands, kryss and athames
    bool shortblade = has(n, "Kryss") || has(n, "Athame");
    // Short blades end at (36, 12) and keep the same 45 degree slant, so guard and grip fit both
    // lengths.
    float tx = shortblade ? 36 : bx, ty = shortblade ? 12 : by;
    float gx = 16, gy = 32;
    // A wavy blade. Both coordinates get the same sine offset, which is straight across a blade
    // that rises at 45 degrees; at t 0 it is zero, so the blade starts exactly at the guard.
    if (has(n, "Kryss") || has(n, "Serpent")) {
        for (int i = 0; i < 8; i++) {
            float t0 = i / 8.0f, t1 = (i + 1) / 8.0f;
            float x0 = gx + (tx - gx) * t0 + std::sin(t0 * 12) * 1.5f,
                  y0 = gy + (ty - gy) * t0 + std::sin(t0 * 12) * 1.5f;
            float x1 = gx + (tx - gx) * t1 + std::sin(t1 * 12) * 1.5f,
                  y1 = gy + (ty - gy) * t1 + std::sin(t1 * 12) * 1.5f;
            bar(p, mat::metal, col, x0, y0, x1, y1, 2.4f - t0 * 1.8f, 2.4f - t1 * 1.8f);
        }
    } else {
        bar(p, mat::metal, col, gx, gy, tx, ty, 2.6f, 0.6f);
        // A thin bright line along the blade, kept 3 pixels short of the tip.
        limb(p.c, gx + 1, gy - 1, tx - 3, ty + 3, 0.5f, 0.3f, flat{mix(col, pal::white, 0.55f)});
    }
    if (g.a > 0)
        for (int i = 1; i < 4; i++) glow(p, gx + (tx - gx) * i / 4.0f, gy + (ty - gy) * i / 4.0f, 1.2f, g);
    // Guard, grip and pommel follow the blade and cover its root.
    bar(p, mat::gold, pal::gold, gx - 6, gy - 5, gx + 5, gy + 6, 1.6f, 1.6f);
    bar(p, mat::skin, hex(0x4a2a1a), gx, gy, ax + 2, ay - 2, 1.8f, 1.8f);
    ball(p, mat::gold, has(n, "Damned") || has(n, "Hell") ? hex(0x9a2020) : pal::gold, ax + 1, ay - 1, 2.6f);
}

void paint_helmet(pic& p, std::string_view n, rgba col, rgba g) {
    float cx = 24, cy = 28;
    // Crowns and wreaths are whole pictures of their own and return before the helmet is drawn.
    if (has(n, "Crown") || has(n, "Wreath")) {
        if (has(n, "Wreath")) {
            for (int i = 0; i < 14; i++) {
                // The angles run from 3.3 to about 6.2, where the sine is negative; the factor -5
                // below turns that into a row that hangs lowest in the middle. The second row lies
                // 12 pixels further down with the two greens swapped.
                float a = 3.3f + i * 0.22f;
                float x = cx + std::cos(a) * 15, y = cy + 4 + std::sin(a) * -5;
                oval(p.c, x, y - 3, 3.2f, 1.8f,
                     shade(p, mat::leaf, i % 2 ? hex(0x4a9a3a) : hex(0x3a7a2a), x, y - 3, 3.2f, 1.8f));
                oval(p.c, x, y + 9, 3.2f, 1.8f,
                     shade(p, mat::leaf, i % 2 ? hex(0x3a7a2a) : hex(0x4a9a3a), x, y + 9, 3.2f, 1.8f));
            }
            for (int i = 0; i < 4; i++) disc(p.c, 12 + i * 8, 30, 1.3f, flat{hex(0xe83040)});
            return;
        }
        rgba metal = has(n, "Wraith") ? hex(0x5a5870) : pal::gold;
        std::vector<float> cr = {8, 36, 7, 16, 15, 25, 24, 12, 33, 25, 41, 16, 40, 36};
        poly(p.c, cr, shade(p, has(n, "Wraith") ? mat::metal : mat::gold, metal, cx, 24, 18, 14));
        rect(p.c, cx, 36, 16, 3, 1, shade(p, mat::gold, scale(metal, 0.9f), cx, 36, 16, 3));
        // The middle stone takes the glow colour, or red if there is none.
        gem(p, cx, 30, 3.5f, g.a > 0 ? g : hex(0xd02030));
        for (float x : {14.0f, 34.0f}) gem(p, x, 31, 2.2f, hex(0x2a60d0));
        if (has(n, "Overmight")) glow(p, cx, 8, 3, hex(0xfff0a0));
        return;
    }
    // a helmet: dome, brim, guard
    fill(
        p.c, [=](float x, float y) { return std::max(sd_circle(x, y, cx, cy + 4, 17), y - (cy + 8)); },
        shade(p, mat::metal, col, cx - 4, cy - 6, 17, 14), 1.0f, 4, 8, 44, 40);
    // The dome is cut flat at y 36; the brim spans about 35 to 39 and hides that edge, so move
    // both together.
    rect(p.c, cx, cy + 9, 18, 2.2f, 1, shade(p, mat::metal, scale(col, 0.85f), cx, cy + 9, 18, 2.2f));
    rect(p.c, cx, cy + 15, 3, 5, 1, shade(p, mat::metal, scale(col, 0.9f), cx, cy + 15, 3, 5));
    if (has(n, "Might") || has(n, "Horror")) {
        rgba hc = has(n, "Horror") ? hex(0x2a1a1a) : hex(0xf0e8d0);
        // s mirrors the horn. Its two pieces meet with the same radius of 1.6, so the bend has no
        // step.
        for (float s : {-1.0f, 1.0f}) {
            bar(p, mat::bone, hc, cx + s * 13, cy - 2, cx + s * 19, cy - 12, 2.6f, 1.6f);
            bar(p, mat::bone, hc, cx + s * 19, cy - 12, cx + s * 17, cy - 20, 1.6f, 0.4f);
        }
    }
    if (has(n, "Sun"))
        for (int i = 0; i < 9; i++) {
            // Nine rays fan over the upper half; they begin at 16, just inside the dome's radius
            // of 17, so that they seem to grow out of it.
            float a = 3.3f + i * 0.35f;
            bar(p, mat::gold, pal::gold, cx + std::cos(a) * 16, cy + 4 + std::sin(a) * 16, cx + std::cos(a) * 22,
                cy + 4 + std::sin(a) * 22, 1.4f, 0.4f);
        }
    if (has(n, "Triton"))
        for (int i = 0; i < 5; i++)
            bar(p, mat::crystal, hex(0x70c8d0), cx - 8 + i * 4, cy - 10, cx - 9 + i * 4.5f,
                cy - 20 + std::fabs(i - 2.0f) * 3, 1.4f, 0.5f);
    if (has(n, "Efreet"))
        limb(p.c, cx, cy - 8, cx + 2, cy - 22, 6, 1,
             [](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, 9, light{}); });
    if (has(n, "Horror"))
        for (int i = 0; i < 6; i++)
            bar(p, mat::metal, hex(0x3a2a3a), cx - 12 + i * 5, cy - 8 - std::fabs(i - 2.5f) * -1, cx - 12 + i * 5,
                cy - 16 + std::fabs(i - 2.5f) * 2, 1.2f, 0.2f);
    // Last, so that the stone stays above all trimmings.
    if (g.a > 0) gem(p, cx, cy + 1, 3, g);
}

void paint_armour(pic& p, std::string_view n, rgba col, rgba g) {
    float cx = 24;
    // Robes and cloaks share one garment shape; other armour becomes a cuirass.
    bool robe = has(n, "Robe") || has(n, "Cloak");
    if (robe) {
        std::vector<float> r = {16, 8, 32, 8, 36, 14, 42, 44, 6, 44, 12, 14};
        poly(p.c, r, [&](float x, float y) {
            // The sine darkens and lightens the cloth between 0.78 and 1.02, with one fold about
            // every 9 pixels.
            float fold = 0.9f + 0.12f * std::sin((x - cx) * 0.7f);
            return scale(surface(mat::cloth, col, x, y, (x - cx) / 18, -0.1f, p.seed, p.L), fold);
        });
        bar(p, mat::cloth, scale(col, 0.8f), 12, 14, 4, 32, 3.0f, 2.4f);
        bar(p, mat::cloth, scale(col, 0.8f), 36, 14, 44, 32, 3.0f, 2.4f);
        // Hem and front seam show the glow colour, or gold when the name brings none.
        limb(p.c, 7, 43, 41, 43, 1.2f, 1.2f, flat{g.a > 0 ? g : pal::gold});
        limb(p.c, cx, 9, cx, 42, 0.9f, 0.9f, flat{g.a > 0 ? g : pal::gold});
        if (has(n, "Cloak"))
            fill(
                p.c, [=](float x, float y) { return sd_circle(x, y, cx, 8, 5); }, flat{scale(col, 0.7f)});
        return;
    }
    // a cuirass with shoulder guards
    mat m = has(n, "Hydra") ? mat::scale : has(n, "Elven") ? mat::leaf : mat::metal;
    rect(p.c, cx, 26, 12, 15, 5, shade(p, m, col, cx - 3, 20, 13, 17));
    // The shoulder guards overlap the upper corners of the breastplate, so they come after it.
    for (float s : {-1.0f, 1.0f}) ball(p, m, scale(col, 0.9f), cx + s * 13, 14, 6);
    fill(
        p.c, [=](float x, float y) { return sd_circle(x, y, cx, 9, 5); }, flat{rgba{0, 0, 0, 0}});
    limb(p.c, cx, 14, cx, 38, 0.7f, 0.7f, flat{scale(col, 0.6f)});
    limb(p.c, cx - 11, 33, cx + 11, 33, 1.3f, 1.3f, flat{pal::wooddark});
    // Only items with a glow colour carry a stone on the chest.
    if (g.a > 0) gem(p, cx, 22, 3.5f, g);
    if (has(n, "Demon"))
        for (float s : {-1.0f, 1.0f}) bar(p, mat::bone, hex(0x2a1a14), cx + s * 13, 10, cx + s * 17, 2, 1.8f, 0.3f);
}

void paint_gauntlet(pic& p, std::string_view n, rgba col, rgba g) {
    mat m = has(n, "Giant") ? mat::skin : mat::metal;
    // Cuff, palm, fingers and thumb, in that order, so that each part covers the joint of the one
    // before.
    rect(p.c, 22, 36, 8, 8, 2, shade(p, m, scale(col, 0.85f), 20, 34, 9, 9));
    rect(p.c, 24, 22, 10, 8, 4, shade(p, m, col, 22, 20, 11, 9));
    for (int i = 0; i < 4; i++)
        bar(p, m, col, 16 + i * 5, 16, 16 + i * 5.5f, 5 + (i == 0 || i == 3 ? 3 : 0), 2.2f, 1.8f);
    bar(p, m, col, 33, 24, 40, 17, 2.4f, 2.0f);
    // These trimmings do not exclude each other: a name with both words gets the bolt and the
    // flame.
    if (has(n, "Thunder")) limb(p.c, 30, 8, 42, 2, 0.8f, 0.4f, flat{hex(0xfff080)});
    if (has(n, "Infernal"))
        limb(p.c, 24, 14, 26, 2, 4, 0.8f,
             [](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, 2, light{}); });
    if (g.a > 0) gem(p, 24, 24, 3, g);
}

void paint_boot(pic& p, std::string_view n, rgba col, rgba g) {
    mat m = has(n, "Shoes") ? mat::cloth : mat::skin;
    // Height of the upper edge: shoes start at y 26, boots at 8. Leg, cuff, feathers and stone are
    // all placed from it.
    float top = has(n, "Shoes") ? 26.0f : 8.0f;
    // Centre and half height follow from the upper edge so that the leg always ends at y 38: for
    // boots 23 and 15, for shoes 32 and 6.
    rect(p.c, 20, (top + 38) * 0.5f, 8, (38 - top) * 0.5f, 2, shade(p, m, col, 18, 24, 9, 16));
    rect(p.c, 26, 39, 15, 5, 4, shade(p, m, scale(col, 0.9f), 24, 37, 15, 6));
    limb(p.c, 12, 44, 41, 44, 1.2f, 1.2f, flat{pal::wooddark});
    rect(p.c, 20, top + 1, 9, 2, 1, flat{scale(col, 0.7f)});
    if (has(n, "Flying") || has(n, "Speed") || has(n, "Shaia")) {
        for (int i = 0; i < 3; i++)
            bar(p, mat::cloth, hex(0xf4f2ea), 12, top + 8 + i * 3, 2, top + 2 + i * 5, 1.6f, 0.8f);
    }
    if (g.a > 0) gem(p, 20, top + 8, 2.5f, g);
}

// A chain of name tests, each painting a whole picture and returning. A name that fits several is
// drawn as the first, so a new kind must be placed with the earlier and later words in mind;
// whatever fits none ends as a gem.
void paint_misc(pic& p, std::string_view n, rgba col, rgba g) {
    // A glow colour that is always usable, for the pictures that need one in any case.
    rgba glowc = g.a > 0 ? g : hex(0x9fd4ff);
    if (has(n, "Ring") || has(n, "Precious")) {
        stroke(
            p.c, [](float x, float y) { return sd_ellipse(x, y, 24, 30, 13, 10); }, 4.5f,
            has(n, "Coral")  ? hex(0xe0706a)
            : has(n, "Dead") ? hex(0xd8d0b8)
                             : pal::gold);
        // Centred at y 18 over the band, whose top lies at 20, so the stone covers part of it.
        gem(p, 24, 18, 6, glowc);
        return;
    }
    if (has(n, "Amulet") || has(n, "Pendant") || has(n, "Medallion") || has(n, "Charm")) {
        for (int i = 0; i < 14; i++) {
            // Fourteen beads along the upper arc, from 3.5 to about 5.8 radians; the pendant
            // follows them.
            float a = 3.5f + i * 0.175f;
            disc(p.c, 24 + std::cos(a) * 16, 22 + std::sin(a) * 14, 1.2f, flat{pal::gold});
        }
        ball(p, mat::gold, pal::gold, 24, 32, 8);
        if (has(n, "Medallion"))
            stroke(
                p.c, [](float x, float y) { return sd_circle(x, y, 24, 32, 5); }, 1, pal::bronzedark);
        else
            gem(p, 24, 31, 5, has(n, "Serpent") ? hex(0x40a040) : glowc);
        return;
    }
    if (has(n, "Tome")) {
        rect(p.c, 24, 26, 15, 17, 2,
             shade(p, mat::skin, has(n, "Infernal") ? hex(0x7a1a1a) : hex(0x2a3a8a), 22, 22, 16, 18));
        rect(p.c, 38, 26, 2, 16, 0.5f, flat{hex(0xf0e8d0)});
        rect(p.c, 24, 26, 6, 6, 1, flat{pal::gold});
        glow(p, 24, 26, 2, glowc);
        return;
    }
    if (has(n, "Scroll")) {
        rect(p.c, 24, 24, 12, 15, 1, shade(p, mat::cloth, pal::parchment, 24, 24, 12, 15));
        // The page spans y 9 to 39, and the two rods lie right on its upper and lower edges.
        for (float y : {9.0f, 39.0f}) bar(p, mat::wood, pal::wood, 9, y, 39, y, 3, 3);
        // More lines for higher scrolls: 2, 3 and 4 for the levels, 6 for Archmage and 5 for the
        // rest. Even six lines end at y 32.5, within the page.
        int lines = has(n, "Level 1") ? 2 : has(n, "Level 2") ? 3 : has(n, "Level 3") ? 4 : has(n, "Archmage") ? 6 : 5;
        for (int i = 0; i < lines; i++)
            limb(p.c, 16, 15 + i * 3.5f, 32 - (i % 2) * 4, 15 + i * 3.5f, 0.5f, 0.5f, flat{hex(0x5a3a20)});
        if (has(n, "Archmage") || has(n, "Adept")) disc(p.c, 30, 34, 2.5f, flat{pal::red});
        return;
    }
    if (has(n, "Bottle") || has(n, "Hydra Bowl")) {
        // Bowls share this branch for their liquid, though they are drawn quite differently from
        // bottles.
        bool bowl = has(n, "Bowl");
        rgba liquid = has(n, "Demon") ? hex(0x8a1018) : has(n, "Living") ? hex(0x40b0e0) : hex(0x50a040);
        if (bowl) {
            fill(
                p.c, [](float x, float y) { return std::max(sd_ellipse(x, y, 24, 26, 17, 13), 26 - y); },
                shade(p, mat::stone, hex(0x8a6a4a), 20, 28, 17, 12));
            // The liquid's oval covers the straight edge at y 26, where the bowl was cut from a
            // full ellipse.
            oval(p.c, 24, 26, 17, 4, flat{liquid});
            for (int i = 0; i < 3; i++) bar(p, mat::scale, hex(0x4a7a3a), 16 + i * 8, 26, 14 + i * 9, 12, 1.5f, 1.0f);
            return;
        }
        ball(p, mat::crystal, liquid, 24, 31, 11);
        rect(p.c, 24, 15, 4, 6, 1, shade(p, mat::crystal, mix(liquid, pal::white, 0.5f), 24, 15, 4, 6));
        rect(p.c, 24, 8, 3.5f, 2.5f, 1, flat{pal::wood});
        return;
    }
    if (has(n, "Chest") || has(n, "Ark")) {
        bool ark = has(n, "Ark");
        rgba wc = ark ? pal::gold : pal::wood;
        rect(p.c, 24, 32, 17, 10, 1, shade(p, ark ? mat::gold : mat::wood, wc, 22, 30, 18, 11));
        fill(
            p.c, [](float x, float y) { return std::max(sd_ellipse(x, y, 24, 22, 17, 8), y - 22); },
            shade(p, ark ? mat::gold : mat::wood, scale(wc, 1.1f), 22, 16, 17, 8));
        // The box begins and the lid ends at y 22; this band covers the seam.
        limb(p.c, 7, 22, 41, 22, 1, 1, flat{pal::gold});
        // An ark gets two golden arms above the lid, a chest a flame.
        if (ark)
            for (float s : {-1.0f, 1.0f}) bar(p, mat::gold, pal::gold, 24 + s * 5, 14, 24 + s * 14, 6, 2, 0.6f);
        else
            limb(p.c, 20, 22, 28, 12, 6, 1,
                 [](float x, float y) { return surface(mat::fire, pal::red, x, y, 0, 0, 4, light{}); });
        rect(p.c, 24, 28, 2.5f, 3, 0.5f, flat{pal::gold});
        return;
    }
    if (has(n, "Acorns")) {
        for (int i = 0; i < 3; i++) {
            // The middle acorn sits 8 pixels higher; each cap is the upper half of an ellipse, cut
            // at the same y.
            float x = 14 + i * 10, y = 30 - (i % 2) * 8;
            oval(p.c, x, y + 3, 5, 6, shade(p, mat::wood, hex(0xb07a3a), x, y + 2, 5, 6));
            fill(
                p.c, [=](float px, float py) { return std::max(sd_ellipse(px, py, x, y - 1, 5.5f, 4), py - y); },
                shade(p, mat::fur, hex(0x6a4a2a), x, y - 2, 5.5f, 4));
        }
        glow(p, 34, 12, 2, hex(0xa0ff80));
        return;
    }
    if (has(n, "Flowers")) {
        for (int i = 0; i < 3; i++) {
            float x = 14 + i * 10, y = 18 + (i % 2) * 6;
            // All stems meet at (24, 44). Each is drawn before its own blossom, so petals cover
            // its end.
            bar(p, mat::leaf, hex(0x3a8a2a), x, y, 24, 44, 0.8f, 0.8f);
            for (int k = 0; k < 5; k++)
                disc(p.c, x + std::cos(k * 1.256f) * 3.5f, y + std::sin(k * 1.256f) * 3.5f, 2.5f,
                     flat{i == 1 ? hex(0xe8d040) : hex(0xe04080)});
            disc(p.c, x, y, 1.8f, flat{hex(0xfff0a0)});
        }
        return;
    }
    if (has(n, "Spores")) {
        rgba cap = has(n, "Devil") ? hex(0x7a1a4a) : hex(0x9a5030);
        bar(p, mat::skin, hex(0xe8dcc0), 24, 44, 24, 26, 4, 3);
        fill(
            p.c, [](float x, float y) { return std::max(sd_ellipse(x, y, 24, 26, 16, 12), y - 26.5f); },
            shade(p, mat::skin, cap, 22, 20, 16, 12));
        for (int i = 0; i < 7; i++)
            disc(p.c, 8 + hash01(i, 1, 9) * 32, 8 + hash01(i, 2, 9) * 12, 1.2f, flat{mix(cap, pal::white, 0.6f)});
        return;
    }
    if (has(n, "Bones") || has(n, "Skull") || has(n, "Lich")) {
        // The heap goes first so that the skull lies on top of it.
        if (has(n, "Bones"))
            for (int i = 0; i < 5; i++)
                bar(p, mat::bone, hex(0xe8e0c8), 8 + i * 6, 42 - (i % 2) * 4, 18 + i * 5, 30 + (i % 3) * 3, 1.6f, 1.6f);
        // Jaw, eyes and crown are all placed from these two values, so the skull can be moved or
        // resized here. The crown's x positions are the exception: they are fixed and suit the
        // Lich radius of 9.
        float sy = has(n, "Bones") ? 24.0f : 26.0f, r = has(n, "Lich") ? 9.0f : 12.0f;
        ball(p, mat::bone, hex(0xe8e0c8), 24, sy, r);
        rect(p.c, 25, sy + r * 0.8f, r * 0.5f, r * 0.35f, 1,
             shade(p, mat::bone, hex(0xd8ceb0), 25, sy + r, r * 0.5f, r * 0.4f));
        for (float o : {-0.4f, 0.35f}) disc(p.c, 24 + o * r, sy - r * 0.05f, r * 0.25f, flat{pal::ink});
        if (has(n, "Lich") || has(n, "Whispering"))
            for (float o : {-0.4f, 0.35f}) glow(p, 24 + o * r, sy - r * 0.05f, r * 0.12f + 0.4f, hex(0x80ffa0));
        if (has(n, "Lich")) {
            std::vector<float> cr = {16, sy - r * 0.7f, 17, sy - r * 1.4f, 21, sy - r * 1.0f, 24, sy - r * 1.6f,
                                     27, sy - r * 1.0f, 31, sy - r * 1.4f, 32, sy - r * 0.7f};
            poly(p.c, cr, flat{pal::gold});
        }
        return;
    }
    if (has(n, "Horn")) {
        for (int i = 0; i < 10; i++) {
            float t0 = i / 10.0f, t1 = (i + 1) / 10.0f;
            auto pt = [](float t, float* x, float* y) { *x = 8 + t * 30, *y = 30 - std::sin(t * 2.6f) * 14; };
            float x0, y0, x1, y1;
            pt(t0, &x0, &y0), pt(t1, &x1, &y1);
            // The radius grows from 1.5 at the mouthpiece to 6.5 at the bell; neighbouring pieces
            // share point and width.
            bar(p, mat::bone, hex(0xe8d8b0), x0, y0, x1, y1, 1.5f + t0 * 5, 1.5f + t1 * 5);
        }
        // Two gold bands at 0.35 and 0.7 of the length. They repeat the formula of the curve above
        // and must change with it.
        for (float t : {0.35f, 0.7f})
            limb(p.c, 8 + t * 30, 30 - std::sin(t * 2.6f) * 14 - 4, 8 + t * 30, 30 - std::sin(t * 2.6f) * 14 + 4, 0.9f,
                 0.9f, flat{pal::gold});
        return;
    }
    if (has(n, "Lamp")) {
        oval(p.c, 24, 32, 14, 7, shade(p, mat::gold, pal::gold, 20, 28, 14, 7));
        bar(p, mat::gold, pal::gold, 36, 30, 44, 24, 2, 1);
        bar(p, mat::gold, pal::gold, 11, 30, 6, 24, 1.4f, 1.4f);
        rect(p.c, 24, 24, 4, 2.5f, 1, flat{pal::gold});
        // Three puffs rise from the spout at (44, 24), with radii 1.5, 2.5 and 3.5.
        for (int i = 0; i < 3; i++)
            disc(p.c, 44 + i * 0.5f, 20 - i * 5, 1.5f + i, flat{withalpha(hex(0xb0d8ff), 0.9f)});
        return;
    }
    if (has(n, "Balances")) {
        limb(p.c, 24, 42, 24, 10, 1.2f, 1.2f, flat{pal::bronze});
        limb(p.c, 8, 14, 40, 14, 1.0f, 1.0f, flat{pal::bronze});
        // One pass per pan: two strings run from the beam to the rim at y 28, where the pan is cut
        // to a lower half.
        for (float x : {10.0f, 38.0f}) {
            limb(p.c, x, 14, x - 4, 28, 0.3f, 0.3f, flat{pal::bronzedark});
            limb(p.c, x, 14, x + 4, 28, 0.3f, 0.3f, flat{pal::bronzedark});
            fill(
                p.c, [=](float px, float py) { return std::max(sd_ellipse(px, py, x, 28, 6, 3), 28 - py); },
                shade(p, mat::metal, pal::bronze, x, 28, 6, 3));
        }
        rect(p.c, 24, 43, 7, 2, 1, flat{pal::bronzedark});
        return;
    }
    if (has(n, "Orb") || has(n, "Sphere") || has(n, "Seeing")) {
        rgba oc = has(n, "Fire")     ? hex(0xe05020)
                  : has(n, "Water")  ? hex(0x3a80d0)
                  : has(n, "Air")    ? hex(0xd0e0f0)
                  : has(n, "Earth")  ? hex(0x7a6a40)
                  : has(n, "Seeing") ? hex(0x8090a0)
                                     : hex(0x9a60d0);
        rect(p.c, 24, 42, 9, 3, 1, shade(p, mat::gold, pal::gold, 24, 42, 9, 3));
        // Fire is tested first for the colour too, so a burning orb has matching colour and
        // surface.
        ball(p, has(n, "Fire") ? mat::fire : mat::crystal, oc, 24, 24, 14);
        glow(p, 19, 19, 2.5f, mix(oc, pal::white, 0.5f));
        return;
    }
    // stones, gems, stars and crystals
    rgba gc = has(n, "Ruby")                           ? hex(0xd01830)
              : has(n, "Sapphire")                     ? hex(0x2040c0)
              : has(n, "Frozen")                       ? hex(0xc8ecff)
              : has(n, "Shadow") || has(n, "Oblivion") ? hex(0x3a2a50)
              : has(n, "Soul")                         ? hex(0x9a70d0)
              : has(n, "Fire")                         ? hex(0xe06020)
              : has(n, "Flying")                       ? hex(0xc8e0f0)
              : has(n, "True Seeing")                  ? hex(0x40c080)
              : has(n, "Concentration")                ? hex(0x4060e0)
              : has(n, "Dream") || has(n, "Mirage")    ? hex(0xc090e0)
                                                       : col;
    if (has(n, "Star")) {
        std::vector<float> st;
        for (int i = 0; i < 10; i++) {
            // Ten corners a tenth of a turn apart, starting straight up: even ones are tips at 18,
            // odd ones notches at 7.
            float a = -1.5708f + i * 0.6283f, r = i % 2 ? 7.0f : 18.0f;
            st.push_back(24 + std::cos(a) * r), st.push_back(26 + std::sin(a) * r);
        }
        poly(p.c, st, shade(p, mat::crystal, gc, 22, 22, 18, 18));
        return;
    }
    if (has(n, "Crystal") || has(n, "Stone")) {
        std::vector<float> cr = {16, 44, 12, 20, 24, 4, 36, 20, 32, 44};
        poly(p.c, cr, [&](float x, float y) {
            // Two splits, at x 24 and y 20, give four flat facets without drawing any edges.
            return surface(mat::crystal, gc, x, y, x < 24 ? -0.5f : 0.4f, y < 20 ? -0.4f : 0.1f, p.seed, p.L);
        });
        if (g.a > 0) glow(p, 24, 24, 2.5f, g);
        return;
    }
    gem(p, 24, 26, 14, gc);
}

// Takes an index into the item table, not a sprite number, and does not check its range.
tcssprite item_sprite(int it) {
    const itemrec& r = item[static_cast<size_t>(it)];
    std::string_view n = r.name;
    pic p;
    // A different but fixed seed for each item: 5 for item 0, 982 for item 1. Repeated builds
    // therefore give the same textures.
    p.seed = static_cast<std::uint32_t>(it) * 977u + 5;
    rgba col, g;
    itemcolours(n, &col, &g);
    switch (r.type) {
        case ITEM_WEAPON:
            paint_weapon(p, n, col, g);
            break;
        case ITEM_HELMET:
            paint_helmet(p, n, col, g);
            break;
        case ITEM_ARMOR:
            paint_armour(p, n, col, g);
            break;
        case ITEM_GAUNTLETS:
            paint_gauntlet(p, n, col, g);
            break;
        case ITEM_BOOTS:
            // Footwear without a colour word comes back as steel, recognised here by the red part
            // alone, and is painted in leather brown instead, lighter for shoes.
            paint_boot(p, n,
                       has(n, "Shoes") && col.r == pal::steel.r ? hex(0x8a5a30)
                       : col.r == pal::steel.r                  ? hex(0x6a4a2a)
                                                                : col,
                       g);
            break;
        // Every type not named above is drawn by its name alone.
        default:
            paint_misc(p, n, col, g);
            break;
    }
    return finish_sprite(p.c);
}

}  // namespace

void build_item(tcsarchive& a, int) {
    // One tag per label the table uses, named after the item type it holds.
    int labels = 0;
    // The table ends at the ITEMSPR_END mark or at MAXITEMS, whichever comes first. A value of
    // 1000 or more holds the label in its thousands, so 3002 belongs to label 3; the highest label
    // sets how many groups there are.
    for (int i = 0; i < MAXITEMS && item[static_cast<size_t>(i)].spr != ITEMSPR_END; i++)
        if (item[static_cast<size_t>(i)].spr >= 1000)
            labels = std::max(labels, item[static_cast<size_t>(i)].spr / 1000);
    for (int l = 1; l <= labels; l++)
        a.tags.emplace_back(GROUP_SPAN * l, l < 8 ? typenames[l] : "group" + std::to_string(l));
    // One group more than there are labels, because numbers below 100 come before label 1: seven
    // labels reserve 0 to 799.
    reservesprites(a, GROUP_SPAN * (labels + 1));
    paintlater(a, 0, [] { return item_sprite(0); });  // the loaders fetch sprite 0 first
    for (int i = 0; i < MAXITEMS && item[static_cast<size_t>(i)].spr != ITEMSPR_END; i++) {
        int spr = item[static_cast<size_t>(i)].spr;
        // 3002 becomes 302. The remainder must stay below GROUP_SPAN, or the picture would land in
        // the next group. Values below 1000 are already sprite numbers.
        int nr = spr >= 1000 ? GROUP_SPAN * (spr / 1000) + spr % 1000 : spr;
        // The index is captured by value, so the painter keeps its own item when it runs after the
        // loop has moved on.
        paintlater(a, nr, [i] { return item_sprite(i); });
    }
}
