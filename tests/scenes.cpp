// The shared benchmark and test scenes (scenes.h).
#include "scenes.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "world/item.h"
#include "world/terrain.h"

#include "battle/battlefield.h"
#include "battle/screen/battlelog.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "battle/show.h"
#include "gui/boxitems.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/particles.h"
#include "gui/textitems.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgamesetup.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "mapview/groundpic.h"
#include "mapview/shownunit.h"
#include "world/classes.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/worldrec.h"

namespace scenes {

namespace {

// The cell of figure u: the left side's 50 in columns 5 .. 7, the right side's in 22 .. 24.
i32 figurex(i32 u) { return u < 50 ? 5 + u / 20 : 22 + (u - 50) / 20; }
// Twenty figures fill a column. Unit 47 stands at column 7, row 7; unit 50 at column 22, row 10;
// unit 99 at column 24, row 19. No two figures share a cell.
i32 figurey(i32 u) { return u % 20; }

}  // namespace

bool particletextures() {
    // The textures are tested before each round, so once both are there nothing is drawn and
    // nothing waited for.
    for (i32 i = 0; i < 500 && !(whiteexpl_tex && whitesmoke_tex); i++) {
        AddParticle2D(300, 300, 0, 0, 0, 60, 0, 1, 0.5f, 0.2f);
        AddParticle2D(300, 300, 0, PART_SMOKE, 0, 60, 0, 1, 0.5f, 0.2f);
        DrawAllParticles2D(1, 1, 0);
        // Emptied each round, or up to 500 rounds would pile up their particles.
        ResetParticles2D();
        usleep(10000);
    }
    return whiteexpl_tex && whitesmoke_tex;
}

bool benchwindow() {
    // -1 means not tried yet, 0 failed, 1 open. It is set to 0 before the attempt, so the early
    // return leaves the failure on record and later calls answer false without trying again.
    static int ok = -1;
    if (ok >= 0) return ok == 1;
    ok = 0;
    if (!getenv("DISPLAY") || !opengl_init("bench", 800, 600, 32, 1, 1, 0)) return false;
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    snprintf(guifontfile, sizeof guifontfile, "%s", datafile("guifont.ttf").c_str());
    InitSprites(filepath_data);
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    ok = 1;
    return true;
}

void guiscreen(bool withtext) {
    SetMaxBoxHeight(560);
    SetBoxWidth(790);
    SetPixBoxSize(1);
    for (int l = 0; l < 495; l++) {
        boxnewline = 0;
        for (int k = 0; k < 100; k++) {
            // Only the last item ends the line; the flag is cleared at the start of each line, or
            // every item after the first line would stand alone.
            if (k == 99) boxnewline = 1;
            if (withtext && k % 10 == 0) {
                // The size of 8 is for the text only and goes back to 1 at once for the rectangles
                // that follow.
                SetPixBoxSize(8);
                AddBoxItemStatic2(k == 0 ? 1 + l : 0, 100, 0, "x");
                SetPixBoxSize(1);
            } else {
                AddBoxRect(k % 7 == 0 ? 1000 + k : 0, 6, 0.5f, 0.5f, 0.5f, 1);
            }
        }
    }
    CreateBox(5, 580);
}

void battle(i32 loglines) {
    // Even units are Spearmen and odd ones Archers, on both sides. battlearrows relies on this:
    // its attackers 1, 3 and 5 are Archers.
    const i32 types[2] = {monname2nbr("Spearman", 0), monname2nbr("Archer", 0)};
    clearbattlefield(30, 20);
    for (i32 u = 0; u < 100; u++) {
        unitrec& r = unit[u];
        // Clears whatever an earlier scene left in the slot. It must come first, since it would
        // set the -1 fields below back to 0.
        r = unitrec{};
        r.owner = static_cast<i16>(u < 50 ? 0 : 1);
        r.mnr = static_cast<i16>(types[u % 2]);
        r.hp = 3;
        r.facing = static_cast<i8>(u < 50 ? 1 : -1);
        r.imageof = -1;
        r.following = -1;
        for (i16& it : r.items) it = -1;
        setbatunit(u, figurex(u), figurey(u));
    }
    highestunit = 99;
    for (i32 p = 0; p < 2; p++)
        for (i32 k = 0; k < 3; k++) cult[p].color[k] = playercolor[p][k];
    clearbattletext();
    for (i32 i = 0; i < loglines; i++) battletext(i % 3, "Archer attacks with Bow %d", i);
    fight_xpos = fight_ypos = -1;
    fight_screenw = 800;
    fight_screenh = 600;
    setfightscale(1);
}

void battlearrows() {
    for (i32 i = 0; i < 3; i++) {
        flyweprec& f = flywep[i];
        f = flyweprec{};
        f.attacker = 1 + 2 * i;
        f.weapon = 0;
        f.fly = 1;
        f.flyfx = 0;
        // Positions are twice the cell plus one: column 5 gives 11 and column 22 gives 45. The
        // start rows 4, 9 and 14 give 9, 19 and 29.
        f.startx = 2 * 5 + 1, f.starty = 2 * (4 + 5 * i) + 1;
        f.targetx = 2 * 22 + 1, f.targety = 2 * (3 + 6 * i) + 1;
        f.speed = 150;
    }
    highestflywep = 2;
}

void endbattlearrows() {
    for (i32 i = 0; i < 3; i++) flywep[i].weapon = -1;
    highestflywep = -1;
}

void endbattle() {
    endbattlearrows();
    resetftexts();
    clearbattletext();
    clearbattlefield(0, 0);
}

// Needs battle to have placed the figures, and battlearrows for the arrows to be seen.
void runningbattle(i32 k) {
    for (i32 i = 0; i < 16; i++) {
        // 37 shares no factor with 100, so the 16 figures are all different. k / 16 keeps the same
        // ones for a whole round and then moves each on by 11: frame 0 starts with units 0, 37, 74
        // and frame 16 with 11, 48, 85.
        const i32 u = (i * 37 + k / 16 * 11) % 100;
        // The cells are stored column by column, and figurex and figurey give the same cell where
        // battle put the unit. Over a round the slide shrinks from 1000 to 70, negative on the
        // left side, and striketime falls from 400 to 25.
        bgsquarerec& c = bgsquare[figurex(u) * BGMAXHEIGHT + figurey(u)];
        if (i % 4 == 0)
            unit[u].striketime = static_cast<i16>(400 - (k % 16) * 25);
        else
            c.slidex = static_cast<i16>((u < 50 ? -1 : 1) * (1000 - (k % 16) * 62));
    }
    // The arrows fly 3000 apart and start over at 10000: arrow 0 is at 9900 in frame 66 and at 50
    // in frame 67.
    for (i32 i = 0; i < 3; i++) flywep[i].progress = (k * 150 + i * 3000) % 10000;
    if (k % 4 == 0) {
        f32 x, y;
        unit2screencoord((k * 13) % 100, &x, &y);
        newftext("12", 0.7f * fightscale, x, y, 1, 0.2f, 0.2f, 1);
    }
    if (k % 8 == 0) battletext(k % 3, "Spearman attacks Archer for %d damage", k % 7);
}

void newworld(i32 w, i32 h, u32 seed) {
    // The terrain, monster and item tables are loaded by the first call only; the game state is
    // reset by every call, so a test may ask for a new world at any time.
    static bool tables = false;
    registerworldhooks();
    registerunithooks();
    const i32 textonly = switch_textonly;
    switch_textonly = 1;
    if (!tables) {
        initterrain();
        initmonsters();
        inititems();
        tables = true;
    }
    initclasses();
    initvars();
    initworld();
    // Seeded right before the set-up, so that the seed and not earlier random draws decides the
    // world.
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    // The size and the players are set after initvars and initworld have reset the state, and
    // before startnewgame builds the world from them.
    worldxsize = w;
    worldysize = h;
    for (i32 k = 0; k < 4; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        cult[k].ailevel = 3;
        playerclass[k] = -1;
    }
    startnewgame(0, 0);
    updateknownby(0);
    // Puts back the caller's value, not 0, so a caller that runs text-only stays so.
    switch_textonly = textonly;
    clearbackground();
    clearmiucache();
    activeplayer = 0;
    mapviewplayer = 0;
}

}  // namespace scenes
