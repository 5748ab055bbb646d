// The GUI's hooks into the layers above it, set at start-up.
#include "gui/hooks.h"

guihookrec guihooks;
