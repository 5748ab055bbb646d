// Sprite store: the 36 sprite archives of the data directory, loaded whole on first use and kept,
// the fetched size and up to four GL textures of every sprite (one per alpha mode in use), the
// replacement of single sprites by TGA files, and pixel queries. A sprite is named by its file
// (0 .. 35) and number (0 .. 16383) everywhere; its flat index is file * 16384 + number.
// Main thread only.
#pragma once

#include "base/short.h"

inline constexpr i32 SPRFILES = 36;
inline constexpr i32 SPRPERFILE = 16384;
inline constexpr i32 SPRSLOTS = 4;  // texture slots of a sprite
inline constexpr i32 MAXREPLACEMENTS = 2000;

extern const char* const trsfilename[SPRFILES];  // "guistuff.trs" .. "walls.trs"

// Size as last fetched, in sprite units (halved for double-size sprites); 0 = not fetched since
// the last flush.
extern i16 spritewidth[SPRFILES * SPRPERFILE];
extern i16 spriteheight[SPRFILES * SPRPERFILE];
extern u32* spritetex[SPRFILES];                             // per file: 16384 x 4 texture names, made on first store
extern u8 spritealphamode[SPRFILES * SPRPERFILE][SPRSLOTS];  // reduced alpha mode each slot was made for

extern char sprdatapath[2500];      // directory of the archives
extern void* trsdata[SPRFILES];     // loaded archives; null until first use
extern i32 sprites_texcompression;  // sprite textures in the 16-bit formats; set by the GL set-up

// Replacement table: sprites redirected to TGA files.
extern i32 repfile[MAXREPLACEMENTS];  // -1 = free
extern i32 repspr[MAXREPLACEMENTS];
extern i32 repspec[MAXREPLACEMENTS];   // bit 0: the image is at double size
extern char* reppic[MAXREPLACEMENTS];  // private copy of the path
extern i32 highestrep;                 // highest entry in use; -1 none

void InitSprites(const char* path);
void CacheTRSFile(i32 file);  // loads the archive if needed; a missing, empty or damaged file is fatal
void* TRSAddress(i32 file);   // the loaded archive, null when not loaded or file > 35
void FreeTRSFile(i32 file);
void SpritesFreeMemory();
u32 GetSpriteTex(i32 file, i32 nr, i32 slot);
void PutSpriteTex(i32 file, i32 nr, i32 slot, u32 tex);
void SpriteDim(i32 file, i32 nr, i32* w, i32* h);  // fetched size; fatal when not fetched
i32 SpriteWidth(i32 file, i32 nr);                 // fatal when not fetched
i32 SpriteHeight(i32 file, i32 nr);                // unchecked: 0 when not fetched
// Stored size without fetching a texture (never halved): the replacement file's, else the archive's.
void ReadSpriteDimensions(i32 file, i32 nr, i32* w, i32* h);
// Visible size of a fetched sprite: from the first row with a visible pixel down to the bottom,
// and the width of the band about the vertical centre line that holds every visible column.
void RealSpriteDim(i32 file, i32 nr, i32* w, i32* h);
i32 GetSpritePix(i32 file, i32 nr, i32 x, i32 y);  // RGB565, row 0 the top
i32 SpriteIsBlank(i32 file, i32 nr);
// A new zeroed RGBA image of the sprite's stored size with the sprite decoded into it (first row the
// top); 1, or 0 for a bad file or number. The caller frees the image.
i32 Sprite2RGBA(i32 file, i32 nr, i32 ignored, u8** pixels, i32* w, i32* h);
i32 ExportSprite(i32 file, i32 nr, i32 ignored, const char* path);  // TGA, or PNG through `convert`
// Redirects a sprite to a TGA file (null path removes it); the entry index or -1.
i32 ReplaceSprite(i32 file, i32 nr, i32 flags, const char* path);
void ClearReplacements();
i32 findreplacement(i32 file, i32 nr);  // entry of a replaced sprite, -1 none
void FlushSprites();                    // deletes every sprite texture; the archives stay
extern u32 sprites_flushes;              // FlushSprites calls so far: copies of sprite textures older than one are stale
