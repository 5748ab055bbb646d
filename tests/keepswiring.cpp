// Every test must leave the world's hooks as start-up connected them (tests/layers.cpp): a
// recorder or an emptied table left behind changes each later test of the program (a whole game
// then plays without its item finds, messages or battle winner), which shows only when the tests
// run in another order. A test that leaves a hook changed fails here.
#include <gtest/gtest.h>

#include <cstring>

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

    // After every static initialiser, so after the layers were connected.
    void OnTestProgramStart(const testing::UnitTest&) override {
        connectedworld = worldhook;
        connectedunit = unithook;
    }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(firstchanged(worldhook, connectedworld), -1)
            << "the test leaves this world hook (counted from 0 in worldhooks) changed";
        EXPECT_EQ(firstchanged(unithook, connectedunit), -1)
            << "the test leaves this unit hook (counted from 0 in unithooks) changed";
    }
};

const bool listening = (testing::UnitTest::GetInstance()->listeners().Append(new KeepsTheWiring), true);

}  // namespace
