// Sound output over SDL 1.2 audio: opening and closing the device, and the lock that guards the
// voices. The sample table is in sample.h, the voices and the mixer in mixer.h.
#pragma once

#include <cstdint>

#include "base/mixer.h"
#include "base/sample.h"

extern std::int32_t sound_on;  // 1 while the audio device is open

// SDL 1.2's audio driver for a sound-system number (2 arts, 3 oss, 4 pulseaudio, 6 alsa, 99 the
// silent dummy driver), or null where SDL's own choice stands (1 default, 5 jack, which SDL 1.2
// lacks, and every other number).
const char* sound_drivername(std::int32_t driver);
// Prepares the sample table and the voices for the sound directory and opens the device at 22,050
// frames per second, 16-bit stereo. 1 when open; 0 when the device cannot be had, after saying why
// on standard output: the program then runs silent. Title, icon path, voices and name are unused.
std::int32_t sound_init(const char* title, std::int32_t driver, const char* sounddir, const char* iconpath,
                        std::int32_t voices, const char* name);
// Closes the device when open, then frees every loaded sample. Safe to call at any time.
void sound_deinit();
// SDL's audio lock, for main-thread code that reads or writes what the mixer shares (latesttune).
// It nests: the voice operations take it again inside.
void sound_lock();
void sound_unlock();
