// Weapon texts: area words, damage cells, effect lines and the weapon information box.
#include "ui/weapontext.h"

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/boxitems.h"
#include "gui/draw.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/abiltexts.h"
#include "ui/plural.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/weapon.h"

namespace {

// Turns records of the weapon table into lines of the box being built. weaponinfobox runs the
// modal box and rebuilds it on every pass; printweaponstats writes the weapon itself and then
// follows its links to extra effects, handing each one to printoneweaponeffect, which calls
// printdamage for the damage cell and getaoestr for the area. Except for getaoestr, which fills a
// buffer, the functions append to the current box, so the order of calls is the order on screen.
// They share the global boxnewline, which is cleared to join items on one line and must be put
// back afterwards.
bool validweapon(i32 wnr) { return wnr >= 0 && wnr < maxweapons; }

// A line of its own with a tooltip (null none).
void note(const char* text, const char* tip = nullptr) {
    AddBoxItem(0, "%s", text);
    if (tip) AddBoxPopup("%s", tip);
}

}  // namespace

// The thousands of the code pick the shape and the rest is its size: 2015 becomes "narrow cone
// 15". Bounces pack two numbers: 9305 gives 9305 % 100 = 5 bounces and (9305 - 9000) / 100 = range
// 3. Negative codes count strikes, so -3 reads "3 strikes". Whatever no test claims, 0 and 6000
// included, ends as a burst, so a new special code needs its own test above that fallback.
i32 getaoestr(i32 aoe, char* dst, i32 n) {
    char buf[100];
    if (aoe >= 1000 && aoe <= 1999)
        snprintf(buf, sizeof buf, "beam %d", aoe - 1000);
    else if (aoe >= 2000 && aoe <= 2999)
        snprintf(buf, sizeof buf, "narrow cone %d", aoe - 2000);
    else if (aoe >= 3000 && aoe <= 3999)
        snprintf(buf, sizeof buf, "cone %d", aoe - 3000);
    else if (aoe >= 4000 && aoe <= 4999)
        snprintf(buf, sizeof buf, "wide cone %d", aoe - 4000);
    else if (aoe >= 5000 && aoe <= 5999)
        snprintf(buf, sizeof buf, "line %d", aoe - 5000);
    else if (aoe >= 7000 && aoe <= 7999)
        snprintf(buf, sizeof buf, "crack %d", aoe - 7000);
    else if (aoe >= 9000 && aoe <= 9899)
        snprintf(buf, sizeof buf, "%d bounces range %d", aoe % 100, (aoe - 9000) / 100);
    else if (aoe == 998)
        snprintf(buf, sizeof buf, "all friends");
    else if (aoe == 999)
        snprintf(buf, sizeof buf, "all enemies");
    else if (aoe == 9998 || aoe == 9999)
        snprintf(buf, sizeof buf, "entire battlefield");
    else if (aoe == 9997)
        snprintf(buf, sizeof buf, "15%% of battlefield");
    else if (aoe < 0)
        snprintf(buf, sizeof buf, "%d strikes", -aoe);
    else
        snprintf(buf, sizeof buf, "burst %d", aoe);
    // With n at 0 or less dst isn't touched, so a caller can ask for the length alone. A result of
    // n or more means that the text was cut.
    if (n > 0) snprintf(dst, static_cast<size_t>(n), "%s", buf);
    return static_cast<i32>(strlen(buf));
}

void printdamage(i32 dt, i64 dmg, i32 bonus) {
    if (dt > 10 || dt < 0) {
        AddBoxItem(0, "special");
        return;
    }
    // The icon is added with line breaks off so that the amount lands beside it. The caller's
    // setting is restored before the amount, which lets a caller that also cleared it go on with
    // the same line.
    const i32 keep = boxnewline;
    boxnewline = 0;
    AddBoxSprite(0, SPR_ABILITYICONS, 132 + dt, 4);
    AddBoxPopup("%s", dmgtypename[dt]);
    boxnewline = keep;
    const i32 d = static_cast<i32>(static_cast<u32>(static_cast<u64>(dmg) & 0xffffffffu));
    // The bonus stays apart from the base damage: 7 with bonus 2 reads "1-7(+2)", and with -2
    // "1-7(-2)", the minus coming from the number itself. Without a base, a positive bonus becomes
    // the whole range, so 0 and 4 read "1-4". A plain 1 is written "1" and not "1-1".
    if (dmg == 0) {
        if (bonus == 0)
            AddBoxItem(0, "0");
        else if (bonus > 0)
            AddBoxItem(0, "1-%d", bonus);
        else
            AddBoxItem(0, "1-%d(%d)", 0, bonus);
    } else if (bonus > 0) {
        AddBoxItem(0, "1-%d(+%d)", d, bonus);
    } else if (bonus < 0) {
        AddBoxItem(0, "1-%d(%d)", d, bonus);
    } else if (dmg == 1) {
        AddBoxItem(0, "1");
    } else {
        AddBoxItem(0, "1-%d", d);
    }
}

// With extra 1 the "(magic)" note and the range are left out, and so is an area of 1; those lines
// are told for the first weapon of a chain. A number outside the table adds nothing.
void printoneweaponeffect(i32 wnr, i64 bonus, i32 extra) {
    if (!validweapon(wnr)) return;
    const weaponrec& w = weapon[static_cast<size_t>(wnr)];
    // Fear, corruption and summoning use this sum as the top of their range. For dt_aff and dt_ben
    // it isn't an amount: affstr and benstr turn it into the words of the effect.
    const i64 a = w.dmg + bonus;
    const u32 f = w.flags, f2 = w.flags2;
    auto F = [f](int n) { return (f >> n) & 1u; };
    auto F2 = [f2](int n) { return (f2 >> n) & 1u; };
    bool damageline = false;  // the fear line or a "Damage: " line: armour negating is told
    const bool summon = w.dt == dt_summon;
    switch (w.dt) {
        case dt_fear:
            AddBoxItem(0, "Fear: 1-%lld vs morale", static_cast<long long>(a));
            damageline = true;
            break;
        case dt_charm:
            AddBoxItem(0, "Charm");
            break;
        case dt_enslave:
            AddBoxItem(0, "Enslave");
            break;
        case dt_corrupt:
            AddBoxItem(0, "Corruption: 1-%lld vs morale", static_cast<long long>(a));
            break;
        case dt_sleep:
            AddBoxItem(0, "Sleep");
            break;
        case dt_summon: {
            // The monster's name is what follows the first 7 characters of the weapon's name, so
            // "Summon Wolf" yields "Wolf". Renaming such a weapon therefore changes what is looked
            // up and shown. A name of 7 characters or fewer gives an empty one.
            const char* name = strlen(w.name) > 7 ? w.name + 7 : "";
            const i32 m = monname2nbr(name, 0);
            char pl[200];
            plural(2, name, pl);
            if (a == 1)
                AddBoxItem(0, "Summon: 1 %s", name);
            else
                AddBoxItem(0, "Summon: 1-%lld %s", static_cast<long long>(a), pl);
            // A monster that isn't found counts as having no cap of its own, and a cap of 0 is
            // told as 25. Caps from 2 to 999 are told as they are; for other values, such as 1 or
            // 1000, the line is left out.
            const i32 cap = m >= 0 ? getmonfx(m, fx_summonmax) : 0;
            if (cap == 0 || (cap >= 2 && cap <= 999))
                AddBoxItem(0, "(A maximum of about %d %s can be summoned in a single battle)", cap == 0 ? 25 : cap, pl);
            break;
        }
        case dt_aff:
            AddBoxItem(0, "Special effect: %s", affstr(static_cast<u64>(a)));
            break;
        case dt_ben:
            AddBoxItem(0, "Special effect: %s", benstr(static_cast<u64>(a)));
            break;
        case dt_swallow:
            AddBoxItem(0, "Swallow");
            break;
        default:
            // Narrower than the test in printdamage, which also takes 0: here type 0 gets "Damage:
            // special" without an icon.
            if (w.dt >= 1 && w.dt <= 10) {
                // Puts the label, the icon and the amount on one line; printdamage saves and
                // restores the cleared setting in its turn, so it must be put back before that
                // call for the amount to end the line.
                const i32 keep = boxnewline;
                boxnewline = 0;
                AddBoxItem(0, "Damage: ");
                boxnewline = keep;
                printdamage(w.dt, w.dmg != 0 ? w.dmg : bonus, 0);
                damageline = true;
            } else {
                AddBoxItem(0, "Damage: special");
            }
            break;
    }
    // This flag works the other way round: the note appears when bit 12 is clear.
    if (!F(12) && !extra) note("(magic)");
    if (F(0)) note("(drain)");
    if (F(26)) note("(doesn't affect giant sized beings)");
    if (F(16)) note("(reanimates victim)");
    if (F(20)) note("(replication)");
    if (F2(6)) note("(ghoulifies)", "Any humanoid killed by this attack will become a ghoul");
    if (F2(9)) note("(dispossess)", "Any humanoid killed by this attack will become a dispossessed spirit");
    if (F(15)) note("(only affects animals)");
    if (F(27)) note("(only affects humans)");
    if (F2(10)) note("(only affects males)");
    if (F(11)) note("(only affects undead)");
    if (F(17)) note("(doesn't affect undead)");
    if (F(28)) note("(doesn't affect flying or floating units)");
    if (F(25)) note("(doesn't affect inanimate beings)");
    if (F(24)) note("(doesn't affect mindless beings)");
    if (F(10)) note("(double damage vs undead)");
    if (F(23)) note("(doesn't affect ethereal beings)");
    if (F2(5)) note("(doesn't affect giant sized beings)");
    if (F(4)) note("(magic resistance negates easily)");
    if (F(5)) note("(magic resistance negates)");
    if (F(6)) note("(magic resistance negates, but with great difficulty)");
    if (F(9)) note("(strength negates)");
    if (F(1)) note("(usable once per battle)");
    if (F(7) && damageline) note("(armor negating)");
    if (F(8)) note("(negates shields)");
    if (F(13)) note("(not affected by damage bonuses)");
    if (F2(3)) note("(only affects enemy units)");
    if (F2(4)) note("(only affects friendly units)");
    // Bits 2 and 3 are read as a pair, so the test for both has to come first: bit 2 alone means
    // two rounds, bit 3 alone three, both together four.
    if (F(2) && F(3))
        note("(only usable once every four rounds)");
    else if (F(2))
        note("(only usable once every two rounds)");
    else if (F(3))
        note("(only usable once every three rounds)");
    if (F(31))
        note("(sweep)",
             "If the attack kills its target the leftover damage will immediately carry on to a new attack against "
             "another melee target.");
    if (F2(0)) note("(full sweep)", "The attack will target all nearby targets, but with -1 damage after each target.");
    if (F2(7)) note("(scatter)", "The attack will often hit an adjacent square instead of exactly where it was aimed.");
    if (!summon) {
        // Leaving here skips no other line, as the range below is for the first weapon only.
        if (extra && w.aoe == 1) return;
        char area[1000];
        getaoestr(w.aoe, area, sizeof area);
        AddBoxItem(0, "Area of Effect: %s", area);
    }
    if (!extra) AddBoxItem(0, "Range: %d", w.range);
}

i32 printweaponstats(i32 wnr, i64 bonus) {
    if (wnr < 0) {
        Dbg_printf("*** bad pws %d\n", wnr);
        return 0;
    }
    // A number past the end of the table is passed over in silence, while a negative one is logged
    // above. Both return 0, as does a weapon without links.
    if (!validweapon(wnr)) return 0;
    const f32 z = global_zoomfactor;
    SetMinBoxWidth(static_cast<f32>(static_cast<i32>(300 * z)));
    printoneweaponeffect(wnr, bonus, 0);
    // Marks the weapons already written. Each pass of the loop must add a new one or stop, so even
    // a circular chain ends after at most maxweapons - 1 links.
    std::bitset<maxweapons> shown;
    shown.set(static_cast<size_t>(wnr));
    i32 links = 0;
    for (i32 at = wnr; weapon[static_cast<size_t>(at)].next != -1;) {
        const weaponrec& w = weapon[static_cast<size_t>(at)];
        // The size of next names the weapon and its sign the condition: 57 and -57 lead to the
        // same weapon, the first if the target is affected, the second once it is hit. As -1 ends
        // the chain, weapon 1 can be linked only by the positive form.
        const i32 next = std::abs(w.next);
        if (!validweapon(next)) {
            Dbg_printf("*** bad next weapon %d of %d\n", w.next, at);
            break;
        }
        if (shown.test(static_cast<size_t>(next))) {
            AddBoxItem(0, "%s", CHAINREPEATS);
            break;
        }
        shown.set(static_cast<size_t>(next));
        AddBoxSpace(4);
        AddBoxAHRow(0, static_cast<i32>(300 * z));
        AddBoxItem(0, "%s", w.next >= 0 ? "Extra effect if target is affected" : "Extra effect once target is hit");
        // The bonus comes from the weapon that holds the link, not from the one it leads to; the
        // caller's bonus counts for the first weapon alone.
        printoneweaponeffect(next, w.nextdmg, 1);
        links++;
        at = next;
    }
    return links;
}

void weaponinfobox(i32 wnr, i64 bonus) {
    if (wnr < 0) {
        Dbg_printf("*** bad wib %d\n", wnr);
        return;
    }
    if (!validweapon(wnr)) return;
    // Used as both minimum and maximum, which fixes the width. It is the same 300 scaled units
    // that printweaponstats asks for as a minimum.
    const f32 w = static_cast<f32>(static_cast<i32>(300 * global_zoomfactor));
    for (;;) {
        ResetGUI();
        SetMinBoxWidth(w);
        SetMaxBoxWidth(w);
        SetBoxTitle("%s", weapon[static_cast<size_t>(wnr)].name);
        AddBoxMode(BOX_LEFTALIGN);
        printweaponstats(wnr, bonus);
        AddBoxMode(BOX_CENTRE);
        AddBoxSpace(4);
        AddBoxItem(1, "Ok");
        // Escape and Return both stand for "Ok", the only way out of the loop.
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
    }
}
