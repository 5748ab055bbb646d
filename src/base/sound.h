// Sound output: the sample table, the voices and the mixer on SDL's audio thread.
#pragma once

void sound_deinit();  // stops every voice and closes the audio device; nothing when closed
