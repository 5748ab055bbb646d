// The transfer-units screen: the units on a commander's square laid out on an indoor battlefield,
// each marked by its relation to him, where clicks, keys and a small menu decide which of them
// follow him. Every change goes through the transfer orders at once; nothing is to confirm.
#pragma once

#include "base/short.h"

void changefollowers(i32 cnr);  // runs the screen for commander cnr until it is closed
void selectunitsmenu(i32 cnr);  // the whole-square menu; returns after one action or "Exit"
