// Terrain requirements: terrains by name and the groups the world rules use.
#include <gtest/gtest.h>

#include "magic/terrreq.h"
#include "world/terrain.h"
#include "world/worldfixture.h"

namespace {

// Builds a small plane with a few special squares, then checks a table of requirement and position
// pairs against terrreqok, and last the numbers that must stop the program.
struct TerrReqTest : WorldTest {};

TEST_F(TerrReqTest, TerrainsMatchByNameAndGroupsByTheirRules) {
    addtestplane("Orvande", 6, 6, TERR_PLAIN);
    // Requirements 5 and 6 both expect a match here, so either number accepts this terrain.
    square[1][1].tnr = 6;  // the second "Farm"
    square[2][1].tnr = TERR_FOREST;
    square[3][1].tnr = 107;  // Swamp
    // Even TREQ_ANYWHERE refuses terrain -1, just as it refuses x = 7, beyond the six columns.
    square[4][1].tnr = -1;
    square[1][2].portal = -4;
    struct {
        i32 treq, x, y, expected;
    } cases[] = {
        {5, 1, 1, 1},
        {6, 1, 1, 1},
        {5, 2, 1, 0},
        {TREQ_ANYWHERE, 0, 0, 1},
        {TREQ_ANYWHERE, 4, 1, 0},
        {TREQ_ANYWHERE, 7, 0, 0},
        {TREQ_FORESTS, 2, 1, 1},
        {TREQ_FORESTS, 1, 1, 0},
        {TREQ_SWAMPS, 3, 1, 1},
        {TREQ_VOIDPORTAL, 1, 2, 1},
        {TREQ_VOIDPORTAL, 1, 3, 0},
        {-70, 0, 0, 0},
        {299, 0, 0, 0},
    };
    for (auto c : cases) EXPECT_EQ(terrreqok(c.treq, c.x, c.y), c.expected) << c.treq << " " << c.x << "," << c.y;
    // Unmatched 299 and -70 merely give 0; 301 and -101 must end the process.
    EXPECT_DEATH(terrreqok(301, 0, 0), "bad treq 301");
    EXPECT_DEATH(terrreqok(-101, -1, -1), "bad treq -101");
}

}  // namespace
