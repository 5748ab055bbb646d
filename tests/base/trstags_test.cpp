// Tag tables and blank sprites read straight from sprite archive files.
#include <gtest/gtest.h>

#include <fstream>

#include "base/scratch.h"
#include "base/trstags.h"
#include "world/tcsfixture.h"

namespace {

TEST(TRSFileTags, ReadsTheTagRecordsInOrderUpToTheLimit) {
    ScratchDir dir;
    std::string path = dir / "a.trs";
    writetcs(path, 3, std::vector<tcssprite>(4), {7, 0, 300});
    std::int32_t tags[8] = {};
    ASSERT_EQ(TRSFileTags(path.c_str(), tags, 8), 3);
    EXPECT_EQ(tags[0], 7);
    EXPECT_EQ(tags[1], 0);
    EXPECT_EQ(tags[2], 300);
    EXPECT_EQ(TRSFileTags(path.c_str(), tags, 2), 2);
}

TEST(TRSFileTags, RefusesFilesWithoutATagTable) {
    ScratchDir dir;
    std::int32_t tags[4];
    writetcs(dir / "v2.trs", 2, std::vector<tcssprite>(2), {});
    EXPECT_EQ(TRSFileTags((dir / "v2.trs").c_str(), tags, 4), -1);
    EXPECT_EQ(TRSFileTags((dir / "missing.trs").c_str(), tags, 4), -1);
    std::ofstream(dir / "junk.trs") << "not an archive";
    EXPECT_EQ(TRSFileTags((dir / "junk.trs").c_str(), tags, 4), -1);
    std::filesystem::create_directory(dir / "dir.trs");
    EXPECT_EQ(TRSFileTags((dir / "dir.trs").c_str(), tags, 4), -1);
    std::uint8_t blank[2] = {7, 7};
    EXPECT_EQ(TRSFileBlankSprites((dir / "dir.trs").c_str(), 0, 2, blank), -1);
    EXPECT_EQ(blank[0], 7);
}

TEST(TRSFileTags, AnArchiveCutShortIsRefused) {
    ScratchDir dir;
    std::string path = dir / "cut.trs";
    writetcs(path, 3, std::vector<tcssprite>(1), {5, 6});
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Drop the end record and the second tag's name terminator.
    bytes.resize(bytes.size() - 5);
    std::ofstream(path, std::ios::binary) << bytes;
    std::int32_t tags[4];
    testing::internal::CaptureStderr();
    EXPECT_EQ(TRSFileTags(path.c_str(), tags, 4), -1);
    testing::internal::GetCapturedStderr();
}

TEST(TRSFileBlankSprites, TellsVisibleFromBlankSprites) {
    ScratchDir dir;
    std::string path = dir / "t.trs";
    std::vector<tcssprite> s(7);
    s[0] = {2, 2, {0, 0, 0, 0}, {}};                 // unpacked, all transparent
    s[1] = {2, 2, {0, 0, 0x1234, 0}, {}};            // unpacked, one pixel
    s[2] = {4, 2, {}, {{0, {0xF81F, 0xF81F}}}};      // packed shadow only
    s[3] = {4, 2, {}, {{0, {}}, {1600, {0x07e0}}}};  // packed, an empty run then a pixel on row 1
    s[4] = {2, 2, {}, {{6, {0xffff, 0xffff}}}};      // packed, pixels right of the sprite
    s[5] = {2, 2, {}, {}};                           // no data at all
    s[6] = {3, 3, {}, {{1598 + 4, {0, 0x001f}}}};    // one row down, one column right of start
    writetcs(path, 2, s, {});
    std::uint8_t blank[8];
    ASSERT_EQ(TRSFileBlankSprites(path.c_str(), 0, 8, blank), 0);
    const std::uint8_t want[8] = {1, 0, 1, 0, 1, 1, 0, 1};  // sprite 7 does not exist
    for (int i = 0; i < 8; i++) EXPECT_EQ(blank[i], want[i]) << "sprite " << i;
    EXPECT_EQ(TRSFileBlankSprites((dir / "none.trs").c_str(), 0, 1, blank), -1);
}

}  // namespace
