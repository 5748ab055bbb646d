// Plurals of monster names, first rule first.
#include <gtest/gtest.h>

#include "ui/plural.h"

namespace {

TEST(Plural, RulesInOrder) {
    struct Case {
        // Only 1 keeps the singular here; 0 takes the plural like 2 or 3, as the "Childs of Aella"
        // row expects.
        i32 n;
        const char* name;
        const char* want;
    } cases[] = {
        {1, "Wolf", "Wolf"},
        {2, "Wolf", "Wolves"},
        {0, "Child of Aella", "Childs of Aella"},  // only a longer name ending in "Child" turns
        {3, "Queen of the Sea", "Queens of the Sea"},
        {2, "Priest of the Bloody Mother", "Priests of the Bloody Mother"},
        {2, "Shaman", "Shamans"},
        {2, "Moose", "Moose"},
        {2, "Batab", "Batabob"},
        {2, "Ah K'in", "Ah K'inob"},
        {2, "...", "..."},
        {2, "Soulless", "Soulless"},
        {2, "Sorceress", "Sorceresses"},
        {2, "Magma Child", "Magma Children"},
        {2, "Spearman", "Spearmen"},
        {2, "Insane Fisherman", "Insane Fishermen"},
        {2, "Scorpion Man", "Scorpion Men"},
        {2, "Monkey", "Monkeys"},
        {2, "Harpy", "Harpies"},
        {2, "Witch", "Witches"},
        {2, "Hero", "Heroes"},
        {2, "Longdead", "Longdeads"},
        {2, "Demonic Locust", "Demonic Locusts"},
        {2, "Crows", "Crows"},
        {2, "Ent", "Ents"},
        {2, "y", "ys"},
    };
    // plural() is passed no size, so this must hold the longest result the last check expects: 79
    // characters and the terminator.
    char out[80];
    // The returned pointer is compared, not out itself; the name tells which row failed.
    for (const Case& c : cases) EXPECT_STREQ(plural(c.n, c.name, out), c.want) << c.name;
    char longname[100];
    memset(longname, 'a', 99);
    // memset writes no terminator, and plural() and strlen need one.
    longname[99] = 0;
    // 99 letters with any ending would overrun out, so the result must be cut to 79.
    EXPECT_EQ(strlen(plural(2, longname, out)), 79u);
}

}  // namespace
