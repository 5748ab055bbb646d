// The battle screen's rules that need no display: pacing keys and speed buttons, the cell mapping,
// the battle log, floating texts, flying missiles, sliding figures, the effect table, and replay
// files: written, fought again to the same end, and damaged files refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/execute.h"
#include "battle/driver.h"
#include "battle/replay.h"
#include "battle/rounds.h"
#include "battle/screen/battlescreen.h"
#include "battle/show.h"
#include "world/weapon.h"
#include "gui/battleview.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/checksum.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "base/paths.h"
#include "world/rulehooks.h"
#include "world/unitfixture.h"
#include "worldgen/worldswitches.h"

namespace {

TEST(BattlePacing, KeysChangeSpeedPauseAndViews) {
    // Each row sets delay and presses one key. Key 1 halves the delay but stops at 2: 3 / 2 would
    // be 1, yet 2 is expected, and 2 stays 2. Keys 4 and 8 act as switches: key 4 gives 400000
    // unless that is already set, then 200000; key 8 gives 800000 unless already set, then 400000.
    struct {
        i32 key, delay0, delay1;
    } cases[] = {
        {1, 400000, 200000}, {1, 3, 2},           {1, 2, 2},           {2, 100000, 400000}, {4, 400000, 200000},
        {4, 800000, 400000}, {4, 200000, 400000}, {8, 800000, 400000}, {8, 200000, 800000},
    };
    for (auto c : cases) {
        // delay is a global that battlekey changes in place, so it is set again for each row;
        // otherwise a row would start from the last one's result.
        delay = c.delay0;
        battlekey(c.key);
        EXPECT_EQ(delay, c.delay1) << "key " << c.key << " at " << c.delay0;
    }
    // Key 3 is a toggle, and the particle freeze must follow the pause both ways. A freeze left on
    // would stop the effects after the battle goes on.
    battlepaused = 0;
    battlekey(3);
    EXPECT_EQ(battlepaused, 1);
    EXPECT_EQ(mainevent_freezeparticles, 1);
    battlekey(3);
    EXPECT_EQ(battlepaused, 0);
    EXPECT_EQ(mainevent_freezeparticles, 0);
    // All three switches start at 1, so a sum of 0 after one press of each key proves that every
    // one of them was turned off. The second round of presses puts them back.
    for (i32* v : {&fight_drawgrid, &fight_drawground, &fight_drawbattletext}) *v = 1;
    battlekey(10), battlekey(11), battlekey(12);
    EXPECT_EQ(fight_drawgrid + fight_drawground + fight_drawbattletext, 0);
    battlekey(10), battlekey(11), battlekey(12);
    // Skipping: a live battle stops drawing, a replay stops at once.
    for (i32 replay : {0, 1}) {
        fight_replay = replay;
        battleskipped = 0;
        output_bool = 1;
        delay = 400000;
        battlekey(9);
        EXPECT_EQ(delay, 0);
        EXPECT_EQ(output_bool, 0);
        // The loop value doubles as the expected result: a live battle (0) leaves battleskipped at
        // 0, a replay (1) sets it. The delay and the drawing drop to 0 in both.
        EXPECT_EQ(battleskipped, replay);
    }
    fight_replay = 0;
    battleskipped = 0;
    // The comma sets delay just before the call. The expected factor is 400000 / delay, never
    // under 1: 200000 gives 2, 100000 gives 4, and 800000, which would divide to 0, still gives 1.
    EXPECT_EQ((delay = 400000, fightspeedup()), 1);
    EXPECT_EQ((delay = 200000, fightspeedup()), 2);
    EXPECT_EQ((delay = 100000, fightspeedup()), 4);
    EXPECT_EQ((delay = 800000, fightspeedup()), 1);
}

TEST(BattlePacing, SpeedButtonsActOncePerPress) {
    // The test lays out the button row itself, since no screen has done so. A press belongs to the
    // button whose left edge it has passed: 730 lies between 722 and 745 and so means play.
    guixpos_pause = 700, guixpos_play = 722, guixpos_ff = 745, guixpos_fff = 767, guixpos_skip = 790;
    guiypos_pause = 575;
    struct {
        f32 x;
        i32 delay;
    } cases[] = {{730, 400000}, {750, 200000}, {770, 100000}, {799, 0}};
    for (auto c : cases) {
        // 123 is none of the expected delays, so a press that does nothing fails the row.
        // output_bool is set again because the skip button of the last row ends drawing.
        delay = 123;
        output_bool = 1;
        // A button acts only when it goes from up to down. Without this release the press of the
        // row before would still count as held and the next one would be ignored.
        pressspeedcontrol(0, 0, 0);
        pressspeedcontrol(1, c.x, 580);
        EXPECT_EQ(delay, c.delay) << c.x;
    }
    // Held down across frames: one action.
    battlepaused = 0;
    pressspeedcontrol(0, 0, 0);
    pressspeedcontrol(1, 705, 580);
    // The same press seen on a second frame must not toggle the pause back, so battlepaused stays
    // 1 until a release and a new press.
    pressspeedcontrol(1, 705, 580);
    EXPECT_EQ(battlepaused, 1);
    pressspeedcontrol(0, 0, 0);
    pressspeedcontrol(1, 705, 580);
    EXPECT_EQ(battlepaused, 0);
    // Below the buttons: nothing, and the press is used up.
    delay = 5;
    pressspeedcontrol(1, 730, 500);
    EXPECT_EQ(delay, 5);
    output_bool = 0;
    mainevent_freezeparticles = 0;
}

TEST(BattlePacing, PauseDrawsNothingWithoutDisplayAndReturnsAtOnce) {
    output_bool = 0;
    resetpause();
    const auto began = std::chrono::steady_clock::now();
    for (i32 i = 0; i < 100; i++) Pause(5000000);  // five seconds each, none spent
    // Pauses that were really waited out would take 100 x 5 = 500 seconds. The limit of 100
    // seconds tells the two apart with plenty of room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(100));
}

TEST(BattleGeometry, CellsAndScreenPoints) {
    // Twenty rows on 600 pixels give the fitted scale of 30 pixels a cell. At that scale 800
    // pixels hold 26 whole columns, so the ten columns of the field are shifted by 16 x 30 / 2 +
    // 100 = 340.
    bgwidth = 10, bgheight = 20;
    fight_screenx = 0, fight_screeny = 0, fight_screenw = 800, fight_screenh = 600;
    setfightscale(1);
    EXPECT_FLOAT_EQ(fightscale, 30);
    EXPECT_FLOAT_EQ(fight_xoffs, (26 - 10) * 30 * 0.5f + 100);  // narrow field: centred and 100 right
    EXPECT_FLOAT_EQ(fight_yoffs, 0);
    // With argument 0 the scale is not fitted anew but kept within bounds, here 30 to 60: 100
    // comes down to 60 and 10 goes up to 30.
    fightscale = 100;
    setfightscale(0);
    EXPECT_FLOAT_EQ(fightscale, 60);
    fightscale = 10;
    setfightscale(0);
    EXPECT_FLOAT_EQ(fightscale, 30);
    // Without the offset a cell is the point divided by 30 and rounded down: 59.9 / 30 gives row
    // 1. A point off the field on one axis gives -1 for both, as x = 300 does, which would be
    // column 10 of 0 to 9.
    fight_xoffs = 0;
    struct {
        f32 x, y;
        i32 cx, cy;
    } cases[] = {{0, 0, 0, 0},      {30, 0, 1, 0},    {29.9f, 59.9f, 0, 1}, {30, 60, 1, 2}, {299.9f, 599.9f, 9, 19},
                 {300, 10, -1, -1}, {-1, 10, -1, -1}, {10, 600, -1, -1}};
    for (auto c : cases) {
        i32 x, y;
        screencoord2armypos(c.x, c.y, &x, &y);
        EXPECT_EQ(x, c.cx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.cy) << c.x << "," << c.y;
        // Only points on the field can be mapped back. The way back gives the cell's corner, not
        // the point itself, so it may lie at or before the point but not past it.
        if (c.cx >= 0) {
            f32 sx, sy;
            armypos2screencoord(x, y, &sx, &sy);
            EXPECT_LE(sx, c.x);
            EXPECT_LE(sy, c.y);
        }
    }
    // The field size is global. Zero again, it cannot leak into tests that expect no battlefield.
    bgwidth = bgheight = 0;
}

TEST(BattleLog, KeepsTheLast500LinesCutTo99) {
    clearbattletext();
    for (i32 i = 0; i < 501; i++) battletext(i % 3, "line %d", i);
    EXPECT_EQ(highestbt, 499);
    EXPECT_STREQ(bt_str[0], "line 1");
    EXPECT_STREQ(bt_str[499], "line 500");
    // The level has to move down together with its text; 500 % 3 = 2 is the level the last line
    // was given.
    EXPECT_EQ(bt_level[499], 500 % 3);
    // The log is still full, so this line pushes out another and lands in slot 499 again, cut from
    // 150 characters to 99.
    battletext(0, "%s", std::string(150, 'x').c_str());
    EXPECT_EQ(std::strlen(bt_str[499]), 99u);
    clearbattletext();
    EXPECT_EQ(highestbt, -1);
    EXPECT_EQ(bt_offset, 0);
}

TEST(FloatingTexts, LiveCutAndFade) {
    resetftexts();
    // The text is cut from 40 characters to 31. After a reset the first free slot is 0, which the
    // checks below index directly.
    const i32 t = newftext(std::string(40, 'a').c_str(), 20, 100, 100, 1, 1, 1, 1);
    ASSERT_EQ(t, 0);
    EXPECT_EQ(std::strlen(ftext[0].text), 31u);
    const i32 low = newftext("low", 20, 0, 0, 1, 1, 1, 0.25f);
    // Opacity falls by 0.5 a second, so 0.25 lasts 0.5 seconds: at 0.49 the text is still there,
    // and the next 0.02 takes it over the limit. Texts also rise by 10 a second, hence 4.9 here.
    updateallftexts(0.49f);
    EXPECT_TRUE(ftext[low].text[0]);
    EXPECT_FLOAT_EQ(ftext[0].y, 100 + 0.49f * 10);
    updateallftexts(0.02f);
    // An empty text marks a free slot. Once this one is gone, the highest slot in use falls back
    // to 0.
    EXPECT_FALSE(ftext[low].text[0]) << "opacity 0.25 lasts half a second";
    EXPECT_EQ(highestftext, 0);
    // Slot 0 still lives, so MAXFTEXTS - 1 more texts fill the table, the freed slot included. The
    // next one is refused with -1 and overwrites nothing.
    for (i32 i = 1; i < MAXFTEXTS; i++) ASSERT_GE(newftext("x", 1, 0, 0, 1, 1, 1, 1), 0);
    EXPECT_EQ(newftext("full", 1, 0, 0, 1, 1, 1, 1), -1);
    translateallftext(5, -5);
    EXPECT_FLOAT_EQ(ftext[999].x, 5);
    resetftexts();
    EXPECT_EQ(highestftext, -1);
    EXPECT_EQ(newftext("again", 1, 0, 0, 1, 1, 1, 1), 0);
    resetftexts();
}

TEST(VisualEffects, TableRowsAndChains) {
    EXPECT_STREQ(visfx[168].name, "Poison Cloud (bg)");
    EXPECT_EQ(visfx[168].flags, 0x23003u);
    EXPECT_EQ(visfx[209].flags & 0xff, 2u);
    for (i32 v = 0; v < VISFXROWS; v++) {
        ASSERT_NE(visfx[v].name, nullptr) << v;
        // A chained row leads on to the row after it, so the last row of the table must not carry
        // this flag or the chain would run past the end.
        if (visfx[v].flags & VF_CHAIN) {
            EXPECT_LT(v + 1, VISFXROWS) << v;
        }
        EXPECT_GE(visfx[v].count, 0) << v;
    }
    for (i32 v = VISFXROWS; v < MAXVISFX; v++) EXPECT_EQ(visfx[v].count, 0) << v;
    // The death test runs the call in a child process, so the abort on a bad effect number ends
    // only that process, and its message can be matched.
    EXPECT_DEATH(drawvisfx(300, 0, 0), "drawvisfx: bad vf 300");
}

// Fixture for battles fought without a display: drawing is off and delay is 0, so a whole fight
// runs at once. The base SetUp comes first because the type lookups need its world, and TearDown
// turns drawing off again for tests that switched it on.
struct ScreenBattleTest : UnitFixture {
    i32 spearman = -1, archer = -1, effigy = -1;
    void SetUp() override {
        UnitFixture::SetUp();
        for (i32 p = 0; p < 3; p++) controller[p] = CONTROLLER_COMPUTER;
        spearman = monname2nbr("Spearman", 0);
        archer = monname2nbr("Archer", 0);
        effigy = monname2nbr("Effigy", 0);
        ASSERT_GE(spearman, 0);
        ASSERT_GE(archer, 0);
        ASSERT_GE(effigy, 0);
        output_bool = 0;
        delay = 0;
    }
    void TearDown() override {
        output_bool = 0;
        UnitFixture::TearDown();
    }
    // Archers with poison-spitting effigies against spearmen, deployed on (4, 4) with a seed.
    void deploy(i32 seed) {
        // Thirty units in all, 14 for side 0 and 16 for side 1; the replay test counts on that
        // number.
        resetunits();
        for (i32 i = 0; i < 12; i++) addunit(archer, 0, 4, 4);
        for (i32 i = 0; i < 2; i++) addunit(effigy, 0, 4, 4);
        for (i32 i = 0; i < 16; i++) addunit(spearman, 1, 4, 4);
        square[4][4].attacker = 0;
        square[4][4].defender = 1;
        calcarmyhere(4, 4);
        // fight_seed and the generator get the same seed, and the generator gets it before the
        // fort and the ranks are worked out. Any draw made while deploying therefore repeats when
        // the seed does.
        fight_attacker = 0, fight_defender = 1, fight_xpos = 4, fight_ypos = 4, fight_seed = seed;
        RANDOMIZE(static_cast<std::uint32_t>(seed));
        calculatefort(4, 4, 0);
        calculateranks(-1, 4, 4);
    }
};

// Drag lightning joins each point of a moving effect to the one before, but never across two
// attacks: every attack starts it afresh, so its first point only remembers where it is.
TEST_F(ScreenBattleTest, EachAttackStartsItsDragLightningAfresh) {
    xres = gui_xres = 800;
    yres = gui_yres = 600;
    ResetParticles2D();
    // Slots below highestparticle2d may be free again (type -1), so the live particles have to be
    // counted; the highest index alone would say too much.
    const auto live = [] {
        i32 n = 0;
        for (i32 i = 0; i <= highestparticle2d; i++) n += particle2d[i].type != -1;
        return n;
    };
    deploy(77);
    resetvisfxdrag();
    drawvisfx(58, 100, 100);  // 58 "Drag Lightning"
    EXPECT_EQ(live(), 0) << "the first point is only remembered";
    drawvisfx(58, 200, 100);
    const i32 bolt = live();
    EXPECT_GT(bolt, 0) << "the second point draws the bolt";
    // The first archer still alive serves as the attacker. The loop ends as soon as one is found.
    i32 archerunit = -1;
    for (i32 u = 0; u <= highestunit && archerunit < 0; u++)
        if (unit[u].mnr == archer && unit[u].hp > 0) archerunit = u;
    ASSERT_GE(archerunit, 0);
    doattack(archerunit, 0, -1);
    // Counted after the attack, since the attack may leave particles of its own. Only a change
    // from this number on comes from the two effects drawn below.
    const i32 after = live();
    drawvisfx(58, 300, 100);
    EXPECT_EQ(live(), after) << "the attack forgot the last point";
    drawvisfx(58, 400, 100);
    EXPECT_GT(live(), after);
    ResetParticles2D();
    xres = gui_xres = yres = gui_yres = 0;
}

// A type made of fire throws two flames and two smoke puffs from its middle on every frame it is
// drawn, unless the particles are frozen; other types throw none, and the game's dice never move.
TEST_F(ScreenBattleTest, FireTypesBurnWithFlamesAndSmoke) {
    xres = gui_xres = 800;
    yres = gui_yres = 600;
    const i32 fire = monname2nbr("Fire Elemental", 0);
    ASSERT_GE(fire, 0);
    resetunits();
    const i32 burning = addunit(fire, 0, 4, 4), plain = addunit(spearman, 0, 4, 4);
    ASSERT_GE(burning, 0);
    ASSERT_GE(plain, 0);
    struct row {
        i32 unr, freeze, flames, smoke;
    } rows[] = {{burning, 0, 2, 2}, {burning, 1, 0, 0}, {plain, 0, 0, 0}};
    for (const row& r : rows) {
        ResetParticles2D();
        mainevent_freezeparticles = r.freeze;
        // Seeding, drawing one number and seeding again gives the value that must come next. If
        // drawman took even one number from this generator, the draw after it would differ.
        RANDOMIZE(99);
        const std::uint32_t before = randdraw();
        RANDOMIZE(99);
        std::vector<drawop> list;
        // Recording lets drawman run without a window. The list itself is not looked at; only the
        // particles it throws are.
        beginrecording(&list);
        drawman(r.unr, 0, 300, 200);
        endrecording();
        EXPECT_EQ(randdraw(), before) << "the table generator moved";
        i32 flames = 0, smoke = 0;
        for (i32 i = 0; i <= highestparticle2d; i++) {
            if (particle2d[i].type == -1) continue;
            (particle2d[i].type & PART_SMOKE ? smoke : flames)++;
            // From the footprint's middle, at most 25 pixels aside, and from its lowest 2.5 pixels.
            const f32 cx = 300 + std::trunc(static_cast<f32>(unitwidth(r.unr)) * fightscale) / 2;
            // The extra 0.01 here and below allows for rounding in the float sums.
            EXPECT_LE(std::fabs(particle2d[i].x - cx), 25.01f);
            EXPECT_GE(particle2d[i].y, 200.0f - 0.01f);
            EXPECT_LE(particle2d[i].y, 202.5f + 0.01f);
        }
        EXPECT_EQ(flames, r.flames) << r.unr << " freeze " << r.freeze;
        EXPECT_EQ(smoke, r.smoke) << r.unr << " freeze " << r.freeze;
    }
    mainevent_freezeparticles = 0;
    ResetParticles2D();
    xres = gui_xres = yres = gui_yres = 0;
}

TEST_F(ScreenBattleTest, ReplayFightsTheSameBattle) {
    ScratchDir dir;
    const std::string path = (dir.path / "fight.vcr").string();
    deploy(4242);
    // The file has to be written before the fight, because the fight changes the very units it
    // records. The unit list is also taken now, so it still names those who are about to fall.
    ASSERT_EQ(savefight(path.c_str()), 1);
    const std::vector<i32> units = replayunits();
    ASSERT_EQ(units.size(), 30u);
    fightthefight(4, 4);
    const u32 fought = fightdigest();
    const i32 winner = fight_winner;
    ASSERT_GE(winner, 0);
    i32 alive = 0;
    // Some but not all of the 30 must be left; a fight in which nothing happened would make the
    // comparison of digests worthless.
    for (i32 u : units) alive += unit[u].hp > 0;
    EXPECT_GT(alive, 0);
    EXPECT_LT(alive, 30) << "somebody fell";

    // The world as the fight left it must come back after the replay.
    const unitrec before = unit[units[0]];
    // The season is changed after the file was written. A replay file carries its own season, so
    // finding 2 afterwards shows that the world's season was put back.
    const i16 seasonbefore = season = 2;
    char err[200];
    ASSERT_EQ(replayfight(path.c_str(), 0, err, sizeof err), 1) << err;
    EXPECT_EQ(replaydigest, fought);
    EXPECT_EQ(replaywinner, winner);
    // The whole record is compared byte for byte, so a field that was forgotten when putting the
    // unit back is found too.
    EXPECT_EQ(std::memcmp(&unit[units[0]], &before, sizeof before), 0);
    EXPECT_EQ(season, seasonbefore);
    EXPECT_EQ(fight_replay, 0);

    // Breaking the seed changes the battle: the digest sees it.
    deploy(4243);
    fightthefight(4, 4);
    EXPECT_NE(fightdigest(), fought);
}

// The checksum lines of the debug log: each round's square checksum, the one before the aftermath
// and at the end. A replay's lines are the battle's lines, one for one; so are they when the world
// the replay is fought in holds no unit and no commander at all.
TEST_F(ScreenBattleTest, AReplayLogsTheChecksumsOfTheBattle) {
    ScratchDir dir;
    const std::string path = (dir.path / "fight.vcr").string();
    const auto checksumlines = [](const std::string& log) {
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < log.size()) {
            size_t end = log.find('\n', at);
            // A last line without a line break runs to the end of the log; at then passes the size
            // and the loop ends. In the test below, rfind from position 0 means "starts with".
            if (end == std::string::npos) end = log.size();
            const std::string line = log.substr(at, end - at);
            if (line.rfind("warturn ", 0) == 0 || line.rfind("  preeof", 0) == 0 || line.rfind("--- eof fight", 0) == 0)
                lines.push_back(line);
            at = end + 1;
        }
        return lines;
    };
    const i32 level = dbglevel;
    // These lines are logged only when the debug level is raised. The old level is put back at the
    // end of the test.
    dbglevel = 1;
    deploy(4242);
    ASSERT_EQ(savefight(path.c_str()), 1);
    // Taken before any blow falls, it must appear in the first logged round, -15. The compared
    // text stops at "rand ", so the generator's position is left out of this check.
    const i32 deployed = armychecksum(4, 4);
    testing::internal::CaptureStdout();
    fightthefight(4, 4);
    const std::vector<std::string> fought = checksumlines(testing::internal::GetCapturedStdout());
    ASSERT_GT(fought.size(), 17u) << "fifteen preliminary rounds, a round and the end";
    char first[80];
    std::snprintf(first, sizeof first, "warturn -15 (crc %d, rand ", deployed);
    EXPECT_EQ(fought[0].rfind(first, 0), 0u) << fought[0];
    // The log closes with three lines in a fixed order, after the turn effects, before the
    // aftermath and at the end, so they are looked up from the back whatever the number of rounds.
    EXPECT_NE(fought[fought.size() - 3].find("  preeof turn effects (crc "), std::string::npos);
    EXPECT_NE(fought[fought.size() - 2].find("  preeof (crc "), std::string::npos);
    EXPECT_NE(fought.back().find("--- eof fight fight (crc "), std::string::npos);

    // The second pass empties the world before replaying the same file: no unit and no commander
    // is left for the replay to lean on.
    for (bool empty : {false, true}) {
        if (empty) {
            resetunits();
            highestcommander = -1;
        }
        char err[200];
        testing::internal::CaptureStdout();
        const i32 ok = replayfight(path.c_str(), 0, err, sizeof err);
        // The captured output is fetched before the result is asserted, so a failing replay does
        // not leave stdout captured.
        const std::vector<std::string> replayed = checksumlines(testing::internal::GetCapturedStdout());
        ASSERT_EQ(ok, 1) << err;
        EXPECT_EQ(replayed, fought) << (empty ? "in an empty world" : "");
    }
    // The last pass began with an empty world, so both highest numbers must be -1 again, with none
    // of the replay's thirty units left over.
    EXPECT_EQ(highestunit, -1) << "the empty world is put back empty";
    EXPECT_EQ(highestcommander, -1);
    dbglevel = level;
}

TEST_F(ScreenBattleTest, DamagedReplayFilesAreRefusedWithTheirReason) {
    ScratchDir dir;
    const std::string good = (dir.path / "good.vcr").string();
    deploy(77);
    ASSERT_EQ(savefight(good.c_str()), 1);
    std::vector<char> bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 400u);
    // Both helpers write the lowest byte first, the byte order of the file, whatever the machine's
    // own order is.
    auto put32 = [](std::vector<char>& b, size_t at, i32 v) {
        for (i32 k = 0; k < 4; k++) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xff);
    };
    auto put16 = [](std::vector<char>& b, size_t at, i32 v) {
        for (i32 k = 0; k < 2; k++) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xff);
    };
    // The end of the unit list: the -2 before the square record (161 bytes) and the enchantments.
    size_t end = 0;
    // In that byte order -2 reads fe ff ff ff. The same bytes may turn up inside a unit record, so
    // the scan goes on and keeps the last match that still has the 161 bytes of a square behind
    // it.
    for (size_t at = 22; at + 4 <= bytes.size(); at++)
        if (static_cast<u8>(bytes[at]) == 0xfe && static_cast<u8>(bytes[at + 1]) == 0xff &&
            static_cast<u8>(bytes[at + 2]) == 0xff && static_cast<u8>(bytes[at + 3]) == 0xff &&
            bytes.size() - at - 4 >= 161)
            end = at;
    ASSERT_GT(end, 22u);
    struct damage {
        const char* what;
        std::vector<char> file;
        const char* reason;
    };
    std::vector<damage> cases;
    // Every case starts from a fresh copy of the good file and gets one kind of damage, so the
    // reason reported can only come from that.
    auto with = [&](const char* what, const char* reason, auto change) {
        std::vector<char> b = bytes;
        change(b);
        cases.push_back({what, b, reason});
    };
    with("empty", "too short", [](std::vector<char>& b) { b.clear(); });
    with("header only", "ends inside its list of units", [](std::vector<char>& b) { b.resize(22); });
    // The header takes 22 bytes; then each unit has a 4 byte number followed by its record. This
    // cut leaves 100 bytes of the first record.
    with("cut in a unit", "unit record of the replay file is damaged",
         [](std::vector<char>& b) { b.resize(22 + 4 + 100); });
    // All units are whole here and only the closing -2 is gone, so the reader must notice that the
    // list never ends.
    with("cut before the end of the units", "ends inside its list of units",
         [&](std::vector<char>& b) { b.resize(end); });
    with("wrong magic", "not a battle replay", [&](std::vector<char>& b) { put32(b, 0, 0x12345); });
    with("other version", "another version", [&](std::vector<char>& b) { put32(b, 4, 166); });
    with("seed out of range", "seed or sides", [&](std::vector<char>& b) { put32(b, 8, 100000); });
    with("attacker out of range", "seed or sides", [&](std::vector<char>& b) { put16(b, 12, 21); });
    with("square off the world", "off this world", [&](std::vector<char>& b) { put16(b, 16, 30000); });
    with("bad season", "season", [&](std::vector<char>& b) { put16(b, 20, 4); });
    with("unit list ends with -1", "not closed properly", [&](std::vector<char>& b) { put32(b, end, -1); });
    with("unit number out of range", "out of range or twice", [&](std::vector<char>& b) { put32(b, 22, 90000); });
    with("monster type out of range", "unit record", [&](std::vector<char>& b) { put16(b, 22 + 4 + 192, 3000); });
    // The battle is on (4, 4), so a 5 written at byte 20 of the first unit's record puts that unit
    // on another square.
    with("unit elsewhere", "outside the battle", [&](std::vector<char>& b) { put32(b, 22 + 4 + 20, 5); });
    with("square cut", "square record", [&](std::vector<char>& b) { b.resize(end + 4 + 100); });
    // After the list's end mark and the square comes a 2 byte count of enchantments. One byte of
    // it is left here; the next case keeps it whole but asks for 500.
    with("enchantments cut", "enchantments", [&](std::vector<char>& b) { b.resize(end + 4 + 161 + 1); });
    with("too many enchantments", "enchantments", [&](std::vector<char>& b) { put16(b, end + 4 + 161, 500); });

    // A refused file must leave the world alone, so the checks have to come before any unit is
    // replaced. These copies show whether that holds.
    const i32 highest = highestunit;
    const unitrec first = unit[0];
    for (const damage& c : cases) {
        const std::string path = (dir.path / "bad.vcr").string();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(c.file.data(), static_cast<std::streamsize>(c.file.size()));
        }
        // Emptied for every case, so a reason left over from the one before cannot pass for this
        // one's.
        char err[200] = "";
        EXPECT_EQ(replayfight(path.c_str(), 0, err, sizeof err), 0) << c.what;
        EXPECT_NE(std::strstr(err, c.reason), nullptr) << c.what << ": " << err;
        EXPECT_EQ(highestunit, highest) << c.what << ": the unit table is untouched";
        EXPECT_EQ(std::memcmp(&unit[0], &first, sizeof first), 0) << c.what;
    }
    char err[200] = "";
    EXPECT_EQ(replayfight((dir.path / "missing.vcr").string().c_str(), 0, err, sizeof err), 0);
    EXPECT_NE(std::strstr(err, "could not be opened"), nullptr) << err;
}

// Reports of the battles of one call: every report carries the replay of its own battle, and a
// report without one says so.
struct postedreport {
    i32 to, x, y;
    std::string text;
    std::vector<u8> replay;
};
// The two hooks below meet in this list: the first adds a report without a replay, the second
// fills in the replay of the newest one.
std::vector<postedreport> posted;
void postmessage(i32, i32 to, i32 x, i32 y, i32, i32, const char*, const char* text) {
    posted.push_back({to, x, y, text, {}});
}
// The replay has to follow its report directly and go to the same player, or it would end up with
// the wrong battle. The bytes are copied, and a length of 0 leaves the replay empty.
void attach(i32 to, const u8* bytes, i32 len) {
    ASSERT_FALSE(posted.empty());
    ASSERT_EQ(posted.back().to, to);
    if (len > 0) posted.back().replay.assign(bytes, bytes + len);
}

TEST_F(ScreenBattleTest, EachReportCarriesItsOwnBattlesReplay) {
    ScratchDir dir;
    const std::string temp = dir.path.string();
    auto oldmessage = worldhook.newmessage;
    auto oldattach = battle_attachreplay;
    worldhook.newmessage = postmessage;
    battle_attachreplay = attach;
    // Reports are wanted and side 0 is human, while its opponent stays with the computer, so each
    // battle yields exactly one report.
    usebattlereports = 1;
    controller[0] = CONTROLLER_HUMAN;
    for (bool writable : {true, false}) {
        snprintf(filepath_temp, sizeof filepath_temp, "%s", writable ? temp.c_str() : "/nonexistent/dvh4");
        resetunits();
        posted.clear();
        // Two battles in one call, on x = 3 and x = 8, with 4 and 5 archers. Place and size
        // differ, so a replay attached to the wrong report shows.
        for (i32 sq = 0; sq < 2; sq++) {
            const i32 x = 3 + 5 * sq;
            for (i32 i = 0; i < 4 + sq; i++) addunit(archer, 0, x, 4);
            for (i32 i = 0; i < 6; i++) addunit(spearman, 1, x, 4);
            calcarmyhere(x, 4);
        }
        doallfights();
        ASSERT_EQ(posted.size(), 2u) << "one report to the human player per battle";
        for (const postedreport& r : posted) {
            if (!writable) {
                EXPECT_TRUE(r.replay.empty());
                EXPECT_NE(r.text.find("No replay of this battle was kept."), std::string::npos) << r.text;
                continue;
            }
            ASSERT_GT(r.replay.size(), 22u);
            const std::string path = (dir.path / "check.vcr").string();
            {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(r.replay.data()),
                          static_cast<std::streamsize>(r.replay.size()));
            }
            i32 seed, x, y;
            ASSERT_EQ(replayheader(path.c_str(), &seed, &x, &y), 1);
            EXPECT_EQ(x, r.x) << "the replay is of this report's battle";
            EXPECT_EQ(y, r.y);
            EXPECT_EQ(r.text.find("No replay"), std::string::npos);
        }
        // With no folder to write to, both replays are empty and thus equal, so they are compared
        // only when files could be kept.
        if (writable) {
            EXPECT_NE(posted[0].replay, posted[1].replay);
        }
    }
    filepath_temp[0] = 0;
    usebattlereports = 0;
    controller[0] = CONTROLLER_COMPUTER;
    battle_attachreplay = oldattach;
    worldhook.newmessage = oldmessage;
}

TEST_F(ScreenBattleTest, MissilesFlyInTicksAndStrikeAUnitOncePerVolley) {
    deploy(5);
    resetflywhacked();
    const i32 bow = weaponname2nbr("Bow"), pain = weaponname2nbr("Pain");
    ASSERT_GE(bow, 0);
    ASSERT_GE(pain, 0);
    // Flight kind 5 from a cell to the next: distance 100, speed 1000, arrives on the 10th tick.
    ASSERT_EQ(addflywep(-1, pain, 0, 1, 0, 0, 1, 0, 1), 1);
    EXPECT_EQ(flywep[0].speed, 1000);
    // The call returns the ticks it ran. Nine leave the missile in the air with its slot still
    // counted; -1 runs on until nothing flies, which takes the one tick that is left.
    EXPECT_EQ(tickallflyweps(9), 9);
    EXPECT_EQ(highestflywep, 0);
    EXPECT_EQ(tickallflyweps(-1), 1);
    EXPECT_EQ(highestflywep, -1);
    // Start and target on one cell: distance 1, arrival on the first tick.
    ASSERT_EQ(addflywep(-1, bow, 0, 1, 3, 3, 3, 3, 1), 1);
    EXPECT_EQ(tickallflyweps(-1), 1);
    EXPECT_EQ(addflywep(-1, bow, 0, 1, -1, 3, 3, 3, 1), 0);
    EXPECT_EQ(highestflywep, 0) << "the slot is counted before the start is checked";
    EXPECT_EQ(flywep[0].weapon, -1);
    // The refused missile left an empty but counted slot. One tick clears it and brings the
    // highest number back to -1.
    EXPECT_EQ(tickallflyweps(-1), 1);
    EXPECT_EQ(highestflywep, -1);
    // A meteor starts 8 cells right of and 20 above its target.
    const i32 meteor = weaponname2nbr("Meteor");
    ASSERT_GE(meteor, 0);
    ASSERT_EQ(addflywep(-1, meteor, 0, 1, 0, 5, 6, 5, 1), 1);
    // Flight positions count half cells, with a cell's middle at 2 x + 1: the target (6, 5) is at
    // (13, 11), and 8 and 20 cells are 16 and 40 halves.
    EXPECT_EQ(flywep[0].startx, 13 + 16);
    EXPECT_EQ(flywep[0].starty, 11 + 40);
    EXPECT_EQ(tickallflyweps(100), 100) << "still in the air";
    tickallflyweps(-1);
    // The table holds 4096 missiles.
    for (i32 i = 0; i < MAXFLYWEPS; i++) ASSERT_EQ(addflywep(-1, bow, 0, 1, 0, 0, 30, 0, 1), 1);
    EXPECT_EQ(addflywep(-1, bow, 0, 1, 0, 0, 30, 0, 1), 0);
    // The full table is emptied by hand instead of being flown out, so that none of these missiles
    // lands on a unit.
    for (flyweprec& f : flywep) f.weapon = -1;
    highestflywep = -1;
    // Three missiles landing on one unit strike it once.
    i32 target = -1, tx = -1, ty = -1;
    // Looks for the first cell that anchors a unit of side 1. Both loops watch target, so the
    // search stops there and tx and ty keep that unit's cell.
    for (i32 x = 0; x < bgwidth && target < 0; x++)
        for (i32 y = 0; y < bgheight && target < 0; y++)
            if (getbatunit(x, y) >= 0 && unitowner(getbatunit(x, y)) == 1) target = getbatunit(x, y), tx = x, ty = y;
    ASSERT_GE(target, 0);
    // The strikes are counted per unit until this reset. Without it, hits of the earlier flights
    // could still be in the count checked below.
    resetflywhacked();
    for (i32 k = 0; k < 3; k++) addflywep(-1, bow, 0, 1, 0, 0, tx, ty, 1);
    tickallflyweps(-1);
    EXPECT_EQ(flywhacked[target], 1);
}

TEST(SlidingFigures, OneCellMoveTakes250Sweeps) {
    bgwidth = 4, bgheight = 4;
    switch_autorun = 1;  // shown, but no window to draw in: the pause returns at once
    for (i32 shown : {0, 1}) {
        output_bool = shown;
        delay = 0;
        // An offset left on any other cell would add sweeps and spoil the counts, so all are
        // cleared first.
        for (bgsquarerec& s : bgsquare) s.slidex = s.slidey = 0;
        bgsquare[1 * BGMAXHEIGHT + 2].slidex = -999;
        bgsquare[2 * BGMAXHEIGHT + 1].slidey = 999;
        // Each sweep brings an offset 4 nearer to zero: after 100 sweeps -999 stands at -599.
        // After 249 only 3 are left, and the 250th ends at 0 without overshooting, hence the 150
        // that remain.
        EXPECT_EQ(SlideTokens(100), 100) << shown;
        EXPECT_EQ(bgsquare[1 * BGMAXHEIGHT + 2].slidex, -599) << shown;
        EXPECT_EQ(SlideTokens(-1), 150) << shown;
        EXPECT_EQ(bgsquare[2 * BGMAXHEIGHT + 1].slidey, 0) << shown;
        // With nothing left to slide no sweep is made, whether the battle is shown or not.
        EXPECT_EQ(SlideTokens(-1), 0) << shown;
    }
    output_bool = 0;
    switch_autorun = 0;
    bgwidth = bgheight = 0;
}

}  // namespace
