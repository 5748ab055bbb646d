// The game's sound cues: a sound effect at the effect volume, and the change of music track with
// a fade from the old track to the new one.
#pragma once

#include <cstdint>

#include "base/sampletable.h"  // the cue names (sfx_, tune_)

// Sample row of the music track now playing, -1 before the first. The mixer writes it from SDL's
// audio thread when it moves on to a random track, so it is read and written under sound_lock.
extern std::int32_t latesttune;

// Plays effect row sfx once, centred, at the effect volume, while animations and sounds are on.
// Returns the voice, or sfx when nothing was asked to play (sounds off for the turn, sfx < 0).
std::int32_t soundfx(std::int32_t sfx);
// Switches the music to row tune, fading the old track out and the new one in; a tune already
// playing is left alone unless force is above 0. Returns 1 when it started the tune, else 0.
std::int32_t maybestarttune(std::int32_t tune, std::int32_t force);
std::int32_t maybechangemusic();  // returns 0 and changes nothing
