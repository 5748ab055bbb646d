// The box openings that screens repeat.
#include "gui/boxkit.h"

#include "gui/gui.h"
#include "gui/setup.h"
#include "gui/textitems.h"

// Queues an enclosure, a centred heading and a switch back to left alignment; the framed variant
// closes just its inner enclosure, so in both the caller closes the outer one.
i32 StartBoxSection(const char* heading) {
    const i32 start = StartBoxEnclosure(1);
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(0, "%s", heading);
    AddBoxMode(BOX_LEFTALIGN);
    return start;
}

i32 StartBoxFramedSection(const char* heading) {
    const i32 start = StartBoxEnclosure(1);
    StartBoxEnclosure(2);
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(0, "%s", heading);
    AddBoxMode(BOX_LEFTALIGN);
    EndBoxEnclosure();
    return start;
}
