// The small screens of the map: the help lists, the square picker, the quit question, the Game
// Over box; view centring; and commander cycling, on a new world in a window under Xvfb.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/platform.h"
#include "base/switches.h"
#include "capture.h"
#include "game/initvars.h"
#include "gui/frame.h"
#include "gui/particles.h"
#include "gui/standardevents.h"
#include "mapview/mapdraw.h"
#include "mapview/squarestuff.h"
#include "png.h"
#include "scenes.h"
#include "ui/centring.h"
#include "ui/cycling.h"
#include "ui/help.h"
#include "ui/seams.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/worldrec.h"

namespace {

// Writes the frame captured last as a PNG into the directory DVH4_SHOTS names, creating the
// directory if needed. With the variable unset or empty, or no frame captured yet, it returns
// without a failure, so a test may call it unconditionally.
void saveshot(const std::string& name) {
    const char* dir = getenv("DVH4_SHOTS");
    if (!dir || !*dir || capturedframe.empty()) return;
    std::filesystem::create_directories(dir);
    // The captured rows run from the bottom up and the PNG wants them from the top down, at four
    // bytes a pixel. With a height of 480, output row 0 is copied from captured row 479.
    std::vector<unsigned char> flipped(capturedframe.size());
    const size_t row = static_cast<size_t>(capturedw) * 4;
    for (int y = 0; y < capturedh; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &capturedframe[static_cast<size_t>(capturedh - 1 - y) * row],
                    row);
    EXPECT_EQ(write_png(std::string(dir) + "/" + name + ".png", flipped.data(), capturedw, capturedh), 1);
}

// The texts of the areas of the frame captured last.
bool shown(const char* text) {
    // An area without text holds a null pointer, which must be tested before a std::string is
    // built from it. The whole text has to match, not a part of it.
    for (const guiarearec& g : capturedareas)
        if (g.text && std::string(g.text) == text) return true;
    return false;
}

struct MapScreensTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        scenes::newworld(40, 28, 5);
        activeplayer = 0;
        viewzoom = 48;
        captureframes = true;
    }
    // The tests change globals that outlive the fixture. A quit request or an active commander
    // left set would carry over into the next test.
    void TearDown() override {
        captureframes = false;
        opengl_quitrequested = 0;
        activeplayer = mapviewplayer = -1;
        activecommander = -1;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        FrameTest::TearDown();
    }
};

TEST_F(MapScreensTest, EachHelpScreenListsItsKeysAndClosesOnEscape) {
    struct Case {
        i32 screen;
        const char* name;
        const char* line;  // one line of the screen's own list
        // Counted as the areas whose text holds " = ", so a new key in a help list means raising
        // this number too.
        int lines;         // its lines, the common one not counted
    } cases[] = {{1, "map", "y = End turn", 27},
                 {2, "transfer", "a = Select/deselect all", 11},
                 {3, "battle", "q = Skip entire battle", 11},
                 {4, "mapeditor", "q = Quit map editor", 16},
                 {0, "other", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool listed = false, common = false;
        int lines = 0;
        {
            // The input runs beside helpscreen(), which blocks until the Escape at the end closes
            // it. The inner block ends the life of this object before the results are checked.
            later input(3, [&] {
                waitframes(2);
                // The last case has no line of its own, so it passes here without a search and
                // only the common line is checked.
                listed = !c.line || shown(c.line);
                common = shown("? = List keyboard shortcuts");
                for (const guiarearec& g : capturedareas)
                    if (g.text && std::string(g.text).find(" = ") != std::string::npos) lines++;
                saveshot(std::string("help-") + c.name);
                typekey(ogl_esc, 27);
            });
            EXPECT_EQ(helpscreen(c.screen), 1);
        }
        EXPECT_TRUE(listed);
        EXPECT_TRUE(common);
        // The extra one is the common "?" line: the map screen must show 27 + 1 = 28 lines, the
        // last case just 1.
        EXPECT_EQ(lines, c.lines + 1);
    }
}

// The square picker: Escape cancels; a held press or a drag picks nothing; a click picks its square.
TEST_F(MapScreensTest, ChooseLocationPicksOnlyAShortClick) {
    // The target (21, 15) lies one square from the centre in each direction, which keeps it in
    // view for the mouse.
    centerview(20, 14);
    const i32 tx = 21, ty = 15;
    f32 lx, ly;
    map2screencoords(tx, ty, &lx, &ly);
    // map2screencoords() gives a corner of the square. Half the zoom, 24 at zoom 48, moves the
    // point to its middle.
    const float sx = lx + viewzoom / 2, sy = ly + viewzoom / 2;
    // Starting from 0 shows that a cancelled pick writes -1 to both itself, rather than leaving
    // them as they were.
    i32 x = 0, y = 0;
    {
        later input(3, [&] { typekey(ogl_esc, 27); });
        EXPECT_EQ(chooselocation("Pick a square", &x, &y), 0);
    }
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    i32 afterhold = 0;
    {
        later input(3, [&] {
            waitframes(2);
            EXPECT_EQ(std::string(window[0].title), "Pick a square");
            saveshot("chooselocation");
            pushmotion(sx, sy);
            waitinputtaken();
            pushbutton(1, true, sx, sy);
            waitinputtaken();
            // Holding the button for 0.9 seconds makes this a held press, which must not pick. The
            // press after it is at the same point, so only the duration differs.
            usleep(900 * 1000);
            pushbutton(1, false, sx, sy);
            waitinputtaken();
            waitframes(2);
            afterhold = 1;
            pushbutton(1, true, sx, sy);
            waitinputtaken();
            pushbutton(1, false, sx, sy);
        });
        EXPECT_EQ(chooselocation("Pick a square", &x, &y), 1);
    }
    EXPECT_EQ(afterhold, 1) << "the held press picked a square";
    EXPECT_EQ(x, tx);
    EXPECT_EQ(y, ty);
}

// A close request is put to the player: Cancel drops it, and it is not asked twice.
TEST_F(MapScreensTest, AQuitRequestIsAskedOnceAndDroppedOnCancel) {
    EXPECT_EQ(handlestandardevents(), 0);
    opengl_quitrequested = 1;
    bool asked = false;
    {
        later input(3, [&] {
            waitframes(2);
            asked = shown("Are you sure you want to quit?");
            saveshot("quitquestion");
            // Answers the question with no. The flag must then be cleared, or the last call below
            // would return 1 again.
            typekey('n', 'n');
        });
        EXPECT_EQ(handlestandardevents(), 1);
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(opengl_quitrequested, 0);
    EXPECT_EQ(handlestandardevents(), 0);
}

TEST_F(MapScreensTest, GameOverNamesTheWinner) {
    struct Case {
        // 999 stands for no survivor, -4 is no player at all, and 0 is a real player whose name
        // comes from the new world.
        i32 winner;
        std::string text;
    } cases[] = {{999, "Everyone was defeated"},
                 {-4, "Unknown player has won"},
                 {0, std::string(cult[0].name) + " has won"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool found = false;
        {
            later input(3, [&] {
                waitframes(2);
                found = shown(c.text.c_str()) && std::string(window[0].title) == "Game Over";
                if (c.winner == 999) saveshot("gameover");
                typekey('e', 'e');
            });
            draw_victory(c.winner);
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(MapScreensTest, CentringClampsSwitchesPlaneAndForgetsTheOldViewsParticles) {
    struct Case {
        // Each coordinate is clamped by itself to 1 up to the world's size less 1: (-5, 1000)
        // becomes (1, worldysize - 1). The case (7, 9) is in range and has to stay last, because
        // the particle check below starts from that view.
        i32 x, y, wantx, wanty;
    } cases[] = {{0, 0, 1, 1}, {-5, 1000, 1, worldysize - 1}, {1000, 3, worldxsize - 1, 3}, {7, 9, 7, 9}};
    for (const Case& c : cases) {
        centerview(c.x, c.y);
        EXPECT_EQ(viewx, static_cast<f32>(c.wantx)) << c.x << "," << c.y;
        EXPECT_EQ(viewy, static_cast<f32>(c.wanty)) << c.x << "," << c.y;
    }
    // The same square again keeps the particles; a square a whole square away empties them.
    AddStillParticle2D(100, 100, 0, 10, 1, 1, 1, 1);
    // An index of -1 means no particle is left, so the checks below need one to exist first.
    ASSERT_GE(highestparticle2d, 0);
    centerview(7, 9);
    EXPECT_GE(highestparticle2d, 0);
    centerview(9, 9);
    EXPECT_EQ(highestparticle2d, -1);
}

TEST_F(MapScreensTest, CyclingSkipsCommandersPutAsideAndWraps) {
    const i32 lead = cult[0].maincom;
    ASSERT_GE(lead, 0);
    const i32 x = getxpos(com2unit(lead)), y = getypos(com2unit(lead)), m = getmnr(com2unit(lead));
    // Sets aside the commanders the world gave player 0, so that only the six made below can be
    // ready.
    for (i32 c = 0; c <= highestcommander; c++)
        if (com[c].unr >= 0 && comowner(c) == 0) com[c].done = 1;
    i32 made[6];
    for (i32& c : made) {
        c = newcommander(x, y, 0, m);
        ASSERT_GE(c, 0);
    }
    // Each of the next four commanders is passed over for a different reason, which leaves only
    // made[0] and made[5] in the cycle.
    com[made[1]].group = -2;       // on sentry
    com[made[2]].repritual = 3;    // repeating a ritual
    com[made[3]].done = 1;         // done for the month
    unit[com2unit(made[4])].apused = 99;  // no points left
    // With nobody active, the first step must land on the lowest ready commander.
    activecommander = -1;
    nextcommander();
    EXPECT_EQ(activecommander, made[0]);
    nextcommander();
    EXPECT_EQ(activecommander, made[5]);
    nextcommander();
    EXPECT_EQ(activecommander, made[0]) << "wraps to the lowest";
    previouscommander();
    EXPECT_EQ(activecommander, made[5]) << "wraps to the highest";
    // Done marks the whole command group of the owner, and then nobody is ready.
    com[made[0]].group = com[made[5]].group = getemptycomgroup();
    // Only made[5] is passed in, yet made[0] must be marked as well because both now share a
    // group.
    donecommander(made[5]);
    EXPECT_EQ(com[made[0]].done, 1);
    nextcommander();
    EXPECT_EQ(activecommander, -1);
    EXPECT_EQ(activegroup, -1);
}

}  // namespace
