// The battle services of the screens, registered by the game at start-up.
#include "ui/uibattle.h"

uibattlehooks uibattle;
