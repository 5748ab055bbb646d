// The map editor in a window under Xvfb, driven through the real frame loop by synthesised keys and
// mouse presses: a terrain picked from the list and painted with the brush, a terrain picked from
// the map by a right click and painted with a larger brush, a player's start fixed, a square named
// and the map saved by a typed name; the saved map then starts a game of computer players that
// plays a few months. With DVH4_SHOTS naming a directory, the frames looked at are saved there.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/paths.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/switches.h"
#include "capture.h"
#include "game/initvars.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "game/newgamesetup.h"
#include "game/screen/mapeditor.h"
#include "game/turn.h"
#include "gui/frame.h"
#include "mapview/mapdraw.h"
#include "png.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"
#include "textgame.h"

namespace fs = std::filesystem;

namespace {

void saveshot(const std::string& name) {
    const char* dir = getenv("DVH4_SHOTS");
    if (!dir || !*dir || capturedframe.empty()) return;
    fs::create_directories(dir);
    std::vector<unsigned char> flipped(capturedframe.size());
    const size_t row = static_cast<size_t>(capturedw) * 4;
    for (int y = 0; y < capturedh; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &capturedframe[static_cast<size_t>(capturedh - 1 - y) * row], row);
    EXPECT_EQ(write_png(std::string(dir) + "/" + name + ".png", flipped.data(), capturedw, capturedh), 1);
}

void squarecentre(i32 x, i32 y, float* sx, float* sy) {
    f32 lx, ly;
    map2screencoords(x, y, &lx, &ly);
    *sx = lx + viewzoom / 2;
    *sy = ly + viewzoom / 2;
}

void mouseto(i32 x, i32 y) {
    float sx, sy;
    squarecentre(x, y, &sx, &sy);
    pushmotion(sx, sy);
    waitinputtaken();
    waitframes(2);
}

// A press and release of button (1 left, 3 right) on square (x, y).
void pressmap(i32 x, i32 y, int button = 1) {
    float sx, sy;
    squarecentre(x, y, &sx, &sy);
    pushmotion(sx, sy);
    waitinputtaken();
    waitframes(2);
    pushbutton(button, true, sx, sy);
    waitinputtaken();
    waitframes(2);
    pushbutton(button, false, sx, sy);
    waitinputtaken();
    waitframes(2);
}

void key(int sym) {
    typekey(sym, sym);
    waitinputtaken();
    waitframes(2);
}

// Text typed into the dialog just opened, ended by Return; erase characters of the text it showed
// are deleted first.
void answer(const char* text, int erase = 0) {
    waitframes(3);
    for (int i = 0; i < erase; i++) typekey(8, 8);
    typetext(text);
    waitinputtaken();
    typekey(13, 13);
    waitinputtaken();
    waitframes(3);
}

// A click on the area of button id, once a frame shows it: the areas are rebuilt every frame, so
// one read while the main thread builds a frame may miss it.
void clickid(i32 id) {
    float x, y;
    ASSERT_TRUE(waituntil([&] { return areacentre(id, &x, &y); })) << "no area " << id;
    click(x, y);
    waitinputtaken();
    waitframes(2);
}

// Whether a text of the frame captured last holds part.
bool showing(const std::string& part) {
    for (const guiarearec& g : capturedareas)
        if (g.text && std::string(g.text).find(part) != std::string::npos) return true;
    return false;
}

std::string readtext(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct MapEditorTest : FrameTest {
    fs::path dir;
    char oldmaps[FILEPATH_SIZE] = "";
    void SetUp() override {
        FrameTest::SetUp();
        guard = std::make_unique<watchdog>(1200);
        // The content tables, as start-up loads them before the editor runs.
        static bool tables = false;
        if (!tables) {
            const i32 textonly = switch_textonly;
            switch_textonly = 1;
            initterrain();
            initmonsters();
            inititems();
            switch_textonly = textonly;
            tables = true;
        }
        initclasses();
        registerworldhooks();
        registerunithooks();
        dir = fs::temp_directory_path() / ("dvh4_editor_" + std::to_string(getpid()));
        fs::create_directories(dir);
        snprintf(oldmaps, sizeof oldmaps, "%s", filepath_maps);
        snprintf(filepath_maps, sizeof filepath_maps, "%s", dir.c_str());
        viewzoom = 48;
        captureframes = true;
    }
    void TearDown() override {
        captureframes = false;
        snprintf(filepath_maps, sizeof filepath_maps, "%s", oldmaps);
        activeplayer = mapviewplayer = -1;
        SetMainEventMode(MODE_PLAIN);
        initvars();
        fs::remove_all(dir);
        FrameTest::TearDown();
    }
};

TEST_F(MapEditorTest, PaintsFixesAStartNamesASquareSavesAndTheMapPlays) {
    i32 cx = -1, cy = -1, picked = -1, w = 0, h = 0;
    bool quit = false;
    {
        later input(0, [&] {
            // World creation under the sanitizers on a loaded machine may take minutes.
            const i32 start = framesnow();
            ASSERT_TRUE(waituntil([start] { return framesnow() >= start + 5; }, 600000)) << "the editor never drew";
            w = worldxsize, h = worldysize;
            cx = w / 2, cy = h / 2;
            float x, y;
            EXPECT_TRUE(waituntil([&] { return areacentre(9, &x, &y); })) << "the menu shows Save Map";
            saveshot("editor-menu");
            key(' ');
            EXPECT_FALSE(areacentre(9, &x, &y)) << "space hides the menu";
            // Forest from the list, painted with the smallest brush.
            key('t');
            waitframes(3);
            saveshot("editor-terrainlist");
            clickid(1000 + TERR_FOREST);
            square[cx + 1][cy].tnr = TERR_PLAIN;
            pressmap(cx, cy);
            EXPECT_EQ(square[cx][cy].tnr, TERR_FOREST);
            EXPECT_EQ(square[cx + 1][cy].tnr, TERR_PLAIN) << "radius 0 paints one square";
            // Mountains put on the map, picked by a right click, painted with radius 1.
            square[cx + 3][cy].tnr = TERR_MOUNTAINS;
            pressmap(cx + 3, cy, 3);
            picked = TERR_MOUNTAINS;
            key('2');
            pressmap(cx - 3, cy + 2);
            for (i32 dx = -1; dx <= 1; dx++)
                for (i32 dy = -1; dy <= 1; dy++) EXPECT_EQ(square[cx - 3 + dx][cy + 2 + dy].tnr, picked);
            saveshot("editor-painted");
            // Player 3 starts on the forest square, which is named.
            mouseto(cx, cy);
            key('p');
            answer("3");
            EXPECT_EQ(world.fixstart[2].x, cx);
            EXPECT_EQ(world.fixstart[2].y, cy);
            mouseto(cx, cy);
            key('n');
            answer("Home");
            EXPECT_STREQ(square[cx][cy].name, "Home");
            waitframes(3);
            saveshot("editor-status");
            // A map with an event outside it is refused with a box naming the line, and the
            // editor's map stays as it was.
            {
                std::ofstream bad(dir / "bad.dvhm");
                bad << "mapsize 20 20\nturnevent 3 8 40 2 2 0 \"\"\n";
            }
            key(' ');
            clickid(8);
            answer("bad");
            saveshot("editor-refused");
            EXPECT_TRUE(showing("bad.dvhm', line 2: the effect's square 40, 2 is outside the map")) << "the refusal";
            typekey(13, 13);
            waitinputtaken();
            waitframes(3);
            EXPECT_EQ(worldxsize, w);
            EXPECT_EQ(world.fixstart[2].x, cx);
            EXPECT_STREQ(square[cx][cy].name, "Home");
            EXPECT_EQ(square[cx][cy].tnr, TERR_FOREST);
            // Saved under a typed name.
            clickid(9);
            answer("my map", 3);  // the box shows the name typed last
            saveshot("editor-saved");
            quit = true;
            typekey('q', 'q');  // the editor ends: no frame comes after it
        });
        realrandomizeseed(11);  // the editor's world comes from the system generator
        mapeditor();
    }
    ASSERT_TRUE(quit);
    const fs::path saved = dir / "my_map.dvhm";
    ASSERT_TRUE(fs::exists(saved));
    const std::string text = readtext(saved);
    EXPECT_NE(text.find("fixedstart 2 " + std::to_string(cx) + " " + std::to_string(cy) + "\n"), std::string::npos);
    EXPECT_NE(text.find("squarename " + std::to_string(cx) + " " + std::to_string(cy) + " \"Home\"\n"),
              std::string::npos);
    EXPECT_EQ(text.find("fixedplayer"), std::string::npos) << "the editor fixed no participant";
    EXPECT_NE(text.find("mapsize " + std::to_string(w) + " " + std::to_string(h) + "\n"), std::string::npos);

    // The map starts a game of four computer players: player 3 on its fixed square, a few months.
    const i32 oldtext = switch_textonly;
    switch_textonly = 1;
    switch_autorun = 1;
    switch_autorunplayers = 4;
    snprintf(switch_loadmap, sizeof switch_loadmap, "%s", saved.c_str());
    const std::string cwd = fs::current_path().string();
    fs::current_path(dir);  // the autorun's "autostats.txt"
    RANDOMIZE(5);
    realrandomizeseed(5);
    ASSERT_TRUE(textgame::setupgame());
    EXPECT_EQ(citadelx[2], cx);
    EXPECT_EQ(citadely[2], cy);
    EXPECT_EQ(worldxsize, w);
    testing::internal::CaptureStdout();
    EXPECT_EQ(textgame::playfrom(196), 1);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("winner: "), std::string::npos) << report;
    EXPECT_GE(gameturn, 200);
    fs::current_path(cwd);
    laddat_global = 0;
    switch_loadmap[0] = 0;
    switch_autorun = 0;
    switch_autorunplayers = 0;
    switch_textonly = oldtext;
}

}  // namespace
