// The generated data directory holds a sound for every row of the sample table, in the file kind
// its row implies, that loads and plays: effects at a sound level that starts and ends cleanly,
// and music tracks that are tonal stereo pieces, streamed by the game.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/audio.h"
#include "base/short.h"
#include "base/sound.h"
#include "datagen/synth.h"

using namespace audiotest;

namespace {

// Checks the sounds from two sides: as raw bytes from the data directory, for size, header and
// A-law content, and through the game's own sound code, driven by a mixer that the test steps by
// hand. The load state of the rows is shared, so the fixture sets up before each test and closes
// audio after it. Music rows are expected to reach state 2 and effects state 1. The pitch of the
// music is judged by an FFT over short windows, and the last test checks the encoder against the
// decoding table used there.
std::vector<std::uint8_t> readall(const std::string& path) {
    std::vector<std::uint8_t> b;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return b;
    fseek(f, 0, SEEK_END);
    b.resize(static_cast<size_t>(ftell(f)));
    fseek(f, 0, SEEK_SET);
    if (fread(b.data(), 1, b.size(), f) != b.size()) b.clear();
    fclose(f);
    return b;
}

std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened first, because a byte of 128 or more shifted by 24 as an int would
    // reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
int le16at(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

bool ismusic(int row) { return row >= SAMPLE_FIRSTMUSIC && row <= SAMPLE_LASTMUSIC; }

struct DataSoundsTest : ::testing::Test {
    void SetUp() override { sound_resettable(); }
    void TearDown() override { closeaudio(); }
};

TEST_F(DataSoundsTest, FilesHaveTheKindTheirRowsImply) {
    for (int r = 0; r < SAMPLE_ENDROW; r++) {
        const samplerow& row = builtin_samples[r];
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> b = readall(datafile(row.name));
        ASSERT_FALSE(b.empty());
        std::string name = row.name;
        if (ismusic(r)) {
            EXPECT_GE(b.size(), static_cast<size_t>(SAMPLE_STREAMBYTES));  // streamed as it plays
            EXPECT_EQ(b.size() % 2, 0u);                                   // whole stereo frames
        } else if (row.bits != 8) {
            EXPECT_LT(b.size(), static_cast<size_t>(SAMPLE_STREAMBYTES));  // held in memory
            // Samples wider than a byte must come out whole; 8-bit rows skip this branch, since
            // any length suits them.
            EXPECT_EQ(b.size() % 2, 0u);
        }
        if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") {
            // A true header, so that other programs play the file as the game does.
            ASSERT_GT(b.size(), 44u);
            EXPECT_EQ(memcmp(b.data(), "RIFF", 4), 0);
            // The size fields leave out what precedes them: a file of 1044 bytes stores 1036 here
            // and 1000 at offset 40.
            EXPECT_EQ(le32(b.data() + 4), b.size() - 8);
            EXPECT_EQ(memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
            EXPECT_EQ(le16at(b.data() + 20), 1);  // PCM
            EXPECT_EQ(le16at(b.data() + 22), 1);  // mono
            EXPECT_EQ(le32(b.data() + 24), 22050u);
            EXPECT_EQ(le16at(b.data() + 34), row.bits == 8 ? 8 : 16);
            EXPECT_EQ(memcmp(b.data() + 36, "data", 4), 0);
            EXPECT_EQ(le32(b.data() + 40), b.size() - 44);
        }
    }
}

TEST_F(DataSoundsTest, EveryRowLoadsAndPlays) {
    ManualMixer m(datadir());
    for (int r = 0; r < SAMPLE_ENDROW; r++) {
        SCOPED_TRACE(builtin_samples[r].name);
        ASSERT_EQ(sound_play(r, 255, 128, 0), 0);
        EXPECT_EQ(sample_loaded[r].load(), ismusic(r) ? 2 : 1);
        int loudest = 0;
        // An effect that finishes ends the loop early, while a music row gets at most 40 blocks,
        // so no track is mixed to its end.
        for (int k = 0; k < (ismusic(r) ? 40 : 300) && sound_isplaying(r); k++) {
            samples out = m.mix(1024);
            loudest = std::max(loudest, peak(out.data(), 1024, 0));
        }
        EXPECT_GT(loudest, 2000);
        // A music row can still be sounding here and would otherwise count towards the loudness of
        // the next row.
        sound_stop(-1);
    }
}

TEST_F(DataSoundsTest, EffectsHaveALevelAndStartAndEndCleanly) {
    ManualMixer m(datadir());
    for (int r = 0; r < SAMPLE_FIRSTMUSIC; r++) {
        SCOPED_TRACE(builtin_samples[r].name);
        sound_fetch(r);
        ASSERT_EQ(sample_loaded[r].load(), 1);
        const auto* s = static_cast<const std::int16_t*>(sample_data[r]);
        int n = sample_len[r];
        double seconds = static_cast<double>(n) / RATE;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 5.0);
        if (r == 5 || r == 6) {
            EXPECT_LT(seconds, 0.1);  // the GUI's click and highlight
        }
        int top = 0;
        double mean = 0;
        for (int i = 0; i < n; i++) {
            top = std::max(top, std::abs(static_cast<int>(s[i])));
            mean += s[i];
        }
        mean /= n;
        EXPECT_GT(top, 32767 / 8);
        EXPECT_LT(top, 32600);  // never clipped
        // A mean far from zero would be a constant offset, which wastes range and clicks at start
        // and stop.
        EXPECT_LT(std::fabs(mean), 32767 * 0.02);
        EXPECT_LT(std::abs(static_cast<int>(s[0])), 1000);
        int tail = 0;
        // The last 2.5 ms; the max keeps the index from going negative for a very short effect.
        for (int i = std::max(0, n - RATE / 400); i < n; i++) tail = std::max(tail, std::abs(static_cast<int>(s[i])));
        EXPECT_LT(tail, 1500);
    }
}

// Strongest pitch of a window, in cents away from the nearest equal-tempered note.
double centsoff(const std::vector<double>& x) {
    // Must be a power of two for the transform below; the caller passes 8192.
    size_t n = x.size();
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; i++) a[i] = x[i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / n));  // Hann window
    // This loop puts the samples in bit-reversed order, with j counting in reverse. For n = 8, i =
    // 1 gives j = 4 and swaps; i = 4 gives j = 1 and must not swap back, hence the test i < j.
    for (size_t i = 1, j = 0; i < n; i++) {  // in-place radix-2 transform
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of finished transforms of len / 2 points into one of len points.
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2 * M_PI / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> u(1);
            for (size_t k = 0; k < len / 2; k++, u *= w) {
                std::complex<double> p = a[i + k], q = a[i + k + len / 2] * u;
                a[i + k] = p + q;
                a[i + k + len / 2] = p - q;
            }
        }
    }
    // Bin k stands for k * RATE / n Hz. At 22050 Hz and 8192 points, 80 to 2000 Hz is bins 29 to
    // 743, which leaves room for the neighbours read on both sides of the peak.
    size_t lo = static_cast<size_t>(80.0 * n / RATE), hi = static_cast<size_t>(2000.0 * n / RATE), best = lo;
    for (size_t k = lo; k <= hi; k++) {
        if (std::abs(a[k]) > std::abs(a[best])) best = k;
    }
    double l = std::log(std::abs(a[best - 1]) + 1e-9), c = std::log(std::abs(a[best]) + 1e-9),
           rr = std::log(std::abs(a[best + 1]) + 1e-9);
    // The peak moves towards the larger neighbour: logs of 1, 3 and 2 shift it by 0.5 * -1 / -3, a
    // sixth of a bin upwards.
    double bin = best + 0.5 * (l - rr) / (l - 2 * c + rr);  // parabolic peak
    double hz = bin * RATE / n;
    // 440 Hz is note 69, with 12 notes to the octave. 445 Hz gives about 69.196, so 19.6 cents
    // off, just inside the caller's limit of 20.
    double note = 69 + 12 * std::log2(hz / 440.0);
    return 100 * std::fabs(note - std::round(note));
}

TEST_F(DataSoundsTest, MusicTracksAreTonalStereoPieces) {
    for (int r = SAMPLE_FIRSTMUSIC; r <= SAMPLE_LASTMUSIC; r++) {
        SCOPED_TRACE(builtin_samples[r].name);
        std::vector<std::uint8_t> b = readall(datafile(builtin_samples[r].name));
        // A frame is two A-law bytes, left then right, so n counts frames.
        int n = static_cast<int>(b.size() / 2);
        double seconds = static_cast<double>(n) / RATE;
        EXPECT_GT(seconds, 20.0);
        EXPECT_LT(seconds, 60.0);
        std::vector<double> left(n), right(n);
        double sl = 0, sr = 0, slr = 0, top = 0;
        for (int i = 0; i < n; i++) {
            left[i] = ALawDecompressTable[b[2 * i]] / 32768.0;
            right[i] = ALawDecompressTable[b[2 * i + 1]] / 32768.0;
            sl += left[i] * left[i];
            sr += right[i] * right[i];
            slr += left[i] * right[i];
            top = std::max(top, std::max(std::fabs(left[i]), std::fabs(right[i])));
        }
        double rms = std::sqrt((sl + sr) / (2.0 * n));
        EXPECT_GT(rms, 0.08);
        EXPECT_LT(rms, 0.3);
        EXPECT_LT(top, 0.99);
        // This is the normalised correlation, so a copy at another volume would also give 1.
        EXPECT_LT(slr / std::sqrt(sl * sr), 0.995);  // two channels, not one copied
        // Its notes are notes: the strongest pitch of most moments lies on the scale of tones (of
        // noise, about two in five would).
        int windows = 0, intune = 0;
        // Leaves out the first and last second, where a track may fade, and spreads the windows by
        // a 24th of its length.
        for (int at = RATE; at + 8192 <= n - RATE; at += n / 24) {
            std::vector<double> w(left.begin() + at, left.begin() + at + 8192);
            windows++;
            intune += centsoff(w) < 20;
        }
        EXPECT_GE(intune, windows * 2 / 3) << intune << " of " << windows;
        double end = 0;
        for (int i = n - RATE / 20; i < n; i++) end = std::max(end, std::fabs(left[i]));
        EXPECT_LT(end, 0.02);  // it dies away at its end
    }
}

TEST_F(DataSoundsTest, FetchingOneTrackPreparesEveryTrack) {
    ManualMixer m(datadir());
    sound_fetch(120);
    // Effects must stay at 0, which holds only if no earlier test left them loaded.
    for (int r = 0; r < SAMPLE_ROWS; r++) EXPECT_EQ(sample_loaded[r].load(), ismusic(r) ? 2 : 0) << r;
}

TEST(DataSoundsEncodingTest, ALawEncoderInvertsTheGamesDecoding) {
    for (int c = 0; c < 256; c++) EXPECT_EQ(synth::linear2alaw(ALawDecompressTable[c]), c) << c;
    int prev = -32768;
    for (int v = -32768; v < 32768; v += 7) {
        int d = ALawDecompressTable[synth::linear2alaw(v)];
        EXPECT_GE(d, prev) << v;  // monotonic
        // The allowed error grows with the level, as A-law steps do: 22 at v = 100, 1016 at v =
        // 16000.
        EXPECT_LE(std::abs(d - v), std::max(16, std::abs(v) / 16 + 16)) << v;
        prev = d;
    }
}

}  // namespace
