// The enchantment table in its stored layout: short highestench, then per slot its eight fields as
// ints in record order.
#pragma once

#include <cstdio>

#include "base/short.h"
#include "magic/enchant.h"

void putallenchs(FILE* f);
// Reads a table into out (MAXENCH slots) and its highest slot; 0 on a short stream or a value out
// of range (kind 0..13, highest -1..99), out then partly written.
i32 getallenchs_checked(enchrec* out, i32* highest, FILE* f);
