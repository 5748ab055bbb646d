// The wiring of the layers: start-up sets every hook of the lower layers, so no screen, rule or
// generator silently loses a call into the subsystems above it.
#include <gtest/gtest.h>

#include "game/layers.h"
#include "gui/hooks.h"
#include "world/hooks.h"
#include "world/worldrec.h"
#include "worldgen/hooks.h"

TEST(Layers, ConnectingSetsEveryHook) {
    guihooks = {};
    worldhooks = {};
    worldgenhooks = {};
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
        reinterpret_cast<const void*>(guihooks.drawftexts),
        reinterpret_cast<const void*>(guihooks.moveftexts),
        reinterpret_cast<const void*>(guihooks.translateftexts),
        reinterpret_cast<const void*>(guihooks.highestplane),
        reinterpret_cast<const void*>(guihooks.planerect),
        reinterpret_cast<const void*>(guihooks.planeknown),
        reinterpret_cast<const void*>(guihooks.validateground),
        reinterpret_cast<const void*>(initworldhook),
        reinterpret_cast<const void*>(worldhooks.hit),
        reinterpret_cast<const void*>(worldhooks.hit2),
        reinterpret_cast<const void*>(worldhooks.battleleadership),
        reinterpret_cast<const void*>(worldhooks.battlementrange),
        reinterpret_cast<const void*>(worldhooks.weaponrange),
        reinterpret_cast<const void*>(worldhooks.getattack),
        reinterpret_cast<const void*>(worldhooks.figuresize),
        reinterpret_cast<const void*>(worldhooks.manstrength),
        reinterpret_cast<const void*>(worldhooks.ritualpower),
        reinterpret_cast<const void*>(worldhooks.squareenchantments),
        reinterpret_cast<const void*>(worldhooks.closestsecondsun),
        reinterpret_cast<const void*>(worldhooks.resetmonstercaches),
        reinterpret_cast<const void*>(worldgenhooks.waytogo),
        reinterpret_cast<const void*>(worldgenhooks.alterterrainonserver),
        reinterpret_cast<const void*>(worldgenhooks.sendalteredsquaretoserver),
    };
    for (std::size_t i = 0; i < std::size(hooks); i++) EXPECT_NE(hooks[i], nullptr) << "hook " << i;
    // Every field of the three records is in the list above.
    static_assert(sizeof(guihookrec) == 14 * sizeof(void*));
    static_assert(sizeof(worldhookrec) == 12 * sizeof(void*));
    static_assert(sizeof(worldgenhookrec) == 3 * sizeof(void*));
}
