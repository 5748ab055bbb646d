// The independents and the special players: summon strings placed on the map, the monthly
// generation at sites, wandering by terrain tastes and the turns of the Inferno and of Hades.
#include "magic/independents.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/classes.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/monthly.h"
#include "world/movement.h"
#include "world/nearby.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/worldevents.h"
#include "world/unithooks.h"
#include "world/unitplaces.h"
#include "worldgen/planeshift.h"
#include "worldgen/portal.h"
#include "worldgen/randloc.h"

// Plays the map's masterless units and two special sides: it makes units at sites and walks armies
// by the tastes of their lead unit. moveallindependents resets the state of a pass (moved_bool,
// the lures) and hands each ready army to independentmove, which sets the order of tastes;
// independentmove2 then looks for a target and oneindepmove carries out the step and refreshes
// both squares. runinfernoplayer and runhadesplayer make such a pass first, then trade gathered
// units for stronger ones. Summon strings go through sitepop, which may shift them to a
// neighbouring square.
u16 moved_bool[500][160];
// Set by runinfernoplayer and not cleared there: once its conditions have held in one turn, the
// summoning goes on in later turns even when they no longer hold.
i32 infernoactive = 0;

namespace {

enum : i32 {
    T_PLAIN = 0,
    T_FOREST = 2,
    T_ANCIENTFOREST = 4,
    T_MOUNTAINS = 12,
    T_IRONMINE = 14,
    T_SILVERMINE = 15,
    T_GRAVEYARD = 16,
    T_SEA = 27,
    T_GOLDMINE = 34,
    T_DEADFOREST = 36,
    T_SHADOWWOOD = 37,
    T_VOID = 50,
    T_MAGMA = 53,
    T_FROZENWASTE = 54,
    T_INFERNALWASTE = 55,
    T_DEEPSEA = 68,
    T_SHALLOWSEA = 69,
    T_CAPITOLIUM = 83,
    T_HAUNTEDCITY = 87,
    T_IRONBOG = 97,
    T_SWAMP = 107,
    T_JUNGLE = 115,
    T_DESTROYEDJUNGLE = 116,
    T_DESERT = 117,
    T_KINGSCASTLE = 124,
    T_BRIGANDLAIR = 125,
    T_HOBURGMANUFACTURY = 129,
    T_HAUNTEDFIRST = 135,
    T_HAUNTEDLAST = 138,
    T_BOTTOMLESSPIT = 205,
    T_UNSEALEDCHAMBER = 226,
};

constexpr i32 INDEPENDENTS = 16;
constexpr i32 HORRORS = 18;
constexpr u32 SPEC_HOLD16 = 0x10;    // independents of slot 16 hold this square
constexpr u32 SPEC_HOLD17 = 0x8000;  // the monsters of slot 17 hold this square

bool mtbit(u64 mt, i32 bit) { return ((mt >> bit) & 1u) != 0; }

// A zero mask asks for nothing, so moves started with mthi = mtlo = 0 let each unit through; with
// mtlo = 0x2000000 alone, only units that have bit 25 pass.
bool holdsmasks(u64 mt, u32 mthi, u32 mtlo) {
    const u64 mask = (static_cast<u64>(mthi) << 32) | mtlo;
    return (mt & mask) == mask;
}

// Strength of everything living on a square, as an army is weighed before a step: the true army
// strength with the square's fortification, so that walls and their archers count.
i32 squarestrength(i32 x, i32 y) { return unit_armystrength(x, y); }

// The moving group of (x, y): which kinds of square it may enter. A group with no unit may enter
// nothing.
struct groupfit {
    bool any = false;
    // A single counted unit without MT_AMPHIBIOUS clears this and keeps the whole group off the
    // sea.
    bool allamphibious = true;
    bool anywateronly = false;
};
// Weighs p's living units that carry all the mask bits. The callback returns false even for units
// it skips, since true would end forunitsat's walk and leave the later units unweighed.
groupfit movinggroup(i32 p, i32 x, i32 y, u32 mthi, u32 mtlo) {
    groupfit g;
    forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.owner != p) return false;
        const u64 mt = getmt(u);
        if (!holdsmasks(mt, mthi, mtlo)) return false;
        g.any = true;
        if (!(mt & MT_AMPHIBIOUS)) g.allamphibious = false;
        if (mt & MT_AQUATIC) g.anywateronly = true;
        return false;
    });
    return g;
}

// The group enters as a whole or not at all. One amphibious and one ordinary unit may go to land
// but not to sea; adding an MT_AQUATIC unit closes the land to them too, except for T_VOID. Walls
// are closed to everyone.
bool mayenter(const groupfit& g, i32 tx, i32 ty) {
    const i32 t = getterrain(tx, ty);
    if (t < 0 || !validterrain(t) || terrdata[t].movecost == MOVECOST_WALL) return false;
    if (sea(tx, ty)) return g.allamphibious;
    return !g.anywateronly || t == T_VOID;
}

// The owner may fight on the target: it becomes the attacker of a new battle there.
void settleattacker(i32 p, i32 tx, i32 ty) {
    // An attacker already recorded is kept, so a second arrival does not replace the first, and a
    // defender of p's own team stops p from being entered against it.
    if (getarmyhere(tx, ty) == -1 && square[tx][ty].attacker < 0 && p >= 0) {
        const i32 d = square[tx][ty].defender;
        if (d < 0 || !sameteam(d, p)) square[tx][ty].attacker = static_cast<i16>(p);
    }
}

}  // namespace

// Summon strings.

void sitepop(i32 player, i32 x, i32 y, const char* text) {
    // The margin of one square keeps the 3 by 3 block around the site on the map, so cx and cy
    // below need no check of their own.
    if (x < 1 || y < 1 || x >= worldxsize - 1 || y >= worldysize - 1) return;
    const i32 o = square[x][y].owner;
    if (o != player && o != INDEPENDENTS) return;
    for (i32 attempt = 0; attempt < 4; attempt++) {
        i32 cx = x, cy = y;
        // The first try stays on the site itself half of the time (rolls 0..49); the later tries
        // draw from the 3 by 3 block, which includes the site again.
        if (attempt > 0 || GFARAND(100) > 49) {
            cx = x + GFARAND(3) - 1;
            cy = y + GFARAND(3) - 1;
        }
        // A try that lands in the sea is used up. If the fourth one does, nothing is placed.
        if (sea(cx, cy)) continue;
        const bool empty = getarmyhere(cx, cy) == 0;
        const i32 owner = calculatearmyowner(cx, cy);
        // The first three tries want an empty square. The fourth also accepts an occupied one,
        // unless player's own army is what stands there.
        if (empty || (attempt == 3 && owner != player)) {
            popstring(player, cx, cy, text);
            return;
        }
    }
}

i32 changeloyalty(i32 x, i32 y, i32 from, i32 to) {
    if (from < 0 || to < 0) return 0;
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].hp > 0 && unit[u].owner == from && unit[u].x == x && unit[u].y == y) {
            unit[u].owner = static_cast<i16>(to);
            n++;
        }
    }
    // The army summary and the effects of players depend on who owns the units, so they are
    // renewed after the whole loop, and only when some unit changed sides.
    if (n) {
        calcarmyhere(x, y);
        playerfxchanged();
    }
    return n;
}

namespace {

// r indexes the table unchecked and must be 0..12, as GFARAND(13) gives. Repeated rows set the
// weights: plain Deer come 2 times in 13, Moose once in 13.
const char* forestgame(i32 r) {
    static constexpr const char* rows[13] = {
        "1d6*Deer", "1d6*Deer",  "1d2*Moose", "1d4*Wolf",      "1d4*Wolf",    "1d2*Bear",           "1d3*Boar",
        "1d3*Boar", "1d4*Snake", "1d4*Snake", "1d3*Giant Ant", "1d3*Serpent", "2d4*Deer & 1d2*Bear"};
    return rows[r];
}

// r must be 0..12 here too. The first two rows are the same, as are the next two, so spirits and
// Longdead each take 2 of the 13 chances and every later row takes 1.
const char* hauntedrising(i32 r) {
    static constexpr const char* rows[13] = {"1d4*Dispossessed Spirit",
                                             "1d4*Dispossessed Spirit",
                                             "1d6*Longdead",
                                             "1d6*Longdead",
                                             "1d3*Shade",
                                             "1d2*Mind Slime Horror",
                                             "1d3*Float Cat Horror",
                                             "1d3*Horror Mantis",
                                             "1d4*Soultorn",
                                             "1d3*Brass Claw Horror",
                                             "Spine Membrane Horror & 1d4*Soultorn",
                                             "Mound King & 2d6*Longdead",
                                             "Gore Tide Horror"};
    return rows[r];
}

}  // namespace

// Living independents per square when the pass began. During the pass units only arrive by being
// made (sitepop), so a square's count then plus the units made since bounds its count now: where
// that bound is 10 or less the count need not be taken.
static u16 indepsatstart[MAXWORLDX][MAXWORLDY];

// The count stops at 65535, because one more would wrap the u16 to 0 and make the bound in
// manyindependents too low.
static void countindependents() {
    std::memset(indepsatstart, 0, sizeof indepsatstart);
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp > 0 && r.owner == INDEPENDENTS && onmap(r.x, r.y) && indepsatstart[r.x][r.y] < 65535)
            indepsatstart[r.x][r.y]++;
    }
}

// countunits(INDEPENDENTS, x, y) > 10.
static bool manyindependents(i32 x, i32 y, u64 madeatstart) {
    // unitsmade counts units made anywhere, so the bound is loose but never too small. With 4 here
    // at the start and 5 made since, it is 9 and the answer is no without a count; with 8 made it
    // is 12 and the units are really counted.
    const u64 bound = (onmap(x, y) ? indepsatstart[x][y] : 0) + (unitsmade - madeatstart);
    if (bound > 10) return countunits(INDEPENDENTS, x, y) > 10;
#ifndef NDEBUG
    // The checking builds make sure no other way of arriving has appeared.
    bug2v(countunits(INDEPENDENTS, x, y) > static_cast<i64>(bound),
          "independentgeneration: %d,%d holds more independents than were there or were made", x, y);
#endif
    return false;
}

// Visits each square once and lets its terrain choose a summon string s and the owner it is for. s
// stays null when the terrain has no case or the roll fails, and then nothing is summoned.
void independentgeneration() {
    unitplacescope places;  // the sites' units are made through newunit, which tells the index
    countindependents();
    // Read before the first sitepop, so that the difference taken later covers every unit this
    // pass makes.
    const u64 madeatstart = unitsmade;
    for (i32 x = 0; x < worldxsize; x++) {
        for (i32 y = 0; y < worldysize; y++) {
            const i32 t = square[x][y].tnr;
            // These terrains have no case below. Leaving here also skips the Dwarf Worker step at
            // the end of the loop, and a negative t never reaches the switch.
            if (t == T_PLAIN || t == T_SEA || t == T_VOID || t == T_DEEPSEA || t == T_SHALLOWSEA || t < 0) continue;
            const i32 o = square[x][y].owner;
            // Sites held by a warlord make nothing. Unowned squares go on, though sitepop later
            // refuses those owned neither by the independents nor by the side it summons for.
            if (o >= 0 && o < NOFWARLORDS) continue;
            const i32 pl = coord2plane(x, y);
            const char* s = nullptr;
            i32 owner = INDEPENDENTS;
            switch (t) {
                case T_ANCIENTFOREST:
                    if (GFARAND(100) < 10) s = forestgame(GFARAND(13));
                    break;
                case T_GRAVEYARD:
                    if (pl == 0 && GFARAND(100) < 12) {
                        const i32 r = GFARAND(5);
                        // r is 0..4, so the rows weigh 2, 2 and 1 in 5. With the 12 percent roll
                        // before it, a graveyard gives spirits or Soulless 4.8 percent of the time
                        // each, and Ghouls 2.4 percent.
                        s = r <= 1 ? "1d4*Dispossessed Spirit" : r <= 3 ? "1d4*Soulless" : "1d3*Ghoul";
                    }
                    break;
                case T_GOLDMINE:
                    // The three rolls are independent, so one visit may make several conversions
                    // or none. s stays null, as the mine changes workers already there and summons
                    // nobody.
                    if (o == INDEPENDENTS) {
                        if (GFARAND(100) < 25) convertunit(16, x, y, "Dwarf Worker", "Dwarf Arbalest", 1, 0, nullptr);
                        if (GFARAND(100) < 20) convertunit(16, x, y, "Dwarf Worker", "Dwarf", 1, 0, nullptr);
                        if (GFARAND(100) < 10) convertunit(16, x, y, "Dwarf Worker", "Dwarf Warrior", 1, 0, nullptr);
                    }
                    break;
                case T_CAPITOLIUM:
                    if (GFARAND(100) < 13) {
                        static constexpr const char* rows[6] = {"Captain & 1d6+1*Halberdier & 1d4+1*Crossbowman",
                                                                "Captain & 1d6+1*Pikeneer",
                                                                "Captain & 1d6+1*Zweihander",
                                                                "Captain & 1d4+1*Pikeneer & 1d6+1*Crossbowman",
                                                                "Captain & 2d4*Crossbowman",
                                                                "Peddlar & 2d4*Spearman & 2d4*Archer"};
                        s = rows[GFARAND(6)];
                    }
                    break;
                case T_HAUNTEDCITY:
                    if (pl == 0 && GFARAND(100) < 15) s = hauntedrising(GFARAND(13));
                    break;
                case T_KINGSCASTLE:
                    if (GFARAND(100) < 10) {
                        const i32 r = GFARAND(5);
                        s = r <= 1   ? "1d4*Halberdier & 1d6*Crossbowman"
                            : r <= 3 ? "1d4*Cavalryman"
                                     : "Captain & 1d6*Zweihander";
                    }
                    break;
                case T_BRIGANDLAIR:
                    // With event_eviltimes at 1 or more the limit is 100, which every roll of
                    // 0..99 passes, so the lair then has a string on each visit.
                    if (GFARAND(100) < (event_eviltimes >= 1 ? 100 : 15)) s = "1d4*Brigand & 1d3*Scout";
                    break;
                case T_HOBURGMANUFACTURY:
                    if (GFARAND(100) < 10) s = "1d4*Hoburg Soldier & 1d4*Ruby Clockwork Soldier";
                    break;
                case T_BOTTOMLESSPIT:
                    // sitepop is called for slot 18 here, so the pit yields only while its square
                    // belongs to slot 18 or to the independents.
                    owner = HORRORS;
                    if (GFARAND(100) < 50) {
                        static constexpr const char* rows[6] = {"1d8*Giant Mantis", "1d6*Disease Demon",
                                                                "1d6*Devil",        "1d6*Fiend of Darkness",
                                                                "1d6*Lesser Demon", "1d6*Serpent Fiend"};
                        // This row stands only if all six rolls below miss, about 9 percent of the
                        // time (0.67 to the sixth power). The first hit wins, so early rows are
                        // likelier: 33 percent for the first, 22 for the second, 15 for the third.
                        s = "1d6-1*Giant Scorpion & 1d20*Scorpion";
                        for (const char* row : rows) {
                            if (GFARAND(100) < 33) {
                                s = row;
                                break;
                            }
                        }
                    }
                    break;
                case T_UNSEALEDCHAMBER:
                    owner = HORRORS;
                    if (GFARAND(100) < 20) s = "1d6*1:Penumbral";
                    break;
                default:
                    if (t >= T_HAUNTEDFIRST && t <= T_HAUNTEDLAST && pl == 0 && GFARAND(100) < 7)
                        s = hauntedrising(GFARAND(13));
                    break;
            }
            if (s) sitepop(owner, x, y, s);
            // One Dvala and ten Dwarf Workers already make 11 units, so a square with 10 or fewer
            // cannot qualify and is spared the two counts by type. The roll comes after the crowd
            // test, so quiet squares draw no random number; reordering the tests would change the
            // sequence of draws.
            if (square[x][y].owner == INDEPENDENTS && manyindependents(x, y, madeatstart) && GFARAND(100) < 10 &&
                countmonsters2(x, y, monname2nbr("Dvala", 0), INDEPENDENTS) > 0 &&
                countmonsters2(x, y, monname2nbr("Dwarf Worker", 0), INDEPENDENTS) >= 10) {
                killunits(INDEPENDENTS, x, y, "Dwarf Worker", 10);
                sitepop(INDEPENDENTS, x, y, "Dwarf Commander & 1d3*Outdoor Dwarf & 1d6+1*Dwarf");
            }
        }
    }
}

// Terrain tastes.

i32 lovesterrain(i32 unr, i32 x, i32 y) {
    if (unr < 0 || !onmap(x, y)) return 0;
    const i32 t = square[x][y].tnr;
    // Stands ahead of the look-up in terrdata, which t indexes further down.
    if (!validterrain(t)) bug("lovter");
    const u64 mt = getmt(unr);
    const auto has = [mt](u64 bits) { return (mt & bits) != 0; };
    if ((t == T_FOREST || t == T_ANCIENTFOREST) && has(MT_LOVESFOREST)) return 1;
    if ((t == T_SWAMP || t == T_IRONBOG) && has(MT_LOVESSWAMP)) return 1;
    if (t == T_DESERT && has(MT_LOVESDESERT)) return 1;
    if ((t == T_MOUNTAINS || t == T_IRONMINE || t == T_SILVERMINE) && has(MT_LOVESMOUNTAINS)) return 1;
    if ((t == T_DEADFOREST || t == T_SHADOWWOOD || t == T_DESTROYEDJUNGLE) && has(MT_LOVESDEADWOOD)) return 1;
    if (t == T_JUNGLE && has(MT_LOVESJUNGLE)) return 1;
    if ((terrdata[t].flags & TF_TEMPLE) && has(MT_LOVESTEMPLES)) return 1;
    if (has(MT_LOVESSOUTH) && insouth(x, y)) return 1;
    if (has(MT_LOVESGOLD) && terr_money(8, x, y) > 0) return 1;
    if (has(MT_LOVESNORTH) && innorth(x, y)) return 1;
    if (has(MT_LOVESGATEWAYS) && t >= 200 && t <= 204) return 1;
    // Both water and land must be near, so neither open sea nor dry inland counts as coast.
    if (has(MT_LOVESCOAST) && waternearby(x, y, 1) && landnearby(x, y, 1)) return 1;
    // There is no list of settlements: any terrain for which ruinshape gives 0 or more counts as
    // one.
    if (has(MT_LOVESSETTLEMENTS) && ruinshape(t) >= 0) return 1;
    return 0;
}

// The weaker taste, read from the MT_LIKES bits. It does not include the loved terrains, so
// callers that accept either must ask lovesterrain as well.
i32 likesterrain(i32 unr, i32 x, i32 y) {
    if (unr < 0 || !onmap(x, y)) return 0;
    const i32 t = square[x][y].tnr;
    if (!validterrain(t)) bug("likter");
    const u64 mt = getmt(unr);
    const auto has = [mt](u64 bits) { return (mt & bits) != 0; };
    if ((t == T_FOREST || t == T_ANCIENTFOREST) && has(MT_LIKESFOREST)) return 1;
    if ((t == T_SWAMP || t == T_IRONBOG) && has(MT_LIKESSWAMP)) return 1;
    if (t == T_DESERT && has(MT_LIKESDESERT)) return 1;
    if ((t == T_MOUNTAINS || t == T_IRONMINE || t == T_SILVERMINE) && has(MT_LIKESMOUNTAINS)) return 1;
    if ((t == T_DEADFOREST || t == T_SHADOWWOOD || t == T_DESTROYEDJUNGLE) && has(MT_LIKESDEADWOOD)) return 1;
    if (t == T_JUNGLE && has(MT_LIKESJUNGLE)) return 1;
    if ((terrdata[t].flags & TF_TEMPLE) && has(MT_LIKESTEMPLES)) return 1;
    if (has(MT_LIKESSOUTH) && insouth(x, y)) return 1;
    if (has(MT_LIKESGOLD) && terr_money(8, x, y) > 0) return 1;
    if (t == T_VOID && has(MT_LIKESVOID)) return 1;
    if (has(MT_LIKESPREY) || has(MT_LIKESARMIES)) {
        const i32 p = unit[unr].owner;
        // The walk stops at the first living unit of another team, and its number, 0 or more, is
        // the answer. MT_LIKESARMIES accepts any such unit, while MT_LIKESPREY alone passes over
        // those with MT_STUPID.
        const i32 prey = forunitsat(x, y, [&](i32 u) {
            const unitrec& r = unit[u];
            if (r.hp <= 0 || r.owner < 0 || sameteam(r.owner, p)) return false;
            return has(MT_LIKESARMIES) || !(getmt(u) & MT_STUPID);
        });
        if (prey >= 0) return 1;
    }
    return 0;
}

// Off the map counts as hated even without a valid unit, so that test must come first. On the map
// only the void is hated, by units with neither MT_LIKESPREY nor MT_LIKESVOID.
i32 hatesterrain(i32 unr, i32 x, i32 y) {
    if (!onmap(x, y)) return 1;
    const i32 t = square[x][y].tnr;
    if (!validterrain(t)) bug("hateter");
    if (unr < 0) return 0;
    const u64 mt = getmt(unr);
    return t == T_VOID && !(mt & (MT_LIKESPREY | MT_LIKESVOID)) ? 1 : 0;
}

// Wandering.

i32 indepwanderarmyhere(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    for (i32 c = 0; c <= lastcom(); c++) {
        const i32 u = com[c].unr;
        if (!unitinuse(u) || unit[u].hp <= 0 || unit[u].x != x || unit[u].y != y) continue;
        if (getunitfx(u, fx_wanderer, 0) > 0) return 1;
        if (unit[u].owner == 20 && getunitfx(u, fx_infernowanderer, 0) > 0) return 1;
        if (unit[u].owner == 19 && getunitfx(u, fx_hadeswanderer, 0) > 0) return 1;
    }
    return 0;
}

// Picks the unit whose tastes steer the army, among the living units of the army's owner. An
// unfollowing commander goes before everyone else and strength decides within each group: a
// commander of strength 5 leads a soldier of 40. -1 when there is no owner or no such unit.
i32 indeplead(i32 x, i32 y) {
    if (!onmap(x, y)) return -1;
    const i32 p = calculatearmyowner(x, y);
    if (p < 0) return -1;
    i32 best = -1, bestcom = 0, beststr = -1;
    forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.owner != p) return false;
        // A commander that itself follows another ranks with the ordinary units.
        const i32 iscom = r.following < 0 && unit2com(u) >= 0 ? 1 : 0;
        const i32 s = unit_manstrength(u);
        // Only a greater strength replaces the choice, so of two equals the one met first stays
        // lead.
        if (best < 0 || iscom > bestcom || (iscom == bestcom && s > beststr)) {
            best = u;
            bestcom = iscom;
            beststr = s;
        }
        return false;
    });
    return best;
}

// The lures of one pass of moves: for each tag asked, the units that carried it when it was first
// asked. The moves change no unit's effects, so the nearest lure is the nearest of those that still
// carry the tag; a unit made since forgets the lists.
namespace {
struct lurelist {
    i32 tag;
    // Unit numbers in rising order, which settles ties in closestlure.
    std::vector<i32> units;
};
std::vector<lurelist> lures;
// The value of unitsmade the lists were built at; any difference makes them stale.
u64 luresmade = 0;
bool inpass = false;  // inside the moves of moveallindependents

// findclosestfx(-1, x, y, fx_typetag, tag, tag), from the lists within a pass of moves.
i32 closestlure(i32 x, i32 y, i32 tag) {
    if (!inpass) return findclosestfx(-1, x, y, fx_typetag, tag, tag);
    // A unit made since could carry a tag without being listed, so all lists go, not just the one
    // asked for.
    if (luresmade != unitsmade) {
        lures.clear();
        luresmade = unitsmade;
    }
    // Listed by the tag alone, dead or alive, on the map or off it: those may change in a pass.
    const auto tagged = [tag](i32 u) { return unit[u].mnr >= 0 && getunitfx(u, fx_typetag, 0) == tag; };
    lurelist* l = nullptr;
    for (lurelist& e : lures)
        if (e.tag == tag) l = &e;
    if (!l) {
        // Taken from emplace_back itself, since growing the vector may move the older entries.
        l = &lures.emplace_back(lurelist{tag, {}});
        for (i32 u = 0; u <= lastunit(); u++)
            if (tagged(u)) l->units.push_back(u);
    }
    i32 best = -1, bestdist = 0;
    for (i32 u : l->units) {
        const unitrec& r = unit[u];
        // Listing is not proof: a listed unit may have died, left the map or lost its place in the
        // array since, so each is tested again at every question.
        if (u > lastunit() || r.hp <= 0 || r.x < 0 || r.y < 0 || !tagged(u)) continue;
        const i32 d = abs(unit[u].x - x) + abs(unit[u].y - y);
        // Distance is the sum of both axes: a lure at (3, 0) is 3 away and beats one at (2, 2),
        // which is 4 away. On a tie the lower unit number stays, as findclosestfx must also have
        // it for the check below to hold.
        if (best < 0 || d < bestdist) {
            best = u;
            bestdist = d;
        }
    }
#ifndef NDEBUG
    bug2v(best != findclosestfx(-1, x, y, fx_typetag, tag, tag),
          "the lures of tag %d listed %d, the unit array gives another unit", tag, best);
#endif
    return best;
}
}  // namespace

void moveallindependents(i32 player) {
    Dbg_printf("moveallindependents %d\n", player);
    lures.clear();
    luresmade = unitsmade;
    // Ties inpass to the block, so the lists go out of use however the block is left, and later
    // calls search the units directly.
    struct passscope {
        passscope() { inpass = true; }
        ~passscope() { inpass = false; }
    };
    for (i32 x = 0; x < MAXWORLDX && x < 500; x++)
        for (i32 y = 0; y < MAXWORLDY && y < 160; y++) square[x][y].miu[0] = square[x][y].miu[1] = -2;
    memset(moved_bool, 0, sizeof moved_bool);
    {
        // The moves ask about many squares and move few units; each move tells the index.
        unitplacescope places;
        passscope pass;
        for (i32 x = 0; x < worldxsize; x++) {
            bulletin2(-1, "%s", "");  // keeps the window alive through a long turn
            for (i32 y = 0; y < worldysize; y++) {
                // The walk goes up in x and y, so an army that stepped from (4, 7) to (5, 7) would
                // be met again and step twice. Its mark on (5, 7) prevents that.
                if (moved_bool[x][y] || getarmyhere(x, y) < 1) continue;
                if (calculatearmyowner(x, y) != player || indepwanderarmyhere(x, y)) continue;
                independentmove(x, y, 0, 0);
            }
        }
    }
    // Shapes that follow the ground: land and water forms, temporary forms running out.
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].owner == player) shapeshiftunit(u);
}

// Decides whether the army moves at all, then in what order its lead's tastes are tried. The masks
// limit which units go with the wandering steps; the step towards a lure is made with zero masks.
void independentmove(i32 x, i32 y, u32 mthi, u32 mtlo) {
    if (!onmap(x, y) || getarmyhere(x, y) < 1) return;
    // A flagged square keeps its army in place. oneindepmove clears the flag of the mover's slot
    // on the square it reaches.
    if (square[x][y].spec & (SPEC_HOLD16 | SPEC_HOLD17)) return;
    if (moved_bool[x][y]) return;
    const i32 lead = indeplead(x, y);
    if (lead < 0) return;
    if (stationaryarmy(x, y)) return;
    const u64 mt = getmt(lead);
    // Rolls 0..24 rest the army, 25 percent, unless its lead flies or is fast. A slow lead then
    // rests on half of the remaining turns, so a slow walker goes on only 37.5 percent of the
    // time.
    if (!(mt & (MT_FLYING | MT_FAST)) && GFARAND(100) <= 24) return;
    if ((mt & MT_SLOW) && GFARAND(100) <= 49) return;
    if (mtbit(mt, 36) && season == 2 && !insouth(x, y)) return;  // a type that shelters in winter
    if (indepwanderarmyhere(x, y)) return;
    const i32 k = getunitfx(lead, fx_drawnto, 0);
    if (k > 0) {
        const i32 lure = closestlure(x, y, k);
        if (lure >= 0) {
            const i32 lx = unit[lure].x, ly = unit[lure].y;
            // Also true when the lead stands on the lure's own square. oneindepmove refuses a step
            // of no length, and the army goes on to its tastes below.
            if (abs(lx - x) <= 1 && abs(ly - y) <= 1) {
                Dbg_printf("drawnto: %s drawn to %s and is close\n", monname(unit[lead].mnr), monname(unit[lure].mnr));
                oneindepmove(x, y, lx, ly, 0, 0);
            } else {
                i32 dx = 0, dy = 0;
                // A stray step is drawn one time in five, then each axis is turned towards the
                // lure with 80 percent. For a lure straight east, dx becomes 1 in most cases,
                // while dy can differ from 0 only through the stray step.
                if (GFARAND(100) <= 19) {
                    dx = GFARAND(3) - 1;
                    dy = GFARAND(3) - 1;
                }
                if (lx > x && GFARAND(100) <= 79)
                    dx = 1;
                else if (lx < x && GFARAND(100) <= 79)
                    dx = -1;
                if (ly > y && GFARAND(100) <= 79)
                    dy = 1;
                else if (ly < y && GFARAND(100) <= 79)
                    dy = -1;
                Dbg_printf("drawnto: %s drawn to %s\n", monname(unit[lead].mnr), monname(unit[lure].mnr));
                oneindepmove(x, y, x + dx, y + dy, 0, 0);
            }
        }
    }
    // Reached after a step towards a lure as well. Units left behind may still wander, and for an
    // emptied square independentmove2 asks indeplead anew, gets -1 and returns 0.
    if (lovesterrain(lead, x, y)) {
        independentmove2(x, y, 1, 2, mthi, mtlo);
    } else {
        // Taste 1 accepts loved or liked squares, 2 only loved ones, 3 any that can be entered.
        // Each round ends the search as soon as a step is taken.
        if (independentmove2(x, y, 1, 4, mthi, mtlo)) return;
        if (independentmove2(x, y, 2, 4, mthi, mtlo)) return;
        independentmove2(x, y, 3, 4, mthi, mtlo);
    }
}

// Draws targets at random around (x, y) and takes the first that passes every test. 1 when
// oneindepmove accepted a target, 0 when the tries ran out or nobody here can move.
i32 independentmove2(i32 x, i32 y, i32 taste, i32 tries, u32 mthi, u32 mtlo) {
    const i32 lead = indeplead(x, y);
    const i32 p = calculatearmyowner(x, y);
    Dbg_printf3("  p %d, tries %d\n", p, tries);
    if (p < 0 || lead < 0) return 0;
    const groupfit g = movinggroup(p, x, y, mthi, mtlo);
    if (!g.any) return 0;
    const i32 own = squarestrength(x, y);
    const bool hatesown = hatesterrain(lead, x, y) != 0;
    // The bound is inclusive, so tries of 2 gives three draws and tries of 4 gives five. Rejected
    // targets use up a draw.
    for (i32 t = 0; t <= tries; t++) {
        i32 tx = x + GFARAND(3) - 1, ty = y + GFARAND(3) - 1;
        Dbg_printf3("  try %d -> %d,%d\n", t, tx, ty);
        if (!onmap(tx, ty)) continue;
        // The middle square, one draw in nine, means staying, unless there is a portal: then the
        // draw becomes a step to its other end. The portal's sign is dropped for the search.
        if (tx == x && ty == y && square[x][y].portal != 0) {
            i32 px = -1, py = -1;
            if (!findportal(abs(square[x][y].portal), &px, &py, x, y)) continue;
            tx = px;
            ty = py;
        }
        if (tx == x && ty == y) continue;
        if (taste == 2 && !lovesterrain(lead, tx, ty)) continue;
        if (taste == 1 && !lovesterrain(lead, tx, ty) && !likesterrain(lead, tx, ty)) continue;
        // An army already on hated ground may cross more of it; otherwise it could be shut in with
        // no way out.
        if (!hatesown && hatesterrain(lead, tx, ty)) continue;
        if (!mayenter(g, tx, ty)) continue;
        const i32 there = calculatearmyowner(tx, ty);
        // Squares held by the mover's own team are refused, so wandering armies do not pile up.
        if (there >= 0 && sameteam(there, p)) continue;
        // An army of strength 10 still walks into 30 but not into 31.
        if (squarestrength(tx, ty) > 3 * own) continue;
        if (oneindepmove(x, y, tx, ty, mthi, mtlo)) return 1;
    }
    return 0;
}

// Moves all fitting units of the army's owner in one step. 0 means the step was refused; 1 also
// covers the case where it was allowed but no unit could go, so callers stop trying.
i32 oneindepmove(i32 x, i32 y, i32 tx, i32 ty, u32 mthi, u32 mtlo) {
    const i32 p = calculatearmyowner(x, y);
    if (p < 0 || x < 0 || y < 0 || !onmap(tx, ty) || (tx == x && ty == y)) return 0;
    const groupfit g = movinggroup(p, x, y, mthi, mtlo);
    if (!mayenter(g, tx, ty)) return 0;
    const i32 shown = indeplead(x, y);
    Dbg_printf3("indepmove si %d, vbp %d\n", shown, view_byplayer);
    // Shown before any position changes, while the lead still stands on its old square.
    if (switch_showindeps && view_byplayer >= 0) hook_startviewmove(shown, tx, ty, switch_aidelay);
    i32 moved = 0;
    // The square's units first, then the moves: a moved unit leaves the square's list. Nothing
    // arrives on (x, y) meanwhile, so each unit is asked in turn as a scan would ask it.
    static std::vector<i32> here;
    here.clear();
    forunitsat(x, y, [](i32 u) {
        here.push_back(u);
        return false;
    });
    for (i32 u : here) {
        unitrec& r = unit[u];
        // Asked again for each unit, because movefollowers may already have taken it along with
        // its commander; moving it twice would count it twice.
        if (r.hp <= 0 || r.owner != p || r.x != x || r.y != y) continue;
        const u64 mt = getmt(u);
        if ((mt & MT_IMMOBILE) || !holdsmasks(mt, mthi, mtlo)) continue;
        r.x = tx;
        r.y = ty;
        // Comes after x and y are set, so the index learns the new square.
        unitplacearrived(u);
        moved++;
        const i32 c = unit2com(u);
        if (c >= 0) movefollowers(c, x, y, tx, ty);
    }
    if (!moved) return 1;
    // Both squares must be counted anew before the conquest and the battle are settled, since
    // settleattacker reads getarmyhere of the target.
    calcarmyhere(x, y);
    calcarmyhere(tx, ty);
    maybeconqsquare(tx, ty);
    settleattacker(p, tx, ty);
    moved_bool[tx][ty] = 1;
    // Without this the newcomers would be held by a flag left on the square, as independentmove
    // refuses flagged ones. A move made with just the mask bit 0x2000000 leaves the flags alone,
    // as does a square where getarmyhere is -1.
    if (!(mthi == 0 && mtlo == 0x2000000) && getarmyhere(tx, ty) != -1) {
        if (p == INDEPENDENTS) square[tx][ty].spec &= ~SPEC_HOLD16;
        if (p == 17) square[tx][ty].spec &= ~SPEC_HOLD17;
    }
    hook_endviewmove(1, 1);
    return 1;
}

// The wandering step for one unit and its followers instead of a whole army. Three passes of six
// tries widen the taste from loved to loved or liked to anything, and the first target that passes
// ends the call.
void onerandommove(i32 unr) {
    if (!unitinuse(unr)) return;
    unitrec& r = unit[unr];
    if (r.owner < 0 || r.hp <= 0 || !onmap(r.x, r.y) || getarmyhere(r.x, r.y) == -1) return;
    const u64 mt = getmt(unr);
    const i32 x = r.x, y = r.y;
    const bool hatesown = hatesterrain(unr, x, y) != 0;
    const i32 own = unit_manstrength(unr);
    for (i32 pass = 0; pass < 3; pass++) {
        for (i32 t = 0; t < 6; t++) {
            const i32 tx = x + GFARAND(3) - 1, ty = y + GFARAND(3) - 1;
            Dbg_printf3("  orm: try %d -> %d,%d\n", t, tx, ty);
            if ((tx == x && ty == y) || !onmap(tx, ty)) continue;
            if (pass == 0 && !lovesterrain(unr, tx, ty)) continue;
            if (pass == 1 && !lovesterrain(unr, tx, ty) && !likesterrain(unr, tx, ty)) continue;
            if (!hatesown && hatesterrain(unr, tx, ty)) continue;
            const i32 tt = square[tx][ty].tnr;
            if (!validterrain(tt) || terrdata[tt].movecost == MOVECOST_WALL) continue;
            if (sea(tx, ty) ? !(mt & MT_AMPHIBIOUS) : (mt & MT_AQUATIC) != 0) continue;
            const i32 there = calculatearmyowner(tx, ty);
            if (there >= 0 && sameteam(there, r.owner)) continue;
            // Weighed by this unit's own strength, not by its square's: a unit of 12 enters up to
            // 36, whatever army stands around it.
            if (squarestrength(tx, ty) > 3 * own) continue;
            Dbg_printf3("lonermove si %d, vbp %d\n", unr, view_byplayer);
            if (switch_showindeps && view_byplayer >= 0) hook_startviewmove(unr, tx, ty, switch_aidelay);
            r.x = tx;
            r.y = ty;
            unitplacearrived(unr);
            const i32 c = unit2com(unr);
            if (c >= 0) movefollowers(c, x, y, tx, ty);
            // x and y still hold the old square, copied before r changed, so both the square left
            // and the one entered are renewed.
            calcarmyhere(x, y);
            calcarmyhere(tx, ty);
            maybeconqsquare(tx, ty);
            settleattacker(r.owner, tx, ty);
            hook_endviewmove(1, 1);
            return;
        }
    }
}

// The special players.

namespace {

i32 countliving(i32 player, i32 x, i32 y, const char* name) {
    return countmonsters2(x, y, monname2nbr(name, 0), player);
}

}  // namespace

// Makes the moves of slot 20 and then at most one summoning, on a random square. p is only
// printed; the work uses slot 20 throughout.
void runinfernoplayer(i32 p) {
    const i32 portals = countportals(2);
    i32 active = portals > 0 ? 1 : 0;
    // Without portals, a citadel on plane 2 held by any owner other than slot 20 also counts. The
    // break leaves only the inner loop, so the outer one tests active too.
    if (!active && planeinuse(2)) {
        for (i32 x = 0; x < worldxsize && !active; x++) {
            for (i32 y = 0; y < worldysize; y++) {
                if (coord2plane(x, y) != 2) continue;
                const i32 o = square[x][y].owner;
                if ((getterrspec(x, y) & TF_CITADEL) && o >= 0 && o != 20) {
                    active = 1;
                    break;
                }
            }
        }
    }
    if (active) infernoactive = 1;
    Dbg_printf("runinfernoplayer %d, portals %d, active %d\n", p, portals, infernoactive);
    // Comes before the test of infernoactive, so the units move even in turns without summoning.
    moveallindependents(20);
    if (!infernoactive) return;
    i32 x = -1, y = -1;
    if (!randloc(2, -23, &x, &y) || square[x][y].owner != 20) return;
    const i32 s = countliving(20, x, y, "Sinner");
    i32 ice = terrnearby(x, y, 2, T_FROZENWASTE), waste = terrnearby(x, y, 2, T_INFERNALWASTE);
    const i32 magma = terrnearby(x, y, 2, T_MAGMA);
    // ice must be compared before waste may be zeroed. With ice 3, waste 4 and magma 6, ice falls
    // to 0; in the other order waste would be 0 first and ice would survive.
    if (ice < waste) ice = 0;
    if (waste < magma) waste = 0;
    Dbg_printf("infernospawn at %d,%d, sinners %d (ice %d, waste %d, magma %d)\n", x, y, s, ice, waste, magma);
    const char* str = nullptr;
    if (s >= 40) {
        killunits(20, x, y, "Sinner", 40);
        str = "c*Greater Devil & 1d3*Devil & 2d6*Hellhound & 2d6*Fiery Imp";
    } else if (s >= 10) {
        killunits(20, x, y, "Sinner", 10);
        // The order ranks the grounds: after the 25 percent for the Bone Devil, any magma nearby
        // decides, even beside more ice. With neither magma nor ice the last two share the rest,
        // 37.5 percent each.
        if (GFARAND(100) < 25)
            str = "c*Bone Devil & 1d4*Bone Imp & 1d6*Longdead";
        else if (magma)
            str = "c*Devil & 1d6+1*Fiery Imp";
        else if (!ice)
            str = GFARAND(100) < 50 ? "c*Demon Knight & 1d4+1*Bloodsworn" : "c*Disease Demon & 1d3*Spine Devil";
        else
            str = "c*Frost Fiend & 1d6+1*Ice Imp";
    }
    if (str) sitepop(20, x, y, str);
}

// Moves the units of slot 19 and then lets each monument on plane 0 trade the spirits gathered on
// its square. Without a monument only the moves are made.
void runhadesplayer(i32 p) {
    const i32 m = getplanefx(0, fx_hadesmonument, 1);
    Dbg_printf("runhadesplayer %d, monuments %d\n", p, m);
    if (m > 0) planeshiftmonsters(3, 0, 5, 50, "Dispossessed Spirit");
    moveallindependents(19);
    if (m <= 0 || !planeinuse(0)) return;
    const planerec& pl = plane[0];
    for (i32 x = pl.x; x < pl.x + pl.w; x++) {
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            if (getsquarefx(-1, x, y, fx_hadesmonument, 1) <= 0) continue;
            const i32 s = countliving(19, x, y, "Dispossessed Spirit");
            Dbg_printf("hadesmon: %d,%d, spirits %d\n", x, y, s);
            const char* str = nullptr;
            i32 kill = 0;
            // The 25 percent roll is part of the second condition, so 20 to 29 spirits that miss
            // it fall through to the cheaper trades.
            if (s >= 30) {
                kill = 30;
                str = "c*Wraith & 1d2*Ghost & 3d6*Shade & 2d4*Shade Beast & 3d6*Ghost Warrior";
            } else if (s >= 20 && GFARAND(100) < 25) {
                kill = 20;
                str = "c*Tartarian Spirit & 1d4*Shade Beast";
            } else if (s >= 10) {
                // For 10 to 19 spirits this gives 50 percent Bane Lord, 12.5 Wraith, 18.75 Shade
                // Mage, and 18.75 nothing.
                if (GFARAND(100) <= 49) {
                    kill = 10;
                    str = "c*Bane Lord & 1d4*Bane";
                } else if (GFARAND(100) < 25) {
                    kill = 10;
                    str = "c*Wraith & 1d4*Umbral";
                } else if (GFARAND(100) <= 49) {
                    kill = 10;
                    str = "c*Shade Mage & 2d4*Shade";
                }
            }
            // Spirits are spent only when a trade was chosen, so a failed roll leaves them to
            // gather for a dearer one.
            if (str) {
                killunits(19, x, y, "Dispossessed Spirit", kill);
                sitepop(19, x, y, str);
            }
        }
    }
}
