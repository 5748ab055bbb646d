// Opening and closing the audio device, and the start-up state of the sample table and voices.
#include "base/sound.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/short.h"

// Opens and closes SDL's audio device around the sample table and the voices. sound_init clears
// old state, finds the table's last sample and resets the voices before the device opens, because
// SDL's audio thread calls the mixer once the pause is lifted. sound_on turns 1 last.
std::int32_t sound_on = 0;

namespace {

constexpr int OUTPUT_RATE = 22050;
constexpr int OUTPUT_FRAMES = 1024;  // frames per request of SDL's audio thread

void SDLCALL audiocallback(void* userdata, Uint8* stream, int len) { mixsoundcallback(userdata, stream, len); }

}  // namespace

const char* sound_drivername(std::int32_t driver) {
    switch (driver) {
        case 2:
            return "arts";
        case 3:
            return "dsp";
        case 4:
            return "pulse";
        case 6:
            return "alsa";
        case 99:
            return "dummy";
        default:
            return nullptr;
    }
}

std::int32_t sound_init(const char*, std::int32_t driver, const char* sounddir, const char*, std::int32_t,
                        const char*) {
    if (sound_on) sound_deinit();  // the voices still point into the data freed below
    snprintf(samplepath, sizeof samplepath, "%s", sounddir ? sounddir : "");
    sound_freemem();

    std::int32_t end = -1;
    for (std::int32_t r = 0; r < SAMPLE_ROWS; r++) {
        if (strcmp(sampleinfo[r].name, "end") == 0) {
            end = r;
            break;
        }
    }
    if (end < 0) bug("end sample not found");
    highestsample = highestorigsample = end - 1;

    sound_resetvoices();
    // SDL reads this variable while its audio subsystem starts, so it must be set before
    // SDL_InitSubSystem; audio already running keeps its driver.
    if (const char* name = sound_drivername(driver)) setenv("SDL_AUDIODRIVER", name, 1);

    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        printf("SDL_Init audio error\n");
        return 0;
    }
    SDL_AudioSpec want;
    memset(&want, 0, sizeof want);
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = OUTPUT_FRAMES;
    want.callback = audiocallback;
    want.userdata = nullptr;
    // With no second spec SDL converts to the wanted format itself, so each request is 1024 frames
    // of 4 bytes, 4096 bytes or about 46 ms.
    if (SDL_OpenAudio(&want, nullptr) < 0) {
        printf("SDL_OpenAudio: %s\n", SDL_GetError());
        return 0;
    }
    // The device opens paused, so the seed is in place before the first request.
    sound_seedmixer(static_cast<std::uint32_t>(utimer()) * 2654435761u);
    SDL_PauseAudio(0);
    sound_on = 1;
    return 1;
}

void sound_deinit() {
    if (sound_on) {
        Dbg_printf("Shutting down SDL sound\n");
        // Closing ends the callbacks, so the voices and samples below are released with no mixer
        // running.
        SDL_CloseAudio();
        sound_on = 0;
    }
    sound_resetvoices();
    sound_freemem();
}

void sound_lock() { SDL_LockAudio(); }
void sound_unlock() { SDL_UnlockAudio(); }
