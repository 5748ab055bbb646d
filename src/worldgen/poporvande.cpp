// Populating the main world: every unowned, army-free square gets the populator or garrison of its
// terrain with a rolled strength, and wandering gangs are scattered over the land.
#include "base/dbg.h"
#include "worldgen/society.h"
#include "world/terrainnumbers.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/square.h"
#include "worldgen/plane.h"
#include "worldgen/popkit.h"
#include "worldgen/populators.h"
#include "worldgen/randloc.h"

using namespace popkit;

namespace {

// Fills the map rectangle of PLANE_ORVANDE square by square, then scatters gangs. populateorvande
// turns a society effect into forest and jungle thresholds, passes over squares that another owner
// holds, that have an army or whose terrain number is out of range, and gives the rest to
// populatesquare. That function switches on the terrain, often rolls a percentage gate, and hands
// a rolled strength to a populator or the terrain number to populategarrison. The gangs come last
// because the sweep skips squares where armyhere is not 0.
inline constexpr i32 SOCFX_MONSTERPCT = 304;

// One square of the main world by its terrain; forest and jungle thresholds scale with the society.
void populatesquare(i32 x, i32 y, i32 t, i32 north, f32 forest, f32 jungle) {
    // Since r() yields 0 to 99, a gate of r() <= 2 passes 3 times in 100, not 2. The strength is
    // rolled inside the call, so a failed gate spends no strength roll and leaves the square
    // empty.
    switch (t) {
        case TERR_PLAIN:
            if (r() <= 2) populateplains(x, y, fd(4));
            break;
        case TERR_FOREST:
            // The threshold is fractional, so the draw is converted before comparing: with forest
            // at 22.5 the draws 0 to 22 pass, which is 23 percent.
            if (static_cast<f32>(r()) < forest) populateforest(x, y, fdc(5, 1));
            break;
        case TERR_ANCIENTFOREST:
            if (r() <= 32) {
                populateancientforest(x, y, fdc(8, 2));
            } else {
                // Two thirds of these squares get ordinary forest dwellers at the ancient forest's
                // strength. The hold is set after the populator has run, so it stands whatever
                // that call did to the marks.
                populateforest(x, y, fdc(8, 2));
                setholdit(x, y, 1);
            }
            break;
        case TERR_FARM:
        case TERR_FARM2:
            if (r() <= 39) populatevillage(x, y, fdc(2, 1));
            break;
        case TERR_HAMLET:
        case TERR_HAMLET2:
        case TERR_FROZENRIVER:
        case TERR_SEAOFTHEDEAD:
        case TERR_BLACKRIVER:
        case TERR_COASTALHAMLET:
            if (r() <= 69) populatevillage(x, y, fd(3));
            break;
        case TERR_CITY:
            // A north of 1 shrinks the first dice argument from 10 to 6, while the added 4 is
            // unaffected. The last argument marks a settlement, which bars populatecastle's rare
            // table.
            populatecastle(x, y, fdc(10 - 4 * north, 2) + 4, 1);
            break;
        case TERR_LAKE:
        case TERR_LAKE2:
            if (r() <= 9) populatelake(x, y, fd(6));
            break;
        case TERR_MOUNTAINS:
            if (r() <= 2) populatemountain(x, y, fd(5));
            break;
        case TERR_IRONMINE:
            populatemine(x, y, fdc(5 - 2 * north, 2));
            break;
        case TERR_SILVERMINE:
        case TERR_GOLDSTREAM:
            populatemine(x, y, fdc(5 - 2 * north, 3));
            break;
        case TERR_GRAVEYARD:
            if (r() <= 74) populategraveyard(x, y, fdc(8, 1));
            break;
        case TERR_TOWN:
        case TERR_PORTEAST:
        case TERR_PORTWEST:
        case TERR_PORTSOUTH:
        case TERR_PORTNORTH:
            populatecastle(x, y, fdc(6 - 2 * north, 2) + 2, 1);
            break;
        case TERR_VILLAGE:
            populatevillage(x, y, fdc(3 - north, 2) + 1);
            break;
        case TERR_OLDBATTLEFIELD:
            if (r() <= 94) populategraveyard(x, y, fdc(8, 2));
            break;
        case TERR_GUARDTOWER:
        case TERR_GUARDTOWER2:
        case TERR_TOWERBRIDGE:
        case TERR_TOWERBRIDGE2:
            // Passing 0 for settlement opens the rare castle table, though only for a rolled
            // strength above 4.
            populatecastle(x, y, fdc(5 - 2 * north, 2), 0);
            break;
        case TERR_CASTLE:
            populatecastle(x, y, fdc(5 - 2 * north, 3), 0);
            break;
        case TERR_SEA:
        case TERR_SHALLOWSEA:
            if (r() <= 3) populatesea(x, y, fd(4));
            break;
        case TERR_GOLDMINE:
            // Draws 90 to 99 give the mine to a populator; the other 90 percent get the garrison
            // chosen by terrain number.
            if (r() >= 90)
                populatemine(x, y, fdc(8, 5));
            else
                populategarrison(x, y, t);
            break;
        case TERR_DEADFOREST:
        case TERR_SHADOWWOOD:
            // A draw from 1000 allows a chance finer than r() can express: 0.1 percent for each
            // square.
            if (G(1000) == 0) populatedeadforest(x, y, fdc(8, 1));
            break;
        case TERR_OLDCASTLERUIN:
            if (r() <= 94) populateoldcastle(x, y, fdc(5, 3));
            break;
        case TERR_ANCIENTTEMPLE:
            if (r() <= 74) populatetempleruin(x, y, fdc(12, 1));
            break;
        case TERR_GEMDEPOSIT:
        case TERR_GEMDEPOSIT2:
        case TERR_GEMDEPOSIT3:
        case TERR_GEMDEPOSIT4:
            if (r() <= 74) populategemdeposit(x, y, fdc(12, 1));
            break;
        case TERR_TUNDRA:
            if (r() <= 2) populatetundra(x, y, fd(4));
            break;
        case TERR_REDCORALS:
        case TERR_PEARLS:
            populatecoral(x, y, fd(8));
            break;
        case TERR_WHITECORALS:
            populatecoral(x, y, fd(5));
            break;
        case TERR_BRIDGE:
        case TERR_BRIDGE2:
            if (r() <= 59) populatebridge(x, y, fdc(6, 1));
            break;
        case TERR_VOID:
            if (r() <= 1) populateorvandevoid(x, y, fd(6));
            break;
        case TERR_DEEPSEA:
            if (r() <= 1) populatedeepsea(x, y, fd(6));
            break;
        case TERR_WATCHTOWER:
            populatecastle(x, y, fd(6), 0);
            break;
        case TERR_HAUNTEDCITY:
        case TERR_HAUNTEDCAPITOLIUM:
        case TERR_HAUNTEDSLUMS:
        case TERR_HAUNTEDTEMPLEDISTRICT:
        case TERR_HAUNTEDTRADEDISTRICT:
            populatehauntedcity(x, y);
            break;
        case TERR_TEMPLE:
        case TERR_TEMPLEPYRAMID:
            populatetempleruin(x, y, fdc(15, 1));
            break;
        case TERR_IRONBOG:
        case TERR_SWAMP:
            if (r() <= 29) populatemarsh(x, y, fd(6));
            break;
        case TERR_OASIS:
            if (r() <= 74) populateoasis(x, y, fd(6));
            break;
        case TERR_COALMINE:
            populatemine(x, y, fdc(3 - north, 2));
            break;
        case TERR_TENTVILLAGE:
            populatevillage(x, y, fd(3));
            break;
        case TERR_JUNGLE:
            if (static_cast<f32>(r()) < jungle) populatejungle(x, y, fd(6));
            break;
        case TERR_DESERT:
            if (r() <= 2) populatedesert(x, y, fd(8));
            break;
        case TERR_SAVANNA:
            if (r() <= 9) {
                // A second, independent draw, not the one that passed the gate. Of the 10 percent
                // of squares that get here, 75 in 100 use the savanna table and 25 the plains
                // table, so 7.5 and 2.5 percent of all savanna.
                if (r() >= 25)
                    populatesavannah(x, y, fd(4));
                else
                    populateplains(x, y, fd(4));
            }
            break;
        case TERR_ZIGGURAT:
            populateziggurat(x, y, fd(12));
            break;
        case TERR_DEEPSEAGEMDEPOSIT:
        case TERR_DEEPSEAGEMDEPOSIT2:
        case TERR_DEEPSEAGEMDEPOSIT3:
        case TERR_DEEPSEAGEMDEPOSIT4:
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
    // An effect of 0 leaves the thresholds at 18 and 35; 50 makes m 1.5 and gives 27 and 52.5. At
    // 200 the jungle threshold is 105, above the highest draw, so each jungle square passes.
    const f64 m = 1.0 + getsocfx(SOCFX_MONSTERPCT) / 100.0;
    const f32 mf = static_cast<f32>(m);
    const f32 forest = 18.0f * mf, jungle = 35.0f * mf;
    const planerec& pl = plane[PLANE_ORVANDE];
    for (i32 x = pl.x; x < pl.x + pl.w; x++)
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            i32 o = getsquareowner(x, y);
            // A negative owner means unowned. Independents' squares are filled as well; those of
            // the other owners are left alone.
            if (o >= 0 && o != OWNER_INDEPENDENTS) continue;
            if (armyhere[x][y] != 0) continue;
            i32 north = innorth(x, y);
            i32 t = getterrain(x, y);
            // This also keeps numbers outside 0 to 221 from falling through to the default case
            // and its garrison call.
            if (t < 0 || t > 221) continue;
            populatesquare(x, y, t, north, forest, jungle);
        }
    // Integer division of the area: a 100 by 100 plane gets 10000 / 500 = 20 gangs, and one under
    // 500 squares gets none.
    i32 gangs = pl.w * pl.h / 500;
    for (i32 i = 0; i < gangs; i++) {
        i32 x, y;
        randomlocation(1, 1, -1, -1, &x, &y);
        i32 s = fdc(8, 1);
        funnygang(x, y, s);
    }
    bugcheck("pe2", dbglevel);
}

// Places one gang of independents picked from 37 results. A negative coordinate ends the call
// before any draw, which matters because populateorvande passes on the result of randomlocation
// unchecked. The hold marks belong to the square, so clearing them also releases a garrison
// already standing there.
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
        // The small case is needed because s / 5 is 0 up to s = 4 and a count of 0 places nothing;
        // s = 12 gives two.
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
        // The two casters are rolled separately at 20 percent each, so both, one or neither may
        // join.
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
        // Only t = 36 gets here, 1 gang in 37. The party is a fixed nine units and ignores s.
        p("Hoburg Defender"_mon, 4);
        p("Dwarf Warrior"_mon, 1);
        p("Unexpected Hero"_mon, 1);
        p("White Wizard"_mon, 1);
        p("Hero"_mon, 1);
        p("Longbowman"_mon, 1);
    }
}
