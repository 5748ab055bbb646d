// The program as a user runs it: the switches that end it at once, the text-only refusal and a save
// directory that cannot be made. No run leaves its temporary directory behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/scratch.h"

namespace fs = std::filesystem;

namespace {

const char* const helptext =
    R"(Dravenholt 4
usage: dvh4 [option(s)]
options:
-v  --version        Print version info and exit
-d                   Increase debug level
    --noedgescroll   Don't scroll map when mouse is at the edge of the screen
-b  --battlereports  Don't show battles when they occur, create reports instead
    --fastexit       Never ask for confirmation on quit.
    --nofastexit     Ask for confirmation on quit.
    --autosave       Save game every turn
    --gamelog=NAME   Create a game log of current standings with this file name
    --movedelay=X    The time in ms to animate each human move (0=instant)
    --aidelay=X      The time in ms to show each AI move. (0=don't show)
    --showindeps     Show when the independents move
    --noshowindeps   Don't show when the independents move
    --showallies     Show when allied computer players move
    --noshowallies   Don't show when allied computer players move
    --rename         Allow renaming of commanders
    --graphs         Allow viewing of score graphs during the game
    --padmode        Run game with a tablet interface
    --notips         Don't show any tip of the turn
******* Graphics Options *******
-u  --fullscreen     Fullscreen mode
-w  --window         Windowed mode
    --winres=X*Y     Size of window in pixels (default 960*720)
-f  --nofade         Don't use fade effects
-t  --textonly       Run in text only mode (only for servers)
    --maxfps=NBR     Maximum frames per second (default 50)
    --opacity=NBR    Alpha in % for GUI windows (default 90)
    --crossalpha=NBR Alpha in % for crosses that mark followers (default 75)
    --maxtexsize=X   Limit maximum texture size (maximum width, e.g. 512)
    --quality=X      Set graphics quality 9-12 (default 12)
    --textsize=X     Text size in percent of normal (default 100)
******* Sound Options *******
-s  --nosound        Disable all sound
    --musicvol=NBR   Volume for music 0-100 (default 100)
-m                   Music volume 0
    --fxvol=NBR      Volume for sound effects 0-100 (default 90)
    --clicksound     Enable click sound
    --defsound       Use default sound device
******* Network Options *******
-S  --server         Start game server
-c  --client         Connect to game server at startup
    --port=NBR       Use this port number
    --ipadr=ADR      Connect to this ip-adr
    --noturnintoai   Don't allow disconnected players to be turned into AI
******* New Game Options *******
-n  --newgame        Start new game
    --loadgame=FILE  Load a previously saved game
    --loadmap=FILE   Load this map for new game
-r  --randommap      Use random map for new game
    --mapw=NBR       Width in squares for random maps (default 50)
    --maph=NBR       Height in squares for random maps (default 36)
    --society=NBR    Society for new games (0-6, 0=random, 1=dark ages, ...)
    --northpart=NBR  Percent of map for arctic terrain (default 30)
    --southpart=NBR  Percent of map for southern terrain (default 35)
    --clusterstart   Enable clustered start for allied players
    --noclusterstart Disable clustered start for allied players
    --commoncause    Only lose if no team member has a citadel or commander
)";

// Whether a run's own temporary directory is left in dir (other libraries, such as the sound
// server's client, may put their own there).
bool templeft(const std::string& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("dvh4_", 0) == 0) return true;
    return false;
}

struct runresult {
    int status;  // exit status, or 128 + signal
    std::string out, err;
};

// An environment change of one run: the variable is set to value, or unset when value is null.
struct envset {
    const char* name;
    const char* value;
};

// Starts the program with args and the environment's save and temporary directories set (then the
// changes of env); its output goes to files in scratch. No run may hang: an alarm ends it.
pid_t launch(const std::vector<std::string>& args, const std::string& save, const std::string& tmp,
             const std::string& scratch, const std::vector<envset>& env = {}) {
    std::string out = scratch + "/out.txt", err = scratch + "/err.txt";
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DVH4_SAVE", save.c_str(), 1);
        setenv("TMP", tmp.c_str(), 1);
        unsetenv("TEMP");
        for (const envset& e : env) {
            if (e.value)
                setenv(e.name, e.value, 1);
            else
                unsetenv(e.name);
        }
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(99);
        alarm(300);
        std::vector<char*> argv{const_cast<char*>(DVH4_EXE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DVH4_EXE, argv.data());
        _exit(98);
    }
    return pid;
}

int waitstatus(pid_t pid) {
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

runresult run(const std::vector<std::string>& args, const std::string& save, const std::string& tmp,
              const std::string& scratch, bool nodisplay = false) {
    std::vector<envset> env;
    if (nodisplay) env.push_back({"DISPLAY", nullptr});
    int status = waitstatus(launch(args, save, tmp, scratch, env));
    return {status, slurp(scratch + "/out.txt"), slurp(scratch + "/err.txt")};
}

// The files in the save folder, made before the run.
enum savefix { SAVE_PLAIN, SAVE_BELOWFILE, SAVE_FIFOCONFIG, SAVE_HUGECONFIG };

struct programcase {
    const char* name;
    std::vector<std::string> args;
    savefix save;
    int status;
    const char* out;  // the whole standard output, or null: not checked
    const char* err;  // a text the error output contains, or null
    std::vector<envset> env = {};
    const char* hangup = nullptr;  // the run waits in a box once its error output holds this: SIGHUP ends it
};

TEST(Program, RunsAsAUserRunsIt) {
    const std::string nothere = "/nonexistent/dvh4 folder";
    const programcase cases[] = {
        {"version", {"--version"}, SAVE_PLAIN, 0, "Dravenholt 4\nversion 4.00\n", nullptr},
        {"version short", {"-v"}, SAVE_PLAIN, 0, "Dravenholt 4\nversion 4.00\n", nullptr},
        {"help", {"--help"}, SAVE_PLAIN, 0, helptext, nullptr},
        {"help short", {"-h"}, SAVE_PLAIN, 0, helptext, nullptr},
        {"help question", {"-?"}, SAVE_PLAIN, 0, helptext, nullptr},
        {"help after settings", {"-w", "--musicvol=5", "--help"}, SAVE_PLAIN, 0, helptext, nullptr},
        {"unknown long", {"--bogus"}, SAVE_PLAIN, 1, "", "unknown switch: --bogus\ndvh4 --help lists the switches.\n"},
        {"unknown letter in a group", {"-dz"}, SAVE_PLAIN, 1, "", "unknown switch: -z\n"},
        {"unknown after a good one", {"--notips", "--versionx"}, SAVE_PLAIN, 1, "", "unknown switch: --versionx\n"},
        {"value too long", {"--loadmod=" + std::string(300, 'm')}, SAVE_PLAIN, 1, "", "switch value too long: "},
        {"text only", {"--textonly"}, SAVE_PLAIN, 1, nullptr, "--textonly can only be used for servers.\n"},
        {"text only grouped", {"-ts"}, SAVE_PLAIN, 1, nullptr, "--textonly can only be used for servers.\n"},
        {"server", {"--server", "--textonly", "--port=1023"}, SAVE_PLAIN, 1, nullptr, "Bad port number\n"},
        {"client", {"-ct"}, SAVE_PLAIN, 1, nullptr, "--client cannot be used with --textonly"},
        {"no display", {"-w"}, SAVE_PLAIN, 1, "", "needs a display", {{"DISPLAY", nullptr}}},
        {"reserved game log", {"--gamelog=data", "--version"}, SAVE_PLAIN, 0, nullptr, "illegal gamelog filename\n"},
        {"map width", {"--mapw=5", "--version"}, SAVE_PLAIN, 0, nullptr, "--mapw=5 is outside 20..499; 20 is used"},
        {"map height", {"--maph=900", "-v"}, SAVE_PLAIN, 0, nullptr, "--maph=900 is outside 20..159; 159 is used"},
        {"window", {"--winres=64*2000", "-v"}, SAVE_PLAIN, 0, nullptr, "--winres=64*2000 is outside 128..65536; 128"},
        {"society", {"--society=9", "-v"}, SAVE_PLAIN, 0, nullptr, "--society=9 is outside 0..6; 6 is used instead."},
        {"port", {"--port=70000", "-v"}, SAVE_PLAIN, 0, nullptr, "--port=70000 is no port number (0..65535)"},
        {"missing descriptions", {"--missingdescr"}, SAVE_PLAIN, 0, nullptr, nullptr, {{"DISPLAY", nullptr}}},
        {"save dir", {"--version"}, SAVE_BELOWFILE, 1, "", "Failed to create save dir '"},
        {"data dir",
         {"--version"},
         SAVE_PLAIN,
         1,
         "",
         "DVH4_DATA names '/nonexistent/dvh4 folder', which is not",
         {{"DVH4_DATA", nothere.c_str()}}},
        {"temp dir",
         {"--version"},
         SAVE_PLAIN,
         0,
         "Dravenholt 4\nversion 4.00\n",
         "'/tmp' is used instead.",
         {{"TMP", nothere.c_str()}}},
        {"settings fifo", {"--version"}, SAVE_FIFOCONFIG, 0, "Dravenholt 4\nversion 4.00\n", "was ignored"},
        {"huge settings", {"--version"}, SAVE_HUGECONFIG, 0, "Dravenholt 4\nversion 4.00\n", "was ignored"},
        // In a window the message also waits in a box for its Ok.
        {"saved game",
         {"-w", "--nosound", "--loadgame=nosuch"},
         SAVE_PLAIN,
         128 + SIGHUP,
         "",
         "Failed to load nosuch (",
         {},
         "there is no such file\n"},
    };
    for (const programcase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        std::string tmp = scratch / "tmp";
        fs::create_directory(tmp);
        std::string save = scratch / "save";
        fs::create_directory(save);
        if (c.save == SAVE_BELOWFILE) {
            std::ofstream(scratch / "plain") << "x";
            save = scratch / "plain/save";
        } else if (c.save == SAVE_FIFOCONFIG) {
            ASSERT_EQ(mkfifo((scratch / "save/dvh4config").c_str(), 0600), 0);
        } else if (c.save == SAVE_HUGECONFIG) {
            // 40 MB: no settings file is that large, and reading it took 1 GB.
            std::ofstream big(scratch / "save/dvh4config", std::ios::binary);
            const std::string block(1 << 20, 'm');
            for (int k = 0; k < 40; k++) big << block;
        }
        if (c.hangup && !getenv("DISPLAY")) continue;  // needs the Xvfb display of make test
        const pid_t pid = launch(c.args, save, tmp, scratch.path.string(), c.env);
        for (int i = 0; c.hangup && i < 1200; i++) {  // at most a minute
            usleep(50000);
            if (slurp(scratch / "err.txt").find(c.hangup) == std::string::npos) continue;
            usleep(300000);  // a few frames of the box
            kill(pid, SIGHUP);
            break;
        }
        const int status = waitstatus(pid);
        runresult r{status, slurp(scratch / "out.txt"), slurp(scratch / "err.txt")};
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        if (c.out) {
            EXPECT_EQ(r.out, c.out);
        }
        if (c.err) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
        if (c.hangup) {
            EXPECT_NE(r.err.find(c.hangup), std::string::npos) << r.err;
        }
        EXPECT_FALSE(templeft(tmp)) << "a temporary directory was left behind";
        if (std::string(c.name) == "missing descriptions") {
            EXPECT_NE(r.out.find(" missing monster descriptions ("), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(" missing ritual descriptions (333 rituals)"), std::string::npos) << r.out;
        }
    }
}

// The signals that end a program from outside remove its temporary directory as a normal exit
// does, and end it as the signal would (the parent sees which). The game plays on its own without
// a display until the signal comes.
TEST(Program, SignalsRemoveTheTemporaryDirectory) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        ScratchDir scratch;
        const std::string tmp = scratch / "tmp", save = scratch / "save";
        fs::create_directory(tmp);
        const std::string cwd = fs::current_path().string();
        fs::current_path(scratch.path);
        pid_t pid = launch({"--autorun", "--textonly", "-d", "--mapw=30", "--maph=22"}, save, tmp,
                           scratch.path.string(), {{"DISPLAY", nullptr}});
        fs::current_path(cwd);
        bool playing = false;
        for (int i = 0; i < 1200 && !playing; i++) {  // at most a minute
            usleep(50000);
            playing = slurp(scratch / "out.txt").find("--- gameturn 0") != std::string::npos;
        }
        EXPECT_TRUE(playing);
        EXPECT_TRUE(templeft(tmp)) << "the game runs with its temporary directory";
        kill(pid, sig);
        EXPECT_EQ(waitstatus(pid), 128 + sig);
        EXPECT_FALSE(templeft(tmp)) << "a temporary directory was left behind";
    }
}

// An unattended game: with no display and no input, 16 computer players are set up on a small
// random map (of a fixed seed) and play it to its end, with the standings every tenth month, the final report and
// the winner's line in "autostats.txt" of the working directory. The consistency check runs at its
// full level (three -d): every checkpoint of the set-up and of every turn checks the tables, the
// units and the army cache of every square, stops the program on a wrong count and warns of a
// square whose army has no defender.
TEST(Program, AnAutorunGameNeedsNoDisplay) {
    ScratchDir scratch;
    std::string tmp = scratch / "tmp";
    fs::create_directory(tmp);
    std::string save = scratch / "save";
    const std::string cwd = fs::current_path().string();
    fs::current_path(scratch.path);
    // A fixed start seed (DVH4_SEED): the same game every run, so that a failure can be played again.
    const std::string dir = scratch.path.string();
    const int status = waitstatus(launch({"--autorun", "--textonly", "-ddd", "--mapw=30", "--maph=22"}, save, tmp, dir,
                                         {{"DISPLAY", nullptr}, {"DVH4_SEED", "7"}}));
    const runresult r{status, slurp(dir + "/out.txt"), slurp(dir + "/err.txt")};
    fs::current_path(cwd);
    const std::string tail = r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    ASSERT_EQ(r.status, 0) << r.err << tail;
    // Sixteen computer players with classes, each started on its own citadel and given its first
    // month (a player beaten before its slot comes is listed as beaten).
    for (int p = 0; p < 16; p++) {
        SCOPED_TRACE("player " + std::to_string(p));
        EXPECT_NE(r.out.find("autorun class selection " + std::to_string(p) + " "), std::string::npos);
        EXPECT_NE(r.out.find("player " + std::to_string(p) + " starting with "), std::string::npos);
        EXPECT_NE(r.out.find("--- gameturn 0, player " + std::to_string(p) + ", cont "), std::string::npos);
    }
    EXPECT_NE(r.out.find("Populating"), std::string::npos);
    // The standings of every tenth month list the players still in the game, one a line (a game
    // may end before its tenth month).
    for (size_t at = r.out.find("turn: 10 "); at != std::string::npos; at = r.out.find("\nturn: ", at + 1)) {
        const size_t start = r.out[at] == '\n' ? at + 1 : at;
        const size_t end = r.out.find("\n\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string block = r.out.substr(start, end - start);
        const auto lines = std::count(block.begin(), block.end(), '\n');
        EXPECT_GE(lines, 1) << block;
        EXPECT_LE(lines, 16) << block;
    }
    // The report's line, not the battles' "Fightwinner: " of the debug log.
    const size_t line = r.out.find("\nwinner: ");
    ASSERT_NE(line, std::string::npos) << tail;
    const size_t won = line + 1;
    EXPECT_NE(r.out.find("highestunit ", won), std::string::npos) << tail;
    const std::string stats = slurp((scratch / "autostats.txt"));
    EXPECT_EQ(stats.rfind("# ", 0), 0u) << stats;
    EXPECT_NE(stats.find(r.out.substr(won + 8, r.out.find('\n', won) - won - 8)), std::string::npos) << stats;
    EXPECT_EQ(r.err.find("cannot be set up"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("bc [exit cyg] lvl 9\n"), std::string::npos);
    EXPECT_NE(r.out.find("bc [exit aftu] lvl 3\n"), std::string::npos) << "the turns are checked at level 3";
    EXPECT_EQ(r.err.find("Warning"), std::string::npos) << r.err.substr(0, 3000);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 3000);
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 3000);
    EXPECT_FALSE(templeft(tmp));
}

// A window of its own opens the main menu (the debug log says so), and the window's quit request,
// which SDL makes of SIGTERM, ends the program normally from it, leaving no temporary directory.
TEST(Program, AWindowOpensTheMainMenuAndQuitsFromIt) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the Xvfb display of make test";
    ScratchDir scratch;
    const std::string tmp = scratch / "tmp", save = scratch / "save", out = scratch / "out.txt";
    fs::create_directory(tmp);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DVH4_SAVE", save.c_str(), 1);
        setenv("TMP", tmp.c_str(), 1);
        if (!freopen(out.c_str(), "w", stdout) || !freopen((scratch / "err.txt").c_str(), "w", stderr)) _exit(99);
        execl(DVH4_EXE, DVH4_EXE, "-w", "-d", "--winres=800*600", "--musicvol=0", static_cast<char*>(nullptr));
        _exit(98);
    }
    bool inmenu = false;
    for (int i = 0; i < 1200 && !inmenu; i++) {  // at most a minute
        usleep(50000);
        inmenu = slurp(out).find("mainmenu\n") != std::string::npos;
    }
    EXPECT_TRUE(inmenu) << slurp(out);
    usleep(500000);  // a few frames of the menu
    kill(pid, SIGTERM);
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st)) << "ended by a signal";
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, 0) << slurp(scratch / "err.txt");
    EXPECT_FALSE(templeft(tmp)) << "a temporary directory was left behind";
}

}  // namespace

// A saved game the program cannot load ends it with the reason and a failure status: one that
// names a mod which is not installed, and one that does not exist.
TEST(Program, AGameThatCannotBeLoadedEndsWithAFailure) {
    ScratchDir scratch;
    std::string tmp = scratch / "tmp";
    fs::create_directory(tmp);
    const std::string save = scratch / "save", game = scratch / "withmod";
    {
        // The start of a saved game: magic, version, an empty name, its marker, the mods' mark and
        // one mod name (strings are stored with every byte XORed with 0xA7).
        std::ofstream f(game, std::ios::binary);
        auto put = [&f](int v) {
            for (int k = 0; k < 4; k++) f.put(static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xff));
        };
        put(453477);
        put(167);
        f.put(static_cast<char>(0xA7));
        put(111);
        put(8748);
        for (char c : std::string("nosuch.d3m")) f.put(static_cast<char>(c ^ 0xA7));
        f.put(static_cast<char>(0xA7));
        f.put(static_cast<char>(0xA7));
    }
    const struct {
        std::string path;
        const char* err;
    } cases[] = {{game, "Unable to find mod 'nosuch.d3m'"}, {scratch / "none", "Failed to load"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        runresult r = run({"--autorun", "--textonly", "--loadgame=" + c.path}, save, tmp, scratch.path.string(), true);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(templeft(tmp));
    }
}

namespace {

// A helper program started in the background with its output thrown away; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& args, const std::vector<envset>& env = {}, int keepfd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const envset& e : env) setenv(e.name, e.value, 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(99);
        for (int fd = 3; fd < 64; fd++)
            if (fd != keepfd) close(fd);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(98);
    }
    return pid;
}

bool onpath(const char* name) { return system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// Whether pid has ended within ms milliseconds; its exit status then in *status.
bool endswithin(pid_t pid, int ms, int* status) {
    for (int t = 0; t < ms; t += 50) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            *status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return true;
        }
        usleep(50000);
    }
    return false;
}

}  // namespace

// Closing the window through a real window manager (openbox's Alt+F4, on a display of the test's
// own): at the main menu, where nothing can be lost, the program ends at once and cleanly, with
// status 0 and no temporary directory left. (In a game the close is put to the player; the map
// screen tests send the same request as SDL's quit event.)
TEST(Program, AWindowManagersCloseEndsTheMenuCleanly) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
        if (!onpath(tool)) GTEST_SKIP() << tool << " is not installed";
    ScratchDir scratch;
    const std::string tmp = scratch / "tmp", save = scratch / "save", out = scratch / "out.txt";
    fs::create_directory(tmp);
    // A display of its own, so that the window manager never touches the other tests' windows.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t xvfb = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, fds[1]);
    close(fds[1]);
    ASSERT_GT(xvfb, 0);
    std::string number;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
    const std::string display = ":" + number;
    const pid_t wm = spawn({"openbox"}, {{"DISPLAY", display.c_str()}});
    ASSERT_GT(wm, 0);
    const pid_t game = launch({"-w", "-d", "--winres=800*600", "--musicvol=0"}, save, tmp, scratch.path.string(),
                              {{"DISPLAY", display.c_str()}});
    bool inmenu = false;
    for (int i = 0; i < 1200 && !inmenu; i++) {  // at most a minute
        usleep(50000);
        inmenu = slurp(out).find("mainmenu\n") != std::string::npos;
    }
    EXPECT_TRUE(inmenu) << slurp(out);
    const std::string xdo = "DISPLAY=" + display + " timeout 60 xdotool ";  // never waits forever
    // Alt+F4 is openbox's close: the window manager asks the window to close.
    EXPECT_EQ(system((xdo + "search --sync --onlyvisible --name '^DvH 4$' windowactivate --sync key alt+F4").c_str()),
              0);
    int status = -1;
    const bool ended = endswithin(game, 30000, &status);
    EXPECT_TRUE(ended) << "still running after the close";
    if (!ended) {
        kill(game, SIGKILL);
        waitstatus(game);
    }
    EXPECT_EQ(status, 0) << slurp(scratch / "err.txt");
    EXPECT_FALSE(templeft(tmp)) << "a temporary directory was left behind";
    kill(wm, SIGTERM);
    waitstatus(wm);
    kill(xvfb, SIGTERM);
    waitstatus(xvfb);
}
