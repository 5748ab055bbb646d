// The news and the quick-start instructions: two read-only text screens over built-in texts with
// a small heading markup, one routine for both.
#pragma once

#include "base/short.h"

// The texts: lines read in order up to the line "end". A line starting with "#H1" is a main
// heading, "#H" and any other character a sub-heading, "#D" a date; anything else a plain line.
extern const char* const newsdata[];
extern const char* const instdata[];

// The box items of the text lines up to "end", by the markup, into the box being built.
void addmarkuplines(const char* const* lines);

void newsscreen();          // "News"
void instructionsscreen();  // the quick start
