// The main menu, the preferences and the credits in a window, driven by synthesised input: each
// screen is read back, saved as a PNG in the scratch directory (menu_<name>.png) and checked for
// its text; the preferences changed by clicks are in the settings file after quitting.
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/scratch.h"
#include "game/screen/mainmenu.h"
#include "game/screen/participants.h"
#include "ui/worldsettings.h"
#include "game/settings.h"
#include "gui/capture.h"
#include "gui/dialogs.h"
#include "gui/clipcheck.h"
#include "gui/frame.h"
#include "gui/nebula.h"
#include "png.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"

namespace {

// The frame last captured as RGBA rows from the top, written as menu_<name>.png.
struct picture {
    std::vector<u8> px;
    u8* at(int x, int y) { return &px[(static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 4]; }
    // The brightest channel value in a rectangle (GUI coordinates, y up).
    int peak(int x0, int y0, int x1, int y1) {
        int m = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, 600); y++)
            for (int x = std::max(x0, 0); x < std::min(x1, 800); x++)
                for (int k = 0; k < 3; k++) m = std::max(m, static_cast<int>(at(x, y)[k]));
        return m;
    }
};

picture grab(const std::string& name) {
    picture p;
    p.px.resize(800 * 600 * 4);
    EXPECT_EQ(capturedframe.size(), p.px.size()) << "no frame was captured";
    if (capturedframe.size() != p.px.size()) return p;
    for (int y = 0; y < 600; y++)
        memcpy(&p.px[static_cast<size_t>(599 - y) * 3200], &capturedframe[static_cast<size_t>(y) * 3200], 3200);
    for (size_t i = 3; i < p.px.size(); i += 4) p.px[i] = 255;
    const std::filesystem::path root = scratchroot();
    std::filesystem::create_directories(root);
    EXPECT_EQ(write_png((root / ("menu_" + name + ".png")).string(), p.px.data(), 800, 600), 1);
    return p;
}

// The centre of the GUI area showing text, from the areas given (by default those of the last
// frame drawn).
bool textcentre(const char* text, float* x, float* y, const guiarearec* areas = guiarea, i32 highest = highestguiarea) {
    for (i32 i = 0; i <= highest; i++) {
        const guiarearec& g = areas[i];
        if (g.h > 0 && strcmp(g.text, text) == 0) {
            *x = g.x + g.w / 2;
            *y = g.y + g.h / 2;
            return true;
        }
    }
    return false;
}
bool hastext(const char* text) {
    float x, y;
    return textcentre(text, &x, &y);
}

// Frames of the screen run (at most a minute each wait), then the frame after them captured and the
// screen left by key.
void captureafter(int frames, int key = 27) {
    waitframes(frames);
    captureframes = true;
    waitframes(2);
    captureframes = false;
    typekey(key, key);
}

// The window resized as a window manager would (SDL's resize event), and a frame run to take it.
void resizeto(int w, int h) {
    SDL_Event e{};
    e.type = SDL_VIDEORESIZE;
    e.resize.w = w;
    e.resize.h = h;
    pushevent(e);
    MainEvent(0, 0);
    EXPECT_EQ(xres, w);
    EXPECT_EQ(yres, h);
}

struct MenuTest : FrameTest {
    ScratchDir scratch;
    void SetUp() override {
        FrameTest::SetUp();
        snprintf(filepath_save, sizeof filepath_save, "%s", scratch.path.c_str());
        global_zoomfactor = 1.0f;
        global_opacity = 80;
        switch_crossalpha = 75;
        switch_showindeps = 0;
        switch_usefade = 1;
        global_musicvolume = 0;  // no music in the tests
    }
};

TEST_F(MenuTest, TheMenuShowsItsEntriesAndQuits) {
    for (int k = 0; k < 500 && !PrefetchNebula(0); k++) SLEEP(5);
    CreateNebulas();
    StopIntro();
    picture p;
    {
        later shot(0, [] { captureafter(150, 'q'); });
        EXPECT_EQ(mainmenuloop(), MM_QUIT);
    }
    p = grab("main");
    for (const char* t :
         {"Dravenholt 4", "Start New Game", "Load Game", "Network", "Preferences", "Credits", "Read Tip", "Quit"})
        EXPECT_TRUE(hastext(t)) << t;
    // The entries stand in one column left of the centre, bright once faded in.
    float x, y;
    ASSERT_TRUE(textcentre("Start New Game", &x, &y));
    EXPECT_GT(p.peak(220, 395, 400, 420), 120) << "the entries are drawn";
    // Without saved games "Load Game" reports nothing: its area is only a tooltip.
    float lx, ly;
    EXPECT_FALSE(areacentre(MM_LOADGAME, &lx, &ly));
    EXPECT_TRUE(areacentre(MM_NEWGAME, &lx, &ly));
    {
        later keys(3, [] {
            typekey('l', 'l');  // ignored: nothing to load
            waitframes(3);
            typekey('q', 'q');
        });
        EXPECT_EQ(mainmenuloop(), MM_QUIT);
    }
}

TEST_F(MenuTest, APreferenceClickedIsInTheSettingsFileAfterQuitting) {
    // Where the toggle stands: the dialog drawn once and left by Esc.
    typekey(27, 27);
    preferences();
    float tx, ty;
    ASSERT_TRUE(textcentre("Show when independents move", &tx, &ty));
    switch_showindeps = 0;
    switch_crossalpha = 75;
    SaveSettings();

    // From the main menu: "p" opens the preferences, a click turns the toggle on (the dialog is
    // captured), Esc closes the dialog and "q" quits.
    {
        later keys(3, [tx, ty] {
            typekey('p', 'p');
            waitframes(5);
            click(tx, ty);
            waitframes(40);
            captureframes = true;
            waitframes(2);
            captureframes = false;
            typekey(27, 27);
            waitframes(5);
            typekey('q', 'q');
        });
        EXPECT_EQ(mainmenuloop(), MM_QUIT);
    }
    picture p = grab("preferences");
    EXPECT_EQ(switch_showindeps, 1);
    EXPECT_GT(p.peak(static_cast<int>(tx) - 60, static_cast<int>(ty) - 8, static_cast<int>(tx) + 60,
                     static_cast<int>(ty) + 8),
              120)
        << "the dialog is drawn";

    // Each tab shows its own groups.
    struct tabcase {
        i32 id;
        const char* shows;
        const char* hides;
    };
    const tabcase tabs[] = {
        {11, "Graphics Quality", "Next Commander Selection"},
        {12, "Volume for Sound Effects and Music", "Graphics Quality"},
        {10, "Next Commander Selection", "Sound Device"},
    };
    typekey(27, 27);
    preferences();
    float tabx[3], taby[3];
    for (i32 k = 0; k < 3; k++) ASSERT_TRUE(areacentre(10 + k, &tabx[k], &taby[k]));
    for (const tabcase& t : tabs) {
        SCOPED_TRACE(t.shows);
        const float x = tabx[t.id - 10], y = taby[t.id - 10];
        {
            later keys(3, [x, y] {
                click(x, y);
                waitframes(5);
                typekey(27, 27);
            });
            preferences();
        }
        EXPECT_TRUE(hastext(t.shows));
        EXPECT_FALSE(hastext(t.hides));
        for (const std::string& past : textpastbox()) ADD_FAILURE() << past;
    }

    switch_showindeps = 0;
    LoadSettings(1);
    EXPECT_EQ(switch_showindeps, 1) << "the clicked toggle was saved";
}

// No dialog draws text past its box: every tab of the preferences, a message and a question.
TEST_F(MenuTest, DialogsKeepTheirTextInTheirBoxes) {
    struct dialogcase {
        const char* name;
        void (*show)();
    };
    inititems();
    initmonsters();
    initterrain();
    initclasses();
    const dialogcase dialogs[] = {
        {"preferences", [] { preferences(); }},
        {"message", [] { boxmsg("The display mode could not be changed; the previous mode is kept."); }},
        {"question", [] { confirmchoice("Are you sure you want to quit?"); }},
        {"world settings", [] { customizedworld(); }},
        {"class list", [] { chooseclass(); }},
    };
    // At the tests' window and again at the smallest one a player is offered (640 x 480): the GUI
    // space is laid out anew for the window, so a text can come to run past its box there.
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        resizeto(w, h);
        for (const dialogcase& d : dialogs) {
            SCOPED_TRACE(d.name);
            typekey(27, 27);
            d.show();
            for (const std::string& past : textpastbox()) ADD_FAILURE() << past;
        }
    }
    resizeto(800, 600);
    // The other two tabs of the preferences.
    for (const auto& [tab, shows] : {std::pair{11, "Graphics Quality"}, std::pair{12, "Sound Device"}}) {
        SCOPED_TRACE(shows);
        typekey(27, 27);
        preferences();
        float x, y;
        ASSERT_TRUE(areacentre(tab, &x, &y));
        {
            later keys(3, [x = x, y = y] {
                click(x, y);
                waitframes(40);  // faded in
                captureframes = true;
                waitframes(2);
                captureframes = false;
                typekey(27, 27);
            });
            preferences();
        }
        grab(tab == 11 ? "preferences_graphics" : "preferences_sound");
        EXPECT_TRUE(hastext(shows));
        if (tab == 12) {
            EXPECT_TRUE(hastext("Sound effects")) << "each volume slider is named";
            EXPECT_TRUE(hastext("Music"));
        }
        for (const std::string& past : textpastbox()) ADD_FAILURE() << past;
    }
}

// Every class of the list with its leader's portrait: each portrait within the box's height and standing
// on its row's shade (an opaque sprite mode drew each on a black square), no text past the box.
TEST_F(MenuTest, TheClassListShowsEveryClassInsideItsBox) {
    // The tables as start-up loads them in a window (the monsters' sprites are read then).
    inititems();
    initmonsters();
    initterrain();
    initclasses();
    i32 chosen;
    {
        later keys(3, [] { captureafter(40); });  // Esc chooses "Random"
        chosen = chooseclass();
    }
    EXPECT_EQ(chosen, -1);
    picture p = grab("classlist");
    for (const std::string& past : textpastbox()) ADD_FAILURE() << past;
    i32 portraits = 0;
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        if (g.h <= 0 || g.type != GUI_SPRITE || g.sprfile != 33) continue;  // the monster sprites
        portraits++;
        SCOPED_TRACE("portrait " + std::to_string(g.sprnr));
        // Sprite areas are centred on their place, so only the rows' extent is asked: no portrait
        // reaches above the box's top (into the title) or below its bottom.
        bool inside = false;
        for (i32 k = 0; k <= highestwindow; k++) {
            const windowrec& w = window[k];
            inside |= g.y >= w.y - 0.5f && g.y + g.h <= w.y + w.h + 0.5f;
        }
        EXPECT_TRUE(inside) << "reaches past the box: " << g.y << " to " << g.y + g.h;
        i32 dark = 0, all = 0;
        for (int y = static_cast<int>(g.y) + 1; y < static_cast<int>(g.y + g.h) - 1; y++)
            for (int x = static_cast<int>(g.x) + 1; x < static_cast<int>(g.x + g.w) - 1; x++) {
                if (x < 0 || x >= 800 || y < 0 || y >= 600) continue;
                const u8* c = p.at(x, y);
                all++;
                dark += std::max({c[0], c[1], c[2]}) < 24;
            }
        EXPECT_LT(dark, all / 2) << "mostly black";
    }
    i32 listed = 0;
    for (i32 c = 1; c <= highestclass; c++) listed += getclassfx(c, fx_aionlyclass) <= 0;
    EXPECT_EQ(portraits, listed);
}

TEST_F(MenuTest, ClosingThePreferencesHoldsValuesToTheirRanges) {
    struct cas {
        const char* what;
        i32 crossalpha;
        f32 zoom;
        i32 padmode;
        i32 savedcross;
        f32 savedzoom;
    };
    const cas cases[] = {
        {"cross alpha raised to 25", 10, 1.0f, 0, 25, 1.0f},  {"cross alpha kept", 60, 1.0f, 0, 60, 1.0f},
        {"text size 1.5 held to 1.1", 75, 1.5f, 0, 75, 1.1f}, {"text size 0.8 held to 0.9", 75, 0.8f, 0, 75, 0.9f},
        {"tablet keeps 1.5", 75, 1.5f, 1, 75, 1.5f},
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.what);
        switch_crossalpha = c.crossalpha;
        global_zoomfactor = c.zoom;
        switch_padmode = c.padmode;
        MainEvent(0, 0);
        typekey(13, 13);
        preferences();
        switch_crossalpha = -1;
        global_zoomfactor = 2;
        LoadSettings(1);
        EXPECT_EQ(switch_crossalpha, c.savedcross);
        EXPECT_NEAR(global_zoomfactor, c.savedzoom, 0.001f);
    }
    switch_padmode = 0;
    global_zoomfactor = 1.0f;
    SetDefaultBoxSize(15);
}

TEST_F(MenuTest, ResolutionsLargerThanTheDisplayCannotBeChosen) {
    const i32 maxx = ogl_maxxres, maxy = ogl_maxyres;
    ogl_maxxres = 1024;
    ogl_maxyres = 768;
    global_fullxres = global_fullyres = -2;
    typekey(27, 27);
    ResolutionSettings();
    float x, y;
    EXPECT_TRUE(textcentre("1024 x 768", &x, &y));
    EXPECT_TRUE(textcentre("1280 x 720", &x, &y)) << "listed, though too wide";
    EXPECT_FALSE(hastext("640 x 400")) << "the first entry is not offered";
    // 1024 x 768 is entry 7: clickable; 1280 x 720 (entry 9) is not.
    EXPECT_TRUE(areacentre(1000 + 2 * 7, &x, &y));
    EXPECT_FALSE(areacentre(1000 + 2 * 9, &x, &y));
    ogl_maxxres = maxx;
    ogl_maxyres = maxy;
}

TEST_F(MenuTest, TheCreditsRiseOverTheSnow) {
    {
        // The credits rise by 25 pixels a second of real time: after five seconds the first line
        // stands near the bottom, however slowly the frames come.
        later shot(0, [] {
            usleep(5000000);
            captureafter(2);
        });
        showcredits();
    }
    picture p = grab("credits");
    // The text where the captured frame drew it: the credits have risen further since.
    float x, y;
    const bool shown =
        textcentre("Dravenholt 4", &x, &y, capturedareas.data(), static_cast<i32>(capturedareas.size()) - 1);
    ASSERT_TRUE(shown) << "the first line has risen into view";
    // The first lines stand at the left tenth of the screen, near the bottom by now.
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 400);
    EXPECT_GT(p.peak(80, static_cast<int>(y) - 15, 360, static_cast<int>(y) + 15), 120);
    // Esc, Return, Space and a click each leave the credits.
    for (int k : {27, 13, 32}) {
        typekey(k, k);
        showcredits();
    }
    {
        later clicking(3, [] { click(400, 300); });
        showcredits();
    }
}

}  // namespace
