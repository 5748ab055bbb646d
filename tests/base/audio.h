// Sound test helpers: an open device whose mixer the test drives by hand, SDL's disk driver whose
// output file is read back, fixture sound files, and measurements of pitch and level.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/short.h"
#include "base/sound.h"

namespace audiotest {

using samples = std::vector<std::int16_t>;  // interleaved stereo frames, left first

inline constexpr int RATE = 22050;

// The output a voice at volume 255 and centre pan gives for sample s with volboost 32.
inline std::int16_t unitgain(int s) { return static_cast<std::int16_t>(255 * s * 32 / 256 / 32); }

inline void writefile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) {
        EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    fclose(f);
}

// 16-bit little-endian bytes of the samples.
inline std::vector<std::uint8_t> le16(const std::vector<int>& s) {
    std::vector<std::uint8_t> b;
    for (int v : s) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return b;
}

// A sine of the given period in frames, as whole numbers, starting offset frames into its cycle.
inline std::vector<int> tone(int frames, int period, int amp, int offset = 0) {
    std::vector<int> s(frames);
    for (int i = 0; i < frames; i++)
        s[i] = static_cast<int>(std::lround(amp * std::sin(2 * M_PI * (i + offset) / period)));
    return s;
}

// The A-law byte whose decoded value is nearest to v (from the game's decoding table, so that a
// test needs no encoder of its own).
inline std::uint8_t nearestalaw(int v) {
    static const std::vector<std::pair<int, int>> byvalue = [] {
        std::vector<std::pair<int, int>> t;
        for (int c = 0; c < 256; c++) t.emplace_back(ALawDecompressTable[c], c);
        std::sort(t.begin(), t.end());
        return t;
    }();
    auto it = std::lower_bound(byvalue.begin(), byvalue.end(), std::make_pair(v, -1));
    if (it == byvalue.end()) return static_cast<std::uint8_t>(byvalue.back().second);
    if (it != byvalue.begin() && v - std::prev(it)->first < it->first - v) --it;
    return static_cast<std::uint8_t>(it->second);
}

// Music fixture of row 115 + k: stereo A-law, a tone of period 20 + 2k frames on the left and the
// same tone at half level on the right, frames long.
inline std::vector<std::uint8_t> musicfixture(int k, int frames) {
    std::vector<std::uint8_t> b(static_cast<size_t>(frames) * 2);
    std::vector<int> l = tone(frames, 20 + 2 * k, 12000);
    for (int i = 0; i < frames; i++) {
        b[2 * i] = nearestalaw(l[i]);
        b[2 * i + 1] = nearestalaw(l[i] / 2);
    }
    return b;
}

// Writes all 28 music rows into dir as fixtures of the given length in frames (k-th track
// frames + k * extra long), so that fetching one music row (which prepares them all) succeeds.
inline void writemusic(const std::string& dir, int frames, int extra = 0) {
    for (int k = 0; k <= SAMPLE_LASTMUSIC - SAMPLE_FIRSTMUSIC; k++) {
        writefile(dir + "/" + builtin_samples[SAMPLE_FIRSTMUSIC + k].name, musicfixture(k, frames + k * extra));
    }
}

// Which music fixture these left-channel samples come from: the period of the tone, from its
// rising zero crossings; -1 when none fits.
inline int musictrack(const std::int16_t* frames, int n) {
    std::vector<int> rises;
    for (int i = 1; i < n; i++) {
        if (frames[2 * (i - 1)] < 0 && frames[2 * i] >= 0) rises.push_back(i);
    }
    if (rises.size() < 3) return -1;
    double period = static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
    int k = static_cast<int>(std::lround((period - 20) / 2));
    if (k < 0 || k > SAMPLE_LASTMUSIC - SAMPLE_FIRSTMUSIC || std::fabs(period - (20 + 2 * k)) > 0.2) return -1;
    return SAMPLE_FIRSTMUSIC + k;
}

// Frequency in Hz of one channel of a stretch of stereo frames, from its zero crossings.
inline double pitch(const std::int16_t* frames, int n, int channel) {
    int first = -1, last = -1, count = 0;
    for (int i = 1; i < n; i++) {
        if (frames[2 * (i - 1) + channel] < 0 && frames[2 * i + channel] >= 0) {
            if (first < 0) first = i;
            last = i;
            count++;
        }
    }
    if (count < 2) return 0;
    return RATE * static_cast<double>(count - 1) / (last - first);
}

inline int peak(const std::int16_t* frames, int n, int channel) {
    int p = 0;
    for (int i = 0; i < n; i++) p = std::max(p, std::abs(static_cast<int>(frames[2 * i + channel])));
    return p;
}

// First frame from `from` on with a sample other than 0 in either channel; n when none.
inline int firstsound(const samples& s, int from = 0) {
    int n = static_cast<int>(s.size() / 2);
    for (int i = from; i < n; i++) {
        if (s[2 * i] || s[2 * i + 1]) return i;
    }
    return n;
}
inline int lastsound(const samples& s) {
    for (int i = static_cast<int>(s.size() / 2) - 1; i >= 0; i--) {
        if (s[2 * i] || s[2 * i + 1]) return i;
    }
    return -1;
}

inline void closeaudio() {
    sound_deinit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An open device (SDL's dummy driver) kept paused: the test calls the mixer itself and gets the
// exact output of every request. Full gain: volboost 32.
struct ManualMixer {
    explicit ManualMixer(const std::string& dir) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_EQ(sound_init("test", 1, dir.c_str(), "", 32, "game"), 1);
        SDL_PauseAudio(1);
        sound_setvolpervoice(100);
    }
    ~ManualMixer() { closeaudio(); }
    ManualMixer(const ManualMixer&) = delete;
    ManualMixer& operator=(const ManualMixer&) = delete;
    // One request of the given number of frames, as SDL's audio thread makes it.
    samples mix(int frames) {
        samples out(static_cast<size_t>(frames) * 2);
        SDL_LockAudio();
        mixsoundcallback(nullptr, reinterpret_cast<std::uint8_t*>(out.data()), frames * 4);
        SDL_UnlockAudio();
        return out;
    }
    // requests of 1,024 frames, joined.
    samples run(int requests) {
        samples all;
        for (int k = 0; k < requests; k++) {
            samples s = mix(1024);
            all.insert(all.end(), s.begin(), s.end());
        }
        return all;
    }
};

// SDL's disk driver: the mixer runs on SDL's audio thread and everything it sends to the device
// lands in a file, written some twenty times faster than real time.
struct DiskOutput {
    std::string file;
    bool open = false;
    DiskOutput(const std::string& dir, const std::string& out) : file(out) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        open = sound_init("test", 1, dir.c_str(), "", 32, "game") == 1;
        EXPECT_TRUE(open);
        sound_setvolpervoice(100);
    }
    ~DiskOutput() {
        if (open) closeaudio();
    }
    DiskOutput(const DiskOutput&) = delete;
    DiskOutput& operator=(const DiskOutput&) = delete;
    long written() const {
        struct stat st;
        return stat(file.c_str(), &st) == 0 ? static_cast<long>(st.st_size) / 4 : 0;
    }
    // Waits until the device has been sent at least n more frames (at most ten seconds).
    void waitframes(long n) {
        long target = written() + n;
        for (int k = 0; k < 5000 && written() < target; k++) SDL_Delay(2);
        EXPECT_GE(written(), target) << "the disk driver stalled";
    }
    // Closes the device and reads back everything it was sent.
    samples finish() {
        closeaudio();
        open = false;
        samples s;
        FILE* f = fopen(file.c_str(), "rb");
        EXPECT_NE(f, nullptr);
        if (!f) return s;
        fseek(f, 0, SEEK_END);
        long n = ftell(f);
        fseek(f, 0, SEEK_SET);
        s.resize(static_cast<size_t>(n / 2));
        EXPECT_EQ(fread(s.data(), 2, s.size(), f), s.size());
        fclose(f);
        return s;
    }
};

}  // namespace audiotest
