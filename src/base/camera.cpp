// The free camera.
#include "base/camera.h"

#include <cmath>

#include "base/platform.h"

// Keeps one global camera that the keyboard moves and the mouse turns. KeyboardCamera changes the
// position directly in proportion to dt, while MouseCamera feeds turn speeds that live on between
// calls and fade, which gives the inertia. The anchor, the speeds and the swing phase are shared
// by all mouse modes, so a change of mode carries them over.
camerarec camera;
f32 cameraspeed = 25;
f32 camerady = 10;
f32 cameradz = 20;
f32 cameraswing = 0;

namespace {

constexpr f32 DEG = 3.14159265358979f / 180.0f;

i32 anchorx = -1, anchory = -1;  // -1 while no button is held
f32 turnx = 0, turny = 0;        // turn momentum
f32 middlex = 0, middley = 0;    // middle-button momentum
f32 swingphase = 0;              // seconds

// The range check lets an unassigned key code of 0 or less count as not pressed, and keeps the
// index inside key.
bool held(i32 sym) { return sym > 0 && sym < KEYFLAGS && key[sym] != 0; }

}  // namespace

void InitCamera(f32 dy, f32 dz, f32 speed, f32 swing) {
    camerady = dy;
    cameradz = dz;
    cameraspeed = speed;
    cameraswing = swing;
    camera.dy = dy;
    camera.dz = dz;
}

void PositionCamera(f32 x, f32 y, f32 z, f32 heading) {
    camera.x = x;
    camera.y = y;
    camera.z = z;
    if (heading != -9999) {
        camera.heading = heading;
        camera.pitch = 0;
        camera.spare1 = 0;
    }
    camera.spare2 = 0;
    camera.dy = 10;
    camera.dz = 20;
}

f32 CameraLook(i32 axis) {
    // Heading 0 gives (0, 0, -1) at level pitch and heading 90 points along +x. The sideways parts
    // are not shortened by the pitch, so the vector is longer than 1 when looking up or down.
    if (axis == 0) return sinf(camera.heading * DEG);
    if (axis == 1) return sinf(-camera.pitch * DEG);
    return -cosf(camera.heading * DEG);
}

void NormalizeCamera() {
    while (camera.heading > 180) camera.heading -= 360;
    while (camera.heading < -180) camera.heading += 360;
}

void KeyboardCamera(i32 letters, f32 dt) {
    const f32 s = dt * cameraspeed;
    // Taken before Home or Page Up turn the camera, so a turn affects movement from the next call
    // on.
    const f32 h = camera.heading * DEG;
    const bool left = letters ? held('a') : held(ogl_left);
    const bool right = letters ? held('d') : held(ogl_right);
    const bool fwd = letters ? held('w') : held(ogl_up);
    const bool back = letters ? held('s') : held(ogl_down);
    const bool raise = letters ? held('+') : held(ogl_ins);
    const bool lower = letters ? held('-') : held(ogl_del);
    if (left) {
        camera.x -= s * cosf(h);
        camera.z -= s * sinf(h);
    }
    if (right) {
        camera.x += s * cosf(h);
        camera.z += s * sinf(h);
    }
    if (camera.x < -2) camera.x = -2;
    if (fwd) {
        camera.z -= s * cosf(h);
        camera.x += s * sinf(h);
    }
    if (back) {
        camera.z += s * cosf(h);
        camera.x -= s * sinf(h);
    }
    if (!letters) {
        if (held(ogl_home)) camera.heading -= 50 * dt;
        if (held(ogl_pgup)) camera.heading += 50 * dt;
    }
    // Height changes at half the moving speed: at speed 25 and dt 0.1, s is 2.5 and dy shifts by
    // 1.25.
    if (raise) camera.dy += 0.5f * s;
    if (lower) camera.dy -= 0.5f * s;
    NormalizeCamera();
    if (camera.z < -2) camera.z = -2;
}

f32 MouseCamera(i32 mode, i32 mx, i32 my, i32 buttons, f32 dt) {
    if (mode == 0) {
        if (!(buttons & 6)) {
            // Letting go of both buttons drops the anchor, so the next press starts a new drag
            // from distance 0.
            anchorx = anchory = -1;
        } else if (anchorx == -1) {
            anchorx = mx;
            anchory = my;
        }
        if (buttons & 2) {
            turnx = static_cast<f32>(mx - anchorx);
            turny = static_cast<f32>(my - anchory);
        } else {
            // Dividing by 1 or more lets the speed fade without changing sign; at dt 0.1 it drops
            // to two thirds.
            turnx /= 1 + 5 * dt;
            turny /= 1 + 5 * dt;
        }
        if (buttons & 4) {
            middlex = static_cast<f32>(mx - anchorx);
            middley = static_cast<f32>(my - anchory);
        } else {
            middlex /= 1 + 10 * dt;
            middley /= 1 + 10 * dt;
        }
        camera.pitch -= 0.05f * dt * middley;
        camera.dy -= 0.04f * dt * middley * cameraspeed;
    } else if (mode == 1) {
        turnx /= 1 + 10 * dt;
        turny /= 1 + 10 * dt;
        if ((buttons & 2) && anchorx != -1) {
            turnx += 2 * static_cast<f32>(mx - anchorx);
            turny += 2 * static_cast<f32>(my - anchory);
        }
        // The anchor follows the pointer even with the button up, so a later press counts only
        // movement since the last call.
        anchorx = mx;
        anchory = my;
    } else if (mode == 2) {
        turnx /= 1 + 10 * dt;
        turny /= 1 + 10 * dt;
        if (anchorx != -1) {
            turnx += 2 * static_cast<f32>(mx - anchorx);
            turny += 2 * static_cast<f32>(my - anchory);
        }
        // Movement is measured from the window centre, so a pointer left off centre adds turn
        // speed on every call.
        anchorx = xres / 2;
        anchory = yres / 2;
    }
    camera.heading += dt * turnx;
    camera.pitch -= dt * turny;
    camera.dy += 0.0004f * sinf(swingphase) * cameraspeed * cameraswing;
    swingphase += dt;
    return camera.dy;
}
