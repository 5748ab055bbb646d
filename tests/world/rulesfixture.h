// Fixture for the world rules: the fixture units and world of unitfixture.h, the services of the
// higher layers registered, and a recorder for the player messages.
#pragma once

#include <string>
#include <vector>

#include "game/worldhooks.h"
#include "world/elimination.h"
#include "world/income.h"
#include "world/rulehooks.h"
#include "world/unithooks.h"
#include "world/state.h"
#include "world/unitfixture.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "worldgen/planeknown.h"

struct messagecall {
    i32 to;
    std::string title, text;
};
inline std::vector<messagecall> messages;

struct RulesFixture : UnitFixture {
    // Terrain rows a test writes: 240..249. While the test runs every row past the shipped ones (the
    // end row included) is a plain fixture row counted into the table.
    static constexpr i32 FIRSTTERR = 240;
    i32 savedhighestterr = 0;
    std::array<terrrec, MAXTERRAIN> savedterr{};

    void SetUp() override {
        UnitFixture::SetUp();
        registerworldhooks();
        messages.clear();
        worldhook.newmessage = [](i32, i32 to, i32, i32, i32, i32, const char* title, const char* text) {
            messages.push_back({to, title, text});
        };
        // The teleport service of the rituals, reduced to the move itself: plane shifting moves
        // units through it.
        unithook.teleportunit = [](i32 unr, i32 x, i32 y) {
            if (coord2plane(x, y) < 0) return;
            i32 ox = unit[unr].x, oy = unit[unr].y;
            unit[unr].x = x;
            unit[unr].y = y;
            calcarmyhere(ox, oy);
            calcarmyhere(x, y);
        };
        savedhighestterr = highestterr;
        savedterr = terrdata;
        for (i32 t = highestterr + 1; t < MAXTERRAIN; t++) testterrain(t);
        highestterr = MAXTERRAIN - 1;
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            for (i32& r : cult[p].res) r = 0;
            for (i32& r : cult[p].inccache) r = -1;
            cult[p].trade = 0;
            cult[p].overprice = 0;
            citadelx[p] = citadely[p] = -1;
        }
        memset(itemhere, -1, sizeof itemhere);
        event_bumperharvest = event_draught = event_eviltimes = event_fungusyear = 0;
        gameturn = 0;
        gamewinner = GAMEWINNER_NONE;
        usebattlereports = 0;
        world.commoncause = 0;
        updateplanesknownby(-1);
    }

    void TearDown() override {
        terrdata = savedterr;
        highestterr = savedhighestterr;
        gameturn = -1;
        UnitFixture::TearDown();
    }

    // A terrain row of the fixture, 240..249, yielding nothing and costing 1 unless set.
    static terrrec& testterrain(i32 t, u32 flags = 0, u32 flags2 = 0) {
        terrrec& r = terrdata[t];
        r = terrrec{};
        r.name = "fixture terrain";
        r.movecost = 1;
        r.flags = flags | TF_NOSPRITE;
        r.flags2 = flags2;
        return r;
    }

    // A commander with a fresh unit of the type as its body.
    i32 addleader(i32 type, i32 owner, i32 x, i32 y) { return addcommander(addunit(type, owner, x, y)); }
    // A unit of the type following commander c on c's square.
    static i32 addfollower(i32 type, i32 c) {
        i32 b = com[c].unr;
        i32 u = addunit(type, unit[b].owner, unit[b].x, unit[b].y);
        unit[u].following = c;
        return u;
    }
};
