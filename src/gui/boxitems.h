// Box items that are not text: sliders, textures, rectangles, callback rectangles, bars, sprites
// at fixed sizes, sprites with value bars, spaces, separator lines and the multi-line input box;
// and the running size of the box being built. Each adder returns the item's index, -1 when full.
#pragma once

#include "gui/gui.h"

extern f32 storedh;  // height already counted for the open line while BoxHeight runs

// look 2: dark bar with a black number; 1: light bar with a white number; else light, no number.
i32 AddBoxIntSlider2(i32 id, f32 w, i32 min, i32 max, i32 subtype, i32* value, f32 r, f32 g, f32 b, f32 a, i32 look,
                     i32 scale);
i32 AddBoxIntSlider(f32 w, i32 min, i32 max, i32 subtype, i32* value, f32 r, f32 g, f32 b, f32 a, i32 look);
i32 AddBoxFloatSlider(f32 w, i32 min, i32 max, i32 n, f32* value, f32 r, f32 g, f32 b, f32 a, i32 look);

i32 AddBoxTex(i32 id, f32 aspect, i32 texture, i32 mode);  // mode is the GL state mode of the draw
i32 AddBoxTexCol(i32 id, f32 aspect, i32 texture, i32 mode, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxRect(i32 id, f32 w, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxRectLowPrio(i32 id, f32 w, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSquare(i32 id, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxRectCallback(i32 id, f32 w, i32 n, guicallback callback);
i32 AddBoxSquareCallback(i32 id, i32 n, guicallback callback);
i32 AddBoxProgressbar(i32 id, f32 w, f32 fraction, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxBar(i32 id, f32 w, f32 fraction, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxHBar(i32 id, f32 w, f32 fraction, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSpriteTextBar(i32 id, f32 w, i32 sprfile, i32 sprnr, i32 mode, const char* text, f32 alpha, f32 value);
i32 AddBoxSpriteTextBars(i32 id, f32 w, i32 sprfile, i32 sprnr, i32 mode, const char* text, f32 alpha, f32 value,
                         f32 value2);

i32 AddBoxSprite(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSpriteCol(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSpriteColShrink(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a, f32 shrink);
i32 AddBoxSpriteShrink(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 shrink);
i32 AddBoxSpriteSize(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size);  // size sprite pixels per boxsize
i32 AddBoxSpriteSizeCent(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size);
i32 AddBoxSprite100(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite80(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite80Col(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSprite60(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite50(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite50Col(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSprite40(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite40Col(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSprite40Vis(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 effect);
i32 AddBoxSprite30(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite50Cent(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite40Cent(i32 id, i32 sprfile, i32 sprnr, i32 mode);
i32 AddBoxSprite40CentCol(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxSprite40CentVis(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 effect);
i32 AddBoxSprite30Cent(i32 id, i32 sprfile, i32 sprnr, i32 mode);

i32 AddBoxSpace(f32 h);                                     // vertical space; the layout steps down 1.1 h
i32 AddBoxHSpace(f32 w);                                    // horizontal space
i32 AddBoxLine();                                           // separator line over the box width
i32 AddBoxInputBox(i32 enterid, char* buffer, i32 maxlen);  // twelve lines; maxlen is the buffer's size

void UpdateBoxWidth();  // accounts the newest item in boxwidth and boxlinewidth
f32 BoxHeight(i32 first, i32 last, i32 verbose);
f32 HighestScrollbarPos();
