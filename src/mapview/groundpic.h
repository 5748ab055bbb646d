// The ground picture of each plane: 64 x 64 RGBA pixels a square, blended from the ground
// textures along ragged borders, drawn as one texture per square. The map frame paints each
// square's tile when it is first drawn and keeps the tiles of the plane in view only; a whole
// picture (paintbgpicture) is painted by worker threads. Both are made again only when a ground
// of the plane changed. The ground types themselves are the world's (world/ground.h). Main
// thread only, apart from the painting workers.
#pragma once

#include "base/short.h"
#include "world/squares.h"

inline constexpr i32 GROUNDTYPES = 17;  // ground types 0 .. 16; 16 (void) is transparent
inline constexpr i32 GROUNDPIX = 64;    // picture pixels a square, each way
inline constexpr i32 PICPLANES = 6;

// Per-plane picture state. A plane whose whole picture (paintbgpicture) at full size would take
// more than bgpicceiling bytes keeps it at half size each way (painted at full size, each kept
// pixel the mean of four).
extern i64 bgpicceiling;                     // bytes; 80,000,000 (a plane of 78 x 60 squares fits)
extern i32 bgpicscale[PICPLANES];            // 1 full size, 2 half size
extern u8* bgmapdata[PICPLANES];             // RGBA, bgpicdim pixels, bottom row first once built; null none
extern i32 bgpicdim[PICPLANES][2];           // width and height in pixels
extern i32 bgpiccreated[PICPLANES];          // 1 when built and current
extern i32 oldground[MAXWORLDX][MAXWORLDY];  // each square's ground at its plane's last build, -1 never
extern u32 bgtiletex[MAXWORLDX][MAXWORLDY];  // each square's tile texture, 0 none yet
// The tiles are cut as large as the zoom needs (a power of two, 16 pixels at least, at most the
// picture's own 64 or 32) and those not drawn lately go once their pixels pass bgtilebudget.
extern u8 bgtileedge[MAXWORLDX][MAXWORLDY];    // edge in pixels of each square's tile, 0 none
extern u32 bgtilestamp[MAXWORLDX][MAXWORLDY];  // bgframe when the tile was last drawn
extern u32 bgframe;                            // counts the calls of maybeupdatebg (one a frame)
extern i64 bgtilebytes;                        // pixel bytes of all tiles held, mipmaps counted
extern i64 bgtilebudget;                       // bytes; 8,000,000
extern i32 bgmapw, bgmaph;                     // size of the picture being built

// The weight maps of the plane being built: per ground a byte a pixel, 0 .. 100, row-major;
// null stands for 0 everywhere. Made by calculategrpix, freed by the build after painting.
extern i32 activeplane;
extern i32 grpixw, grpixh;
extern u8* grpixdata[GROUNDTYPES];
extern i32 fract[4][GROUNDPIX];  // the border depths of the square last asked (squpdatefract)

// Start-up: no pictures, no tiles, no weight maps, every square never built, no border computed.
// Frees nothing.
void initbackground();
// Before a game: every tile and picture gone; the altered marks and old grounds stay.
void clearbackground();
// Deletes the tile textures of the plane's squares (-1: of every square).
void FlushBackground(i32 plane);
void flushbackgroundtex(i32 x, i32 y);
// The tiles of the plane not drawn in the last frame go while the tiles pass the budget.
void trimbackgroundtiles(i32 plane);
// Bytes of a tile of edge t pixels with its mipmaps.
inline i64 tilebytes(i32 t) { return static_cast<i64>(t) * t * 4 * 4 / 3; }
// Marks the plane for rebuilding when a square's ground differs from its last build.
void validateground(i32 plane);
// The seasonal pass over the world: grass under frost becomes snow and thaws back, rivers freeze
// and thaw; every change through putground, so exactly the changed planes are marked.
void updateground();

// The weight maps of activeplane.
void calculategrpix();
void freegrpix();  // every weight map freed and null
// Raises the weight of ground at picture pixel (px, py) (world pixel coordinates) to value.
void maxgrpix(i32 px, i32 py, i32 ground, i32 value);
// fract takes the border set of the square's slot, computed on its first use.
void squpdatefract(i32 x, i32 y);
void resetfractcache();  // every slot of the border cache not yet computed
void fillfractcache();   // every slot of the border cache computed (main thread, before painting)

// The weights of one square's 64 x 64 pixels as calculategrpix leaves them there, found from the
// square and its eight neighbours alone, so that the painting workers weigh their own squares.
struct squareweights {
    u8 map[GROUNDTYPES][GROUNDPIX * GROUNDPIX];  // per ground, row-major, row 0 the square's top
    u32 present = 0;                             // bit g: map g may hold weights (others are 0)
    i32 ground = 0;                              // the square's own ground
    bool interior = false;                       // its own ground alone, 100 everywhere
};
// Weighs square (x, y) of plane pl; safe on several threads at once after fillfractcache.
void squaregrpix(i32 pl, i32 x, i32 y, squareweights& sw);

// The frame's check: a plane whose ground changed loses its tiles; a plane without a current
// picture state gets one (old grounds taken, textures and border cache ready), after which its
// tiles are painted as they are first drawn. Other planes lose their tiles and pictures.
// Nothing for a negative plane.
void maybeupdatebg(i32 plane);
// The plane's whole picture in bgmapdata, painted on the workers and stored bottom row first
// (half size each way above bgpicceiling); its tiles are then cut from it. Kept until the plane
// is altered or another plane is shown.
void paintbgpicture(i32 plane);
void drawallgrpix(i32 plane);                   // every row, on the workers unless --nothread
void drawgrpixrows(i32 plane, i32 y0, i32 y1);  // rows y0..y1 (top row 0); disjoint ranges may run at once
// Weights of one pixel to colour and alpha: the water, beach, flood and cave rules, the cap in
// ground order and the blend of the textures at world pixel (px, py). spec the square's specials.
void paintgrpixel(i32 w[GROUNDTYPES], i32 px, i32 py, i32 plane, u32 spec, u8* out);
void settlegrweights(i32 w[GROUNDTYPES], u32 spec);                                // the rules on the weights, in place
void blendgrpixel(const i32 w[GROUNDTYPES], i32 px, i32 py, bool hades, u8* out);  // settled weights to RGBA
// Paints square (x, y) of plane pl from its weights: 64 x 64 RGBA pixels, top row first, into out.
void paintgrsquare(i32 pl, i32 x, i32 y, const squareweights& sw, u8* out);

// The ground textures, loaded once (fatal with their message when one cannot be read). Nothing
// in a text-only game, which draws no map.
void loadbgdata();
// Forgets the loaded textures, so that the next loadbgdata reads the files again (tests).
void unloadbgdata();
// Draws the tile of square (col, row) of the plane at (sx, sy), size GUI pixels a side.
// Needs the plane's picture state (maybeupdatebg).
void drawbgpart(i32 plane, i32 col, i32 row, f32 sx, f32 sy, f32 size);
// The pixels of the tile of square (col, row) of the plane, edge x edge RGBA (edge 64, 32 or
// 16, at most the picture's own), bottom row first: cut from the plane's picture when one is
// held, else painted now. out holds 64 x 64 pixels.
void bgtilepixels(i32 plane, i32 col, i32 row, i32 edge, u8* out);
// Bytes of all ground pictures held now.
i64 groundpicturebytes();
