// Whole games with people, each the whole program in a child process in a window under Xvfb,
// started from the main menu as a player starts them and played by a script inside the child's
// own frame loop (see tests/net/clientrun.h). Each human turn moves the player's commanders by a
// plan worked out from the world as it stands (the commanders and their free steps), so that the
// same game can be played again with the plan's orders given by the rules directly; the games
// are compared by the digest of the saved state at the start of every human turn.
// Frames of key moments go to build/shots/games.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/scratch.h"
#include "base/short.h"
#include "clientrun.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "ui/humanturn.h"
#include "world/army.h"
#include "world/commanders.h"
#include "world/armymove.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/worldrec.h"

namespace fs = std::filesystem;

namespace {

constexpr i32 DIRDX[] = {-1, 0, 1, -1, 1, -1, 0, 1}, DIRDY[] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr char DIRKEY[] = "qweadzxc";

// The commanders p moves in a turn: his own on the map with points left, in number order, two at
// most; the main commander stays to hold the citadel (a citadel left empty is soon taken).
std::vector<i32> planned(i32 p) {
    std::vector<i32> cs;
    for (i32 c = 0; c <= lastcom() && cs.size() < 2; c++) {
        if (com[c].unr < 0 || comowner(c) != p || c == cult[p].maincom) continue;
        const i32 u = com2unit(c);
        if (u >= 0 && getxpos(u) >= 0 && getapleft(c) > 0) cs.push_back(c);
    }
    return cs;
}

// The direction (q w e a d z x c) of c's step: back to (hx, hy) when he stands next to it and may
// step there, else the first in which he may step onto an empty square of his plane that p
// knows; -1 none.
i32 freestep(i32 c, i32 p, i32 hx = -1, i32 hy = -1) {
    const i32 u = com2unit(c);
    if (u < 0 || getxpos(u) < 0) return -1;
    const i32 x = getxpos(u), y = getypos(u);
    // Home may hold the army he left there.
    auto may = [&](i32 k, bool home) {
        const i32 nx = x + DIRDX[k], ny = y + DIRDY[k];
        if (nx < 0 || ny < 0 || nx >= worldxsize || ny >= worldysize) return false;
        if (coord2plane(nx, ny) != coord2plane(x, y) || square[nx][ny].knownby[p] == 0) return false;
        if (armyhere[nx][ny] != 0 && !(home && getarmyowner(nx, ny) == p)) return false;
        return movecheck(c, nx, ny) == MOVE_OK;
    };
    for (i32 k = 0; k < 8; k++)
        if (x + DIRDX[k] == hx && y + DIRDY[k] == hy && may(k, true)) return k;
    for (i32 k = 0; k < 8; k++)
        if (may(k, false)) return k;
    return -1;
}

// The plan's orders through the one order path: each planned commander steps out to a free
// square and back (he keeps his citadel).
void rulesturn(int p) {
    for (i32 c : planned(p)) {
        const i32 hx = getxpos(com2unit(c)), hy = getypos(com2unit(c));
        for (int step = 0; step < 2; step++) {
            const i32 k = freestep(c, p, hx, hy);
            if (k < 0) break;
            const i32 u = com2unit(c);
            groupmove(com[c].group, getxpos(u) + DIRDX[k], getypos(u) + DIRDY[k]);
        }
    }
}

// The GUI centre of square (x, y) when it lies on the map clear of the panels and bars.
bool onscreen(i32 x, i32 y, float* sx, float* sy) {
    if (coord2plane(x, y) != viewplane) return false;
    f32 lx, ly;
    map2screencoords(x, y, &lx, &ly);
    *sx = lx + viewzoom / 2, *sy = ly + viewzoom / 2;
    return *sx > 60 && *sx < static_cast<float>(gui_xres) - 260 && *sy > 90 && *sy < static_cast<float>(gui_yres) - 90;
}

bool mapscreen() {
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].h > 0 && guiarea[i].text && std::string(guiarea[i].text) == "End Turn") return true;
    return false;
}

// The same plan played on the map screen: each commander selected (a right click on his square,
// or the next-commander key until he is the one), a step by a click on the free square, one by
// its key; then the turn's end by its key. Also answers the name boxes of the set-up.
struct screenplay {
    i32 turn = -1, player = -1;  // the turn under way
    std::vector<i32> plan;
    size_t idx = 0;
    int phase = 0, cycles = 0;
    i32 hx = -1, hy = -1;  // where the commander under way stood
    bool ended = false;
};
screenplay play;
int movesbyclick = 0, movesbykey = 0, pickedbyclick = 0, pickedbykey = 0;  // the child's counts, for its log

bool namebox() {
    bool input = false;
    for (i32 i = 0; i <= highestguiarea; i++) input = input || (guiarea[i].h > 0 && guiarea[i].id == -2);
    for (i32 w = 0; input && w <= highestwindow && w < MAXWINDOWS; w++)
        if (std::string(window[w].title).rfind("Enter name for", 0) == 0) {
            static int named = 0;
            for (char ch : std::string("Player ") + static_cast<char>('A' + named++ % 26)) scriptkey(ch);
            scriptkey(13);
            scriptidle(4);
            return true;
        }
    return false;
}

bool playscreen() {
    if (namebox()) return true;
    if (!mapscreen() || activeplayer < 0 || activeplayer >= MAXPLAYERS) return false;
    const i32 p = activeplayer;
    if (play.turn != gameturn || play.player != p) {
        play = screenplay{};
        play.turn = gameturn, play.player = p;
        play.plan = planned(p);
    }
    if (play.ended) return false;
    if (play.idx >= play.plan.size()) {
        fprintf(stderr, "turn %d slot %d: %d steps by clicks, %d by keys; %d selections by clicks, %d by keys\n",
                gameturn, p, movesbyclick, movesbykey, pickedbyclick, pickedbykey);
        scriptkey('y');
        play.ended = true;
        scriptidle(4);
        return true;
    }
    const i32 c = play.plan[play.idx];
    const i32 u = com2unit(c);
    auto next = [&] {
        play.idx++;
        play.phase = play.cycles = 0;
    };
    if (u < 0) {
        next();
        return false;
    }
    float sx, sy;
    if (play.phase == 0) {
        if (activecommander == c) {
            play.phase = 1;
            play.hx = getxpos(u), play.hy = getypos(u);
        } else if (onscreen(getxpos(u), getypos(u), &sx, &sy) && (play.idx % 2 == 0 || play.cycles >= 12) &&
                   (getxpos(u) != activesquarex || getypos(u) != activesquarey)) {
            // The first by a right click on his square, the second by the cycling key, or a click
            // once the cycle has not brought him; never a click on the selected square, which
            // shows its army.
            scriptclick(sx, sy, 3);
            pickedbyclick++;
            scriptidle(4);
            if (++play.cycles > 16) next();
            return true;
        } else {
            scriptkey('n');
            pickedbykey++;
            scriptidle(4);
            if (++play.cycles > 24) next();
            return true;
        }
    }
    const i32 k = freestep(c, p, play.hx, play.hy);
    if (k < 0) {
        next();
        return false;
    }
    const i32 nx = getxpos(u) + DIRDX[k], ny = getypos(u) + DIRDY[k];
    if (play.phase == 1 && onscreen(nx, ny, &sx, &sy)) {
        scriptclick(sx, sy, 1);
        movesbyclick++;
        if (movesbyclick == 1) scriptshot("hotseat_selected");
    } else {
        scriptkey(DIRKEY[k]);
        movesbykey++;
    }
    if (++play.phase > 2) next();
    scriptidle(6);
    return true;
}

// The main menu's new game: the world dialog as it stands (the size comes from the switches),
// then the participants: slot 1 made human when humans is 2, new players added up to players;
// the names asked typed.
clientscript newgame(int humans, int players) {
    clientscript s;
    s.rules.push_back({"Start New Game", 1});
    s.rules.push_back({"Ok", 1, "", "Random Map Settings"});
    if (humans == 2) s.rules.push_back({"#201", 1, "", "Setup Participants"});
    if (players > 3) s.rules.push_back({"<new player>", players - 3, "", "Setup Participants"});
    // The participants' Ok, and every message box of the game ("Player A's turn", ...).
    s.rules.push_back({"Ok", -1});
    return s;
}

struct digestline {
    int turn = 0, slot = 0;
    std::string digest;
};

std::vector<digestline> parsed(const std::vector<std::string>& lines) {
    std::vector<digestline> out;
    for (const std::string& l : lines) {
        digestline d;
        char buf[40] = {};
        if (sscanf(l.c_str(), "%d %d %39s", &d.turn, &d.slot, buf) == 3) {
            d.digest = buf;
            out.push_back(d);
        }
    }
    return out;
}

// The digests of a and b turn by turn (each from..to of a), the first difference reported.
void expectsameturns(const std::vector<digestline>& a, const std::vector<digestline>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); i++) {
        ASSERT_EQ(a[i].turn, b[i].turn) << what << ", line " << i;
        ASSERT_EQ(a[i].slot, b[i].slot) << what << ", line " << i;
        ASSERT_EQ(a[i].digest, b[i].digest)
            << what << ": month " << a[i].turn << ", slot " << a[i].slot << " is the first to differ";
    }
}

std::string tail(const std::string& s, size_t n = 3000) { return s.size() > n ? s.substr(s.size() - n) : s; }

// The run's texts, standard error and digests kept beside the frames, for a look after the test.
void keeplog(const clientrun& r, const std::string& name) {
    fs::create_directories(DVH4_SHOTDIR);
    if (FILE* f = fopen((std::string(DVH4_SHOTDIR) + "/" + name + ".log").c_str(), "w")) {
        fprintf(f, "-- seen\n%s-- err\n%s-- digests\n", r.seen().c_str(), tail(r.err(), 20000).c_str());
        for (const std::string& l : r.digests()) fprintf(f, "%s\n", l.c_str());
        fclose(f);
    }
}

// Waits for the run's end, which must be the month limit's exit (status 0).
void expectfinished(clientrun& r, int ms, const std::string& what) {
    const int st = r.wait(ms);
    EXPECT_EQ(st, 0) << what << " ended with " << st << "; it saw:\n" << tail(r.seen()) << "\nerr:\n" << tail(r.err());
    if (st == -1) r.kill9();
}

}  // namespace

// A hot-seat game of two human slots and two computer players, set up from the main menu and
// played for three months: the humans select their commanders, move them by clicks and keys and
// end their turns on the map screen. The same game with the humans' orders given by the rules
// directly, without a frame of the map screen, has the same digest at every human turn.
TEST(PeopleGames, AHotSeatGamePlaysAsTheRulesPlayIt) {
    ScratchDir scratch;
    const std::string root = scratch.path.string();
    const std::vector<std::string> args = {"--mapw=24", "--maph=20", "--aidelay=0", "--movedelay=0"};
    clientscript screen = newgame(2, 4), rules = newgame(2, 4);
    for (clientscript* s : {&screen, &rules}) {
        s->seed = "11";
        s->lastmonth = 3;
        s->onframe = playscreen;
    }
    rules.humanturn = rulesturn;
    screen.shots = {{"Setup Participants", "hotseat_setup"}, {"End Turn", "hotseat_map"}};
    clientrun a(root + "/screen", screen, args), b(root + "/rules", rules, args);
    expectfinished(a, 600000, "the game on the map screen");
    expectfinished(b, 600000, "the game by the rules");
    keeplog(a, "hotseat_screen");
    keeplog(b, "hotseat_rules");
    const std::vector<digestline> da = parsed(a.digests()), db = parsed(b.digests());
    ASSERT_EQ(da.size(), 7u) << "two human turns in each of three months, and the fourth month's first";
    expectsameturns(da, db, "the hot-seat game");
    // The screen's humans used every way: steps and selections by clicks and by keys.
    const std::string err = a.err();
    const size_t at = err.find("turn 2 slot 1:");
    ASSERT_NE(at, std::string::npos) << tail(err);
    int ways[4] = {};
    ASSERT_EQ(
        sscanf(err.c_str() + at, "turn 2 slot 1: %d steps by clicks, %d by keys; %d selections by clicks, %d by keys",
               &ways[0], &ways[1], &ways[2], &ways[3]),
        4);
    for (int n : ways) EXPECT_GT(n, 0) << err.substr(at, 100);
}

namespace {

// The month at whose human turn the game is saved and the program quit, through the map screen's
// game menu: its button, "Save Game", "<empty slot>", the name typed, then "Quit Game".
constexpr int SAVEMONTH = 24;
int menuclicks = 0;

bool savingscreen() {
    if (gameturn != SAVEMONTH || activeplayer != 0 || !mapscreen()) return playscreen();
    // Clicked again while the map screen stays (a click taken as something else); after the save
    // the rules quit from the menu.
    if (menuclicks >= 3) return false;
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].h > 0 && guiarea[i].id == 6) {
            scriptshot("continue_saving");
            scriptclick(guiarea[i].x + guiarea[i].w / 2, guiarea[i].y + guiarea[i].h / 2);
            scriptidle(30);
            menuclicks++;
            return true;
        }
    return false;
}

}  // namespace

// A windowed game of one human and seven computer players from the main menu's Start New Game:
// 24 months, saved through the game menu's save screen, the program quit; a new program loads it
// through the main menu's load screen and plays 24 months more. Every human turn's digest is the
// one of the same game played without stopping.
TEST(PeopleGames, AGameSavedQuitAndLoadedInANewProgramPlaysOnUnchanged) {
    ScratchDir scratch;
    const std::string root = scratch.path.string();
    // The battles as reports: a shown battle of two armies that cannot hurt each other runs its
    // rounds for minutes in this build.
    const std::vector<std::string> args = {"--mapw=24", "--maph=20", "--aidelay=0", "--movedelay=0", "-b"};
    clientscript whole = newgame(1, 8), first;
    whole.seed = "31";  // a game whose human lasts the 48 months
    whole.lastmonth = 2 * SAVEMONTH;
    whole.onframe = playscreen;
    first.rules = {{"Start New Game", 1},
                   {"<new player>", 5, "", "Setup Participants"},
                   {"Save Game", 1, "", "Game Menu"},
                   {"<empty slot>", 1, "", "Save Game"},
                   // Typed again (over what came through) while the box is still up.
                   {"Save Game as", 4, std::string(12, '\b') + "month24"},
                   {"Quit Game", 1, "", "file:save/saves/month24"},
                   {"Ok", -1}};
    first.seed = whole.seed;
    first.lastmonth = SAVEMONTH + 1;  // only when the save went wrong
    first.onframe = savingscreen;
    first.shots = {{"Game Menu", "continue_menu"}, {"<empty slot>", "continue_savescreen"}};
    clientrun w(root + "/whole", whole, args), a(root + "/first", first, args);
    expectfinished(a, 500000, "the first program");
    keeplog(a, "continue_first");
    ASSERT_TRUE(fs::exists(root + "/first/save/saves/month24")) << tail(a.seen());

    // The second program shares the first one's folder of saved games.
    clientscript second;
    second.rules = {{"Load Game", 1}, {"month24", 1, "", "Load Game"}, {"Ok", -1}};
    second.lastmonth = 2 * SAVEMONTH;
    second.onframe = playscreen;
    second.shots = {{"month24", "continue_loadscreen"}};
    fs::create_directories(root + "/second");
    fs::create_directory_symlink(root + "/first/save", root + "/second/save");
    clientrun b(root + "/second", second, args);
    expectfinished(b, 500000, "the second program");
    keeplog(b, "continue_second");
    expectfinished(w, 500000, "the game played without stopping");
    keeplog(w, "continue_whole");

    const std::vector<digestline> dw = parsed(w.digests()), da = parsed(a.digests()), db = parsed(b.digests());
    ASSERT_EQ(dw.size(), static_cast<size_t>(2 * SAVEMONTH + 1)) << "one human turn a month, and the last's start";
    ASSERT_EQ(da.size(), static_cast<size_t>(SAVEMONTH + 1));
    expectsameturns(da, std::vector<digestline>(dw.begin(), dw.begin() + SAVEMONTH + 1), "the months before the save");
    expectsameturns(db, std::vector<digestline>(dw.begin() + SAVEMONTH, dw.end()), "the months after the load");
}

namespace {

// The events the edited map carries: a message to every slot in month 1, 50 gold to slot 1 in
// month 2.
constexpr const char* MAPEVENTS =
    "turnevent 1 7 -2 0 0 0 \"The bells of the old kingdom ring again\"\n"
    "turnevent 2 10 1 50 0 0 \"\"\n";

// Notes the spent events at each human turn's start, "month m: n events spent", then plays it.
void noteevents() {
    i32 spent = 0;
    for (i32 e = 0; e < MAXEVENTS && world.trigger[e] != TRIGGER_END; e++) spent += world.trigger[e] == TRIGGER_SPENT;
    fprintf(stderr, "month %d: %d events spent\n", gameturn, spent);
}
void rulesturnnoted(int p) {
    noteevents();
    rulesturn(p);
}
bool playscreennoted() {
    static int noted = -1;
    if (mapscreen() && gameturn != noted && activeplayer == 0) {
        noted = gameturn;
        noteevents();
    }
    return playscreen();
}

}  // namespace

// A map made in the map editor (saved through its Save Map box, loaded there with the events
// written into it, saved again) starts a hot-seat game of two humans and a computer player from
// the main menu. The events fire in their months, the game on the map screen has the digests of
// the same game with the humans' orders given by the rules directly, and the edited map keeps its
// events.
TEST(PeopleGames, AHotSeatGameOnAnEditedMapFiresItsEvents) {
    ScratchDir scratch;
    const std::string root = scratch.path.string(), maps = root + "/editor/save/maps";
    clientscript editor;
    const std::string erase(12, '\b');
    editor.seed = "5";
    editor.rules = {{"Save Map", 1},
                    {"Save Map, enter file name", 1, "base"},
                    {"Load Map", 1, "", "file:save/maps/events.dvhm"},
                    {"Load Map, enter file name", 1, erase + "events"},
                    // Not before the events' map is there, which the Load Map rule above then
                    // takes first: a second save of the plain map would otherwise race it.
                    {"Save Map", 1, "", "file:save/maps/events.dvhm"},
                    {"Save Map, enter file name", 1, erase + "edited"},
                    {"Quit Map Editor", 1, "", "file:save/maps/edited.dvhm"}};
    editor.shots = {{"Save Map|file:save/maps/edited.dvhm", "editor_saved"}};
    {
        clientrun ed(root + "/editor", editor, {"--mapeditor"});
        // The events go into a copy of the editor's first map, made whole before the editor looks.
        for (int i = 0; i < 6000 && !fs::exists(maps + "/base.dvhm"); i++) usleep(100000);
        ASSERT_TRUE(fs::exists(maps + "/base.dvhm")) << tail(ed.seen()) << tail(ed.err());
        usleep(500000);
        {
            std::ifstream in(maps + "/base.dvhm");
            std::string base((std::istreambuf_iterator<char>(in)), {});
            std::ofstream(maps + "/events.part") << base << MAPEVENTS;
        }
        fs::rename(maps + "/events.part", maps + "/events.dvhm");
        expectfinished(ed, 300000, "the map editor");
        keeplog(ed, "editedmap_editor");
    }
    std::string edited;
    {
        std::ifstream in(maps + "/edited.dvhm");
        edited.assign((std::istreambuf_iterator<char>(in)), {});
    }
    ASSERT_NE(edited.find("turnevent 1 7 -2 0 0 0 \"The bells of the old kingdom ring again\""), std::string::npos)
        << edited.substr(0, 2000);

    const std::vector<std::string> args = {"--loadmap=" + maps + "/edited.dvhm", "--aidelay=0", "--movedelay=0", "-b"};
    clientscript screen = newgame(2, 3), rules = newgame(2, 3);
    for (clientscript* s : {&screen, &rules}) {
        s->seed = "17";
        s->lastmonth = 4;
    }
    screen.onframe = playscreennoted;
    rules.onframe = playscreen;
    rules.humanturn = rulesturnnoted;
    screen.shots = {{"The bells of the old kingdom ring again", "editedmap_event"}};
    clientrun a(root + "/screen", screen, args), b(root + "/rules", rules, args);
    expectfinished(a, 600000, "the game on the map screen");
    expectfinished(b, 600000, "the game by the rules");
    keeplog(a, "editedmap_screen");
    keeplog(b, "editedmap_rules");
    const std::vector<digestline> da = parsed(a.digests()), db = parsed(b.digests());
    ASSERT_EQ(da.size(), 9u) << "two human turns in each of four months, and the fifth month's first";
    expectsameturns(da, db, "the game on the edited map");
    for (const clientrun* r : {&a, &b}) {
        const std::string err = r->err();
        // Each event fires at the end of the month before its own.
        for (const char* line : {"month 0: 0 events spent", "month 1: 1 events spent", "month 2: 2 events spent",
                                 "month 3: 2 events spent"})
            EXPECT_NE(err.find(line), std::string::npos) << r->dir << ": " << line;
    }
    EXPECT_TRUE(a.saw("The bells of the old kingdom ring again")) << "the message shown on the map screen";
}
