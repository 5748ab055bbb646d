// Settings that the command line, the settings file and the preferences screen set, as far as
// the sound cues read them.
#pragma once

#include <cstdint>

extern std::int32_t global_musicvolume;  // music volume in percent, 0..100 (100 at start)
extern std::int32_t global_fxvolume;     // sound-effect volume in percent, 0..100 (60 at start)
