// Fixture units for the rules about units: monster types written into the free slots at the top of
// the monster table, items into the free slots at the end of the item table, and units placed on a
// small world. Nothing depends on the values of the shipped tables; everything is put back after.
#pragma once

#include <array>
#include <cstring>
#include <initializer_list>

#include "battle/battlefield.h"
#include "world/weapon.h"
#include "battle/figures.h"
#include "world/classes.h"
#include "base/paths.h"
#include "world/players.h"
#include "world/state.h"
#include "magic/enchant.h"
#include "world/army.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/unit.h"
#include "world/rulehooks.h"
#include "world/unitbits.h"
#include "world/unithooks.h"
#include "world/worldfixture.h"

struct UnitFixture : WorldTest {
    static constexpr i32 FIRSTTYPE = 2400;   // fixture types 2400..2499
    static constexpr i32 FIRSTITEM = 180;    // fixture items 180..199
    static constexpr i32 FIRSTWEAPON = 990;  // fixture weapons 990..999

    i32 nexttype = FIRSTTYPE;
    i32 nextitem = FIRSTITEM;
    i32 nextweapon = FIRSTWEAPON;
    i32 savedhighestmonster = 0;
    i32 savedhighestitem = 0;
    std::array<itemrec, MAXITEMS - FIRSTITEM> saveditems{};
    // The hooks as the test found them (the program's start-up wiring): the recorders and stand-ins
    // a fixture registers must not outlive its test.
    worldhooks savedworldhook{};
    unithooks savedunithook{};

    void SetUp() override {
        WorldTest::SetUp();
        savedworldhook = worldhook;
        savedunithook = unithook;
        savedhighestmonster = highestmonster;
        savedhighestitem = highestitem;
        for (i32 i = FIRSTITEM; i < MAXITEMS; i++) saveditems[i - FIRSTITEM] = item[i];
        cleartypes();
        for (i32 i = FIRSTITEM; i < MAXITEMS; i++) item[i] = itemrec{};
        // The fixture's types and items count as part of their tables.
        highestmonster = MAXMONSTERS - 1;
        highestitem = MAXITEMS - 1;
        initclasses();
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            for (fxpair& b : cult[p].bless) b = {0, 0};
            cult[p].maincom = -1;
            cult[p].name[0] = 0;
            playerclass[p] = -1;
        }
        fight_active = fight_siege = fight_battlementrange = 0;
        clearbattlefield(0, 0);
        memset(ench, 0, sizeof ench);
        memset(armyhere, 0, sizeof armyhere);
        highestench = -1;
        addtestplane("Orvande", 12, 10, TERR_PLAIN);
        // Mild and snowless unless a test lays snow (ground 6).
        season = 0;
        for (i32 x = 0; x < 12; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].basetemp = 25;
    }

    void TearDown() override {
        cleartypes();
        highestmonster = savedhighestmonster;
        for (i32 i = FIRSTITEM; i < MAXITEMS; i++) item[i] = saveditems[i - FIRSTITEM];
        highestitem = savedhighestitem;
        fight_active = fight_siege = 0;
        clearbattlefield(0, 0);
        resetunits();
        resetweapons();
        worldhook = savedworldhook;
        unithook = savedunithook;
    }

    static void cleartypes() {
        for (i32 t = FIRSTTYPE; t < MAXMONSTERS; t++) memset(&mondata[t], 0, sizeof mondata[t]);
        monstertablechanged();
    }

    // A plain walking, fighting type: 10 hit points, morale 5, magic resistance 5, strength 3.
    i32 addtype(const char* name, i16 hp = 10, u64 res = 0, u64 mt = 0, std::initializer_list<monfxpair> fx = {}) {
        i32 t = nexttype++;
        monrec& m = mondata[t];
        memset(&m, 0, sizeof m);
        snprintf(m.name, sizeof m.name, "%s", name);
        m.hp = hp;
        m.mor = 5;
        m.mr = 5;
        m.str = 3;
        m.res[0] = hiword(res);
        m.res[1] = loword(res);
        m.mt[0] = hiword(mt);
        m.mt[1] = loword(mt);
        int k = 0;
        for (const monfxpair& p : fx) m.fx[k++] = p;
        monstertablechanged();
        return t;
    }

    i32 additem(std::initializer_list<itemfxpair> fx = {}, u64 res = 0, u64 aff = 0, u64 ben = 0, u64 mt = 0,
                i16 type = ITEM_MISC) {
        i32 i = nextitem++;
        itemrec& it = item[i];
        it = itemrec{};
        it.name = "fixture item";
        it.type = type;
        it.weapon = -1;
        it.res = res;
        it.aff = aff;
        it.ben = ben;
        it.mt = mt;
        int k = 0;
        for (const itemfxpair& p : fx) it.fx[k++] = p;
        return i;
    }

    // A plain piercing weapon of that range and damage.
    i32 testweapon(i32 range, i64 dmg = 3, i32 dt = dt_pierce) {
        i32 w = nextweapon++;
        weapon[w] = weaponrec{};
        snprintf(weapon[w].name, sizeof weapon[w].name, "fixture weapon %d", w);
        weapon[w].mode = 1;
        weapon[w].range = range;
        weapon[w].dt = dt;
        weapon[w].dmg = dmg;
        weapon[w].aoe = 1;
        weapon[w].next = -1;
        return w;
    }

    static void setattacks(i32 type, std::initializer_list<monattack> attacks) {
        int k = 0;
        for (const monattack& a : attacks) mondata[type].att[k++] = a;
        mondata[type].att[k] = {0, 0, 0};
    }

    // A living unit of the type at full base hit points, following nobody.
    static i32 addunit(i32 type, i32 owner, i32 x = 1, i32 y = 1) {
        i32 u = highestunit + 1;
        resetunit(u);
        unitrec& r = unit[u];
        r.mnr = static_cast<i16>(type);
        r.owner = static_cast<i16>(owner);
        r.x = x;
        r.y = y;
        r.hp = mondata[type].hp;
        r.spells[0] = r.actspells[0] = -1;  // an empty spell book, as newunit makes it
        highestunit = u;
        return u;
    }

    // A commander record whose body is unit u.
    static i32 addcommander(i32 u, const char* name = "Cmdr") {
        i32 c = highestcommander + 1;
        memset(&com[c], 0, sizeof com[c]);
        snprintf(com[c].name, sizeof com[c].name, "%s", name);
        com[c].unr = u;
        com[c].reserved = -1;
        highestcommander = c;
        return c;
    }

    // The monster table's sprite labels read from the archive and the figures' sizes measured
    // afresh, once a program: the shared tables were prepared text-only, and figures drawn in a
    // window need the labels.
    static void labelfigures() {
        static bool labelled = false;
        if (labelled) return;
        restoremonsters();
        initmonsters();
        resetmonsprdim();
        labelled = true;
    }

    static void giveitem(i32 u, i32 slot, i32 it) { unit[u].items[slot] = static_cast<i16>(it); }
    static void bless(i32 p, std::initializer_list<fxpair> pairs) {
        int k = 0;
        for (const fxpair& b : pairs) cult[p].bless[k++] = b;
        cult[p].bless[k] = {0, 0};
    }
};
