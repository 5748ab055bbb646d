// The program's one way out: the normal and the fatal exit, and the clean-up of the run's files.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "base/scratch.h"
#include "base/short.h"
#include "base/paths.h"
#include "game/cleanup.h"

namespace fs = std::filesystem;

namespace {

// A name here that cleanup does not delete keeps the directory from being empty, so the tests that
// expect the directory gone would fail.
const char* const tempfiles[] = {"tmp_np",       "tmp_shom.vcr",   "tmp_cbat.vcr",
                                 "tmp_turn.vcr", "tmp_myturn.vcr", "tmp_my2h"};

struct BugTest : ::testing::Test {
    ScratchDir scratch;
    std::string temp;
    void SetUp() override {
        temp = scratch / "dvh4_1";
        fs::create_directory(temp);
        for (const char* name : tempfiles) std::ofstream(temp + "/" + name) << "x";
        snprintf(filepath_temp, sizeof filepath_temp, "%s", temp.c_str());
        setfatalcleanup(cleanup);
    }
    // Both settings are globals that outlive the fixture; left as they are, a later test's exit
    // would clean up with this test's path.
    void TearDown() override {
        filepath_temp[0] = 0;
        setfatalcleanup(nullptr);
    }
};

TEST_F(BugTest, CleanupRemovesTheRunsFilesAndDirectory) {
    cleanup();
    EXPECT_FALSE(fs::exists(temp));
    cleanup();  // nothing left: no error
    filepath_temp[0] = 0;
    cleanup();
}

TEST_F(BugTest, CleanupLeavesADirectoryWithForeignFiles) {
    std::ofstream(temp + "/user_file") << "keep";
    cleanup();
    EXPECT_TRUE(fs::exists(temp + "/user_file"));
    EXPECT_FALSE(fs::exists(temp + "/tmp_np"));
}

TEST_F(BugTest, NormalExitCleansUp) {
    // The statement runs in a child process, so the exit does not end the test program; the
    // removal happens on disk and is therefore visible here.
    EXPECT_EXIT(bug(""), testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(temp)) << "the child's clean-up removed the directory";
}

TEST_F(BugTest, FatalExitPrintsAndAborts) {
    EXPECT_EXIT(bug("sfs: bad sprite header"), testing::KilledBySignal(SIGABRT),
                "^Något gick fel\nsfs: bad sprite header\n$");
    EXPECT_FALSE(fs::exists(temp)) << "a fatal exit removes the temporary directory first";
}

TEST_F(BugTest, FatalMessageIsNotAFormat) {
    // Used as a format, this message would make printf read, and through %n write, arguments that
    // were never passed. The pattern has no regular expression operators, so it matches just the
    // literal text.
    EXPECT_EXIT(bug("path /tmp/%s%n%d"), testing::KilledBySignal(SIGABRT), "path /tmp/%s%n%d");
}

TEST_F(BugTest, ConditionalForm) {
    const char* msg = "unused";
    // Char pointers are compared by address here: bug2 must return the very pointer it was given.
    EXPECT_EQ(bug2(0, msg), msg);
    EXPECT_TRUE(fs::exists(temp));
    EXPECT_EXIT(bug2(1, "cond"), testing::KilledBySignal(SIGABRT), "cond");
}

TEST(ProgramTest, StartsAndEndsNormally) {
    EXPECT_EQ(short_byteordercheck(), 1);
    ScratchDir scratch;
    fs::create_directory(scratch / "tmp");
    std::string cmd = "DVH4_SAVE='" + (scratch / "save") + "' TMP='" + (scratch / "tmp") + "' " +
                      std::string(DVH4_EXE) + " --textonly --missingdescr >/dev/null 2>&1";  // the whole start-up, no menu
    int status = system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Searching back from position 0 tests for a prefix: "dvh4_1" gives 0 and fails, a name
    // without the prefix gives npos.
    for (const auto& e : fs::directory_iterator(scratch / "tmp"))
        EXPECT_NE(e.path().filename().string().rfind("dvh4_", 0), 0u) << "the run's temporary directory is left";
}

}  // namespace
