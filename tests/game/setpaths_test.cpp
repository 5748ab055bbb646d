// The run's directories: where each comes from, a private fresh temporary directory, and paths that
// cannot be made or are too long.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "base/paths.h"
#include "base/scratch.h"
#include "game/setpaths.h"

namespace fs = std::filesystem;

namespace {

// Each test points DVH4_SAVE, TMP and TEMP into its own scratch directory and remembers DVH4_DATA,
// so a test may replace or unset it. setpaths leaves its results in the global filepath_ buffers,
// which the tests read after the call.
struct SetPathsTest : ::testing::Test {
    ScratchDir scratch;
    std::string olddata;
    void SetUp() override {
        olddata = getenv("DVH4_DATA") ? getenv("DVH4_DATA") : "";
        setenv("DVH4_SAVE", (scratch / "save").c_str(), 1);
        // The two temporary folders exist beforehand, but "save" does not: setpaths has to create
        // it along with maps, mods and saves.
        fs::create_directory(scratch / "tmp");
        fs::create_directory(scratch / "temp");
        setenv("TMP", (scratch / "tmp").c_str(), 1);
        setenv("TEMP", (scratch / "temp").c_str(), 1);
    }
    void TearDown() override {
        // The temporary directory may lie in the system's /tmp, outside the scratch directory, so
        // it is removed by name. Clearing the first byte keeps a later teardown from removing the
        // same path again.
        if (filepath_temp[0]) fs::remove(filepath_temp);
        filepath_temp[0] = 0;
        unsetenv("DVH4_SAVE");
        unsetenv("TMP");
        unsetenv("TEMP");
        setenv("DVH4_DATA", olddata.c_str(), 1);
    }
};

TEST_F(SetPathsTest, DirectoriesComeFromTheEnvironment) {
    setpaths("/nowhere/dvh4");
    EXPECT_EQ(std::string(filepath_data), olddata) << "the generated data directory holds terrain.trs";
    EXPECT_EQ(std::string(filepath_save), scratch / "save");
    EXPECT_EQ(std::string(filepath_maps), scratch / "save/maps");
    EXPECT_EQ(std::string(filepath_mods), scratch / "save/mods");
    EXPECT_EQ(std::string(filepath_savegames), scratch / "save/saves");
    EXPECT_EQ(std::string(filename_oldipadr), scratch / "save/oldipadr");
    EXPECT_FALSE(fs::exists(filename_oldipadr));
    for (const char* d : {filepath_maps, filepath_mods, filepath_savegames}) EXPECT_TRUE(fs::is_directory(d)) << d;
    const std::string temp = filepath_temp;
    EXPECT_EQ(temp.rfind(scratch / "tmp/dvh4_", 0), 0u) << "TMP wins over TEMP: " << temp;
    struct stat st;
    ASSERT_EQ(stat(filepath_temp, &st), 0);
    // The mask strips the file type bits from st_mode: a directory's 040700 becomes 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "only this user may look inside";
}

TEST_F(SetPathsTest, DataDirectoryBesideTheProgram) {
    unsetenv("DVH4_DATA");
    const fs::path cwd = fs::current_path();
    fs::current_path(scratch.path);  // no "./data" here
    // With data in "/x/data" this gives "/x/dvh4", so the generated directory is the program's
    // neighbour. Only the path counts here.
    fs::path prog = fs::path(olddata).parent_path() / "dvh4";
    setpaths(prog.c_str());
    EXPECT_EQ(fs::path(filepath_data), fs::path(olddata));
    // The next setpaths call overwrites filepath_temp, and TearDown removes just the directory
    // named last, so the first one goes now.
    fs::remove(filepath_temp);
    setpaths((scratch / "bin/dvh4").c_str());
    EXPECT_EQ(std::string(filepath_data), scratch / "bin/../Resources/data") << "the last candidate stays";
    fs::current_path(cwd);
}

// A folder the user named that cannot serve ends the run with a message naming it (status 1, no
// abort); a temporary folder gives way to the system's own, and says so.
TEST_F(SetPathsTest, FoldersThatCannotServeAreRefusedByName) {
    std::ofstream(scratch / "plain") << "x";
    setenv("DVH4_DATA", (scratch / "nothing").c_str(), 1);
    // EXPECT_EXIT runs the call in a child process and matches the pattern against its stderr. The
    // exit and the child's changes to globals do not reach this process, but its changes on disk
    // do.
    EXPECT_EXIT(setpaths("dvh4"), testing::ExitedWithCode(1), "DVH4_DATA names '.*nothing', which is not a data");
    setenv("DVH4_DATA", olddata.c_str(), 1);
    // "plain" is a regular file, so no directory can be made below it.
    setenv("DVH4_SAVE", (scratch / "plain/save").c_str(), 1);
    EXPECT_EXIT(setpaths("dvh4"), testing::ExitedWithCode(1), "Failed to create save dir '.*plain/save': Not a dir");
    setenv("DVH4_SAVE", (scratch / std::string(3000, 's')).c_str(), 1);
    EXPECT_EXIT(setpaths("dvh4"), testing::ExitedWithCode(1), "save directory path is too long");
    // The path of 3000 characters must be refused outright, with no directory left behind under a
    // shortened name.
    EXPECT_FALSE(fs::exists(scratch / std::string(200, 's')));

    setenv("DVH4_SAVE", (scratch / "save").c_str(), 1);
    // TEMP still names a usable directory here, yet the expected fallback is /tmp: a bad TMP does
    // not lead to TEMP.
    setenv("TMP", (scratch / "plain").c_str(), 1);
    testing::internal::CaptureStderr();
    setpaths("dvh4");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to create temp dir '" + (scratch / "plain/dvh4_")), std::string::npos) << err;
    EXPECT_NE(err.find("'/tmp' is used instead."), std::string::npos) << err;
    EXPECT_EQ(std::string(filepath_temp).rfind("/tmp/dvh4_", 0), 0u) << filepath_temp;
}

// With HOME unset the save folder is the user's home folder from the system, never a folder
// literally named "~" in the working directory.
TEST_F(SetPathsTest, NoHomeStillFindsTheHomeFolder) {
    const char* home = getenv("HOME");
    // The text is copied because the pointer from getenv may no longer be valid after unsetenv;
    // later "home" is only tested for null.
    const std::string oldhome = home ? home : "";
    unsetenv("HOME");
    unsetenv("DVH4_SAVE");
    const fs::path cwd = fs::current_path();
    // A folder literally named "~" would be created relative to the working directory, so from
    // here it would show up in the scratch directory.
    fs::current_path(scratch.path);
    testing::internal::CaptureStderr();
    setpaths("dvh4");
    const std::string err = testing::internal::GetCapturedStderr();
    fs::current_path(cwd);
    if (home) setenv("HOME", oldhome.c_str(), 1);
    EXPECT_FALSE(fs::exists(scratch / "~"));
    EXPECT_NE(err.find("HOME is not set; the game keeps its files under '"), std::string::npos) << err;
    EXPECT_EQ(std::string(filepath_save).find('~'), std::string::npos) << filepath_save;
    EXPECT_EQ(fs::path(filepath_save).filename(), ".dvh4");
}

}  // namespace
