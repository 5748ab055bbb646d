// Stand-ins for saved games, map events and the editor (see seams.h).
#include "persist/seams.h"

#include <cstdio>

#include "base/dbg.h"

i32 save(const char* path, const char*) {
    Dbg_printf("save '%s': saved games are not written yet\n", path);
    return 0;
}
i32 load(const char* path, i32) {
    Dbg_printf("load '%s': saved games are not read yet\n", path);
    return 0;
}
i32 loadmap(const char* path, i32) {
    fprintf(stderr, "Map files cannot be loaded in this build yet: %s\n", path);
    return 0;
}
void runallevents() {}
void mapeditor() {}
i32 countsavedgames() { return 0; }
i32 loadscreen() {
    Dbg_printf("loadscreen: saved games are not read yet\n");
    return 0;
}
