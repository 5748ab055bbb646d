// The window of the GUI's drawing tests: one per test program, a flat projection of one unit a
// window pixel with y upwards (as the frame loop sets it), and pixels read back from the frame.
#pragma once

#include <GL/gl.h>

#include <array>
#include <ostream>

#include "base/display.h"
#include "base/glstate.h"
#include "guitest.h"

// A pixel's red, green and blue, 0 to 255.
struct rgb {
    std::array<int, 3> c;
    int operator[](int i) const { return c[static_cast<size_t>(i)]; }
    int& operator[](int i) { return c[static_cast<size_t>(i)]; }
    bool operator==(const rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const rgb& p) {
        return o << "(" << p[0] << "," << p[1] << "," << p[2] << ")";
    }
};

inline void openguiwindow() {
    static bool open = false;
    if (open) return;
    openwindow("gui", 800, 600);
    open = true;
}

inline void setup2d() {
    ResetGlState();
    glViewport(0, 0, xres, yres);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The pixel of window column x, row y (row 0 at the bottom).
inline rgb pixelat(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {{p[0], p[1], p[2]}};
}

inline bool near(const rgb& a, const rgb& b, int tol = 3) {
    for (int i = 0; i < 3; i++) {
        if (a[i] - b[i] > tol || b[i] - a[i] > tol) return false;
    }
    return true;
}

inline const rgb BLACK{{0, 0, 0}}, RED{{255, 0, 0}}, GREEN{{0, 255, 0}}, BLUE{{0, 0, 255}}, WHITE{{255, 255, 255}};

struct GuiGlTest : GuiTest {
    static void SetUpTestSuite() { openguiwindow(); }
    void SetUp() override {
        GuiTest::SetUp();
        setup2d();
    }
};
