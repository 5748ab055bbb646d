// Text lines of the box being built: the text box items.
#pragma once

#include "gui/textitems.h"
