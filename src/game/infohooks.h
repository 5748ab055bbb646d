// Registers the services of the higher layers that the information screens of the player
// interface read.
#pragma once

// Fills infohook (ui/infohooks.h) with the spell book, magic path, ritual, battle and recruitment
// functions; start-up calls it once, tests of the screens call it too.
void registerinfohooks();
