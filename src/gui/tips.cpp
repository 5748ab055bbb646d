// The tips of the turn: one short hint about the controls or the rules, from a short table of
// common tips and a longer table of rarer ones. The tip is shown while computer players move, so
// the choice draws from the system generator and leaves the game's dice alone.
#include "gui/tips.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/short.h"

namespace {

// Picks a random hint from two fixed string tables and copies it into the caller's buffer. Each
// table closes with the entry "end", which marks where the tips stop and is not itself a tip.
// counttips measures both tables while compiling, and randomtip uses those counts as the bounds of
// its draws, so the tables can grow without a number being changed elsewhere. Beyond the constant
// tables, nothing is kept here between calls.
constexpr const char* commontip[] = {
    "Press '?' to view keyboard shortcuts. It can be used on the map screen and in battles.",
    "Press 'n' to go to the next commander with Action Points left.",
    "Use 'PgUp' & 'PgDn' or scroll wheel to zoom map.\nUse arrow keys or hold middle mouse button to scroll map.",
    "Use arrow keys or hold middle mouse button to scroll the battle view.",
    "Press '+' or '-' to scroll the battle log in order to read older battle events.",
    "Press 'space' to pause the battle replay and 'q' to quit the replay.",
    "Pressing 's' in battles will increase the speed, press 'n' for normal speed.",
    "Pause battle and right click on units to view their stats.",
    "Press 'Esc' to close windows.",
    "Right click on a ritual to read detailed information about it.",
    "Press alt-return (option-return) to switch between window and fullscreen mode.",
    "end",
};

// Commas separate the tips. Where a long tip runs over two source lines there is no comma between
// the two literals, so the compiler joins them into one entry. A comma added there would split the
// tip into two halves drawn separately, and a comma missing after a tip would glue it to the next
// one. New tips go before "end", because entries after it are not counted.
constexpr const char* raretip[] = {
    "Press 'm' to read the messages again.",
    "Use 'Ctrl' to select multiple commanders.",
    "Level 2 spell casters can cast one level 2 or two level 1 spells per combat round.",
    "Level 3 spell casters can cast one level 3, two level 2 or three level 1 spells per combat round.",
    "Some combat spells are slow to cast, meaning a full round a preparation is required before it can be cast in the "
    "following round.",
    "Spell casters usually find it difficult to cast spell when engaged in melee.",
    "An armor value of 3 reduces incoming damage with 2-3",
    "An armor value of 2 reduces incoming damage with 1-2",
    "An armor value of 1 reduces incoming damage with 0-1",
    "Standing on a normal high wall (fortification value 2) reduces incoming damage with 0-6 points.",
    "Standing on a normal low wall (fortification value 1) reduces incoming damage with 0-3 points.",
    "Standing on a high well fortified wall (fortification value 3) reduces incoming damage with 0-9 points.",
    "Archers standing on walls get +1 range, or +2 if it's a high wall.",
    "Archers only do half damage at ranges greater than half their maximum range.",
    "Siege weapons are only used when attacking or defending a fortification.",
    "Brigand Lairs spawn roaming brigands unless they are owned by a player.",
    "Graveyards and Haunted Cities spawn roaming undead unless they are owned by a player.",
    "Ancient Forests spawn roaming animals unless they are owned by a player.",
    "Some fire spells and monsters grants the ability to burn down forests.",
    "Certain fire beings burn down forests if they try to pass through.",
    "Certain places of power like the Pyramids are manifested on the void plane as well and horrors can take advantage "
    "of this to enter Orvande.",
    "Horrors belong to their own faction and will kill the independs of Orvande too if they get the chance.",
    "Demons and Devils belong to their own faction and will kill the independs of Orvande too if they get the chance.",
    "Standing on a frozen lake is dangerous as it can melt when the seasons change.",
    "Snow makes it cost 1 extra AP to move a square.",
    "Snow reduces gold income from settlements by half.",
    "Snow reduces fungus, herb and weed income by half.",
    "Herb income is increased during summer and fungus income is increased during autumn.",
    "The snowy north is difficult to traverse, but it is usually less well defended.",
    "Frost giants lower the temperature of their surroundings.",
    "An army of only fast units can use 4 AP per turn.",
    "Flying units only pay 1 AP to move one square regardless of terrain.",
    "An army of only giant sized units pay one AP less to enter a square with difficult terrain.",
    "If the infernal forces manage to bring down sinners to their citadels they can replenish their ranks of demons "
    "and devils.",
    "Living beings slain in Orvande often go to Hades where they will wander around as dispossessed spirits.",
    "Owning the King's Castle will increase the gold income of all your locations.",
    "A magic library can be used to level up certain mages of lower level than the library.",
    "A magic library can be used to learn new combat spells for the cost of some gold.",
    "Owning libraries and temples might enable the recruitment of new units.",
    "You can get rid of these tips by changing the settings.",
    "It is only possible to summon demons when you are in Orvande.",
    "Wraiths can enter Hades with spirits under his command.",
    "The cost of elemental pacts are halved on the elemental planes.",
    "The cost of elemental summonings are reduced if you cast them in one of the elemental citadels found on the "
    "elemental planes.",
    "The Nexus is connected to all the elemental planes as well as the void.",
    "Raising the dead causes insanity.",
    "Battle afflictions are usually permanent, but immortal units and units with regeneration will heal afflictions "
    "over time.",
    "A magic item which causes regeneration can also cure diseases and other battle afflictions over time.",
    "Monsters with regeneration might rise from the dead unless they are killed properly.",
    "Use scouts to see stealthy units and avoid getting ambushed.",
    "Invisible units can only be seen by units that have Spirit Sight.",
    "Assassins will do an assassination attempt before the regular battle starts, but only when attacking.",
    "Shapeshifters like werewolves and doppelgangers look like ordinary humans until you attack them.",
    "Magical resources can only be collected if you own the appropriate mage.",
    "Commanders that can collect a magic resource are show as blue in the recruitment list.",
    "Trading at overcost brings in twice as much goods, but at double the cost per unit.",
    "Crossbows can pierce armor better than bows, but need a round to reload.",
    "The Illusionist's magic mirrors will revert to ordinary mirrors once they have used up all the spells or images "
    "stored in them.",
    "Images from the Illusionist's magic mirrors will return to the mirror after the battle if they weren't killed.",
    "Tunneling monsters can bore pathways through rock and create permanent entrances to lower planes.",
    "Flying, climbing, and ethereal monsters are not hindered by walls.",
    "Some rituals can enchant walls with magic.",
    "Siege weapons and heavy infantry are useful in attacking fortifications.",
    "While risky, you can attempt to summon some monsters for less than the base price.",
    "The Capitol will send out troops to subjugate Orvande.",
    "A mine with a Dvala will send out Dwarven patrols.",
    "Some locations of power can change the very passing of seasons.",
    "Each demon lord has their own citadel of power.",
    "A moose can trample creatures smaller than itself.",
    "When ambushed your troops will be placed randomly along a path with enemies on the sides. This means that "
    "commanders usually located in the rear ranks might start close to the enemies instead.",
    "A mage with a wand will use the wand or cast a spell. A normal captain with a wand will always use the wand.",
    "Avoid troll woods unless you have a scout, there are often stealthy beings there.",
    "Empty old castles and temple ruins are not always empty. Remember to bring along a scout to see stealthy troops.",
    "I can be a good idea to buy iron if you get any trade points early on.",
    "Huge area spells like Blizzard can be very dangerous if your troops aren't cold resistant.",
    "Use the --help switch to list all possible command line switches.",
    "end",
};

// Entries before "end".
template <size_t N>
constexpr i32 counttips(const char* const (&t)[N]) {
    // The array comes in by reference so that N, its full size, is deduced; a plain pointer would
    // not match. The bound is tested before the entry is read, so a table without "end" stops at N
    // instead of reading past it. string_view compares the characters, where == on two char
    // pointers would compare addresses. Only an entry that is exactly "end" stops the count, not a
    // tip that merely contains the word.
    i32 n = 0;
    while (n < static_cast<i32>(N) && std::string_view(t[n]) != "end") n++;
    // The index of "end" equals the number of tips before it: commontip has "end" at index 11, so
    // the result is 11. A table starting with "end" would give 0 and leave nothing to draw from,
    // so each needs at least one tip.
    return n;
}

}  // namespace

// Works in two draws, first the table and then the entry in it, and copies the chosen text so that
// the caller owns its own version. A tip may contain a newline, as the one about zooming does, so
// the caller should be ready for more than one line of text.
i32 randomtip(char* buf, i32 n) {
    // A null buffer or a size below 1 returns 0 before anything is drawn or written. A result of 0
    // therefore does not prove that buf holds a terminated string. The check also keeps a negative
    // n from turning into a huge size in the cast below.
    if (!buf || n < 1) return 0;
    // Being constexpr, both counts are worked out by the compiler and the tables are not scanned
    // at run time. This requires the tables and counttips to stay constexpr as well.
    constexpr i32 commontips = counttips(commontip), raretips = counttips(raretip);
    // A first draw of 29 takes the common table, 30 the rare one. Only the chosen side of the
    // conditional runs, so a call makes exactly two draws. With 11 common tips sharing 30 percent,
    // each has a chance of about 2.7 percent, while a rare tip has less than 1 percent because its
    // table is much longer. The pointer refers to a constant string and must not be freed.
    const char* tip = realrand(100) < 30 ? commontip[realrand(commontips)] : raretip[realrand(raretips)];
    // The tip is passed as an argument to "%s", not as the format, so a percent sign in a future
    // tip is copied as it stands. A tip that is too long is cut: with n = 10, "Press 'Esc' to
    // close windows." becomes "Press 'Es". With n = 1 only the terminating zero is stored.
    snprintf(buf, static_cast<size_t>(n), "%s", tip);
    // Measures what was stored, because snprintf returns the length the whole text would have had.
    // In the case of n = 10 above, that would be 29, while the buffer holds 9 characters.
    return static_cast<i32>(strlen(buf));
}
