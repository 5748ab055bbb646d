// The last frame swapped while captureframes is set: RGBA rows from the bottom, capturedw x capturedh.
#pragma once

#include <vector>

extern bool captureframes;
extern std::vector<unsigned char> capturedframe;
extern int capturedw, capturedh;
