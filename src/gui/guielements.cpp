// The image files of the GUI border styles.
#include "gui/guielements.h"

#include <cstdio>
#include <cstring>

#include "base/paths.h"

char guielements[4][GUIELEMENT_SIZE];

void setguielements() {
    static const char* const names[4] = {"guiborder.tga", "guiborder_thin.tga", "guititle.tga", "guiborder_square.tga"};
    char path[FILEPATH_SIZE + 32];
    for (int i = 0; i < 4; i++) {
        datafile(path, names[i]);
        // A data directory too long for the entry gives a cut name, which then does not load.
        size_t n = strnlen(path, GUIELEMENT_SIZE - 1);
        memcpy(guielements[i], path, n);
        guielements[i][n] = 0;
    }
}
