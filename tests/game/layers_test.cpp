// The wiring of the layers: start-up sets every hook of the lower layers, so no screen, rule or
// generator silently loses a call into the subsystems above it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>

#include "battle/replay.h"
#include "game/layers.h"
#include "game/specialloc.h"
#include "mapview/statistics.h"
#include "ui/uibattle.h"
#include "gui/hooks.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/unithooks.h"
#include "world/worldrec.h"

namespace {

// The offsets of the pointer fields of a hook record that connectlayers leaves unset, and the
// fields that are still null after it: every other field must be set.
template <typename Rec>
void expecteveryhookset(const Rec& rec, const char* name, const std::set<std::size_t>& later) {
    static_assert(sizeof(Rec) % sizeof(void*) == 0, "a hook record holds function pointers only");
    for (std::size_t at = 0; at < sizeof(Rec); at += sizeof(void*)) {
        void* p;
        std::memcpy(&p, reinterpret_cast<const char*>(&rec) + at, sizeof p);
        if (later.count(at))
            EXPECT_EQ(p, nullptr) << name << " field " << at / sizeof(void*)
                                  << " is registered now: take it off the list of later hooks";
        else
            EXPECT_NE(p, nullptr) << name << " field " << at / sizeof(void*) << " is never registered";
    }
}

}  // namespace

TEST(Layers, ConnectingSetsEveryHook) {
    guihooks = {};
    worldhook = {};
    unithook = {};
    initworldhook = nullptr;
    speciallocui = {};
    recruitplural = nullptr;
    connectlayers();
    expecteveryhookset(speciallocui, "speciallocui", {});
    EXPECT_NE(reinterpret_cast<const void*>(recruitplural), nullptr);
    EXPECT_NE(reinterpret_cast<const void*>(initworldhook), nullptr);
    expecteveryhookset(guihooks, "guihooks", {});
    expecteveryhookset(worldhook, "worldhook", {});
    expecteveryhookset(unithook, "unithook", {});
    // The screens' battle services, the statistics' counts and the reports' replays.
    uibattle = {};
    stathook = {};
    battle_attachreplay = nullptr;
    connectlayers();
    expecteveryhookset(uibattle, "uibattle", {});
    expecteveryhookset(stathook, "stathook", {});
    EXPECT_NE(reinterpret_cast<const void*>(battle_attachreplay), nullptr);
}
