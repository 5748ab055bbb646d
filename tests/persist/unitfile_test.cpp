// The temporary unit file around a battle and the turn-result file of a network turn: what each
// carries, what reading it back restores, and damaged files refused with the tables unchanged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "game/initvars.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"
#include "world/army.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/unit.h"
#include "world/worldfixture.h"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<char>;

// A file that cannot be opened gives an empty vector, not an error, so the size checks in the
// tests are what notice a file that was not written.
bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary that dies at the end of the statement, so the bytes are flushed and
// the file closed before a caller hands the path to loadunits or load2h. An existing file is cut
// to nothing first, which lets the damage loops reuse one path for each shorter copy.
void writefile(const fs::path& p, const bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// Points filepath_temp at a directory of this process, so the files of one run cannot meet those
// of another running beside it. oldtemp has the size of the global buffer, so the whole of it is
// put back afterwards.
struct UnitFileTest : WorldTest {
    fs::path dir;
    char oldtemp[sizeof filepath_temp];
    i32 spear = 0;

    void SetUp() override {
        WorldTest::SetUp();
        dir = fs::temp_directory_path() / ("dvh4_unitfile_" + std::to_string(getpid()));
        fs::create_directories(dir);
        memcpy(oldtemp, filepath_temp, sizeof oldtemp);
        snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
        addtestplane("Orvande", 12, 10);
        spear = monname2nbr("Spearman", 0);
        for (i32 p = 0; p < 3; p++) controller[p] = CONTROLLER_COMPUTER;
        controller[PLAYER_INDEPENDENTS] = CONTROLLER_SPECIAL;
        controller[PLAYER_HORRORS] = CONTROLLER_SPECIAL;
    }
    void TearDown() override {
        memcpy(filepath_temp, oldtemp, sizeof oldtemp);
        fs::remove_all(dir);
    }
    // Takes the slot just above highestunit, so units made one after another have rising numbers;
    // the tests count on that order. The xp of 10 + u differs from unit to unit, which shows whose
    // record was read back. armyhere is not updated here.
    i32 addunit(i32 p, i32 x, i32 y) {
        const i32 u = ++highestunit;
        resetunit(u);
        unit[u].mnr = static_cast<i16>(spear);
        unit[u].owner = static_cast<i16>(p);
        unit[u].hp = 5;
        unit[u].x = x;
        unit[u].y = y;
        unit[u].xp = static_cast<i16>(10 + u);
        return u;
    }
};

// Player 0 attacks player 1 on (3, 3); player 2 and one unit of player 0 stand elsewhere.
TEST_F(UnitFileTest, ABattleParksTheOthersAndGetsThemBack) {
    // The two fighters are made first so that their slots lie below the three others. Letting the
    // others go can then bring highestunit down to d, and reading them back must raise it to top.
    const i32 a = addunit(0, 3, 3), d = addunit(1, 3, 3), away = addunit(0, 6, 6), other = addunit(2, 8, 2);
    const i32 top = addunit(2, 9, 9);
    // One commander leads a unit that is parked and the other a unit that fights: the reset must
    // clear the first link and leave the second, and loadunits must bring the first back.
    com[0].unr = away;
    com[1].unr = a;
    highestcommander = 1;
    square[3][3].defender = 1;
    square[3][3].attacker = 0;
    recalcarmyhere();
    EXPECT_EQ(isparticipant(a, 3, 3), 1);
    EXPECT_EQ(isparticipant(d, 3, 3), 1);
    EXPECT_EQ(isparticipant(away, 3, 3), 0);
    const unitrec before = unit[other];

    // The save has to come before the reset, which wipes hp, owner and position of the units that
    // do not fight; from then on the file holds their only full copy.
    ASSERT_EQ(savenonparticipants(3, 3), 1) << loaderror();
    resetnonparticipants(3, 3);
    EXPECT_EQ(unit[away].hp, 0);
    EXPECT_EQ(unit[away].owner, -1);
    EXPECT_EQ(unit[other].x, -1);
    EXPECT_EQ(highestunit, d) << "the parked slots above the fighters are let go";
    EXPECT_EQ(com[0].unr, -1);
    EXPECT_EQ(com[1].unr, a);

    // The fight: the defender falls, the attacker gains.
    unit[d].hp = 0;
    // Neither 99 nor the hp of 0 is what the units had when the file was written, so a load that
    // also wrote the fighters back would show up in the checks below.
    unit[a].xp = 99;
    highestunit = a;
    ASSERT_EQ(loadunits(), 1) << loaderror();
    EXPECT_EQ(highestunit, top) << "reading the file back raises the highest unit again";
    // Only the bytes in front of the field facing are compared; facing and what follows it in the
    // record are not checked. A field moved across that point changes what this line covers.
    EXPECT_EQ(memcmp(&unit[other], &before, offsetof(unitrec, facing)), 0);
    EXPECT_EQ(unit[away].owner, 0);
    EXPECT_EQ(unit[away].hp, 5);
    EXPECT_EQ(unit[a].xp, 99) << "the fighters keep what the battle left them";
    EXPECT_EQ(unit[d].hp, 0);
    EXPECT_EQ(com[0].unr, away);
    EXPECT_EQ(com[1].unr, a);

    // A damaged file changes nothing.
    ASSERT_EQ(saveunits(), 1);
    const bytes good = readfile(unitfilepath());
    // The file holds 10 + away for this xp, so 1234 survives only if a refused load has written
    // nothing, not even the records it could read before the cut.
    unit[away].xp = 1234;
    for (size_t cut : {size_t{0}, size_t{3}, size_t{40}, good.size() / 2, good.size() - 1}) {
        writefile(unitfilepath(), bytes(good.begin(), good.begin() + static_cast<long>(cut)));
        EXPECT_EQ(loadunits(), 0) << cut;
        EXPECT_EQ(unit[away].xp, 1234) << cut;
    }
    bytes bad = good;
    // Here the length is right and only the first byte differs, so the refusal comes from the
    // check of the leading mark and not from running out of data.
    bad[0] = 0;
    writefile(unitfilepath(), bad);
    EXPECT_EQ(loadunits(), 0);
    EXPECT_STREQ(loaderror(), "bad 777");
    fs::remove(unitfilepath());
    EXPECT_EQ(loadunits(), 0);
    EXPECT_STREQ(loaderror(), "failed to open tmp_np file");
}

TEST_F(UnitFileTest, TheTurnResultCarriesThePlayersTurn) {
    const i32 mine = addunit(0, 2, 2), theirs = addunit(1, 5, 5), indep = addunit(PLAYER_INDEPENDENTS, 7, 7);
    const i32 voidunit = addunit(PLAYER_HORRORS, 9, 1), indepaway = addunit(PLAYER_INDEPENDENTS, 1, 8);
    // The two independents differ in their square: the one at (7, 7) stands where a battle is
    // marked and is sent, the one at (1, 8) is not.
    armyhere[7][7] = ARMYHERE_BATTLE;
    const struct {
        i32 p, u, worthy;
    } worthy[] = {{0, mine, 1}, {0, theirs, 0}, {0, indep, 1}, {0, indepaway, 0}, {0, voidunit, 0}, {-1, mine, 0}};
    for (const auto& w : worthy) EXPECT_EQ(save2hworthyunit(w.p, w.u), w.worthy) << w.p << " " << w.u;
    playerclass[0] = 19;  // a High Cultist sends the Void's units too
    EXPECT_EQ(save2hworthyunit(0, voidunit), 1);
    playerclass[0] = 1;

    // This flag is what puts a square in the changed-squares section. save2h clears it, which is
    // why the second save further down finds no square to write.
    square[4][4].spec |= SPEC_ALTERED;
    square[4][4].tnr = 12;
    itemhere[4][4][0] = 1;
    itemhere[4][4][1] = 2;
    itemhere[4][4][2] = 3;
    // This square is not flagged as altered: what a player knows travels in a layer of its own
    // over the whole map.
    square[6][2].knownby[0] = 2;
    cult[0].res[0] = 777;
    cult[0].trade = 4;
    const fs::path file = dir / "tmp_2h";
    ASSERT_EQ(save2h(0, file.c_str()), 1) << loaderror();
    EXPECT_EQ(square[4][4].spec & SPEC_ALTERED, 0u) << "a square written is no longer changed";

    // The server's copy of the world before the turn.
    unit[mine].xp = 1;
    square[4][4].tnr = 0;
    // Filling with bytes of -1 makes each entry read as -1 whatever its width, so the -1 expected
    // at index 3 after the load is the end of the three items.
    memset(itemhere[4][4], -1, sizeof itemhere[4][4]);
    square[6][2].knownby[0] = 0;
    cult[0].res[0] = 0;
    cult[0].trade = 0;
    unit[theirs].xp = 55;
    ASSERT_EQ(load2h(0, file.c_str()), 1) << loaderror();
    EXPECT_EQ(unit[mine].xp, 10 + mine);
    EXPECT_EQ(unit[theirs].xp, 55) << "another player's unit is not in the file";
    EXPECT_EQ(square[4][4].tnr, 12);
    EXPECT_EQ(itemhere[4][4][2], 3);
    EXPECT_EQ(itemhere[4][4][3], -1);
    EXPECT_EQ(square[6][2].knownby[0], 2);
    EXPECT_EQ(cult[0].res[0], 777);
    EXPECT_EQ(cult[0].trade, 4);

    // Nothing changed since: the changed-squares section is one short -1.
    const fs::path again = dir / "tmp_2h_again";
    ASSERT_EQ(save2h(0, again.c_str()), 1);
    // Its end: the known-by layer (66, then a byte per square), the short -1, 13 ints, 3 shorts, 111.
    const bytes tail = readfile(again);
    // Steps back over the fixed end: 4 bytes for the 111, 6 for three shorts and 52 for 13 ints,
    // 62 in all. end is then just past the short -1, whose two bytes are at end - 1 and end - 2.
    // On a map of 120 squares the 66 lies at end - 123. A field added to the end of the file
    // changes these sums.
    const size_t end = tail.size() - 4 - 6 - 52;
    ASSERT_GT(end, static_cast<size_t>(2 + worldxsize * worldysize + 1));
    EXPECT_EQ(static_cast<unsigned char>(tail[end - 1]), 0xff);
    EXPECT_EQ(static_cast<unsigned char>(tail[end - 2]), 0xff);
    EXPECT_EQ(tail[end - 2 - static_cast<size_t>(worldxsize * worldysize) - 1], 66);

    // Damaged files change nothing.
    const bytes good = readfile(file);
    unit[mine].xp = 3;
    // Cutting 40 bytes ends the file inside the 13 ints, after the units and squares have been
    // read whole. The xp must still be 3, so load2h may not apply anything before the file has
    // been read to its end.
    for (size_t cut : {size_t{0}, size_t{6}, size_t{300}, good.size() - 40, good.size() - 1}) {
        writefile(dir / "bad", bytes(good.begin(), good.begin() + static_cast<long>(cut)));
        EXPECT_EQ(load2h(0, (dir / "bad").c_str()), 0) << cut;
        EXPECT_EQ(unit[mine].xp, 3) << cut;
    }
    EXPECT_EQ(load2h(0, (dir / "none").c_str()), 0);
    EXPECT_STREQ(loaderror(), "can't open 2h file");
    EXPECT_EQ(save2h(21, file.c_str()), 0);
    EXPECT_STREQ(loaderror(), "save2h: bad p 21");
}

}  // namespace
