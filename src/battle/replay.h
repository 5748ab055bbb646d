// Battle replay files: the starting position of a battle right after deployment (units,
// commanders, the square, the enchantments and the seed), from which the battle is fought again.
// A replay file comes from outside (messages, the network) and is checked whole before anything
// of the running game is touched.
#pragma once

#include <vector>

#include "base/short.h"

inline constexpr i32 REPLAY_MAGIC = 0x775615;
inline constexpr i32 REPLAY_VERSION = 167;
inline constexpr i32 REPLAY_MAXBYTES = 16 << 20;  // no replay of a possible battle comes near this

// Writes the battle just deployed; 1 written, 0 not (pad mode, or the file could not be made).
i32 savefight(const char* path);
// Fights the battle of a replay file again, shown when show is 1 (and a display is there), and
// puts the world back as it was: units, commanders, enchantments, the square, the season. On a
// file it refuses, 0 with the reason in err and nothing changed; else 1.
i32 replayfight(const char* path, i32 show, char* err, i32 errlen);
// The player's replay of a report: replayfight shown; a refused file is reported to the player.
i32 loadandshowfight(const char* path);
// Reads just the header: seed and square; 0 when the file is no replay.
i32 replayheader(const char* path, i32* seed, i32* x, i32* y);
// Digest of the units the last savefight wrote or the last replay read, as they stand now (taken
// right after fightthefight): alive, hit points, place, type, owner, conditions, experience.
u32 fightdigest();
// fightdigest and fight_winner of the last replay, taken right after its fight.
extern u32 replaydigest;
extern i32 replaywinner;
// The units that digest covers.
const std::vector<i32>& replayunits();
// Called by the battle driver with a report's replay bytes, right after the report's message was
// posted; unset: the bytes are dropped. len 0 means the report has no replay.
extern void (*battle_attachreplay)(i32 to, const u8* bytes, i32 len);
