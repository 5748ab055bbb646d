// The main menu, the preferences dialog with its fullscreen-resolution chooser, the credits and
// the manual.
#include "game/screen/mainmenu.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/mixer.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "game/cleanup.h"
#include "game/debugaids.h"
#include "game/initvars.h"
#include "game/settings.h"
#include "game/turn.h"
#include "gui/backdrop.h"
#include "gui/boxkit.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "net/screen/clientscreens.h"
#include "net/seams.h"
#include "persist/screen/savescreens.h"
#include "persist/mods.h"
#include "game/screen/mapeditor.h"
#include "persist/seams.h"
#include "world/bugcheck.h"
#include "world/squares.h"
#include "world/state.h"

// Runs the screens around the game. Apart from openmanual, each is a loop that rebuilds its whole
// GUI, waits in MainEvent for an id and acts on it, so a changed value shows on the next pass.
// mainmenuloop sends the chosen id to the other screens or to start and returns only for MM_QUIT,
// after which mainmenu ends the program. The preferences change the global settings directly while
// the dialog is open, and SaveSettings stores them when it closes.
extern char** environ;

// kind: 1 heading, 2 title, 3 small print, else a name.
const creditrec credits[] = {
    {2, "Dravenholt 4"},
    {0, ""},
    {1, "Design and Rules"},
    {0, "The Dravenholt team"},
    {0, ""},
    {1, "Programming"},
    {0, "Game driver and computer players"},
    {0, "Battles and their screen"},
    {0, "Rituals, spells and special powers"},
    {0, "World creation and the map view"},
    {0, ""},
    {1, "Art"},
    {0, "Sprites, terrain and interface"},
    {0, ""},
    {1, "Music and Sound"},
    {0, "Themes of the menu and the seasons"},
    {0, ""},
    {1, "Testing"},
    {0, "Everyone who played the early months"},
    {0, ""},
    {3, "Built with SDL, SDL_ttf, OpenGL and zlib."},
    {3, "Thank you for playing."},
    {999, nullptr},
};

namespace {

constexpr f32 MENUGREY = 0.7f;

// One main-menu entry at its row, with its key; a dimmed entry reports nothing.
void menuentry(i32 id, f32 y, i32 key, f32 alpha, const char* text) {
    const f32 x = static_cast<f32>(gui_xres / 2 - 180);
    AddGUIColText(id, x, y, 25, MENUGREY, MENUGREY, MENUGREY, alpha, "%s", text);
    // Only a positive id gets its key, since mainmenuloop ignores ids of 0 or below.
    if (id > 0 && key) AddShortcut(id, key);
}

}  // namespace

i32 mainmenuloop() {
    Dbg_printf("mainmenu\n");
    FadeNow();
    Dbg_printf("musicvol %d\n", global_musicvolume);
    maybestarttune(tune_morvek23, 0);
    // Counted here and again after each handled choice, not on every frame. The count decides
    // whether Load Game can be chosen.
    i32 saved = countsavedgames();
    activeplayer = -1;
    f32 a = 0.01f;
    for (;;) {
        // Cleared on every pass, so a value left behind by a game or screen run from here does not
        // last in the menu.
        opengl_quitdisabled = 0;
        ResetGUI();
        const f32 x = static_cast<f32>(gui_xres / 2 - 180);
        AddGUIColTextFancy(0, x, 450, 35, 0.8f, 0.8f, 0.8f, a, "Dravenholt 4");
        menuentry(MM_NEWGAME, 405, 's', a, "Start New Game");
        if (saved > 0) {
            menuentry(MM_LOADGAME, 370, 'l', a, "Load Game");
        } else {
            // Shown at half strength with a hover id in place of MM_LOADGAME and without the 'l'
            // key, so nothing here can start a load while the popup tells why.
            AddGUIColText(GUIID_HOVER, x, 370, 25, MENUGREY, MENUGREY, MENUGREY, a * 0.5f, "Load Game");
            AddGUIPopup("There are no saved games");
        }
        menuentry(MM_NETWORK, 335, 'n', a, "Network");
        menuentry(MM_PREFERENCES, 300, 'p', a, "Preferences");
        menuentry(MM_CREDITS, 265, 'c', a, "Credits");
        menuentry(MM_TIP, 230, 't', a, "Read Tip");
        menuentry(MM_QUIT, 195, 'q', a, "Quit");
        // These two keys have no visible entry. A capital T does its work through the
        // DeactivateTip call before the switch, while the small t reaches MM_TIP.
        AddShortcut(MM_HIDETIP, 'T');
        AddShortcut(MM_CONSOLE, '!');
        // Once the entries have faded in and no input comes, five frames a second show the drift (a few pixels a second).
        mainevent_restframetime = a >= 1.0f ? 200 : 0;
        const i32 id = MainEvent(0, MODE_MENU);
        // Put back at once, so that the screens opened below do not inherit the slow resting frame
        // rate.
        mainevent_restframetime = 0;
        handlestandardevents();
        // From 0.01 the fade takes 0.99 / 0.0005 = 1980 units of mainevent_dt. The cap at exactly
        // 1 is what lets the resting frame rate above set in.
        a = std::fmin(a + static_cast<f32>(mainevent_dt) * 0.0005f, 1.0f);
        if (id <= 0) continue;
        // Every choice hides the tip first, so MM_TIP has to activate it again afterwards.
        DeactivateTip();
        switch (id) {
            case MM_NEWGAME:
                // laddat_global tells the two ways into start apart: 0 for a new game, 1 after a
                // successful load.
                laddat_global = 0;
                start(0);
                break;
            case MM_LOADGAME:
                // The state is blanked before the load, so nothing of an earlier game lies under
                // the loaded values. If loadscreen returns 0 or less, no game starts and the menu
                // comes back.
                initvars();
                if (loadscreen() > 0) {
                    laddat_global = 1;
                    bugcheck("loaded start mm", 100);
                    start(0);
                }
                break;
            case MM_NETWORK:
                networkscreen();
                break;
            case MM_PREFERENCES:
                preferences();
                break;
            case MM_MAPEDITOR:
                mapeditor();
                break;
            case MM_CREDITS:
                showcredits();
                break;
            case MM_MANUAL:
                openmanual();
                break;
            case MM_CONSOLE:
                initvars();
                // The console runs on the blank state, given a small world of 5 by 5 squares.
                worldxsize = worldysize = 5;
                console();
                break;
            case MM_QUIT:
                return MM_QUIT;
            case MM_MODS:
                modscreen();
                break;
            case MM_TIP:
                ActivateTip();
                break;
            default:  // MM_HIDETIP: the tip is hidden already
                break;
        }
        // The choice just handled may have left a player active or changed the number of saved
        // games, so both are brought up to date before the menu is drawn again.
        activeplayer = -1;
        saved = countsavedgames();
    }
}

void mainmenu() {
    mainmenuloop();
    endprogram(0);
}

namespace {

// Switches between a window and fullscreen. A mode the display refuses is reported and the
// previous one kept (the platform layer restores it).
void togglefullscreen() {
    const i32 ok = opengl_getfullscreen() ? opengl_changeres(-1, -1, -1, 1, 1, 0)
                                          : opengl_changeres(global_fullxres, global_fullyres, -1, 1, 1, 1);
    if (ok < 1) boxmsg("The display mode could not be changed; the previous mode is kept.");
    // Read back from the display and not assumed, so that after a refused change the setting still
    // matches the mode in force.
    global_fullscreen = opengl_getfullscreen();
}

void gameplaytab() {
    StartBoxSection("Next Commander Selection");
    AddBoxRadio(200, global_autoselcom == 0, "Manual");
    AddBoxRadio(201, global_autoselcom == 1, "Select first commander automatically");
    AddBoxRadio(202, global_autoselcom == 2, "Always select next commander when out of AP");
    EndBoxEnclosure();
    if (!switch_padmode) {
        StartBoxSection("Move System");
        AddBoxRadio(205, switch_twoclickmove == 0, "Immediate move");
        AddBoxRadio(206, switch_twoclickmove == 1, "Show path first when moving");
        EndBoxEnclosure();
    }
    StartBoxSection("Delay for AI moves");
    // Since 0 turns the display of AI moves off, the low end of the slider counts as off: 30
    // becomes 0, while 50 stays.
    if (switch_aidelay < 50) switch_aidelay = 0;
    AddBoxIntSlider(200, 0, 1500, 0, &switch_aidelay, 0.9f, 0.6f, 0.2f, 1, 1);
    AddBoxPopup(
        "Set the time to show each AI move. Putting this value to 0 will prevent the AI movement from "
        "being shown.");
    AddBoxToggle(0, &switch_showindeps, "Show when independents move");
    AddBoxPopup("Turn this on if you want to see when the independents (grey counters) move.");
    AddBoxToggle(0, &switch_showallies, "Show allied AI movement");
    AddBoxPopup("Turn this on if you want to see when allied computer players move.");
    EndBoxEnclosure();
    StartBoxSection("Misc");
    AddBoxToggle(0, &switch_tips, "Show Tip of the Turn");
    AddBoxPopup("Turn this on to get a tip while the AI is moving after the first year.");
    EndBoxEnclosure();
}

// z is the zoom factor at the start of the pass and marks the current text size. crossalpha points
// to the dialog's own copy, which reaches switch_crossalpha only when the dialog closes.
void graphicstab(f32 z, i32* crossalpha) {
    if (!switch_padmode) {
        StartBoxSection("Screen Resolution");
        AddBoxToggle(5, &global_fullscreen, "Fullscreen");
        AddBoxPopup("Disable this setting to run in a window (alt+return)");
        AddBoxSpace(2);
        // A width of -2 stands for the default resolution, as set by ResolutionSettings, and must
        // not be printed as a size.
        if (global_fullxres == -2) {
            AddBoxItem(4, "Fullscreen resolution (default)");
        } else {
            AddBoxItem(4, "Fullscreen resolution (%dx%d)", global_fullxres, global_fullyres);
        }
        AddBoxPopup("This resolution will be used when you are in fullscreen mode");
        EndBoxEnclosure();
    }
    StartBoxSection("Graphics Quality");
    AddBoxRadio(309, switch_quality == 9, "Low Quality");
    AddBoxRadio(310, switch_quality == 10, "Medium Quality");
    AddBoxRadio(311, switch_quality == 11, "High Quality");
    // In pad mode this level is listed only while it is in force, and the next one appears in
    // either mode only while set, so the current quality still has a marked line.
    if (!switch_padmode || switch_quality == 12) AddBoxRadio(312, switch_quality == 12, "Highest Quality");
    if (switch_quality == 13) AddBoxRadio(313, 1, "Ultra Quality");
    AddBoxToggle(0, &switch_usefade, "Fade effect");
    AddBoxPopup("Dialogue boxes will fade in when you enter a new screen and this setting is on");
    EndBoxEnclosure();
    if (!switch_padmode) {
        StartBoxSection("Frame Rate Limit");
        AddBoxRadio(450, global_minframetime == 50, "20 Frames per second");
        AddBoxRadio(433, global_minframetime == 33, "30 Frames per second");
        AddBoxRadio(416, global_minframetime == 16, "60 Frames per second");
        EndBoxEnclosure();
    }
    StartBoxSection("Text Size");
    // The factors are floats, so they are compared with a tolerance. The sizes offered lie at
    // least 0.1 apart, so 0.01 cannot mark two of them.
    auto sized = [z](f32 v) { return std::fabs(z - v) < 0.01f ? 1 : 0; };
    if (switch_padmode) {
        AddBoxRadio(20, sized(1.1f), "Tiny");
        AddBoxRadio(21, sized(1.3f), "Small");
        AddBoxRadio(22, sized(1.5f), "Medium");
        AddBoxRadio(23, sized(1.7f), "Large");
    } else {
        AddBoxRadio(24, sized(0.9f), "Small");
        AddBoxRadio(25, sized(1.0f), "Normal");
        AddBoxRadio(26, sized(1.1f), "Large");
    }
    EndBoxEnclosure();
    StartBoxSection("Opacity for Boxes and Crosses");
    AddBoxIntSlider(200, 0, 100, 0, &global_opacity, 0.9f, 0.6f, 0.2f, 1, 1);
    AddBoxPopup("Sets the level of transparency for all dialogue boxes");
    AddBoxIntSlider(200, 0, 100, 0, crossalpha, 0.9f, 0.6f, 0.2f, 1, 1);
    AddBoxPopup("Sets the level of transparency for the crosses and circles marking which units follow a commander");
    EndBoxEnclosure();
}

void soundtab() {
    StartBoxSection("Volume for Sound Effects and Music");
    // Each slider under its name: two bare sliders did not say which was which.
    AddBoxItem(0, "Sound effects");
    AddBoxIntSlider(200, 0, 100, 0, &global_fxvolume, 0.9f, 0.6f, 0.2f, 1, 1);
    AddBoxPopup("Volume for sound effects");
    AddBoxItem(0, "Music");
    AddBoxIntSlider(200, 0, 100, 0, &global_musicvolume, 0.9f, 0.6f, 0.2f, 1, 1);
    AddBoxPopup("Volume for music");
    EndBoxEnclosure();
    if (!switch_padmode) {
        StartBoxSection("Sound Device");
        AddBoxRadio(100, switch_sound == 0, "No sound");
        AddBoxPopup("Restart required when changing sound device");
        AddBoxRadio(101, switch_sound == 1, "Auto detect sound device");
        AddBoxPopup("Restart required when changing sound device");
        EndBoxEnclosure();
    }
}

}  // namespace

void preferences() {
    FadeNow();
    // Keeps the volume of the previous pass, so that a change from silent to audible, or back, can
    // be noticed below.
    i32 prevmusic = global_musicvolume;
    i32 c = switch_crossalpha;
    // Outside pad mode the tab offers only 0.9, 1.0 and 1.1, so a stored factor of 1.5 is brought
    // down to 1.1.
    if (!switch_padmode) global_zoomfactor = std::fmin(std::fmax(global_zoomfactor, 0.9f), 1.1f);
    // Lies halfway between 1 and the zoom factor, so popups grow less than the boxes: a zoom of
    // 1.5 gives 1.25.
    global_halfzoomfactor = global_zoomfactor * 0.5f + 0.5f;
    i32 tab = 0;
    for (;;) {
        const f32 z = global_zoomfactor;
        if (global_opacity < 0) global_opacity = 90;
        // Refreshed on each pass, because alt+return can switch the mode without going through the
        // toggle.
        global_fullscreen = opengl_getfullscreen();
        ResetGUI();
        SetBoxWidth(static_cast<f32>(static_cast<i32>(300 * z)));
        SetBoxTitle("Preferences");
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxModeTab3(10, static_cast<f32>(static_cast<i32>(300 * z)), tab, "Gameplay", "Graphics", "Sound");
        if (tab == 0) gameplaytab();
        if (tab == 1) graphicstab(z, &c);
        if (tab == 2) soundtab();
        AddBoxMode(BOX_CENTRE);
        SetBoxSize(1.0f);
        AddBoxSpace(4);
        AddBoxItem(999, "Exit");
        AddShortcut(999, ogl_esc);
        AddShortcut(999, 13);
        // The position rises with the text size up to a limit: a zoom of 1.0 gives 550, while 1.5
        // would give 587.5 and is held at 575.
        CreateBox(-1, std::fmin(475 + 75 * z, 575.0f));
        const i32 id = MainEvent(0, 0);
        handlestandardevents();

        // The slider reaches down to 0, but at least 25 is kept so the crosses and circles do not
        // vanish.
        if (c < 25) c = 25;
        gui_fadeeffect_enabled = switch_usefade;
        SetGUIColor(-1, -1, -1, static_cast<f32>(global_opacity) * 0.01f);
        // Turns percent into the mixer's range of 0 to 255, rounding down: 50 gives 127. It is
        // applied on every pass, so moving the slider is heard at once.
        const i32 v = global_musicvolume * 255 / 100;
        sound_fade(-1, v, v, 0);
        // The tune is started or stopped only when the volume crosses zero. Going from 0 to 30
        // starts it and from 30 to 0 stops it, while 30 to 60 needs just the volume change above.
        if (prevmusic <= 0 && global_musicvolume > 0) maybestarttune(tune_morvek23, 1);
        if (prevmusic > 0 && global_musicvolume <= 0) sound_stop(-1);
        prevmusic = global_musicvolume;

        switch (id) {
            case 0:
                break;
            case 4:
                ResolutionSettings();
                break;
            case 5:
                togglefullscreen();
                break;
            case 10:
            case 11:
            case 12:
                tab = id - 10;
                break;
            case 20:
                global_zoomfactor = 1.1f;
                break;
            case 21:
                global_zoomfactor = 1.3f;
                break;
            case 22:
                global_zoomfactor = 1.5f;
                break;
            case 23:
                global_zoomfactor = 1.7f;
                break;
            case 24:
                global_zoomfactor = 0.9f;
                break;
            case 25:
                global_zoomfactor = 1.0f;
                break;
            case 26:
                global_zoomfactor = 1.1f;
                break;
            case 205:
            case 206:
                switch_twoclickmove = id - 205;
                break;
            default:
                // The radio ids carry their value on top of a base: 101 sets sound 1, 311 sets
                // quality 11, and 433 sets a frame time of 33 milliseconds, about 30 frames a
                // second. The second range ends at 204 because 205 and 206 belong to the move
                // system. The exit id 999 matches none of them.
                if (id >= 100 && id < 200) switch_sound = id - 100;
                if (id >= 200 && id <= 204) global_autoselcom = id - 200;
                if (id >= 300 && id < 400) switch_quality = id - 300;
                if (id >= 400 && id < 500) global_minframetime = id - 400;
                break;
        }
        // Done after the switch, so a newly picked text size already applies to the next box. The
        // popup size is capped: a zoom of 1.7 gives 14 * 1.35 = 18.9, which becomes 16.
        global_halfzoomfactor = global_zoomfactor * 0.5f + 0.5f;
        SetDefaultBoxSize(15 * global_zoomfactor);
        SetDefaultPopupSize(std::fmin(14 * global_halfzoomfactor, 16.0f));
        if (id == 999) break;
    }
    gui_fadeeffect_enabled = switch_usefade;
    switch_crossalpha = c;
    SaveSettings();
}

void ResolutionSettings() {
    // The resolution to return to when a change in fullscreen fails; it moves on after each change
    // that succeeds.
    i32 oldw = global_fullxres, oldh = global_fullyres;
    FadeNow();
    ResetSavedScrollbar(0);
    for (;;) {
        ResetGUI();
        SetBoxTitle("Fullscreen Resolution");
        SetBoxSize(0.9f);
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxRadio(1, global_fullxres == -2 && global_fullyres == -2, "Default");
        // Row 0 is left out, and a width of 0 or less ends the list before the full count.
        for (i32 i = 1; i < COMMONSCREENRES_COUNT && commonscreenres[i][0] > 0; i++) {
            const i32 w = commonscreenres[i][0], h = commonscreenres[i][1];
            const bool toobig = w > ogl_maxxres || h > ogl_maxyres;
            const i32 chosen = w == global_fullxres && h == global_fullyres;
            // A mode larger than the display allows is shaded and gets id 0, so picking it does
            // nothing. Otherwise row 3 gets id 1006, and (1006 - 1000) / 2 below gives 3 again.
            AddBoxRadioShade(toobig ? 0 : 1000 + 2 * i, chosen, toobig, "%d x %d", w, h);
        }
        AddBoxSpace(4);
        SetBoxSize(1.0f);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(999, "Exit");
        AddShortcut(999, ogl_esc);
        // The scroll position is restored before the box is created and saved after it, or each
        // rebuild would lose the player's place in the list.
        RestoreScrollbar(0);
        CreateBox(-1, -1);
        SaveScrollbar(0);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 999) return;
        i32 w = 0, h = 0;
        if (id == 1) {
            w = h = -2;
        } else if (id > 999) {
            const i32 i = (id - 1000) / 2;
            if (i < 1 || i >= COMMONSCREENRES_COUNT) continue;
            w = commonscreenres[i][0];
            h = commonscreenres[i][1];
            // Only a listed size is checked; the default pair of -2 bypasses this. A refused size
            // leaves the settings as they were.
            if (opengl_checkres(w, h, 32) < 1) {
                Dbg_printf("Resolution not supported\n");
                continue;
            }
        } else {
            continue;
        }
        global_fullxres = w;
        global_fullyres = h;
        opengl_defaultfullscreenres(w, h);
        // In a window the choice is only stored for the next switch to fullscreen. In fullscreen
        // it is tried at once.
        if (opengl_getfullscreen()) {
            if (opengl_changeres(w, h, -1, 1, 1, 1) >= 1) {
                oldw = w;
                oldh = h;
            } else {
                Dbg_printf("Resolution change failed\n");
                // Both globals and the platform's default were set before the attempt, so all of
                // them have to be taken back together.
                global_fullxres = oldw;
                global_fullyres = oldh;
                opengl_defaultfullscreenres(oldw, oldh);
            }
        }
    }
}

void showcredits() {
    // a is the logo's opacity and s the height of the first credit line, which starts just below
    // the bottom edge and rises.
    f32 a = 0, s = -25;
    char logo[FILEPATH_SIZE + 16];
    datafile(logo, "grn_logo.tga");
    for (;;) {
        ResetGUI();
        const f32 xr = static_cast<f32>(gui_xres), yr = static_cast<f32>(gui_yres);
        if (a > 0) AddGUITGA(0, xr - 280, yr - 250, 400, 200, 1, 1, 1, a, "%s", logo);
        f32 y = s;
        const f32 x = xr / 10;
        // The closing record has a null text, so its kind must be tested before the text is used.
        for (const creditrec* c = credits; c->kind != 999; c++) {
            // Each line stands lower than the one before, so once one is this far below the screen
            // the rest can be skipped.
            if (y <= -100) break;
            // Each kind moves y down by its text size plus 5, for example 40 + 5 = 45 for a title.
            switch (c->kind) {
                case 1:
                    AddGUIColText(0, x, y, 30, 0.8f, 0.8f, 0.8f, 0.5f, "%s", c->text);
                    y -= 35;
                    break;
                case 2:
                    AddGUIColText(0, x, y, 40, 1, 1, 1, 0.75f, "%s", c->text);
                    y -= 45;
                    break;
                case 3:
                    AddGUIColText(0, x, y, 25, 0.8f, 0.8f, 0.8f, 0.75f, "%s", c->text);
                    y -= 30;
                    break;
                default:
                    AddGUIColText(0, x, y, 30, 1, 1, 1, 0.75f, "%s", c->text);
                    y -= 35;
                    break;
            }
        }
        // The button covers the whole screen, so a click anywhere closes the credits just as the
        // three keys do.
        AddGUIButtAreaLowPri(1, 0, 0, xr, yr);
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, ' ');
        const i32 id = MainEvent(0, MODE_SNOW);
        handlestandardevents();
        const f32 dt = static_cast<f32>(mainevent_dt);
        a = std::fmin(a + dt * 0.00003f, 1.0f);
        // The text climbs 0.025 per unit of mainevent_dt, so a run from -50 to 2000 takes 82000
        // units before it starts over from below.
        s += dt * 0.025f;
        if (s > 2000) s = -50;
        if (id == 1) return;
    }
}

i32 openmanual() {
    char manual[FILEPATH_SIZE + 32];
    // The manual is looked for one level above the data folder. The 32 bytes beyond FILEPATH_SIZE
    // leave room for the 19 characters appended here and the closing zero.
    snprintf(manual, sizeof manual, "%s/../manual_dvh4.pdf", filepath_data);
#ifdef __APPLE__
    const char* opener = "open";
#else
    const char* opener = "xdg-open";
#endif
    // posix_spawnp wants pointers to non-const strings, hence the cast, and a null pointer to end
    // the list.
    char* argv[] = {const_cast<char*>(opener), manual, nullptr};
    pid_t pid = 0;
    // The opener is searched for on the PATH and gets this program's own environment. A result of
    // 0 means that it was started, not that it found a viewer for the manual.
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) == 0) {
        bulletin2(1000, "Manual has been opened in a seperate window.");
    } else {
        fprintf(stderr, "system command '%s %s' failed\n", opener, manual);
    }
    // The result is 1 even when the opener could not be started; that case shows only on stderr.
    return 1;
}
