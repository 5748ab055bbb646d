// Stand-ins for human-player screens that later work builds (see seams.h).
#include "ui/seams.h"

#include <cstdio>

#include "base/dbg.h"
#include "gui/textitems.h"
#include "gui/view.h"
#include "world/squares.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/state.h"

void showstats(i32, i32) {}

