// Every test of a program that links this file must leave the world's hooks as start-up connected
// them (tests/layers.cpp) and the switches a game reads as the program began: a recorder or an
// emptied hook table left behind, or a world-creation switch left set, changes each later test of
// the program (a whole game then plays without its item finds or messages, or on another world),
// which shows only when the tests run in another order. A test that leaves either changed fails.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "base/switches.h"
#include "world/rulehooks.h"
#include "world/unithooks.h"
#include "worldgen/worldswitches.h"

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

// The switches that decide how a new game is made and played.
struct gameswitch {
    const char* name;
    i32* value;
};
const std::array<gameswitch, 15> gameswitches = {{
    {"switch_textonly", &switch_textonly},
    {"switch_server", &switch_server},
    {"switch_client", &switch_client},
    {"switch_autorun", &switch_autorun},
    {"switch_nochecks", &switch_nochecks},
    {"switch_2pteams", &switch_2pteams},
    {"switch_battlereports", &switch_battlereports},
    {"switch_clusterstart", &switch_clusterstart},
    {"switch_commoncause", &switch_commoncause},
    {"switch_turnintoai", &switch_turnintoai},
    {"switch_mapw", &switch_mapw},
    {"switch_maph", &switch_maph},
    {"switch_society", &switch_society},
    {"switch_northpart", &switch_northpart},
    {"switch_southpart", &switch_southpart},
}};

struct KeepsTheWiring : testing::EmptyTestEventListener {
    worldhooks connectedworld{};
    unithooks connectedunit{};
    std::array<i32, gameswitches.size()> startswitches{};
    char loadmap = 0, loadgame = 0;

    // After every static initialiser, so after the layers were connected.
    void OnTestProgramStart(const testing::UnitTest&) override {
        connectedworld = worldhook;
        connectedunit = unithook;
        for (size_t k = 0; k < gameswitches.size(); k++) startswitches[k] = *gameswitches[k].value;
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
            EXPECT_EQ(*gameswitches[k].value, startswitches[k]) << "the test leaves " << gameswitches[k].name;
            *gameswitches[k].value = startswitches[k];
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
