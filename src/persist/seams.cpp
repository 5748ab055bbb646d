// Stand-ins for saved games, map events and the editor (see seams.h).
#include "persist/seams.h"

#include <cstdio>

#include "base/dbg.h"

void runallevents() {}
void mapeditor() {}
