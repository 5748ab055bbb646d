// The frame as it is swapped: this test program links the platform's buffer swap through the
// wrapper below, which copies the back buffer just before each swap while captureframes is set
// (the window's front buffer cannot be read back under the software renderer).
#include <GL/gl.h>

#include <string>
#include <vector>

#include "base/platform.h"
#include "capture.h"

bool captureframes = false;
std::vector<unsigned char> capturedframe;
int capturedw = 0, capturedh = 0;
std::vector<guiarearec> capturedareas;
static std::vector<std::string> capturedtexts;  // the captured areas' texts, which they point to

extern "C" void __real__Z11opengl_swapv();

extern "C" void __wrap__Z11opengl_swapv() {
    if (captureframes) {
        capturedw = xres;
        capturedh = yres;
        capturedframe.resize(static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, capturedframe.data());
        capturedareas.assign(guiarea, guiarea + (highestguiarea + 1));
        // An area shows its text through a pointer into tables that later frames write again.
        capturedtexts.assign(capturedareas.size(), std::string());
        for (size_t i = 0; i < capturedareas.size(); i++) {
            capturedtexts[i] = capturedareas[i].text ? capturedareas[i].text : "";
            capturedareas[i].text = capturedtexts[i].c_str();
        }
    }
    __real__Z11opengl_swapv();
}
