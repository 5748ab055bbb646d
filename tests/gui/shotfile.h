// The frame the capture wrapper read back last, written as a PNG file for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "capture.h"
#include "png.h"

// The last captured frame saved as <dir>/<name>.png, dir named by the environment variable envvar;
// nothing when it is unset or no frame was captured.
inline void saveshotto(const char* envvar, const std::string& name) {
    const char* dir = getenv(envvar);
    if (!dir || !*dir || capturedframe.empty()) return;
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> flipped(capturedframe.size());
    const size_t row = static_cast<size_t>(capturedw) * 4;
    for (int y = 0; y < capturedh; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &capturedframe[static_cast<size_t>(capturedh - 1 - y) * row], row);
    EXPECT_EQ(write_png(std::string(dir) + "/" + name + ".png", flipped.data(), capturedw, capturedh), 1);
}

// The same under DVH4_SHOTS, the screen tests' folder of screenshots.
inline void saveshot(const std::string& name) { saveshotto("DVH4_SHOTS", name); }
