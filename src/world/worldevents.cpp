// Counters of the world events in force.
#include "world/worldevents.h"

i32 event_deathrealm;
i32 event_taint;
i32 event_draught;
i32 event_eviltimes;
i32 event_bumperharvest;
i32 event_fungusyear;
