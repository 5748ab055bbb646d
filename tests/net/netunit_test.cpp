// The full unit record: what a unit and its commander look like on the wire, values that would
// not fit travelling whole, and damaged records refused with the unit table untouched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/netunit.h"
#include "net/packet.h"
#include "net/transport.h"
#include "world/unit.h"

namespace {

// Units go from slot U to the otherwise empty slot U + 1, and a commander, where there is one,
// sits in C. The fixture saves, resets and restores slots 0 to U + 1 and 0 to C, so a test that
// touches a higher slot must widen the saved arrays first.
constexpr i32 U = 5, C = 3;

struct NetUnit : ::testing::Test {
    unitrec savedunit[U + 2];
    comrec savedcom[C + 1];
    i32 savedhu = 0, savedhc = 0;
    void SetUp() override {
        std::memcpy(savedunit, unit, sizeof savedunit);
        std::memcpy(savedcom, com, sizeof savedcom);
        savedhu = highestunit, savedhc = highestcommander;
        for (i32 u = 0; u <= U + 1; u++) resetunit(u);
        // With unr at -1 no commander claims a body, so a unit is sent without one unless a test
        // sets the link itself.
        for (i32 c = 0; c <= C; c++) com[c].unr = -1;
        highestunit = U, highestcommander = C;
        unitrec& r = unit[U];
        r.mnr = 1, r.hp = 12, r.owner = 2, r.x = 40, r.y = 7, r.xp = 300, r.following = -1;
        r.spells[0] = 11, r.spells[1] = -1;
        r.items[2] = 0, r.items[5] = 17;
        r.ufx[0] = 9, r.ufxval[0] = -3;
        tcp_initslots();
    }
    void TearDown() override {
        std::memcpy(unit, savedunit, sizeof savedunit);
        std::memcpy(com, savedcom, sizeof savedcom);
        highestunit = savedhu, highestcommander = savedhc;
        tcp_setrecpacket(nullptr, 0);
    }
    // The bytes are copied out because sendpacket is one shared buffer, and the next call starts
    // it again.
    std::vector<u8> wire(i32 u) {
        tcp_startpacket();
        net_putfullunit(u);
        return std::vector<u8>(sendpacket, sendpacket + sendpacketlen);
    }
    // Makes the bytes the current packet and reads a record from them into slot u.
    i32 receive(const std::vector<u8>& b, i32 u) {
        // The extra byte keeps the allocation above zero size even for an empty b.
        u8* body = static_cast<u8*>(std::malloc(b.size() + 1));
        std::memcpy(body, b.data(), b.size());
        tcp_setrecpacket(body, static_cast<i32>(b.size()));
        return net_getfullunit(u);
    }
};

TEST_F(NetUnit, AUnitTravelsFieldForField) {
    const std::vector<u8> b = wire(U);
    // The record opens with the commander's number as four little-endian bytes, and -1 stands for
    // none.
    EXPECT_EQ(std::vector<u8>(b.begin(), b.begin() + 4), (std::vector<u8>{0xff, 0xff, 0xff, 0xff}));  // no commander
    EXPECT_EQ(b[b.size() - 2] | b[b.size() - 1] << 8, FULLUNIT_END);
    const unitrec sent = unit[U];
    // Slot U is cleared after the copy in sent is taken, so what turns up in U + 1 can only have
    // come from the bytes.
    resetunit(U);
    ASSERT_EQ(receive(b, U + 1), 1);
    const unitrec& got = unit[U + 1];
    EXPECT_EQ(got.hp, 12);
    EXPECT_EQ(got.x, 40);
    EXPECT_EQ(got.xp, 300);
    EXPECT_EQ(got.spells[0], 11);
    EXPECT_EQ(got.spells[1], -1);
    EXPECT_EQ(std::memcmp(got.items, sent.items, sizeof got.items), 0);  // item 0 and empty slots
    EXPECT_EQ(got.ufxval[0], -3);
    // Storing into a slot past the old end raises highestunit from U to U + 1.
    EXPECT_EQ(highestunit, U + 1);
}

// Bit 31 still fits a 32-bit mask while bits 40 and 63 do not; -32768 still fits a signed short
// while 40000 is above its limit of 32767.
TEST_F(NetUnit, WideValuesTravelWhole) {
    const struct {
        u64 aff, ben;
        i32 ufxval;
        bool wide;
    } cases[] = {
        {1ull << 31, 0, 5, false}, {1ull << 40 | 1, 0, 5, true}, {0, 1ull << 63, 5, true},
        {0, 0, 40000, true},       {0, 0, -32768, false},
    };
    // The length with nothing wide set is the yardstick: a value that fits must not make the
    // record longer.
    const size_t plain = wire(U).size();
    for (const auto& c : cases) {
        unit[U].aff = c.aff, unit[U].ben = c.ben, unit[U].ufxval[3] = c.ufxval;
        const std::vector<u8> b = wire(U);
        ASSERT_EQ(receive(b, U + 1), 1);
        EXPECT_EQ(unit[U + 1].aff, c.aff);
        EXPECT_EQ(unit[U + 1].ben, c.ben);
        EXPECT_EQ(unit[U + 1].ufxval[3], c.ufxval);
        EXPECT_EQ(b.size() > plain, c.wide) << c.ufxval;  // the wide tail only where needed
    }
}

TEST_F(NetUnit, ACommanderComesWithItsBody) {
    com[C].unr = U;
    std::strcpy(com[C].name, "Arvid");
    for (i32 k = 0; k < 32; k++) com[C].rituals[k] = static_cast<i16>(k + 1);  // all 32: no terminator
    const std::vector<u8> b = wire(U);
    // Unlinking the commander first means that only the record being read can set unr back to U.
    com[C].unr = -1;
    ASSERT_EQ(receive(b, U), 1);
    EXPECT_EQ(com[C].unr, U);
    EXPECT_STREQ(com[C].name, "Arvid");
    EXPECT_EQ(com[C].rituals[31], 32);
    // A second commander claiming the same body is refused and changes nothing.
    std::vector<u8> other = b;
    // The commander's number is 3 here, so its upper three bytes are zero already and changing the
    // low byte alone makes it 2.
    other[0] = C - 1;
    const unitrec before = unit[U];
    EXPECT_EQ(receive(other, U), 0);
    EXPECT_EQ(com[C - 1].unr, -1);
    EXPECT_EQ(std::memcmp(&unit[U], &before, sizeof before), 0);
}

TEST_F(NetUnit, DamagedRecordsAreRefusedWithNothingStored) {
    const std::vector<u8> good = wire(U);
    std::vector<u8> badmagic = good;
    // This flips one bit in the high byte of the closing FULLUNIT_END, leaving everything before
    // it intact.
    badmagic[badmagic.size() - 1] ^= 1;
    // Three bytes take away the two-byte end mark and the last byte of the data before it.
    const std::vector<u8> cut(good.begin(), good.end() - 3);
    std::vector<u8> badcom = good;
    badcom[0] = 0x88, badcom[1] = 0x13, badcom[2] = 0, badcom[3] = 0;  // commander 5000
    for (const auto& b : {badmagic, cut, badcom}) {
        const unitrec before = unit[U + 1];
        const i32 hu = highestunit;
        EXPECT_EQ(receive(b, U + 1), 0);
        EXPECT_EQ(std::memcmp(&unit[U + 1], &before, sizeof before), 0);
        EXPECT_EQ(highestunit, hu);
    }
    // Here the bytes are intact and the slot is what gets refused: MAXUNITS is one past the last
    // valid number.
    EXPECT_EQ(receive(good, MAXUNITS), 0);
}

}  // namespace
