// The description texts of the built-in classes, shown by the class chooser's "<info>".
#include <array>

#include "world/classes.h"

namespace {

// clang-format off
constexpr std::array<const char*, 24> classdescrs = {
    /*  0 */ "",
    /*  1 */ "The Baron rules from a stone castle among farms and hamlets, and his wealth comes from the land: "
             "his gold and iron incomes are a quarter higher than those of other lords, and he may hold more of "
             "the countryside around him than most.\n\n"
             "He starts with a High Lord at his side, spearmen, longbowmen and a troop of cavalry. His strength is "
             "an honest army of men, well paid and well led; heroes and assassins will offer him their services. "
             "What he lacks in sorcery he must buy with coin.",
    /*  2 */ "The Necromancer holds court in a dark citadel where the gallows are never empty. Every corpse on "
             "the battlefield is a recruit to him, and his rituals raise the dead in ever greater numbers as his "
             "learning grows.\n\n"
             "He begins with spearmen, archers and an apprentice of his art. The living soldiers will not last; "
             "the armies of bone that follow them will. Keep the graveyards full and the Necromancer never runs "
             "short of men.",
    /*  3 */ "The Demonologist bargains with the powers below from a fortified citadel. His rituals open gates "
             "to the hells, and the creatures that come through serve him for as long as his will holds them.\n\n"
             "He starts with swordsmen, crossbowmen and a cultist. Sacrifices feed his summonings, so he is "
             "never far from a temple or a village he can bleed. A careless Demonologist is devoured by his own "
             "servants; a careful one commands legions.",
    /*  4 */ "The Witch lives in a lonely tower at the edge of the swamps and trades in fungus, herbs and curses. "
             "Her world always holds the swamp she needs, and the Androphag tribes who serve her are fierce and "
             "hungry.\n\n"
             "She begins with Androphag spearmen, archers, a rider and her apprentice. Her magic poisons, "
             "enfeebles and transforms; her enemies seldom see the blow that kills them.",
    /*  5 */ "The High Priestess of Ba'al keeps a temple of blood beside a village of the faithful. She thrives in "
             "the hot south and dislikes the cold north; assassins are hers to hire in plenty.\n\n"
             "Ba'alite spearmen and archers march behind a hierodule of the temple. Her power grows with every "
             "sacrifice, and her priests spread the cult through every town she takes.",
    /*  6 */ "The Bakemono Sorceror rules a mountain stronghold above a coal mine, master of a teeming horde of "
             "small, cruel warriors. The northern mountains suit him well.\n\n"
             "He starts with Bakemono spearmen, sho and bowmen under a Bakemono General. Each of them is weak; "
             "together they are many, and the sorcerors and shamans of the tribe make them more.",
    /*  7 */ "The Barbarian Leader rules a camp of tents and fires, and he lives by the axe. Herbs and the old "
             "spirits are his magic; heroes flock to his banner.\n\n"
             "He starts with a great warband of barbarian warriors, bowmen and riders under a mounted chief, "
             "and a totem of the tribe's spirits. No other warlord can field so many fighters in the first "
             "months; he must win before the sorcerors grow strong.",
    /*  8 */ "The Senator governs from a fortified outpost beside a prosperous town. Trade and taxes are his "
             "weapons: his gold and trade incomes are half again those of other lords, and his towns count as "
             "citadels.\n\n"
             "He begins with hastati, velites and principes under a centurion, the ordered ranks of the legion. "
             "The serpent priests of the temples serve him, and sages offer their counsel more often than to "
             "anyone else.",
    /*  9 */ "The King of the Deep rules the Pale Ones from a huge cave far below the light. His people shun the "
             "sun and know the ways under the earth better than any other.\n\n"
             "He starts with pale one soldiers, common pale ones and an earth reader. He has no gifts of income "
             "or trade; his strength is the underworld itself, where few enemies dare to follow him.",
    /* 10 */ "The Druid keeps a hut in the ancient forests, and the world always holds the ancient woods he "
             "needs. The beasts and spirits of the forest answer his summons, and herbs are his to gather in "
             "plenty.\n\n"
             "He starts with barechested warriors, slingers and a scout, and his apprentice. His army grows as "
             "the forest grows; burn the forests and the Druid is lost.",
    /* 11 */ "The Burgmeister rules a fortified Hoburg, a town of small folk behind strong walls, among their "
             "villages and farms. The Hoburgs need ancient forest nearby, and they dislike the north.\n\n"
             "He begins with defenders, soldiers and crossbowmen of the Hoburg under a Hogmeister. His "
             "horologists build clockwork wonders, and his horticulturists make the land bloom.",
    /* 12 */ "The Warlock commands the four elements from a tower built where their powers meet. The gems of his "
             "citadel decide which element is his: a warlock of fire, of water, of air or of earth leads the "
             "army.\n\n"
             "He starts with spearmen, archers and an apprentice. Gems are the fuel of his magic, and elementals "
             "the core of his armies once his learning has grown.",
    /* 13 */ "The Priest King rules a temple city deep in the southern jungles, where the gods demand blood and "
             "the priests give it gladly. He dislikes the frozen north.\n\n"
             "He starts with jungle warriors and tribal warriors under a tribal king. The nahuallis of his "
             "temples change their shapes and walk as beasts.",
    /* 14 */ "The Troll King lairs in a troll pit with a rabble of goblins. His world always holds the ancient "
             "forests his kin come from; fungus is his food and his pit counts as a citadel of his kind.\n\n"
             "He starts with only ten goblins, but trolls are hard to kill and quick to heal. He is strong in "
             "the north and weak in the south.",
    /* 15 */ "The Enchanter works in a crystal tower above a coal mine, binding spells into iron and gems. He "
             "needs much iron, and keeps it rather than trading it away.\n\n"
             "He starts with swordsmen, crossbowmen and an apprentice. His enchanted arms and guardians make a "
             "small army worth a large one.",
    /* 16 */ "The Elder Beholder broods in a cave of many eyes, served by dwarves, goblins, spiders and beasts it "
             "has bent to its will. It is a class of the computer players only, and only of the stronger "
             "ones.\n\n"
             "Its gaze charms and destroys; its servants are a strange and unreliable crowd, but the Beholder "
             "itself is a terror on the battlefield.",
    /* 17 */ "The Archmage holds an academy of higher magic among farms and hamlets. Only the stronger computer "
             "players take up this class.\n\n"
             "He starts with spearmen, swordsmen, archers and a captain. His wizards learn faster than any "
             "others, and his rituals reach every school of magic.",
    /* 18 */ "The Goblin King rules a troll pit over a coal mine with thirty goblins and more to come. Only the "
             "weaker computer players take up this class.\n\n"
             "His armies are many and cheap. He likes the north and hates the south; troll and goblin shamans "
             "are his priests.",
    /* 19 */ "The High Cultist keeps a deserted port on the coast, where the things of the deep come up at night. "
             "Teams that hold a High Cultist start near the sea.\n\n"
             "He starts with spearmen, crossbowmen and a cultist of the deep. The sea is his ally: its creatures "
             "come at his call, and the drowned serve him.",
    /* 20 */ "The Dwarf Queen rules a dwarven city under the northern mountains. Her mines count as citadels, but "
             "every square she owns costs her a little; iron is the blood of her people.\n\n"
             "She starts as a young dvala with dwarves, dwarf workers and a commander. Her armies are slow and "
             "very hard to break.",
    /* 21 */ "The Arch Bishop speaks with the Voice of El from a temple among farms and hamlets. The church of El "
             "serves him: bishops, priests and the holy orders.\n\n"
             "He starts with halberdiers, spearmen and a bishop. The faithful pay tithes, and the holy may call "
             "upon the seals of the apocalypse when all else fails.",
    /* 22 */ "The Illusionist dwells in a crystal palace where nothing is what it seems. He keeps gold in reserve "
             "and prefers the warm south.\n\n"
             "He starts with spearmen, archers and an apprentice. His armies of phantoms cost little and "
             "frighten much; the real soldiers behind them win the day.",
    /* 23 */ "The Markgraf rules a fortified Hoburg of the Hobmark among its villages and farms, and his world "
             "always holds an old castle ruin, where the Hobmark's founders fell. He dislikes the north.\n\n"
             "He begins with Hobmark defenders, soldiers and crossbowmen under a nekromant. The nekromants of "
             "the Hobmark raise the dead of the little folk to fight again.",
};
// clang-format on

}  // namespace

// Looks the text up by position: the class number is the index, so the strings must stand in the
// same order as the rows of classrows in classes.cpp. Nothing compares names, and a text inserted
// in the middle would shift the descriptions of the classes after it. initclasses asks for one
// text per row and copies it into the class record with snprintf, which is why a number without a
// text is answered with an empty string and not with null.
const char* classdescription(i32 cls) {
    // The array has 24 entries, so 0 to 23 pass. The "end" row of classrows is number 24 and
    // initclasses asks for it too; 24 >= 24 sends it to the fallback instead of reading past the
    // array. A negative number is stopped by the first half of the test. The cast makes the
    // comparison signed on both sides, as size() is unsigned.
    if (cls < 0 || cls >= static_cast<i32>(classdescrs.size())) return "";
    // The result points at a string literal, which lives as long as the program, so the caller
    // neither frees nor changes it. The length 24 is written in the array's type: a further class
    // needs it raised along with its text, and a text left out would leave a null pointer in the
    // last entry, which must not reach the snprintf in initclasses. For example, 9 gives the text
    // of the King of the Deep.
    return classdescrs[cls];
}
