// Stand-ins for world rules that later work builds (see seams.h).
#include "world/seams.h"

i32 tempchangeterrain() { return 0; }
void findkillnoncombatants() {}
void damagefromfires(i32) {}
void monthlyuniteffects(i32) {}
void spreadallfires() {}
void runhatreds() {}
void drowncheck() {}
void burnsquare(i32, i32) {}
void gaininsanity(i32, i32) {}
i32 alterterrains(i32, i32, i32, i32, i32) { return 0; }
i32 move(i32, i32, i32) { return -1; }
