// The sample table, the rows' load state and the loading of every sound file kind: A-law stereo
// (".al2") and mono (".al"), RIFF files with a 44-byte header, and raw 8- or 16-bit PCM.
#include "base/sample.h"

#include <cstdio>
#include <cstring>

#include "base/short.h"

// Turns rows of a sound table into data the mixer can play. The table is filled from
// builtin_samples during static initialisation, and sound_addsample appends rows behind those in
// use. sound_fetch builds the row's path, then either just measures the file for streaming or
// loads and converts it, and goes on to the rows that may follow. The arrays below share the row
// number as index, and sample_loaded is what publishes a row to other threads. sound_freemem takes
// the rows back to unloaded while the table itself stays.
samplerec sampleinfo[SAMPLE_ROWS];
void* sample_data[SAMPLE_ROWS];
std::int32_t sample_len[SAMPLE_ROWS];
std::atomic<std::int32_t> sample_loaded[SAMPLE_ROWS];
std::int32_t sample_format[SAMPLE_ROWS];
std::int32_t sample_stereo[SAMPLE_ROWS];
std::int32_t sample_offset[SAMPLE_ROWS];
char samplepath[SAMPLE_NAMELEN];
std::int32_t highestsample = -1;
std::int32_t highestorigsample = -1;

// clang-format off
const std::int16_t ALawDecompressTable[256] = {
    -5504, -5248, -6016, -5760, -4480, -4224, -4992, -4736,
    -7552, -7296, -8064, -7808, -6528, -6272, -7040, -6784,
    -2752, -2624, -3008, -2880, -2240, -2112, -2496, -2368,
    -3776, -3648, -4032, -3904, -3264, -3136, -3520, -3392,
    -22016, -20992, -24064, -23040, -17920, -16896, -19968, -18944,
    -30208, -29184, -32256, -31232, -26112, -25088, -28160, -27136,
    -11008, -10496, -12032, -11520, -8960, -8448, -9984, -9472,
    -15104, -14592, -16128, -15616, -13056, -12544, -14080, -13568,
    -344, -328, -376, -360, -280, -264, -312, -296,
    -472, -456, -504, -488, -408, -392, -440, -424,
    -88, -72, -120, -104, -24, -8, -56, -40,
    -216, -200, -248, -232, -152, -136, -184, -168,
    -1376, -1312, -1504, -1440, -1120, -1056, -1248, -1184,
    -1888, -1824, -2016, -1952, -1632, -1568, -1760, -1696,
    -688, -656, -752, -720, -560, -528, -624, -592,
    -944, -912, -1008, -976, -816, -784, -880, -848,
    5504, 5248, 6016, 5760, 4480, 4224, 4992, 4736,
    7552, 7296, 8064, 7808, 6528, 6272, 7040, 6784,
    2752, 2624, 3008, 2880, 2240, 2112, 2496, 2368,
    3776, 3648, 4032, 3904, 3264, 3136, 3520, 3392,
    22016, 20992, 24064, 23040, 17920, 16896, 19968, 18944,
    30208, 29184, 32256, 31232, 26112, 25088, 28160, 27136,
    11008, 10496, 12032, 11520, 8960, 8448, 9984, 9472,
    15104, 14592, 16128, 15616, 13056, 12544, 14080, 13568,
    344, 328, 376, 360, 280, 264, 312, 296,
    472, 456, 504, 488, 408, 392, 440, 424,
    88, 72, 120, 104, 24, 8, 56, 40,
    216, 200, 248, 232, 152, 136, 184, 168,
    1376, 1312, 1504, 1440, 1120, 1056, 1248, 1184,
    1888, 1824, 2016, 1952, 1632, 1568, 1760, 1696,
    688, 656, 752, 720, 560, 528, 624, 592,
    944, 912, 1008, 976, 816, 784, 880, 848,
};
// clang-format on

void sound_resettable() {
    // Clears the rows behind the built-in ones too. Load state and the row counters are not
    // touched, so data already loaded stays under its row number until sound_freemem.
    memset(sampleinfo, 0, sizeof sampleinfo);
    for (const samplerow& r : builtin_samples) {
        samplerec& s = sampleinfo[r.nr];
        snprintf(s.name, sizeof s.name, "%s", r.name);
        s.bits = r.bits;
        s.volume = r.volume;
        s.rate = r.rate;
        s.next = r.next;
    }
}

namespace {
// Runs the fill during static initialisation; builtin_samples is a compile-time constant, so it is
// ready by then.
[[maybe_unused]] const int tablefilled = (sound_resettable(), 1);

constexpr int RIFF_HEADER = 44;  // skipped unread: the row, not the header, tells the format
constexpr int RIFF_MINBYTES = 50;

// The length test comes first, so a file or partial read under 3 bytes is never indexed past its
// end.
bool isriff(const std::uint8_t* p, std::int32_t n) { return n >= 3 && p[0] == 'R' && p[1] == 'I' && p[2] == 'F'; }

// Appends src to the text of dst[0..len), cutting at the buffer's end; returns the new length.
size_t appendcut(char* dst, size_t size, size_t len, const char* src) {
    while (*src && len + 1 < size) dst[len++] = *src++;
    // The loop stops at size - 1 at the latest, which leaves this byte for the terminator: a
    // 2500-byte buffer takes 2499 characters.
    dst[len] = 0;
    return len;
}

}  // namespace

const char* getsamplepath(std::int32_t row) {
    // The audio thread builds paths when it chains to a streamed track: one buffer per thread.
    thread_local char path[SAMPLE_NAMELEN];
    if (row < 0 || row >= SAMPLE_ROWS) return nullptr;
    size_t len = 0;
    // Added rows lie above highestorigsample and hold a full path, so they get no directory in
    // front.
    if (row <= highestorigsample) {
        len = appendcut(path, sizeof path, len, samplepath);
        len = appendcut(path, sizeof path, len, "/");
    }
    appendcut(path, sizeof path, len, sampleinfo[row].name);
    return path;
}

void alaw2raw16(std::int16_t* dest, const std::uint8_t* src, std::int32_t n) {
    // One byte gives one sample, 0 giving -5504 and 128 giving 5504. For stereo data n counts both
    // channels, twice the frames.
    for (std::int32_t i = 0; i < n; i++) dest[i] = ALawDecompressTable[src[i]];
}

void convert8to16(const std::int8_t* src, std::int32_t n, std::int16_t* dest, std::int32_t repeat) {
    for (std::int32_t i = 0; i < n; i++) {
        // Scales to the full 16-bit range: -128 becomes -32768 and 127 becomes 32512, so the cast
        // loses nothing.
        std::int16_t v = static_cast<std::int16_t>(src[i] * 256);
        // dest needs room for n * repeat samples; with repeat 2 a source byte of 5 is written as
        // 1280, 1280.
        for (std::int32_t k = 0; k < repeat; k++) *dest++ = v;
    }
}

void sound_fetch(std::int32_t row) {
    if (row < 0 || row >= SAMPLE_ROWS || sample_loaded[row].load() > 0) return;
    const samplerec& s = sampleinfo[row];
    char path[SAMPLE_NAMELEN];
    // Copied because the next getsamplepath call on this thread overwrites the shared buffer. The
    // range test above rules out a null result.
    snprintf(path, sizeof path, "%s", getsamplepath(row));
    Dbg_printf2("Fetch sample %d '%s' %d bits\n", row, path, s.bits);
    std::int32_t flen = filelen2(path);
    if (flen < 1) {
        printf("sound_fetch: %s is missing or empty\n", path);
        bug("cannot load sound file");
    }

    bool alaw = matchextension(path, ".al2") || matchextension(path, ".al");
    std::int32_t stereo = matchextension(path, ".al2") ? 1 : 0;
    sample_stereo[row] = stereo;
    sample_offset[row] = 0;
    sample_data[row] = nullptr;

    // 8-bit files are loaded whole at any length, since they must be widened to 16 bits first.
    if (flen >= SAMPLE_STREAMBYTES && s.bits != 8) {
        // Streamed: only measured now, read by the mixer as it plays.
        if (alaw) {
            sample_len[row] = stereo ? flen / 2 : flen;
            sample_format[row] = SAMPLEFORMAT_ALAW;
        } else {
            std::uint8_t head[3] = {};
            if (isriff(head, loadfilepart(path, 0, 3, head))) sample_offset[row] = RIFF_HEADER;
            // Two bytes a frame, as PCM counts as mono here: 300,044 bytes with a RIFF header make
            // 150,000 frames.
            sample_len[row] = (flen - sample_offset[row]) / 2;
            sample_format[row] = SAMPLEFORMAT_PCM16;
        }
        sample_loaded[row].store(2);
    } else if (alaw) {
        sample_data[row] = myloadmalloc2(path);
        sample_len[row] = stereo ? LMlength / 2 : LMlength;
        sample_format[row] = SAMPLEFORMAT_ALAW;
        sample_loaded[row].store(1);
    } else {
        auto* d = static_cast<std::uint8_t*>(myloadmalloc2(path));
        // LMlength belongs to the latest load, so it is copied at once.
        std::int32_t n = LMlength;
        if (isriff(d, n)) {
            if (n < RIFF_MINBYTES) {
                printf("sound_fetch: %s holds %d bytes\n", path, n);
                bug("rif sample to short");
            }
            n -= RIFF_HEADER;
            // Source and target overlap, hence memmove. The minimum above leaves at least 6 bytes
            // of data.
            memmove(d, d + RIFF_HEADER, static_cast<size_t>(n));
            if (s.bits == 8) {
                // RIFF stores 8-bit samples unsigned around 128, while convert8to16 wants signed
                // ones: 128 becomes 0 and 255 becomes 127. Headerless 8-bit files are taken as
                // signed already.
                for (std::int32_t i = 0; i < n; i++) d[i] = static_cast<std::uint8_t>(d[i] - 128);
            }
        }
        if (s.bits == 8) {
            std::int32_t repeat = s.rate < 16000 ? 2 : 1;
            // Four bytes per input byte cover two 16-bit copies; the limit keeps n * 4 within 32
            // bits.
            void* w = n <= 0x1FFFFFFF ? mynicemalloc(n * 4) : nullptr;
            if (!w) bug("sound_fetch: out of mem");
            convert8to16(reinterpret_cast<const std::int8_t*>(d), n, static_cast<std::int16_t*>(w), repeat);
            myfree(d);
            sample_data[row] = w;
            // An 11,025 Hz row of 1000 bytes ends up with 2000 frames.
            sample_len[row] = n * repeat;
        } else {
            // The row takes over the loaded block itself, and an odd last byte is left out of the
            // length.
            sample_data[row] = d;
            sample_len[row] = n / 2;
            if constexpr (short_bigendian) {
                Dbg_printf2("swap endian\n");
                for (std::int32_t i = 0; i + 1 < n; i += 2) std::swap(d[i], d[i + 1]);
            }
        }
        sample_format[row] = SAMPLEFORMAT_PCM16;
        sample_loaded[row].store(1);
    }

    if (s.next >= 0 && s.next < SAMPLE_ROWS) {
        // This row is already marked loaded, so a chain of rows that leads back here ends.
        if (sample_loaded[s.next].load() == 0) sound_fetch(s.next);
    } else if (s.next == -2) {
        // Each music row comes back through here in turn. The recursion ends because a row is
        // marked loaded before its followers are fetched, and loaded rows return at once.
        sound_fetchcustom(0);
    }
}

void sound_fetchcustom(std::int32_t) {
    for (std::int32_t r = SAMPLE_FIRSTMUSIC; r <= SAMPLE_LASTMUSIC; r++) sound_fetch(r);
}

std::int32_t sound_addsample(const char* path, std::int32_t, std::int32_t bits, std::int32_t rate) {
    for (std::int32_t r = 0; r <= highestsample; r++) {
        if (strcmp(sampleinfo[r].name, path) == 0) return r;
    }
    // The new row and the end row behind it must both fit, so 148 is the last row that can be
    // added.
    if (highestsample + 2 >= SAMPLE_ROWS) return -1;
    if (!fileexist2(path)) {
        Dbg_printf0("sample '%s' not found\n", path);
        return -1;
    }
    // Relies on sound_init having counted the table: while highestsample is -1 this would be row
    // 0, a built-in one.
    std::int32_t r = highestsample + 1;
    samplerec& s = sampleinfo[r];
    snprintf(s.name, sizeof s.name, "%s", path);
    // 100 merely stands for "not 8", which sound_fetch treats as 16-bit.
    s.bits = static_cast<std::int16_t>(bits == -1 ? 100 : bits);
    s.rate = static_cast<std::int16_t>(rate == -1 ? 22050 : rate);
    s.next = -1;
    // The end mark moves one row on, and the next added sound overwrites it.
    samplerec& end = sampleinfo[r + 1];
    snprintf(end.name, sizeof end.name, "end");
    end.next = -1;
    end.bits = -1;
    highestsample++;
    return r;
}

std::int32_t sound_freemem() {
    std::int32_t freed = 0;
    for (std::int32_t r = 0; r < SAMPLE_ROWS; r++) {
        // Streamed rows hold no block, so they are reset below without being counted.
        if (sample_data[r]) {
            myfree(sample_data[r]);
            sample_data[r] = nullptr;
            freed++;
        }
        sample_len[r] = 0;
        sample_loaded[r].store(0);
    }
    return freed;
}
