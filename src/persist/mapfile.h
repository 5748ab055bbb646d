// Map files ("maps/*.dvhm"): a text file of one command a line describing a hand-made world (its
// size, terrain, square names and flags, the settings it imposes on player slots, a description
// and scripted map events), loaded for a new game or the map editor and written back by the editor.
#pragma once

#include "base/short.h"

extern i32 me_highestevent;     // the last event read, -1 none; set to -1 when a load begins
extern i32 me_addfancyterrain;  // 1 when the map holds "addfancyterrain" (savemap writes it back)
extern i32 me_latestunit;       // the unit and commander last made by an event effect, -1 none
extern i32 me_latestcom;

// Reads the map at path over the world (the square grid is reset, the rest of the world record
// is not: a caller starting a new game resets it first). editor 1 skips the special-terrain
// passes. 1 read; 0 when it cannot be opened or a line is refused: the world is then as it was,
// and loaderror() names the line and what is wrong with it.
i32 loadmap(const char* path, i32 editor);
// Writes the whole map to path: size, terrain, square names and flags, the settings and fixed
// players it imposes, player names, its description and its events, spent ones in their places
// (the old file stays until the new one is whole). Loading the file gives the same map. 1 written,
// 0 not (loaderror() says why; also when an event lies outside the map, which could not be read).
i32 savemap(const char* path);
// Why event e would be refused when a map is read (an owner that is no player slot, an unknown
// class, a terrain outside the table, a square neither on the map nor a position code); nullptr
// when it is sound.
const char* eventfault(i32 e);
// The path of a map typed by name: spaces become '_', the extension becomes ".dvhm", the file lies
// in the map directory. Names that could reach elsewhere ('/', '\\', "..", a leading '.', control
// characters) or are empty are refused. 1 with the path in path (n bytes); 0 (loaderror() says
// why).
i32 mapfilepath(const char* typed, char* path, i32 n);
// One line of a map file (trimmed in place); 1 done, 0 refused with the reason in loaderror().
i32 executemapcommand(char* line, i32 editor);

// The fields of a command line. The length of the first word of src, copied into dest (at most
// n - 1 characters).
i32 getfirstword(const char* src, char* dest, i32 n);
// Number n (from 0) of s: the leading integer of the n-th run of digits and '-'; -1 when s holds
// fewer runs.
i32 getanumber(const char* s, i32 n);
// String n (from 0) of s, the text between its (2n + 1)-th and (2n + 2)-th double quote, into
// dest cut to size - 1 characters; 0 (dest as it was) when s holds fewer strings.
i32 getastring(const char* s, i32 n, char* dest, i32 size);
// Event e's effect = number k of rest, its four parameters numbers k + 1 to k + 4, its text
// string s (kept when missing); what getastring returned.
i32 grabevent(i32 e, const char* rest, i32 k, i32 s);
