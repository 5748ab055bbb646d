// Copies of the window's picture kept in GL (frame buffer objects): a part of the window saved
// and put back pixel for pixel, and the whole window read into memory. Main thread only, like all
// GL calls; window pixels, (0, 0) the lower left corner.
#pragma once

#include <vector>

#include "base/short.h"

// Copy slots: the GUI's kept picture and its backdrop (gui/draw), the kept layer of gui/layercache
// and the layer under it, the map frame composed in memory (mapview/mapcomp), and the frame
// loop's still nebula.
inline constexpr int FRAMECOPIES = 6;
inline constexpr int FRAMECOPY_GUIPICTURE = 0, FRAMECOPY_GUIBACKDROP = 1, FRAMECOPY_LAYER = 2;
inline constexpr int FRAMECOPY_LAYERBASE = 3, FRAMECOPY_MAP = 4, FRAMECOPY_NEBULA = 5;

// True when the GL context can blit between the window and frame buffer objects.
bool FrameCopyReady();
// Saves the window's rectangle (x, y, w, h) into copy n (0 to FRAMECOPIES - 1); a copy is as big
// as the window and starts empty when the window's size changes. False when it cannot.
// upsidedown: the copy holds the window upside down (window row r in its row yres - 1 - r), which
// Mesa's software renderers, whose windows keep their rows top first, copy as plain rows instead
// of drawing every pixel; the copy must then be put back the same way.
bool FrameSave(i32 n, i32 x, i32 y, i32 w, i32 h, bool upsidedown = false);
// Puts the rectangle of copy n back into the window. False when copy n is not of this window size.
bool FrameRestore(i32 n, i32 x, i32 y, i32 w, i32 h, bool upsidedown = false);
// Writes w x h pixels (bytes blue, green, red, alpha; top row first) into the window's rectangle at
// (x, y) as they are, through copy n (which then holds them upside down). The copies hold the
// window's byte order and Mesa's windows keep their rows top first, so a software renderer
// copies the bytes twice and does nothing per pixel. False when it cannot.
bool FramePut(i32 n, i32 x, i32 y, i32 w, i32 h, const u8* bgra);
// The GL texture that holds copy n (texel (x, y) is window pixel (x, y)), 0 when copy n is not of
// this window size. Draws that sample it must be sent before the copy is saved into again.
u32 FrameCopyTexture(i32 n);
// The whole window (the buffer being drawn) as RGBA rows, bottom row first.
void FrameRead(std::vector<u8>& pixels);
// The window's rectangle (x, y, w, h) the same way: w x h RGBA pixels.
void FrameReadRect(i32 x, i32 y, i32 w, i32 h, std::vector<u8>& pixels);
// After a new GL context: the copies are gone with the old one.
void FrameCopyForgetGL();

// True when the driver says that the window's back buffer still holds the frame just swapped
// after a buffer swap (the window's configuration swaps by copy, or GLX_EXT_buffer_age gives 1):
// a frame loop may then leave unchanged parts of the window as they are instead of drawing them
// again. The configuration is asked once per GL context; false without GLX or a window.
// Also true after FrameProbeKeptAcrossSwap saw it kept, for a driver that does not say.
bool FrameKeptAcrossSwap();
// Mesa's software renderers (llvmpipe, softpipe) keep the back buffer across the swap without
// saying so: where the driver says neither yes nor no, asks the buffer itself. Call between frames
// only, as a new context starts: it swaps three times and leaves the window cleared to black.
void FrameProbeKeptAcrossSwap();
