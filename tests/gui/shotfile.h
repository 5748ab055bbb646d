// The screen tests' screenshots: the last captured frame written as a PNG file (shotpng.h), the
// write checked.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shotpng.h"

// The last captured frame saved as <dir>/<name>.png, dir named by the environment variable envvar;
// nothing when it is unset or no frame was captured.
inline void saveshotto(const char* envvar, const std::string& name) {
    const int written = writeshot(getenv(envvar), name);
    if (written >= 0) {
        EXPECT_EQ(written, 1);
    }
}

// The same under DVH4_SHOTS, the screen tests' folder of screenshots.
inline void saveshot(const std::string& name) { saveshotto("DVH4_SHOTS", name); }
