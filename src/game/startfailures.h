// Start-up failures told to the user, each with a non-zero exit: no display for the window, and a
// saved game named on the command line that cannot be loaded.
#pragma once

// Whether a window can be opened: a display is named (DISPLAY, WAYLAND_DISPLAY) or the window
// library is told which video driver to use (SDL_VIDEODRIVER).
bool displaynamed();

// Says that the program needs a display (or --textonly for a server) and ends with status 1.
[[noreturn]] void needdisplay();

// Why the saved game at path cannot be loaded, as the end of a sentence ("there is no such file").
const char* loadfailure(const char* path);

// Tells the user (a message box in a window, and the error output) that the saved game typed as
// typed, found at path, cannot be loaded and why, and ends with status 1.
[[noreturn]] void loadgamefailed(const char* typed, const char* path);
