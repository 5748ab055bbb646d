// The world grid and its reset.
#include "world/squares.h"

#include <cstring>

squarerec square[MAXWORLDX][MAXWORLDY];
i32 worldxsize;
i32 worldysize;
u32 squaresrewritten = 0;

void resetterrain() {
    squaresrewritten++;
    memset(square, 0, sizeof square);
    for (auto& column : square) {
        for (squarerec& s : column) {
            s.tnr = 0;
            s.defender = -1;
            s.attacker = -1;
            s.owner = 16;
            memset(s.hasowned, 255, sizeof s.hasowned);
            for (i32& v : s.oldstr) v = -1;
        }
    }
}
