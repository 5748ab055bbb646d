// Platform layer: the SDL window with its OpenGL context, video modes and input state.
#pragma once

void opengl_deinit();  // closes the window and SDL's video; nothing when none is open
