// The decorations of each terrain. Sizes are fractions of a square's drawn size. Sprites of
// "tree.trs" (set 4): 1-2 stones, 3 a grass tuft, 4 .. 10 savanna and desert plants, 11 .. 15
// toadstools and fungi, 16 .. 22 jungle palms and ferns, 23 .. 31 forest trees, 34 .. 37 dark
// shadow-wood trees, 38 .. 39 dead trees, 40 .. 42 reeds and bog grass, 44 .. 45 broken palms,
// 46 .. 48 oasis palms, 49 .. 54 crystals, 55 .. 56 giant fungi, 58 .. 63 cloud wisps.
#include "mapview/decorations.h"

#include "mapview/mapspr.h"
#include "mapview/sprinkle.h"
#include "gui/view.h"
#include "world/squares.h"
#include "world/state.h"

namespace {

constexpr i32 TERRAINSPR = 32;  // "terrain.trs": the sprite of terrain t is number t
constexpr i32 SNOWGROUND = 6;

using S = f32;

// The square's own building, one sprite of its terrain stood on the square.
void building(i32 x, i32 y, i32 t, f32 size, f32 wind) {
    sprinklemapspr2(x, y, TERRAINSPR, t, 1, 1, size, wind, 0.1f, 0, 0, 0, 0, -0.4f);
}

}  // namespace

void sprinkletrees(i32 x, i32 y) {
    const squarerec& sq = square[x][y];
    const i32 t = sq.tnr;
    const S z = viewzoom;
    const bool green = season != 2 && sq.ground != SNOWGROUND;  // not in winter or on snow
    auto s = [&](i32 set, i32 first, i32 range, i32 count, S size, S wind, S shade) {
        sprinklemapspr(x, y, set, first, range, count, size * z, wind, shade);
    };
    auto s2 = [&](i32 set, i32 first, i32 range, i32 count, S size, S wind, S shade, S spread, S wvar, S hvar, S hole,
                  S yoff) {
        sprinklemapspr2(x, y, set, first, range, count, size * z, wind, shade, spread, wvar, hvar, hole, yoff);
    };
    auto s4 = [&](i32 first, i32 range, i32 count, S size, S alpha) {
        sprinklemapspr4(x, y, TREESPR, first, range, count, size * z, 0, 0, alpha);
    };
    auto b = [&](S size) { building(x, y, t, size * z, 0); };
    auto marsh = [&](i32 firstcount, S firstsize) {  // "Iron Bog" and "Swamp"
        s(TREESPR, 40, 3, firstcount, firstsize, 1, 0.5f);
        s(TREESPR, 40, 3, 15, 0.15f, 1, 0.5f);
        s(TREESPR, 1, 2, 125, 0.2f, 1, 0.5f);
        s(TREESPR, 14, 2, 15, 0.08f, 1, 0.25f);
        s(TREESPR, 55, 1, 7, 0.15f, 1, 0.25f);
    };
    switch (t) {
        case 0:  // Plain
            if (green) s(TREESPR, 3, 1, 10, 0.2f, 4.0f, 0.5f);
            break;
        case 2:  // Forest
            s(TREESPR, 23, 9, 35, 0.75f, 1, 0.5f);
            break;
        case 4:  // Ancient Forest
            s2(TERRAINSPR, 4, 1, 1, 1.0f, 0.25f, 0.1f, 0, 0, 0, 0, -0.4f);
            s(TREESPR, 3, 1, 50, 0.3f, 1, 0.5f);
            break;
        case 12:  // Mountains
            sprinklemapsprdouble(x, y, TERRAINSPR, 10, 0.1f, 401, 2, 403, 5, 0.75f * z, 0, 0.25f);
            break;
        case 13:  // Magic Library
            b(0.6f);
            break;
        case 16:  // Graveyard
        case 22:  // Castle
        case 38:  // Old Castle Ruin
            b(0.75f);
            break;
        case 17:  // Town
            b(1.4f);
            break;
        case 20:  // Guard tower
        case 21:
            b(0.7f);
            if (green) s(TREESPR, 3, 1, 25, 0.2f, 1, 0.5f);
            break;
        case 26:  // Tower
            b(1.0f);
            s(TREESPR, 23, 9, 25, 0.75f, 1, 0.5f);
            if (green) s(TREESPR, 3, 1, 25, 0.3f, 1, 0.5f);
            break;
        case 28:  // Hut
            b(0.75f);
            s(TREESPR, 23, 9, 3, 0.5f, 1, 0.5f);
            s(TREESPR, 3, 1, 30, 0.3f, 1, 0.5f);
            break;
        case 32:  // Troll Pit
            b(0.7f);
            s(TREESPR, 23, 9, 9, 0.75f, 1, 0.5f);
            s(TREESPR, 38, 2, 9, 0.7f, 0.5f, 0.5f);
            s(TREESPR, 3, 1, 5, 0.3f, 1, 0.5f);
            break;
        case 36:  // Dead Forest
            s(TREESPR, 38, 2, 10, 0.7f, 0.5f, 0.5f);
            break;
        case 37:  // Shadow Wood
            s(TREESPR, 34, 4, 35, 0.75f, 0.5f, 0.5f);
            break;
        case 39:  // Ancient Temple
            b(0.65f);
            s(TREESPR, 1, 1, 5, 0.2f, 1, 0.25f);
            break;
        case 71:  // Impassable Mountains
            s(TERRAINSPR, 401, 2, 2, 0.9f, 0, 0.25f);
            s(TERRAINSPR, 403, 5, 20, 0.9f, 0, 0.25f);
            break;
        case 73:  // Hills
        case 74:
            sprinklemapsprdouble(x, y, TERRAINSPR, 10, 0.2f, 398, 1, 399, 2, 0.75f * z, 0, 0.25f);
            break;
        case 89:  // Mystical Column
            b(0.65f);
            if (green) s(TREESPR, 1, 1, 25, 0.15f, 1, 0.25f);
            break;
        case 90:  // Stonehenge
            b(0.65f);
            s(TREESPR, 1, 1, 5, 0.15f, 1, 0.25f);
            break;
        case 92:  // Temple
        case 94:  // Colossus
            b(0.65f);
            if (green) s(TREESPR, 3, 1, 20, 0.15f, 1, 0.5f);
            break;
        case 97:  // Iron Bog
            marsh(10, 0.2f);
            break;
        case 98:  // Oasis
            sprinklemapspr3(x, y, TREESPR, 46, 3, 50, 0.35f * z, 1, 0.5f, 0.75f, 0.2f, 0.2f, 0.2f, -0.2f, 0.4f, 0.8f);
            break;
        case 100:  // Labyrinth
            b(0.65f);
            break;
        case 107:  // Swamp
            marsh(15, 0.25f);
            break;
        case 110:  // Crystal Tower
            b(0.8f);
            if (green) s(TREESPR, 3, 1, 25, 0.15f, 1, 0.5f);
            break;
        case 113:  // Barbarian Camp
            s2(TERRAINSPR, 113, 1, 4, 0.35f, 0, 0.1f, 0.5f, 0, 0, 0, -0.4f);
            s(TREESPR, 1, 2, 30, 0.3f, 1, 0.5f);
            s(TREESPR, 3, 1, 30, 0.2f, 1, 0.5f);
            break;
        case 115:  // Jungle
            s(TREESPR, 16, 5, 40, 0.6f, 1, 0.5f);
            break;
        case 116:  // Destroyed Jungle
            s(TREESPR, 44, 2, 10, 0.5f, 0.5f, 0.5f);
            break;
        case 117: {  // Desert: the same few squares get a plant or two
            const i32 i = (33 * x + 3 * y) % 4990;
            const f32 d1 = fixrandom[i], d2 = fixrandom[i + 1];
            if (d1 < 0.25f)
                s(TREESPR, 6, 1, 2, 0.1f, 0, 0.25f);
            else if (d1 < 0.5f)
                s(TREESPR, 6, 1, 1, 0.1f, 0, 0.25f);
            if (d2 < 0.3f) s(TREESPR, 7, 1, 1, 0.25f, 0.5f, 0.25f);
            break;
        }
        case 119:  // Savanna
            s(TREESPR, 4, 1, 5, 0.16f, 2.0f, 0.25f);
            s(TREESPR, 8, 1, 5, 0.16f, 2.0f, 0.25f);
            s(TREESPR, 10, 1, 5, 0.16f, 2.0f, 0.25f);
            s(TREESPR, 1, 1, 50, 0.16f, 1, 0.25f);
            break;
        case 125:  // Brigand Lair
            s2(TREESPR, 23, 9, 35, 0.75f, 1, 0.5f, 1, 0, 0, 0.4f, -0.4f);
            break;
        case 130:  // Troll Forest
            s(TREESPR, 23, 9, 25, 0.75f, 1, 0.5f);
            s(TREESPR, 38, 2, 10, 0.7f, 0.5f, 0.5f);
            break;
        case 131:  // Ancient Troll Forest
            s2(TERRAINSPR, 4, 1, 1, 1.0f, 0.25f, 0.1f, 0, 0, 0, 0, -0.4f);
            s(TREESPR, 3, 1, 25, 0.3f, 1, 0.5f);
            s(TREESPR, 23, 9, 15, 0.75f, 1, 0.5f);
            s(TREESPR, 38, 2, 15, 0.7f, 0.5f, 0.5f);
            break;
        case 157:  // Skull Cave
            s2(TERRAINSPR, t, 1, 1, 1.0f, 0.25f, 0.1f, 0.25f, 0, 0, 0, -0.2f);
            s(TREESPR, 3, 1, 20, 0.2f, 1, 0.5f);
            s(TREESPR, 16, 5, 12, 0.6f, 1, 0.5f);
            break;
        case 158:  // Lion Tribe Village
        case 159:
            s2(TERRAINSPR, t, 1, 3, 0.25f, 0.25f, 0.1f, 0.5f, 0, 0, 0, -0.4f);
            s2(TERRAINSPR, t + 1, 1, 2, 0.25f, 0.25f, 0.1f, 0.5f, 0, 0, 0, -0.4f);
            s(TREESPR, 3, 1, 20, 0.2f, 1, 0.5f);
            s(TREESPR, 16, 5, 12, 0.6f, 1, 0.5f);
            break;
        case 165:  // Pyramids
            s2(TERRAINSPR, t, 1, 2, 0.9f, 0, 0.1f, 0.5f, 0, 0, 0, -0.4f);
            break;
        case 188:  // Hyena Tribe Village
            s2(TERRAINSPR, t, 1, 1, 0.65f, 0, 0.1f, 0.5f, 0, 0, 0, -0.4f);
            break;
        case 195: {  // Fungus Forest
            const sprinklekind kinds[4] = {{56, 1, 0.6f * z}, {55, 3, 0.2f * z}, {14, 2, 0.2f * z}, {11, 3, 0.1f * z}};
            sprinklemapsprquad(x, y, TREESPR, 50, 0.1f, 0.5f, 0.3f, kinds, 0, 0.3f);
            break;
        }
        case 196: {  // Crystal Forest
            const sprinklekind kinds[4] = {
                {49, 2, 0.5f * z}, {49, 2, 0.3f * z}, {51, 2, 0.15f * z}, {53, 2, 0.05f * z}};
            sprinklemapsprquad(x, y, TREESPR, 50, 0.1f, 0.5f, 0.2f, kinds, 0, 0.4f);
            break;
        }
        case 197:  // Fairy Circle
            circlemapspr(x, y, TREESPR, 14, 2, 20, 0.15f * z, 1, 0.5f, 0.25f);
            s(TREESPR, 14, 2, 2, 0.15f, 1, 0.5f);
            break;
        case 199:  // Motte and Bailey
            b(0.8f);
            break;
        case 208:  // Cloud Forest
            s4(58, 6, 10, 0.5f, 0.5f);
            s4(58, 6, 10, 0.4f, 0.35f);
            s4(58, 6, 40, 0.2f, 0.35f);
            break;
        case 215:  // Cloud Citadel
        case 216:
        case 217:
            onemapspr(x, y, TERRAINSPR, t, 1.0f * z, 0, 0, 0, 0.7f);
            break;
        default:
            break;
    }
}
