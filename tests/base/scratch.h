// Where tests find the generated data directory, and a fresh scratch directory per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/datadir.h"

// Scratch space of this build: beside the generated data directory that the tests are given, so
// that runs of different checkouts on one machine never meet.
inline std::filesystem::path scratchroot() {
    if (datadirset()) return std::filesystem::path(datadir()).parent_path() / "scratch";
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
