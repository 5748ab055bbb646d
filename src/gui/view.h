// The GL view of every frame (the 3-D perspective of the weather, then the flat GUI projection),
// the default GL state, a full clear, the GL error log, and the two cameras the frame loop runs
// after each frame: the map camera (zoom, scrolling, planes) and the battle camera (scrolling).
#pragma once

#include "base/short.h"

// The view of the world map, shared with the map drawing.
extern f32 viewx, viewy;  // centre of the view in squares (x across all planes, y from the top row)
extern f32 viewzoom;      // GUI pixels per square (48 at start)
extern i32 viewplane;     // plane shown, 0 .. 5

inline constexpr i32 VIEWPLANES = 6;  // planes the map camera can show (the world's MAXPLANES)

// Zoom limits of the map camera, normally and in pad mode.
inline constexpr f32 MINZOOM = 16, MAXZOOM = 100, PADMINZOOM = 30, PADMAXZOOM = 144;
// Key flags of the plane keys: '<' shows a lower plane, '>' a higher one.
inline constexpr i32 KEY_PLANEDOWN = 60, KEY_PLANEUP = 62;

void SetupGL();
void Perspective();  // 60 degrees, near 1, far 1000 x sqrt 3; depth test and culling on
void Flat();         // one unit a window pixel, y up; depth test, culling and lighting off
void JustClear();
void OpenGLErrorCheck();  // logs one pending GL error at debug level 1 or more
// Shows plane p (clamped to highestplane and 0 .. 5), remembering the view centre of each plane.
void SetViewplane(i32 p);
void DvhCamera(f32 dt);    // dt in seconds; 0 only resets the drag state
void FightCamera(f32 dt);  // dt in seconds; 0 only resets the drag state
// Forgets both cameras' state between frames, as at the start of the run (for a new session of
// screens, and for tests).
void ResetCameras();
