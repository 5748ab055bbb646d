// The ability, movement, benefit and affliction icons, their short word lists, the bless effects
// box and the special recruitment a type enables.
#include "ui/abiltexts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/textutil.h"
#include "gui/boxitems.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/infohooks.h"
#include "world/afterlife.h"
#include "world/attributes.h"
#include "world/commanders.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

namespace {

// Turns a unit, an item and bit sets into icons with tooltips, into comma-separated word lists,
// and into the text of the bless box. The icon methods test bits with lo and hi, look up effect
// values, draw through iconfile and return a count. A negative unit or item number stands for
// none: the value lookups then give 0 and the bit sets alone decide. printabilities ends with the
// movement icons of printmt and the recruitment list that allowsspecrec and getspecreqstr build.
constexpr i32 SPR_MISC = 27;  // "misc.trs": the gold bonus icon

// Bits are numbered as two halves of 32: lo(set, 22) tests bit 22, while hi(set, 12) tests bit 44.
inline bool lo(u64 set, int n) { return (set >> n) & 1u; }
inline bool hi(u64 set, int n) { return (set >> (32 + n)) & 1u; }

// One icon of "res.trs" (or of another file) with its tooltip; fmt null gives no tooltip.
void iconfile(i32 file, i32 nr, const char* fmt, ...) DVH4_PRINTF(3, 4);
// The tooltip is cut at 599 characters. The finished text goes on through "%s", so a percent sign
// inside a name is not read as a format.
void iconfile(i32 file, i32 nr, const char* fmt, ...) {
    AddBoxSprite(ABILITYICON_ID, file, nr, 4);
    if (!fmt) return;
    char text[600];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    AddBoxPopup("%s", text);
}
// Callers write icon(...), n++ as one comma expression, so an if without braces covers both the
// icon and its count.
#define icon(nr, ...) iconfile(SPR_ABILITYICONS, nr, __VA_ARGS__)

// fx c of the unit, summed or the largest; 0 without a unit.
i32 fxsum(i32 unr, i32 c) { return unr >= 0 ? getunitfx(unr, c, 1) : 0; }
i32 fxmax(i32 unr, i32 c) { return unr >= 0 ? getunitfx(unr, c, 0) : 0; }
i32 itfx(i32 it, i32 c) { return it >= 0 ? getitemfx(it, c) : 0; }

// Appends word and ", " when the bit is set.
void addword(char* out, bool set, const char* word) {
    if (!set) return;
    size_t n = strlen(out);
    // out must be an array of 200 bytes, as the size is fixed here. snprintf ends the string
    // inside it, so 200 - n stays at least 1; a list that grows too long is cut at 199 characters.
    snprintf(out + n, 200 - n, "%s, ", word);
}
// Drops the last ", ".
void dropcomma(char* out) {
    // Turns "curse, stun, " into "curse, stun" by ending the string at the comma. The length test
    // keeps an empty list from being read before its start.
    size_t n = strlen(out);
    if (n >= 2 && out[n - 2] == ',' && out[n - 1] == ' ') out[n - 2] = 0;
}

}  // namespace

const char* hatesstr(i32 h) {
    // Entry 0 is a filler so that the number is the index itself: 3 gives "water beings".
    static const char* const kinds[6] = {nullptr,        "fire beings",  "air beings",
                                         "water beings", "earth beings", "witches & cultists"};
    return h >= 1 && h <= 5 ? kinds[h] : nullptr;
}

// Draws an icon for each ability found and returns the count. Bits of res and ben decide the plain
// ones; those with a number take it from the unit's effects, and for some of them the item's value
// is added.
i32 printabilities(i32 unr, i32 it, u64 res, u64 ben) {
    i32 n = 0;
    if (unr >= 0) {
        // One icon per level reached, not one in all: a unit that has passed two of the four
        // thresholds shows two.
        for (i32 k = 1; k <= 4; k++)
            if (unit[unr].xp >= xplevel_xp[k]) icon(31, "Experienced"), n++;
    }
    if (lo(res, 22)) icon(158, "Invisible"), n++;
    if (lo(res, 17)) icon(50, "Stealth"), n++;
    if (hi(res, 12)) icon(156, "Forest Stealth"), n++;
    if (fxsum(unr, fx_animalstealth) > 0) icon(169, "Animal Forest Stealth."), n++;
    if (lo(res, 16)) icon(108, "Acute Senses"), n++;
    if (lo(res, 5)) icon(109, "Spirit Sight"), n++;
    if (lo(res, 30)) icon(147, "Bad Sight"), n++;
    // One signed number serves both icons: -50 is shown as "Fire Vulnerability (50)", and 0 shows
    // neither.
    const i32 fire = unr >= 0 ? getfireres(unr) : 0, cold = unr >= 0 ? getcoldres(unr) : 0;
    if (fire > 0) icon(6, "Fire Resistance (%d)", fire), n++;
    if (fire < 0) icon(88, "Fire Vulnerability (%d)", -fire), n++;
    if (cold > 0) icon(7, "Cold Resistance (%d)", cold), n++;
    if (cold < 0) icon(89, "Cold Vulnerability (%d)", -cold), n++;
    if (unr >= 0 && getshockres(unr) > 0) icon(8, "Shock Resistance (%d)", getshockres(unr)), n++;
    if (unr >= 0 && getpoisonres(unr) > 0) icon(1, "Poison Resistance (%d)", getpoisonres(unr)), n++;
    if (lo(res, 4)) icon(15, "Undead"), n++;
    if (hi(res, 23)) icon(42, "Cold Blooded"), n++;
    if (lo(res, 6)) icon(157, "Sleep Immunity"), n++;
    if (lo(res, 7)) icon(17, "Charm Immunity"), n++;
    if (lo(res, 8)) icon(0, "Never Heals"), n++;
    if (lo(res, 9)) icon(2, "Fast Heal"), n++;
    if (lo(res, 10) || lo(ben, 12)) icon(3, "Regeneration"), n++;
    if (lo(res, 26) || lo(ben, 8)) icon(43, "Ethereal"), n++;
    if (hi(res, 22)) icon(180, "Unaging"), n++;
    if (lo(res, 20)) {
        // Only the exact value 1000 names a place, taken from bornx and borny; any other value
        // leaves the short text.
        if (unr >= 0 && getunitfx(unr, fx_reformterrain, 0) == 1000)
            icon(37, "Immortal, reforms in %s", locstr(unit[unr].owner, unit[unr].bornx, unit[unr].borny));
        else
            icon(37, "Immortal");
        n++;
    }
    if (lo(res, 25)) icon(135, "Pierce Resistance"), n++;
    if (lo(res, 24)) icon(133, "Slash Resistance"), n++;
    if (lo(res, 23)) icon(134, "Blunt Resistance"), n++;
    if (hi(res, 0)) icon(66, "Invulnerability"), n++;
    if (hi(res, 17)) icon(164, "Non-Magical Invulnerability"), n++;
    if (lo(res, 27)) icon(148, "Shield"), n++;
    if (lo(res, 28)) icon(149, "Large Shield"), n++;
    if (fxmax(unr, fx_icearmor) > 0) icon(175, "Ice Armor (%d)", fxmax(unr, fx_icearmor)), n++;
    if (lo(res, 12)) icon(183, "Tiny"), n++;
    {
        // The benefit bit sets a floor and does not add: 0 or 60 becomes 75, while 80 stays 80.
        i32 v = fxmax(unr, fx_airshield);
        if (lo(ben, 11) && v < 75) v = 75;
        if (v > 0) icon(87, "Air Shield (%d)", v), n++;
    }
    if (lo(ben, 21) || fxsum(unr, fx_displaced) > 0) icon(162, "Displaced"), n++;
    {
        // The hook may be unset, in which case only the item's awe counts.
        const i32 awe = (unr >= 0 && infohook.getawe ? infohook.getawe(unr) : 0) + itfx(it, fx_awe);
        if (awe > 0) icon(45, "Awe (+%d)", awe), n++;
    }
    {
        // The value is used as an index into plane, with 0 meaning none; one beyond the table is
        // shown as "?" instead of being looked up.
        const i32 pl = fxmax(unr, fx_planeimmortal);
        if (pl > 0) {
            icon(171, "Other Planar Immortality (%s)", pl < MAXPLANES ? plane[pl].name : "?");
            n++;
        }
    }
    {
        const i32 b = unr >= 0 ? isbanishable(unr) : 0;
        if (b >= 2) icon(174, "Banishable (destroy)"), n++;
        if (b == 1) icon(174, "Banishable"), n++;
    }
    if (unr >= 0) {
        const i32 t = unit[unr].mnr;
        bug2(t < 0, "isml");
        if (t < MAXMONSTERS && mondata[t].mor == 99) icon(21, "Mindless"), n++;
    }
    {
        const i32 v = fxsum(unr, fx_leadership) + itfx(it, fx_leadership);
        if (v != 0) icon(68, "Leadership (%d)", v), n++;
    }
    if (fxsum(unr, fx_armytrainer) != 0) icon(151, "Army Trainer (+%d xp per month)", fxsum(unr, fx_armytrainer)), n++;
    if (lo(res, 14) || lo(ben, 16)) icon(38, "Blessed"), n++;
    if (hi(res, 25)) icon(185, "Clumsy"), n++;
    if (lo(res, 19)) icon(166, "Combat Caster"), n++;
    {
        const i32 v = fxsum(unr, fx_localleadership) + itfx(it, fx_localleadership);
        if (v != 0) icon(150, "Local Leadership (%d)", v), n++;
    }
    {
        // Only the strongest degree is shown. Bit 29 counts as the lowest one: with an effect of 2
        // the text is "Causes Dread" whether the bit is set or not.
        const i32 f = fxmax(unr, fx_fear);
        if (f >= 3)
            icon(22, "Causes Terror"), n++;
        else if (f == 2)
            icon(22, "Causes Dread"), n++;
        else if (f == 1 || lo(res, 29))
            icon(22, "Causes Fear"), n++;
    }
    {
        const i32 v = fxmax(unr, fx_poisonspikes) + itfx(it, fx_poisonspikes);
        if (v > 0) icon(125, "Poison Spikes (%d)", v), n++;
    }
    {
        const i32 v = fxmax(unr, fx_poisonaura) + itfx(it, fx_poisonaura);
        if (v > 0) icon(113, "Poison Aura (%d)", v), n++;
    }
    if (lo(res, 31)) icon(132, "Disease Aura"), n++;
    {
        // The floor is applied after the item is added: 1 from the unit and 1 from the item make
        // 2, which the benefit bit raises to 3.
        i32 v = fxmax(unr, fx_fireshield) + itfx(it, fx_fireshield);
        if (lo(ben, 10) && v < 3) v = 3;
        if (v > 0) icon(9, "Fire Shield (%d)", v), n++;
    }
    {
        const i32 v = fxmax(unr, fx_frostshield) + itfx(it, fx_frostshield);
        if (v > 0) icon(11, "Frost Shield (%d)", v), n++;
    }
    {
        const i32 v = fxmax(unr, fx_shockshield) + itfx(it, fx_shockshield);
        if (v > 0) icon(12, "Shock Shield (%d)", v), n++;
    }
    if (hi(res, 8)) icon(81, "Berserker"), n++;
    if (fxsum(unr, fx_shardburst) > 0) icon(152, "Shard explosion on death (%d)", fxsum(unr, fx_shardburst)), n++;
    if (fxsum(unr, fx_poisonburst) > 0) icon(153, "Poison explosion on death (%d)", fxsum(unr, fx_poisonburst)), n++;
    if (fxsum(unr, fx_fireburst) > 0) icon(154, "Fire explosion on death (%d)", fxsum(unr, fx_fireburst)), n++;
    if (fxsum(unr, fx_putridburst) > 0) icon(186, "Putrid explosion on death (%d)", fxsum(unr, fx_putridburst)), n++;
    {
        const i32 v = fxsum(unr, fx_corpseeater) + fxsum(unr, fx_armycorpseeater);
        if (v > 0) icon(35, "Corpse Eater (%d)", v), n++;
    }
    if (fxsum(unr, fx_absorbdead) > 0) icon(35, "Absorb Dead (%d)", fxsum(unr, fx_absorbdead)), n++;
    if (hi(res, 9)) icon(20, "Petrification"), n++;
    if (hi(res, 5)) icon(159, "Extra Life"), n++;
    if (fxmax(unr, fx_goldincome) != 0)
        iconfile(SPR_MISC, 69, "Gold Bonus (%d / month)", fxmax(unr, fx_goldincome)), n++;
    // The stored value is one above the bonus shown: 3 reads "+2".
    if (fxmax(unr, fx_bloodvengeance) > 0) icon(85, "Blood Vengeance (+%d)", fxmax(unr, fx_bloodvengeance) - 1), n++;
    {
        i32 s = fxmax(unr, fx_spawnmonsters), p = fxmax(unr, fx_spawnpercent);
        if ((s > p ? s : p) > 0) icon(167, "Spawn Monsters"), n++;
    }
    // Left out for undead units. Without a unit the bit alone decides, and bit 27 only picks the
    // wording.
    if (lo(ben, 26) && !(unr >= 0 && isundead(unr))) {
        if (lo(ben, 27))
            icon(168, "Twiceborn (graveyard)");
        else
            icon(168, "Twiceborn (citadel)");
        n++;
    }
    if (lo(ben, 23)) icon(168, "Swamp Soul"), n++;
    if (fxmax(unr, fx_images) > 0) icon(170, "Stored Images (%d)", fxmax(unr, fx_images)), n++;
    if (hi(res, 2)) icon(172, "Non Combatant"), n++;
    if (fxmax(unr, fx_melts) > 0) icon(176, "Melts (%d HP / month)", fxmax(unr, fx_melts)), n++;
    if (fxsum(unr, fx_regainsanity) > 0) icon(177, "Regain Sanity (%d)", fxsum(unr, fx_regainsanity)), n++;
    {
        const i32 v = fxmax(unr, fx_seduction) + itfx(it, fx_seduction);
        if (v > 0) icon(107, "Seduction (%d)", v), n++;
    }
    {
        // A kind that hatesstr does not know still gets its icon, without a tooltip.
        const i32 h = fxsum(unr, fx_hates);
        if (h > 0) {
            if (hatesstr(h))
                icon(124, "Hates %s", hatesstr(h));
            else
                icon(124, nullptr);
            n++;
        }
    }
    if (fxsum(unr, fx_trample) > 0) icon(181, "Trample (%d)", fxsum(unr, fx_trample)), n++;
    if (fxmax(unr, fx_runningwater) > 0) icon(173, "Cannot Pass Rivers"), n++;
    if (hi(res, 26)) icon(189, "No Zone of Control"), n++;
    // Draws the movement icons at this point; their number is not added to n.
    printmt(unr >= 0 ? getmt(unr) : 0);
    {
        const i32 type = unr >= 0 ? unit[unr].mnr : -1, owner = unr >= 0 ? unit[unr].owner : -1;
        // Asks for match 0 only to learn whether there is one at all. Without a unit, type and
        // owner are -1 and so is the answer, and nothing is drawn.
        if (allowsspecrec(type, owner, 0) >= 0) {
            char list[500];
            getspecreqstr(type, owner, list, sizeof list);
            icon(191, "Enables Recruitment (%s)", list);
            n++;
        }
    }
    return n;
}

i32 printmt(u64 mt) {
    i32 n = 0;
    if (lo(mt, 4))
        icon(26, "Fast"), n++;
    else if (hi(mt, 1))
        icon(184, "Battle Fast"), n++;
    if (lo(mt, 1)) icon(46, "Giant Sized"), n++;
    if (lo(mt, 0)) icon(48, "Flying"), n++;
    if (lo(mt, 7)) icon(91, "Floating"), n++;
    // Bit 9 matters only together with bit 6, where it turns "Amphibian" into "Aquatic".
    if (lo(mt, 6)) {
        if (lo(mt, 9))
            icon(30, "Aquatic");
        else
            icon(29, "Amphibian");
        n++;
    }
    if (lo(mt, 5)) icon(27, "Swamp Move"), n++;
    if (lo(mt, 8)) icon(24, "Mountain Move"), n++;
    if (hi(mt, 5)) icon(190, "Snow Move"), n++;
    if (lo(mt, 3)) icon(155, "Slow"), n++;
    if (hi(mt, 2)) icon(178, "Wall Climbing"), n++;
    if (hi(mt, 0)) icon(187, "Passwall"), n++;
    if (hi(mt, 10)) icon(188, "Tunneling"), n++;
    if (lo(mt, 2)) icon(145, "Immobile"), n++;
    if (hi(mt, 3)) icon(145, "Stationary"), n++;
    if (lo(mt, 25)) icon(23, "Stupid"), n++;
    return n;
}

i32 printaffs(i32 unr, u64 aff) {
    // For a real unit the argument is replaced by the unit's own set; the caller's aff counts only
    // when unr is negative.
    if (unr >= 0) aff = getaff(unr);
    i32 n = 0;
    if (lo(aff, 0)) icon(18, "Diseased"), n++;
    if (lo(aff, 2)) icon(110, "Decaying"), n++;
    if (lo(aff, 1)) icon(63, "Cursed"), n++;
    if (lo(aff, 14) || lo(aff, 15)) icon(49, "Horror Marked"), n++;
    if (unr >= 0) {
        const i32 c = unit2com(unr);
        if (c >= 0 && com[c].insanity > 0) icon(19, "Insane (%d)", com[c].insanity), n++;
    }
    if (lo(aff, 4)) icon(52, "Paralyzed"), n++;
    if (lo(aff, 6)) icon(53, "Stunned"), n++;
    if (lo(aff, 3)) icon(55, "Asleep"), n++;
    if (lo(aff, 18)) icon(160, "Confused"), n++;
    if (lo(aff, 8)) icon(58, "Earth Gripped"), n++;
    if (lo(aff, 9)) icon(56, "Entangled"), n++;
    if (hi(aff, 0)) icon(182, "Stuck in Net"), n++;
    if (lo(aff, 10)) icon(61, "Imprisoned in Ice"), n++;
    if (lo(aff, 19)) icon(163, "Turned into Gold"), n++;
    if (lo(aff, 11)) icon(54, "Weakened"), n++;
    if (lo(aff, 30))
        icon(179, "Panicked"), n++;
    else if (lo(aff, 31))
        icon(179, "Afraid"), n++;
    if (lo(aff, 20) || lo(aff, 21)) {
        // The eye bits are read together with the effect total e, which picks the wording. With
        // both bits set and e at 0 there are two icons, "Lost an eye" and "Lost the other eye as
        // well"; at 3 the second reads "Lost yet another eye". At -1 both is false, so one icon
        // tells of the only eye.
        const i32 e = fxsum(unr, fx_eyes);
        const bool both = lo(aff, 20) && lo(aff, 21) && e >= 0;
        const bool morelost = both && e >= 90;  // the second loss is told on the first icon
        if (e == -1)
            icon(5, "Lost his only eye");
        else if (e >= 90)
            icon(5, morelost ? "Lost some more eyes (no effect)" : "Lost a few eyes (no effect)");
        else
            icon(5, "Lost an eye");
        n++;
        if (both) {
            if (e == 0)
                icon(5, "Lost the other eye as well");
            else if (e < 90)
                icon(5, "Lost yet another eye");
            n++;
        }
    }
    if (lo(aff, 26)) icon(5, "Blind"), n++;
    if (lo(aff, 22)) icon(5, "Chest wound"), n++;
    if (lo(aff, 23)) icon(5, "Never healing wound"), n++;
    if (lo(aff, 24)) icon(5, "Battle fright"), n++;
    if (lo(aff, 25)) icon(5, "Feebleminded"), n++;
    if (lo(aff, 27)) icon(5, "Temporary insanity"), n++;
    if (unr >= 0 && unit[unr].poison >= 1) icon(1, "Poisoned (%d)", unit[unr].poison), n++;
    return n;
}

i32 printbens(i32, u64 res, u64 ben) {
    i32 n = 0;
    if (lo(ben, 17))
        icon(66, "Armor +2"), n++;
    else if (lo(ben, 1))
        icon(66, "Armor +1"), n++;
    if (lo(ben, 7) || hi(res, 16)) icon(78, "Lucky"), n++;
    if (lo(ben, 9)) icon(57, "Stronger"), n++;
    if (lo(ben, 14)) icon(87, "Command Missiles"), n++;
    if (lo(ben, 15)) icon(82, "Gone Berserk"), n++;
    if (lo(ben, 19)) icon(133, "Slash Resistance"), n++;
    if (lo(ben, 20)) icon(134, "Blunt Resistance"), n++;
    if (lo(ben, 18)) icon(135, "Pierce Resistance"), n++;
    return n;
}

// Builds the list in a static buffer that the next call overwrites, so copy the text before asking
// for another. Bits 1 and 6 give "curse, stun". A set holding only bits without a word here, such
// as bit 7, gives an empty string and not "nothing".
const char* affstr(u64 aff) {
    static char out[200];
    if (aff == 0) return strcpy(out, "nothing");
    out[0] = 0;
    addword(out, lo(aff, 1), "curse");
    addword(out, lo(aff, 0), "disease");
    addword(out, lo(aff, 11), "weakness");
    addword(out, lo(aff, 2), "decay");
    addword(out, lo(aff, 14), "horror mark");
    addword(out, lo(aff, 6), "stun");
    addword(out, lo(aff, 4), "paralyzation");
    addword(out, lo(aff, 3), "sleep");
    addword(out, lo(aff, 9), "entanglement");
    addword(out, hi(aff, 0), "net");
    addword(out, lo(aff, 8), "earth grip");
    addword(out, lo(aff, 5), "burn");
    addword(out, lo(aff, 26), "blindness");
    addword(out, lo(aff, 18), "confusion");
    addword(out, lo(aff, 12), "transform into tree");
    addword(out, lo(aff, 19), "turn into gold");
    addword(out, lo(aff, 10), "imprison in ice");
    dropcomma(out);
    return out;
}

// Works like affstr but with a buffer of its own, so one result of each can be used side by side.
// The words come in the order of the tests, not of the bits: 65540, which is bits 16 and 2, gives
// "blessing, fire resistance".
const char* benstr(u64 ben) {
    static char out[200];
    if (ben == 0) return strcpy(out, "nothing");
    out[0] = 0;
    addword(out, lo(ben, 7), "luck");
    addword(out, lo(ben, 16), "blessing");
    addword(out, lo(ben, 2), "fire resistance");
    addword(out, lo(ben, 5), "shock resistance");
    addword(out, lo(ben, 3), "cold resistance");
    addword(out, lo(ben, 4), "poison resistance");
    addword(out, lo(ben, 12), "regeneration");
    addword(out, lo(ben, 13), "awe");
    addword(out, lo(ben, 9), "strength +2");
    addword(out, lo(ben, 8), "etherealness");
    addword(out, lo(ben, 10), "fire shield");
    addword(out, lo(ben, 11), "air shield");
    addword(out, lo(ben, 21), "displacement");
    addword(out, lo(ben, 1), "armor +1");
    addword(out, lo(ben, 17), "armor +2");
    addword(out, lo(ben, 0), "invulnerability");
    addword(out, lo(ben, 22) || lo(ben, 24), "non-magical invulnerability");
    addword(out, lo(ben, 19), "slash resistance");
    addword(out, lo(ben, 20), "blunt resistance");
    addword(out, lo(ben, 18), "pierce resistance");
    dropcomma(out);
    return out;
}

// Shows the blessings of the unit's owner; the unit itself only supplies its type for one of the
// hit point lines. Returns without a box for a bad unit number or an owner outside the player
// table.
void blessdescr(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    const i32 p = unit[unr].owner;
    if (p < 0 || p >= MAXPLAYERS) return;
    for (;;) {
        ResetGUI();
        SetBoxTitle("Bless Effects");
        SetMaxBoxWidth(600);
        AddBoxItem(1,
                   "Blessed units will receive the following bonus. Blessings will get more powerful as the priests "
                   "gain favor with their god.");
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxSpace(4);
        // The list ends at the first code 0 or after eight entries, so an entry behind a gap is
        // not shown.
        for (i32 k = 0; k < 8 && cult[p].bless[k].code != 0; k++) {
            const i32 v = cult[p].bless[k].value;
            switch (cult[p].bless[k].code) {
                case fx_moralebonus:
                    AddBoxItem(0, "Morale +%d", v);
                    break;
                case fx_strbonus:
                    AddBoxItem(0, "Strength +%d", v);
                    break;
                case fx_mrbonus:
                    AddBoxItem(0, "Magic Resistance +%d", v);
                    break;
                case fx_extrahp:
                    AddBoxItem(0, "Hit Points +%d", v);
                    break;
                case fx_blesshp: {
                    const i32 t = unit[unr].mnr;
                    const i32 base = t >= 0 && t < MAXMONSTERS ? mondata[t].hp : 0;
                    // Adds a twentieth of the type's hit points, rounded up: 30 gives (30 + 19) /
                    // 20 = 2, so a value of 1 shows "+3". A type outside the table adds 0.
                    AddBoxItem(0, "Hit Points +%d", v + (base + 19) / 20);
                    break;
                }
                case fx_pierceres:
                    AddBoxItem(0, "Pierce Resistance");
                    break;
                case fx_fireshield:
                    AddBoxItem(0, "Fire Shield %d", v);
                    break;
                case fx_armor:
                    AddBoxItem(0, "Armor +%d", v);
                    break;
                case fx_awe:
                    AddBoxItem(0, "Awe +%d", v);
                    break;
                default:
                    break;
            }
        }
        AddBoxSpace(4);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_ret);
        AddShortcut(1, ogl_esc);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
    }
}

// Finds the k-th recruitment, counted from 0, that type mnr opens for the player's class, and
// returns its type number or -1. An offer matches when one of its first five limit strings is "+"
// followed by exactly the name of mnr. The offers come from the classoffer hook; while that is
// unset the answer is -1.
i32 allowsspecrec(i32 mnr, i32 player, i32 k) {
    if (mnr < 0 || mnr >= MAXMONSTERS || player < 0 || player >= MAXPLAYERS || !infohook.classoffer) return -1;
    const i32 cls = playerclass[player];
    if (cls < 0) return -1;
    i32 found = 0;
    for (i32 o = 0; o < 128; o++) {
        const char* name = infohook.classoffer(cls, o, -1);
        if (!name || !name[0]) break;
        for (i32 l = 0; l < 5; l++) {
            const char* lim = infohook.classoffer(cls, o, l);
            if (!lim || !lim[0]) break;
            if (lim[0] != '+' || strcmp(lim + 1, mondata[mnr].name) != 0) continue;
            // The old count is compared and then raised: for k = 1 the first match sees 0 and is
            // passed, the second sees 1 and is returned.
            if (found++ == k) return monname2nbr(name, 0);
        }
    }
    return -1;
}

// Joins the names of the matches by asking allowsspecrec for k = 0, 1, 2 and so on up to 99, each
// call searching from the start. Returns how many were found, which can exceed the names that fit
// in dest.
i32 getspecreqstr(i32 mnr, i32 player, char* dest, i32 n) {
    if (n < 1) return 0;
    dest[0] = 0;
    i32 count = 0;
    for (i32 k = 0; k < 100; k++) {
        const i32 t = allowsspecrec(mnr, player, k);
        if (t < 0) continue;
        char piece[100];
        snprintf(piece, sizeof piece, "%s, ", monname(t));
        const size_t used = strlen(dest);
        // dest keeps its closing zero, so used is at most n - 1 and the size passed is at least 1;
        // once dest is full, further names add nothing.
        snprintf(dest + used, static_cast<size_t>(n) - used, "%s", piece);
        count++;
    }
    fixstring(dest, 0);
    return count;
}
