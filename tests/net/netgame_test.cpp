// Network games on loopback: the text-only server started as a user starts it and windowed clients
// (the whole program each, scripted through its frame loop). Two clients join, set up a game of two
// humans and two computer players and play three months (their humans moving) and twelve months,
// whose every turn the server hands out has the digest of the same game played on one machine with
// the same turn results; a server that dies in a client's turn, and a client that dies in its turn.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/datadir.h"
#include "base/inchild.h"
#include "base/maths.h"
#include "base/paths.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "clientrun.h"
#include "freeport.h"
#include "game/shop.h"
#include "game/turn.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/gamestart.h"
#include "world/item.h"
#include "world/monster.h"
#include "ui/messages.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"

namespace fs = std::filesystem;

namespace {

std::string readtext(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The text-only server of a new game on a small world.
struct realserver {
    pid_t pid = -1;
    int port = 0;
    std::string dir;
    // debug: the debug log (-d) on its standard output; seed: the game's start seed, 0 the clock's.
    explicit realserver(const std::string& d, bool debug = false, unsigned seed = 0) : dir(d) {
        port = freeport();
        fs::create_directories(dir + "/save");
        fs::create_directories(dir + "/tmp");
        pid = fork();
        if (pid == 0) {
            setenv("DVH4_SAVE", (dir + "/save").c_str(), 1);
            setenv("TMP", (dir + "/tmp").c_str(), 1);
            unsetenv("DISPLAY");
            if (seed) setenv("DVH4_SEED", std::to_string(seed).c_str(), 1);
            if (!freopen((dir + "/out.txt").c_str(), "w", stdout) || !freopen((dir + "/err.txt").c_str(), "w", stderr))
                _exit(99);
            const std::string p = "--port=" + std::to_string(port);
            execl(DVH4_EXE, DVH4_EXE, "--server", "--textonly", "--newgame", "--nosound", "--mapw=30", "--maph=22",
                  p.c_str(), debug ? "-d" : "--notips", static_cast<char*>(nullptr));
            _exit(98);
        }
    }
    bool alive() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    void kill9() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~realserver() { kill9(); }
    std::string out() const { return readtext(dir + "/out.txt"); }
};

template <typename F>
bool waitfor(F done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The scripts of the two players: A takes slot 0 and starts once B holds slot 1.
clientscript playera() {
    clientscript c;
    c.rules = {{"#200", 1}, {"Start Game", 1, "", "Another Player"}, {"Enter Name", 1, "Ola"}, {"Ok"}};
    return c;
}
clientscript playerb() {
    clientscript c;
    c.rules = {{"#201", 1}, {"Enter Name", 1, "Bo"}, {"Ok"}};
    return c;
}

// The program's start-up in this process, text-only: every table the program sets up before a
// game (the battles' angle table and the recruitment tables too, which the games read).
void programstart(const fs::path& dir) {
    switch_textonly = 1;
    switch_sound = 0;
    initshort();
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    snprintf(filepath_savegames, sizeof filepath_savegames, "%s", dir.c_str());
    snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
    inititems();
    initmonsters();
    initterrain();
    initclasses();
    initshops();
    general_init();
}

std::string dira, dirb;

// The saved-state rows in which the games saved at a and b differ: each row's first differing
// bytes, as record number and offset inside the record.
std::string statediff(const std::string& a, const std::string& b) {
    std::vector<std::vector<char>> rows[2];
    std::vector<std::string> messages[2];  // each record's texts and attachment
    for (int k = 0; k < 2; k++) {
        if (load((k ? b : a).c_str(), 0) != 1) return "cannot load " + (k ? b : a);
        for (i32 r = 0; r < statetablerows; r++) {
            const char* at = static_cast<const char*>(statetable[r].addr);
            rows[k].emplace_back(at, at + statetable[r].bytes);
        }
        for (i32 i = 0; i <= highestmessage; i++) {
            const messagerec& m = message[i];
            messages[k].push_back(std::string(m.title) + "|" + m.text + "|" +
                                  (m.att ? std::string(reinterpret_cast<const char*>(m.att), m.attlen) : ""));
        }
    }
    std::ostringstream out;
    for (size_t i = 0; i < messages[0].size() && i < messages[1].size(); i++)
        if (messages[0][i] != messages[1][i]) {
            const std::string &x = messages[0][i], &y = messages[1][i];
            size_t at = 0;
            while (at < x.size() && at < y.size() && x[at] == y[at]) at++;
            out << "message[" << i << "] (" << x.substr(0, x.find('|')) << ") from byte " << at << "\n";
        }
    for (i32 r = 0; r < statetablerows; r++) {
        const staterow& row = statetable[r];
        if (row.kind == STATE_SWITCH) continue;
        const std::string name = row.name;
        const size_t rec = name == "unit"     ? sizeof(unitrec)
                           : name == "com"    ? sizeof(comrec)
                           : name == "cult"   ? sizeof(cultrec)
                           : name == "square" ? sizeof(squarerec)
                                              : row.elemsize;
        int shown = 0;
        for (size_t i = 0; i < row.bytes && shown < 12; i++)
            if (rows[0][r][i] != rows[1][r][i]) {
                out << name << "[" << i / rec << "]+" << i % rec << ": "
                    << int(static_cast<unsigned char>(rows[0][r][i])) << " / "
                    << int(static_cast<unsigned char>(rows[1][r][i])) << "\n";
                shown++;
            }
    }
    return out.str();
}

std::string resultof(int gt, int p) {
    const std::string r = resultfile(p == 0 ? dira : dirb, gt, p);
    return fs::exists(r) ? r : "";
}

// The two players' game, months long: the turns the server hands out, as the clients received
// them, each with the digest of the same game played on one machine with the same turn results
// (the turn driver's human turns replaced by those results), from the server's start seed. With
// moving set each human picks a commander and steps it east once a turn. On a difference, the
// saved-state fields and messages in which the first differing turn differs are reported.
void playsasonemachine(int months, bool moving, unsigned seed) {
    ScratchDir scratch;
    const std::string root = scratch.path.string();
    realserver srv(root + "/server", false, seed);
    dira = root + "/a";
    dirb = root + "/b";
    clientscript a = playera(), b = playerb();
    for (clientscript* c : {&a, &b}) {
        if (moving) c->rules.push_back({"End Turn", -1, "turnkeys:n6"});
        c->rules.push_back({"End Turn", -1, "key:y"});
    }
    if (months == 3) {
        a.shots = {{"Another Player", "client_setup"}};
        b.shots = {{"Ola is playing|file:turns.txt", "client_waiting"}};
    }
    clientrun ca(dira, srv.port, a), cb(dirb, srv.port, b);
    // The months played: the turn of the next month is handed to slot 0 (a game over, or a
    // server gone, ends the wait).
    const bool played =
        waitfor([&] { return fs::exists(turnfile(dira, months, 0)) || ca.saw("Game Over") || !srv.alive(); }, 1500000);
    ASSERT_TRUE(played && fs::exists(turnfile(dira, months, 0))) << "A saw:\n"
                                                                 << ca.seen() << "\nB saw:\n"
                                                                 << cb.seen() << "\nserver:\n"
                                                                 << srv.out();
    ASSERT_TRUE(fs::exists(resultfile(dirb, months - 1, 1)));
    EXPECT_TRUE(srv.alive());
    ca.kill9();
    cb.kill9();
    srv.kill9();

    const fs::path work = root + "/replay";
    fs::create_directories(work);
    ASSERT_EQ(inchild([&] {
                  programstart(work);
                  FILE* f = fopen((work / "served.txt").c_str(), "w");
                  for (int gt = 0; gt <= months; gt++)
                      for (int p = 0; p < 2; p++) {
                          const std::string t = turnfile(p == 0 ? dira : dirb, gt, p);
                          if (!fs::exists(t)) continue;
                          if (load(t.c_str(), 0) != 1) _exit(5);
                          fprintf(f, "%d %d %016llx\n", gt, p, static_cast<unsigned long long>(savedstatedigest()));
                      }
                  fclose(f);
              }),
              0);
    // The same game on one machine from the first turn on, each human turn's state kept.
    ASSERT_EQ(inchild([&] {
                  programstart(work);
                  if (load(turnfile(dira, 0, 0).c_str(), 0) != 1) _exit(6);
                  replay.digests = fopen((work / "replayed.txt").c_str(), "w");
                  replay.limit = months + 1;
                  replay.result = resultof;
                  replay.keep = work.string();
                  laddat_global = 1;
                  start(0);
                  fclose(replay.digests);
                  replay.digests = nullptr;
              }),
              0);
    const std::string served = readtext((work / "served.txt").string()),
                      replayed = readtext((work / "replayed.txt").string());
    std::map<std::string, std::string> byturn;
    std::istringstream r(replayed);
    for (std::string gt, p, d; r >> gt >> p >> d;) byturn[gt + " " + p] = d;
    std::istringstream s(served);
    int compared = 0;
    for (int gt, p; s >> gt >> p;) {
        std::string d;
        s >> d;
        const std::string key = std::to_string(gt) + " " + std::to_string(p);
        SCOPED_TRACE("month " + key);
        ASSERT_TRUE(byturn.count(key)) << replayed;
        if (d != byturn[key]) {
            const std::string mine = turnfile(work.string(), gt, p), theirs = turnfile(p == 0 ? dira : dirb, gt, p);
            inchild([&] {
                programstart(work);
                std::ofstream(work / "diff.txt") << statediff(theirs, mine);
            });
            FAIL() << "the served turn " << d << ", one machine's " << byturn[key] << "; served / one machine:\n"
                   << readtext((work / "diff.txt").string());
        }
        compared++;
    }
    EXPECT_EQ(compared, 2 * months + 1) << served;  // slot 0 in months 0..months, slot 1 before
}

}  // namespace

TEST(NetGame, TwoClientsPlayThreeMonthsAsOneMachineWould) { playsasonemachine(3, true, 1); }

// A text-only server and two windowed clients, twelve months.
TEST(NetGame, TwoClientsPlayAYearAsOneMachineWould) { playsasonemachine(12, false, 7); }

// The server dies while the client plays its turn: the client finishes the turn, says that the
// connection is lost and leaves the game normally.
TEST(NetGame, AClientWhoseServerDiesMidTurnSaysSoAndLeaves) {
    ScratchDir scratch;
    const std::string root = scratch.path.string();
    realserver srv(root + "/server");
    dira = root + "/a";
    clientscript a;
    a.rules = {{"#200", 1},
               {"Start Game", 1, "", "Me"},
               {"Enter Name", 1, "Ola"},
               {"Ok"},
               {"End Turn", -1, "key:y", "file:serverdead"}};
    clientrun ca(dira, srv.port, a);
    ASSERT_TRUE(waitfor([&] { return fs::exists(turnfile(dira, 0, 0)); }, 600000)) << ca.seen() << srv.out();
    srv.kill9();
    std::ofstream(dira + "/serverdead") << "1";
    EXPECT_EQ(ca.wait(300000), 0) << ca.err();
    EXPECT_TRUE(ca.saw("The connection to the game server was lost.")) << ca.seen();
}

// A client dies in its turn: the server notices and waits on; the other client sees the player
// disconnected, turns him into a computer player, and the month goes on to its own turn.
TEST(NetGame, AServerWhoseClientDiesMidTurnGoesOnWithTheOthers) {
    ScratchDir scratch;
    const std::string root = scratch.path.string();
    realserver srv(root + "/server", true);
    dira = root + "/a";
    dirb = root + "/b";
    clientscript a = playera(), b = playerb();
    b.rules.push_back({"Turn into AI player", 1});
    b.rules.push_back({"Yes", 1});
    b.rules.push_back({"End Turn", -1, "key:y"});
    clientrun ca(dira, srv.port, a), cb(dirb, srv.port, b);
    ASSERT_TRUE(waitfor([&] { return fs::exists(turnfile(dira, 0, 0)); }, 600000)) << ca.seen() << srv.out();
    ca.kill9();
    ASSERT_TRUE(waitfor([&] { return fs::exists(turnfile(dirb, 0, 1)); }, 600000)) << cb.seen() << srv.out();
    EXPECT_TRUE(cb.saw("Waiting for Ola who has disconnected (player 0)")) << cb.seen();
    EXPECT_TRUE(srv.alive());
    EXPECT_NE(srv.out().find("Lost connection to player 0"), std::string::npos);
}
