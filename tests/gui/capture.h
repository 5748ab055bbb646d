// The last frame swapped while captureframes is set: RGBA rows from the bottom, capturedw x capturedh,
// and the GUI areas it was drawn from, with copies of their texts (the areas move on with the
// frames that follow it).
#pragma once

#include <vector>

#include "gui/gui.h"

extern bool captureframes;
extern std::vector<unsigned char> capturedframe;
extern int capturedw, capturedh;
extern std::vector<guiarearec> capturedareas;
