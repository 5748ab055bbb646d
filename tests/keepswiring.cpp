// Every test of a program that links this file must leave the world's hooks as start-up connected
// them (tests/layers.cpp) and the switches a game reads as the program began: a recorder or an
// emptied hook table left behind, or a world-creation switch left set, changes each later test of
// the program (a whole game then plays without its item finds or messages, or on another world),
// which shows only when the tests run in another order. A test that leaves either changed fails.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "base/switches.h"
#include "world/state.h"
#include "world/rulehooks.h"
#include "world/unithooks.h"

namespace {

// The first hook of the table (in declaration order) that differs from the connected one, -1 none.
template <class T>
int firstchanged(const T& now, const T& connected) {
    static_assert(sizeof(T) % sizeof(void*) == 0, "a hook table holds only function pointers");
    for (size_t k = 0; k < sizeof(T) / sizeof(void*); k++)
        if (memcmp(reinterpret_cast<const char*>(&now) + k * sizeof(void*),
                   reinterpret_cast<const char*>(&connected) + k * sizeof(void*), sizeof(void*)) != 0)
            return static_cast<int>(k);
    return -1;
}

struct KeepsTheWiring : testing::EmptyTestEventListener {
    worldhooks connectedworld{};
    unithooks connectedunit{};
    // The switches that decide how a new game is made and played: the table's switch rows.
    std::vector<const staterow*> gameswitches;
    std::vector<std::vector<char>> startswitches;
    char loadmap = 0, loadgame = 0;

    // After every static initialiser, so after the layers were connected.
    void OnTestProgramStart(const testing::UnitTest&) override {
        connectedworld = worldhook;
        connectedunit = unithook;
        for (i32 k = 0; k < statetablerows; k++)
            if (statetable[k].kind == STATE_SWITCH) {
                const staterow* r = &statetable[k];
                gameswitches.push_back(r);
                const char* b = static_cast<const char*>(r->addr);
                startswitches.emplace_back(b, b + r->bytes);
            }
        loadmap = switch_loadmap[0];
        loadgame = switch_loadgame[0];
    }
    // A test that leaves a hook or a switch changed fails; both are then put back, so that only
    // the test at fault fails.
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(firstchanged(worldhook, connectedworld), -1)
            << "the test leaves this world hook (counted from 0 in worldhooks) changed";
        EXPECT_EQ(firstchanged(unithook, connectedunit), -1)
            << "the test leaves this unit hook (counted from 0 in unithooks) changed";
        for (size_t k = 0; k < gameswitches.size(); k++) {
            const staterow& r = *gameswitches[k];
            EXPECT_EQ(memcmp(r.addr, startswitches[k].data(), r.bytes), 0) << "the test leaves " << r.name;
            memcpy(r.addr, startswitches[k].data(), r.bytes);
        }
        EXPECT_EQ(switch_loadmap[0] == 0, loadmap == 0) << "the test leaves a map to load";
        EXPECT_EQ(switch_loadgame[0] == 0, loadgame == 0) << "the test leaves a game to load";
        if (!loadmap) switch_loadmap[0] = 0;
        if (!loadgame) switch_loadgame[0] = 0;
        worldhook = connectedworld;
        unithook = connectedunit;
    }
};

const bool listening = (testing::UnitTest::GetInstance()->listeners().Append(new KeepsTheWiring), true);

}  // namespace
