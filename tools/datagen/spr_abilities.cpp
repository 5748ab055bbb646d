// The icons of the unit information screen: the ability, movement, benefit and affliction badges
// and the damage-type marks of "res.trs", and the empty item-slot marks of "misc.trs". Each badge
// is a shaded disc in the colour of its kind with a light glyph on it, so that a row of them reads
// at a glance: blue for resistances, green for movement, gold for gifts, red and purple for harm.
#include <cmath>
#include <vector>

#include "archives.h"

namespace {

constexpr float PI = 3.14159265f;

enum glyph {
    G_DOT,
    G_STAR,
    G_EYE,
    G_SHIELD,
    G_FLAME,
    G_DROP,
    G_SNOW,
    G_BOLT,
    G_SKULL,
    G_PLUS,
    G_HEART,
    G_WING,
    G_CROWN,
    G_SWORD,
    G_ARROW,
    G_RING,
    G_WAVE,
    G_MOUNTAIN,
    G_TREE,
    G_MOON,
    G_SPIRAL,
    G_NOSIGN,
    G_HOURGLASS,
    G_BOOT,
    G_MACE,
    G_NET,
    G_CUBE,
    G_COIN,
    G_LINES,
    G_CROSS,
    G_GIANT,
    G_GHOST,
    G_BIGSHIELD,
    G_FEATHER,
    G_SPIKES,
    G_FIST,
    G_TOWER,
    G_CLAW,
};

float sd_union(float a, float b) { return std::min(a, b); }
float sd_cut(float a, float b) { return std::max(a, -b); }

float sd_star(float x, float y, float cx, float cy, float ro, float ri, int n) {
    std::vector<float> pts;
    for (int k = 0; k < 2 * n; k++) {
        const float a = -PI / 2 + k * PI / n, r = k % 2 ? ri : ro;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    return sd_polygon(x, y, pts);
}

// The glyph's shape on a 32 x 32 badge, negative inside.
float glyphshape(glyph g, float x, float y) {
    switch (g) {
        case G_DOT:
            return sd_circle(x, y, 16, 16, 5);
        case G_STAR:
            return sd_star(x, y, 16, 16.5f, 10, 4.2f, 5);
        case G_EYE: {
            const float eye = std::max(sd_circle(x, y, 16, 25, 13), sd_circle(x, y, 16, 7, 13));
            return sd_union(sd_cut(eye, sd_circle(x, y, 16, 16, 4.5f)), sd_circle(x, y, 16, 16, 2.2f));
        }
        case G_SHIELD:
            return sd_polygon(x, y, {8, 7, 24, 7, 24, 15, 16, 26, 8, 15});
        case G_BIGSHIELD:
            return sd_box(x, y, 16, 16, 8, 10, 3);
        case G_FLAME:
            return sd_union(sd_circle(x, y, 16, 20, 6.5f), sd_polygon(x, y, {10, 19, 16, 4, 22, 19}));
        case G_DROP:
            return sd_union(sd_circle(x, y, 16, 19, 6.5f), sd_polygon(x, y, {10.4f, 17, 16, 6, 21.6f, 17}));
        case G_SNOW: {
            float d = 99;
            for (int k = 0; k < 3; k++) {
                const float a = k * PI / 3;
                d = sd_union(d, sd_segment(x, y, 16 - 10 * std::cos(a), 16 - 10 * std::sin(a), 16 + 10 * std::cos(a),
                                           16 + 10 * std::sin(a), 1.5f));
            }
            return d;
        }
        case G_BOLT:
            return sd_polygon(x, y, {18, 5, 10, 17, 15, 17, 13, 27, 22, 14, 17, 14});
        case G_SKULL: {
            const float head = sd_union(sd_circle(x, y, 16, 14, 8), sd_box(x, y, 16, 22, 4.5f, 3, 1));
            return sd_cut(sd_cut(head, sd_circle(x, y, 12.8f, 14, 2.3f)), sd_circle(x, y, 19.2f, 14, 2.3f));
        }
        case G_PLUS:
            return sd_union(sd_box(x, y, 16, 16, 2.5f, 9), sd_box(x, y, 16, 16, 9, 2.5f));
        case G_HEART:
            return sd_union(sd_union(sd_circle(x, y, 12, 13, 5), sd_circle(x, y, 20, 13, 5)),
                            sd_polygon(x, y, {7.5f, 15, 24.5f, 15, 16, 26}));
        case G_WING:
            return sd_polygon(x, y, {5, 20, 10, 10, 18, 7, 27, 8, 22, 12, 25, 13, 19, 16, 22, 18, 14, 20});
        case G_FEATHER:
            return sd_union(sd_ellipse(x, y, 17, 14, 4.5f, 9), sd_segment(x, y, 16, 14, 12, 27, 0.9f));
        case G_CROWN:
            return sd_polygon(x, y, {7, 23, 7, 10, 11.5f, 16, 16, 8, 20.5f, 16, 25, 10, 25, 23});
        case G_SWORD:
            return sd_union(sd_union(sd_segment(x, y, 9, 23, 23, 9, 1.7f), sd_segment(x, y, 8, 17, 15, 24, 1.4f)),
                            sd_segment(x, y, 9, 23, 6.5f, 25.5f, 1.6f));
        case G_ARROW:
            return sd_union(sd_segment(x, y, 9, 23, 20, 12, 1.3f), sd_polygon(x, y, {24, 8, 16, 11, 21, 16}));
        case G_RING:
            return std::fabs(sd_circle(x, y, 16, 16, 7.5f)) - 2;
        case G_WAVE: {
            float d = 99;
            for (float yy : {12.0f, 19.0f})
                d = sd_union(d, std::fabs(y - yy - 2.5f * std::sin((x - 4) * 0.55f)) - 1.5f);
            return std::max(d, std::fabs(x - 16) - 10);
        }
        case G_MOUNTAIN:
            return sd_union(sd_polygon(x, y, {5, 24, 13, 9, 21, 24}), sd_polygon(x, y, {13, 24, 20, 13, 27, 24}));
        case G_TREE:
            return sd_union(sd_polygon(x, y, {8, 20, 16, 5, 24, 20}), sd_box(x, y, 16, 23, 2, 4));
        case G_MOON:
            return sd_cut(sd_circle(x, y, 15, 16, 9), sd_circle(x, y, 19.5f, 13, 7.5f));
        case G_SPIRAL: {
            const float r = std::hypot(x - 16, y - 16), a = std::atan2(y - 16, x - 16);
            float t = r - 1.6f * (a + PI);
            t = std::fmod(t + 100 * 5.0265f, 5.0265f);
            return std::max(std::fabs(t - 2.5f) - 1.2f, r - 10.5f);
        }
        case G_NOSIGN:
            return sd_union(std::fabs(sd_circle(x, y, 16, 16, 8.5f)) - 1.8f, sd_segment(x, y, 10, 10, 22, 22, 1.8f));
        case G_HOURGLASS:
            return sd_union(sd_polygon(x, y, {9, 6, 23, 6, 16, 16}), sd_polygon(x, y, {16, 16, 23, 26, 9, 26}));
        case G_BOOT:
            return sd_polygon(x, y, {11, 5, 18, 5, 18, 18, 25, 20, 25, 26, 11, 26});
        case G_MACE:
            return sd_union(sd_segment(x, y, 9, 24, 17, 14, 1.6f), sd_star(x, y, 20, 11, 7, 4, 6));
        case G_NET: {
            const float gx = std::fabs(std::fmod(x + 100, 6.0f) - 3), gy = std::fabs(std::fmod(y + 100, 6.0f) - 3);
            return std::max(std::min(gx, gy) - 0.8f, sd_circle(x, y, 16, 16, 10));
        }
        case G_CUBE:
            return sd_box(x, y, 16, 16, 8, 8, 1.5f);
        case G_COIN:
            return sd_cut(sd_circle(x, y, 16, 16, 9), std::fabs(sd_circle(x, y, 16, 16, 5.5f)) - 1);
        case G_LINES: {
            float d = 99;
            for (float yy : {10.0f, 16.0f, 22.0f})
                d = sd_union(d, sd_segment(x, y, 7 + (yy - 10) * 0.4f, yy, 24, yy, 1.5f));
            return d;
        }
        case G_CROSS:
            return sd_union(sd_segment(x, y, 9, 9, 23, 23, 2), sd_segment(x, y, 23, 9, 9, 23, 2));
        case G_GIANT:
            return sd_union(sd_circle(x, y, 16, 8, 3.5f), sd_polygon(x, y, {9, 12, 23, 12, 21, 27, 11, 27}));
        case G_GHOST:
            return sd_union(sd_circle(x, y, 16, 13, 7),
                            sd_polygon(x, y, {9, 13, 23, 13, 23, 25, 19.5f, 22, 16, 26, 12.5f, 22, 9, 25}));
        case G_SPIKES: {
            float d = 99;
            for (int k = 0; k < 4; k++)
                d = sd_union(d, sd_polygon(x, y, {6.0f + 5 * k, 24, 8.5f + 5 * k, 8, 11.0f + 5 * k, 24}));
            return d;
        }
        case G_FIST:
            return sd_union(sd_box(x, y, 16, 13, 8, 6, 3), sd_box(x, y, 16, 22, 5, 5, 1));
        case G_TOWER:
            return sd_union(sd_box(x, y, 16, 18, 6, 9, 0),
                            sd_union(sd_box(x, y, 11, 8, 1.8f, 2, 0),
                                     sd_union(sd_box(x, y, 16, 8, 1.8f, 2, 0), sd_box(x, y, 21, 8, 1.8f, 2, 0))));
        case G_CLAW: {
            float d = 99;
            for (int k = 0; k < 3; k++) d = sd_union(d, sd_segment(x, y, 9.0f + 5 * k, 8, 13.0f + 5 * k, 24, 1.3f));
            return d;
        }
    }
    return 99;
}

struct iconrow {
    int nr;
    glyph g;
    std::uint32_t bg, fg;
};

// Kind colours of the badges.
constexpr std::uint32_t SENSE = 0x3a5f8a, RESIST = 0x2f5a9a, IMMUNE = 0x4a7ab0, MOVE = 0x3f7a3a, GIFT = 0x9a7a2a,
                        HARM = 0x8a2a26, DARK = 0x4a2a5a, DEATH = 0x3a3a3a, WOUND = 0x7a2430, AURA = 0x6a3a8a,
                        STEEL = 0x59626e, LIGHT = 0xf4ecd8, FIRE = 0xb04a1a, ICE = 0x5a8ab8, POISON = 0x3f7a2a;

constexpr iconrow icons[] = {
    {0, G_NOSIGN, DEATH, 0xe06a5a},  // never heals
    // 108, acute senses, is the scrying eye the map also draws (spr_res.cpp).
    {1, G_DROP, POISON, 0xc8f0a0},       // poison resistance, poisoned
    {2, G_PLUS, 0x3a8a4a, LIGHT},        // fast heal
    {3, G_HEART, 0x3a8a4a, LIGHT},       // regeneration
    {5, G_CROSS, WOUND, LIGHT},          // wounds and lost eyes
    {6, G_FLAME, RESIST, 0xffb060},      // fire resistance
    {7, G_SNOW, RESIST, 0xd0ecff},       // cold resistance
    {8, G_BOLT, RESIST, 0xfff080},       // shock resistance
    {9, G_FLAME, FIRE, 0xffe0a0},        // fire shield
    {11, G_SNOW, ICE, LIGHT},            // frost shield
    {12, G_BOLT, 0x5a5aa0, 0xfff080},    // shock shield
    {15, G_SKULL, DEATH, LIGHT},         // undead
    {17, G_HEART, IMMUNE, LIGHT},        // charm immunity
    {18, G_DROP, HARM, 0xc8d890},        // diseased
    {19, G_SPIRAL, DARK, 0xf0a0f0},      // insane
    {20, G_CUBE, STEEL, 0xd8d0c0},       // petrification
    {21, G_RING, DEATH, 0xa0a0a0},       // mindless
    {22, G_SKULL, DARK, 0xffd0d0},       // causes fear
    {23, G_SPIRAL, MOVE, 0xf0e0a0},      // stupid
    {24, G_MOUNTAIN, MOVE, LIGHT},       // mountain move
    {26, G_LINES, MOVE, LIGHT},          // fast
    {27, G_WAVE, 0x4a6a3a, 0xb0d890},    // swamp move
    {29, G_WAVE, MOVE, 0xa0d0ff},        // amphibian
    {30, G_WAVE, 0x2a5a8a, 0xa0d0ff},    // aquatic
    {31, G_STAR, GIFT, LIGHT},           // experienced
    {35, G_CLAW, DEATH, 0xe0c0a0},       // corpse eater, absorb dead
    {37, G_HOURGLASS, GIFT, LIGHT},      // immortal
    {38, G_STAR, 0xc8a840, 0xffffff},    // blessed
    {42, G_SNOW, 0x3a6a6a, LIGHT},       // cold blooded
    {43, G_GHOST, SENSE, LIGHT},         // ethereal
    {45, G_CROWN, GIFT, LIGHT},          // awe
    {46, G_GIANT, MOVE, LIGHT},          // giant sized
    {48, G_WING, MOVE, LIGHT},           // flying
    {49, G_EYE, DARK, 0xff8080},         // horror marked
    {50, G_GHOST, 0x3a4a3a, 0xb0c0b0},   // stealth
    {52, G_NET, HARM, LIGHT},            // paralyzed
    {53, G_STAR, HARM, 0xfff080},        // stunned
    {54, G_FIST, HARM, 0xd0b0b0},        // weakened
    {55, G_MOON, 0x2a3a6a, LIGHT},       // asleep
    {56, G_TREE, HARM, 0xa0d080},        // entangled
    {57, G_FIST, GIFT, LIGHT},           // stronger
    {58, G_MOUNTAIN, HARM, 0xd0b090},    // earth gripped
    {61, G_CUBE, ICE, LIGHT},            // imprisoned in ice
    {63, G_SKULL, HARM, 0xd0a0ff},       // cursed
    {66, G_SHIELD, GIFT, LIGHT},         // invulnerability, armour gifts
    {68, G_CROWN, 0x7a5a2a, LIGHT},      // leadership
    {78, G_STAR, 0x3a8a4a, LIGHT},       // lucky
    {81, G_SWORD, HARM, LIGHT},          // berserker
    {82, G_SWORD, 0xa8322a, 0xffd080},   // gone berserk
    {85, G_DROP, WOUND, 0xff6060},       // blood vengeance
    {87, G_FEATHER, SENSE, LIGHT},       // air shield, command missiles
    {88, G_FLAME, HARM, 0xffb060},       // fire vulnerability
    {89, G_SNOW, HARM, 0xd0ecff},        // cold vulnerability
    {91, G_FEATHER, MOVE, LIGHT},        // floating
    {107, G_HEART, 0x8a2a5a, 0xffa0c0},  // seduction
    {109, G_EYE, AURA, 0xd0f0ff},        // spirit sight
    {110, G_SKULL, 0x5a4a2a, 0xc0b080},  // decaying
    {113, G_RING, POISON, 0xc8f0a0},     // poison aura
    {124, G_NOSIGN, HARM, LIGHT},        // hates
    {125, G_SPIKES, POISON, 0xc8f0a0},   // poison spikes
    {132, G_DOT, STEEL, LIGHT},          // no damage type; disease aura
    {133, G_SWORD, STEEL, LIGHT},        // slash
    {134, G_MACE, STEEL, LIGHT},         // blunt
    {135, G_ARROW, STEEL, LIGHT},        // pierce
    {136, G_FLAME, FIRE, 0xffe0a0},      // fire
    {137, G_SNOW, ICE, LIGHT},           // cold
    {138, G_BOLT, 0x5a5aa0, 0xfff080},   // shock
    {139, G_STAR, AURA, 0xe0d0ff},       // magic
    {140, G_SKULL, DARK, LIGHT},         // fear
    {141, G_DROP, POISON, 0xc8f0a0},     // poison
    {142, G_DROP, 0x7a7a20, 0xf0f080},   // acid
    {145, G_TOWER, STEEL, LIGHT},        // immobile, stationary
    {147, G_EYE, HARM, 0xc0c0c0},        // bad sight
    {148, G_SHIELD, STEEL, LIGHT},       // shield
    {149, G_BIGSHIELD, STEEL, LIGHT},    // large shield
    {150, G_CROWN, 0x5a6a2a, LIGHT},     // local leadership
    {151, G_ARROW, GIFT, LIGHT},         // army trainer
    {152, G_STAR, STEEL, 0xd0e0ff},      // shard explosion
    {153, G_STAR, POISON, 0xc8f0a0},     // poison explosion
    {154, G_STAR, FIRE, 0xffe0a0},       // fire explosion
    {155, G_HOURGLASS, MOVE, LIGHT},     // slow
    {156, G_TREE, 0x2c5222, LIGHT},      // forest stealth
    {157, G_MOON, IMMUNE, LIGHT},        // sleep immunity
    {158, G_GHOST, SENSE, 0x9ab0c8},     // invisible
    {159, G_HEART, GIFT, LIGHT},         // extra life
    {160, G_SPIRAL, HARM, LIGHT},        // confused
    {162, G_GHOST, AURA, LIGHT},         // displaced
    {163, G_COIN, HARM, 0xffe080},       // turned into gold
    {164, G_SHIELD, IMMUNE, LIGHT},      // non-magical invulnerability
    {166, G_STAR, AURA, LIGHT},          // combat caster
    {167, G_PLUS, DARK, 0xffd0a0},       // spawn monsters
    {168, G_GHOST, 0x3a5a3a, 0xd0f0d0},  // twiceborn, swamp soul
    {169, G_TREE, 0x4a6a2a, 0xf0e0a0},   // animal forest stealth
    {170, G_EYE, AURA, LIGHT},           // stored images
    {171, G_HOURGLASS, AURA, LIGHT},     // other planar immortality
    {172, G_NOSIGN, STEEL, LIGHT},       // non combatant
    {173, G_WAVE, HARM, LIGHT},          // cannot pass rivers
    {174, G_CROSS, AURA, LIGHT},         // banishable
    {175, G_SHIELD, ICE, LIGHT},         // ice armour
    {176, G_DROP, ICE, LIGHT},           // melts
    {177, G_HEART, AURA, LIGHT},         // regain sanity
    {178, G_TOWER, MOVE, LIGHT},         // wall climbing
    {179, G_SKULL, HARM, 0xfff0a0},      // afraid, panicked
    {180, G_HOURGLASS, SENSE, LIGHT},    // unaging
    {181, G_BOOT, STEEL, LIGHT},         // trample
    {182, G_NET, HARM, 0xd0c0a0},        // stuck in net
    {183, G_DOT, SENSE, LIGHT},          // tiny
    {184, G_LINES, 0x4a6a2a, LIGHT},     // battle fast
    {185, G_BOOT, HARM, LIGHT},          // clumsy
    {186, G_STAR, 0x5a4a2a, 0xc0b080},   // putrid explosion
    {187, G_GHOST, MOVE, LIGHT},         // passwall
    {188, G_MOUNTAIN, 0x5a4a2a, LIGHT},  // tunneling
    {189, G_NOSIGN, MOVE, LIGHT},        // no zone of control
    {190, G_SNOW, MOVE, LIGHT},          // snow move
    {191, G_PLUS, GIFT, LIGHT},          // enables recruitment
};

tcssprite badge(glyph g, rgba bg, rgba fg) {
    canvas c(32, 32);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 14.5f); },
        [bg](float x, float y) { return litround(bg, x, y, 16, 16, 14.5f); });
    stroke(
        c, [](float x, float y) { return sd_circle(x, y, 16, 16, 14); }, 1.2f, scale(bg, 1.5f));
    fill(
        c, [g](float x, float y) { return glyphshape(g, x + 0.7f, y + 0.7f); },
        [](float, float) { return hex(0x000000, 0.45f); });  // a soft shadow under the glyph
    fill(
        c, [g](float x, float y) { return glyphshape(g, x, y); },
        [fg](float x, float y) { return scale(fg, 1.08f - 0.16f * (x + y) / 32); });
    return finish_sprite(c);
}

// An empty item slot: a dim frame with the outline of what the slot takes.
tcssprite emptyslot(glyph g) {
    canvas c(32, 32);
    fill(
        c, [](float x, float y) { return sd_box(x, y, 16, 16, 14, 14, 4); },
        [](float, float) { return hex(0x202630, 0.85f); });
    stroke(
        c, [](float x, float y) { return sd_box(x, y, 16, 16, 13.5f, 13.5f, 4); }, 1.2f, pal::bronzedark);
    stroke(
        c, [g](float x, float y) { return glyphshape(g, x, y); }, 1.3f, hex(0x8a8f99));
    return finish_sprite(c, false);
}

}  // namespace

void paint_abilityicons(tcsarchive& a) {
    for (const iconrow& r : icons) {
        const iconrow row = r;
        paintlater(a, row.nr, [row] { return badge(row.g, hex(row.bg), hex(row.fg)); });
    }
}

void paint_slotmarks(tcsarchive& a) {
    // Sprite 52 + item type: 1 weapon, 2 missile, 3 helmet, 4 armour, 5 gauntlets, 6 boots, 7 misc.
    const glyph marks[8] = {G_DOT, G_SWORD, G_ARROW, G_CROWN, G_SHIELD, G_FIST, G_BOOT, G_RING};
    for (int t = 0; t < 8; t++) {
        const glyph g = marks[t];
        paintlater(a, 52 + t, [g] { return emptyslot(g); });
    }
}
