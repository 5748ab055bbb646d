// Giving back and rebuilding the program's GL objects around a loss of the GL context.
#include "gui/globjects.h"

#include <GL/gl.h>

#include "base/drawbatch.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/short.h"
#include "base/sprites.h"
#include "gui/backdrop.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "mapview/nebula.h"
#include "mapview/particles.h"

void FlushOpenGL() {
    Dbg_printf("flushopengl\n");
    checkallmymemory();
    ResetGlState();
    FlushGUI();
    FlushPrint();
    FlushParticles2D();
    FlushSprites();
    FlushNebula();
    FlushBackground(-1);
    FlushBackdrop();
    BatchForgetGL();
    glFlush();
}

void ReloadOpenGL() {
    Dbg_printf("reloadopengl\n");
    glFlush();
    SetupGL();
}
