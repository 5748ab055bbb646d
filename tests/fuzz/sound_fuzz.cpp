// Sound files: every kind sound_fetch loads (stereo and mono A-law, RIFF, raw 8- and 16-bit PCM),
// then every frame of the loaded row is read as the mixer reads it. The first byte picks the kind;
// the rest is the file.
#include <cstdint>

#include "base/sample.h"
#include "fuzz.h"

namespace {

struct kind {
    const char* name;
    std::int32_t bits;
};
constexpr kind kinds[] = {{"s.al2", 16}, {"s.al", 16}, {"s.wav", 16}, {"s.wav", 8}, {"s.sw", 16}, {"s.smp", 8}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;  // an empty sound file is a broken data directory: fatal by design
    const kind& k = kinds[data[0] % (sizeof kinds / sizeof kinds[0])];
    const std::uint8_t* file = data + 1;
    const size_t flen = size - 1;
    // RIFF files shorter than their header and a little data are fatal by design too.
    const bool riff = flen >= 3 && file[0] == 'R' && file[1] == 'I' && file[2] == 'F';
    if (riff && flen < 50) return 0;
    const std::string path = fuzzfile(k.name, file, flen);
    sound_resettable();
    highestsample = highestorigsample = -1;
    const std::int32_t row = sound_addsample(path.c_str(), 0, k.bits, (data[0] & 128) ? 11025 : 22050);
    if (row < 0) __builtin_trap();
    sound_fetch(row);
    unsigned sum = 0;
    if (sample_loaded[row].load() == 1 && sample_data[row]) {
        const std::int64_t n = static_cast<std::int64_t>(sample_len[row]) * (sample_stereo[row] ? 2 : 1);
        if (sample_format[row] == SAMPLEFORMAT_ALAW) {
            for (std::int64_t i = 0; i < n; i++) sum += static_cast<const std::uint8_t*>(sample_data[row])[i];
        } else {
            for (std::int64_t i = 0; i < n; i++)
                sum += static_cast<std::uint16_t>(static_cast<const std::int16_t*>(sample_data[row])[i]);
        }
    }
    sound_freemem();
    return sum == 0xFFFFFFFFu;
}
