// The one place tests and benchmarks learn where the generated data directory is.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// DVH4_DATA, which CTest sets for every test and `make bench` for every benchmark.
inline bool datadirset() {
    const char* dir = getenv("DVH4_DATA");
    return dir && *dir;
}

// The generated data directory; "data" (relative to the working directory) when DVH4_DATA is unset.
// A relative DVH4_DATA is made absolute against the working directory of the call: the autorun
// benchmark and some tests change directory afterwards, and a relative path would then miss the
// data silently (the battles read figure sizes from it, so the games would differ).
inline std::string datadir() {
    if (!datadirset()) return "data";
    std::error_code e;
    const std::filesystem::path p = std::filesystem::absolute(getenv("DVH4_DATA"), e);
    return e ? std::string(getenv("DVH4_DATA")) : p.string();
}

// A file of the data directory.
inline std::string datafile(const std::string& name) { return datadir() + "/" + name; }
