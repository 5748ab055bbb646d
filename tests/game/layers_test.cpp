// The wiring of the layers: start-up sets every hook of the lower layers, so no screen, rule or
// generator silently loses a call into the subsystems above it.
#include <gtest/gtest.h>

#include "game/layers.h"
#include "gui/hooks.h"
#include "world/rulehooks.h"
#include "world/worldrec.h"

TEST(Layers, ConnectingSetsEveryHook) {
    guihooks = {};
    worldhook = {};
    initworldhook = nullptr;
    connectlayers();
    const void* const hooks[] = {
        reinterpret_cast<const void*>(guihooks.activeplayer),
        reinterpret_cast<const void*>(guihooks.playercolour),
        reinterpret_cast<const void*>(guihooks.modicon),
        reinterpret_cast<const void*>(guihooks.drawmode),
        reinterpret_cast<const void*>(guihooks.drawmapchits),
        reinterpret_cast<const void*>(guihooks.mapsquareat),
        reinterpret_cast<const void*>(guihooks.flushviews),
        reinterpret_cast<const void*>(guihooks.drawsbehind),
        reinterpret_cast<const void*>(guihooks.keepmodewindow),
        reinterpret_cast<const void*>(guihooks.modeoverdraw),
        reinterpret_cast<const void*>(guihooks.modeframedone),
        reinterpret_cast<const void*>(guihooks.drawftexts),
        reinterpret_cast<const void*>(guihooks.moveftexts),
        reinterpret_cast<const void*>(guihooks.translateftexts),
        reinterpret_cast<const void*>(guihooks.highestplane),
        reinterpret_cast<const void*>(guihooks.planerect),
        reinterpret_cast<const void*>(guihooks.planeknown),
        reinterpret_cast<const void*>(guihooks.validateground),
        reinterpret_cast<const void*>(initworldhook),
        reinterpret_cast<const void*>(worldhook.hit),
        reinterpret_cast<const void*>(worldhook.hit2),
        reinterpret_cast<const void*>(worldhook.battleleadership),
        reinterpret_cast<const void*>(worldhook.battlementrange),
        reinterpret_cast<const void*>(worldhook.weaponrange),
        reinterpret_cast<const void*>(worldhook.getattack),
        reinterpret_cast<const void*>(worldhook.figuresize),
        reinterpret_cast<const void*>(worldhook.manstrength),
        reinterpret_cast<const void*>(worldhook.ritualpower),
        reinterpret_cast<const void*>(worldhook.countsquareench),
        reinterpret_cast<const void*>(worldhook.newench),
        reinterpret_cast<const void*>(worldhook.closestsecondsun),
        reinterpret_cast<const void*>(worldhook.resetmonstercaches),
        reinterpret_cast<const void*>(worldhook.waytogo),
        reinterpret_cast<const void*>(worldhook.sendalteredsquaretoserver),
        reinterpret_cast<const void*>(worldhook.terrreqok),
        reinterpret_cast<const void*>(worldhook.floodplane),
        reinterpret_cast<const void*>(worldhook.updateplanesknownby),
        reinterpret_cast<const void*>(worldhook.battlerunning),
        reinterpret_cast<const void*>(worldhook.battlewinner),
        reinterpret_cast<const void*>(worldhook.clearbattlewinner),
        reinterpret_cast<const void*>(worldhook.autorun),
        reinterpret_cast<const void*>(worldhook.spellentry),
        reinterpret_cast<const void*>(worldhook.squareextras),
        reinterpret_cast<const void*>(worldhook.planeshiftcom),
        reinterpret_cast<const void*>(worldhook.randomlocation2),
        reinterpret_cast<const void*>(worldhook.soundfx),
        reinterpret_cast<const void*>(worldhook.checkallench),
        reinterpret_cast<const void*>(worldhook.learnnewspell),
        reinterpret_cast<const void*>(worldhook.summonscene),
        reinterpret_cast<const void*>(worldhook.checkenchconq),
        reinterpret_cast<const void*>(worldhook.startviewmove),
        reinterpret_cast<const void*>(worldhook.endviewmove),
        reinterpret_cast<const void*>(worldhook.reducetown),
        reinterpret_cast<const void*>(worldhook.ssforestheart),
        reinterpret_cast<const void*>(worldhook.summonstr),
        reinterpret_cast<const void*>(worldhook.summoning),
        reinterpret_cast<const void*>(worldhook.clearmiucache),
        reinterpret_cast<const void*>(worldhook.founditem),
        reinterpret_cast<const void*>(worldhook.weaponhit),
        reinterpret_cast<const void*>(worldhook.gainxp),
        reinterpret_cast<const void*>(worldhook.growshrink),
        reinterpret_cast<const void*>(worldhook.removeben),
        reinterpret_cast<const void*>(worldhook.cureoneaff),
        reinterpret_cast<const void*>(worldhook.removetempeffects),
    };
    for (std::size_t i = 0; i < std::size(hooks); i++) EXPECT_NE(hooks[i], nullptr) << "hook " << i;
    // Left for the subsystems that own them (player messages, the network client): the rules give
    // their quiet answers until those register.
    const void* const later[] = {
        reinterpret_cast<const void*>(worldhook.newmessage),
        reinterpret_cast<const void*>(worldhook.sendmovetoserver),
    };
    (void)later;
    // Every field of the two records is in one of the lists above.
    static_assert(sizeof(guihookrec) == 18 * sizeof(void*));
    static_assert(sizeof(worldhooks) == 47 * sizeof(void*));
}
