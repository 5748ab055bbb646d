// The world grid and its reset.
#include "world/squares.h"

#include <cstring>

squarerec square[MAXWORLDX][MAXWORLDY];
i32 worldxsize;
i32 worldysize;
u32 squaresrewritten = 0;

void resetterrain() {
    squaresrewritten++;
    // The empty square, padding and all, copied over every square that differs from it: a world
    // uses a part of the grid, and reading a square costs less than writing it back.
    static const squarerec empty = [] {
        squarerec s;
        memset(&s, 0, sizeof s);
        s.defender = -1;
        s.attacker = -1;
        s.owner = 16;
        memset(s.hasowned, 255, sizeof s.hasowned);
        for (i32& v : s.oldstr) v = -1;
        return s;
    }();
    for (auto& column : square)
        for (squarerec& s : column)
            if (memcmp(&s, &empty, sizeof s) != 0) memcpy(&s, &empty, sizeof s);
}
