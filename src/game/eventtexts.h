// The texts of the world events, one row per text; %s and %d stand for the names and numbers
// filled in when the event happens.
#pragma once

#include <array>
#include <string_view>

// Ties each world event's message to an enum value that is also its row in a constexpr table, so
// finding a text is a plain array access. A row is either sent as it stands or used as the format
// of an snprintf, so its placeholders and the arguments at the place of use must change together.
// Enum and table must keep the same order, which the compile-time check at the end can't verify:
// it only notices missing rows.
enum eventtext : int {
    EV_DEATHREALM_END,
    EV_DEATHREALM_START,
    // Has one %s, for the commander's name from fullcomname.
    EV_MONUMENT,
    EV_FORETELLING_START,
    // Has two %s, both for the same unit, so the caller passes the name twice.
    // EV_FORETELLING_UNRAVEL, the other outcome of the same draw, takes it once.
    EV_FORETELLING_VOIDED,
    // The longest text: it is over 512 characters even without the name, which is why
    // foretellingend formats into a buffer of 1024. A longer version must still fit there, or
    // snprintf cuts it.
    EV_FORETELLING_UNRAVEL,
    EV_TAINT_END,
    EV_TAINT_START,
    EV_HEATWAVE,
    EV_BUMPERHARVEST,
    EV_FUNGUSYEAR,
    // The %s takes the name of the terrain as it was before the impact.
    EV_METEOR,
    EV_DRAUGHT_END,
    EV_DRAUGHT_START,
    EV_EVILTIMES_END,
    EV_EVILTIMES_START,
    EV_INFERNOGATE,
    // This and the next three are handed to rider(), which also compares the value with EV_WAR and
    // EV_DEATH to choose the followers, so they decide more than the message.
    EV_PLAGUE,
    EV_WAR,
    EV_FAMINE,
    EV_DEATH,
    EV_APOCALYPSE,
    EV_MERCHANT,
    // The number of texts, 23 with the present list, and the size of the table. It must stay last,
    // so new events go in above it.
    EV_COUNT
};

// Rows are matched by position alone, and the comments naming them are not checked. An event added
// in the middle of the enum needs its row at the same place here, or the events after it show a
// neighbour's text.
inline constexpr std::array<std::string_view, EV_COUNT> eventtexts = {
    /* EV_DEATHREALM_END */
    "Hades has returned to normal alignment with Orvande. Dispossessed spirits are no longer able to cross the Veil "
    "between Life and Death.",
    /* EV_DEATHREALM_START */
    "Hades, the realm of the dead, has shifted unusually close to the realm of the living. Dispossessed spirits are "
    "likely to appear in places where there has been much death and the Veil between worlds has become thin. There is "
    "no telling how long this anomalous conjunction will last.",
    /* EV_MONUMENT */
    "It is said that %s has started to construct the Monument of Hades. A construction that will draw the spirits of "
    "Hades to it and empower them to kill the living beings of Orvande. This construction must be stopped if Orvande "
    "is to survive.",
    /* EV_FORETELLING_START */
    "%s of the Academy of Higher Magic and Elemental Powers has started a foretelling greater than all previous "
    "foretellings. Once completed the academy shall know everything that is going to happen in Orvande and will be "
    "able to guide it in the right direction, all for the brighter future of humankind.",
    /* EV_FORETELLING_VOIDED */
    "The Academy of Higher Magic and Elemental Powers is pleased to announce that the foretelling of %s has been "
    "completed. While successful the ritual had the unfortunate side effect of sucking %s into the void. But he has "
    "nothing to fear as he should know his future in great detail by now.",
    /* EV_FORETELLING_UNRAVEL */
    "The Academy of Higher Magic and Elemental Powers is pleased to announce that the foretelling of %s has been "
    "completed. While successful the ritual had the unfortunate side effect of letting a piece of Orvande unravel. The "
    "skillful mages managed to stabilize the academy by anchoring it to the void so the academy is safe. Anyone else "
    "nearby might want to move furter away as the unravelling could continue for a while. The foretelling hints at a "
    "very bright future for humankind, so there is no reason to worry for any negative long term effects of this "
    "experiment.",
    /* EV_TAINT_END */
    "The magic is no longer tainted and the horrors are no longer a major threat. Magic rituals can now be performed "
    "as usual.",
    /* EV_TAINT_START */
    "Horrors are drawing closer to our world and magic has become tainted. Performing any magical ritual is likely to "
    "attract horrors from the Void. Beware of using complex magic and stay away from places were the boundary between "
    "the worlds is thin.",
    /* EV_HEATWAVE */
    "A heat wave has struck the land and forest fires have started everywhere.",
    /* EV_BUMPERHARVEST */
    "Bumper Harvest. The harvest this year is exceptionally good. Income from all farms and hoburg villages is "
    "doubled.",
    /* EV_FUNGUSYEAR */
    "Fungus Year. Mushrooms and fungi seem to thrive and grow especially abundantly this autumn. All fungus income is "
    "doubled.",
    /* EV_METEOR */
    "A meteor has struck down in a %s, leaving only a smoking crater.",
    /* EV_DRAUGHT_END */
    "The draught is over.",
    /* EV_DRAUGHT_START */
    "A draught has struck Orvande. Income for all farms will be reduced this summer.",
    /* EV_EVILTIMES_END */
    "The Evil Times have come to an end.",
    /* EV_EVILTIMES_START */
    "Evil Times. There is a strong sense of evil all over the world of Orvande. Murderers, bandits and brigands are "
    "thriving.",
    /* EV_INFERNOGATE */
    "A mad cultist has found and opened an old gateway to Inferno in a small village. Orvande risks getting overrun by "
    "devils and demons if this gateway isn't closed again.",
    /* EV_PLAGUE */
    "The apocalypse is coming closer. Plague has come to Orvande.",
    /* EV_WAR */
    "The apocalypse is coming closer. War has come to Orvande.",
    /* EV_FAMINE */
    "The apocalypse is coming closer. Famine has come to Orvande.",
    /* EV_DEATH */
    "The apocalypse is coming closer. Death has come to Orvande.",
    /* EV_APOCALYPSE */
    "The apocalypse is here. Fires have started everywhere, plague is flourishing, swarms of scorpions and locusts are "
    "eating everything in their way, the bottomless pit is open.",
    /* EV_MERCHANT */
    "A wealthy merchant from a land across the sea is travelling through the country. He has recently come ashore in "
    "the west.",
};
// The second half does the work: if a row is missing, the array fills up with empty views at its
// end, so 22 rows for 23 events leave eventtexts[22] empty and the build stops. Too many rows
// don't compile anyway.
static_assert(eventtexts.size() == EV_COUNT && !eventtexts[EV_COUNT - 1].empty(), "one text per event");
