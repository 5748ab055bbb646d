// The 32 voices and the mixer that SDL's audio thread calls: volume, pan, fades, loops, streaming
// of long rows and the chaining of music tracks. Every main-thread change holds SDL's audio lock.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int SFX_VOICES = 32;
inline constexpr int SFX_RAWBUFFER = 99999;     // sfx entry of a voice playing a caller's buffer
inline constexpr int SFX_MAXFRAMES = 131072;    // largest request the mixer serves
inline constexpr float SFX_FADEFRAMES = 21050;  // a fade speed is the volume change per this many frames

// Voice state, indexed by voice number 0..31. Only voices 0..highestsfx are mixed or searched.
extern std::int32_t sfx[SFX_VOICES];         // -1 free; a sample row; SFX_RAWBUFFER
extern std::int32_t sfx_pos[SFX_VOICES];     // play position in frames
extern std::int32_t sfx_len[SFX_VOICES];     // length in frames
extern const void* sfx_data[SFX_VOICES];     // memory-held data (null for a streamed voice)
extern FILE* sfx_file[SFX_VOICES];           // open file of a streamed voice, else null
extern std::int32_t sfx_stereo[SFX_VOICES];  // 1: interleaved stereo frames
extern std::uint8_t sfx_pan[SFX_VOICES];     // 0 hard left, 128 centre, 255 hard right
extern std::uint8_t sfx_loop[SFX_VOICES];    // non-zero: restart at the end
extern float sfx_vol[SFX_VOICES];            // current volume, 1.0 = 255
extern float sfx_finalvol[SFX_VOICES];       // fade target
extern float sfx_deltavol[SFX_VOICES];       // fade speed per SFX_FADEFRAMES frames; 0 no fade
extern std::int32_t highestsfx;              // highest voice of the active range, -1 idle
extern std::int32_t volboost;                // gain of every voice, 1..32 (16 at start)
extern std::int16_t* buf16;                  // widened samples of sound_playsigned8
extern std::int32_t buf16size;               // its capacity in samples

// Starts the row on the lowest free voice at volume 1..255 (more plays louder) and pan 0..255;
// loads the row first when needed. Returns the voice, or -1 (sound off, volume below 1, no voice).
// A row outside 0..149 is fatal.
std::int32_t sound_play(std::int32_t row, std::int32_t volume, std::int32_t pan, std::int32_t loop);
// Plays the caller's mono host-order buffer, which must stay valid while the voice plays.
void sound_playsigned16(const std::int16_t* data, std::int32_t count, std::int32_t volume, std::int32_t pan,
                        std::int32_t loop);
// Widens signed 8-bit samples into buf16 and plays them; ends the voice of the previous call,
// whose samples it overwrites.
void sound_playsigned8(const std::int8_t* data, std::int32_t count, std::int32_t volume, std::int32_t pan,
                       std::int32_t loop);
std::int32_t sound_isplaying(std::int32_t row);  // row, or -1 for any voice
// For every voice playing the row (-1 all voices): volume startvol/255 (-1 keeps it), fade to
// endvol/255 at speed per SFX_FADEFRAMES frames; a falling fade frees the voice at its target.
void sound_fade(std::int32_t row, std::int32_t startvol, std::int32_t endvol, float speed);
void sound_stop(std::int32_t row);  // frees every voice playing the row; -1 all
// Voice in the active range: volume 0 frees it; else volume (-1 keeps) ends any fade, pan (-1 keeps).
void sound_sfxmod(std::int32_t voice, std::int32_t volume, std::int32_t pan);
void sound_setvolpervoice(std::int32_t percent);  // volboost = percent * 32 / 100, held to 1..32
// A random music row other than the current one (the mixer's own generator); records it in
// latesttune. Called by the mixer with the audio lock held.
std::int32_t sound_customloop(std::int32_t current);
// The voice's next bytes: from its file when streamed, else from memory at its position.
std::int32_t getsamples2(void* buf, std::int32_t voice, std::int32_t bytes);
// SDL's audio callback: mixes the active voices into the stream of bytes / 4 stereo frames.
void mixsoundcallback(void* userdata, std::uint8_t* stream, int bytes);

// Frees every voice and closes their files (device closed or not yet open).
void sound_resetvoices();
// Seeds the generator of the mixer's random choices, apart from the C library's rand().
void sound_seedmixer(std::uint32_t seed);
