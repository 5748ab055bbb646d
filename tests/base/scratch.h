// Where tests find the generated data directory, and a fresh scratch directory per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A file of the data directory the build generated (DVH4_DATA, set for every test).
inline std::string datafile(const std::string& name) {
    const char* dir = getenv("DVH4_DATA");
    return std::string(dir ? dir : "data") + "/" + name;
}

// Scratch space of this build: beside the generated data directory that the tests are given, so
// that runs of different checkouts on one machine never meet.
inline std::filesystem::path scratchroot() {
    const char* data = getenv("DVH4_DATA");
    if (data && *data) return std::filesystem::path(data).parent_path() / "scratch";
    return std::filesystem::temp_directory_path();
}

struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        std::filesystem::path root = scratchroot();
        std::filesystem::create_directories(root);
        std::string tmpl = (root / "dvh4test_XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        path = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};
