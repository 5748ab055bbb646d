// Fonts and the text cache: TrueType fonts opened on demand by (file, pixel size, style) through
// SDL_ttf, every distinct text rendered once into a cache of 1,024 slots and drawn from there as one
// textured quad, text measuring, and splitting long texts into lines that fit a width. Positions,
// sizes and widths are screen pixels. Main thread only.
//
// Texts from outside the program (typed by a user, read from a file, received from the network)
// are passed with TEXT_FOREIGN: a text that SDL_ttf refuses to render is then drawn as nothing,
// measured as 0 x 0 and logged once, where the program's own texts stop the program.
#pragma once

#include "base/short.h"

struct _TTF_Font;
struct SDL_Surface;

inline constexpr int MAXFONTS = 128;
inline constexpr int TEXTCACHE = 1024;  // slots; a text lies in one of the four from its home slot on
inline constexpr int TCTEXTLEN = 64;    // kept bytes of a slot's text, terminator included
inline constexpr int SPLITLINES = 200;
inline constexpr int SPLITLINELEN = 192;  // bytes of a split line, terminator included

enum TextSource : i32 { TEXT_OWN = 0, TEXT_FOREIGN = 1 };

extern _TTF_Font* ttfont[MAXFONTS];
extern i32 ttsize[MAXFONTS];             // pixel size
extern i32 ttmode[MAXFONTS];             // style: 1 bold, 2 italic
extern char ttfilename[MAXFONTS][2500];  // path it was opened from
extern i32 highest_ttfont;               // highest entry in use; -1 none

extern u32 tchash[TEXTCACHE];              // hash of text and font; 0 a free slot
extern i32 tcfont[TEXTCACHE];              // font index
extern SDL_Surface* tcsurf[TEXTCACHE];     // the text in white, 32 bits a pixel, first row the bottom one
extern i32 tctex[TEXTCACHE];               // GL texture of the surface, made on first draw; 0 none
extern char tctext[TEXTCACHE][TCTEXTLEN];  // the text, cut to 63 bytes
extern u32 tccheck[TEXTCACHE];   // a second hash of the whole text, so that texts sharing hash and first bytes differ
extern u8 tcrefused[TEXTCACHE];  // 1: an outside text SDL_ttf refused; drawn as nothing
extern i32 tcrenders;            // texts rendered by SDL_ttf so far (the cache's misses)

extern char split_text[SPLITLINES][SPLITLINELEN];  // lines of the last SplitText
extern f32 split_width[SPLITLINES];                // their widths in pixels

// Lists the length and checksum (datacrc) of each font the data generator installs, one line
// "name length checksum" per font, in the fonts' directory.
inline constexpr const char* FONTSUMS_FILE = "guifont_sums.txt";

// The font entry for (file, size, style), opened on first use. -1 SDL_ttf fails to start, -2 the
// file is no font, or is refused because it does not match its line in the FONTSUMS_FILE of its
// directory (SDL_ttf would corrupt memory on a damaged font), -3 all 128 entries in use; a file
// that does not exist stops the program. A font from a directory without that file is taken as is.
i32 loadfont(const char* file, i32 size, i32 style);
// 1 when the font file matches its line in the checksum list of its directory, or the directory
// has none; else 0 with the reason logged.
i32 fontfilematches(const char* file);
// Draws text with its bottom-left corner at (x, y) in the projection in force, in the colour
// (r, g, b, a); size, x and y are cut to integers.
void RenderText(const char* fontfile, f32 x, f32 y, f32 size, i32 style, f32 r, f32 g, f32 b, f32 a, const char* text,
                i32 source = TEXT_OWN);
f32 TextWidth(const char* fontfile, f32 size, i32 style, const char* text, i32 source = TEXT_OWN);
// Splits text into lines no wider than maxw (at word breaks; a word wider than a line is broken
// inside), at most 200; returns the number of lines, 0 when the font cannot be loaded.
i32 SplitText(const char* fontfile, f32 size, i32 style, const char* text, f32 maxw, i32 source = TEXT_OWN);
// Pixel size of the rendered text in font entry font; 0 x 0 for an empty text or a negative font.
void gettextsize(i32 font, const char* text, i32* w, i32* h, i32 source = TEXT_OWN);
void InitPrint();   // empties the text cache; only the first call does anything
void FlushPrint();  // deletes the slots' GL textures, keeping the surfaces
void PrintCacheDump();

u32 text2hash(i32 font, const char* text);
i32 shorthash(u32 hash, i32 font);  // the probe slot holding that hash and font, -1 none
void puttextincache(i32 font, const char* text, i32 source = TEXT_OWN);
i32 renderfromcache(i32 font, i32 x, i32 y, const char* text);  // slot, or -1 on a miss
void rendertextpart(i32 font, i32 x, i32 y, const char* text, i32 source = TEXT_OWN);
i32 getsizefromcache(i32 font, const char* text, i32* w, i32* h);  // slot, or -1 on a miss
i32 freetc(i32 slot);  // 1 or 2 for the surface and texture given back, 0 nothing
