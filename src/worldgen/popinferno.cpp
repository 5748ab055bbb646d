// Populating the Inferno: the seven citadels with their lords and hosts, towers and bridges with
// garrisons by the surrounding zone, mines and the damned, and bands of the open wastes. Every
// unit belongs to the Inferno (20).
#include "base/dbg.h"
#include "world/rulehooks.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/nearby.h"
#include "world/square.h"
#include "world/terrainnumbers.h"
#include "worldgen/plane.h"
#include "worldgen/popkit.h"

using namespace popkit;

// Enchantment kinds of the walls the garrisons lay (the enchantment list's own numbering).
inline constexpr i32 ENCHKIND_VAFURFLAMES = 8;
inline constexpr i32 ENCHKIND_MIRRORWALL = 9;
// Passed to hook_newench by lord() and by the Geryon case, so a change in the enchantment list's
// numbering has to be followed here.
inline constexpr i32 ENCHKIND_WALLOFTORMENT = 10;

namespace {

// Owner given to each placer built in this file. Helpers that take a placer& inherit it and never
// name an owner themselves.
constexpr i32 O = OWNER_INFERNO;

// Fixes the second argument of placer::items at 30, so the hosts and citadels state only how many.
// Several callers pass a roll minus 1, so n can be 0.
void items(placer& p, i32 n) { p.items(n, 30); }

// The surroundings choose the garrison's kind and s its strength. City squares, towers and bridges
// all come through here, so the same building is manned differently from one zone to the next.
void populateinfernaltower(i32 x, i32 y, i32 s) {
    placer p(x, y, O);
    p.hold();
    i32 a = terrnearby(x, y, 2, TERR_FROZENWASTE);
    i32 b = terrnearby(x, y, 2, TERR_INFERNALWASTE);
    i32 c = terrnearby(x, y, 2, TERR_MAGMA);
    // The order of these two tests matters: a is measured against b before b may be zeroed. With a
    // = 2, b = 4, c = 7, a drops to 0, then b does, and the magma row is used. On a tie the
    // earlier terrain is kept, since only a strictly smaller value is cleared.
    if (a < b) a = 0;
    if (b < c) b = 0;
    if (a > 0) {
        p("Ice Devil"_mon, 1);
        p("Storm Demon"_mon, d(s / 2));
        p("Frost Fiend"_mon, fdc(s, 2));
        p("Bone Devil"_mon, fdc(s, 2));
        p("Ice Imp"_mon, fdc(s, 2));
        p("Bone Imp"_mon, fdc(s, 2));
    } else if (b > 0) {
        p("Greater Demon"_mon, 1);
        p("Bloodsworn"_mon, fdc(s, 2));
        p("Lesser Demon"_mon, d(s / 2));
        p("Storm Demon"_mon, d(s / 2));
        p("Demon Knight"_mon, d(s));
        p("Hellhound"_mon, d(s / 2));
    } else if (c > 0) {
        p("Greater Devil"_mon, 1);
        p("Hellhound"_mon, d(s));
        p("Devil"_mon, d(s));
        p("Fiery Imp"_mon, fdc(s, 2));
    } else {
        p("Heliophagus"_mon, 1);
        p("Hellhound"_mon, d(s));
        p("Fiend of Darkness"_mon, fdc(s, 2));
        p("Serpent Fiend"_mon, d(s));
        p("Shadow Imp"_mon, d(s));
    }
    // The size counts twice: it sets the odds and, by integer division, the die. At s = 20 a draw
    // below 40 gives d(2) ballistas, and a second such draw d(1) catapults. Below 10, or below 15
    // for catapults, the argument is 0, which d has to accept.
    if (r() < 2 * s) p("Ballista"_mon, d(s / 10));
    if (r() < 2 * s) p("Catapult"_mon, d(s / 15));
}

void populatedamned(i32 x, i32 y, i32 s) {
    placer p(x, y, O);
    p.hold();
    // Both outcomes hold the same Imps and Sinners; the upper half of the draws adds Bloodsworn to
    // them.
    if (G(6) <= 2) {
        p("Imp"_mon, d(s));
        p("Sinner"_mon, fdc(s, 2));
    } else {
        p("Bloodsworn"_mon, d(s / 2));
        p("Sinner"_mon, fdc(s, 2));
        p("Imp"_mon, d(s));
    }
}

// The draw picks the overseers and their troops, one row for each of four kinds of infernal host.
// The Sinners after the switch are common to all rows.
void populateinfernalmine(i32 x, i32 y, i32 s) {
    placer p(x, y, O);
    p.hold();
    switch (G(4)) {
        case 0:
            p("Demon Knight"_mon, 1);
            p("Bloodsworn"_mon, fd(s));
            p("Imp"_mon, fdc(s, 2));
            break;
        case 1:
            p("Devil"_mon, 1);
            p("Fiery Imp"_mon, fdc(s, 2));
            break;
        case 2:
            p("Frost Fiend"_mon, 1);
            p("Bone Devil"_mon, 1);
            p("Ice Imp"_mon, fd(s));
            break;
        default:
            p("Fiend of Darkness"_mon, 1);
            p("Shadow Imp"_mon, fdc(s, 2));
            break;
    }
    p("Sinner"_mon, fdc(s, 3));
}

// Names the ground that populateinfernalwilds is called for. It changes the swamp's draw and the
// number of Serpent Fiends; the other rows are the same for all three.
enum class wilds { forest, mountain, swamp };

// Does not call hold(), unlike the tower, mine and damned builders: these are bands of the open
// country, as are the lava, waste and ash tables below.
void populateinfernalwilds(i32 x, i32 y, i32 s, wilds kind) {
    placer p(x, y, O);
    i32 t = G(kind == wilds::swamp ? 4 : 5);
    // Shifts the swamp's four draws around row 1: 0 stays 0, while 1, 2 and 3 become 2, 3 and 4.
    // The others draw from five rows and use t as it is. A new row in the switch means adjusting
    // both the draw and this shift.
    if (kind == wilds::swamp && t >= 1) t++;  // the swamp has no Hellhound row
    switch (t) {
        case 0:
            p("Spine Devil"_mon, fdc(s, 2));
            break;
        case 1:
            p("Hellhound"_mon, d(s));
            break;
        case 2:
            p("Lesser Demon"_mon, d(s));
            break;
        case 3:
            // Forests roll a single die of s, mountains and swamps call dice(s, 2) instead.
            p("Serpent Fiend"_mon, kind == wilds::forest ? d(s) : dice(s, 2));
            break;
        default:
            p("Imp"_mon, fdc(s, 3));
            break;
    }
}

// Counts are written inside the summon strings, so this table takes no size. It works on the
// caller's placer and serves both magma squares and ash fields close to magma.
void populatelava(placer& p) {
    switch (G(3)) {
        case 0:
            p.str("c*Greater Devil & 1d4*Devil & 2d6*Fiery Imp & 2d6*Hellhound & 2d6*Demon Knight"_summon);
            break;
        case 1:
            p.str("c*Devil & 2d6*Hellhound & 1d6*Fiery Imp"_summon);
            break;
        default:
            p.str("c*Devil & 2d6*Demon Knight"_summon);
            break;
    }
}

void populatefrozenwaste(placer& p) {
    // Draw 0 gives the largest band, 1 to 3 the Frost Fiend with Sinners, 4 and the rest one row
    // each. The middle row is thus three times as likely as any other.
    i32 t = G(6);
    if (t == 0)
        p.str("c*Ice Devil & 1d4*Frost Fiend & 1d4*Storm Demon & 1d6*Ice Imp & 2d6*Bone Devil & 2d6*Bone Imp"_summon);
    else if (t <= 3)
        p.str("Frost Fiend & 3d8*Sinner & 1d6*Ice Imp"_summon);
    else if (t == 4)
        p.str("c*Frost Fiend & 2d6*Ice Imp"_summon);
    else
        p.str("c*Bone Devil & 2d6*Bone Imp"_summon);
}

void populateinfernalwaste(placer& p) {
    // The first three rows have two draws each, the Greater Demon band only the value 6, and the
    // locusts all that is left from 7 up.
    i32 t = G(10);
    if (t <= 1)
        p.str("2d6*imp & 2d6*Sinner"_summon);
    else if (t <= 3)
        p.str("Succubus & 3d8*Sinner & 2d6*Imp"_summon);
    else if (t <= 5)
        p.str("c*Succubus & 1d4*Serpent Fiend & 1d6*Hellhound"_summon);
    else if (t == 6)
        p.str("c*Greater Demon & 1d4*Demon Knight & 2d4*Bloodsworn"_summon);
    else
        p.str("c*Demonic Locust & 2d4+2*Demonic Locust"_summon);
}

void populateashfield(placer& p) {
    // Ash within 2 squares of magma counts as lava country: the lava table replaces the ash table
    // entirely, hence the early return.
    if (terrnearby(p.x, p.y, 2, TERR_MAGMA) > 0) {
        populatelava(p);
        return;
    }
    i32 t = G(7);
    if (t == 0)
        p.str("c*Heliophagus & 1d6*Fiend of Darkness & 1d8*Shadow Imp"_summon);
    else if (t == 1)
        p.str("c*Heliophagus & 2d6*Serpent Fiend"_summon);
    else if (t == 2)
        p.str("c*Heliophagus & 1d6*Serpent Fiend & 1d6*Hellhound & 1d6*Shadow Imp"_summon);
    else if (t >= 4)
        p.str("Fiend of Darkness & 2d6*Shadow Imp & 3d6*Sinner"_summon);
}

// The lord's chooser: a first draw below f gives the first candidate, else a second draw below 50
// "Demonologist", else a third below 50 the third candidate, else the fourth.
void chooser(placer& p, i32 f, const char* first, const char* third, const char* fourth) {
    // A lower f favours the later names. Reading r() as a percentage, f = 25 gives 25, 37.5, 18.75
    // and 18.75 percent, and f = 50 gives 50, 25, 12.5 and 12.5. The second name is fixed, so
    // callers pass only three.
    if (r() < f)
        p(first, 1);
    else if (r() < 50)
        p("Demonologist"_mon, 1);
    else if (r() < 50)
        p(third, 1);
    else
        p(fourth, 1);
}

// Complete with engines and items, so the citadels of Belphegor and Buer add nothing after it.
// Changing it changes both.
void devilhost(placer& p) {
    p("Bloodsworn"_mon, fdc(6, 3) + 6);
    p("Sinner"_mon, fdc(6, 3) + 6);
    p("Fiery Imp"_mon, fdc(6, 3) + 6);
    p("Demon Knight"_mon, fdc(4, 2) + 2);
    p("Devil"_mon, fd(6) + 1);
    p("Hellhound"_mon, fd(6));
    p("Catapult"_mon, d(3) - 1);
    p("Ballista"_mon, d(3) - 1);
    items(p, d(3));
}

// Leaves out engines and items on purpose of its callers: the Citadel of Sin and the Infernal
// Capitolium each add their own, in different amounts.
void demonhost(placer& p) {
    p("Disease Demon"_mon, 2);
    p("Bloodsworn"_mon, fdc(6, 3) + 6);
    p("Sinner"_mon, fdc(6, 3) + 6);
    p("Imp"_mon, fdc(6, 3) + 6);
    p("Demon Knight"_mon, fdc(4, 2) + 2);
    p("Storm Demon"_mon, fd(6) + 1);
    p("Lesser Demon"_mon, fd(6) + 1);
}

// Used by the Citadel of Abaddon alone. Serpent Fiends and Fiends of Darkness have no constant
// added, so their numbers vary more against their average than the Sinners and Shadow Imps.
void darknesshost(placer& p) {
    p("Sinner"_mon, fdc(6, 3) + 6);
    p("Shadow Imp"_mon, fdc(6, 3) + 6);
    p("Serpent Fiend"_mon, fdc(6, 2));
    p("Fiend of Darkness"_mon, fdc(6, 2));
    p("Hellhound"_mon, fd(6));
    p("Catapult"_mon, d(3) - 1);
    p("Ballista"_mon, d(3) - 1);
    items(p, d(3));
}

void frosthost(placer& p) {
    p("Sinner"_mon, fdc(6, 3) + 6);
    p("Imp"_mon, fdc(6, 3) + 6);
    p("Serpent Fiend"_mon, fdc(4, 2) + 2);
    p("Bone Devil"_mon, fdc(6, 2));
    p("Hellhound"_mon, fd(6));
    // A roll of 1 means no catapult and a roll of 4 means three, one more than the other hosts can
    // reach. The items below can likewise come to 0.
    p("Catapult"_mon, d(4) - 1);
    p("Ballista"_mon, d(4) - 1);
    items(p, d(3) - 1);
}

// The citadel's lord as a commander, and a Wall of Torment laid by it when walled.
void lord(placer& p, const char* name, bool walled) {
    // The wall needs the commander's index as its first argument, so com() has to run first. A
    // negative result means there is no unit to lay it, and the wall is then skipped.
    i32 u = p.com(name);
    if (walled && u >= 0) hook_newench(u, ENCHKIND_WALLOFTORMENT, p.x, p.y, 0, 999, -1);
}

// Places the whole garrison on the caller's placer, with hold() called once before the first unit.
// The citadels and the Capitolium follow one pattern: lord, Harlequin, fixed followers, a chooser
// pick, then a host. The districts have no lord and list their troops directly.
void citadel(placer& p, i32 t) {
    p.hold();
    switch (t) {
        case TERR_CITADELOFBELPHEGOR:
            lord(p, "Demon Lord"_mon, true);
            p("Harlequin"_mon, 1);
            p("Greater Demon"_mon, 1);
            // The chooser can repeat a fixed unit: if its third name comes up, Belphegor has two
            // Greater Demons. Buer's case is the mirror image, with Devil and Demon swapped.
            chooser(p, 25, "Greater Devil"_mon, "Greater Demon"_mon, "Pyromancer"_mon);
            devilhost(p);
            break;
        case TERR_CITADELOFBUER:
            lord(p, "Goat Sun"_mon, false);
            p("Harlequin"_mon, 1);
            p("Greater Devil"_mon, 1);
            chooser(p, 25, "Greater Demon"_mon, "Greater Devil"_mon, "Pyromancer"_mon);
            devilhost(p);
            break;
        case TERR_CITADELOFSIN:
            lord(p, "Duke of Hell"_mon, true);
            p("Harlequin"_mon, 1);
            p("Succubus"_mon, 2);
            chooser(p, 50, "Greater Demon"_mon, "Succubus"_mon, "Pyromancer"_mon);
            demonhost(p);
            p("Spine Devil"_mon, fdc(6, 2) + 2);
            // The engines are rolled without the usual minus 1, so this citadel does not depend on
            // luck for having some; the Capitolium further down subtracts 1 and may have none.
            p("Catapult"_mon, d(4));
            p("Ballista"_mon, d(4));
            items(p, d(3) + 1);
            break;
        case TERR_CITADELOFABADDON:
            lord(p, "Arch Devil"_mon, true);
            p("Harlequin"_mon, 1);
            p("Heliophagus"_mon, 1);
            chooser(p, 25, "Greater Demon"_mon, "Heliophagus"_mon, "Dark Wizard"_mon);
            darknesshost(p);
            break;
        case TERR_CITADELOFGERYON: {  // Citadel of Geryon
            i32 u = p.com("Monster of Fraud"_mon);
            // Written out instead of calling lord(), because here the wall depends on a draw. The
            // draw is made first, even when u turns out negative, so one r() is consumed in either
            // case.
            if (r() < 50 && u >= 0) hook_newench(u, ENCHKIND_WALLOFTORMENT, p.x, p.y, 0, 999, -1);
            p("Harlequin"_mon, 1);
            p("Ice Devil"_mon, 1);
            chooser(p, 25, "Greater Demon"_mon, "Ice Devil"_mon, "Ice Witch"_mon);
            frosthost(p);
            break;
        }
        case TERR_INFERNALCAPITOLIUM:
            lord(p, "Lord of Corruption"_mon, false);
            p("Harlequin"_mon, 1);
            chooser(p, 50, "Greater Demon"_mon, "Succubus"_mon, "Pyromancer"_mon);
            demonhost(p);
            p("Spine Devil"_mon, fdc(6, 2) + 2);
            p("Catapult"_mon, d(3) - 1);
            p("Ballista"_mon, d(3) - 1);
            items(p, d(3));
            break;
        case TERR_DISTRICTOFSIN:
            p("Succubus"_mon, fd(2) + 1);
            p("Disease Demon"_mon, fd(3) + 1);
            p("Spine Devil"_mon, fdc(6, 2) + 2);
            p("Sinner"_mon, fdc(6, 3) + 6);
            p("Imp"_mon, fdc(6, 3) + 6);
            p("Serpent Fiend"_mon, fdc(6, 2) + 2);
            break;
        case TERR_DISTRICTOFBLASPHEMY:
            p("Greater Demon"_mon, 1);
            p("Succubus"_mon, 1);
            // Three independent draws, so this district may have all of these human casters or
            // none; the Cultists come as a pair.
            if (r() < 50) p("Cultist"_mon, 2);
            if (r() < 50) p("Unknown Priest"_mon, 1);
            if (r() < 50) p("Garnet Priestess"_mon, 1);
            p("Disease Demon"_mon, 1);
            p("Storm Demon"_mon, fd(4));
            p("Lesser Demon"_mon, fd(4) + 2);
            p("Demon Knight"_mon, fdc(4, 2) + 2);
            p("Bloodsworn"_mon, fdc(6, 3) + 6);
            p("Sinner"_mon, fdc(6, 3) + 6);
            break;
        // infernosquare sends nine terrains here and eight have their own case, so only the
        // District of Fraud arrives at default. A terrain added to that list without a case here
        // would get this garrison too.
        default:  // 143 District of Fraud
            p("Greater Demon"_mon, 1);
            p("Damned Merchant"_mon, 1);
            p("Bloodsworn"_mon, fdc(6, 3) + 6);
            p("Sinner"_mon, fdc(6, 3) + 6);
            p("Storm Demon"_mon, fd(4));
            p("Lesser Demon"_mon, fd(4));
            p("Hellhound"_mon, d(3));
            items(p, d(2) - 1);
            break;
    }
}

// Maps a terrain to its table and sets the odds. Sites such as mines, towers and citadels are
// filled without a draw, apart from gem deposits and bridges; open ground needs a low draw.
// Size-based tables get x, y and s, the string tables get p.
void infernosquare(i32 x, i32 y, i32 t) {
    placer p(x, y, O);
    switch (t) {
        case TERR_MOUNTAINS:
            if (r() < 6) populateinfernalwilds(x, y, fd(5), wilds::mountain);
            break;
        case TERR_DEADFOREST:
        case TERR_SHADOWWOOD:
            if (r() < 6) populateinfernalwilds(x, y, fdc(5, 1), wilds::forest);
            break;
        case TERR_SWAMP:
            if (r() < 6) populateinfernalwilds(x, y, fd(5), wilds::swamp);
            break;
        case TERR_IRONMINE:
            populateinfernalmine(x, y, fdc(5, 2));
            break;
        case TERR_SILVERMINE:
            populateinfernalmine(x, y, fdc(5, 3));
            break;
        case TERR_COALMINE:
            populateinfernalmine(x, y, fdc(3, 2));
            break;
        case TERR_GEMDEPOSIT:
        case TERR_GEMDEPOSIT2:
        case TERR_GEMDEPOSIT3:
        case TERR_GEMDEPOSIT4:
            if (r() < 75) populateinfernalmine(x, y, fdc(12, 1));
            break;
        case TERR_BRIDGE:
        case TERR_BRIDGE2:
        case TERR_TOWERBRIDGE:
        case TERR_TOWERBRIDGE2:
            // Tower bridges are treated as plain bridges here and can be left empty, whereas a
            // true tower in the next case is always manned.
            if (r() < 60) populateinfernaltower(x, y, fd(6) + 2);
            break;
        case TERR_INFERNALTOWER:
            populateinfernaltower(x, y, fdc(5, 2));
            break;
        case TERR_CITYOFSINNERS:
            // Two garrisons share the square, each with its own size: soldiers chosen by the
            // surrounding zone first, then the damned.
            populateinfernaltower(x, y, fdc(6, 2));
            populatedamned(x, y, fdc(10, 2) + 4);
            break;
        case TERR_VILLAGEOFTHEDAMNED:
            populatedamned(x, y, fdc(10, 2) + 4);
            break;
        case TERR_MAGMA:
            if (r() < 10) populatelava(p);
            break;
        case TERR_FROZENWASTE:
            if (r() < 6) populatefrozenwaste(p);
            break;
        case TERR_INFERNALWASTE:
            if (r() < 6) populateinfernalwaste(p);
            break;
        case TERR_ASHFIELD:
            if (r() < 4) populateashfield(p);
            break;
        case TERR_CITADELOFBELPHEGOR:
        case TERR_CITADELOFSIN:
        case TERR_CITADELOFABADDON:
        case TERR_CITADELOFBUER:
        case TERR_CITADELOFGERYON:
        case TERR_INFERNALCAPITOLIUM:
        case TERR_DISTRICTOFSIN:
        case TERR_DISTRICTOFBLASPHEMY:
        case TERR_DISTRICTOFFRAUD:
            citadel(p, t);
            break;
        case TERR_VOLCANO:
            p.hold();
            // The second draw is made only if the first fails. Reading r() as a percentage, the
            // King of Fire comes in 10 percent of volcanoes and the other two rows in 45 percent
            // each, so a volcano is never empty by these odds.
            if (r() < 10) {
                p("King of Fire"_mon, 1);
                p("Flame Spirit"_mon, fd(3));
                p("Lesser Fire"_mon, fdc(6, 2));
            } else if (r() < 50) {
                p("Fire Elemental"_mon, fd(4));
            } else {
                p("Magma Child"_mon, fd(4));
            }
            break;
        case TERR_PIT:
            p.hold();
            p("Watcher"_mon, 1);
            items(p, d(3));
            break;
        default:
            break;
    }
}

}  // namespace

// Checks that the plane is in use before reading its record, then visits it column by column. It
// reads no other plane, so it does not depend on the main world's state.
void populateinferno() {
    Dbg_printf("populateinferno\n");
    bugcheck("pi", dbglevel);
    if (!planeinuse(PLANE_INFERNO)) return;
    const planerec& pl = plane[PLANE_INFERNO];
    for (i32 x = pl.x; x < pl.x + pl.w; x++) {
        bugcheck("pi2", dbglevel);
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            i32 o = getsquareowner(x, y);
            // Unowned squares have a negative owner and pass, as do those of the independents and
            // the Inferno. Anything held by another owner is left untouched.
            if (o >= 0 && o != OWNER_INDEPENDENTS && o != OWNER_INFERNO) continue;
            // Read before infernosquare places anything, so it guards against armies already there
            // and not against the two garrisons a city square receives.
            if (armyhere[x][y] != 0) continue;
            i32 t = getterrain(x, y);
            // Only terrain numbers from 12 to 169 reach the switch. A case for a terrain outside
            // that range would have no effect unless these bounds are widened as well.
            if (t < 12 || t > 169) continue;
            infernosquare(x, y, t);
        }
    }
}
