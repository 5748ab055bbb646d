// The server's requests during a turn, handled in this process: each change for the awaited slot
// is applied when it comes from the connection that holds the slot, and refused, with the world
// unchanged, from any other connection.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/encode.h"
#include "base/switches.h"
#include "net/netunit.h"
#include "net/socket.h"
#include "net/packet.h"
#include "net/server.h"
#include "net/transport.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/unit.h"

namespace {

using bytes = std::vector<u8>;

struct wirebuf {
    bytes b;
    wirebuf& s(int v) { return b.push_back(static_cast<u8>(v)), b.push_back(static_cast<u8>(v >> 8)), *this; }
    wirebuf& i(int v) {
        u8 q[4];
        putpclongword(static_cast<u32>(v), q);
        b.insert(b.end(), q, q + 4);
        return *this;
    }
};

struct Requests : ::testing::Test {
    i32 savedx = 0, savedy = 0, savedhu = 0, savedmode = 0, savedwait = 0, savedchecks = 0;
    cultrec savedcult[2];
    i16 savedctrl[2];
    unitrec savedunit;
    squarerec savedsq[2];
    void SetUp() override {
        static bool once = [] {
            tcp_init(1);  // the send thread takes the answers; nothing is connected
            tcp_deinit();
            return true;
        }();
        (void)once;
        tcp_initslots();
        savedx = worldxsize, savedy = worldysize, savedhu = highestunit;
        // The server's self-check walks the game's tables, which this test does not load.
        savedchecks = switch_nochecks, switch_nochecks = 1;
        savedmode = servermode, savedwait = serverwaitfor;
        std::memcpy(savedcult, cult, sizeof savedcult);
        std::memcpy(savedctrl, controller, sizeof savedctrl);
        savedunit = unit[0];
        savedsq[0] = square[2][2], savedsq[1] = square[3][3];
        worldxsize = worldysize = 10;
        controller[0] = controller[1] = CONTROLLER_HUMAN;
        cult[0].connbr = 0, cult[1].connbr = 1;
        cult[0].team = 1, cult[1].team = 2;
        servermode = SMODE_PLAYING, serverwaitfor = 0;
        resetunit(0);
        unit[0].owner = 0, unit[0].hp = 10, unit[0].mnr = 1, unit[0].x = 2, unit[0].y = 2;
        highestunit = 0;
    }
    void TearDown() override {
        worldxsize = savedx, worldysize = savedy, highestunit = savedhu;
        switch_nochecks = savedchecks;
        servermode = savedmode, serverwaitfor = savedwait;
        std::memcpy(cult, savedcult, sizeof savedcult);
        std::memcpy(controller, savedctrl, sizeof savedctrl);
        unit[0] = savedunit;
        square[2][2] = savedsq[0], square[3][3] = savedsq[1];
        tcp_setrecpacket(nullptr, 0);
    }
    bytes state() const {
        bytes b;
        auto add = [&](const void* p, size_t n) {
            b.insert(b.end(), static_cast<const u8*>(p), static_cast<const u8*>(p) + n);
        };
        add(&cult[0], sizeof cult[0]);
        add(&unit[0], sizeof unit[0]);
        add(&square[2][2], sizeof(squarerec));
        add(&square[3][3], sizeof(squarerec));
        return b;
    }
    void request(const bytes& body, i32 con) {
        u8* p = static_cast<u8*>(std::malloc(body.size()));
        std::memcpy(p, body.data(), body.size());
        tcp_setrecpacket(p, static_cast<i32>(body.size()));
        serverhandle(con);
    }
};

TEST_F(Requests, ChangesForASlotComeOnlyFromItsConnection) {
    const struct {
        const char* name;
        bytes body;
    } cases[] = {
        {"riches",
         [] {
             wirebuf w{{43}};
             w.s(0);
             for (int k = 0; k < 13; k++) w.i(1000 + k);
             return w.b;
         }()},
        {"blessings",
         [] {
             wirebuf w{{47}};
             w.s(0).s(3);
             for (int k = 0; k < 16; k++) w.i(k + 1);
             return w.s(2).b;
         }()},
        {"recruitment offer", [] { return wirebuf{{55}}.s(0).s(5).b; }()},
        {"units",
         [] {
             // Slot 0's unit 0 with more experience, as a summoning would report it.
             const i16 xp = unit[0].xp;
             unit[0].xp = 77;
             tcp_startpacket();
             tcp_putbyte(41);
             tcp_putshort(0);
             tcp_putint(0);
             net_putfullunit(0);
             tcp_putint(-1);
             unit[0].xp = xp;
             return bytes(sendpacket, sendpacket + sendpacketlen);
         }()},
        {"move", [] { return wirebuf{{27}}.s(3).s(3).i(0).s(4).i(-1).b; }()},
        {"square",
         [] {
             wirebuf w{{39}};
             w.s(0).s(3).s(3).s(100).i(7);
             for (int k = 0; k < 5; k++) w.s(k + 1);
             return w.s(0).s(0).b;
         }()},
    };
    for (const auto& c : cases) {
        cult[0].shopnbr[5] = 4;
        const bytes before = state();
        request(c.body, 1);  // slot 1's connection acting for slot 0
        EXPECT_EQ(state(), before) << c.name;
        request(c.body, 0);
        EXPECT_NE(state(), before) << c.name;
        // Slot 0's own connection, while slot 0 is not awaited, changes nothing either.
        TearDown();
        SetUp();
        cult[0].shopnbr[5] = 4;
        serverwaitfor = 1;
        const bytes idle = state();
        request(c.body, 0);
        EXPECT_EQ(state(), idle) << c.name;
        TearDown();
        SetUp();
    }
}

// Units the server's own rules placed go to the human clients as packet 42: the living units of
// the owner on the square, and nothing from a client or for an empty square.
TEST_F(Requests, UnitsPlacedByTheServerAreSentToTheClients) {
    const i32 savedserver = switch_server, savedclient = switch_client;
    const unitrec more[2] = {unit[1], unit[2]};
    for (i32 u : {1, 2}) {
        resetunit(u);
        unit[u] = unit[0];
    }
    unit[1].hp = 0;     // dead
    unit[2].owner = 1;  // another owner
    highestunit = 2;
    const i32 savedcon = highestcon;
    highestcon = 1;  // the two human slots' connections, open
    int pairs[2][2];
    const int savedfd[2] = {new_fd[0], new_fd[1]};
    for (int k = 0; k < 2; k++) {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pairs[k]), 0);
        new_fd[k] = pairs[k][0];
    }
    auto sent = [&](i32 x, i32 y, i32 owner) {
        sendpacketlen = 0;
        serversendunitsinsquare(x, y, owner);
        return sendpacketlen;
    };
    switch_server = 0;
    EXPECT_EQ(sent(2, 2, 0), 0) << "not a server";
    switch_server = 1, switch_client = 0;
    EXPECT_EQ(sent(-1, 2, 0), 0);
    EXPECT_EQ(sent(3, 3, 0), 0) << "nobody there";
    ASSERT_GT(sent(2, 2, 0), 0);
    tcp_setrecpacket(static_cast<u8*>(std::malloc(sendpacketlen)), sendpacketlen);
    std::memcpy(recpacket, sendpacket, sendpacketlen);
    EXPECT_EQ(tcp_getbyte(), 42);
    EXPECT_EQ(tcp_getshort(), 0);
    EXPECT_EQ(tcp_getint(), 0);
    unit[0].hp = 1;
    ASSERT_EQ(net_getfullunit(0), 1);
    EXPECT_EQ(unit[0].hp, 10);
    EXPECT_EQ(tcp_getint(), -1) << "only the living unit of that owner";
    EXPECT_GT(sent(2, 2, -1), 0);
    switch_server = savedserver, switch_client = savedclient;
    highestcon = savedcon;
    for (int k = 0; k < 2; k++) {
        new_fd[k] = savedfd[k];
        close(pairs[k][0]);
        close(pairs[k][1]);
    }
    unit[1] = more[0], unit[2] = more[1];
}

}  // namespace

// A new unit reported by the awaited slot's own client lies in the table or right after its end;
// a number further on is refused before anything is read, so no scan of the table grows by it.
TEST_F(Requests, NewUnitsGrowTheTableOneRecordAtATime) {
    const struct {
        i32 u;
        bool taken;
    } cases[] = {{1, true}, {2, false}, {80000, false}};
    for (const auto& c : cases) {
        const unitrec before = unit[c.u];
        unit[c.u] = unit[0];
        unit[c.u].xp = 55;
        tcp_startpacket();
        tcp_putbyte(41);
        tcp_putshort(0);
        tcp_putint(c.u);
        net_putfullunit(c.u);
        tcp_putint(-1);
        const bytes body(sendpacket, sendpacket + sendpacketlen);
        unit[c.u] = before;
        request(body, 0);
        EXPECT_EQ(highestunit, c.taken ? c.u : 0) << c.u;
        EXPECT_EQ(unit[c.u].xp == 55, c.taken) << c.u;
        unit[c.u] = before;
        highestunit = 0;
    }
}

// A living unit a client reports is its own, or one its rituals summon for a slot that no warlord
// holds; a unique monster its summoning took may come from another warlord on another plane. Any
// other record is refused with the table as it was, and the rest of the request is not read.
TEST_F(Requests, UnitsAreTheSendersOrSummonedForNoWarlord) {
    constexpr i32 UNIQUE = 2400;  // a free type number, made unique for this test
    const monrec savedtype = mondata[UNIQUE];
    const planerec savedplanes[2] = {plane[0], plane[1]};
    const i32 savedhp = highestplane;
    const unitrec more[2] = {unit[1], unit[2]};
    mondata[UNIQUE].fx[0] = {fx_unique, 1}, mondata[UNIQUE].fx[1] = {0, 0};
    plane[0] = {"west", 0, 0, 5, 10}, plane[1] = {"east", 5, 0, 5, 10};
    highestplane = 1;
    const struct {
        const char* name;
        i32 owner, hp;
        i32 heldby, mnr, x;  // the unit already in slot 1: its owner (-1 a free slot), type, column
        bool taken;
    } cases[] = {
        {"a new unit of the sender", 0, 10, -1, 1, 0, true},
        {"a summon whose control failed, the independents'", 16, 10, -1, 1, 0, true},
        {"a demon whose control failed, the special monsters'", 17, 10, -1, 1, 0, true},
        {"horrors sent at a square", 18, 10, -1, 1, 0, true},
        {"a new unit of another warlord", 1, 10, -1, 1, 0, false},
        {"a new unit of no slot", 21, 10, -1, 1, 0, false},
        {"a living unit of nobody", -1, 10, -1, 1, 0, false},
        {"another warlord's unit killed", 1, 0, 1, 1, 4, true},
        {"another warlord's unit made the sender's", 0, 10, 1, 1, 4, false},
        {"a unique monster summoned from another plane", 0, 10, 1, UNIQUE, 7, true},
        {"a unique monster on the same plane", 0, 10, 1, UNIQUE, 4, false},
        {"a unique monster given to another warlord", 2, 10, 1, UNIQUE, 7, false},
    };
    for (const auto& c : cases) {
        resetunit(1), resetunit(2);
        highestunit = 0;
        if (c.heldby >= 0) {
            unit[1] = unit[0];
            unit[1].owner = static_cast<i16>(c.heldby), unit[1].mnr = static_cast<i16>(c.mnr), unit[1].x = c.x;
            highestunit = 1;
        }
        const unitrec held = unit[1];
        // The record, and an honest one of the sender's after it.
        unit[1] = unit[0];
        unit[1].owner = static_cast<i16>(c.owner), unit[1].hp = static_cast<i16>(c.hp);
        unit[1].mnr = static_cast<i16>(c.mnr), unit[1].xp = 55;
        unit[2] = unit[0];
        unit[2].xp = 66;
        tcp_startpacket();
        tcp_putbyte(41);
        tcp_putshort(0);
        for (i32 u : {1, 2}) {
            tcp_putint(u);
            net_putfullunit(u);
        }
        tcp_putint(-1);
        const bytes body(sendpacket, sendpacket + sendpacketlen);
        unit[1] = held, unit[2] = more[1];
        const i32 high = highestunit;
        request(body, 0);
        if (c.taken) {
            EXPECT_EQ(unit[1].xp, 55) << c.name;
            EXPECT_EQ(unit[1].owner, c.owner) << c.name;
            EXPECT_EQ(unit[2].xp, 66) << c.name;
            EXPECT_EQ(highestunit, 2) << c.name;
        } else {
            EXPECT_EQ(std::memcmp(&unit[1], &held, sizeof held), 0) << c.name;
            EXPECT_EQ(highestunit, high) << c.name;
            EXPECT_NE(unit[2].xp, 66) << c.name << ": the rest of the request is not read";
        }
    }
    mondata[UNIQUE] = savedtype;
    plane[0] = savedplanes[0], plane[1] = savedplanes[1];
    highestplane = savedhp;
    unit[1] = more[0], unit[2] = more[1];
}

// Squares, owners and grounds out of range drop the request with the world unchanged; the same
// request in range changes it.
TEST_F(Requests, FieldsOutOfRangeChangeNothing) {
    const planerec savedplane = plane[0];
    const i32 savedhp = highestplane;
    plane[0] = {"all", 0, 0, 10, 10};
    highestplane = 0;
    const auto sq = [](int x, int y, int owner) {
        wirebuf w{{39}};
        w.s(0).s(x).s(y).s(100).i(7);
        for (int k = 0; k < 5; k++) w.s(k + 1);
        return w.s(owner).s(0).b;
    };
    const struct {
        const char* name;
        bytes bad, good;
    } cases[] = {
        {"a move off the map", wirebuf{{27}}.s(3).s(30000).i(0).s(4).i(-1).b,
         wirebuf{{27}}.s(3).s(3).i(0).s(4).i(-1).b},
        {"a square off the map", sq(3, 10, 0), sq(3, 3, 0)},
        {"a square's owner beyond the slots", sq(3, 3, 21), sq(3, 3, 20)},
        {"a square's owner below the slots", sq(3, 3, -5), sq(3, 3, 1)},
        {"a ground beyond the grounds", wirebuf{{57}}.s(0).s(3).s(3).s(17).b, wirebuf{{57}}.s(0).s(3).s(3).s(16).b},
        {"a ground off the map", wirebuf{{57}}.s(0).s(3).s(-1).s(5).b, wirebuf{{57}}.s(0).s(3).s(3).s(5).b},
        {"a scried square off the map ends the list", wirebuf{{31}}.s(0).s(12).s(3).s(3).s(3).s(-1).s(-1).b,
         wirebuf{{31}}.s(0).s(3).s(3).s(-1).s(-1).b},
    };
    for (const auto& c : cases) {
        square[3][3].ground = 2;
        const bytes before = state();
        request(c.bad, 0);
        EXPECT_EQ(state(), before) << c.name;
        request(c.good, 0);
        EXPECT_NE(state(), before) << c.name << ": in range";
        TearDown();
        SetUp();
    }
    plane[0] = savedplane;
    highestplane = savedhp;
}
