// Populating the main world: every unowned, army-free square gets the populator or garrison of its
// terrain with a rolled strength, and wandering gangs are scattered over the land.
#include "base/dbg.h"
#include "worldgen/society.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/square.h"
#include "worldgen/plane.h"
#include "worldgen/popkit.h"
#include "worldgen/populators.h"
#include "worldgen/randloc.h"

using namespace popkit;

namespace {

inline constexpr i32 SOCFX_MONSTERPCT = 304;

// One square of the main world by its terrain; forest and jungle thresholds scale with the society.
void populatesquare(i32 x, i32 y, i32 t, i32 north, f32 forest, f32 jungle) {
    switch (t) {
        case 0:
            if (r() <= 2) populateplains(x, y, fd(4));
            break;
        case 2:
            if (static_cast<f32>(r()) < forest) populateforest(x, y, fdc(5, 1));
            break;
        case 4:
            if (r() <= 32) {
                populateancientforest(x, y, fdc(8, 2));
            } else {
                populateforest(x, y, fdc(8, 2));
                setholdit(x, y, 1);
            }
            break;
        case 5:
        case 6:
            if (r() <= 39) populatevillage(x, y, fdc(2, 1));
            break;
        case 7:
        case 8:
        case 75:
        case 76:
        case 77:
        case 78:
            if (r() <= 69) populatevillage(x, y, fd(3));
            break;
        case 9:
            populatecastle(x, y, fdc(10 - 4 * north, 2) + 4, 1);
            break;
        case 10:
        case 11:
            if (r() <= 9) populatelake(x, y, fd(6));
            break;
        case 12:
            if (r() <= 2) populatemountain(x, y, fd(5));
            break;
        case 14:
            populatemine(x, y, fdc(5 - 2 * north, 2));
            break;
        case 15:
        case 33:
            populatemine(x, y, fdc(5 - 2 * north, 3));
            break;
        case 16:
            if (r() <= 74) populategraveyard(x, y, fdc(8, 1));
            break;
        case 17:
        case 79:
        case 80:
        case 81:
        case 82:
            populatecastle(x, y, fdc(6 - 2 * north, 2) + 2, 1);
            break;
        case 18:
            populatevillage(x, y, fdc(3 - north, 2) + 1);
            break;
        case 19:
            if (r() <= 94) populategraveyard(x, y, fdc(8, 2));
            break;
        case 20:
        case 21:
        case 168:
        case 169:
            populatecastle(x, y, fdc(5 - 2 * north, 2), 0);
            break;
        case 22:
            populatecastle(x, y, fdc(5 - 2 * north, 3), 0);
            break;
        case 27:
        case 69:
            if (r() <= 3) populatesea(x, y, fd(4));
            break;
        case 34:
            if (r() >= 90)
                populatemine(x, y, fdc(8, 5));
            else
                populategarrison(x, y, t);
            break;
        case 36:
        case 37:
            if (G(1000) == 0) populatedeadforest(x, y, fdc(8, 1));
            break;
        case 38:
            if (r() <= 94) populateoldcastle(x, y, fdc(5, 3));
            break;
        case 39:
            if (r() <= 74) populatetempleruin(x, y, fdc(12, 1));
            break;
        case 40:
        case 41:
        case 42:
        case 43:
            if (r() <= 74) populategemdeposit(x, y, fdc(12, 1));
            break;
        case 44:
            if (r() <= 2) populatetundra(x, y, fd(4));
            break;
        case 45:
        case 178:
            populatecoral(x, y, fd(8));
            break;
        case 46:
            populatecoral(x, y, fd(5));
            break;
        case 48:
        case 49:
            if (r() <= 59) populatebridge(x, y, fdc(6, 1));
            break;
        case 50:
            if (r() <= 1) populateorvandevoid(x, y, fd(6));
            break;
        case 68:
            if (r() <= 1) populatedeepsea(x, y, fd(6));
            break;
        case 72:
            populatecastle(x, y, fd(6), 0);
            break;
        case 87:
        case 135:
        case 136:
        case 137:
        case 138:
            populatehauntedcity(x, y);
            break;
        case 92:
        case 93:
            populatetempleruin(x, y, fdc(15, 1));
            break;
        case 97:
        case 107:
            if (r() <= 29) populatemarsh(x, y, fd(6));
            break;
        case 98:
            if (r() <= 74) populateoasis(x, y, fd(6));
            break;
        case 105:
            populatemine(x, y, fdc(3 - north, 2));
            break;
        case 109:
            populatevillage(x, y, fd(3));
            break;
        case 115:
            if (static_cast<f32>(r()) < jungle) populatejungle(x, y, fd(6));
            break;
        case 117:
            if (r() <= 2) populatedesert(x, y, fd(8));
            break;
        case 119:
            if (r() <= 9) {
                if (r() >= 25)
                    populatesavannah(x, y, fd(4));
                else
                    populateplains(x, y, fd(4));
            }
            break;
        case 167:
            populateziggurat(x, y, fd(12));
            break;
        case 170:
        case 171:
        case 172:
        case 173:
            populateseadeposit(x, y, fd(10));
            break;
        default:
            populategarrison(x, y, t);
            break;  // the landmark sites; nothing for other terrains
    }
}

}  // namespace

void populateorvande() {
    Dbg_printf("populateorvande\n");
    bugcheck("pe", dbglevel);
    const f64 m = 1.0 + getsocfx(SOCFX_MONSTERPCT) / 100.0;
    const f32 mf = static_cast<f32>(m);
    const f32 forest = 18.0f * mf, jungle = 35.0f * mf;
    const planerec& pl = plane[PLANE_ORVANDE];
    for (i32 x = pl.x; x < pl.x + pl.w; x++)
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            i32 o = getsquareowner(x, y);
            if (o >= 0 && o != OWNER_INDEPENDENTS) continue;
            if (armyhere[x][y] != 0) continue;
            i32 north = innorth(x, y);
            i32 t = getterrain(x, y);
            if (t < 0 || t > 221) continue;
            populatesquare(x, y, t, north, forest, jungle);
        }
    i32 gangs = pl.w * pl.h / 500;
    for (i32 i = 0; i < gangs; i++) {
        i32 x, y;
        randomlocation(1, 1, -1, -1, &x, &y);
        i32 s = fdc(8, 1);
        funnygang(x, y, s);
    }
    bugcheck("pe2", dbglevel);
}

void funnygang(i32 x, i32 y, i32 s) {
    if (x < 0 || y < 0) return;
    setholdit(x, y, 0);
    placer p(x, y);
    i32 t = G(37);
    if (t == 0) {
        p("Golden Wizard"_mon, 1);
        p("Swordsman"_mon, G(s));
        p("Longbowman"_mon, G(s));
    } else if (t <= 5) {
        p("Snake"_mon, s <= 4 ? 1 : s / 5);
    } else if (t <= 9) {
        p("Deer"_mon, s);
    } else if (t <= 19) {
        p("High Lord"_mon, 1);
        p("Knight"_mon, s / 2);
    } else if (t <= 22) {
        p("Snake"_mon, s);
    } else if (t <= 24) {
        p("Goblin Chieftain"_mon, 1);
        if (r() < 20) p("Goblin Shaman"_mon, 1);
        if (r() < 20) p("Goblin Witch Doctor"_mon, 1);
        p("Goblin"_mon, s);
        p("Goblin Spearman"_mon, s);
        p("Goblin Archer"_mon, G(s));
    } else if (t == 25) {
        p("Troll"_mon, s <= 3 ? 1 : s / 4);
    } else if (t <= 33) {
        p("Dwarf Worker"_mon, s);
    } else if (t == 34) {
        p("Earth Elemental"_mon, 1);
    } else if (t == 35) {
        p("Minotaur"_mon, 1);
        p("Bandit"_mon, s / 2);
    } else {
        p("Hoburg Defender"_mon, 4);
        p("Dwarf Warrior"_mon, 1);
        p("Unexpected Hero"_mon, 1);
        p("White Wizard"_mon, 1);
        p("Hero"_mon, 1);
        p("Longbowman"_mon, 1);
    }
}
