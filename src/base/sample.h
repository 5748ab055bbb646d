// The sample table and its rows' load state: every sound is a row of sampleinfo, loaded from the
// sound directory on first use (short files whole, long ones streamed by the mixer as they play).
#pragma once

#include <atomic>
#include <cstdint>

#include "base/sampletable.h"

inline constexpr int SAMPLE_ROWS = 150;            // rows of sampleinfo, the end row included
inline constexpr int SAMPLE_NAMELEN = 2500;        // name and path buffers
inline constexpr int SAMPLE_STREAMBYTES = 250000;  // files this long (not 8-bit) are streamed

// One row of the sample table.
struct samplerec {
    char name[SAMPLE_NAMELEN];  // built-in rows: a name in the sound directory; added rows: a full path
    std::int16_t bits;          // 8 = 8-bit PCM; any other value 16-bit PCM
    std::int16_t volume;        // percent; nothing reads it
    std::int16_t rate;          // nominal Hz; 8-bit rows below 16,000 are doubled at load
    std::int16_t next;          // -1 nothing, -2 a random other music track, >= 0 that row
};

extern samplerec sampleinfo[SAMPLE_ROWS];

// Row load state, indexed by row. The mixer reads a row only once sample_loaded is above 0, and
// sound_fetch stores that last, so the audio thread sees the other fields complete.
extern void* sample_data[SAMPLE_ROWS];                        // memory-held data, null when none
extern std::int32_t sample_len[SAMPLE_ROWS];                  // frames (one sample of every channel)
extern std::atomic<std::int32_t> sample_loaded[SAMPLE_ROWS];  // 0 not loaded, 1 memory-held, 2 streamed
extern std::int32_t sample_format[SAMPLE_ROWS];               // 2 16-bit PCM in host order, 3 A-law bytes
extern std::int32_t sample_stereo[SAMPLE_ROWS];               // 1 interleaved stereo
extern std::int32_t sample_offset[SAMPLE_ROWS];               // streamed rows: bytes of header before the data

inline constexpr int SAMPLEFORMAT_PCM16 = 2;
inline constexpr int SAMPLEFORMAT_ALAW = 3;

extern char samplepath[SAMPLE_NAMELEN];  // the sound directory, set by sound_init
extern std::int32_t highestsample;       // highest row in use; -1 until sound_init counts the table
extern std::int32_t highestorigsample;   // highest built-in row; -1 until sound_init

// ITU-T G.711 A-law decoding, indexed by the A-law byte.
extern const std::int16_t ALawDecompressTable[256];

// Puts the built-in rows back and forgets added ones (start-up state of the table).
void sound_resettable();
// The row's file path in a buffer of the calling thread's own, or null for a negative row.
const char* getsamplepath(std::int32_t row);
// Loads the row unless it is loaded, then what follows it (every music row for a music row).
// Missing or empty files and too short RIFF files are fatal: the data directory is broken.
void sound_fetch(std::int32_t row);
void sound_fetchcustom(std::int32_t unused);  // sound_fetch of every music row
// Registers a sound file by its full path; bits and rate -1 take 16 bits and 22,050 Hz.
// Returns the row (the old one for a path already added), or -1 when the table is full or the
// file is missing.
std::int32_t sound_addsample(const char* path, std::int32_t unused, std::int32_t bits, std::int32_t rate);
void alaw2raw16(std::int16_t* dest, const std::uint8_t* src, std::int32_t n);
void convert8to16(const std::int8_t* src, std::int32_t n, std::int16_t* dest, std::int32_t repeat);
// Frees every memory-held row and resets every row to not loaded; returns the blocks freed.
// Only while no voice plays.
std::int32_t sound_freemem();
