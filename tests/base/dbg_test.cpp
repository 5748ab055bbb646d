// The debug log writes to the right streams at each level; the fatal wrappers end the program.
#include <gtest/gtest.h>

#include <string>

#include "base/short.h"

namespace {

struct DbgTest : ::testing::Test {
    int saved = dbglevel;
    void TearDown() override { dbglevel = saved; }
};

struct LevelCase {
    int level;
    const char* out;  // what standard output gets from one call of each writer, in order
    const char* err;
};

TEST_F(DbgTest, WritersFollowTheLevel) {
    const LevelCase cases[] = {
        {0, "", "zero\n"},
        {1, "zero\none\n", "zero\n"},
        {2, "zero\none\ntwo\n", "zero\n"},
        {3, "zero\none\ntwo\nthree\n", "zero\n"},
    };
    for (const LevelCase& c : cases) {
        dbglevel = c.level;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Dbg_printf0("zero\n");
        Dbg_printf("one\n");
        Dbg_printf2("two\n");
        Dbg_printf3("%s\n", "three");
        std::string err = testing::internal::GetCapturedStderr();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, c.out) << "level " << c.level;
        EXPECT_EQ(err, c.err) << "level " << c.level;
    }
}

TEST_F(DbgTest, LongMessageIsCut) {
    dbglevel = 1;
    std::string longtext(6000, 'x');
    testing::internal::CaptureStdout();
    Dbg_printf("%s", longtext.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::string(4999, 'x'));
}

TEST_F(DbgTest, FormattedFatalExits) {
    bug2v(0, "%s", "never");  // returns at once
    EXPECT_DEATH(bug2v(1, "broken %d", 7), "Något gick fel\nbroken 7\n");
    EXPECT_DEATH(bugv("fatal %s", "here"), "fatal here");
    EXPECT_EXIT(bugv("%s", ""), testing::ExitedWithCode(0), "");
}

}  // namespace
