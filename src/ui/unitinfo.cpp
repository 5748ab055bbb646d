// The unit information screen and the disguise rules of what a viewer sees.
#include "ui/unitinfo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "gui/boxitems.h"
#include "gui/dialogs.h"
#include "gui/draw.h"
#include "gui/input.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/look.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/abiltexts.h"
#include "ui/giveitem.h"
#include "ui/help.h"
#include "ui/infohooks.h"
#include "ui/iteminfo.h"
#include "ui/seams.h"
#include "ui/weapontext.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/descr.h"
#include "world/equip.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitslots.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/weapon.h"

// Shows one unit's statistics, items, attacks, abilities and spells in a box and acts on clicks
// there, hiding the true type of a disguised unit from other players. getunitview works out what
// the viewer sees, buildbox lays out the box from it, and showstats2 repeats both each frame and
// turns the returned id into an action. An id is a base for its kind plus a slot or spell number,
// and its negative opens information only. weaponattackline leaves each attack's weapon and bonus
// in shared arrays for a later click. The infohook pointers may be null, so each is tested before
// it is called.
infohooks infohook;

// Turns an unset hook or a null name into "?", so the result can go straight to a %s.
const char* infopathname(i32 path) {
    const char* n = infohook.pathname ? infohook.pathname(path) : nullptr;
    return n ? n : "?";
}

namespace {

constexpr i32 SPR_ITEMS = 2;      // "item.trs"
constexpr i32 SPR_MISC = 27;      // "misc.trs": the empty item slots
constexpr i32 SPR_MONSTERS = 33;  // "monster.trs"

// Ids of the screen.
constexpr i32 ID_EXIT = 1;
constexpr i32 ID_RENAME = 6;
constexpr i32 ID_ITEM = 100;      // + slot
// The range ends where ID_WEAPON begins, so a spell number has to stay below 10000. Spell 57
// becomes 10057; spell 10001 would be read as attack slot 1.
constexpr i32 ID_SPELL = 10000;   // + spell
constexpr i32 ID_WEAPON = 20000;  // + attack slot

i32 released = 0;             // 0 while the press that opened the screen may still be held
i32 shownweapon[MONATTACKS];  // the weapon and bonus of each attack line, for its box
i64 shownbonus[MONATTACKS];

bool validtype(i32 m) { return m >= 0 && m < MAXMONSTERS; }
// Scales a layout length by the zoom and drops the fraction: 110 at zoom 1.25 gives 137, not
// 137.5.
i32 px(f32 v) { return static_cast<i32>(v * global_zoomfactor); }

i32 fightactive() { return infohook.fightactive ? infohook.fightactive() : 0; }

// A label or value of the statistics grid at column x, with its tooltip.
void cell(f32 x, const char* tip, const char* fmt, ...) DVH4_PRINTF(3, 4);
// Formats first and passes the result through "%s", so a percent sign in the finished text is not
// read as a format. Text beyond 199 characters is cut, and a null tip adds no tooltip.
void cell(f32 x, const char* tip, const char* fmt, ...) {
    char text[200];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    AddBoxTab(x);
    AddBoxItem(0, "%s", text);
    if (tip) AddBoxPopup("%s", tip);
}

// Ends the current row, then turns automatic line breaks off again so that the next cells stay
// side by side. Rows built from tabs depend on boxnewline being 0.
void endline() {
    SetBoxNewline(1);
    boxnewline = 0;
}

// Any rank other than 1 or 0 gets the back row text.
const char* ranktip(i32 rank) {
    if (rank == 1) return "This unit will try to stand in the front row and engage in melee.";
    if (rank == 0) return "This unit will try to stand in the middle row together with the archers.";
    return "This unit will try to stand in the back row together with the spell casters.";
}

// Lays out four rows of two label and value pairs. The rank comes from the shown type, so it does
// not give a disguise away.
void statsgrid(i32 unr, const unitview& v) {
    const monrec& m = mondata[v.shown];
    const f32 c1 = static_cast<f32>(px(110)), c2 = static_cast<f32>(px(200)), c3 = static_cast<f32>(px(310));
    const char* hptip = "When the hit points value reaches zero the unit is dead.";
    const char* mrtip = "Magic resistance is used to resist certain magic attacks and spell effects.";
    const char* strtip = "Strength is used to break free from entanglements and to resist some stun effects.";
    const char* armtip = "Incoming damage is reduced by the armor value minus 0-1 before dealing damage to the unit.";
    const char* mortip = "Morale is used to resist fear effects caused by terrifying monsters and certain spells.";
    char xptip[200];
    snprintf(xptip, sizeof xptip, "High levels of experience (%d/%d/%d/%d) grants small bonuses to a unit's stats.",
             xplevel_xp[1], xplevel_xp[2], xplevel_xp[3], xplevel_xp[4]);
    const char* killtip = "The number of enemies killed by this unit.";
    const char* rtip = ranktip(m.rank);
    // Bit 29 of a front-row type, the one getrankstr marks with "-", gives the value a longer tip,
    // while the label keeps the plain one.
    const char* rvtip = m.rank == 1 && (m.res[0] >> 29 & 1u)
                            ? "This unit will try to stand in the front row and engage in melee. If there are multiple "
                              "front rows the unit will try to stand in the rearmost front row."
                            : rtip;
    cell(0, hptip, "Hit Points");
    cell(c1, hptip, "%d/%d", v.hp, v.maxhp);
    cell(c2, mrtip, "Magic Resistance");
    cell(c3, mrtip, "%d", v.mr);
    endline();
    cell(0, strtip, "Strength");
    cell(c1, strtip, "%d", v.str);
    cell(c2, armtip, "Armor");
    cell(c3, armtip, "%d", v.armor);
    endline();
    cell(0, mortip, "Morale");
    cell(c1, mortip, "%d", v.morale);
    cell(c2, rtip, "Rank");
    cell(c3, rvtip, "%s", getrankstr(v.shown));
    endline();
    cell(0, xptip, "XP");
    cell(c1, xptip, "%d", v.xp);
    cell(c2, killtip, "Kills");
    cell(c3, killtip, "%d", v.kills);
    endline();
    (void)unr;
}

// A carried item gets a clickable id from its slot; an empty slot gets id 0 and reacts to no
// click. The items are the real unit's, while the empty slots depend on the shown type.
void itemline(i32 unr, const unitview& v) {
    for (i32 s = 0; s < ITEMSLOTS; s++) {
        const i32 it = unit[unr].items[s];
        if (it >= 0 && itemvalid(it)) {
            AddBoxSprite30Cent(ID_ITEM + s, SPR_ITEMS, item[it].spr, 4);
            AddBoxPopup("%s", item[it].name);
        } else {
            const i32 type = equipslottype(unr, v.shown, s);
            // A slot without a type is left out altogether, with no gap.
            if (type <= 0) continue;
            // The empty-slot picture is found by offset: type 3 uses sprite 55. The name table is
            // read only for types below 9; higher ones show "?".
            AddBoxSprite30Cent(0, SPR_MISC, 52 + type, 4);
            AddBoxPopup("Magic %s slot", type < 9 ? itemtypename[type] : "?");
        }
        AddBoxHSpace(2);
    }
    endline();
}

// Holds pointers, not copies, so the text must outlive the piece. A null tip means no tooltip.
struct piece {
    const char* text;
    const char* tip;
};

// For a spell attack the hook's weapon number is the magic path and its bonus the level;
// weapontable passes them on in that sense. The sign after the name shows how the attack shares a
// round with others, and the tip explains it.
void spellattackline(i32 unr, i32 kind, i32 path, i64 level, u64 res) {
    const char* name = "Cast spell";
    const char* tip = "Spell attacks are difficult to execute in melee and should preferably be used from a back row.";
    if (kind == ak_spellany) {
        name = "Cast spell**";
        tip = "This spell attack can be used in melee and in addition to other attacks.";
    } else if (kind == ak_spellfirsthalf) {
        name = "Cast spell-";
        tip = "Only one of these spell attacks can be used per round.";
    } else if (kind == ak_spelleither) {
        name = "Cast spell#";
        tip =
            "Either this attack or the following attack will be used, but they cannot both be used on the same "
            "combat round. A spell# attack does not suffer any melee penalties.";
    }
    AddBoxItem(0, "%s", name);
    AddBoxPopup("%s", tip);
    AddBoxTab(static_cast<f32>(px(150)));
    AddBoxItem(0, "%s", (res & RES_COMBATCASTER) ? "8" : "1");
    AddBoxTab(static_cast<f32>(px(190)));
    AddBoxItem(0, "?");
    AddBoxTab(static_cast<f32>(px(230)));
    AddBoxItem(0, "?");
    // Paths from 62 up get no level text. Below that the unit's boost is added first, so level 3
    // with a boost of 1 reads "level 4".
    if (path < 62) {
        AddBoxTab(static_cast<f32>(px(310)));
        const i32 boost = infohook.getpathboost ? infohook.getpathboost(unr, path) : 0;
        AddBoxItem(0, "%s level %d", infopathname(path), static_cast<i32>(level) + boost);
        AddBoxPopup("Which spell to cast is chosen randomly among the memorized spells of this class.");
    }
}

void weaponattackline(i32 unr, i32 slot, i32 kind, i32 wnr, i64 bonus) {
    bug2(wnr < 0, "bad wnr");
    // A number past the table leaves the row empty and the slot's shownweapon at -1.
    if (wnr >= maxweapons) return;
    const weaponrec& w = weapon[static_cast<size_t>(wnr)];
    // Added before the bonus is stored, so that the table line and the weapon's own box show the
    // same total.
    if (!(w.flags & wf_nodmgbonus)) bonus += getdmgbonus(unr);
    shownweapon[slot] = wnr;
    shownbonus[slot] = bonus;
    AddBoxItem(ID_WEAPON + slot, "%s", w.name);
    AddBoxTab(static_cast<f32>(px(150)));
    AddBoxItem(0, "%d", w.init);
    AddBoxTab(static_cast<f32>(px(190)));
    // The sign behind the range tells whether the attack replaces, joins or excludes others in a
    // round. ak_meleeeither prints a fixed 1, and in the default case a range of 1 is what makes
    // it a melee attack.
    switch (kind) {
        case ak_rangedclose26:
        case ak_rangedclose51:
            AddBoxItem(0, "%d##", w.range);
            AddBoxPopup("This ranged weapon may be used in melee instead of other attacks.");
            break;
        case ak_rangedany:
            AddBoxItem(0, "%d*", w.range);
            AddBoxPopup("This ranged weapon can also be used in melee and in addition to other attacks.");
            break;
        case ak_rangedeither:
            AddBoxItem(0, "%d#", w.range);
            AddBoxPopup(
                "Either this attack or the following attack will be used, but they cannot both be used on the same "
                "combat round. It can be used in melee.");
            break;
        case ak_rangedeitherhalf:
            AddBoxItem(0, "%d?", w.range);
            AddBoxPopup(
                "This attack will only be used about half of the times. Either this attack or the following attack "
                "will be used, but they cannot both be used on the same combat round. It can be used in melee.");
            break;
        case ak_meleeeither:
            AddBoxItem(0, "1#");
            AddBoxPopup(
                "Either this attack or the following attack will be used, but they cannot both be used on the same "
                "combat round.");
            break;
        default:
            AddBoxItem(0, "%d", w.range);
            AddBoxPopup("%s", w.range == 1 ? "This is a melee attack."
                                           : "Ranged weapon can be used when in range, but not when enagaged in "
                                             "melee combat.");
            break;
    }
    AddBoxTab(static_cast<f32>(px(230)));
    printdamage(w.dt, w.dmg, static_cast<i32>(bonus));
    // Three places are enough: the kind adds at most one piece, the mode at most one and the area
    // at most one. Another source of text needs a larger array.
    piece pieces[3];
    i32 n = 0;
    switch (kind) {
        case ak_assassination:
            pieces[n++] = {"assassination",
                           "Assassination attempts come before the battle starts and is only useable by the attacking "
                           "force."};
            break;
        case ak_prebattle:
            pieces[n++] = {"prebattle", "Prebattle effects will take place before the battle starts."};
            break;
        case ak_siege:
            pieces[n++] = {"siege", "This attack is only used versus forts or when defending forts."};
            break;
        case ak_long:
            pieces[n++] = {"long", "This attack can also be used from the second rank."};
            break;
        default:
            break;
    }
    if (w.mode == 8)
        pieces[n++] = {"strikes rear", "This attack always targets one of the rearmost enemy units."};
    else if (w.mode == 9 && w.aoe != 9999 && w.aoe != 9998 && w.aoe != 999 && w.aoe != 998)
        pieces[n++] = {"strikes anywhere",
                       "This attack targets a random enemy that isn't necessarily on the first rank."};
    // Declared outside the block that fills it because pieces keeps a pointer to it until the loop
    // below has printed.
    char area[100];
    if (w.aoe != 1) {
        getaoestr(w.aoe, area, sizeof area);
        pieces[n++] = {area, nullptr};
    }
    for (i32 k = 0; k < n; k++) {
        // Only the first piece moves to the column; the others follow it on the same line, with a
        // comma after each but the last.
        if (k == 0) AddBoxTab(static_cast<f32>(px(310)));
        AddBoxItem(0, "%s%s", pieces[k].text, k + 1 < n ? "," : "");
        if (pieces[k].tip) AddBoxPopup("%s", pieces[k].tip);
    }
}

void weapontable(i32 unr, const unitview& v) {
    const i32 W = px(470);
    AddBoxSpace(4);
    StartBoxEnclosure(1);
    AddBoxMode(BOX_LEFTALIGN);
    boxnewline = 0;
    const char* heads[5] = {"Weapon", "Init", "Range", "Damage", "Special"};
    const f32 cols[5] = {0, static_cast<f32>(px(150)), static_cast<f32>(px(190)), static_cast<f32>(px(230)),
                         static_cast<f32>(px(310))};
    for (i32 k = 0; k < 5; k++) {
        AddBoxTab(cols[k]);
        AddBoxItemFancy(0, "%s", heads[k]);
    }
    endline();
    // Cleared for each frame, so a slot with no weapon line, such as a spell attack, holds -1 and
    // not a weapon from an earlier unit.
    for (i32 s = 0; s < MONATTACKS; s++) {
        shownweapon[s] = -1;
        shownbonus[s] = 0;
    }
    for (i32 s = 0; s < MONATTACKS; s++) {
        i32 kind = 0, wnr = -1;
        i64 bonus = 0;
        // Another player looking at a disguised unit gets the attacks of the shown type, not the
        // real ones.
        if (v.disguised) {
            if (infohook.getmonattack) infohook.getmonattack(v.shown, s, &kind, &wnr, &bonus);
        } else if (infohook.getattack) {
            infohook.getattack(unr, s, &kind, &wnr, &bonus);
        }
        // The first slot without an attack ends the table, so attacks must be stored without gaps.
        // With both hooks unset kind stays 0 and only the headings appear.
        if (kind < 1) break;
        AddBoxAHRow(s % 2 == 0 ? 2 : 1, W);
        AddBoxTab(0);
        if (weapontypeisspell(kind))
            spellattackline(unr, kind, wnr, bonus, v.res);
        else
            weaponattackline(unr, s, kind, wnr, bonus);
        endline();
    }
    EndBoxEnclosure();
}

// Makes one table for each path from 0 to 61 in which the unit has both a known spell and a level
// above 0. Without those two hooks there is no table at all.
void spelltables(i32 unr) {
    const i32 W = px(470);
    for (i32 path = 0; path <= 61; path++) {
        if (!infohook.nofknownspells || infohook.nofknownspells(unr, path, -1) <= 0) continue;
        if (!infohook.getpathlevel || infohook.getpathlevel(unr, path) <= 0) continue;
        StartBoxEnclosure(1);
        AddBoxSpace(4);
        AddBoxMode(BOX_LEFTALIGN);
        boxnewline = 0;
        char head[100], special[100];
        snprintf(head, sizeof head, "Known %s Spells", infopathname(path));
        snprintf(special, sizeof special, "Special (memorized: %d/%d)",
                 infohook.nofactivespells ? infohook.nofactivespells(unr, path) : 0,
                 infohook.idealnofspells ? infohook.idealnofspells(unr, path) : 0);
        const char* heads[5] = {head, "Level", "Range", "Damage", special};
        const f32 cols[5] = {0, static_cast<f32>(px(150)), static_cast<f32>(px(190)), static_cast<f32>(px(230)),
                             static_cast<f32>(px(310))};
        for (i32 k = 0; k < 5; k++) {
            AddBoxTab(cols[k]);
            // A long path name would run into the level column: its heading is set smaller to fit.
            const f32 size = boxsize, room = cols[1] - static_cast<f32>(px(6));
            const f32 wide = k == 0 ? StrLength2(heads[k], size, guifontfile1) : 0;
            // At zoom 1 the room is 150 - 6 = 144, so a heading 180 wide is set at 0.8 of its
            // size. The other headings have wide at 0 and are not shrunk.
            if (wide > room) boxsize = size * room / wide;
            AddBoxItemFancy(0, "%s", heads[k]);
            // Put back at once, or the headings after it would be small as well.
            boxsize = size;
        }
        endline();
        // The list ends at the first -1 or after 40 entries.
        for (i32 e = 0; e < 40 && unit[unr].spells[e] != -1; e++) {
            const i32 spl = unit[unr].spells[e];
            const char* name = "";
            i32 spath = 0, level = 0, wnr = -1, spec = 0;
            i64 dmg = 0;
            if (!infohook.spellrow || !infohook.spellrow(spl, &name, &spath, &level, &wnr, &dmg, &spec)) continue;
            // The unit's list mixes all paths, so it is walked again for each table and only
            // matching spells are kept.
            if (spath != path) continue;
            AddBoxAHRow(e % 2 == 0 ? 2 : 1, W);
            AddBoxTab(0);
            // A star marks an active spell; the two spaces keep the other names in line with it.
            const bool active = infohook.hasactivespell && infohook.hasactivespell(unr, spl) >= 0;
            AddBoxItem(ID_SPELL + spl, active ? "* %s" : "  %s", name);
            AddBoxTab(cols[1]);
            AddBoxItem(0, "%d", level);
            bool arealine = false;
            if (wnr >= 0 && wnr < maxweapons) {
                const weaponrec& w = weapon[static_cast<size_t>(wnr)];
                AddBoxTab(cols[2]);
                AddBoxItem(0, "%d", w.range);
                AddBoxTab(cols[3]);
                printdamage(w.dt, w.dmg, static_cast<i32>(dmg));
                if (w.aoe != 1) {
                    char area[100];
                    // A negative area is a number of strikes: -3 prints "3 strikes". An area of 1
                    // prints nothing.
                    if (w.aoe < 0)
                        snprintf(area, sizeof area, "%d strikes", -w.aoe);
                    else
                        getaoestr(w.aoe, area, sizeof area);
                    AddBoxTab(cols[4]);
                    AddBoxItem(0, "%s", area);
                    arealine = true;
                }
            }
            if (spec & 4) {
                // Without an area text this has to move to the last column itself; after one it
                // follows behind a comma.
                if (!arealine) AddBoxTab(cols[4]);
                AddBoxItem(0, "%sSlow to cast", arealine ? ", " : "");
            }
            endline();
        }
        EndBoxEnclosure();
    }
}

void ritualtable(i32 cnr) {
    SetBoxSize(0.75f);
    AddBoxSpace(4);
    AddBoxMode(BOX_LEFTALIGN);
    AddBoxAHRow(0, px(470));
    AddBoxItem(0, "Rituals");
    i32 k = 0;
    // Tries each number from 1 to 999. k counts only the known ones, so the row shading alternates
    // without breaks.
    for (i32 r = 1; r <= 999; r++) {
        if (!infohook.knowsrit || !infohook.knowsrit(cnr, r)) continue;
        AddBoxAHRow(k++ % 2 == 0 ? 1 : 2, px(470));
        AddBoxItem(0, "%s", infohook.ritualname ? infohook.ritualname(r) : "");
    }
    SetBoxSize(1);
}

// The box of one frame.
void buildbox(i32 unr, i32 viewer, const unitview& v) {
    const f32 W = static_cast<f32>(px(470));
    ResetGUI();
    // With equal minimum and maximum the box keeps its width whatever the texts in it.
    SetMinBoxWidth(W);
    SetMaxBoxWidth(W);
    // The box is built anew each frame, so the scroll position is taken from what showstats2 saved
    // at the end of the last one; otherwise it would jump back.
    RestoreScrollbar(0);
    SetBoxTitle("%s", v.title);
    AddBoxMode(BOX_LEFTALIGN);
    boxnewline = 0;
    AddBoxTab(W - static_cast<f32>(px(90)));
    SetBoxSize(3 * global_zoomfactor);
    AddBoxNoClip();
    // A figure taller than 80 sprite pixels is drawn smaller, so that a dragon stays inside the box
    // instead of covering its title.
    i32 sw = 0, sh = 0;
    ReadSpriteDimensions(SPR_MONSTERS, mondata[v.shown].spr, &sw, &sh);
    AddBoxSpriteSize(0, SPR_MONSTERS, mondata[v.shown].spr, 4, sh > 80 ? sh * 50 / 80 : 50);
    AddBoxRestoreClip();
    SetBoxSize(1);
    statsgrid(unr, v);
    AddBoxSpace(4);
    itemline(unr, v);
    AddBoxSpace(4);
    // With -1 for the unit and the shown type's own bits, the ability icons are those of the type
    // it pretends to be.
    if (v.disguised)
        printabilities(-1, -1, getmonres(v.shown), 0);
    else
        printabilities(unr, -1, v.res, getben(unr));
    printbens(unr, v.res, getben(unr));
    printaffs(unr, 0);
    endline();
    weapontable(unr, v);
    if (v.spells) spelltables(unr);
    const i32 cnr = unit2com(unr);
    if (dbglevel >= 2 && cnr >= 0) ritualtable(cnr);
    AddBoxSpace(4);
    // Back to one item per line for the description and the Exit button.
    boxnewline = 1;
    // 0 means that there is no description, and then the box goes without one.
    if (const i32 d = getmondescr(v.shown); d > 0) AddBoxItemStatic2(0, W, 2, descr[d]);
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(0, " ");
    AddBoxSpace(4);
    AddBoxItem(ID_EXIT, "Exit");
    AddShortcut(ID_EXIT, ogl_esc);
    AddShortcut(ID_EXIT, ogl_ret);
    if (switch_rename) AddShortcut(ID_RENAME, 'n');
    CreateBox(-1, -1);
    (void)viewer;
}

// Does nothing unless the viewer owns the unit and it is a commander; a main commander gets a
// message instead.
void renamecommander(i32 unr, i32 viewer) {
    const i32 cnr = unit2com(unr);
    if (viewer < 0 || cnr < 0 || unit[unr].owner != viewer) return;
    if (ismaincom(unr) >= 0) {
        bulletin2(1000, "Main commander cannot be renamed");
        return;
    }
    // Editing works on a copy, so cancelling leaves the old name. The new one is cleaned before it
    // is stored and cut to the size of the field.
    char name[48];
    snprintf(name, sizeof name, "%s", com[cnr].name);
    if (!inputbox("Rename Commander", name, 48, 1)) return;
    sanitizename(name);
    snprintf(com[cnr].name, sizeof com[cnr].name, "%s", name);
}

// The ability icon of area a (the one clicked): its description, or the bless box.
void abilitybox(i32 unr, i32 a) {
    if (a < 0 || a > highestguiarea) return;
    Dbg_printf("guiarea %d\n", a);
    // The ability icons share one id, so the click is told apart by its area: the area gives the
    // popup, and the popup's text is the key for the description.
    const i32 p = guiarea[a].popup;
    if (p < 0 || p > highestpopup) return;
    char tip[600];
    snprintf(tip, sizeof tip, "%s", popup[p].text);
    Dbg_printf("popup %s\n", tip);
    // Compared letter for letter, so the tooltip must read exactly "Blessed" for the bless box to
    // open.
    if (strcmp(tip, "Blessed") == 0) {
        blessdescr(unr);
        return;
    }
    // A text without a matching description opens nothing.
    if (const i32 d = getdescrfuzzy(tip); d > 0) boxmsgtext(tip, "%s", descr[d]);
}

}  // namespace

// Returns a static buffer that the next call overwrites, so use or copy the text at once. Rank 1
// with bit 29 gives "front-"; if bit 28 is set too, "+" wins.
const char* getrankstr(i32 mnr) {
    if (!validtype(mnr)) return "no rank";
    static char out[16];
    const monrec& m = mondata[mnr];
    const char* word = m.rank == 1 ? "front" : m.rank == 0 ? "mid" : m.rank == -1 ? "back" : nullptr;
    if (!word) return "no rank";
    const u32 h = m.res[0];
    snprintf(out, sizeof out, "%s%s", word, (h >> 28 & 1u) ? "+" : (h >> 29 & 1u) ? "-" : "");
    return out;
}

// Returns 0 and leaves v untouched when the unit or its type number is out of range. Otherwise v
// is cleared, filled and 1 is returned.
i32 getunitview(i32 unr, i32 viewer, unitview* v) {
    if (unr < 0 || unr >= MAXUNITS || !validtype(unit[unr].mnr)) return 0;
    const i32 real = unit[unr].mnr, owner = unit[unr].owner;
    i32 shown = real;
    // The disguise is stored as a distance between type numbers: real type 40 with a value of 12
    // is shown as 52. The owner, and a viewer of -1, get 0 and so the real type.
    const i32 d = viewer >= 0 && viewer != owner ? getunitfx(unr, fx_disguise, 0) : 0;
    shown = real + d;
    bug2(shown < 0, "ss dop");
    // A sum past the end of the table falls back to the real type, as shown indexes mondata from
    // here on.
    if (shown >= MAXMONSTERS) shown = real;
    *v = unitview{};
    v->shown = shown;
    v->disguised = d != 0;
    const monrec& s = mondata[shown];
    const monrec& r = mondata[real];
    if (v->disguised) {
        // Both are the shown type's base value, so a disguised unit looks unhurt whatever its real
        // state.
        v->hp = v->maxhp = s.hp;
        // Adds the unit's gain or loss to the shown type's base: real base 5, now 7, shown base 4
        // gives 4 + 2 = 6. Effects stay visible while the real base stays hidden; morale works the
        // same way.
        v->mr = s.mr + (getmr(unr) - r.mr);
        v->str = s.str;
        v->morale = s.mor + (getmorale(unr) - r.mor);
        v->res = getmonres(shown);
    } else {
        v->hp = gethp(unr);
        v->maxhp = getmaxhp(unr);
        v->mr = getmr(unr);
        v->str = getstr(unr);
        v->morale = getmorale(unr);
        v->res = getres(unr);
    }
    v->armor = getarmor(unr);
    v->xp = unit[unr].xp;
    v->kills = unit[unr].kills;
    // Spells are shown at debug level 2 or more, to a viewer on the owner's team, or to anyone
    // while a fight is active.
    v->spells = dbglevel >= 2 || (viewer >= 0 && sameteam(viewer, owner)) || fightactive() ? 1 : 0;
    // showstats2 lets a click give items away or change active spells only when this is 1.
    v->owner = viewer >= 0 && viewer == owner ? 1 : 0;
    const i32 cnr = unit2com(unr);
    // A statue is named after the unit it was made from; the effect holds that unit's number plus
    // one, hence the subtraction. A commander keeps his own name but takes the shown type's.
    if (getunitfx(unr, fx_statue, 1) > 0)
        snprintf(v->title, sizeof v->title, "Statue of %s", fullunitname(getufx(unr, fx_statueof) - 1));
    else if (cnr >= 0)
        snprintf(v->title, sizeof v->title, "%s the %s", com[cnr].name, s.name);
    else
        snprintf(v->title, sizeof v->title, "%s", s.name);
    return 1;
}

// With once at 0 it runs until closed and returns -1. Otherwise it runs one frame and returns 0
// while the screen stays open, or -1 when it is closed or the unit cannot be shown.
i32 showstats2(i32 unr, i32 viewer, i32 once, i32 transfermode) {
    // released lives outside the function so that a caller running single frames keeps it between
    // calls; only a full opening clears it here.
    if (once == 0) {
        released = 0;
        FadeNow();
    }
    if (unr < 0 || unr >= MAXUNITS || unit[unr].mnr < 0) return -1;
    Dbg_printf("showstats %d/%d\n", unr, highestunit);
    ResetSavedScrollbar(0);
    for (;;) {
        unitview v;
        // Read again each frame, so an item given away or a spell changed shows in the next one.
        if (!getunitview(unr, viewer, &v)) return -1;
        buildbox(unr, viewer, v);
        i32 id = MainEvent(0, 0);
        const i32 area = gui_guiarea;  // the press kind below runs frames of its own
        handlestandardevents();
        // A frame without an event shows that the opening press is over; ids before that are
        // ignored.
        if (id == 0) released = 1;
        if (id != 0 && released) {
            // A short press acts, a long one opens information, one that dragged does nothing.
            i32 press = 1;
            if (mousekey & 1) {
                i32 moved = 0;
                const i32 held = longleftpress(&moved);
                // Movement up to 24 still counts as holding: 24 gives 2, 25 gives 0. Keys and the
                // other button skip this and stay at 1.
                press = !held ? 1 : moved <= 24 ? 2 : 0;
            }
            // Tested before the kind of press, so Exit also works when the press was long or
            // dragged. The active spells are put in order only here, after the player's changes.
            if (id == ID_EXIT) {
                if (infohook.enforceactivespells) infohook.enforceactivespells(unr);
                released = 0;
                return -1;
            }
            if (press == 0) {
                // dragged: no press
            } else if (id == ABILITYICON_ID || id == -ABILITYICON_ID) {
                abilitybox(unr, area);
            } else if (id == ID_RENAME) {
                renamecommander(unr, viewer);
            } else if (id >= ID_ITEM && id < ID_ITEM + ITEMSLOTS) {
                const i32 slot = id - ID_ITEM;
                // A long press shows the item to any viewer; a short one offers it for transfer,
                // and only to the owner.
                if (press == 2)
                    iteminfobox(unit[unr].items[slot]);
                else if (v.owner)
                    transferitem(unr, slot, transfermode);
            } else if (id <= -ID_ITEM && id > -ID_ITEM - ITEMSLOTS) {
                // The negative id names the same slot: -103 is slot 3.
                iteminfobox(unit[unr].items[-id - ID_ITEM]);
            } else if (id >= ID_SPELL && id < ID_WEAPON) {
                const i32 spl = id - ID_SPELL;
                if (press == 2) {
                    if (infohook.spellinfobox) infohook.spellinfobox(spl);
                } else if (v.owner) {
                    // A short press by the owner switches the spell: active ones are removed,
                    // others are added.
                    if (infohook.hasactivespell && infohook.hasactivespell(unr, spl) >= 0) {
                        if (infohook.removeactivespell) infohook.removeactivespell(unr, spl);
                    } else if (infohook.addactivespell) {
                        infohook.addactivespell(unr, spl);
                    }
                }
            } else if (id <= -ID_SPELL && id > -ID_WEAPON) {
                if (infohook.spellinfobox) infohook.spellinfobox(-id - ID_SPELL);
            } else if ((id >= ID_WEAPON && id < ID_WEAPON + MONATTACKS) ||
                       (id <= -ID_WEAPON && id > -ID_WEAPON - MONATTACKS)) {
                // Both signs lead to the same slot: 20002 and -20002 give 2. The arrays still hold
                // what buildbox stored for this frame.
                const i32 slot = (id > 0 ? id : -id) - ID_WEAPON;
                weaponinfobox(shownweapon[slot], shownbonus[slot]);
            }
        }
        // Must follow the event and come before the next buildbox, which restores from it.
        SaveScrollbar(0);
        if (once != 0) return 0;
    }
}

void showstats(i32 unr, i32 viewer) { showstats2(unr, viewer, 0, 0); }

// The temporary unit is laid by hand in the first free record above the table's top and put back
// as it was: newunit would take over the record of a unique type in play, draw from the table
// generator and count a unit made, and looking at a type must change nothing in the game.
void showmonstats(i32 mnr) {
    // The temporary unit belongs to the active player, so without a valid one nothing is shown.
    if (!validtype(mnr) || activeplayer < 0 || activeplayer >= MAXPLAYERS) return;
    // Parked records are skipped although they lie above the top. If no record is left, the
    // function returns without showing anything.
    i32 u = highestunit < 0 ? 0 : highestunit + 1;
    while (u < MAXUNITS && unitslotparked(u)) u++;
    if (u >= MAXUNITS) return;
    // The record, the top of the table and the random state are saved before anything is written;
    // the three are put back after the screen closes.
    const unitrec kept = unit[u];
    const i32 top = highestunit;
    const randtabstate draws = randnow();
    unitrec& r = unit[u];
    std::memset(&r, 0, sizeof r);
    r.mnr = static_cast<i16>(mnr);
    r.owner = static_cast<i16>(activeplayer);
    // After the memset these fields hold 0, which is a valid number; -1 marks them as empty. A
    // following of 0, for example, would make the unit a follower of commander 0.
    r.x = r.y = -1;
    r.following = -1;
    r.deathx = r.deathy = -1;
    r.imageof = -1;
    r.battletarget = -1;
    r.lastbx = r.lastby = -1;
    for (i16& it : r.items) it = -1;
    // A -1 in the first place ends both lists at once, so the zeros behind it are not read as
    // spells.
    r.spells[0] = r.actspells[0] = -1;
    // Raised before the hit points are worked out, so that code which stops at highestunit accepts
    // the new record.
    highestunit = u;
    playerfxchanged();
    r.hp = static_cast<i16>(getmaxhp(u));
    showstats2(u, activeplayer, 0, 0);
    unit[u] = kept;
    highestunit = top;
    // Called a second time because the table has changed back; what was worked out with the
    // temporary unit must not stay in use.
    playerfxchanged();
    randset(draws);
}
