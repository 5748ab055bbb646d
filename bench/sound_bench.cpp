// Cost of one mixer request of 1,024 frames (46 ms of sound): idle, with all 32 voices busy, and
// with the music streamed from its file. The audio thread must stay far below real time.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <vector>

#include "base/datadir.h"
#include "base/short.h"
#include "base/sound.h"

namespace {

// An open device (SDL's dummy driver) held paused, so that only the benchmark runs the mixer.
struct pauseddevice {
    pauseddevice() {
        sound_init("bench", 99, datadir().c_str(), "", 32, "game");
        SDL_PauseAudio(1);
        sound_setvolpervoice(50);
    }
    ~pauseddevice() {
        sound_deinit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

void request(std::vector<std::int16_t>& out) {
    SDL_LockAudio();
    mixsoundcallback(nullptr, reinterpret_cast<std::uint8_t*>(out.data()), 1024 * 4);
    SDL_UnlockAudio();
}

void BM_MixIdle(benchmark::State& state) {
    pauseddevice dev;
    std::vector<std::int16_t> out(2048);
    for (auto _ : state) request(out);
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixIdle);

void BM_Mix32Voices(benchmark::State& state) {
    pauseddevice dev;
    std::vector<std::int16_t> tone(22050);
    for (size_t i = 0; i < tone.size(); i++) tone[i] = static_cast<std::int16_t>((i * 997) % 20000 - 10000);
    for (int v = 0; v < SFX_VOICES; v++) sound_playsigned16(tone.data(), 22050, 200, v * 8, 1);
    std::vector<std::int16_t> out(2048);
    for (auto _ : state) request(out);
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Mix32Voices);

void BM_MixStreamedMusicAndEffects(benchmark::State& state) {
    pauseddevice dev;
    sound_play(124, 255, 128, 1);  // a streamed stereo A-law track, read from its file
    for (int k = 0; k < 8; k++) sound_play(33 + k % 5, 200, 128, 1);
    std::vector<std::int16_t> out(2048);
    for (auto _ : state) request(out);
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixStreamedMusicAndEffects);

}  // namespace
