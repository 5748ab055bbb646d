// Screens the map screen opens: the player messages, the square popup and the transfer screen.
#pragma once

#include "base/short.h"
#include "ui/messages.h"
#include "ui/popup.h"
#include "ui/transfer.h"

