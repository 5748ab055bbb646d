// The computer players' plan of each commander.
#include "game/ai/plans.h"

i16 c_destx[MAXPLANCOMMANDERS];
i16 c_desty[MAXPLANCOMMANDERS];
i16 c_plan[MAXPLANCOMMANDERS];
i16 c_nbrofplans[MAXPLANCOMMANDERS];
i16 c_oldx[MAXPLANCOMMANDERS];
i16 c_oldy[MAXPLANCOMMANDERS];
i16 c_olddestx[MAXPLANCOMMANDERS];
i16 c_olddesty[MAXPLANCOMMANDERS];
