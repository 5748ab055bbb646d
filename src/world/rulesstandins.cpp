// Stand-ins for the elimination, the consistency check and the incomes, whose rules are being built
// beside the turn driver: nobody is eliminated, nothing is checked, every income is 0. This file
// goes when those rules land (they define the same names in elimination.cpp, bugcheck.cpp and
// income.cpp).
#include "world/bugcheck.h"
#include "world/elimination.h"
#include "world/income.h"

i32 gamewinner = GAMEWINNER_NONE;

void removedeadplayers() {}
void bugcheck(const char*, i32) {}

i32 moneyincome(i32, i32* lost, i32) {
    if (lost) *lost = 0;
    return 0;
}
i32 resourceincome(i32) { return 0; }
i32 tradeincome(i32) { return 0; }
