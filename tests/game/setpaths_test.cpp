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

struct SetPathsTest : ::testing::Test {
    ScratchDir scratch;
    std::string olddata;
    void SetUp() override {
        olddata = getenv("DVH4_DATA") ? getenv("DVH4_DATA") : "";
        setenv("DVH4_SAVE", (scratch / "save").c_str(), 1);
        fs::create_directory(scratch / "tmp");
        fs::create_directory(scratch / "temp");
        setenv("TMP", (scratch / "tmp").c_str(), 1);
        setenv("TEMP", (scratch / "temp").c_str(), 1);
    }
    void TearDown() override {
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
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "only this user may look inside";
}

TEST_F(SetPathsTest, DataDirectoryBesideTheProgram) {
    setenv("DVH4_DATA", (scratch / "nothing").c_str(), 1);
    fs::path prog = fs::path(olddata).parent_path() / "dvh4";
    setpaths(prog.c_str());
    EXPECT_EQ(fs::path(filepath_data), fs::path(olddata));
    fs::remove(filepath_temp);
    setpaths((scratch / "bin/dvh4").c_str());
    EXPECT_EQ(std::string(filepath_data), scratch / "bin/../Resources/data") << "the last candidate stays";
}

TEST_F(SetPathsTest, DirectoriesThatCannotBeMadeAreFatal) {
    std::ofstream(scratch / "plain") << "x";
    setenv("DVH4_SAVE", (scratch / "plain/save").c_str(), 1);
    EXPECT_EXIT(setpaths("dvh4"), testing::KilledBySignal(SIGABRT), "Failed to create save dir '");
    setenv("DVH4_SAVE", (scratch / "save").c_str(), 1);
    setenv("TMP", (scratch / "plain").c_str(), 1);
    EXPECT_EXIT(setpaths("dvh4"), testing::KilledBySignal(SIGABRT), "Failed to create temp dir '");
    setenv("DVH4_SAVE", (scratch / std::string(3000, 's')).c_str(), 1);
    EXPECT_EXIT(setpaths("dvh4"), testing::KilledBySignal(SIGABRT), "save directory path is too long");
    EXPECT_FALSE(fs::exists(scratch / std::string(200, 's')));
}

}  // namespace
