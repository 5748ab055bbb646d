// Whole games with people, each the whole program in a child process in a window under Xvfb,
// started from the main menu as a player starts them and played by a script inside the child's
// own frame loop (see tests/net/clientrun.h). Each human turn moves the player's commanders by a
// plan worked out from the world as it stands (the commanders and their free steps), so that the
// same game can be played again with the plan's orders given by the rules directly; the games
// are compared by the digest of the saved state at the start of every human turn.
// Frames of key moments go to build/shots/games.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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
#include "world/armymove.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

namespace fs = std::filesystem;

namespace {

constexpr i32 DIRDX[] = {-1, 0, 1, -1, 1, -1, 0, 1}, DIRDY[] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr char DIRKEY[] = "qweadzxc";

// The commanders p moves in a turn: his own on the map with points left, in number order, two at most.
std::vector<i32> planned(i32 p) {
    std::vector<i32> cs;
    for (i32 c = 0; c <= lastcom() && cs.size() < 2; c++) {
        if (com[c].unr < 0 || comowner(c) != p) continue;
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
    auto may = [&](i32 k) {
        const i32 nx = x + DIRDX[k], ny = y + DIRDY[k];
        if (nx < 0 || ny < 0 || nx >= worldxsize || ny >= worldysize) return false;
        if (coord2plane(nx, ny) != coord2plane(x, y) || armyhere[nx][ny] != 0 || square[nx][ny].knownby[p] == 0)
            return false;
        return movecheck(c, nx, ny) == MOVE_OK;
    };
    for (i32 k = 0; k < 8; k++)
        if (x + DIRDX[k] == hx && y + DIRDY[k] == hy && may(k)) return k;
    for (i32 k = 0; k < 8; k++)
        if (may(k)) return k;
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
        } else if (onscreen(getxpos(u), getypos(u), &sx, &sy) && (play.idx % 2 == 0 || play.cycles >= 12)) {
            // The first by a right click on his square, the second by the cycling key, or a click
            // once the cycle has not brought him.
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
    // The screen's humans moved: the digests change from turn to turn and both ways were used.
    EXPECT_NE(da[0].digest, da[1].digest);
    const std::string err = a.err();
    EXPECT_NE(err.find("turn 2 slot 1:"), std::string::npos) << tail(err);
}
