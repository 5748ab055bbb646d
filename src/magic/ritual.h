// The ritual table's start-up count and the reset of the enchantments that rituals lay.
#pragma once

#include "base/short.h"

extern i32 highestritual;  // last ritual of the table, -1 before it is counted or without an end record

// Empties the enchantment list and counts the ritual table.
void initrituals();
