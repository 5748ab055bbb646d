// Item slots by body, giving and stripping items, the hand-over order, random items and the start
// equipment of new units.
#include <gtest/gtest.h>

#include <set>

#include "base/switches.h"
#include "world/draws.h"
#include "ui/giveitem.h"
#include "world/equip.h"
#include "game/unithooks.h"
#include "world/unithooks.h"
#include "world/unitfixture.h"

namespace {

// These tests set up units on a fixture, write items straight into their slots, and then let the
// equipment rules judge, hand over or strip them. What a body can wear follows from its resistance
// bits, so most cases combine the four masks below. The random-item tests swap the item table for
// a four-row one and count draws from the table generator, because the number of draws decides
// what every later roll sees. The last test stands apart: it loads the shipped tables and checks
// that the names in the start equipment exist there.
constexpr u64 HANDS = RES_HUMANOID;
constexpr u64 LARGE = HI(4);
constexpr u64 NOITEMS = HI(11);
constexpr u64 MOUNTED = HI(15);

// Every test starts with one item of each wearable type and three misc items with different
// numbers. The inherited giveitem writes a slot without asking whether the item fits, and it hides
// the global function of that name, so a test that wants the rule itself has to write ::giveitem.
struct EquipTest : UnitFixture {
    i32 sword = 0, helmet = 0, armor = 0, gloves = 0, boots = 0, ring = 0, amulet = 0, charm = 0;

    void SetUp() override {
        UnitFixture::SetUp();
        sword = typed(ITEM_WEAPON);
        helmet = typed(ITEM_HELMET);
        armor = typed(ITEM_ARMOR);
        gloves = typed(ITEM_GAUNTLETS);
        boots = typed(ITEM_BOOTS);
        ring = typed(ITEM_MISC);
        amulet = typed(ITEM_MISC);
        charm = typed(ITEM_MISC);
        // Cleared before registration, so that a hook set by an earlier test, such as the unit
        // chooser, does not stay in place.
        unithook = {};
        registerunithooks();
    }
    void TearDown() override {
        unithook = {};
        UnitFixture::TearDown();
    }
    // Returns the number of a new item with no name and no bits, so only its type can decide where
    // it fits.
    i32 typed(i16 type) { return additem({}, 0, 0, 0, 0, type); }
    // Adds a new monster type for each call, so changing one unit's body in a test leaves the
    // other units alone.
    i32 unitwith(u64 res, i32 owner = 1) { return addunit(addtype("Body", 10, res), owner); }
};

TEST_F(EquipTest, SlotTypesFollowTheBody) {
    struct Case {
        const char* body;
        u64 res;
        // The expected item type per slot, 0 where the body has no slot. Slot 0 takes weapons (1),
        // slot 2 helmets (3), slot 5 boots (6), and slots 6 and 7 misc items (7). A mounted body
        // differs from a humanoid one only in slot 5.
        std::array<i32, 8> slots;
    } cases[] = {
        {"no items", NOITEMS | HANDS, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"large", LARGE | HANDS, {1, 0, 0, 0, 0, 0, 7, 7}},
        {"humanoid", HANDS, {1, 0, 3, 4, 5, 6, 7, 7}},
        {"mounted", HANDS | MOUNTED, {1, 0, 3, 4, 5, 0, 7, 7}},
        {"mounted alone counts as hands", MOUNTED, {1, 0, 3, 4, 5, 0, 7, 7}},
        {"beast", 0, {0, 0, 0, 0, 0, 0, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        i32 t = addtype(c.body, 10, c.res);
        i32 u = addunit(t, 1);
        // A bare beast has just the two misc slots. When it still reports the slots of type t, the
        // answer must come from the second argument.
        i32 beast = addunit(addtype("beast", 10, 0), 1);
        for (i32 s = 0; s < 8; s++) {
            EXPECT_EQ(equipslottype(u, -1, s), c.slots[s]) << "slot " << s;
            // A form about to be taken is read from that type, not from the unit.
            EXPECT_EQ(equipslottype(beast, t, s), c.slots[s]) << "slot " << s;
        }
    }
    // An invalid unit, or a slot outside 0 to 7, has type 0, the same answer as a missing slot.
    EXPECT_EQ(equipslottype(-1, -1, 0), 0);
    EXPECT_EQ(equipslottype(0, -1, 8), 0);
    EXPECT_EQ(equipslottype(0, -1, -1), 0);
}

TEST_F(EquipTest, AnItemWornCanGiveTheBodyItsSlots) {
    // The body has no hands, so the item must fit a misc slot first. Once worn, its own bits count
    // for the body and the weapon slot opens.
    i32 gauntlet = additem({}, HANDS, 0, 0, 0, ITEM_MISC);  // a charm that gives hands
    i32 u = unitwith(0);
    EXPECT_EQ(equipslottype(u, -1, 0), 0);
    ::giveitem(u, gauntlet);
    EXPECT_EQ(equipslottype(u, -1, 0), ITEM_WEAPON);
}

// The last argument counts filled slots from 0 and passes over empty ones. The ring in slot 6 is
// therefore number 1 of any type (-1), but number 0 among misc items.
TEST_F(EquipTest, GetItemCountsFilledSlotsOfTheType) {
    i32 u = unitwith(HANDS);
    UnitFixture::giveitem(u, 0, sword);
    UnitFixture::giveitem(u, 6, ring);
    EXPECT_EQ(getitem(u, -1, 0), sword);
    EXPECT_EQ(getitem(u, -1, 1), ring);
    EXPECT_EQ(getitem(u, -1, 2), -1);
    EXPECT_EQ(getitem(u, ITEM_WEAPON, 0), sword);
    EXPECT_EQ(getitem(u, ITEM_WEAPON, 1), -1);
    EXPECT_EQ(getitem(u, ITEM_MISC, 0), ring);
    EXPECT_EQ(getitem(u, -1, -1), -1);
    EXPECT_EQ(getitem(-1, -1, 0), -1);
}

TEST_F(EquipTest, GivingFindsAnEmptyFittingSlotOrForcesTheFirstFitting) {
    struct Case {
        const char* what;
        u64 res;
        std::initializer_list<std::pair<i32, i32>> worn;  // slot, item index below
        i32 give;                                         // item index
        // Force replaces a worn item only when no fitting slot is free. With 6 and 7 both filled
        // the charm pushes out the ring in slot 6; with 7 still empty it goes there and the ring
        // stays. Force does not help a body that has no slots.
        i32 force;
        i32 slot;
    };
    // Item indices: 0 sword, 1 helmet, 2 boots, 3 ring, 4 amulet, 5 charm.
    const Case cases[] = {
        {"knight takes a helmet", HANDS | MOUNTED, {}, 1, 0, 2},
        {"knight has no boot slot", HANDS | MOUNTED, {}, 2, 0, -1},
        {"giant takes a sword", LARGE | HANDS, {}, 0, 0, 0},
        {"giant takes a ring", LARGE | HANDS, {}, 3, 0, 6},
        {"giant's second ring", LARGE | HANDS, {{6, 3}}, 4, 0, 7},
        {"giant wears no helmet", LARGE | HANDS, {}, 1, 0, -1},
        {"nothing on a body without items", NOITEMS | HANDS, {}, 3, 1, -1},
        {"third misc item", HANDS, {{6, 3}, {7, 4}}, 5, 0, -1},
        {"third misc item by force", HANDS, {{6, 3}, {7, 4}}, 5, 1, 6},
        {"force uses a free slot first", HANDS, {{6, 3}}, 5, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const i32 items[] = {sword, helmet, boots, ring, amulet, charm};
        i32 u = unitwith(c.res);
        for (auto [slot, k] : c.worn) UnitFixture::giveitem(u, slot, items[k]);
        EXPECT_EQ(giveitem2(u, items[c.give], c.force), c.slot);
        if (c.slot >= 0) {
            EXPECT_EQ(unit[u].items[c.slot], items[c.give]);
        }
        // The item must turn up exactly once after a success and nowhere after a refusal, which
        // also catches a copy written to a second fitting slot.
        i32 n = 0;
        for (i16 it : unit[u].items) n += it == items[c.give];
        EXPECT_EQ(n, c.slot >= 0 ? 1 : 0);
    }
    // A bad unit, or an item number of -1 or MAXITEMS, is refused with -1, the same result as
    // finding no room.
    EXPECT_EQ(giveitem2(-1, ring, 0), -1);
    EXPECT_EQ(giveitem2(0, -1, 0), -1);
    EXPECT_EQ(giveitem2(0, MAXITEMS, 0), -1);
}

TEST_F(EquipTest, GivingByNameUsesTheTable) {
    i32 u = unitwith(HANDS);
    // The lookup ignores case. The 0 is the slot that was filled, not the item's number.
    EXPECT_EQ(giveitembyname(u, "fire brand"), 0);
    EXPECT_EQ(unit[u].items[0], itemname2nbr("Fire Brand"));
}

TEST_F(EquipTest, EnforceItemsStripsWhatTheNewBodyCannotWear) {
    i32 u = unitwith(HANDS);
    for (auto [slot, it] : {std::pair{0, sword}, {2, helmet}, {5, boots}, {6, ring}})
        UnitFixture::giveitem(u, slot, it);
    EXPECT_EQ(enforceitems(u), 0);
    // Changing the type leaves the items where they are, so the record is inconsistent until
    // enforceitems runs. It returns how many items it took: sword, helmet and boots make 3, while
    // the ring stays because a beast keeps its misc slots.
    unit[u].mnr = static_cast<i16>(addtype("Beast form", 10, 0));
    EXPECT_EQ(enforceitems(u), 3);
    std::array<i16, 8> expect{-1, -1, -1, -1, -1, -1, static_cast<i16>(ring), -1};
    EXPECT_EQ(std::to_array(unit[u].items), expect);
    unit[u].mnr = static_cast<i16>(addtype("Spirit", 10, NOITEMS));
    EXPECT_EQ(enforceitems(u), 1);
    EXPECT_EQ(getitem(u, -1, 0), -1);
    // An item in a slot of another type (a corrupt record) goes too.
    i32 v = unitwith(HANDS);
    // Slot 2 is for helmets, so the ring is stripped although the body has misc slots free; it is
    // not moved to one of them.
    UnitFixture::giveitem(v, 2, ring);
    EXPECT_EQ(enforceitems(v), 1);
    EXPECT_EQ(enforceitems(-1), 0);
}

TEST_F(EquipTest, RemovingItems) {
    i32 stone = additem({}, RES_EXTRALIFE, 0, 0, 0, ITEM_MISC);
    i32 u = unitwith(HANDS);
    UnitFixture::giveitem(u, 0, sword);
    UnitFixture::giveitem(u, 6, ring);
    UnitFixture::giveitem(u, 7, stone);
    // The removals return the slot they emptied, or -1 when nothing matched. The search is by a
    // property of the item, so the ring in slot 6 is passed over and the stone in slot 7 goes.
    EXPECT_EQ(removeitemwithres(u, hiword(RES_EXTRALIFE), 0), 7);
    EXPECT_EQ(unit[u].items[7], -1);
    EXPECT_EQ(removeitemwithres(u, hiword(RES_EXTRALIFE), 0), -1);
    EXPECT_EQ(unithasitem(u, ring), 1);
    EXPECT_EQ(removeitem(u, ring), 6);
    EXPECT_EQ(unithasitem(u, ring), 0);
    EXPECT_EQ(removeitem(u, ring), -1);
    EXPECT_EQ(removeitem(-1, sword), -1);
    EXPECT_EQ(removeitem(u, -1), -1);
    EXPECT_EQ(unithasitem(u, -1), 0);
    EXPECT_EQ(unithasitem(-1, sword), 0);
}

// Shared between pickunit and the hand-over test: the test sets the answer and clears the count
// before each transfer.
i32 chosen = -1;
i32 choosercalls = 0;
// Stands in for the player's choice of a receiver. It ignores its arguments and counts its calls,
// so a test can tell whether the question was asked at all.
i32 pickunit(const char*, i32, i32, i32, i32) {
    choosercalls++;
    return chosen;
}

TEST_F(EquipTest, HandingAnItemOverNeedsTheSameOwnerAndAFreeSlot) {
    i32 cursed = additem({}, RES_CURSED, 0, 0, 0, ITEM_MISC);
    unithook.chooseunit = pickunit;
    switch_textonly = 1;  // the cursed-item notice is printed
    struct Case {
        const char* what;
        // Here item is the giver's slot, not an item number: 6 holds the ring and 7 the cursed
        // item.
        i32 item, target;  // target: 0 the giver, 1 a friend, 2 a full friend, 3 an enemy, -1 cancel
        bool moved;
    } cases[] = {
        {"to a friend", 6, 1, true},       {"to oneself", 6, 0, true},  {"friend has no room", 6, 2, false},
        {"to another owner", 6, 3, false}, {"cancelled", 6, -1, false}, {"cursed", 7, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units are made anew for each case, since a transfer changes the slots of both sides. The
        // items from SetUp stay valid.
        resetunits();
        i32 giver = unitwith(HANDS);
        i32 friend_ = unitwith(HANDS);
        i32 full = unitwith(HANDS);
        i32 enemy = unitwith(HANDS, 2);
        UnitFixture::giveitem(giver, 6, ring);
        if (c.item == 7) UnitFixture::giveitem(giver, 7, cursed);
        UnitFixture::giveitem(full, 6, amulet);
        UnitFixture::giveitem(full, 7, charm);
        const i32 targets[] = {giver, friend_, full, enemy};
        chosen = c.target < 0 ? -1 : targets[c.target];
        choosercalls = 0;
        // Read before the transfer, because afterwards the slot may be empty.
        i32 it = unit[giver].items[c.item];
        // The order's check refuses a cursed item and another owner's unit; room is the giving's.
        const char* why = giveitemcheck(giver, c.item, chosen);
        // A full friend and a cancelled choice both pass this check, yet neither moves the item.
        EXPECT_EQ(why == nullptr, c.item != 7 && c.target != 3) << (why ? why : "");
        transferitem(giver, c.item, 0);
        // A cursed item is refused before the chooser is called, so no receiver is asked for.
        EXPECT_EQ(choosercalls, c.item == 7 ? 0 : 1);
        // Giving to oneself also counts as moved: the ring leaves slot 6 and lands in slot 7.
        EXPECT_EQ(unit[giver].items[c.item] == it, !c.moved);
        if (c.moved) {
            EXPECT_EQ(unithasitem(chosen, it), 1);
        }
        if (c.target == 0 && c.moved) {  // into the other misc slot
            EXPECT_EQ(unit[giver].items[7], it);
        }
    }
    switch_textonly = 0;
}

// Random items drawn from a table of four: a common, a rare, a unique and a never-random misc item.
struct RandomItemTest : EquipTest {
    std::array<itemrec, MAXITEMS> savedtable{};
    i32 savedhighest = 0;
    void SetUp() override {
        EquipTest::SetUp();
        // Saved after the base SetUp, so the copy includes the items added there. TearDown puts it
        // back before the base class cleans up.
        savedtable = item;
        savedhighest = highestitem;
        const i16 rarities[] = {RARITY_COMMON, RARITY_RARE, RARITY_UNIQUE, RARITY_NEVER};
        for (i32 i = 0; i < 4; i++) {
            item[i] = itemrec{};
            item[i].name = "drawn";
            item[i].type = ITEM_MISC;
            item[i].weapon = -1;
            item[i].rarity = rarities[i];
        }
        // The rows above 3 keep their contents; the lower highest number is what keeps them out of
        // the draw.
        highestitem = 3;
    }
    void TearDown() override {
        item = savedtable;
        highestitem = savedhighest;
        EquipTest::TearDown();
    }
    // Collects the results in a set, so the tests compare which items can come up and not how
    // often. The 300 tries give every eligible item ample chance to appear.
    std::set<i32> drawn(i32 rarechance, i32 times = 300) {
        std::set<i32> s;
        for (i32 i = 0; i < times; i++) s.insert(randomitem(-1, rarechance));
        return s;
    }
};

TEST_F(RandomItemTest, RarityNeedsTheRareRoll) {
    RANDOMIZE(7);
    EXPECT_EQ(drawn(0), (std::set<i32>{0}));
    // A certain rare roll adds the rare and the unique item but does not shut out the common one.
    // Item 3 stays out at either chance.
    EXPECT_EQ(drawn(100), (std::set<i32>{0, 1, 2}));
}

TEST_F(RandomItemTest, AUniqueItemCarriedByALivingUnitIsNotDrawn) {
    i32 bearer = unitwith(HANDS);
    UnitFixture::giveitem(bearer, 6, 2);
    RANDOMIZE(11);
    EXPECT_EQ(drawn(100), (std::set<i32>{0, 1}));
    // The item is still in the dead bearer's slot, but only a living bearer keeps a unique item
    // out of the draw.
    unit[bearer].hp = 0;
    EXPECT_EQ(drawn(100), (std::set<i32>{0, 1, 2}));
}

TEST_F(RandomItemTest, ATypeWithoutItemsGivesUpAfterTenThousandDraws) {
    RANDOMIZE(3);
    randstate s = saverand();
    EXPECT_EQ(randomitem(ITEM_MISSILE, 100), -1);
    // One draw comes before the search and 10001 go to picks that fail, 10002 in all. The table
    // holds only misc items, so no pick can match.
    EXPECT_EQ(drawssince(s), 1 + 10001);
}

TEST_F(RandomItemTest, GiveRandomItemAlwaysRollsTheChance) {
    i32 u = unitwith(HANDS);
    randstate s = saverand();
    EXPECT_EQ(giverandomitem(u, -1, 0, 0), -1);
    // A chance of 0 still costs its draw, so the later random sequence does not depend on the
    // chance. An invalid unit returns before drawing.
    EXPECT_EQ(drawssince(s), 1);
    s = saverand();
    EXPECT_EQ(giverandomitem(-1, -1, 100, 0), -1);
    EXPECT_EQ(drawssince(s), 0);
    // The 0 is the number of the item given, the common one, as the rare chance is 0. It went into
    // slot 6.
    EXPECT_EQ(giverandomitem(u, -1, 100, 0), 0);
    EXPECT_EQ(unit[u].items[6], 0);
}

TEST_F(RandomItemTest, EveryNewUnitRollsItsItemChances) {
    struct Case {
        i32 owner;
        long draws;
    } cases[] = {{1, 3}, {16, 4}};
    for (const Case& c : cases) {
        // The type and the unit are made before the state is saved, so the count covers
        // equipnewunit alone. Owner 16 costs one draw more than owner 1.
        i32 u = addunit(addtype("Plain", 10, HANDS), c.owner);
        randstate s = saverand();
        equipnewunit(u);
        EXPECT_EQ(drawssince(s), c.draws) << "owner " << c.owner;
    }
    randstate s = saverand();
    equipnewunit(-1);
    equipnewunit(highestunit + 1);
    EXPECT_EQ(drawssince(s), 0);
}

TEST_F(EquipTest, NamedMonstersGetTheirArtefactsWhoeverElseHasThem) {
    i32 oblivion = itemname2nbr("Oblivion"), reign = itemname2nbr("Hell's Reign");
    i32 duke = addtype("Duke of Hell", 10, HANDS);
    i32 first = addunit(duke, 1);
    equipnewunit(first);
    // The first duke is alive and already carries both artefacts when the second is equipped, so a
    // named monster's own items are not held back by another bearer.
    i32 second = addunit(duke, 2);
    equipnewunit(second);
    for (i32 u : {first, second}) {
        EXPECT_EQ(unithasitem(u, oblivion), 1);
        EXPECT_EQ(unit[u].items[0], reign);
    }
    // The name is matched exactly.
    i32 lower = addunit(addtype("duke of hell", 10, HANDS), 1);
    equipnewunit(lower);
    EXPECT_EQ(unithasitem(lower, oblivion), 0);
}

TEST_F(EquipTest, TheFourRidersAreToldApartByPosition) {
    // The four types share a name and are added one after another, so t0 + k is the k-th rider.
    // The second one expects none of the three artefacts.
    i32 t0 = addtype("Apocalyptic Rider", 10, HANDS);
    for (i32 k = 1; k < 4; k++) addtype("Apocalyptic Rider", 10, HANDS);
    const char* expect[] = {"Sword of War", nullptr, "Balances of Famine", "Soul Scythe"};
    for (i32 k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        i32 u = addunit(t0 + k, 1);
        equipnewunit(u);
        // All three artefacts are checked for each rider, so one that received another's would
        // fail too.
        for (const char* n : {"Sword of War", "Balances of Famine", "Soul Scythe"})
            EXPECT_EQ(unithasitem(u, itemname2nbr(n)), expect[k] && std::strcmp(n, expect[k]) == 0 ? 1 : 0) << n;
    }
}

TEST_F(EquipTest, StartItemCodesNameItems) {
    // The value of each effect is an item number. The number in the code is not the slot: codes 3
    // and 4 fill the misc slots 6 and 7 in that order.
    i32 t = addtype("Armed", 10, HANDS, 0, {{fx_startitem1, sword}, {fx_startitem3, ring}, {fx_startitem4, amulet}});
    i32 u = addunit(t, 1);
    equipnewunit(u);
    EXPECT_EQ(unit[u].items[0], sword);
    EXPECT_EQ(unit[u].items[6], ring);
    EXPECT_EQ(unit[u].items[7], amulet);
}

}  // namespace

namespace {

// Every artefact of the start-equipment table is an item of the table, and every type name is a
// shipped monster type.
TEST(StartEquipmentTable, NamesItemsAndTypesThatExist) {
    // There is no fixture here, so the tables must be loaded before any name is looked up.
    preparetables();
    for (const namedequipment& row : namedtypes) {
        for (const char* it : row.items) {
            if (it) {
                EXPECT_GE(itemname2nbr(it), 0) << it;
            }
        }
        for (const char* n : row.names) {
            if (!n) continue;
            bool found = false;
            // Compared with case, as the equipment rule matches monster names exactly.
            for (i32 m = 0; m <= highestmonster && !found; m++) found = std::strcmp(mondata[m].name, n) == 0;
            EXPECT_TRUE(found) << n;
        }
        for (const randomstep& s : row.random) {
            if (s.type != 0) {
                EXPECT_TRUE(s.type == ITEM_MISC || s.type == ITEM_WEAPON);
            }
        }
    }
    // The riders' artefacts are looked up by name in the tests above, where a missing one would
    // only show as an item not worn.
    for (const char* it : {"Sword of War", "Balances of Famine", "Soul Scythe"}) EXPECT_GE(itemname2nbr(it), 0) << it;
}

}  // namespace
