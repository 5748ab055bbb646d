// Sound output over SDL 1.2 audio.
#include "base/sound.h"

// The audio device is not opened yet at this stage of the program, so there is nothing to stop.
void sound_deinit() {}
