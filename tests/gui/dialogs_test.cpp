// The standard dialogs under a real window, answered by synthesised keys and clicks: each returns
// what its answer says, keys bound and unbound, the number and text fields' limits, the palette.
#include <algorithm>
#include <string>

#include "gui/dialogs.h"
#include "frame.h"

namespace {

using DialogTest = FrameTest;

// Presses Return and runs f once, so that the dialog's last layout stays in the GUI tables.
template <typename F>
void answerbyreturn(F f) {
    typekey(13, 13);
    f();
}

TEST_F(DialogTest, MessageBoxesCloseOnTheirKeysAndOk) {
    typekey(27, 27);
    boxmsg("The %s has fallen.", "citadel");  // returns: Esc closes it
    answerbyreturn([] { boxmsg("Once more."); });
    float x, y;
    ASSERT_TRUE(areacentre(1, &x, &y));
    MainEvent(0, 0);
    click(x, y);
    boxmsg("Once more.");

    for (int k : {13, 27, 282 + 2, 282 + 3}) {  // Return, Esc, F3, F4
        typekey(k, k < 256 ? k : 0);
        boxmsgtext("Chronicle", "A long text that %s.", "wraps");
    }
    EXPECT_EQ(std::string(window[0].title), "Chronicle");
}

TEST_F(DialogTest, ConfirmationAnswers) {
    answerbyreturn([] { EXPECT_EQ(confirmchoice("Disband the army?"), 1); });
    float yx, yy, cx, cy;
    ASSERT_TRUE(areacentre(1, &yx, &yy));
    ASSERT_TRUE(areacentre(2, &cx, &cy));
    EXPECT_EQ(std::string(window[0].title), "Confirmation");
    struct cas {
        const char* what;
        int key;     // a key typed, 0 none
        float x, y;  // else a left click there
        i32 result;
    };
    const cas cases[] = {
        {"y", 'y', 0, 0, 1}, {"n", 'n', 0, 0, 0}, {"Esc", 27, 0, 0, 0}, {"Yes", 0, yx, yy, 1}, {"Cancel", 0, cx, cy, 0},
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.what);
        MainEvent(0, 0);
        if (c.key)
            typekey(c.key, c.key);
        else
            click(c.x, c.y);
        EXPECT_EQ(confirmchoice("Disband the army?"), c.result);
    }
    MainEvent(0, 0);
    click(yx, yy, 3);  // a right click on "Yes" is no answer
    later no(3, [] { typekey('n', 'n'); });
    EXPECT_EQ(confirmchoice("Disband the army?"), 0);
}

TEST_F(DialogTest, NumberInput) {
    struct cas {
        const char* typed;
        i32 result;
    };
    const cas cases[] = {{"12ab", 12}, {"", -2}, {"0", 0}, {"123456789", 1234567}};
    for (const cas& c : cases) {
        SCOPED_TRACE(c.typed);
        later typing(2, [&c] {
            typetext(c.typed);
            typekey(13, 13);
        });
        EXPECT_EQ(boxvalue("Gold", "How much gold?"), c.result);
    }
    float x, y;
    ASSERT_TRUE(areacentre(2, &x, &y));
    MainEvent(0, 0);
    later typing(2, [x, y] {
        typetext("5");
        click(x, y);
    });
    EXPECT_EQ(boxvalue("Gold", "How much gold?"), -1) << "Cancel";

    // The field has the focus from the first frame on; Esc cancels whether it is empty or holds
    // digits, and whatever else was typed in the same frame.
    for (const char* typed : {"", "42", "7\x1b"}) {
        SCOPED_TRACE(typed);
        later typing(2, [typed] {
            typetext(typed);
            typekey(27, 27);
        });
        EXPECT_EQ(boxvalue("Gold", "How much gold?"), -1) << "Esc";
        EXPECT_GE(activeinput, 0) << "the number field had the focus";
    }
}

TEST_F(DialogTest, TextInputKeepsItsLimitAndCancelEmptiesTheBuffer) {
    char buf[100] = "";
    {
        later typing(2, [] {
            // The key queue holds 50 codes a frame: the second half comes in a later frame than
            // the first, however slowly they come.
            typetext(std::string(25, 'a').c_str());
            waitinputtaken();
            typetext(std::string(25, 'a').c_str());
            typekey(13, 13);
        });
        EXPECT_EQ(inputbox("Name", buf, 100, 1), 1);
    }
    EXPECT_EQ(std::string(buf), std::string(41, 'a')) << "at most 41 bytes: 42 with the terminator";

    float x, y;
    ASSERT_TRUE(areacentre(2, &x, &y));
    MainEvent(0, 0);
    strcpy(buf, "Aldric");
    click(x, y);
    EXPECT_EQ(inputbox("Name", buf, 100, 1), 0);
    EXPECT_STREQ(buf, "") << "Cancel empties even a default text";

    MainEvent(0, 0);
    {
        later typing(2, [] {
            typekey(27, 27);  // Esc does nothing
            typetext("Bo");
            typekey(13, 13);
        });
        EXPECT_EQ(inputbox("Name", buf, 100, 0), 1);
    }
    EXPECT_STREQ(buf, "Bo");
    EXPECT_FALSE(areacentre(2, &x, &y)) << "no Cancel button without cancel";

    // The box's areas outlive the call: what the frames after it type goes into the box's own
    // field, never into the caller's buffer, which may be gone by then.
    typetext("zz");
    for (int f = 0; f < 3; f++) MainEvent(0, 0);
    EXPECT_STREQ(buf, "Bo");
}

TEST_F(DialogTest, TextInputBesideASprite) {
    char buf[20] = "";
    {
        later typing(2, [] {
            typetext("Moss");
            typekey(13, 13);
        });
        EXPECT_EQ(inputboxspr(27, 16, buf, 20, 1, "Name the %s", "river"), 1);
    }
    EXPECT_STREQ(buf, "Moss");
    EXPECT_EQ(std::string(window[0].title), "Name the river");
    bool sprite = false;
    for (i32 i = 0; i <= highestguiarea; i++) sprite |= guiarea[i].h > 0 && guiarea[i].sprfile == 27;
    EXPECT_TRUE(sprite);
}

TEST_F(DialogTest, ChoiceOfTwo) {
    struct cas {
        i32 cancel;
        int key;
        i32 result;
    };
    const cas cases[] = {{1, 'c', 1}, {1, 'l', 2}, {1, 27, 0}, {0, 'l', 2}};
    for (const cas& c : cases) {
        MainEvent(0, 0);
        typekey(c.key, c.key);
        EXPECT_EQ(choicebox2("Attack", "Charge", "Lure them out", c.cancel), c.result) << c.key;
    }
    float x, y;
    EXPECT_FALSE(areacentre(2, &x, &y)) << "no Cancel button without cancel";
    MainEvent(0, 0);
    typekey(27, 27);  // does nothing without cancel
    typekey('c', 'c');
    EXPECT_EQ(choicebox2("Attack", "Charge", "Lure them out", 0), 1);
    ASSERT_TRUE(areacentre(12, &x, &y));
    MainEvent(0, 0);
    click(x, y);
    EXPECT_EQ(choicebox2("Attack", "Charge", "Lure them out", 1), 2);
}

TEST_F(DialogTest, ColourPalette) {
    colorpalettebox();
    float x0, y0, x1, y1, cx, cy;
    ASSERT_TRUE(areacentre(100, &x0, &y0));
    ASSERT_TRUE(areacentre(243, &x1, &y1));
    ASSERT_TRUE(areacentre(2, &cx, &cy));
    EXPECT_LT(x0, x1);
    EXPECT_GT(y0, y1) << "row 0 at the top";
    struct cas {
        float x, y;
        i32 result;
        f32 r, g, b;
    };
    const cas cases[] = {{x0, y0, 1, 0, 0, 0.7f}, {x1, y1, 1, 1, 1, 0.3f}, {cx, cy, 0, -1, -1, -1}};
    for (const cas& c : cases) {
        f32 r = -1, g = -1, b = -1;
        ResetGUI();
        MainEvent(0, 0);
        click(c.x, c.y);
        EXPECT_EQ(choosecolor(&r, &g, &b), c.result);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(g, c.g);
        EXPECT_FLOAT_EQ(b, c.b);
    }
    f32 r, g, b;
    palettecolor(12 * 4 + 5, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 4.0f / 11);
    EXPECT_FLOAT_EQ(g, 5.0f / 11);
    EXPECT_FLOAT_EQ(b, 0.7f);
}

TEST_F(DialogTest, StatusBoxesPaceThemselves) {
    // A time of 0 shows the box for exactly one frame; that frame's length sets the pace below.
    u32 t = Timer();
    const i32 f2 = framecount;
    bulletin2(0, "%s", "x");
    EXPECT_EQ(framecount - f2, 1);
    const i32 frame = static_cast<i32>(Timer() - t);

    // A negative time shows a box only when a frame time (20 ms here) has passed since the last.
    t = Timer();
    const i32 f0 = framecount;
    for (int k = 0; k < 5; k++) bulletin2(-1, "Moving armies %d", k);
    const i32 took = static_cast<i32>(Timer() - t);
    EXPECT_LE(framecount - f0, 1 + took / 20)
        << "at most one box per frame time for a negative time, " << took << " ms";

    // A positive time keeps the box up, pumping frames: a wait of 20 frame lengths (at least
    // 300 ms) shows at least five, even if the frames come four times slower than the one above.
    const i32 wait = std::max(300, 20 * (frame + 16));
    t = Timer();
    const i32 f1 = framecount;
    bulletin2(wait, "Please wait for the %s", "ferry");
    EXPECT_GE(static_cast<i32>(Timer() - t), wait);
    EXPECT_GE(framecount - f1, 5) << "the box stays up, pumping frames (" << wait << " ms)";
}

}  // namespace
