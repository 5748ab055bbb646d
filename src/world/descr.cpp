// The description table and its look-ups. So far it holds the societies of world creation.
#include "world/descr.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// clang-format off
const char* const descr[] = {
    "No description",
    ":Random",
    "The era of the world is left to chance: when the world is made it becomes one of the Dark Ages, "
    "Agricultural, Empire, Fallen Empire, Monarchy or the Dawn of a New Empire.",
    ":Dark Ages",
    "An age of fear has fallen over Orvande. Villages are few and towns fewer still, few towers watch "
    "the roads, and marshes, dead woods and ancient forests have crept over the land. Wild monsters "
    "roam in greater numbers than in any other age, but the bandits have little left to rob. Ruins of "
    "older days and places of power are common, gold mines are often found, and the libraries of the "
    "learned are rare.",
    ":Agricultural",
    "Orvande is a land of farmers. Hamlets and villages are everywhere, though large towns are rare, "
    "and the roads between them swarm with bandits. Few gold mines are worked and libraries are "
    "uncommon.",
    ":Empire",
    "An empire rules Orvande from its great Capitolium. Towns are many and large, the marshes and the "
    "ancient forests have been cleared, and the imperial roads are safe: wild monsters and bandits "
    "are far fewer than in other ages. Few towers are needed, but the graveyards fill.",
    ":Fallen Empire",
    "The empire has fallen and its Capitolium is haunted. Old battlefields, graveyards and the ruins "
    "of temples are everywhere, dead woods spread and the villages that are left are few. Bandits "
    "prey on the survivors, fewer mines are worked, and rare places of power are common.",
    ":Monarchy",
    "Kings rule Orvande from their castles. Towers guard the land, mines are many, and libraries "
    "flourish under royal patronage. Wild monsters are somewhat more common than in times of peace.",
    ":Dawn of a New Empire",
    "A new empire is rising around its capital. Towns grow, ancient forests are cut down, libraries "
    "are founded, and wild monsters and bandits retreat before the new order.",
    ":end",
};
// clang-format on

i32 getdescr(const char* key) {
    for (i32 i = 0; strcmp(descr[i], ":end") != 0; i++) {
        if (descr[i][0] != ':' || strcasecmp(descr[i] + 1, key) != 0) continue;
        while (descr[i][0] == ':') {
            if (strcmp(descr[i], ":end") == 0) return 0;
            i++;
        }
        return i;
    }
    return 0;
}

i32 getdescr2(const char* a, const char* b) {
    char key[200];
    snprintf(key, sizeof key, "%s %s", a, b);
    return getdescr(key);
}
