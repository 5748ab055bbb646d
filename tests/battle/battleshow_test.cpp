// A battle shown in a window under Xvfb: fought to its end at full speed with the pause, speed and
// skip keys synthesised, frames saved as PNG files at a few rounds (figures, missiles in flight,
// floating damage, an effect), and the same battle unshown and replayed from its file ending alike.
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/frame.h"
#include "base/drawbatch.h"
#include "base/scratch.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/driver.h"
#include "battle/replay.h"
#include "battle/rounds.h"
#include "battle/screen/battlescreen.h"
#include "battle/show.h"
#include "battle/strike.h"
#include "world/weapon.h"
#include "gui/draw.h"
#include "gui/layercache.h"
#include "gui/particles.h"
#include "gui/primitives.h"
#include "png.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "battle/figures.h"
#include "world/players.h"
#include "world/unitfixture.h"
#include "world/worldrec.h"

namespace {

// Frames are saved from the buffer swap: the first frame at each wanted round, the first with a
// missile in flight, with a floating number, and with effect particles.
std::filesystem::path shotdir;
std::vector<std::string> saved;
bool captureparade = false;
bool want[7] = {};  // rounds 0, 1, 3; missiles; damage; effect; a missile's trail grown
// While recording: the box items with a text seen at each swap, their text size and the frame
// mode they were drawn in.
struct seenitem {
    std::string text;
    f32 size;
    i32 mode;
};
bool recordbox = false;
std::vector<seenitem> boxtexts;

void saveframe(const char* name) {
    std::vector<unsigned char> px(static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<unsigned char> flipped(px.size());
    const size_t row = static_cast<size_t>(xres) * 4;
    for (i32 y = 0; y < yres; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &px[static_cast<size_t>(yres - 1 - y) * row], row);
    const std::string path = (shotdir / name).string();
    if (write_png(path, flipped.data(), xres, yres)) saved.push_back(path);
}

}  // namespace

extern "C" void __real__Z11opengl_swapv();
extern "C" void __wrap__Z11opengl_swapv() {
    if (captureparade && !shotdir.empty()) saveframe("parade.png");
    if (recordbox)
        for (i32 i = 0; i <= highestboxitem; i++)
            if (boxitem[i].text[0]) boxtexts.push_back({boxitem[i].text, boxitem[i].h, oldmaineventmode});
    if (fight_active && !shotdir.empty()) {
        const i32 rounds[3] = {0, 1, 3};
        for (i32 k = 0; k < 3; k++)
            if (want[k] && warturn == rounds[k]) {
                want[k] = false;
                saveframe(("round" + std::to_string(rounds[k]) + ".png").c_str());
            }
        if (want[3] && highestflywep >= 0) {
            want[3] = false;
            saveframe("missiles.png");
        }
        if (want[4] && highestftext >= 0 && warturn >= 0) {
            want[4] = false;
            saveframe("damage.png");
        }
        if (want[5] && highestparticle2d >= 0 && warturn >= 0) {
            want[5] = false;
            saveframe("effect.png");
        }
        i32 live = 0;
        for (i32 i = 0; i <= highestparticle2d; i++) live += particle2d[i].type != -1;
        if (want[6] && highestflywep >= 0 && live >= 40) {
            want[6] = false;
            saveframe("trail.png");
        }
    }
    __real__Z11opengl_swapv();
}

namespace {

struct BattleShowTest : UnitFixture {
    i32 spearman = -1, archer = -1, imp = -1;  // imps throw flames: a trail of effects

    static void SetUpTestSuite() { startgui(); }
    void SetUp() override {
        UnitFixture::SetUp();
        labelfigures();
        alarm(300);  // a battle that never ends fails the test instead of hanging it
        freshframe();
        for (i32 p = 0; p < 3; p++) controller[p] = CONTROLLER_COMPUTER;
        spearman = monname2nbr("Spearman", 0);
        archer = monname2nbr("Archer", 0);
        imp = monname2nbr("Fiery Imp", 0);
        ASSERT_GE(imp, 0);
        for (i32 p = 0; p < 2; p++)
            for (i32 k = 0; k < 3; k++) cult[p].color[k] = playercolor[p][k];
    }
    void TearDown() override {
        output_bool = 0;
        delay = 0;
        alarm(0);
        UnitFixture::TearDown();
    }
    void deploy(i32 seed) {
        resetunits();
        for (i32 i = 0; i < 12; i++) addunit(archer, 0, 4, 4);
        for (i32 i = 0; i < 3; i++) addunit(imp, 0, 4, 4);
        for (i32 i = 0; i < 16; i++) addunit(spearman, 1, 4, 4);
        square[4][4].attacker = 0;
        square[4][4].defender = 1;
        calcarmyhere(4, 4);
        fight_attacker = 0, fight_defender = 1, fight_xpos = 4, fight_ypos = 4, fight_seed = seed;
        RANDOMIZE(static_cast<std::uint32_t>(seed));
        calculatefort(4, 4, 0);
        calculateranks(-1, 4, 4);
    }
    // Fights the deployed battle, shown at the given step pause or not shown; the digest after it.
    u32 fight(bool shown, i32 step) {
        output_bool = shown ? 1 : 0;
        delay = shown ? step : 0;
        fightthefight(4, 4);
        const u32 d = fightdigest();
        output_bool = 0;
        return d;
    }
};

TEST_F(BattleShowTest, AShownBattleEndsAsTheUnshownAndTheReplay) {
    ScratchDir dir;
    shotdir = scratchroot() / "battleshots";
    std::filesystem::create_directories(shotdir);
    const std::string path = (dir.path / "tmp_cbat.vcr").string();

    deploy(31);
    ASSERT_EQ(savefight(path.c_str()), 1);
    const u32 unshown = fight(false, 0);
    const i32 winner = fight_winner;

    deploy(31);
    for (bool& w : want) w = true;
    saved.clear();
    const i32 f0 = framecount;
    {
        // During the battle: pause and go on, slow, normal, fast, and speed up to the fastest.
        later keys(20, [] {
            typekey(' ', ' ');
            usleep(200000);
            typekey(' ', ' ');
            typekey('z', 'z');
            typekey('n', 'n');
            typekey('f', 'f');
            typekey('s', 's');
            typekey('g', 'g');
            typekey('g', 'g');
        });
        const u32 shown = fight(true, 20000);
        EXPECT_EQ(shown, unshown) << "watching a battle never changes it";
        EXPECT_EQ(fight_winner, winner);
    }
    for (bool& w : want) w = false;
    EXPECT_GT(framecount - f0, 20) << "the battle was drawn";
    EXPECT_LT(delay, 400000 + 1);
    for (const char* n : {"round0.png", "round1.png", "missiles.png", "damage.png", "effect.png"})
        EXPECT_TRUE(std::filesystem::exists(shotdir / n)) << n;

    // The replay from the file, unshown and shown (skipped with "q" after a few frames).
    char err[200];
    ASSERT_EQ(replayfight(path.c_str(), 0, err, sizeof err), 1) << err;
    EXPECT_EQ(replaydigest, unshown);
    EXPECT_EQ(replaywinner, winner);
    {
        later skip(30, [] { typekey('q', 'q'); });
        ASSERT_EQ(replayfight(path.c_str(), 1, err, sizeof err), 1) << err;
    }
    EXPECT_EQ(output_bool, 0) << "the replay's output is put back";
    shotdir.clear();
    for (const std::string& s : saved) printf("saved %s\n", s.c_str());
}

// A strike shows its weapon's hit effect on every cell it covers, only while the battle is shown,
// and a row outside the effect table (a mod's weapon may name one) shows nothing.
TEST_F(BattleShowTest, AStrikeShowsItsHitEffectOnTheCellsItCovers) {
    resetunits();
    clearbattlefield(16, 12);
    fight_screenh = 600;
    fight_screenw = 800;
    setfightscale(1);
    const i32 att = addunit(spearman, 0, 4, 4), t = addunit(spearman, 1, 4, 4);
    setbatunit(att, 3, 5);
    setbatunit(t, 4, 5);
    const i32 w = testweapon(1, 0);
    weapon[w].hitfx = 68;
    auto live = [] {
        i32 n = 0;
        for (i32 i = 0; i <= highestparticle2d; i++) n += particle2d[i].type != -1;
        return n;
    };
    auto strike = [&](i32 shown, i32 look) {
        ResetParticles2D();
        weapon[w].hitfx = look;
        output_bool = shown;
        RANDOMIZE(3u);
        doweaponattack(att, w, 1, 1, 4, 5, 0, 0);
        output_bool = 0;
        return live();
    };
    EXPECT_GT(strike(1, 68), 0);
    EXPECT_EQ(strike(0, 68), 0) << "an unshown battle makes no particles";
    EXPECT_EQ(strike(1, MAXVISFX), 0);
    EXPECT_EQ(strike(1, -1), 0);
    clearbattlefield(0, 0);
}

TEST_F(BattleShowTest, SkippingALiveBattleComputesTheRestAtOnce) {
    deploy(8);
    const u32 unshown = fight(false, 0);
    deploy(8);
    later skip(10, [] { typekey('q', 'q'); });
    EXPECT_EQ(fight(true, 400000), unshown);
}

// A parade of kinds at the battle scale, one figure per cell on a plain field, saved as a contact
// sheet to look at; each soldier's figure stands at least half a cell high.
TEST_F(BattleShowTest, AParadeOfKindsAtBattleScale) {
    shotdir = scratchroot() / "battleshots";
    std::filesystem::create_directories(shotdir);
    resetunits();
    const char* kinds[] = {"Spearman",  "Archer",     "Swordsman", "Crossbowman", "Knight", "Militia",   "Peasant",
                           "Wolf",      "Bear",       "Skeleton",  "Zombie",      "Ghoul",  "Imp",       "Fiery Imp",
                           "Devil",     "Goblin",     "Orc",       "Troll",       "Dwarf",  "Elf",       "Giant Spider",
                           "Hellhound", "Salamander", "Wyvern",    "Monk",        "Priest", "Berserker", "Halberdier"};
    i32 n = 0;
    for (const char* k : kinds) {
        const i32 m = monname2nbr(k, 0);
        if (m < 0) continue;
        addunit(m, n % 2, 4, 4);
        n++;
    }
    ASSERT_GT(n, 10);
    clearbattlefield(16, 12);
    fight_xpos = fight_ypos = 4;
    i32 cell = 0;
    for (i32 u = 0; u <= highestunit; u++) {
        if (unit[u].hp <= 0) continue;
        const i32 x = 1 + 2 * (cell % 7), y = 10 - 3 * (cell / 7);
        unit[u].facing = static_cast<i8>(cell % 2 ? -1 : 1);
        setbatunit(u, x, y);
        cell++;
        if (cell <= 7 && unitwidth(u) == 1 && unitheight(u) == 1) {  // the soldiers and peasants
            i32 w, h, rh;
            monsprdim(mondata[unit[u].mnr].spr, &w, &h, &rh);
            EXPECT_GE(rh, 32) << monname(unit[u].mnr) << ": a man-sized figure fills most of its cell";
        }
    }
    output_bool = 1;
    fight_screenh = 600;
    fight_screenw = 800;
    setfightscale(1);
    captureparade = true;
    for (i32 i = 0; i < 3; i++) MainEvent(0, 2);
    captureparade = false;
    EXPECT_TRUE(std::filesystem::exists(shotdir / "parade.png"));
    output_bool = 0;
    clearbattlefield(0, 0);
    shotdir.clear();
}

// A battle shown live is announced first: a box names the two sides (the defender by its slot
// when it has no name), the map turns to the one human player, or to the menu backdrop when
// there is none or several, so that no one sees another's map; after the battle the menu
// backdrop is the frame mode.
TEST_F(BattleShowTest, AShownBattleIsAnnouncedAndTheMapFollowsTheHuman) {
    const struct {
        const char* defender;
        i32 singlehuman;
        const char* text;
        i32 boxmode;  // the frame mode the box is drawn in
    } cases[] = {
        {"Morwen", 0, "Aldric attacking Morwen", MODE_PLAIN},
        {"", -1, "Aldric attacking p1", MODE_MENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        resetunits();
        for (i32 i = 0; i < 4; i++) addunit(archer, 0, 4, 4);
        for (i32 i = 0; i < 5; i++) addunit(spearman, 1, 4, 4);
        square[4][4].attacker = 0;
        square[4][4].defender = 1;
        calcarmyhere(4, 4);
        ASSERT_EQ(getarmyhere(4, 4), -1) << "the square is contested";
        snprintf(cult[0].name, sizeof cult[0].name, "Aldric");
        snprintf(cult[1].name, sizeof cult[1].name, "%s", c.defender);
        controller[0] = CONTROLLER_HUMAN;
        world.singlehuman = c.singlehuman;
        mapviewplayer = 5;
        view_unr = 3;
        view_destx = 2;
        SetMainEventMode(MODE_PLAIN);
        MainEvent(0, 0);
        usebattlereports = 0;
        boxtexts.clear();
        recordbox = true;
        {
            later answer(5, [] { typekey(13, 13); });  // the box's "Ok"
            later skip(40, [] { typekey('q', 'q'); });
            doallfights();
        }
        recordbox = false;
        i32 shown = 0;
        for (const seenitem& it : boxtexts) {
            if (it.text.find(" attacking ") == std::string::npos) continue;
            shown++;
            EXPECT_EQ(it.text, c.text);
            EXPECT_EQ(it.mode, c.boxmode);
        }
        EXPECT_GT(shown, 0) << "the box was shown";
        if (c.singlehuman >= 0) {
            EXPECT_EQ(mapviewplayer, c.singlehuman);
            EXPECT_EQ(view_unr, -1);
            EXPECT_EQ(view_destx, -1);
        } else {
            EXPECT_EQ(mapviewplayer, 5) << "nobody's map is shown";
        }
        EXPECT_EQ(defaultmaineventmode, MODE_MENU);
        EXPECT_NE(getarmyhere(4, 4), -1) << "the battle was fought";
    }
    controller[0] = CONTROLLER_COMPUTER;
    world.singlehuman = -1;
    for (i32 p = 0; p < 2; p++) cult[p].name[0] = 0;
}

// The full log shows every line, oldest first; the details (level 2 and up) in smaller text.
TEST_F(BattleShowTest, TheFullLogShowsDetailsSmaller) {
    clearbattletext();
    const i32 levels[] = {0, 1, 2, 9, 10};
    for (i32 lv : levels) battletext(lv, "line of level %d", lv);
    boxtexts.clear();
    recordbox = true;
    {
        later answer(5, [] { typekey(13, 13); });
        viewbattlelog();
    }
    recordbox = false;
    for (i32 lv : levels) {
        const std::string line = "line of level " + std::to_string(lv);
        i32 seen = 0;
        for (const seenitem& it : boxtexts) {
            if (it.text != line && it.text != "~~" + line) continue;
            seen++;
            EXPECT_FLOAT_EQ(it.size, (lv >= 2 ? 0.9f : 1.0f) * default_boxsize) << line;
        }
        EXPECT_GT(seen, 0) << line;
    }
    clearbattletext();
}

// A log line is cut to the width it is given: nothing is drawn past it, and the same line with
// room enough reaches further.
TEST_F(BattleShowTest, TextIsCutToItsWidth) {
    const char* line = "Spearman attacks Archer with Spear and strikes for 12 damage";
    const auto rightmost = [&](f32 width) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawColTextLen(10, 10, 13, line, 1, 1, 1, 1, width);
        glFinish();
        std::vector<u8> px(static_cast<size_t>(xres) * 40 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, xres, 40, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        i32 right = -1;
        for (i32 y = 0; y < 40; y++)
            for (i32 x = 0; x < xres; x++)
                if (px[(static_cast<size_t>(y) * static_cast<size_t>(xres) + static_cast<size_t>(x)) * 4] > 0)
                    right = std::max(right, x);
        return right;
    };
    const i32 whole = rightmost(2000);
    ASSERT_GT(whole, 150) << "the whole line is drawn";
    for (const f32 width : {60.0f, 120.0f}) {
        SCOPED_TRACE(width);
        const i32 cut = rightmost(width);
        EXPECT_GT(cut, 10 + width / 2) << "a start of the line is drawn";
        EXPECT_LE(cut, 10 + static_cast<i32>(width)) << "nothing past its width";
    }
    EXPECT_EQ(rightmost(0), -1) << "no room, nothing drawn";
    // A cut line says so: a start of it, ending in "...".
    EXPECT_STREQ(FittedText(13, line, 2000), line);
    const std::string cut = FittedText(13, line, 120);
    ASSERT_GT(cut.size(), 6u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(std::string(line).rfind(cut.substr(0, cut.size() - 3), 0), 0u) << cut;
    EXPECT_NE(cut[cut.size() - 4], ' ') << cut;
}

// The battle frame put back from its kept picture shows what drawing it shows, frame after frame
// while the view scrolls and zooms, pieces of wall change, the grid is switched, particles lie
// under or over the figures, figures move, strike and pulse, a figure slides over its neighbour
// and out of the window, the log grows and scrolls, an arrow flies and a number floats up, with
// the draws batched (the benchmark) or not (the frame loop).
// With the window left as the last frame left it (no clear between frames, as on a driver that
// keeps the back buffer across the swap), every frame of the same run of changes is compared
// with the frame drawn afresh in a run before it from the same start: a fresh frame drawn in
// between would not leave the window as it was. Once the frame loop clears such a window while
// figures walk: the kept picture, not brought up to date while the window was left, is put back.
TEST_F(BattleShowTest, TheKeptGroundShowsWhatDrawingItShows) {
    const auto setup = [this] {
        resetunits();
        for (i32 i = 0; i < 6; i++) addunit(i % 2 ? archer : spearman, i % 2, 4, 4);
        clearbattlefield(20, 12);
        for (i32 u = 0; u <= highestunit; u++) {
            unit[u].facing = static_cast<i8>(u % 2 ? -1 : 1);
            setbatunit(u, 2 + 3 * u, 3 + u % 4);
        }
        for (i32 y = 0; y < 12; y++) bgsquare[10 * BGMAXHEIGHT + y].ground = static_cast<i16>(y % 3);
        fight_xpos = fight_ypos = 4;
        output_bool = 1;
        fight_drawground = fight_drawgrid = 1;
        fight_screenw = 800;
        fight_screenh = 600;
        setfightscale(1);
        bt_offset = 0;
        clearbattletext();
        for (i32 i = 0; i <= highestflywep; i++) flywep[i].weapon = -1;
        highestflywep = -1;
        resetftexts();
        ResetParticles2D();
    };
    // left: the frame begins with the window as the last one left it when the battle frame allows it.
    const auto frame = [](bool kept, bool left) {
        fight_cacheground = kept ? 1 : 0;
        if (!(left && battlekeepwindow())) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        drawbattlescreen(0);
        DrawAllParticles2D(1, 1, 0);
        drawallftexts();
        if (left) battleframedone();
        BatchFlush();
        glFinish();
        std::vector<u8> px(static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const auto differing = [](const std::vector<u8>& a, const std::vector<u8>& b) {
        i32 n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 3) != 0;
        return n;
    };
    // The colours of a frame, for frames compared with one of an earlier run.
    const auto digest = [](const std::vector<u8>& px) {
        u64 h = 1469598103934665603ull;
        for (size_t i = 0; i < px.size(); i++)
            if (i % 4 != 3) h = (h ^ px[i]) * 1099511628211ull;
        return h;
    };
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void(i32)> perframe = [](i32) {};  // a change before frame k
        bool lose = false;  // with the window left: the frame loop clears it before frame 1
    } steps[] = {
        {"the first frame", [] {}},
        {"scrolled", [] { fight_xoffs += 37; }},
        {"scrolled up", [] { fight_yoffs -= 21; }},
        {"zoomed", [] { fightscale = 40; }},
        {"a piece of wall", [] { bgsquare[12 * BGMAXHEIGHT + 5].ground = 4; }},
        {"a wall overlay", [] { bgsquare[10 * BGMAXHEIGHT + 2].flags |= BG_TORMENTWALL; }},
        {"the grid off", [] { fight_drawgrid = 0; }},
        {"the grid on", [] { fight_drawgrid = 1; }},
        {"a particle under the figures", [] { AddParticle2D(300, 300, 0, PART_FRONT, 0, 60, 0, 1, 0.5f, 0.2f); }},
        {"smoke over it", [] { AddParticle2D(310, 290, 0, PART_FRONT | PART_SMOKE, 0, 50, 0, 0.3f, 0.3f, 0.3f); }},
        {"the particles gone", [] { ResetParticles2D(); }},
        {"a figure moves", [] { bgsquare[2 * BGMAXHEIGHT + 3].slidex = 300; }},
        {"a figure strikes", [] { unit[3].striketime = 400; }},
        {"a figure's health changes every frame", [] {}, [](i32 k) { unit[4].hp = static_cast<i16>(1 + k); }},
        {"a log line", [] { battletext(0, "A battle is commencing"); }},
        {"the log scrolled", [] { bt_offset = 1; }},
        {"an arrow in flight", [] { addflywep(1, weaponname2nbr("Bow"), 0, 0, 3, 4, 15, 4, 1); }},
        {"figures walk and strike, the arrow flies on and the log grows every frame", [] {},
         [](i32 k) {
             for (i32 u = 0; u < 4; u++)
                 bgsquare[(2 + 3 * u) * BGMAXHEIGHT + 3 + u % 4].slidex =
                     static_cast<i16>((u % 2 ? 1 : -1) * (600 - 150 * k));
             unit[5].striketime = static_cast<i16>(300 - 100 * k);
             for (i32 i = 0; i <= highestflywep; i++) flywep[i].progress = 2000 + 2500 * k;
             battletext(k % 3, "Archer shoots Spearman for %d damage", k);
         }},
        {"the window lost while figures walk", [] {},
         [](i32 k) {
             for (i32 u = 0; u < 6; u++)
                 bgsquare[(2 + 3 * u) * BGMAXHEIGHT + 3 + u % 4].slidex = static_cast<i16>(100 * k - 200 * u);
             battletext(1, "Spearman hits Archer for %d damage", k);
         },
         true},
        {"a figure slides over its neighbour while that one strikes",
         [] {
             for (i32 u = 0; u < 6; u++) bgsquare[(2 + 3 * u) * BGMAXHEIGHT + 3 + u % 4].slidex = 0;
         },
         [](i32 k) {
             bgsquarerec& c = bgsquare[2 * BGMAXHEIGHT + 3];
             c.slidex = static_cast<i16>(2400 + 200 * k);
             c.slidey = 800;
             unit[1].striketime = static_cast<i16>(300 - 100 * k);
         }},
        {"a figure leaves the window", [] { bgsquare[2 * BGMAXHEIGHT + 3].slidey = 0; },
         [](i32 k) { bgsquare[2 * BGMAXHEIGHT + 3].slidex = static_cast<i16>(-1800 - 600 * k); }},
        {"it comes back", [] { bgsquare[2 * BGMAXHEIGHT + 3].slidex = 0; }},
        {"a number floats up", [] { newftext("12", 20, 200, 150, 1, 0.2f, 0.2f, 1); },
         [](i32) { updateallftexts(0.3f); }},
        {"a particle over the figures", [] { AddParticle2D(420, 200, 0, 0, 0, 40, 0, 0.2f, 0.5f, 1); }},
        {"the number and the particle gone",
         [] {
             resetftexts();
             ResetParticles2D();
         }},
        {"a number over most of the window", [] { newftext("888", 400, 40, 60, 0.9f, 0.9f, 0.2f, 0.6f); }},
        {"it gone", [] { resetftexts(); }},
        {"a figure falls", [] { bgsquare[8 * BGMAXHEIGHT + 5].unit = -1; }},
        {"it stands again", [] { bgsquare[8 * BGMAXHEIGHT + 5].unit = 2; }},
        {"two figures change places",
         [] { std::swap(bgsquare[2 * BGMAXHEIGHT + 3].unit, bgsquare[5 * BGMAXHEIGHT + 4].unit); }},
        {"no ground", [] { fight_drawground = 0; }},
        {"the ground back", [] { fight_drawground = 1; }},
    };
    // The particles' texture loads in the background: wait for it, so that the particle is drawn.
    AddParticle2D(300, 300, 0, PART_FRONT, 0, 60, 0, 1, 0.5f, 0.2f);
    AddParticle2D(300, 300, 0, PART_FRONT | PART_SMOKE, 0, 60, 0, 1, 0.5f, 0.2f);
    for (i32 i = 0; i < 500 && !(whiteexpl_tex && whitesmoke_tex); i++) {
        DrawAllParticles2D(1, 1, 1);
        usleep(10000);
    }
    ASSERT_TRUE(layercacheusable());
    const struct {
        const char* name;
        bool batched, left;
    } ways[] = {{"", false, false}, {", batched", true, false}, {", batched, the window left", true, true}};
    std::vector<u64> fresh;  // the fresh frames of the run before
    for (const auto& way : ways) {
        setup();
        const i32 kept0 = fight_groundrestored, left0 = fight_windowleft;
        gui_keepwindow = way.left ? 2 : 0;
        std::vector<u64> run;
        for (const auto& st : steps) {
            SCOPED_TRACE(std::string(st.name) + way.name);
            st.change();
            if (way.batched) BatchBegin();
            // The first frame of a new state is drawn, the second kept, the third put back.
            for (i32 k = 0; k < 3; k++) {
                st.perframe(k);
                if (way.left) {
                    const size_t at = run.size();
                    run.push_back(digest(frame(true, !(st.lose && k == 1))));
                    EXPECT_TRUE(at < fresh.size() && run[at] == fresh[at]) << "frame " << k << " as drawn afresh";
                    continue;
                }
                const std::vector<u8> drawn = frame(false, false);
                run.push_back(digest(drawn));
                EXPECT_EQ(differing(drawn, frame(true, false)), 0) << "frame " << k;
            }
            if (way.batched) BatchEnd();
        }
        if (way.left) {
            EXPECT_GE(fight_windowleft - left0, 12) << "later frames begin with the window as it was";
        } else {
            EXPECT_GE(fight_groundrestored - kept0, 12) << "later frames put the kept picture back";
            EXPECT_EQ(fight_windowleft, left0) << "a window cleared is never taken as left";
        }
        fresh = run;
    }
    gui_keepwindow = 1;
    fight_cacheground = 1;
    output_bool = 0;
    for (i32 i = 0; i <= highestflywep; i++) flywep[i].weapon = -1;
    highestflywep = -1;
    resetftexts();
    ResetParticles2D();
    clearbattletext();
    clearbattlefield(0, 0);
}

}  // namespace
