// Answers to the requests every screen must handle.
#pragma once

#include "base/short.h"

// 0 at once when no quit was requested. Otherwise asks "Are you sure you want to quit?" over the
// menu backdrop; "Yes" ends the program normally, else the request is dropped and 1 returned.
i32 handlestandardevents();
