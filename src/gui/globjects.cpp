// Giving back and rebuilding the program's GL objects around a loss of the GL context.
#include "gui/globjects.h"

#include <GL/gl.h>

#include "base/glstate.h"
#include "base/short.h"

void FlushOpenGL() {
    Dbg_printf("flushopengl\n");
    checkallmymemory();
    ResetGlState();
    glFlush();
}

void ReloadOpenGL() {
    Dbg_printf("reloadopengl\n");
    glFlush();
    ResetGlState();
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
}
