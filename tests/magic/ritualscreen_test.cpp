// The ritual screen in a window, driven by synthesised clicks: the sacrifice slider raises the
// cost shown, the repeat flag is set, a ritual is cast and charged exactly the cost shown, and
// the screen is saved as ritualscreen.png in the scratch directory.
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/scratch.h"
#include "gui/capture.h"
#include "gui/frame.h"
#include "magic/ritual.h"
#include "magic/screen/powerscreens.h"
#include "magic/screen/ritualscreen.h"
#include "png.h"
#include "world/army.h"
#include "world/descr.h"
#include "world/resources.h"
#include "world/rulesfixture.h"

namespace {

constexpr i32 P = 1;
constexpr i32 IMPS = 62;  // sacrifices 10, rfx_sacrifice 100, rfx_onplane 0

// The texts of the areas that report id, in drawing order.
std::vector<std::string> textsof(i32 id) {
    std::vector<std::string> t;
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].id == id && guiarea[i].h > 0 && guiarea[i].text[0]) t.emplace_back(guiarea[i].text);
    return t;
}
bool hastext(const char* text) {
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].h > 0 && strcmp(guiarea[i].text, text) == 0) return true;
    return false;
}
// The first area of the type (a box item type); false when none is drawn.
bool areaoftype(i32 type, guiarearec* out) {
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].h > 0 && guiarea[i].type == type) return *out = guiarea[i], true;
    return false;
}

// What the helper thread saw and did, read by the test after the screen closed.
struct seen {
    std::string cost100, costslid;  // the row's cost text at level 100 and after the slider
    bool slider = false, toggle = false, row = false, texts = false;
};

struct RitualScreenTest : RulesFixture {
    ScratchDir scratch;
    static void SetUpTestSuite() { startgui(); }
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        alarm(120);
        global_zoomfactor = 1.0f;
        freshframe(P);
    }
    void TearDown() override {
        alarm(0);
        RulesFixture::TearDown();
    }
};

TEST_F(RitualScreenTest, ASliderRepeatAndCastChargeTheCostShown) {
    const i32 cnr = addleader(addtype("Demonologist", 10, 0, 0, {{503, 1}}), P, 2, 2);
    snprintf(com[cnr].name, sizeof com[cnr].name, "Azrak");
    com[cnr].rituals[0] = IMPS;
    com[cnr].rituals[1] = 0;
    cult[P].res[RES_SACRIFICES] = 100;
    controller[P] = 0;
    RANDOMIZE(99);
    static seen s;
    s = seen{};
    {
        later driver(20, [] {
            // The frame loop lays the areas out afresh between frames: each look at them retries
            // until it finds the screen, so that a slow machine never sees the gap between two.
            s.texts = waituntil([] {
                return hastext("Sacrifice Level") && hastext("Rituals") && hastext("Level 1") &&
                       hastext("Repeat ritual") && hastext("Exit") && hastext("Imp Summoning");
            });
            std::vector<std::string> t;
            s.row = waituntil([&] { return (t = textsof(RITSCREEN_CASTABLE + IMPS)).size() >= 2; });
            if (s.row) s.cost100 = t[1];
            guiarearec a{};
            s.slider = waituntil([&] { return areaoftype(BOX_INTSLIDER, &a); });
            if (s.slider) click(a.x + 5 + (a.w - 10) * 0.8f, a.y + a.h / 2);
            waitinputtaken();
            waitframes(3);
            if (waituntil([&] { return (t = textsof(RITSCREEN_CASTABLE + IMPS)).size() >= 2 && t[1] != s.cost100; }))
                s.costslid = t[1];
            s.toggle = waituntil([&] { return areaoftype(BOX_TOGGLE, &a); });
            if (s.toggle) click(a.x + a.w / 2, a.y + a.h / 2);
            waitinputtaken();
            waitframes(3);
            float x, y;
            if (waituntil([&] { return areacentre(RITSCREEN_CASTABLE + IMPS, &x, &y); })) click(x, y);
            waitinputtaken();
            waitframes(10);
            captureframes = true;
            waitframes(2);
            captureframes = false;
            typekey(27, 27);
        });
        ritualscreen(cnr);
    }
    EXPECT_TRUE(s.texts) << "the headings, the level line, the row, the toggle and Exit";
    ASSERT_TRUE(s.row) << "the ritual can be cast here";
    EXPECT_TRUE(s.slider);
    EXPECT_TRUE(s.toggle);
    EXPECT_EQ(s.cost100, "10");
    const i32 shown = atoi(s.costslid.c_str());
    EXPECT_GT(shown, 10) << "the slider raised the sacrifice level";
    EXPECT_EQ(getresources(P, RES_SACRIFICES), 100 - shown) << "charged exactly the cost shown";
    EXPECT_EQ(com[cnr].repritual, IMPS) << "the repeat flag stores the ritual";
    EXPECT_EQ(com[cnr].replevel * 10 / 100, shown) << "and its level";
    EXPECT_GT(countunits(P, 2, 2) + countunits(17, 2, 2), 1) << "the imps came";

    // The screen as it was after the cast.
    ASSERT_EQ(capturedframe.size(), static_cast<size_t>(800 * 600 * 4));
    std::vector<u8> px(capturedframe.size());
    for (int y = 0; y < 600; y++)
        memcpy(&px[static_cast<size_t>(599 - y) * 3200], &capturedframe[static_cast<size_t>(y) * 3200], 3200);
    int lit = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i] > 100 || px[i + 1] > 100 || px[i + 2] > 100) lit++;
        px[i + 3] = 255;
    }
    EXPECT_GT(lit, 2000) << "the box is drawn";
    const std::filesystem::path root = scratchroot();
    std::filesystem::create_directories(root);
    EXPECT_EQ(write_png((root / "ritualscreen.png").string(), px.data(), 800, 600), 1);
}

// True when a drawn area shows the start of text (a long text is wrapped over several areas).
bool showsstartof(const std::string& text) {
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].h <= 0) continue;
        const size_t n = strlen(guiarea[i].text);
        if (n >= 20 && text.compare(0, n, guiarea[i].text) == 0) return true;
    }
    return false;
}

// A right click on the priests' "Ceremony of Mastery" button shows the ceremony's description.
TEST_F(RitualScreenTest, ARightClickOnACeremonyShowsItsDescription) {
    const i32 cnr = addleader(addtype("Bishop", 10, 0, 0, {{525, 1}}), P, 2, 2);
    controller[P] = 0;
    static bool button, shown, closed;
    static std::string wanted;
    button = shown = closed = false;
    wanted = descr[getdescr("Ceremony of Mastery (el)")];
    {
        later driver(20, [] {
            float x, y;
            button = waituntil([&] { return areacentre(17, &x, &y); });
            if (button) click(x, y, 3);
            waitinputtaken();
            shown = waituntil([] { return showsstartof(wanted); });
            waitframes(3);
            captureframes = true;
            waitframes(2);
            captureframes = false;
            typekey(13, 13);
            waitinputtaken();
            closed = waituntil([] { return areaof(17) >= 0 && !showsstartof(wanted); });
            typekey(27, 27);
        });
        spec_priest(cnr);
    }
    EXPECT_TRUE(button) << "the bishop's ceremony of mastery is offered";
    EXPECT_TRUE(shown) << "the box holds the text of \"Ceremony of Mastery (el)\"";
    EXPECT_TRUE(closed) << "Enter closes it and the priests' screen comes back";
    ASSERT_EQ(capturedframe.size(), static_cast<size_t>(800 * 600 * 4));
    std::vector<u8> px(capturedframe.size());
    for (int y = 0; y < 600; y++)
        memcpy(&px[static_cast<size_t>(599 - y) * 3200], &capturedframe[static_cast<size_t>(y) * 3200], 3200);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    const std::filesystem::path root = scratchroot();
    std::filesystem::create_directories(root);
    EXPECT_EQ(write_png((root / "ceremonydescr.png").string(), px.data(), 800, 600), 1);
}

}  // namespace
