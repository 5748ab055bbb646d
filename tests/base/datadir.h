// The one place tests and benchmarks learn where the generated data directory is.
#pragma once

#include <cstdlib>
#include <string>

// DVH4_DATA, which CTest sets for every test and `make bench` for every benchmark.
inline bool datadirset() {
    const char* dir = getenv("DVH4_DATA");
    return dir && *dir;
}

// The generated data directory; "data" (relative to the working directory) when DVH4_DATA is unset.
inline std::string datadir() { return datadirset() ? getenv("DVH4_DATA") : "data"; }

// A file of the data directory.
inline std::string datafile(const std::string& name) { return datadir() + "/" + name; }
