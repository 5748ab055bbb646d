// The client's choice of the turn file to ask for, and the relays it applies, handled in this
// process from packets built here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/encode.h"
#include "base/switches.h"
#include "magic/enchant.h"
#include "net/client.h"
#include "net/packet.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

namespace {

using bytes = std::vector<u8>;

// Makes body the current packet, its number already read.
void current(const bytes& body) {
    u8* p = static_cast<u8*>(std::malloc(body.size()));
    std::memcpy(p, body.data(), body.size());
    tcp_setrecpacket(p, static_cast<i32>(body.size()));
    tcp_getbyte();
}

void s16(bytes& b, int v) { b.push_back(static_cast<u8>(v)), b.push_back(static_cast<u8>(v >> 8)); }
void s32(bytes& b, int v) {
    u8 q[4];
    putpclongword(static_cast<u32>(v), q);
    b.insert(b.end(), q, q + 4);
}

}  // namespace

TEST(ClientTurns, TheTurnFileAskedForIsOwnOrATeamMatesAndOnlyOnce) {
    i16 ctrl[MAXPLAYERS];
    std::memcpy(ctrl, controller, sizeof ctrl);
    i16 teams[MAXPLAYERS];
    for (i32 p = 0; p < MAXPLAYERS; p++) teams[p] = cult[p].team, cult[p].team = static_cast<i16>(p + 100);
    for (i16& c : controller) c = CONTROLLER_COMPUTER;
    controller[2] = controller[5] = CONTROLLER_CLIENT;
    cult[4].team = cult[5].team = 7;  // 4 plays at the same time as 5
    struct rowcase {
        const char* name;
        clientturnrec s;
        i32 mine, want;
    };
    auto st = [](i32 wait, i32 req, i32 sgt, i32 lgt, i32 last, i32 pend) {
        clientturnrec s;
        s.waitingon = wait, s.requested = req, s.servergt = sgt, s.lastgt = lgt, s.lastplayed = last,
        s.pending2h = pend;
        return s;
    };
    const rowcase rows[] = {
        {"waiting on 3, no team-mate of 5", st(3, -1, 4, -1, -1, -1), mineslot(3), -1},
        {"waiting on 5", st(5, -1, 4, -1, -1, -1), mineslot(5), 5},
        {"waiting on 2", st(2, -1, 4, -1, -1, -1), mineslot(2), 2},
        {"waiting on team-mate 4", st(4, -1, 4, -1, -1, -1), mineslot(4), 5},
        {"a request outstanding", st(5, 5, 4, -1, -1, -1), 5, -1},
        {"the result still to send", st(5, -1, 4, 4, 5, 5), 5, -1},
        {"played in this game turn", st(5, -1, 4, 4, 5, -1), 5, -1},
        {"played last month", st(5, -1, 5, 4, 5, -1), 5, 5},
        {"no game turn yet", st(5, -1, -1, -1, -1, -1), 5, -1},
        {"nobody awaited", st(-1, -1, 4, -1, -1, -1), mineslot(-1), -1},
    };
    for (const rowcase& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(turntorequest(r.s, r.mine), r.want);
    }
    EXPECT_EQ(mineslot(3), 5);
    EXPECT_EQ(mineslot(6), -1);
    EXPECT_EQ(mineslot(-1), 2);
    std::memcpy(controller, ctrl, sizeof ctrl);
    for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = teams[p];
}

TEST(ClientTurns, RelaysChangeOnlyWhatTheyCarry) {
    const i32 oldx = worldxsize, oldy = worldysize, oldhe = highestench, oldclient = switch_client;
    worldxsize = worldysize = 10;
    const squarerec before = square[3][4];
    // A square change off the world is ignored whole.
    bytes b{40};
    s16(b, 30), s16(b, 4), s16(b, 55), s32(b, 7);
    current(b);
    handlepacket40(0);
    EXPECT_EQ(std::memcmp(&square[3][4], &before, sizeof before), 0);
    // On the world it sets exactly its fields.
    b = {40};
    s16(b, 3), s16(b, 4), s16(b, 55), s32(b, 7);
    for (int k = 0; k < 5; k++) s16(b, k + 1);
    s16(b, 2), s16(b, -9);
    current(b);
    handlepacket40(0);
    EXPECT_EQ(square[3][4].burn, 55);
    EXPECT_EQ(square[3][4].spec, 7u);
    EXPECT_EQ(square[3][4].dead[4], 5);
    EXPECT_EQ(square[3][4].owner, 2);
    EXPECT_EQ(square[3][4].portal, -9);
    EXPECT_EQ(square[3][4].tnr, before.tnr);
    square[3][4] = before;
    // A units packet without units changes nothing.
    const i32 hu = highestunit;
    b = {42};
    s16(b, 1), s32(b, -1);
    current(b);
    handlepacket42(0);
    EXPECT_EQ(highestunit, hu);
    // The enchantment table is replaced up to the count sent.
    b = {52};
    s32(b, 0);
    for (int k = 0; k < 8; k++) s32(b, k == 0 ? 3 : k == 4 ? 2 : k == 5 ? 5 : 0);
    current(b);
    handlepacket52(0);
    EXPECT_EQ(highestench, 0);
    EXPECT_EQ(ench[0].kind, 3);
    EXPECT_EQ(ench[0].x, 2);
    EXPECT_EQ(ench[0].y, 5);
    // Outside a network game the polls return at once, and a terrain change is left local.
    switch_client = 0;
    EXPECT_EQ(waitfornetworkevent(0, 34), 0);
    checknetworkevents(0);
    EXPECT_EQ(askserverterrain(0, 3, 4, -1, -1, 1), -1);
    std::memset(&ench[0], 0, sizeof ench[0]);
    highestench = oldhe;
    worldxsize = oldx, worldysize = oldy;
    switch_client = oldclient;
}
