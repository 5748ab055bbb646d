// Helpers shared by the fuzz targets: a private scratch directory for loaders that take a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// The scratch directory of this fuzzer process, made on first use and removed, with what the
// loaders left in it, when the process exits (libFuzzer ends a timed run with exit()).
struct fuzzscratch {
    std::string path;
    fuzzscratch() {
        char tmpl[] = "/tmp/dvh4fuzz.XXXXXX";
        if (!mkdtemp(tmpl)) abort();
        path = tmpl;
    }
    ~fuzzscratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline const std::string& fuzzdir() {
    static const fuzzscratch dir;
    return dir.path;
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
