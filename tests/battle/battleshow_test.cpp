// A battle shown in a window under Xvfb: fought to its end at full speed with the pause, speed and
// skip keys synthesised, frames saved as PNG files at a few rounds (figures, missiles in flight,
// floating damage, an effect), and the same battle unshown and replayed from its file ending alike.
#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../gui/frame.h"
#include "base/scratch.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/replay.h"
#include "battle/rounds.h"
#include "battle/screen/battlescreen.h"
#include "battle/show.h"
#include "gui/particles.h"
#include "png.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "battle/figures.h"
#include "world/players.h"
#include "world/unitfixture.h"

namespace {

// Frames are saved from the buffer swap: the first frame at each wanted round, the first with a
// missile in flight, with a floating number, and with effect particles.
std::filesystem::path shotdir;
std::vector<std::string> saved;
bool captureparade = false;
bool want[6] = {};  // rounds 0, 1, 3; missiles; damage; effect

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
    }
    __real__Z11opengl_swapv();
}

namespace {

struct BattleShowTest : UnitFixture {
    i32 spearman = -1, archer = -1, imp = -1;  // imps throw flames: a trail of effects

    static void SetUpTestSuite() { startgui(); }
    void SetUp() override {
        UnitFixture::SetUp();
        // The shared tables were prepared text-only: the figures need the archive's sprite labels.
        static bool labelled = false;
        if (!labelled) {
            restoremonsters();
            initmonsters();
            resetmonsprdim();
            labelled = true;
        }
        alarm(300);  // a battle that never ends fails the test instead of hanging it
        setnamedkeys();
        activeplayer = -1;
        switch_padmode = 0;
        global_minframetime = 16;
        opengl_visible = 1;
        SetMainEventMode(MODE_PLAIN);
        ResetGUI();
        opengl_clearkeybuf();
        MainEvent(0, 0);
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

}  // namespace
