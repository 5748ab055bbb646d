// A picture of the whole window kept aside between frames: a layer that does not change from one
// frame to the next (the battlefield's ground and grid) is drawn once, copied from the back buffer
// into an offscreen buffer, and put back in later frames with one copy of the pixels instead of
// being drawn again. The caller names what the picture shows by a key of bytes; a picture is put
// back only under the same key at the same window size, so it is always the one drawing would give.
// Parts of the picture can be drawn again over the window and copied back into it (damaged
// rectangles). One picture per cache, each cache in its own window copy (FRAMECOPY_LAYER or
// FRAMECOPY_LAYERBASE). Main thread only (the GL context).
#pragma once

#include <vector>

#include "base/framecopy.h"
#include "base/short.h"

struct layercache {
    i32 slot = FRAMECOPY_LAYER;  // the window copy that holds the picture
    i32 w = 0, h = 0;            // window size of the picture held
    bool valid = false;          // a picture is held under key
    std::vector<u8> key;
    // The picture is held upside down (FrameSave): whole-window copies cost the software renderer a
    // plain copy of the rows.
    bool upsidedown = false;
};

// A rectangle of window pixels: x0 <= x < x1, y0 <= y < y1, (0, 0) the lower left corner.
struct layerrect {
    i32 x0, y0, x1, y1;
};

// True when the GL context can keep pictures (offscreen buffers exist).
bool layercacheusable();
// When the cache holds a picture under key at the window's size: sends what is queued, copies the
// picture over the whole window and answers true. Otherwise false, and nothing is drawn.
bool layerrestore(layercache* c, const std::vector<u8>& key);
// Sends what is queued and copies the whole window as it is now into the cache under key; false
// (and the cache empty) when the context cannot keep it.
bool layerkeep(layercache* c, const std::vector<u8>& key);
// Sends what is queued and copies the rectangles of the window into the picture held, which then
// shows key: the rest of the window must show what the picture did. False (and the cache empty)
// when it held no picture of this window size.
bool layerkeeprects(layercache* c, const std::vector<u8>& key, const std::vector<layerrect>& rects);
// When the cache holds a picture under key at the window's size: copies the picture's rectangle r
// into the window, queued as a draw while draws are queued (the scissor test is then left off),
// else at once after sending what is queued. Otherwise false, and nothing is drawn.
bool layerrestorerect(layercache* c, const std::vector<u8>& key, const layerrect& r);
// Sends what is queued and clears the rectangle of the window to the clear colour, as the frame's
// clear did; the scissor test is left on at the rectangle.
void layerclearrect(const layerrect& r);
// Empties the cache (the window copy is kept for the next picture).
void layerforget(layercache* c);
// True when draws go to the window itself (no offscreen framebuffer bound for drawing).
bool layerdrawingwindow();
