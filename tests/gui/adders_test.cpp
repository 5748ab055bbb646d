// GUI areas made directly: lines and arrows, texture and line clipping, texts, sprites and the
// small switches that go with them.
#include <cmath>
#include <string>

#include "guitest.h"

namespace {

using AdderTest = GuiTest;
constexpr f32 pi = 3.14159265f;

// The expected angles run from -pi/2 up to 3pi/2, not the -pi to pi of atan2: the offset (-1, -1)
// gives pi + pi/4 = 5pi/4. A zero offset still has a defined result, angle -pi/2 with distance 0.
TEST_F(AdderTest, Angles) {
    struct Case {
        f32 dx, dy, angle, dist;
    } cases[] = {
        {0, -10, -pi / 2, 10},      {-10, 0, pi, 10},  {0, 0, -pi / 2, 0},
        {3, 4, atanf(4.0f / 3), 5}, {0, 5, pi / 2, 5}, {-1, -1, pi + pi / 4, sqrtf(2)},
    };
    for (const Case& c : cases) {
        f32 angle, dist;
        GUIGetAngle(10, 20, 10 + c.dx, 20 + c.dy, &angle, &dist);
        EXPECT_NEAR(angle, c.angle, 1e-5) << c.dx << "," << c.dy;
        EXPECT_NEAR(dist, c.dist, 1e-5);
    }
    f32 angle;
    // The distance pointer may be null when a caller wants just the angle.
    GUIGetAngle(0, 0, 1, 0, &angle, nullptr);
    EXPECT_EQ(angle, 0);
}

TEST_F(AdderTest, ArrowsAreAShaftAndTwoBarbs) {
    struct Case {
        // The barb lengths fit 4 + 3 * width with width counted as at least 1: width 3 gives 13,
        // while 0.5 gives 7, the same as width 1.
        f32 width, head;
    } cases[] = {{1, 7}, {0.5f, 7}, {3, 13}};
    for (const Case& c : cases) {
        // After a reset the next area takes slot 0, so the shaft and barbs can be read as slots 0
        // to 2.
        ResetGUIAreas();
        AddGUIArrow(4, 100, 100, 200, 100, 1, 0, 0, 1, 2, c.width);
        ASSERT_EQ(highestguiarea, 2);
        for (int i = 0; i < 3; i++) {
            const guiarearec& g = guiarea[i];
            EXPECT_EQ(g.type, GUI_LINE);
            EXPECT_EQ(g.layer, 2);
            EXPECT_EQ(g.x, 200) << "every line starts at the head";
            EXPECT_EQ(g.value3, c.width);
        }
        EXPECT_NEAR(guiarea[0].value, 100, 1e-3) << "the shaft runs back to the tail";
        for (int i = 1; i < 3; i++) {
            f32 angle, len;
            GUIGetAngle(guiarea[i].x, guiarea[i].y, guiarea[i].value, guiarea[i].value2, &angle, &len);
            EXPECT_NEAR(len, c.head, 1e-3);
            // The shaft points back along pi, so the barbs lie at pi - 0.4 and pi + 0.4. Plain
            // subtraction works because GUIGetAngle does not wrap at pi; a wrapped angle would put
            // one barb nearly 2pi away.
            EXPECT_NEAR(fabsf(angle - pi), 0.4f, 1e-4) << "barbs 0.4 radians off the shaft";
        }
    }
    ResetGUIAreas();
    AddGUIArrow(1, -5, 10, -1, 20, 1, 1, 1, 1, 0, 1);
    // Both ends have y of 600 or more, and a line starting exactly on the screen's upper edge
    // counts as off it.
    AddGUIArrow(1, 10, 600, 20, 700, 1, 1, 1, 1, 0, 1);
    EXPECT_EQ(highestguiarea, -1) << "arrows wholly off one side add nothing";
}

TEST_F(AdderTest, TextureClipping) {
    struct Case {
        // s and ds are the start and extent of the visible part as fractions of the unclipped
        // width. For the middle case, s = (125 - 100) / 100 = 0.25 and ds = 50 / 100 = 0.5.
        f32 cx, cw, s, ds, x, w;
    } cases[] = {
        {100, 25, 0, 0.25f, 100, 25},      // the left 25
        {175, 25, 0.75f, 0.25f, 175, 25},  // the right 25
        {125, 50, 0.25f, 0.5f, 125, 50},   // the middle 50
        {0, 800, 0, 1, 100, 100},          // wholly inside
    };
    for (const Case& c : cases) {
        ResetGUIAreas();
        i32 a = AddGUITex(0, 1, 0, 100, 50, 100, 40);
        EXPECT_EQ(ClipGUITex(a, c.cx, 0, c.cw, 600), 0);
        EXPECT_NEAR(guiarea[a].value, c.s, 1e-6) << c.cx;
        EXPECT_NEAR(guiarea[a].value3, c.ds, 1e-6);
        EXPECT_EQ(guiarea[a].x, c.x);
        EXPECT_EQ(guiarea[a].w, c.w);
    }
    ResetGUIAreas();
    i32 a = AddGUITex(0, 1, 0, 100, 50, 100, 40);
    // The same sum applies vertically: the area covers y 50 to 90 and the clip 60 to 80, so the
    // start is 10 / 40 and the extent 20 / 40.
    EXPECT_EQ(ClipGUITex(a, 0, 60, 800, 20), 0);
    EXPECT_NEAR(guiarea[a].value2, 0.25f, 1e-6);
    EXPECT_NEAR(guiarea[a].value4, 0.5f, 1e-6);
    EXPECT_EQ(ClipGUITex(a, 300, 0, 100, 600), 1) << "wholly outside";
    EXPECT_EQ(guiarea[a].h, 0) << "the slot is freed";

    i32 boxtex = NewGUIArea();
    guiarea[boxtex].type = GUI_TEX;
    guiarea[boxtex].x = 0, guiarea[boxtex].y = 0, guiarea[boxtex].w = 100, guiarea[boxtex].h = 100;
    guiarea[boxtex].value = 5;  // a box item's value, not a texture coordinate
    // The new start comes from the geometry alone, (50 - 0) / 100 = 0.5, so the 5 stored before
    // must not leak into it.
    ClipGUITex(boxtex, 50, 0, 100, 100);
    EXPECT_EQ(guiarea[boxtex].type, GUI_TEXPART) << "a texture item becomes a texture part";
    EXPECT_NEAR(guiarea[boxtex].value, 0.5f, 1e-6);
    // The rectangle lies wholly outside the clip, yet the result is 0, since the clipper acts on
    // texture types and a 1 would mean a freed slot.
    EXPECT_EQ(ClipGUITex(AddGUIRect(0, 0, 0, 5, 5, 1, 1, 1, 1), 100, 100, 5, 5), 0) << "other types are left";
}

// A line keeps its start in x, y and its end in value, value2. Clipping must move each end along
// the line without swapping them: (10,0)-(0,10) cut at y = 5 keeps its start and now ends at
// (5,5).
TEST_F(AdderTest, LineClippingKeepsTheDirection) {
    struct Case {
        f32 x0, y0, x1, y1;  // the line
        f32 cx, cy, cw, ch;  // the clip rectangle
        i32 freed;
        f32 wx0, wy0, wx1, wy1;  // the line after clipping
    } cases[] = {
        {0, 10, 10, 0, 0, 0, 5, 10, 0, 0, 10, 5, 5},    // descending, right half cut off
        {0, 10, 10, 0, 5, 0, 10, 10, 0, 5, 5, 10, 0},   // descending, left half cut off
        {0, 0, 10, 10, 0, 0, 5, 10, 0, 0, 0, 5, 5},     // ascending
        {10, 0, 0, 10, 0, 0, 10, 5, 0, 10, 0, 5, 5},    // rising leftwards: keeps its start
        {0, 5, 20, 5, 5, 0, 10, 10, 0, 5, 5, 15, 5},    // horizontal
        {0, 0, 10, 10, 2, 2, 4, 4, 0, 2, 2, 6, 6},      // both ends cut
        {1, 1, 3, 3, 0, 0, 10, 10, 0, 1, 1, 3, 3},      // inside
        {0, 10, 10, 0, 8, 8, 5, 5, 1, 0, 0, 0, 0},      // the box overlaps, the line misses
        {20, 20, 30, 30, 0, 0, 10, 10, 1, 0, 0, 0, 0},  // wholly outside
    };
    for (const Case& c : cases) {
        ResetGUIAreas();
        i32 a = AddGUILine(0, c.x0, c.y0, c.x1, c.y1, 1, 1, 1, 1, 1, 1);
        EXPECT_EQ(ClipGUIFreeline(a, c.cx, c.cy, c.cw, c.ch), c.freed);
        const guiarearec& g = guiarea[a];
        // A freed slot is recognised by its zero height, and its coordinates are not compared. In
        // the near-miss row the line has y = 2 at x = 8, below a box that begins at y = 8.
        if (c.freed) {
            EXPECT_EQ(g.h, 0);
            continue;
        }
        EXPECT_NEAR(g.x, c.wx0, 1e-4) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
        EXPECT_NEAR(g.y, c.wy0, 1e-4);
        EXPECT_NEAR(g.value, c.wx1, 1e-4);
        EXPECT_NEAR(g.value2, c.wy1, 1e-4);
    }
    // Index -1 is accepted and reported as not freed, so an adder's "nothing added" result can be
    // passed straight on.
    EXPECT_EQ(ClipGUIFreeline(-1, 0, 0, 1, 1), 0);
}

TEST_F(AdderTest, TextLines) {
    EXPECT_EQ(AddGUIColText(1, 10, 600, 15, 1, 1, 1, 1, "above"), -1);
    EXPECT_EQ(highestguiarea, -1) << "no slot is taken";
    // Here y + height = -15 + 15 = 0, which still counts as on the screen, whereas a text starting
    // at y = 600 does not.
    EXPECT_GE(AddGUIColText(1, 10, -15, 15, 1, 1, 1, 1, "top touches the bottom"), 0);

    // Each -1 channel is replaced by 1 on its own. Green 1 is stored as 0.99 unless all four
    // channels are 1, so plain white stays exact while (1, 1, 1, 0.5) gets 0.99.
    struct Case {
        f32 r, g, b, a;
        f32 want[4];
    } cases[] = {
        {0.5f, 1, 0.5f, 1, {0.5f, 0.99f, 0.5f, 1}},
        {1, 1, 1, 1, {1, 1, 1, 1}},
        {-1, -1, -1, -1, {1, 1, 1, 1}},  // the white text colour
        {-1, 0.2f, -1, 0.5f, {1, 0.2f, 1, 0.5f}},
        {1, 1, 1, 0.5f, {1, 0.99f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        i32 i = AddGUIColText(3, 10, 100, 15, c.r, c.g, c.b, c.a, "%s", "colour");
        const guiarearec& g = guiarea[i];
        EXPECT_EQ(g.r, c.want[0]);
        EXPECT_EQ(g.g, c.want[1]);
        EXPECT_EQ(g.b, c.want[2]);
        EXPECT_EQ(g.a, c.want[3]);
    }

    // The stored text is cut to 248 characters but the width is taken from all 300, so w cannot be
    // recomputed from the text in the area.
    std::string longtext(300, 'm');
    i32 i = AddGUIColText(2, 5, 50, 20, 1, 1, 1, 1, "%s", longtext.c_str());
    EXPECT_EQ(guiarea[i].type, GUI_TEXT);
    EXPECT_EQ(guiarea[i].h, 20);
    EXPECT_EQ(strlen(guiarea[i].text), 248u);
    EXPECT_FLOAT_EQ(guiarea[i].w, StrLength2(longtext.c_str(), 20, guifontfile)) << "measured over the whole text";
    EXPECT_GT(guiarea[i].w, StrLength2(guiarea[i].text, 20, guifontfile));

    i32 fancy = AddGUIColTextFancy(0, 0, 900, 15, 1, 1, 1, 1, "title");
    EXPECT_GE(fancy, 0) << "the decorative text is not tested against the screen";
    EXPECT_EQ(guiarea[fancy].sprnr, 1);
    EXPECT_FLOAT_EQ(guiarea[fancy].w, StrLength2("title", 15, guifontfile1));
    i32 pri = AddGUIPriText(0, 0, 0, 15, "%d", 5);
    EXPECT_EQ(guiarea[pri].priority, 250);
    EXPECT_STREQ(guiarea[pri].text, "5");
}

TEST_F(AdderTest, TextAreasWrapAndKeepToTheirRectangle) {
    const char* text = "one two three four five six seven eight nine ten eleven twelve";
    // The extra 1 gives the first three words some slack; the fourth word still has to wrap.
    f32 width = StrLength2("one two three", 15, guifontfile) + 1;
    i32 last = AddGUIColTextarea(5, 10, 100, 15, width, 45, -1, -1, -1, -1, "%s", text);
    ASSERT_EQ(highestguiarea, 2) << "three lines fit a rectangle three lines high";
    EXPECT_EQ(last, 2);
    EXPECT_STREQ(guiarea[0].text, "one two three");
    // The top line sits one line height below the rectangle's top: 100 + 45 - 15 = 130. The next
    // two follow at 115 and 100, and the words left over are dropped.
    EXPECT_EQ(guiarea[0].y, 130) << "laid from the top down";
    EXPECT_EQ(guiarea[2].y, 100);
    for (int i = 0; i <= 2; i++) EXPECT_LE(guiarea[i].w, width);

    ResetGUIAreas();
    EXPECT_EQ(AddGUITextLen(0, 10, 100, 15, width, "%s", text), 0);
    EXPECT_EQ(highestguiarea, 0) << "a text of one line's length shows only its first line";
    EXPECT_STREQ(guiarea[0].text, "one two three");
}

TEST_F(AdderTest, SpriteAreas) {
    i32 steady = AddGUIFlashSprite(1, 2, 3, 4, 0, 0, 10, 10, 0);
    EXPECT_EQ(guiarea[steady].type, GUI_SPRITE);
    // A nonzero last argument turns the sprite into a flashing one and is kept in value. value2 is
    // checked just for lying from 0 up to, but not including, that number.
    i32 blink = AddGUIFlashSprite(1, 2, 3, 4, 0, 0, 10, 10, 2);
    EXPECT_EQ(guiarea[blink].type, GUI_FLASHSPRITE);
    EXPECT_EQ(guiarea[blink].value, 2);
    EXPECT_GE(guiarea[blink].value2, 0);
    EXPECT_LT(guiarea[blink].value2, 2);

    // Alpha 1.5 is held to 1 and green 1 becomes 0.99, giving alphamode 14; a colour of four ones
    // keeps alphamode 4.
    i32 tinted = AddGUIColSprite(0, 2, 3, 4, 0, 0, 10, 10, 0.5f, 1, 0.5f, 1.5f);
    EXPECT_EQ(guiarea[tinted].g, 0.99f);
    EXPECT_EQ(guiarea[tinted].a, 1);
    EXPECT_EQ(guiarea[tinted].alphamode, 14) << "a sprite not fully opaque is drawn tinted";
    EXPECT_EQ(guiarea[AddGUIColSprite(0, 2, 3, 4, 0, 0, 10, 10, 1, 1, 1, 1)].alphamode, 4);

    // Alpha -1 is held to 0 here, unlike in the text adders, where -1 selects the white text
    // colour.
    i32 rot = AddGUIColRotSprite(0, 2, 3, 4, 0, 0, 10, 10, 1, 1, 1, -1, 45);
    EXPECT_EQ(guiarea[rot].type, GUI_ROTSPRITE);
    EXPECT_EQ(guiarea[rot].a, 0);
    EXPECT_EQ(guiarea[rot].value, 45);

    i32 arrow = AddGUIRotArrowSprite(0, 2, 3, 5, 6, 7, 80, 30, 10, 0.9f, 0.1f);
    EXPECT_EQ(guiarea[arrow].type, GUI_ROTARROW);
    EXPECT_EQ(guiarea[arrow].h, 10);
    EXPECT_EQ(guiarea[arrow].value2, 80);
    EXPECT_EQ(guiarea[arrow].alphamode, 14);

    // The outline texture is shared state that AddGUIOutlinedSprite reads, so it has to be set
    // beforehand.
    SetOutlineTex(5, 6, 4, 0.5f);
    i32 inner = AddGUIOutlinedSprite(9, 2, 3, 4, 10, 10, 40, 40, 0.5f);
    EXPECT_EQ(inner, highestguiarea);
    EXPECT_EQ(guiarea[inner - 1].sprfile, 5) << "the outline comes first, without the id";
    EXPECT_EQ(guiarea[inner - 1].id, 0);
    EXPECT_EQ(guiarea[inner].id, 9);
    // The inner sprite is inset by 1 on each side: x = 10 + 1 and w = 40 - 2.
    EXPECT_EQ(guiarea[inner].x, 11);
    EXPECT_EQ(guiarea[inner].w, 38);
    EXPECT_EQ(guiarea[inner].g, 0.99f);
    // With -1 as the sprite file just the outline is added, and it then carries the id so that the
    // area can still be found.
    i32 only = AddGUIOutlinedSprite(9, -1, 3, 4, 10, 10, 40, 40, 1);
    EXPECT_EQ(guiarea[only].sprfile, 5);
    EXPECT_EQ(guiarea[only].id, 9);
    SetOutlineTex(-1, -1, 4, 1);
    // The death test runs its call in a child process, so this process's areas are untouched.
    EXPECT_DEATH(AddGUIOutlinedSprite(9, 2, 3, 4, 10, 10, 40, 40, 1), "bug: SetOutlineTex first");
}

TEST_F(AdderTest, RectanglesFramesAndLookups) {
    // The border of 2 lies outside the given rectangle: the first strip starts at 100 - 2 = 98 and
    // is 20 + 2 * 2 = 24 high, and the last sits on the top edge at 100 + 20 = 120.
    i32 last = AddGUIFrame(100, 100, 50, 20, 2, 0, 0, 0, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(guiarea[0].x, 98);
    EXPECT_EQ(guiarea[0].h, 24);
    EXPECT_EQ(guiarea[3].y, 120);
    EXPECT_EQ(guiarea[3].basealpha, 1);
    i32 low = AddGUIButtAreaLowPri(6, 0, 0, 800, 600);
    EXPECT_EQ(guiarea[low].priority, -500);
    AddGUIButtArea(6, 0, 0, 1, 1);
    // Two areas now share id 6, and the lookup returns the one added first.
    EXPECT_EQ(Butt2GUI(6), low);
    EXPECT_EQ(Butt2GUI(99), -1);
    // A texture off the screen reports 0, not the -1 that a text line gives.
    EXPECT_EQ(AddGUITex(0, 1, 0, 800, 0, 10, 10), 0) << "off the screen";
    EXPECT_EQ(AddGUITex(0, 1, 0, -10, -10, 10, 10), highestguiarea) << "touching the corner is on it";
}

void noop(f32, f32, i32) {}

TEST_F(AdderTest, TenBoxCallbacks) {
    // The result is the slot taken, counting from 0, and a full list answers -1. The second
    // argument ends up in n and the last in b.
    for (int i = 0; i < MAXBOXCALLBACKS; i++) EXPECT_EQ(AddBoxCallback(1, i, noop, 2), i);
    EXPECT_EQ(AddBoxCallback(1, 10, noop, 2), -1);
    EXPECT_EQ(boxcallback[3].n, 3);
    EXPECT_EQ(boxcallback[3].b, 2);
    ResetBox();
    EXPECT_EQ(AddBoxCallback(1, 0, noop, 2), 0) << "every box-wide reset empties the list";
}

}  // namespace
