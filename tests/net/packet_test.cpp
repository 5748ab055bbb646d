// The packet encodings as bytes on the wire, and reads past the end of a packet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/packet.h"
#include "net/transport.h"

namespace {

using bytes = std::vector<u8>;

// Runs put on a freshly started packet and returns a copy of what it wrote, so each expectation
// sees only its own bytes.
template <typename F>
bytes built(F put) {
    tcp_initslots();
    tcp_startpacket();
    put();
    return bytes(sendpacket, sendpacket + sendpacketlen);
}

// The bytes are copied to the heap because callers pass temporaries that are gone when this
// returns, while the reads come afterwards.
void receive(const bytes& b) {
    u8* body = static_cast<u8*>(std::malloc(b.size() + 1));
    std::memcpy(body, b.data(), b.size());
    tcp_setrecpacket(body, static_cast<i32>(b.size()));
}

// The first byte is either the value itself or a head: 0x81 announces two more bytes and 0x80
// four. As signed bytes those heads are -127 and -128, so these two values cannot travel in one
// byte and take the three-byte form. 300 is 0x012c, sent as 0x81, 0x2c, 0x01.
TEST(Packet, DynintsTravelInOneThreeOrFiveBytes) {
    const struct {
        i32 v;
        bytes wire;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7f}},
        {-126, {0x82}},
        {-1, {0xff}},
        {-127, {0x81, 0x81, 0xff}},
        {-128, {0x81, 0x80, 0xff}},
        {128, {0x81, 0x80, 0x00}},
        {300, {0x81, 0x2c, 0x01}},
        {32767, {0x81, 0xff, 0x7f}},
        {-32768, {0x81, 0x00, 0x80}},
        {32768, {0x80, 0x00, 0x80, 0x00, 0x00}},
        {-32769, {0x80, 0xff, 0x7f, 0xff, 0xff}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(built([&] { tcp_putdynint(c.v); }), c.wire) << c.v;
        receive(c.wire);
        EXPECT_EQ(tcp_getdynint(), c.v);
        // Nothing may be left over, or the next field of a real packet would be read from the
        // wrong place.
        EXPECT_EQ(tcp_recbufsizeleft(), 0);
    }
}

TEST(Packet, FieldsAreLittleEndianWhateverTheHost) {
    EXPECT_EQ(built([] { tcp_putshort(0x1234); }), (bytes{0x34, 0x12}));
    EXPECT_EQ(built([] { tcp_putint(-2); }), (bytes{0xfe, 0xff, 0xff, 0xff}));
    // A fixfloat is the value times 256 as a 32-bit integer: 1.5 gives 384, or 0x180, and 0.001
    // gives 0.256, which is cut to 0.
    EXPECT_EQ(built([] { tcp_putfixfloat(1.5f), tcp_putfixfloat(-1.5f), tcp_putfixfloat(0.001f); }),
              (bytes{0x80, 1, 0, 0, 0x80, 0xfe, 0xff, 0xff, 0, 0, 0, 0}));
    EXPECT_EQ(built([] { tcp_putstr("ab"); }), (bytes{'a', 'b', 0}));
    receive({0xff, 0xff, 0xff, 0x80, 1, 0, 0});
    EXPECT_EQ(tcp_getshort(), -1);
    EXPECT_EQ(tcp_getbyte(), -1);
    EXPECT_EQ(tcp_getfixfloat(), 1.5f);
    // A plain float must come back exactly; as a fixfloat, -0.1 would be -25.6 steps and lose its
    // fraction.
    receive(built([] { tcp_putfloat(-0.1f); }));
    EXPECT_EQ(tcp_getfloat(), -0.1f);
}

TEST(Packet, ReadsPastTheEndGiveDefaultsAndKeepThePosition) {
    receive({1, 2, 3});
    EXPECT_EQ(tcp_getint(), 0);
    // The failed four-byte read consumed nothing, so the short after it still starts at the first
    // byte.
    EXPECT_EQ(recpacketoffs, 0);
    EXPECT_EQ(tcp_getshort(), 0x0201);
    // One byte is left, too few for either read; the variants ending in 2 answer -1 where the
    // others answer 0.
    EXPECT_EQ(tcp_getint2(), -1);
    EXPECT_EQ(tcp_getshort2(), -1);
    EXPECT_EQ(tcp_getbyte(), 3);
    EXPECT_EQ(tcp_getbyte(), 0);
    EXPECT_EQ(tcp_peekshort(), 0);
    receive({0x81, 5});  // a dynint cut after its head
    EXPECT_EQ(tcp_getdynint(), 0);
}

TEST(Packet, StringsAreCutToTheBufferAndReadToTheirEnd) {
    const std::string sixty(60, 'x');
    receive(built([&] { tcp_putstr(sixty.c_str()), tcp_putbyte(9); }));
    char buf[48];
    tcp_getstr(buf, sizeof buf);
    EXPECT_EQ(std::string(buf), std::string(47, 'x'));
    // The reader skips the 13 characters that did not fit and the terminator too, so the next
    // field is read correctly.
    EXPECT_EQ(tcp_getbyte(), 9);
    receive({'a', 'b'});  // no terminator: the string ends with the packet
    tcp_getstr(buf, sizeof buf);
    EXPECT_STREQ(buf, "ab");
}

TEST(Packet, TerminatedAndSparseArrays) {
    const i16 a[5] = {4, 7, 0, 9, 9};
    // Sending stops after the first terminator, so the nines stay behind; with a count of 2 the
    // limit comes first and no terminator is written.
    EXPECT_EQ(built([&] { tcp_putterminatedshorts(a, 5, 0); }), (bytes{4, 0, 7, 0, 0, 0}));
    EXPECT_EQ(built([&] { tcp_putterminatedshorts(a, 2, 0); }), (bytes{4, 0, 7, 0}));
    const i16 zeros[8] = {};
    EXPECT_EQ(built([&] { tcp_putsparseshorts(zeros, 8); }), (bytes{0xff}));
    const i32 s[4] = {0, 70000, 0, -1};
    const bytes wire = built([&] { tcp_putsparseints(s, 4); });
    // Each nonzero entry goes as its index in a dynint and then its value, and an index of -1, the
    // byte 0xff, ends the list. 70000 is 0x00011170, hence 0x70, 0x11, 1, 0.
    EXPECT_EQ(wire, (bytes{1, 0x70, 0x11, 1, 0, 3, 0xff, 0xff, 0xff, 0xff, 0xff}));
    // The fives show that the reader clears entries the list does not name.
    i32 back[4] = {5, 5, 5, 5};
    receive(wire);
    tcp_getsparseints(back, 4);
    EXPECT_EQ(std::memcmp(back, s, sizeof s), 0);
    // An index outside the array is dropped with its value; a list cut short ends with the packet.
    i16 sh[2] = {3, 3};
    // Index 7 is outside the two entries, but its value must still be consumed for index 1 and its
    // 5 to be found.
    receive({7, 1, 0, 1, 5, 0});
    tcp_getsparseshorts(sh, 2);
    EXPECT_EQ(sh[0], 0);
    EXPECT_EQ(sh[1], 5);
    receive({1, 5, 0, 0x81});  // ends inside an index's dynint
    tcp_getsparseshorts(sh, 2);
    EXPECT_EQ(sh[1], 5);
}

TEST(PacketDeath, APutBeyondTheBufferStops) {
    EXPECT_DEATH(built([] {
                     // This leaves room for exactly one byte, so the first put fills the buffer
                     // and the second must stop the program. EXPECT_DEATH runs it in a child
                     // process, so the full buffer does not reach other tests.
                     tcp_sendadvance(tcp_sendbufsizeleft() - 1);
                     tcp_putbyte(1);  // exactly full: accepted
                     tcp_putbyte(1);
                 }),
                 "tcp_pb: too large packet");
}

}  // namespace
