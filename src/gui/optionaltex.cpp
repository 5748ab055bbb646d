// Textures of the screen effects that may be missing.
#include "gui/optionaltex.h"

#include <GL/gl.h>

#include "base/bgload.h"
#include "base/glstate.h"

i32 requestoptionaltex(optionaltex& t, const char* file, i32 alpha, i32 bright, i32 wrap, i32 maxsize) {
    // Callers poll: a finished or missing texture returns here without another disk check, while a
    // load still under way asks the loader again.
    if (t.tex != 0 || t.missing) return 1;
    if (!fileexist("%s", file)) {
        Dbg_printf0("Picture %s is missing; the effect is shown without it.\n", file);
        t.missing = 1;
        return 1;
    }
    bgload_init(2);  // once; later calls do nothing
    t.tex = bgload_CreateMaxTexture(file, alpha, bright, wrap, maxsize);
    return t.tex != 0;
}

void dropoptionaltex(optionaltex& t) {
    if (t.tex != 0) {
        GLuint name = static_cast<GLuint>(t.tex);
        glDeleteTextures(1, &name);
        // GL may hand the deleted name to a later texture, which a remembered binding would
        // mistake for one already bound.
        ForgetGlStateTex();
    }
    t.tex = 0;
    t.missing = 0;
}
