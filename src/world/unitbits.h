// The bits of the four 64-bit sets of units, monster types and items, and the experience levels.
// A set is (high word << 32) | low word; LO(n) is bit n of the low word, HI(n) bit n of the high.
#pragma once

#include "base/short.h"

constexpr u64 LO(int n) { return u64{1} << n; }
constexpr u64 HI(int n) { return u64{1} << (32 + n); }
constexpr u32 hiword(u64 v) { return static_cast<u32>(v >> 32); }
constexpr u32 loword(u64 v) { return static_cast<u32>(v); }
constexpr u64 words2set(u32 hi, u32 lo) { return (u64{hi} << 32) | lo; }

inline constexpr i32 xplevel_xp[5] = {0, 20, 60, 120, 200};

// Afflictions.
inline constexpr u64 AFF_DISEASE = LO(0);
inline constexpr u64 AFF_CURSE = LO(1);
inline constexpr u64 AFF_DECAY = LO(2);
inline constexpr u64 AFF_SLEEP = LO(3);
inline constexpr u64 AFF_PARALYSIS = LO(4);
inline constexpr u64 AFF_BURNING = LO(5);
inline constexpr u64 AFF_STUN = LO(6);
inline constexpr u64 AFF_EARTHGRIP = LO(8);
inline constexpr u64 AFF_ENTANGLED = LO(9);
inline constexpr u64 AFF_ICEPRISON = LO(10);
inline constexpr u64 AFF_WEAKNESS = LO(11);
inline constexpr u64 AFF_TREE = LO(12);
inline constexpr u64 AFF_INSANEFIT = LO(13);
inline constexpr u64 AFF_HORRORMARKED = LO(14);       // marked by the horrors
inline constexpr u64 AFF_HORRORMARKEDTWICE = LO(15);  // marked strongly (called ten times as often)
inline constexpr u64 AFF_HORRORMARK = AFF_HORRORMARKED | AFF_HORRORMARKEDTWICE;
inline constexpr u64 AFF_NOACTION = LO(16);  // takes no action in this round of the battle
inline constexpr u64 AFF_TEMPORARY = LO(17);
inline constexpr u64 AFF_CONFUSION = LO(18);
inline constexpr u64 AFF_GOLD = LO(19);
inline constexpr u64 AFF_LOSTEYE = LO(20);        // the first eye lost
inline constexpr u64 AFF_LOSTSECONDEYE = LO(21);  // the second eye lost
inline constexpr u64 AFF_LOSTEYES = AFF_LOSTEYE | AFF_LOSTSECONDEYE;
inline constexpr u64 AFF_CHESTWOUND = LO(22);
inline constexpr u64 AFF_NEVERHEALING = LO(23);
inline constexpr u64 AFF_BATTLEFRIGHT = LO(24);
inline constexpr u64 AFF_FEEBLEMINDED = LO(25);
inline constexpr u64 AFF_BLIND = LO(26);
inline constexpr u64 AFF_INSANITY = LO(27);
inline constexpr u64 AFF_GUARD = LO(28);  // the computer player's guard mark
inline constexpr u64 AFF_PANIC = LO(30);
inline constexpr u64 AFF_FEAR = LO(31);
inline constexpr u64 AFF_NET = HI(0);
// Changed side in the battle without a master: joins a commander of its new side afterwards.
inline constexpr u64 AFF_CHANGEDSIDE = HI(1);

// Benefits.
inline constexpr u64 BEN_INVULNERABLE = LO(0);
inline constexpr u64 BEN_ARMOR1 = LO(1);
inline constexpr u64 BEN_FIRERES = LO(2);
inline constexpr u64 BEN_COLDRES = LO(3);
inline constexpr u64 BEN_POISONRES = LO(4);
inline constexpr u64 BEN_SHOCKRES = LO(5);
inline constexpr u64 BEN_MR2 = LO(6);
inline constexpr u64 BEN_LUCK = LO(7);
inline constexpr u64 BEN_ETHEREAL = LO(8);
inline constexpr u64 BEN_STRENGTH2 = LO(9);
inline constexpr u64 BEN_FIRESHIELD = LO(10);
inline constexpr u64 BEN_AIRSHIELD = LO(11);
inline constexpr u64 BEN_REGENERATION = LO(12);
inline constexpr u64 BEN_AWE = LO(13);
inline constexpr u64 BEN_COMMANDMISSILES = LO(14);
inline constexpr u64 BEN_BERSERK = LO(15);
inline constexpr u64 BEN_BLESSING = LO(16);
inline constexpr u64 BEN_ARMOR2 = LO(17);
inline constexpr u64 BEN_PIERCERES = LO(18);
inline constexpr u64 BEN_SLASHRES = LO(19);
inline constexpr u64 BEN_BLUNTRES = LO(20);
inline constexpr u64 BEN_DISPLACEMENT = LO(21);
inline constexpr u64 BEN_MUNDANEINVULNERABLE1 = LO(22);  // either bit gives non-magical invulnerability
inline constexpr u64 BEN_MUNDANEINVULNERABLE2 = LO(24);
inline constexpr u64 BEN_MUNDANEINVULNERABLE = BEN_MUNDANEINVULNERABLE1 | BEN_MUNDANEINVULNERABLE2;
inline constexpr u64 BEN_SWAMPSOUL = LO(23);
inline constexpr u64 BEN_VISITINGHADES = LO(25);
inline constexpr u64 BEN_TWICEBORN = LO(26);
inline constexpr u64 BEN_TWICEBORNGHOST = LO(27);
inline constexpr u64 BEN_SIMULACRUM = LO(28);
inline constexpr u64 BEN_BOUNDTOVESSEL = LO(29);

// Abilities (the ability set of a type, item or unit).
inline constexpr u64 RES_FIREIMMUNE = LO(0);
inline constexpr u64 RES_COLDIMMUNE = LO(1);
inline constexpr u64 RES_POISONIMMUNE = LO(2);
inline constexpr u64 RES_HUMANOIDLO = LO(3);  // humanoid together with RES_HUMANOID
inline constexpr u64 RES_UNDEAD = LO(4);
inline constexpr u64 RES_SPIRITSIGHT = LO(5);
inline constexpr u64 RES_SLEEPIMMUNE = LO(6);
inline constexpr u64 RES_CHARMIMMUNE = LO(7);
inline constexpr u64 RES_NEVERHEALS = LO(8);
inline constexpr u64 RES_FASTHEAL = LO(9);
inline constexpr u64 RES_REGENERATION = LO(10);
inline constexpr u64 RES_ANIMAL = LO(11);
inline constexpr u64 RES_TINY = LO(12);
inline constexpr u64 RES_SMALL = LO(13);  // small: a small corpse, rises as a Little Ghoul
inline constexpr u64 RES_SACRED = LO(14);
inline constexpr u64 RES_SHOCKIMMUNE = LO(15);
inline constexpr u64 RES_ACUTESENSES = LO(16);
inline constexpr u64 RES_STEALTH = LO(17);
inline constexpr u64 RES_DISEASEIMMUNE = LO(18);
inline constexpr u64 RES_COMBATCASTER = LO(19);
inline constexpr u64 RES_IMMORTAL = LO(20);
inline constexpr u64 RES_INVISIBLE = LO(22);
inline constexpr u64 RES_BLUNTRES = LO(23);
inline constexpr u64 RES_SLASHRES = LO(24);
inline constexpr u64 RES_PIERCERES = LO(25);
inline constexpr u64 RES_ETHEREAL = LO(26);
inline constexpr u64 RES_SHIELD = LO(27);
inline constexpr u64 RES_LARGESHIELD = LO(28);
inline constexpr u64 RES_FEAR = LO(29);
inline constexpr u64 RES_BADSIGHT = LO(30);
inline constexpr u64 RES_DISEASEAURA = LO(31);
inline constexpr u64 RES_INVULNERABLE = HI(0);
inline constexpr u64 RES_DEMON = HI(1);
inline constexpr u64 RES_NONCOMBATANT = HI(2);
inline constexpr u64 RES_HUMANOID = HI(3);
inline constexpr u64 RES_LARGEBODY = HI(4);  // carries a weapon only (in the first item slot)
inline constexpr u64 RES_FEMALE = HI(6);     // female: commanders of the type take the female name lists
// No unit that changed side joins it after a battle (scouts, imps, messengers).
inline constexpr u64 RES_NOTAGALONG = HI(7);
inline constexpr u64 RES_EXTRALIFE = HI(5);
inline constexpr u64 RES_BERSERKER = HI(8);
inline constexpr u64 RES_PETRIFICATION = HI(9);
inline constexpr u64 RES_NOITEMS = HI(11);  // carries no items
inline constexpr u64 RES_FORESTSTEALTH = HI(12);
inline constexpr u64 RES_LIFELESS = HI(13);
inline constexpr u64 RES_CURSED = HI(14);   // on items: a cursed item
inline constexpr u64 RES_MOUNTED = HI(15);  // mounted: counts as having hands for items, but wears no boots
inline constexpr u64 RES_LUCK = HI(16);     // lucky: half the damaging strikes miss, as with the benefit
inline constexpr u64 RES_MUNDANEINVULNERABLE = HI(17);
inline constexpr u64 RES_UNSWALLOWABLE = HI(18);  // cannot be swallowed
inline constexpr u64 RES_BANISHEDAWAY = HI(19);   // banishment sends it away without destroying it
inline constexpr u64 RES_SIZE1 = HI(20);
inline constexpr u64 RES_SIZE2 = HI(21);
inline constexpr u64 RES_UNAGING = HI(22);
inline constexpr u64 RES_COLDBLOODED = HI(23);
inline constexpr u64 RES_SNOWSTEALTH = HI(24);
inline constexpr u64 RES_CLUMSY = HI(25);
inline constexpr u64 RES_NOZOC = HI(26);
inline constexpr u64 RES_GATE = HI(27);  // a gate: never decides who won a battle
// The type's own set moves it in the deployment order: +50 (slaves) and -50 (pikemen, triarii,
// gladiators) to its score.
inline constexpr u64 RES_DEPLOYFORWARD = HI(28);
inline constexpr u64 RES_DEPLOYBACK = HI(29);

// Movement types.
inline constexpr u64 MT_FLYING = LO(0);
inline constexpr u64 MT_GIANT = LO(1);
inline constexpr u64 MT_IMMOBILE = LO(2);
inline constexpr u64 MT_SLOW = LO(3);
inline constexpr u64 MT_FAST = LO(4);
inline constexpr u64 MT_SWAMP = LO(5);
inline constexpr u64 MT_AMPHIBIOUS = LO(6);
inline constexpr u64 MT_FLOATING = LO(7);
inline constexpr u64 MT_MOUNTAIN = LO(8);
inline constexpr u64 MT_AQUATIC = LO(9);
// Terrain tastes of the wandering independents: a type loves or likes the kind of square.
inline constexpr u64 MT_LOVESSWAMP = LO(10);
inline constexpr u64 MT_LIKESSWAMP = LO(11);
inline constexpr u64 MT_LOVESDESERT = LO(12);
inline constexpr u64 MT_LIKESDESERT = LO(13);
inline constexpr u64 MT_LOVESDEADWOOD = LO(14);
inline constexpr u64 MT_LIKESDEADWOOD = LO(15);
inline constexpr u64 MT_LOVESMOUNTAINS = LO(16);
inline constexpr u64 MT_LIKESMOUNTAINS = LO(17);
inline constexpr u64 MT_LOVESJUNGLE = LO(18);
inline constexpr u64 MT_LIKESJUNGLE = LO(19);
inline constexpr u64 MT_LOVESGOLD = LO(20);
inline constexpr u64 MT_LIKESGOLD = LO(21);
inline constexpr u64 MT_LIKESPREY = LO(22);  // squares with living, not mindless units of another team
inline constexpr u64 MT_LOVESFOREST = LO(23);
inline constexpr u64 MT_LIKESFOREST = LO(24);
inline constexpr u64 MT_STUPID = LO(25);
inline constexpr u64 MT_LOVESTEMPLES = LO(26);
inline constexpr u64 MT_LIKESTEMPLES = LO(27);
inline constexpr u64 MT_LOVESCOAST = LO(28);
inline constexpr u64 MT_LOVESSOUTH = LO(30);
inline constexpr u64 MT_LIKESSOUTH = LO(31);
inline constexpr u64 MT_RANDOMMOVER = LO(29);
inline constexpr u64 MT_PASSWALL = HI(0);
inline constexpr u64 MT_BATTLEFAST = HI(1);
inline constexpr u64 MT_WALLCLIMB = HI(2);
inline constexpr u64 MT_STATIONARY = HI(3);
inline constexpr u64 MT_SNOWMOVE = HI(5);
inline constexpr u64 MT_NOTERRAINCOST = HI(7);
inline constexpr u64 MT_BATTLESLOW = HI(8);
inline constexpr u64 MT_TUNNELING = HI(10);
inline constexpr u64 MT_LOVESSETTLEMENTS = HI(6);  // settlements that can be ruined
inline constexpr u64 MT_LIKESARMIES = HI(9);       // squares with an army of another team
inline constexpr u64 MT_LOVESNORTH = HI(11);
inline constexpr u64 MT_LOVESGATEWAYS = HI(12);
inline constexpr u64 MT_LIKESVOID = HI(13);
