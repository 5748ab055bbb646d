// Where tests find the generated data directory, and a fresh scratch directory per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/datadir.h"

// Scratch space of this build: beside the generated data directory that the tests are given, so
// that runs of different checkouts on one machine never meet.
inline std::filesystem::path scratchroot() {
    if (datadirset()) return std::filesystem::path(datadir()).parent_path() / "scratch";
    return std::filesystem::temp_directory_path();
}

// A fresh directory that is removed with the object. The child process of a death test never runs
// its destructors, so there it is made inside the parent's directory (named in DVH4_SCRATCH), which
// the parent removes.
struct ScratchDir {
    std::filesystem::path path;
    std::string previous;  // DVH4_SCRATCH before this one, put back on destruction
    bool hadprevious = false;
    ScratchDir() {
        std::filesystem::path root = scratchroot();
        const char* parent = getenv("DVH4_SCRATCH");
        if (parent) hadprevious = true, previous = parent;
        std::error_code ec;
        if (!GTEST_FLAG_GET(internal_run_death_test).empty() && parent && std::filesystem::is_directory(parent, ec))
            root = parent;
        std::filesystem::create_directories(root);
        std::string tmpl = (root / "dvh4test_XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        path = tmpl;
        setenv("DVH4_SCRATCH", path.c_str(), 1);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        if (hadprevious)
            setenv("DVH4_SCRATCH", previous.c_str(), 1);
        else
            unsetenv("DVH4_SCRATCH");
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// The whole file's bytes; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
