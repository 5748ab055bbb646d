// Textures of the screen effects that the background loader makes and that the game can do
// without: a missing file is logged once and the effect goes on without its picture.
#pragma once

#include "base/short.h"

struct optionaltex {
    i32 tex;      // GL texture; 0 while not made
    i32 missing;  // 1 once the file was found missing; cleared by dropoptionaltex
};

// 1 when the texture is ready (t.tex) or its file is missing (t.tex stays 0), 0 while it loads.
// The loader arguments are those of bgload_CreateMaxTexture.
i32 requestoptionaltex(optionaltex& t, const char* file, i32 alpha, i32 bright, i32 wrap, i32 maxsize);
// Deletes the texture (after the GL context was lost); the file is looked for again on next use.
void dropoptionaltex(optionaltex& t);
