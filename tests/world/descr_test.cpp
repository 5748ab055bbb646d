// The description table's look-ups.
#include <gtest/gtest.h>

#include <cstring>

#include "worldgen/society.h"
#include "world/descr.h"

namespace {

TEST(DescrTest, KeysLeadToTheirTextRegardlessOfCase) {
    for (const socrec& s : socdata) {
        i32 i = getdescr(s.name);
        ASSERT_GT(i, 0) << s.name;
        EXPECT_NE(descr[i][0], ':') << s.name;
        EXPECT_GT(strlen(descr[i]), 40u) << s.name;
    }
    EXPECT_EQ(getdescr("dark ages"), getdescr("Dark Ages"));
    EXPECT_NE(getdescr("Dark Ages"), getdescr("Empire"));
    for (const char* missing : {"Dark Age", "", "end", ":Empire", "Empire "})
        EXPECT_EQ(getdescr(missing), 0) << missing;
    EXPECT_STREQ(descr[0], "No description");
    EXPECT_EQ(getdescr2("Dawn of a", "New Empire"), getdescr("Dawn of a New Empire"));
}

}  // namespace
