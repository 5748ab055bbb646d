// The player messages' table (posting, merging, deleting, attachments), the army sentence of a
// square and the turn statistics, on a small world without a window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/heap.h"
#include "mapview/statistics.h"
#include "ui/armyview.h"
#include "ui/messages.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unithooks.h"
#include "world/worldfixture.h"

namespace {

// Player 2 is human, 4 beaten and 5 run by the computer, so the tests have two slots that receive
// messages and one that does not. The table is global and is emptied before and after each test.
struct MessagesTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        deletemessages(-1);
        controller[2] = CONTROLLER_HUMAN;
        controller[4] = CONTROLLER_BEATEN;
        controller[5] = CONTROLLER_COMPUTER;
    }
    void TearDown() override { deletemessages(-1); }
};

// Counts the records in use. A deleted record has player -1 and may lie below highestmessage, so
// highestmessage + 1 would count the holes too.
i32 inuse() {
    i32 n = 0;
    for (i32 i = 0; i <= highestmessage; i++) n += message[i].player >= 0 ? 1 : 0;
    return n;
}

TEST_F(MessagesTest, OnlyReadersGetMessagesAndAFullTableStoresNothing) {
    const struct {
        // The result is the index of the new record, or -1. Posting to -2 stores two records and
        // still returns -1, so the result alone does not tell whether anything was stored.
        i32 to, result, stored;
    } cases[] = {
        {2, 0, 1}, {4, 0, 1}, {5, -1, 0}, {-1, -1, 0}, {21, -1, 0}, {-7, -1, 0}, {-2, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // Emptying the table for each case makes the expected index 0.
        deletemessages(-1);
        EXPECT_EQ(newmessage(-1, c.to, 1, 1, MSG_PLAIN, 0, "T", "text %d", c.to), c.result);
        EXPECT_EQ(inuse(), c.stored);
    }
    // -2 posts in slot order: the human first, then the beaten one.
    EXPECT_EQ(message[0].player, 2);
    EXPECT_EQ(message[1].player, 4);
    deletemessages(-1);
    // Starting from an empty table, each record must take the lowest free index, up to the last
    // one.
    for (i32 i = 0; i < MAXMESSAGES; i++) ASSERT_EQ(newmessage(-1, 2, -1, -1, 0, 0, "T", "%d", i), i);
    EXPECT_EQ(newmessage(-1, 2, -1, -1, 0, 0, "T", "one more"), -1);
    EXPECT_EQ(highestmessage, MAXMESSAGES - 1);
    // Freeing a record in the middle leaves a hole, and highestmessage stays because the records
    // above it are still in use.
    deletemsg(3);
    EXPECT_EQ(highestmessage, MAXMESSAGES - 1);
    EXPECT_EQ(newmessage(-1, 2, -1, -1, 0, 0, "T", "again"), 3) << "a freed record is taken again";
    EXPECT_EQ(countmessages(2), MAXMESSAGES);
}

TEST_F(MessagesTest, LongTitlesAndTextsAreCut) {
    const std::string title(150, 't'), text(3000, 'x');
    // The long text goes in as an argument of "%s", so the cut is tested on the formatted result
    // and not on the format string.
    const i32 m = newmessage(-1, 2, -1, -1, 0, 0, title.c_str(), "%s", text.c_str());
    ASSERT_GE(m, 0);
    EXPECT_EQ(strlen(message[m].title), 99u);
    EXPECT_EQ(strlen(message[m].text), 2047u);
}

TEST_F(MessagesTest, MergingJoinsTheTextsAndFreesTheLaterRecords) {
    const u8 bytes[3] = {1, 2, 3};
    // The difference is the number of blocks still allocated. It has to be the same again at the
    // end, whatever was allocated before the test.
    const i32 before = mymallocs - myfrees;
    newmessage(-1, 2, -1, -1, 0, 0, "Recruitment Offer", "one");
    newmessage(-1, 4, -1, -1, 0, 0, "Recruitment Offer", "other reader");
    newmessage(-1, 2, -1, -1, 0, 0, "Recruitment Offer", "two");
    newmessage(-1, 2, -1, -1, 0, 0, "Something else", "stays");
    ASSERT_EQ(attachbytes2message(2, bytes, 3), 3);  // the record merged away carries a block
    newmessage(-1, 2, -1, -1, 0, 0, "Recruitment Offer", "three");
    // Records 0, 2 and 4 are reader 2's offers. Record 0 collects the texts in table order, each
    // on a new line, and the other two are freed.
    mergemessages(2, "Recruitment Offer");
    EXPECT_EQ(std::string(message[0].text), "one\ntwo\nthree");
    EXPECT_EQ(message[2].player, -1);
    EXPECT_EQ(message[4].player, -1);
    EXPECT_EQ(message[1].player, 4) << "another reader's offer is not merged";
    EXPECT_EQ(std::string(message[3].text), "stays");
    // Merging leaves highestmessage at 4 although record 4 is now free.
    EXPECT_EQ(highestmessage, 4);
    EXPECT_EQ(mymallocs - myfrees, before) << "the merged record's attachment was released";
}

TEST_F(MessagesTest, DeletingLowersTheTableAndReleasesAttachmentsOnce) {
    const u8 bytes[4] = {4, 3, 2, 1};
    const i32 before = mymallocs - myfrees;
    for (i32 i = 0; i < 3; i++) newmessage(-1, 4, -1, -1, 0, 0, "T", "%d", i);
    for (i32 i = 3; i < 7; i++) newmessage(-1, 4, -1, -1, 0, 0, "T", "%d", i);
    for (i32 i = 7; i < 10; i++) ASSERT_EQ(newmessage(-1, 2, -1, -1, 3, 0, "Battle Report", "%d", i), i);
    // Leaves records 3 to 6 as holes below 7 to 9, which belong to the other reader.
    for (i32 i = 3; i < 7; i++) deletemsg(i);
    for (i32 i = 7; i < 10; i++) ASSERT_EQ(attachbytes2message(i, bytes, 4), 4);
    // Record 12 lies above the highest one, 9, so nothing is attached and no block is allocated.
    EXPECT_EQ(attachbytes2message(12, bytes, 4), -1);
    deletemessages(2);
    // With 7 to 9 gone, the top must drop past the holes at 3 to 6 as well, down to record 2.
    EXPECT_EQ(highestmessage, 2);
    EXPECT_EQ(mymallocs - myfrees, before);
    deletemessages(-1);
    EXPECT_EQ(highestmessage, -1);
    // The attachments went with the first deletion. Freeing them again here would push the count
    // below its starting value.
    EXPECT_EQ(mymallocs - myfrees, before);
}

TEST_F(MessagesTest, AFileBecomesAnAttachmentAndIsWrittenBackWhole) {
    const std::string dir = std::string(testing::TempDir()) + "/dvh4_attach_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string in = dir + "/in", out = dir + "/out";
    {
        std::ofstream f(in, std::ios::binary);
        f << "replay bytes";
    }
    const i32 m = newmessage(-1, 2, 1, 1, MSG_BATTLE, -1, "Battle Report", "r");
    EXPECT_EQ(attachfile2message(m, (dir + "/none").c_str()), -1);
    EXPECT_EQ(attachment2file(m, out.c_str()), -1) << "no attachment yet";
    // Attaching and writing back both return the number of bytes: "replay bytes" has 12. The
    // failed attempt with a missing file must not have left an attachment behind.
    EXPECT_EQ(attachfile2message(m, in.c_str()), 12);
    EXPECT_EQ(attachfile2message(m + 1, in.c_str()), -1) << "above the table";
    EXPECT_EQ(attachment2file(m, out.c_str()), 12);
    std::ifstream back(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "replay bytes");
    std::filesystem::remove_all(dir);
}

// Each refusal returns 0. A plain message and a report without an attachment also give a reason in
// the buffer; index 999 lies above both records made here.
TEST_F(MessagesTest, AReportWithoutAReplayOrOfAnotherKindPlaysNothing) {
    const i32 plain = newmessage(-1, 2, 1, 1, MSG_PLAIN, 0, "T", "plain");
    const i32 report = newmessage(-1, 2, 1, 1, MSG_BATTLE, -1, "Battle Report", "no replay");
    char why[200];
    EXPECT_EQ(playmessagereplay(plain, why, sizeof why), 0);
    EXPECT_STRNE(why, "");
    EXPECT_EQ(playmessagereplay(report, why, sizeof why), 0);
    EXPECT_NE(std::string(why).find("No replay"), std::string::npos) << why;
    EXPECT_EQ(playmessagereplay(999, why, sizeof why), 0);
}

struct ArmySentenceTest : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("test", 10, 10);
        controller[0] = controller[1] = CONTROLLER_COMPUTER;
    }
    // Adds n units of the named type to square (4, 4), following no commander, and then recounts
    // the army there, which the sentence depends on. An ASSERT that fails in here leaves only this
    // helper, and the test goes on without the recount.
    void put(const char* name, i32 n, i32 owner = 0) {
        const i32 m = name2mnr(name);
        ASSERT_GE(m, 0) << name;
        for (i32 k = 0; k < n; k++) ASSERT_GE(newunit(4, 4, owner, -1, m), 0);
        calcarmyhere(4, 4);
    }
};

TEST_F(ArmySentenceTest, TheSentenceNamesTheArmy) {
    EXPECT_STREQ(getarmystr(0, 4, 4), "There are no units here");
    // A square off the map gives the same sentence as an empty one.
    EXPECT_STREQ(getarmystr(0, -1, 4), "There are no units here");
    put("Knight", 1);
    EXPECT_STREQ(getarmystr(0, 4, 4), "There is a Knight here");
    put("Archer", 1);
    // The next check relies on this order of type numbers: the Archer was added second but has to
    // be named first.
    ASSERT_LT(name2mnr("Archer"), name2mnr("Knight"));
    EXPECT_STREQ(getarmystr(0, 4, 4), "There is a Archer and a Knight here") << "equal counts: the lower type first";
    resetunits();
    put("Spearman", 3);
    put("Archer", 10);
    EXPECT_STREQ(getarmystr(0, 4, 4), "There are 3 Spearmen and 10 Archers here") << "the smaller group first";
    resetunits();
    put("Archer", 10);
    put("Spearman", 4);
    put("Knight", 1);
    // The total is 10 + 4 + 1 = 15. The largest group is named first and the 4 Spearmen after it,
    // while the single Knight appears only in the total.
    EXPECT_STREQ(getarmystr(0, 4, 4), "There are 15 units here. Most are Archers, but there are also 4 Spearmen.");
}

TEST_F(ArmySentenceTest, AForeignDisguisedUnitCountsAsWhatItPosesAs) {
    const i32 were = name2mnr("Barbarian Werebear");
    ASSERT_GE(were, 0);
    // The effect's value is an offset between type numbers: the unit's own type plus this value is
    // the type other players see. Zero would mean no disguise, and the test would prove nothing.
    ASSERT_GT(getmonfx(were, fx_disguise), 0);
    put("Barbarian Werebear", 1, 1);
    const std::string seen = getarmystr(0, 4, 4), own = getarmystr(1, 4, 4);
    EXPECT_EQ(own, "There is a Barbarian Werebear here");
    EXPECT_EQ(seen, std::string("There is a ") + monname(were + getmonfx(were, fx_disguise)) + " here");
}

TEST_F(ArmySentenceTest, TheStatisticsOfATurn) {
    put("Spearman", 3);
    put("Knight", 1);
    // Player 1 still gets two Knights below, so the 0 expected for his army comes from the empty
    // slot and not from a lack of units.
    controller[1] = CONTROLLER_EMPTY;
    put("Knight", 2, 1);
    gameturn = 5;
    updatestatistics();
    EXPECT_EQ(turnstat[5].army[0], 4);
    EXPECT_EQ(turnstat[5].strongest[0], name2mnr("Knight"));
    EXPECT_EQ(turnstat[5].controller[1], CONTROLLER_EMPTY);
    EXPECT_EQ(turnstat[5].army[1], 0) << "an empty slot records nothing";
    EXPECT_EQ(strongestunit(3), -1);
    // One past the last index of turnstat. The 77 put into the last entry shows that the call
    // neither writes there instead nor changes it.
    gameturn = MAXSTATTURNS;
    turnstat[MAXSTATTURNS - 1].army[0] = 77;
    updatestatistics();  // past the last recorded turn: nothing
    EXPECT_EQ(turnstat[MAXSTATTURNS - 1].army[0], 77);
    // gameturn is global, and this value past the table would otherwise reach the tests that
    // follow.
    gameturn = 0;
}

}  // namespace
