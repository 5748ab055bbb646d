// Sound effects at the effect volume and the music-track changes with their fades.
#include "base/soundcues.h"

#include "base/short.h"
#include "base/sound.h"
#include "base/switches.h"

std::int32_t latesttune = -1;

std::int32_t soundfx(std::int32_t sfx) {
    if (!output_bool || sfx < 0) return sfx;
    Dbg_printf3("soundplay %d\n", sfx);
    return sound_play(sfx, global_fxvolume * 255 / 100, 128, 0);
}

std::int32_t maybestarttune(std::int32_t tune, std::int32_t force) {
    if (global_musicvolume <= 0) return 0;
    // Load the track before the lock is taken; the lock then holds latesttune steady while the
    // old track fades out, so a track the mixer has just moved on to is the one that fades.
    if (sound_on && tune >= 0 && tune < SAMPLE_ROWS) sound_fetch(tune);
    sound_lock();
    std::int32_t latest = latesttune;
    if (tune == latest && force <= 0) {
        sound_unlock();
        return 0;
    }
    Dbg_printf("starttune %d, latest %d, force %d\n", tune, latest, force);
    if (latest >= 0 && latest != tune) sound_fade(latest, -1, 0, -0.5f);
    // A tune is never heard twice at once: a restart or a return to a track still fading out
    // begins it afresh on one voice.
    sound_stop(tune);
    std::int32_t volume = global_musicvolume * 255 / 100;
    sound_play(tune, 1, 128, 0);
    sound_fade(tune, 1, volume, latest >= 0 ? 0.2f : 1.0f);
    latesttune = tune;
    sound_unlock();
    return 1;
}

std::int32_t maybechangemusic() { return 0; }
