// The layout and input passes over busy screens, digested: every field of every area a layout makes
// (first, again, and after the changes a waiting screen sees), what the hit test picks over a grid
// of mouse positions, and what a run of input frames reports. The digests are those the passes
// have always given; a faster pass must give them unchanged.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/draw.h"
#include "gui/setup.h"
#include "gui/input.h"
#include "gui/layout.h"
#include "gui/textitems.h"
#include "busyscreens.h"
#include "guitest.h"
#include "scenes.h"

namespace {

struct fnv {
    u64 h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

// Fields no layout wrote keep this byte pattern, so that a pass that writes a field it did not
// write before (or stops writing one) changes the digest.
constexpr unsigned char UNWRITTEN = 0x5a;

using busy::field;
using busy::flag1;
using busy::flag2;
using busy::fslider;
using busy::slider;
i32 slider2 = 7;
char letter[200] = "To the lord of the eastern hills: the river is crossed and the bridge holds.";

void drawnothing(f32, f32, f32, f32, i32) {}
void boxcallbackrect(f32 a, f32 b, i32 n) { AddGUIRect(n, a, b, 30, 12, 0.1f, 0.2f, 0.3f, 0.4f); }

// A pointer as what it points to, so that the digest does not depend on where things are loaded.
i32 pointerclass(const void* p) {
    if (p == nullptr) return 0;
    void* pattern;
    memset(&pattern, UNWRITTEN, sizeof pattern);
    if (p == pattern) return 1;
    const void* known[] = {&flag1, &flag2, &slider, &slider2, &fslider, field, letter, &window[0].scroll};
    for (size_t i = 0; i < sizeof known / sizeof known[0]; i++) {
        if (p == known[i]) return static_cast<i32>(2 + i);
    }
    return 99;
}

i32 callbackclass(guicallback c) {
    if (c == nullptr) return 0;
    if (c == drawnothing) return 2;
    guicallback pattern;
    memset(&pattern, UNWRITTEN, sizeof pattern);
    return c == pattern ? 1 : 99;
}

// One area field by field: the padding and the bytes after the text's end never count.
void addarea(fnv& d, const guiarearec& g) {
    d.add(g.id), d.add(g.priority);
    d.add(g.x), d.add(g.y), d.add(g.w), d.add(g.h), d.add(g.trackx);
    d.add(g.r), d.add(g.g), d.add(g.b), d.add(g.a);
    d.add(g.value), d.add(g.value2), d.add(g.value3), d.add(g.value4);
    d.add(g.basealpha), d.add(g.targetalpha);
    d.add(g.texture), d.add(g.min), d.add(g.max), d.add(g.popup), d.add(g.layer);
    d.add(pointerclass(g.var)), d.add(callbackclass(g.callback));
    d.add(g.type), d.add(g.subtype), d.add(g.sprfile), d.add(g.sprnr), d.add(g.alphamode), d.add(g.viseffect);
    d.bytes(g.text, strnlen(g.text, GUIAREATEXT));
}

// Every area, the windows and what the passes keep beside them.
u64 areadigest() {
    fnv d;
    d.add(highestguiarea);
    for (i32 i = 0; i <= highestguiarea; i++) addarea(d, guiarea[i]);
    d.add(highestwindow);
    for (i32 i = 0; i <= highestwindow; i++) {
        const windowrec& w = window[i];
        d.add(w.first), d.add(w.last), d.add(w.x), d.add(w.y), d.add(w.w), d.add(w.h);
        d.add(w.contenth), d.add(w.knoby), d.add(w.tracklen), d.add(w.tracktop), d.add(w.scroll);
    }
    d.add(scrollbargui), d.add(activeinput), d.add(highestboxitem);
    return d.h;
}

void everything() { busy::everything(false); }
using busy::dense;
using busy::overlapping;
using busy::table;

// The rarer items and markers: row cells, raised text, backgrounds, back and forward markers,
// columns, enclosures, the multi-line input box, callbacks, a fixed head, a default button and
// zero-height parts whose slots the next areas take.
void markers() {
    SetBoxTitle("Chronicle");
    SetBoxWidth(500);
    AddBoxItem(5, "Head of the box");
    AddBoxBreak();
    AddBoxRows(40, 41, "Upper row\nLower row");
    AddBoxRows3(42, 43, 44, "First\nSecond\nThird");
    AddBoxSuperItem(45, 1, 0.5f, 0.5f, 1, 1.5f, 0.3f, "Raised");
    AddBoxItemBG(46, 0.2f, 0.3f, 0.4f, 0.8f, "On a background");
    SetBoxBG(0, 0.5f, 0.1f, 0.1f, 0.6f);
    AddBoxItem(47, "Inside a run");
    AddBoxItem(48, "Still inside");
    SetBoxBG(0, 0, 0, 0, 0);
    SetBoxNewline(0);
    AddBoxItem(49, "Left");
    BackPart(0.5f);
    AddBoxItem(50, "Back");
    ForwardBox();
    AddBoxItem(51, "Forward");
    SetBoxNewline(1);
    StartColumns(2, 200);
    for (int i = 0; i < 6; i++) AddBoxItem(60 + i, "Column cell %d", i);
    EndColumns();
    StartBoxEnclosure(1);
    AddBoxItem(70, "Enclosed");
    StartBoxEnclosure(2);
    AddBoxItem(71, "Enclosed twice");
    EndBoxEnclosure();
    EndBoxEnclosure();
    UseBoxPart(0, 0.5f);
    AddBoxItem(72, "In the left half");
    UseBoxPart(0.5f, 1);
    AddBoxItem(73, "In the right half");
    UseBoxPart(0, 1);
    AddBoxIntSlider2(74, 150, 0, 20, 0, &slider2, 0.5f, 0.5f, 0.9f, 1, 2, 1);
    AddBoxRectCallback(75, 60, 3, drawnothing);
    AddBoxRectLowPrio(76, 100, 0.3f, 0.3f, 0.3f, 0);
    AddBoxInputBox(77, letter, sizeof letter);
    AddBoxNoClip();
    AddBoxItem(78, "Unclipped");
    AddBoxRestoreClip();
    AddBoxHSpace(30);
    for (int i = 0; i < 40; i++) AddBoxItem(80 + i, "Entry %d of the long list", i);
    AddBoxDefaultButt(3);
    AddBoxCallback(400, 7, boxcallbackrect, 300);
    CreateBox(-1, -1);
}

// Lines of small items among which every sixth rectangle and some texts have no height: the area
// of each leaves its slot free, and the area made next takes it.
void zeroheight() {
    SetMaxBoxHeight(560);
    SetBoxWidth(700);
    for (int l = 0; l < 40; l++) {
        boxnewline = 0;
        for (int k = 0; k < 50; k++) {
            if (k == 49) boxnewline = 1;
            if (k % 10 == 0) {
                SetPixBoxSize(l % 4 == 1 && k == 20 ? 0 : 8);
                AddBoxItemStatic2(k == 0 ? 1 + l : 0, 100, 0, "y");
            } else {
                SetPixBoxSize(k % 6 == 3 ? 0 : 6);
                AddBoxRect(k % 7 == 0 ? 1000 + k : 0, 6, 0.4f, 0.5f, 0.6f, 1);
            }
        }
    }
    CreateBox(5, 580);
}

void relayout() {
    highestguiarea = -1;
    RecreateBoxes();
}

// What the hit test picks, with and without an id, over a grid of mouse positions that includes
// edges of areas (whole and half pixels) and points outside the GUI space.
u64 hitdigest(f32 step) {
    fnv d;
    for (f32 bonus : {0.0f, 8.0f}) {
        gui_hitbonus = bonus;
        for (f32 y = -10; y <= 610; y += step) {
            for (f32 x = -10; x <= 810; x += step * 1.5f) {
                d.add(FindButt(x, y, 1));
                d.add(FindButt(x, y, 0));
            }
        }
    }
    gui_hitbonus = 0;
    return d.h;
}

// Frames of the waiting loop with the mouse moving, pressing and releasing the left and right
// buttons and turning the wheel: what each frame reports and picks, and the variables the clicks
// change; the areas are laid out again after every frame that reports nothing.
u64 inputdigest() {
    fnv d;
    i32 wheel = 0;
    for (i32 f = 0; f < 160; f++) {
        f32 mx = std::fmod(37.0f + static_cast<f32>(f) * 41.5f, 800.0f);
        f32 my = std::fmod(580.0f - static_cast<f32>(f) * 13.25f, 600.0f);
        i32 buttons = f % 7 == 3 ? 1 : f % 11 == 5 ? 2 : f % 13 == 8 ? 4 : 0;
        if (f % 17 == 9) wheel += f % 2 ? 1 : -1;
        i32 r = UpdateGUI(0.016f, mx, my, wheel, buttons, 1);
        d.add(r), d.add(activearea), d.add(mouseoverbutt), d.add(gui_mouseoverbutt_guiarea), d.add(gui_guiarea);
        d.add(activepopup), d.add(activeinput), d.add(guirelease), d.add(grabbedscrollbar);
        d.add(flag1), d.add(flag2), d.add(slider), d.add(slider2), d.add(fslider), d.add(window[0].scroll);
        d.add(window[0].knoby);
        if (f % 10 == 0) d.add(areadigest());
        if (r == 0) relayout();
    }
    return d.h;
}

struct screen {
    const char* name;
    void (*build)();
    f32 gridstep;  // coarser for the largest screens
    u64 layout, again, hits, input, changed;
};

// changed: the digest after a run of changes a waiting screen sees between its layouts.
const screen screens[] = {
    {"everything", everything, 3, 0xada8f7c275a31472ull, 0xada8f7c275a31472ull, 0x3adcfc134b224093ull,
     0x06b83967b2536328ull, 0x0ab263e9ddef963dull},
    {"table", table, 3, 0x7f9c38eba13d4d20ull, 0x7f9c38eba13d4d20ull, 0x8734e7bf1c3545beull, 0x34d7d49c717068faull,
     0x8a259f8feb196dceull},
    {"overlapping", overlapping, 3, 0x2ecea2cc822e50d9ull, 0x2ecea2cc822e50d9ull, 0xe67d70838aabf664ull,
     0x550bf5de532a611aull, 0x7f3320cb5a0806e3ull},
    {"dense", dense, 5, 0x5664ae9c74cdec13ull, 0x5664ae9c74cdec13ull, 0x2bdd019be89a09eaull, 0xf9b66424b1be21dcull,
     0xe3c43560c63aa935ull},
    {"markers", markers, 3, 0x1bfd97d32c07a158ull, 0x096421ff714b3819ull, 0xc21d9a7c9afe812cull, 0x0c8e71272621ca8aull,
     0xd95c14b4b5c1538bull},
    {"bench", [] { scenes::guiscreen(); }, 23, 0x52de21d62340e76full, 0x52de21d62340e76full, 0x852c5dd16f371e75ull,
     0xbe22c837cef27ea8ull, 0x7986ed8398bd2ccaull},
    {"zeroheight", zeroheight, 7, 0x1157891b53b64b4aull, 0x1157891b53b64b4aull, 0x4a08513724ddb108ull,
     0xda93ea556e02234full, 0xd4f5a5b231ab9742ull},
};

std::string hex(u64 v) {
    char b[24];
    snprintf(b, sizeof b, "0x%016llxull", static_cast<unsigned long long>(v));
    return b;
}

// The state every screen starts from: the variables its items show, the input pass's own state
// and the area table's pattern.
// The variables the items show and the input pass's own state, as a program starts them.
void resetpassstate() {
    flag1 = 1, flag2 = 0, slider = 40, slider2 = 7, fslider = 0.25f;
    snprintf(field, sizeof field, "Aldric");
    fadestarttime = 0;
    gui_hitbonus = 0;
    guirelease = 0;
    grabbedscrollbar = -1;
    activeinput = -1;
    usesavedscrollbar = -1;
    opengl_clearkeybuf();
}

void startstate() {
    ResetGUI();
    memset(boxitem, 0, sizeof boxitem);
    resetpassstate();
    snprintf(letter, sizeof letter, "To the lord of the eastern hills: the river is crossed and the bridge holds.");
    radiow = 0;
    UpdateGUI(0, -100, -100, 0, 0, 1);  // the mouse away from every screen
    memset(guiarea, UNWRITTEN, sizeof guiarea);
}

// The screens in order, each from the state the one before left, as the digests were taken.
struct PassesTest : GuiTest {
    void SetUp() override {
        GuiTest::SetUp();
        resetpassstate();
        UpdateGUI(0, 0, 0, 0, 0, 1);  // the wheel and popup state of a program just started
        // Box items keep the fields their adders do not set, and areas copy them: the items of
        // a program just started.
        memset(boxitem, 0, sizeof boxitem);
        memset(guiarea, UNWRITTEN, sizeof guiarea);
    }
    void TearDown() override {
        gui_keeplayout = 1;
        gui_checkkeptlayout = 1;
    }
};

// Changes a waiting screen sees between two layouts, each followed by a layout: the scroll value,
// a slider's variable, the text of the input box, the mouse position of a box at the mouse, the
// GUI space.
u64 changesdigest() {
    fnv d;
    window[0].scroll += 37;
    relayout();
    d.add(areadigest());
    slider = 77, slider2 = 3;
    relayout();
    d.add(areadigest());
    snprintf(letter, sizeof letter, "Short");
    relayout();
    d.add(areadigest());
    snprintf(letter, sizeof letter, "To the lord of the eastern hills: the river is crossed and the bridge holds.");
    window[0].askx = 40;
    relayout();
    d.add(areadigest());
    gui_xres = 1000;
    relayout();
    d.add(areadigest());
    gui_xres = 800;
    flag2 = 1;
    relayout();
    d.add(areadigest());
    return d.h;
}

void digestscreens() {
    for (const screen& s : screens) {
        SCOPED_TRACE(s.name);
        ResetGUI();
        memset(guiarea, UNWRITTEN, sizeof guiarea);
        s.build();
        ASSERT_GE(highestguiarea, 0);
        const u64 layout = areadigest();
        relayout();
        relayout();
        const u64 again = areadigest();
        const u64 hits = hitdigest(s.gridstep);
        const u64 input = inputdigest();
        const u64 changed = changesdigest();
        EXPECT_EQ(layout, s.layout) << hex(layout);
        EXPECT_EQ(again, s.again) << hex(again);
        EXPECT_EQ(hits, s.hits) << hex(hits);
        EXPECT_EQ(input, s.input) << hex(input);
        EXPECT_EQ(changed, s.changed) << hex(changed);
    }
}

// Kept layouts reused as they are.
TEST_F(PassesTest, LayoutAndInputGiveTheirDigests) {
    gui_checkkeptlayout = 0;
    digestscreens();
}

// Kept layouts made again and compared with what was kept.
TEST_F(PassesTest, CheckedKeptLayoutsGiveTheSameDigests) {
    gui_checkkeptlayout = 1;
    digestscreens();
}

// Two windows, the first with every self-contained kind of item and a scrollbar, the second a
// dialog over it.
void twowindows() {
    dense();
    SetBoxTitle("Orders");
    AddBoxItem(1, "March");
    AddBoxRadio(22, 1, "Hold the line");
    AddBoxRadio(23, 0, "Charge");
    AddBoxRect(0, 100, 0.2f, 0.6f, 0.3f, 0.9f);
    AddBoxItem(2, "Halt");
    CreateBox(-1, 300);
}

// Every change a screen may make between two layouts, and the layout after it: a kept layout
// gives the areas a new one gives.
TEST_F(PassesTest, KeptLayoutsFollowEveryChange) {
    struct change {
        const char* name;
        void (*make)();
    };
    static const change changes[] = {
        {"nothing", [] {}},
        {"the scroll value", [] { window[0].scroll += 30; }},
        {"a popup for the last item", [] { AddBoxPopup("A late tooltip"); }},
        {"an item taken away and another added",
         [] {
             RemoveBoxItems(1);
             AddBoxItem(3, "Retreat");
         }},
        {"the window moved", [] { window[1].askx = 40; }},
        {"the GUI space", [] { gui_xres = 1000, gui_yres = 700; }},
        {"the radio button width", [] { radiow = 23; }},
        {"a radio button clicked",
         [] {
             const i32 a = Butt2GUI(23);
             ASSERT_GE(a, 0);
             UpdateGUI(0.016f, guiarea[a].x + 2, guiarea[a].y + 2, 0, 1, 1);
             UpdateGUI(0.016f, guiarea[a].x + 2, guiarea[a].y + 2, 0, 0, 1);
         }},
        {"an area changed",
         [] {
             const i32 a = Butt2GUI(5);
             ASSERT_GE(a, 0);
             GUIAreaChanged(a);
             guiarea[a].x += 9;
         }},
        {"an area fading in",
         [] {
             const i32 a = Butt2GUI(1007);
             ASSERT_GE(a, 0);
             GUIAreaChanged(a);
             guiarea[a].a = 0.1f;
             UpdateGUI(0.016f, 3, 3, 0, 0, 1);
         }},
        {"the areas of a layer destroyed", [] { DestroyGUIItems(0); }},
        {"areas made over the kept ones",
         [] {
             highestguiarea = 40;
             for (int i = 0; i < 30; i++) AddGUIRect(0, 10.0f * i, 10, 8, 8, 1, 0, 0, 1);
         }},
        {"texts of their own made over the kept ones",
         [] {
             highestguiarea = 40;
             for (int i = 0; i < 30; i++) AddGUIText(0, 10.0f * i, 30, 8, "Over %d", i);
         }},
        {"layouts made again for a while", [] { gui_keeplayout = 0; }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        u64 digests[2];
        for (i32 keep : {0, 1}) {
            startstate();
            gui_keeplayout = keep;
            gui_checkkeptlayout = 0;
            twowindows();
            relayout();
            relayout();
            c.make();
            relayout();
            fnv d;
            d.add(areadigest());
            gui_keeplayout = keep;
            relayout();
            d.add(areadigest());
            digests[keep] = d.h;
            gui_xres = 800, gui_yres = 600;
        }
        EXPECT_EQ(digests[1], digests[0]);
    }
}

}  // namespace
