// The one place tests and benchmarks learn where the generated data directory is.
#pragma once

#include <climits>
#include <cstdlib>
#include <string>

// DVH4_DATA, which CTest sets for every test and `make bench` for every benchmark.
inline bool datadirset() {
    const char* dir = getenv("DVH4_DATA");
    return dir && *dir;
}

// The generated data directory; "data" (relative to the working directory) when DVH4_DATA is unset.
// A relative DVH4_DATA is made absolute, so that a benchmark or test that changes into a scratch
// directory afterwards still reads the same data (a sprite archive it failed to open would quietly
// play another game).
inline std::string datadir() {
    if (!datadirset()) return "data";
    const char* dir = getenv("DVH4_DATA");
    char full[PATH_MAX];
    return realpath(dir, full) ? std::string(full) : std::string(dir);
}

// A file of the data directory.
inline std::string datafile(const std::string& name) { return datadir() + "/" + name; }
