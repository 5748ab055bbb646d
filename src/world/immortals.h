// The return of dead immortals.
#pragma once

#include "base/short.h"

// Every dead immortal (x UNITX_IMMORTAL, hit points above 0) re-forms where and as reformloc says,
// with full hit points, or is killed for good when it has no owner or no place; the number that
// returned. With stayed, *stayed is the number killed for good.
i32 returnimmortals(i32* stayed = nullptr);
