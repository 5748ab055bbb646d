// Counters of the world events in force (0 when not), counted down at each month's end.
#pragma once

#include "base/short.h"

extern i32 event_deathrealm;
extern i32 event_taint;
extern i32 event_draught;
extern i32 event_eviltimes;
extern i32 event_bumperharvest;
extern i32 event_fungusyear;
