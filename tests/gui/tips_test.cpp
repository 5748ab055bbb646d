// The tip of the turn: a tip is cut to its buffer, three in ten come from the common tips about the
// controls, and showing one never moves the table generator that the game's rules draw from.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/random.h"
#include "gui/tips.h"

namespace {

// The common tips about the controls, as the player reads them.
const std::set<std::string> commontips = {
    "Press '?' to view keyboard shortcuts. It can be used on the map screen and in battles.",
    "Press 'n' to go to the next commander with Action Points left.",
    "Use 'PgUp' & 'PgDn' or scroll wheel to zoom map.\nUse arrow keys or hold middle mouse button to scroll map.",
    "Use arrow keys or hold middle mouse button to scroll the battle view.",
    "Press '+' or '-' to scroll the battle log in order to read older battle events.",
    "Press 'space' to pause the battle replay and 'q' to quit the replay.",
    "Pressing 's' in battles will increase the speed, press 'n' for normal speed.",
    "Pause battle and right click on units to view their stats.",
    "Press 'Esc' to close windows.",
    "Right click on a ritual to read detailed information about it.",
    "Press alt-return (option-return) to switch between window and fullscreen mode.",
};

// Two generators are seeded: the one the tips may draw from and the table generator, whose next
// value is peeked at without being drawn and compared again after all the calls.
TEST(TipOfTheTurn, ThreeInTenAreCommonAndTheGameDiceStayPut) {
    realrandomizeseed(7);
    RANDOMIZE(4242);
    const std::uint32_t next = peekrand(1 << 30);
    constexpr int calls = 4000;
    int common = 0;
    std::set<std::string> seen;
    for (int i = 0; i < calls; i++) {
        // A tip cut short would no longer equal its entry in commontips and would go uncounted, so
        // the buffer is large.
        char buf[400];
        const i32 n = randomtip(buf, sizeof buf);
        ASSERT_GT(n, 0);
        EXPECT_EQ(n, static_cast<i32>(std::strlen(buf)));
        EXPECT_STRNE(buf, "end");
        common += commontips.count(buf) > 0;
        seen.insert(buf);
    }
    EXPECT_EQ(peekrand(1 << 30), next) << "showing tips drew from the table generator";
    // About 1,200 of the 4,000 tips should be common. The bounds, 1,000 and 1,400, lie nearly
    // seven standard deviations away, so chance alone hardly reaches them.
    EXPECT_GT(common, calls * 25 / 100);
    EXPECT_LT(common, calls * 35 / 100);
    for (const std::string& t : commontips) EXPECT_EQ(seen.count(t), 1u) << "never shown: " << t;
    // With the 11 common tips this asks for at least 32 different texts.
    EXPECT_GT(seen.size(), commontips.size() + 20) << "the rarer tips are shown too";
}

TEST(TipOfTheTurn, IsCutToItsBuffer) {
    struct {
        // One byte goes to the terminator, so size 10 leaves 9 characters and size 1 an empty
        // text; size 0 leaves no room even for the terminator.
        i32 size, length;
    } cases[] = {{10, 9}, {2, 1}, {1, 0}, {0, 0}};
    for (auto c : cases) {
        char buf[16];
        std::memset(buf, 'x', sizeof buf);
        // The same seed before each case keeps the draw alike, so only the size differs.
        realrandomizeseed(3);
        EXPECT_EQ(randomtip(buf, c.size), c.length) << c.size;
        if (c.size > 0) {
            EXPECT_EQ(buf[c.length], 0) << c.size;
            EXPECT_EQ(std::strlen(buf), static_cast<size_t>(c.length));
        }
        // The first byte beyond the given size must still hold the fill: buf[10] for size 10,
        // buf[0] for size 0.
        EXPECT_EQ(buf[c.size > 0 ? c.size : 0], 'x') << "nothing written past the buffer";
    }
    // A null buffer gives length 0 even when a size is given.
    EXPECT_EQ(randomtip(nullptr, 10), 0);
}

}  // namespace
