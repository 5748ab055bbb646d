// Which rituals a commander knows: the start rituals, learning with a school level, the top-up
// for schools without a known ritual, and mastery into a stronger type. Every draw is from the
// table generator.
#pragma once

#include "base/short.h"
#include "magic/spell.h"

// Appends rnr to the known list (into the first entry below 1, a 0 after it when there is room);
// 1 written, 0 for cnr < 0 or a full list. Known rituals are not looked for.
i32 addknownrit(i32 cnr, i32 rnr);
// A random known ritual of the school and level (-1 any); -1 when 1,000 draws found none.
i32 getrandomknownrit(i32 cnr, i32 school, i32 level);
// The learning for reaching level in school: the level's mastery and with-level rituals, else one
// random learnable ritual of that level (10,000 draws), with its teach-next chain.
void leveluprituals(i32 cnr, i32 school, i32 level);
// Rituals for every school 501..544 the commander has but knows no ritual of.
void ensurerituals(i32 cnr);
// The unit's native level in every path, taken before a change of type.
struct pathlevels {
    i32 lvl[MAXPATH + 1];
};
pathlevels nativepathlevels(i32 unr);
// After a change of type: the spells of every path level gained since `before`, then the active
// spells checked against the new type.
void learngainedpaths(i32 unr, const pathlevels& before);
// Turns the unit into its mastered type (shift or tag); 1 done, 0 no mastered form.
i32 performmastery(i32 unr);
// The rituals of a new commander; the number learned (counted also when the list is full).
i32 getstartrituals(i32 cnr);
