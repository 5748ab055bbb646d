// Turn-result files from a network client: the first byte picks the player (0..20), the rest is
// the file. Reading any file is safe, a refused one changes nothing, and one that is read can be
// written and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz.h"
#include "fuzzworld.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzzworld();
    const i32 p = data[0] % 21;
    const u64 before = savedstatedigest();
    const std::string path = fuzzfile("tmp_2h", data + 1, size - 1);
    if (load2h(p, path.c_str()) != 1) {
        if (savedstatedigest() != before) abort();
        return 0;
    }
    const std::string again = fuzzdir() + "/again_2h";
    if (save2h(p, again.c_str()) != 1) abort();
    if (load2h(p, again.c_str()) != 1) abort();
    return 0;
}
