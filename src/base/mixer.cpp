// The voices and the mixer. The main thread changes voices under SDL's audio lock; SDL's audio
// thread runs mixsoundcallback with the lock held, advances positions and fades, streams long rows
// from their files and chains finished music tracks to the next one.
#include "base/files.h"
#include "base/mixer.h"

#include <SDL/SDL.h>

#include <cstring>

#include "base/sample.h"
#include "base/short.h"
#include "base/sound.h"
#include "base/soundcues.h"

std::int32_t sfx[SFX_VOICES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
std::int32_t sfx_pos[SFX_VOICES];
std::int32_t sfx_len[SFX_VOICES];
const void* sfx_data[SFX_VOICES];
FILE* sfx_file[SFX_VOICES];
std::int32_t sfx_stereo[SFX_VOICES];
std::uint8_t sfx_pan[SFX_VOICES];
std::uint8_t sfx_loop[SFX_VOICES];
float sfx_vol[SFX_VOICES];
float sfx_finalvol[SFX_VOICES];
float sfx_deltavol[SFX_VOICES];
std::int32_t highestsfx = -1;
std::int32_t volboost = 16;
std::int16_t* buf16 = nullptr;
std::int32_t buf16size = 0;

namespace {

// Working buffers, sized for the largest request: the callback allocates nothing.
std::int16_t smpbuf[SFX_MAXFRAMES * 2];  // the output being built
std::int16_t mixbuf[SFX_MAXFRAMES * 2];  // one voice's samples for the request
std::uint8_t lawbuf[SFX_MAXFRAMES * 2];  // one voice's A-law bytes for the request

constexpr std::int32_t BUF16_MIN = 1000000;

// The mixer's random choices (which track follows) come from a generator of its own: the C
// library's rand() belongs to the main thread.
std::uint32_t mixrandstate = 0x2545F491u;

std::int32_t mixrand(std::int32_t n) {
    std::uint32_t x = mixrandstate;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    mixrandstate = x;
    return static_cast<std::int32_t>(x % static_cast<std::uint32_t>(n));
}

struct audiolock {
    audiolock() { SDL_LockAudio(); }
    ~audiolock() { SDL_UnlockAudio(); }
    audiolock(const audiolock&) = delete;
    audiolock& operator=(const audiolock&) = delete;
};

bool isalawvoice(std::int32_t v) {
    std::int32_t row = sfx[v];
    return row >= 0 && row < SAMPLE_ROWS && sample_format[row] == SAMPLEFORMAT_ALAW;
}

std::int32_t bytesperframe(std::int32_t v) {
    std::int32_t channels = sfx_stereo[v] ? 2 : 1;
    return isalawvoice(v) ? channels : 2 * channels;
}

void closevoicefile(std::int32_t v) {
    if (sfx_file[v]) fclose(sfx_file[v]);
    sfx_file[v] = nullptr;
}

void freevoice(std::int32_t v) {
    sfx[v] = -1;
    closevoicefile(v);
}

void shrinkactive() {
    while (highestsfx >= 0 && sfx[highestsfx] < 0) highestsfx--;
}

// Lowest voice that is free or lies above the active range; -1 when all 32 are busy.
std::int32_t freevoiceslot() {
    for (std::int32_t v = 0; v < SFX_VOICES; v++) {
        if (sfx[v] < 0 || v > highestsfx) return v;
    }
    return -1;
}

// Opens a streamed row's file at the start of its data; null when it cannot be read.
FILE* openstream(std::int32_t row) {
    FILE* f = openregularfile(getsamplepath(row), -1);
    if (f && sample_offset[row] > 0 && fseek(f, sample_offset[row], SEEK_SET) != 0) {
        fclose(f);
        f = nullptr;
    }
    return f;
}

void setvolume(std::int32_t v, std::int32_t volume) {
    sfx_vol[v] = static_cast<float>(volume) / 255.0f;
    sfx_finalvol[v] = sfx_vol[v];
    sfx_deltavol[v] = 0.0f;
}

void startrawvoice(const std::int16_t* data, std::int32_t count, std::int32_t volume, std::int32_t pan,
                   std::int32_t loop) {
    std::int32_t v = freevoiceslot();
    if (v < 0) return;
    closevoicefile(v);
    sfx[v] = SFX_RAWBUFFER;
    sfx_data[v] = data;
    sfx_len[v] = count;
    sfx_pos[v] = 0;
    setvolume(v, volume);
    sfx_pan[v] = static_cast<std::uint8_t>(pan);
    sfx_loop[v] = static_cast<std::uint8_t>(loop);
    sfx_stereo[v] = 0;
    if (v > highestsfx) highestsfx = v;
}

// Decodes the voice's next n frames (at most) into mixbuf as host-order samples; returns the
// frames delivered, fewer than n when a streamed file ends early.
std::int32_t fetchframes(std::int32_t v, std::int32_t n) {
    std::int32_t channels = sfx_stereo[v] ? 2 : 1;
    if (isalawvoice(v)) {
        std::int32_t got = getsamples2(lawbuf, v, n * channels) / channels;
        for (std::int32_t i = 0; i < got * channels; i++) mixbuf[i] = ALawDecompressTable[lawbuf[i]];
        return got;
    }
    std::int32_t got = getsamples2(mixbuf, v, n * channels * 2) / (channels * 2);
    if constexpr (short_bigendian) {
        if (sfx_file[v]) {
            for (std::int32_t i = 0; i < got * channels; i++) {
                auto u = static_cast<std::uint16_t>(mixbuf[i]);
                mixbuf[i] = static_cast<std::int16_t>((u >> 8) | (u << 8));
            }
        }
    }
    return got;
}

inline std::int16_t addclipped(std::int16_t out, std::int64_t add) {
    std::int64_t s = out + add;
    if (s > 32767) s = 32767;
    if (s < -32767) s = -32767;
    return static_cast<std::int16_t>(s);
}

// Adds n frames of s at vol255 (0..255 and above) and the voice's pan into out.
void mixframes(std::int16_t* out, const std::int16_t* s, std::int32_t n, bool stereo, std::int64_t vol255,
               std::int32_t pan) {
    std::int64_t gain = vol255 * volboost;
    for (std::int32_t k = 0; k < n; k++) {
        std::int64_t l = gain * (stereo ? s[2 * k] : s[k]) / 256;
        std::int64_t r = gain * (stereo ? s[2 * k + 1] : s[k]) / 256;
        if (pan == 128) {
            l /= 32;
            r /= 32;
        } else if (pan < 128) {
            l /= 32;
            r = r * pan / 4096;
        } else {
            r /= 32;
            l = l * (255 - pan) / 4096;
        }
        out[2 * k] = addclipped(out[2 * k], l);
        out[2 * k + 1] = addclipped(out[2 * k + 1], r);
    }
}

// The voice has played to its end: restart, continue with the next row, or free it.
// Returns true while the voice still plays.
bool voiceend(std::int32_t v) {
    if (sfx_loop[v]) {
        sfx_pos[v] = 0;
        if (sfx_file[v]) fseek(sfx_file[v], sample_offset[sfx[v]], SEEK_SET);
        return true;
    }
    // A voice on its way out (a falling fade frees it at its target) ends here too: carried on
    // into another track it would claim latesttune, and the track really playing would never be
    // faded out.
    if (sfx[v] == SFX_RAWBUFFER || sfx_deltavol[v] < 0.0f) {
        freevoice(v);
        return false;
    }
    std::int32_t row = sfx[v];
    std::int32_t next = sampleinfo[row].next;
    std::int32_t nr;
    if (next >= 0) {
        nr = next;
    } else if (next == -2) {
        nr = sound_customloop(row);
    } else {
        freevoice(v);
        return false;
    }
    sfx_pos[v] = 0;
    closevoicefile(v);
    std::int32_t state = nr < SAMPLE_ROWS ? sample_loaded[nr].load() : 0;
    FILE* f = state == 2 ? openstream(nr) : nullptr;
    if (state == 0 || (state == 2 && !f)) {
        Dbg_printf2("looping to another sample, %d\n", -1);
        freevoice(v);
        return false;
    }
    sfx[v] = nr;
    sfx_file[v] = f;
    sfx_data[v] = state == 1 ? sample_data[nr] : nullptr;
    sfx_len[v] = sample_len[nr];
    sfx_stereo[v] = sample_stereo[nr];
    Dbg_printf2("looping to another sample, %d\n", nr);
    return true;
}

void mixvoice(std::int32_t v, std::int32_t frames) {
    auto vol255 = static_cast<std::int64_t>(sfx_vol[v] * 255.0);
    bool fadedout = false;
    if (sfx_deltavol[v] != 0.0f) {
        sfx_vol[v] += static_cast<float>(frames) * sfx_deltavol[v] / SFX_FADEFRAMES;
        if (sfx_deltavol[v] > 0.0f && sfx_vol[v] >= sfx_finalvol[v]) {
            sfx_deltavol[v] = 0.0f;
        } else if (sfx_deltavol[v] < 0.0f && sfx_vol[v] <= sfx_finalvol[v]) {
            fadedout = true;  // the rest of this request still sounds
        }
    }
    // A loop or a chained row goes on within the same request, so there is no gap at the seam.
    std::int32_t done = 0;
    std::int32_t stalls = 0;
    while (done < frames) {
        std::int32_t n = frames - done;
        if (n > sfx_len[v] - sfx_pos[v]) n = sfx_len[v] - sfx_pos[v];
        if (n < 0) n = 0;
        std::int32_t got = n > 0 ? fetchframes(v, n) : 0;
        mixframes(smpbuf + 2 * done, mixbuf, got, sfx_stereo[v] != 0, vol255, sfx_pan[v]);
        sfx_pos[v] += got;
        done += got;
        if (got < n) sfx_pos[v] = sfx_len[v];  // the file ended early: the stream is over
        if (fadedout) break;
        if (sfx_pos[v] < sfx_len[v]) continue;
        if (got == 0 && ++stalls > 1) break;  // an empty row or file that loops: nothing to play
        if (!voiceend(v)) break;
    }
    if (fadedout) freevoice(v);
}

}  // namespace

void sound_seedmixer(std::uint32_t seed) { mixrandstate = seed ? seed : 0x2545F491u; }

void sound_resetvoices() {
    for (std::int32_t v = 0; v < SFX_VOICES; v++) {
        freevoice(v);
        sfx_pos[v] = 0;
        sfx_len[v] = 0;
        sfx_data[v] = nullptr;
    }
    highestsfx = -1;
}

std::int32_t sound_play(std::int32_t row, std::int32_t volume, std::int32_t pan, std::int32_t loop) {
    bug2v(static_cast<std::uint32_t>(row) >= SAMPLE_ROWS, "bad smpnr %d", row);
    if (!sound_on || volume < 1) return -1;
    if (sample_loaded[row].load() == 0) sound_fetch(row);
    // The file is opened before the lock is taken, so the mixer never waits for it.
    FILE* f = nullptr;
    if (sample_loaded[row].load() == 2) {
        f = openstream(row);
        if (!f) {
            Dbg_printf0("sound_play: cannot read %s\n", getsamplepath(row));
            return -1;
        }
    }
    std::int32_t v;
    {
        audiolock lock;
        v = freevoiceslot();
        if (v >= 0) {
            closevoicefile(v);
            sfx[v] = row;
            sfx_loop[v] = static_cast<std::uint8_t>(loop);
            sfx_pan[v] = static_cast<std::uint8_t>(pan);
            sfx_len[v] = sample_len[row];
            sfx_data[v] = sample_data[row];
            sfx_stereo[v] = sample_stereo[row];
            setvolume(v, volume);
            sfx_pos[v] = 0;
            sfx_file[v] = f;
            f = nullptr;
            if (v > highestsfx) highestsfx = v;
        }
    }
    if (f) fclose(f);
    return v;
}

void sound_playsigned16(const std::int16_t* data, std::int32_t count, std::int32_t volume, std::int32_t pan,
                        std::int32_t loop) {
    if (!sound_on || volume < 1 || !data) return;
    audiolock lock;
    startrawvoice(data, count, volume, pan, loop);
}

void sound_playsigned8(const std::int8_t* data, std::int32_t count, std::int32_t volume, std::int32_t pan,
                       std::int32_t loop) {
    if (!data || count < 0) return;
    // The buffer grows to every call's size; the old one is given back only once no voice reads it.
    std::int16_t* grown = nullptr;
    std::int32_t grownsize = 0;
    if (!buf16 || count > buf16size) {
        grownsize = count > BUF16_MIN ? count : BUF16_MIN;
        grown = static_cast<std::int16_t*>(mynicemalloc(grownsize * 2));
        if (!grown) bug("sps8: out of mem");
    }
    std::int16_t* old = nullptr;
    {
        audiolock lock;
        for (std::int32_t v = 0; v < SFX_VOICES; v++) {
            if (sfx[v] == SFX_RAWBUFFER && sfx_data[v] == buf16) freevoice(v);
        }
        shrinkactive();
        if (grown) {
            old = buf16;
            buf16 = grown;
            buf16size = grownsize;
        }
        convert8to16(data, count, buf16, 1);
        if (sound_on && volume >= 1) startrawvoice(buf16, count, volume, pan, loop);
    }
    if (old) myfree(old);
}

std::int32_t sound_isplaying(std::int32_t row) {
    if (!sound_on) return 0;
    audiolock lock;
    for (std::int32_t v = 0; v <= highestsfx; v++) {
        if (row == -1 ? sfx[v] >= 0 : sfx[v] == row) return 1;
    }
    return 0;
}

void sound_fade(std::int32_t row, std::int32_t startvol, std::int32_t endvol, float speed) {
    if (!sound_on) return;
    audiolock lock;
    for (std::int32_t v = 0; v < SFX_VOICES; v++) {
        if (row != -1 && sfx[v] != row) continue;
        if (startvol != -1) sfx_vol[v] = static_cast<float>(startvol) / 255.0f;
        sfx_finalvol[v] = static_cast<float>(endvol) / 255.0f;
        sfx_deltavol[v] = speed;
    }
}

void sound_stop(std::int32_t row) {
    if (!sound_on) return;
    audiolock lock;
    if (row == -1) {
        for (std::int32_t v = 0; v < SFX_VOICES; v++) freevoice(v);
        highestsfx = -1;
        return;
    }
    for (std::int32_t v = 0; v <= highestsfx; v++) {
        if (sfx[v] == row) freevoice(v);
    }
    shrinkactive();
}

void sound_sfxmod(std::int32_t voice, std::int32_t volume, std::int32_t pan) {
    if (!sound_on) return;
    audiolock lock;
    if (voice < 0 || voice > highestsfx) return;
    if (volume == 0) {
        freevoice(voice);
        shrinkactive();
        return;
    }
    if (volume != -1) setvolume(voice, volume);
    if (pan != -1) sfx_pan[voice] = static_cast<std::uint8_t>(pan);
}

void sound_setvolpervoice(std::int32_t percent) {
    audiolock lock;
    volboost = ICLAMP(percent * 32 / 100, 1, 32);
}

std::int32_t sound_customloop(std::int32_t current) {
    constexpr std::int32_t tracks = SAMPLE_LASTMUSIC - SAMPLE_FIRSTMUSIC + 1;
    std::int32_t r;
    do {
        r = SAMPLE_FIRSTMUSIC + mixrand(tracks);
    } while (r == current);
    Dbg_printf("customloop %d -> %d\n", current, r);
    latesttune = r;
    return r;
}

std::int32_t getsamples2(void* buf, std::int32_t voice, std::int32_t bytes) {
    if (bytes <= 0) return 0;
    if (sfx_file[voice]) return static_cast<std::int32_t>(fread(buf, 1, static_cast<size_t>(bytes), sfx_file[voice]));
    if (!sfx_data[voice]) return 0;
    const auto* from = static_cast<const std::uint8_t*>(sfx_data[voice]) +
                       static_cast<std::int64_t>(sfx_pos[voice]) * bytesperframe(voice);
    memcpy(buf, from, static_cast<size_t>(bytes));
    return bytes;
}

void mixsoundcallback(void*, std::uint8_t* stream, int bytes) {
    std::int32_t frames = bytes / 4;
    if (frames > SFX_MAXFRAMES) {
        Dbg_printf("*** snd_sdl: too big sound chunk\n");
        frames = SFX_MAXFRAMES;
    }
    if (frames <= 0) return;
    memset(smpbuf, 0, static_cast<size_t>(frames) * 4);
    for (std::int32_t v = 0; v <= highestsfx; v++) {
        if (sfx[v] >= 0) mixvoice(v, frames);
    }
    shrinkactive();
    memcpy(stream, smpbuf, static_cast<size_t>(frames) * 4);
}
