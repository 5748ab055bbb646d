// Saved games from outside (they travel between players and over the network): loading any file
// is safe, a refused file leaves the game as it was, and a file that loads saves to one that loads
// to the same state.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz.h"
#include "fuzzworld.h"
#include "persist/savegame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzzworld();
    const u64 before = savedstatedigest();
    const std::string path = fuzzfile("game", data, size);
    if (load(path.c_str(), 0) != 1) {
        if (savedstatedigest() != before) abort();  // a refusal changed the game
        return 0;
    }
    const u64 loaded = savedstatedigest();
    const std::string again = fuzzdir() + "/again";
    if (save(again.c_str(), "fuzz") != 1) abort();
    if (load(again.c_str(), 0) != 1) abort();
    if (savedstatedigest() != loaded) abort();
    return 0;
}
