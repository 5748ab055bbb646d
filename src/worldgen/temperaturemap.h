// Base temperatures of new planes: latitude on the main world, a flat 25 elsewhere, local bends by
// terrain, the blob that spreads a change over nearby squares, and the hot and cold terrain.
#pragma once

#include "base/short.h"

// Sets basetemp on columns x..x+w-1 and rows y..y+h-1: on the main world a cold north and a hot
// south beyond two ragged lines (noise from the system generator) around a mild band; on other
// planes 25, or -10 on Frozen Waste. Then mountains cool and deserts and jungles warm. The plane
// is that of (x, y); none is fatal ("settemp: bad pn").
void settemperature(i32 x, i32 y, i32 w, i32 h);
// The bends of hills, volcanoes and mountains on the rectangle; no plane at (x, y) is fatal
// ("adjtemp: bad pn").
void adjusttemperature(i32 x, i32 y, i32 w, i32 h);
// Adds delta to the base temperature of up to n distinct squares reached by a random walk from
// (x, y) that returns to the start after each new square; a visit off the map uses up one of the
// n. At most 1,001 visits; n = 1 changes (x, y) alone and draws nothing.
void coldblob(i32 x, i32 y, i32 n, i32 delta);
// The hot south turns plain, forest and dead forest into savanna, jungle and destroyed jungle; the
// cold north turns plain into tundra. Nothing when neither part is in force.
void makedesert();
