// The quit question every screen puts when the window is closed.
#include "gui/standardevents.h"

#include "base/platform.h"
#include "gui/dialogs.h"
#include "gui/mainevent.h"

i32 handlestandardevents() {
    if (!opengl_quitrequested) return 0;
    SetMainEventMode(MODE_MENU);
    if (confirmchoice("Are you sure you want to quit?")) bug("");
    opengl_quitrequested = 0;
    return 1;
}
