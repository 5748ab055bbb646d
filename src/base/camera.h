// The free camera of the 3-D view: a position, a heading and a pitch with an eye offset, moved by
// the keyboard and turned by the mouse with inertia. The frame loop resets it on every change of
// frame mode; the snow of the fog backdrops reads its z.
#pragma once

#include "base/short.h"

struct camerarec {
    f32 x, y, z;         // position; x and z move sideways and along the heading
    f32 pitch;           // degrees; turned by vertical mouse movement
    f32 heading;         // degrees, -180 .. 180 after each move; 0 looks along -z
    f32 spare1, spare2;  // zeroed by PositionCamera and the frame loop's reset; nothing reads them
    f32 dy;              // eye height offset
    f32 dz;              // eye distance offset
};

extern camerarec camera;
extern f32 cameraspeed;  // units per second (25)
extern f32 camerady;     // default eye height offset (10)
extern f32 cameradz;     // default eye distance offset (20)
extern f32 cameraswing;  // strength of the bobbing (0)

void InitCamera(f32 dy, f32 dz, f32 speed, f32 swing);
// Unless heading is -9999 also sets the heading and zeroes the pitch.
void PositionCamera(f32 x, f32 y, f32 z, f32 heading);
f32 CameraLook(i32 axis);  // 0 sin(heading), 1 sin(-pitch), other -cos(heading)
void NormalizeCamera();    // heading into -180 .. 180
// letters non-zero: a, d, w, s, '+', '-'; 0: the arrows, Insert, Delete, and Home and Page Up turn.
void KeyboardCamera(i32 letters, f32 dt);
// mode 0 drag, 1 relative, 2 mouse look about the window centre; buttons 2 right, 4 middle.
// Returns the new dy.
f32 MouseCamera(i32 mode, i32 mx, i32 my, i32 buttons, f32 dt);
