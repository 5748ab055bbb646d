// Battle replays from outside (messages, the network): the reader refuses what it must, and a
// replay it takes is fought to the same end twice, in a world that holds no unit or commander of
// its own, which the replay must leave as it found it.
#include <cstdint>
#include <cstdlib>

#include "battle/replay.h"
#include "fuzz.h"
#include "fuzzworld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzzworld();
    const std::string path = fuzzfile("fight.vcr", data, size);
    char err[200];
    if (!replayfight(path.c_str(), 0, err, sizeof err)) return 0;
    const u32 digest = replaydigest;
    const i32 winner = replaywinner;
    if (highestunit != -1 || highestcommander != -1) abort();  // the world was not put back
    if (!replayfight(path.c_str(), 0, err, sizeof err)) abort();
    if (replaydigest != digest || replaywinner != winner) abort();
    return 0;
}
