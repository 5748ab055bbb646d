// Helpers shared by the fuzz targets: a private scratch directory for loaders that take a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// The scratch directory of this fuzzer process, made on first use and removed at exit.
inline const std::string& fuzzdir() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/dvh4fuzz.XXXXXX";
        if (!mkdtemp(tmpl)) abort();
        return std::string(tmpl);
    }();
    return dir;
}

// Writes the input as a file of the scratch directory and returns its path.
inline std::string fuzzfile(const char* name, const std::uint8_t* data, size_t size) {
    std::string path = fuzzdir() + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
    return path;
}
