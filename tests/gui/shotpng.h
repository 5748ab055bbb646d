// The frame the capture wrapper read back last, written as a PNG file for a person to look at;
// without GoogleTest, for the benchmarks too (shotfile.h checks the write in a test).
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "capture.h"
#include "png.h"

// The last captured frame written as <dir>/<name>.png, the folder made first: write_png's result
// (1 written), or -1 with nothing written when dir is null or empty or no frame was captured.
inline int writeshot(const char* dir, const std::string& name) {
    if (!dir || !*dir || capturedframe.empty()) return -1;
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> flipped(capturedframe.size());
    const size_t row = static_cast<size_t>(capturedw) * 4;
    for (int y = 0; y < capturedh; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &capturedframe[static_cast<size_t>(capturedh - 1 - y) * row], row);
    return write_png(std::string(dir) + "/" + name + ".png", flipped.data(), capturedw, capturedh);
}
