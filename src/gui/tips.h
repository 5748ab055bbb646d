// The tip of the turn.
#pragma once

#include "base/short.h"

// Copies a random tip into buf (at most n - 1 characters and a terminating zero), three times in
// ten a common one about the controls, else a rarer one about the rules; returns its length.
i32 randomtip(char* buf, i32 n);
