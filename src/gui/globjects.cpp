// Giving back and rebuilding the program's GL objects around a loss of the GL context.
#include "gui/globjects.h"

#include <GL/gl.h>

#include "base/drawbatch.h"
#include "base/framecopy.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/short.h"
#include "base/sprites.h"
#include "gui/backdrop.h"
#include "gui/gui.h"
#include "gui/hooks.h"
#include "gui/nebula.h"
#include "gui/particles.h"
#include "gui/view.h"

void FlushOpenGL() {
    Dbg_printf("flushopengl\n");
    checkallmymemory();
    ResetGlState();
    FlushGUI();
    FlushPrint();
    FlushParticles2D();
    FlushSprites();
    FlushNebula();
    if (guihooks.flushviews) guihooks.flushviews();  // the map's ground tiles
    FlushBackdrop();
    BatchForgetGL();
    FrameCopyForgetGL();
    glFlush();
}

void ReloadOpenGL() {
    Dbg_printf("reloadopengl\n");
    glFlush();
    SetupGL();
    FrameProbeKeptAcrossSwap();
}
