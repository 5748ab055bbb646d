// The ritual table's count. The table itself comes with the rituals; until then it holds no end
// record and counts as empty.
#include "magic/ritual.h"

#include "magic/enchant.h"

i32 highestritual = -1;

void initrituals() {
    highestench = -1;
    highestritual = -1;
}
