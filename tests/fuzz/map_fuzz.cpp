// Map files from outside (maps are shared): a map the reader refuses leaves the world as it was; a
// map it takes is written whole, and that file reads back and writes the same text again.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz.h"
#include "fuzzworld.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "world/worldrec.h"

namespace {

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzzworld();
    initworld();
    const std::string path = fuzzfile("in.dvhm", data, size);
    const u64 before = savedstatedigest();
    if (!loadmap(path.c_str(), 1)) {
        if (savedstatedigest() != before) abort();  // a refused map changed the world
        return 0;
    }
    const std::string first = fuzzdir() + "/first.dvhm", second = fuzzdir() + "/second.dvhm";
    // A start left outside a map that shrank after it is refused by the writer, with its reason.
    if (!savemap(first.c_str())) return 0;
    initworld();
    if (!loadmap(first.c_str(), 1)) abort();  // a written map must read
    if (!savemap(second.c_str())) abort();
    if (slurp(first) != slurp(second)) abort();
    return 0;
}
