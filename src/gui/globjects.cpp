// Giving back and rebuilding the program's GL objects around a loss of the GL context.
#include "gui/globjects.h"

#include <GL/gl.h>

#include "base/font.h"
#include "base/glstate.h"
#include "base/short.h"
#include "base/sprites.h"
#include "base/texture.h"
#include "gui/gui.h"

void FlushOpenGL() {
    Dbg_printf("flushopengl\n");
    checkallmymemory();
    FlushGUI();
    ResetGlState();
    FlushPrint();
    FlushSprites();
    glFlush();
}

void ReloadOpenGL() {
    Dbg_printf("reloadopengl\n");
    glFlush();
    ResetGlState();
    sprites_texcompression = 0;
    usetexcompression = 0;
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
}
