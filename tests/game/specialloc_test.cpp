// The special locations' powers: each kind's change of the world on a new game's map, who is
// told and how, and whole unattended games in which computer players use them and break a seal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <sys/wait.h>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "game/newgamesetup.h"
#include "game/specialloc.h"
#include "game/turn.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/worldrec.h"
#include "worldgen/society.h"
#include "worldgen/worldswitches.h"
#include "forkedgames.h"
#include "textgame.h"

namespace {

std::vector<std::pair<i32, std::string>> posted;  // (to, text) of each message
std::vector<std::string> boxes;                   // texts of the boxes opened

void capturemessage(i32, i32 to, i32, i32, i32, i32, const char*, const char* text) { posted.push_back({to, text}); }
void capturebox(const char* text) { boxes.push_back(text); }

struct SpecialLocTest : ::testing::Test {
    textgame::savedswitches saved;
    decltype(worldhook.newmessage) savedmessage = nullptr;
    decltype(speciallocui) savedui{};
    i32 cnr = -1, u = -1, x = -1, y = -1;
    void SetUp() override {
        static bool tables = false;
        saved = textgame::textonly();
        if (!tables) {  // the terrain and monster tables; these worlds are made without items
            initterrain();
            initmonsters();
            tables = true;
        }
        textgame::cleanstate();
        for (i16& c : playerclass) c = 0;
        RANDOMIZE(5);
        realrandomizeseed(5);
        society = 2;
        worldxsize = 30;
        worldysize = 22;
        for (i32 k = 0; k < 4; k++) {
            controller[k] = CONTROLLER_COMPUTER;
            cult[k].ailevel = 3;
            playerclass[k] = -1;
        }
        startnewgame(0, 0);
        for (i32 c = 0; c <= lastcom() && cnr < 0; c++)
            if (com[c].unr >= 0 && unit[com[c].unr].owner == 0 && unit[com[c].unr].hp > 0) cnr = c;
        ASSERT_GE(cnr, 0);
        u = com[cnr].unr;
        x = unit[u].x;
        y = unit[u].y;
        posted.clear();
        boxes.clear();
        savedmessage = worldhook.newmessage;
        savedui = speciallocui;
        worldhook.newmessage = capturemessage;
        speciallocui.box = capturebox;
    }
    void TearDown() override {
        worldhook.newmessage = savedmessage;
        speciallocui = savedui;
        saved.restore();
        initvars();
    }
    // The commander's square becomes terrain t, unused, and he has his action points back.
    void place(i32 t) {
        square[x][y].tnr = static_cast<i16>(t);
        square[x][y].spec &= ~(SPEC_USED | SPEC_ALTERED);
        unit[u].apused = 0;
    }
};

TEST_F(SpecialLocTest, EachLocationChangesTheWorldAsItsPowerSays) {
    // The stone circles: a switch each, one action point a use; twice leaves it as it was.
    for (i32 t : {TERR_STONEHENGE, TERR_SHIPSTONES, TERR_TEMPLEPYRAMID}) {
        SCOPED_TRACE(terrdata[static_cast<size_t>(t)].name);
        place(t);
        const i32 before = getapleft(cnr);
        usesquare(x, y, cnr);
        EXPECT_NE(square[x][y].spec & SPEC_USED, 0u);
        EXPECT_NE(square[x][y].spec & SPEC_ALTERED, 0u);
        EXPECT_EQ(getapleft(cnr), before - 1);
        usesquare(x, y, cnr);
        EXPECT_EQ(square[x][y].spec & SPEC_USED, 0u);
        EXPECT_EQ(getapleft(cnr), before - 2);
        EXPECT_EQ(square[x][y].tnr, t);
    }
    // The Colossus wakes as the commander's follower and takes all his action points.
    place(TERR_COLOSSUS);
    const i32 colossus = monname2nbr("Colossus", 0);
    ASSERT_GE(colossus, 0);
    usesquare(x, y, cnr);
    EXPECT_EQ(square[x][y].tnr, TERR_COLOSSALBASE);
    EXPECT_EQ(getapleft(cnr), 0);
    i32 giants = 0;
    for (i32 v = 0; v <= lastunit(); v++)
        if (unit[v].hp > 0 && unit[v].mnr == colossus && unit[v].x == x && unit[v].y == y) {
            giants++;
            EXPECT_EQ(unit[v].owner, 0);
            EXPECT_EQ(unit[v].following, cnr);
        }
    EXPECT_EQ(giants, 1);
    // The Crystal Globe scries a far place for the owner and takes all action points.
    place(TERR_CRYSTALGLOBE);
    auto scried = [] {
        i32 n = 0;
        for (i32 a = 0; a < worldxsize; a++)
            for (i32 b = 0; b < worldysize; b++) n += square[a][b].knownby[0] == 3;
        return n;
    };
    const i32 seen = scried();
    usesquare(x, y, cnr);
    EXPECT_GT(scried(), seen);
    EXPECT_EQ(getapleft(cnr), 0);
    EXPECT_EQ(square[x][y].tnr, TERR_CRYSTALGLOBE) << "the globe stays";
    // The seal breaks: one action point, the chamber unsealed and not yet opened.
    place(TERR_SEALEDCHAMBER);
    square[x][y].spec |= SPEC_USED;
    usesquare(x, y, cnr);
    EXPECT_EQ(square[x][y].tnr, TERR_UNSEALEDCHAMBER);
    EXPECT_EQ(square[x][y].spec & SPEC_USED, 0u) << "the month's end opens it";
    EXPECT_NE(square[x][y].spec & SPEC_ALTERED, 0u);
    EXPECT_EQ(getapleft(cnr), getmaxap(u) - 1);
    // Any other terrain is no location: nothing is used.
    place(TERR_PLAIN);
    const u32 spec = square[x][y].spec;
    usesquare(x, y, cnr);
    EXPECT_EQ(square[x][y].spec, spec);
    EXPECT_EQ(unit[u].apused, 0);
    EXPECT_EQ(speciallocuses[LOC_STONEHENGE] >= 2, true);
}

// Who is told: a human owner gets a box while he sits at the machine, a message when nobody does
// (autorun, server); a computer owner hears nothing of his own uses; the broken seal is told to
// the machine whoever broke it, and becomes messages when nobody sits there. A commander that may
// not act changes nothing and only a human hears "Not possible right now".
TEST_F(SpecialLocTest, NoticesAreBoxesOnlyForSomeoneAtTheMachine) {
    struct Case {
        const char* what;
        i32 ctrl, text, autorun, terrain;
        bool spent;  // the commander has no action points left
        const char* box;
        const char* message;  // to player 0
    } cases[] = {
        {"a human at the machine", CONTROLLER_HUMAN, 0, 0, TERR_STONEHENGE, false, "The summers will now be longer.",
         nullptr},
        {"a human, autorun", CONTROLLER_HUMAN, 1, 1, TERR_SHIPSTONES, false, nullptr,
         "The autumns will now be longer."},
        {"a computer player at the machine", CONTROLLER_COMPUTER, 0, 0, TERR_TEMPLEPYRAMID, false, nullptr, nullptr},
        {"a computer player breaks a seal, someone at the machine", CONTROLLER_COMPUTER, 0, 0, TERR_SEALEDCHAMBER,
         false, "The seal has been broken, beware.", nullptr},
        {"a computer player breaks a seal, autorun", CONTROLLER_COMPUTER, 1, 1, TERR_SEALEDCHAMBER, false, nullptr,
         "The seal has been broken, beware."},
        {"a human without action points", CONTROLLER_HUMAN, 0, 0, TERR_COLOSSUS, true, "Not possible right now",
         nullptr},
        {"a human without action points, text-only", CONTROLLER_HUMAN, 1, 0, TERR_COLOSSUS, true, nullptr,
         "Not possible right now"},
        {"a computer player without action points", CONTROLLER_COMPUTER, 0, 0, TERR_COLOSSUS, true, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        place(k.terrain);
        controller[0] = k.ctrl;
        switch_textonly = k.text;
        switch_autorun = k.autorun;
        if (k.spent) unit[u].apused = static_cast<i16>(getmaxap(u));
        posted.clear();
        boxes.clear();
        usesquare(x, y, cnr);
        switch_autorun = 0;
        switch_textonly = 1;
        EXPECT_EQ(boxes.size(), k.box ? 1u : 0u);
        if (k.box && !boxes.empty()) {
            EXPECT_EQ(boxes[0], k.box);
        }
        bool told = false;
        for (const auto& [to, text] : posted) told |= to == 0 && k.message && text == k.message;
        EXPECT_EQ(told, k.message != nullptr);
        if (!k.message) {
            EXPECT_TRUE(posted.empty());
        }
        if (k.spent) {
            EXPECT_EQ(square[x][y].tnr, TERR_COLOSSUS) << "nothing changes";
        }
    }
    controller[0] = CONTROLLER_COMPUTER;
}

std::string slurp(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return "";
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
}

// The program as the new-game tests start it: hooks, tables and a clean game, text-only.
struct SpecialLocGames : ::testing::Test {
    textgame::savedswitches saved;
    void SetUp() override {
        saved = textgame::begin();
        for (i16& c : playerclass) c = 0;
    }
    void TearDown() override {
        initvars();
        saved.restore();
    }
};

void nobox(const char* text) {
    printf("box opened: %s\n", text);
    fflush(stdout);
    _exit(90);
}

// Unattended games, each in a fresh program (forked, three at once): set up as the program sets
// them up, with every fifth plain of the main plane made one of the five locations computer
// players use, then the last twenty months before the month limit. Computer commanders step onto
// the stone circles, the Colossus and the Crystal Globe and use them, and no box ever opens; the
// uses of all games together have lower bounds per kind, and each game still ends with a winner.
TEST_F(SpecialLocGames, ComputerPlayersUseTheLocationsInUnattendedGames) {
    const u32 seeds[] = {77, 78, 79, 80, 81, 82};
    constexpr int N = sizeof seeds / sizeof seeds[0];
    ScratchDir scratch;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    forkedgames(scratch.path, N, [&](int g) {
        if (!textgame::setupautorun(24, 18, seeds[g])) _exit(97);
        speciallocui.box = nobox;
        const i32 kinds[5] = {TERR_STONEHENGE, TERR_SHIPSTONES, TERR_TEMPLEPYRAMID, TERR_COLOSSUS, TERR_CRYSTALGLOBE};
        i32 plains = 0;
        for (i32 y = 0; y < worldysize; y++)
            for (i32 x = 0; x < worldxsize; x++)
                if (coord2plane(x, y) == PLANE_ORVANDE && square[x][y].tnr == TERR_PLAIN && plains++ % 5 == 0) {
                    // Half the stone circles start switched on: players who need none switch them off.
                    square[x][y].tnr = static_cast<i16>(kinds[(plains / 5) % 5]);
                    if ((plains / 25) % 2) square[x][y].spec |= SPEC_USED;
                }
        i32 bases0 = 0;  // the bases the world was made with
        for (i32 y = 0; y < worldysize; y++)
            for (i32 x = 0; x < worldxsize; x++) bases0 += square[x][y].tnr == TERR_COLOSSALBASE;
        const i32 r = textgame::playfrom(180);
        i32 bases = -bases0;
        for (i32 y = 0; y < worldysize; y++)
            for (i32 x = 0; x < worldxsize; x++) bases += square[x][y].tnr == TERR_COLOSSALBASE;
        printf("uses:");
        for (i32 k = 0; k < LOC_KINDS; k++) printf(" %d", speciallocuses[k]);
        printf(" bases: %d\n", bases);
        fflush(stdout);
        return r == 1 ? 0 : 96;
    });
    i32 total[LOC_KINDS] = {};
    for (int g = 0; g < N; g++) {
        const std::string report = slurp(gamefolder(scratch.path, g) + "/report.txt");
        const size_t at = report.rfind("uses:");
        ASSERT_NE(at, std::string::npos) << report.substr(0, 400);
        i32 n[LOC_KINDS] = {}, bases = -1;
        ASSERT_EQ(sscanf(report.c_str() + at, "uses: %d %d %d %d %d %d bases: %d", &n[0], &n[1], &n[2], &n[3], &n[4],
                         &n[5], &bases),
                  7);
        EXPECT_EQ(bases, n[LOC_COLOSSUS]) << "every woken Colossus left its base";
        EXPECT_NE(report.find("winner: "), std::string::npos);
        printf("seed %u: stonehenge %d, ship stones %d, temple pyramid %d, colossus %d, crystal globe %d, seal %d\n",
               seeds[g], n[0], n[1], n[2], n[3], n[4], n[5]);
        for (i32 k = 0; k < LOC_KINDS; k++) total[k] += n[k];
    }
    // Seen: 3, 4, 12, 8, 26 and 0 (computer players never break a seal).
    const i32 atleast[LOC_KINDS] = {2, 2, 6, 4, 12, 0};
    const char* names[LOC_KINDS] = {"Stonehenge", "Ship Stones",   "Temple Pyramid",
                                    "Colossus",   "Crystal Globe", "Sealed Chamber"};
    for (i32 k = 0; k < LOC_KINDS; k++) EXPECT_GE(total[k], atleast[k]) << names[k];
}

// An unattended game in which a computer commander breaks a seal: the notice becomes a message to
// his player (no box waits for a click), and the month's end opens the chamber for the horrors.
TEST_F(SpecialLocGames, ASealBrokenInAnUnattendedGameIsAMessageAndTheChamberOpens) {
    ScratchDir scratch;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(scratch.path.c_str()) != 0 || !freopen("report.txt", "w", stdout)) _exit(98);
        if (!textgame::setupautorun(24, 18, 77)) _exit(97);
        speciallocui.box = nobox;
        worldhook.newmessage = capturemessage;
        i32 cnr = -1;
        for (i32 c = 0; c <= lastcom() && cnr < 0; c++)
            if (com[c].unr >= 0 && unit[com[c].unr].hp > 0 && unit[com[c].unr].owner == 0) cnr = c;
        if (cnr < 0) _exit(95);
        const i32 x = unit[com[cnr].unr].x, y = unit[com[cnr].unr].y;
        square[x][y].tnr = TERR_SEALEDCHAMBER;
        usesquare(x, y, cnr);  // as the computer player's special actions use it
        printf("broken: %d\n", square[x][y].tnr == TERR_UNSEALEDCHAMBER ? 1 : 0);
        i32 told = 0;
        for (const auto& [to, text] : posted) told += to == 0 && text == "The seal has been broken, beware.";
        printf("told: %d\n", told);
        // The driver plays the last month: its end opens the chamber, and the vessel it makes cannot
        // have fallen in a later month's battles.
        if (textgame::playfrom(199) != 1) _exit(96);
        i32 vessels = 0;
        for (i32 c = 0; c <= lastcom(); c++)
            if (com[c].unr >= 0 && std::strcmp(com[c].name, "Serenity") == 0) vessels++;
        printf("opened: %d\nserenity: %d\n", (square[x][y].spec & SPEC_USED) ? 1 : 0, vessels);
        fflush(stdout);
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string report = slurp(scratch / "report.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << report.substr(0, 600);
    EXPECT_NE(report.find("broken: 1"), std::string::npos) << report.substr(0, 600);
    EXPECT_NE(report.find("told: 1"), std::string::npos);
    EXPECT_NE(report.find("opened: 1"), std::string::npos);
    EXPECT_NE(report.find("serenity: 1"), std::string::npos) << "the chamber opened once, for the horrors";
}

}  // namespace
