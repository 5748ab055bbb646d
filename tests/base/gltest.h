// Helpers of the tests that draw: a flat projection of one unit a window pixel, y upwards (as
// the frame loop sets it), clearing, and reading pixels back from the frame being drawn.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdint>

#include "base/glstate.h"
#include "base/platform.h"

using rgba = std::array<int, 4>;

inline void setup2d() {
    ResetGlState();
    glViewport(0, 0, xres, yres);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glReadBuffer(GL_BACK);
}

inline void clearto(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
}

// The pixel of window column x, row y (row 0 at the bottom); alpha is not kept by the window.
inline rgba pixelat(int x, int y) {
    std::uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], 255};
}

// Colours of a readback compared with a tolerance for the rounding of blending.
inline bool near(const rgba& a, const rgba& b, int tol = 3) {
    for (int i = 0; i < 3; i++)
        if (a[i] - b[i] > tol || b[i] - a[i] > tol) return false;
    return true;
}
