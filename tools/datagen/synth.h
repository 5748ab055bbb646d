// Small sound synthesiser of the data generator: oscillators, noise, filters, envelopes, plucked
// strings, formant voices, reverb, and the encoders of the sound file kinds the game reads.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 2.0 * PI;

using wave = std::vector<float>;

// Deterministic noise and choices: every file comes out the same on every run.
struct rng {
    std::uint32_t s;
    explicit rng(std::uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
        if (!s) s = 1;
        for (int i = 0; i < 4; i++) next();
    }
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float uni() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // 0..1
    float bip() { return uni() * 2.0f - 1.0f; }                                     // -1..1
    float range(float lo, float hi) { return lo + (hi - lo) * uni(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

inline int frames(double seconds, int sr) { return static_cast<int>(seconds * sr + 0.5); }
inline float midihz(double note) { return static_cast<float>(440.0 * std::pow(2.0, (note - 69.0) / 12.0)); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Exponential glide from a to b as t goes 0..1.
inline float expglide(float a, float b, float t) { return a * std::pow(b / a, t); }

// Sine by table with linear interpolation: the music renders millions of partials.
struct sinetable {
    static constexpr int N = 4096;
    float t[N + 1];
    sinetable() {
        for (int i = 0; i <= N; i++) t[i] = static_cast<float>(std::sin(TAU * i / N));
    }
};
inline const sinetable& sines() {
    static const sinetable tab;
    return tab;
}
// sin(TAU * phase) for a phase in cycles.
inline float sinc(double phase) {
    double p = phase - std::floor(phase);
    double x = p * sinetable::N;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    const float* t = sines().t;
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Band-limited sawtooth and square by polyBLEP, on a phase in cycles advanced by dt per sample.
inline float polyblep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}
struct oscillator {
    double phase = 0.0;
    float saw(double hz, int sr) {
        double dt = hz / sr;
        float v = static_cast<float>(2.0 * phase - 1.0) - polyblep(phase, dt);
        advance(dt);
        return v;
    }
    float square(double hz, int sr, double duty = 0.5) {
        double dt = hz / sr;
        float v = phase < duty ? 1.0f : -1.0f;
        v += polyblep(phase, dt);
        double t2 = phase - duty;
        if (t2 < 0) t2 += 1.0;
        v -= polyblep(t2, dt);
        advance(dt);
        return v;
    }
    float sine(double hz, int sr) {
        float v = sinc(phase);
        advance(hz / sr);
        return v;
    }
    float triangle(double hz, int sr) {
        float v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        advance(hz / sr);
        return v;
    }
    void advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// Biquad filter (the usual cookbook forms); set() may be called per block for sweeps.
struct biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    enum kind { LOW, HIGH, BAND, PEAK };
    void set(kind k, double hz, double q, int sr, double gaindb = 0.0) {
        double nyq = sr * 0.49;
        if (hz > nyq) hz = nyq;
        if (hz < 5.0) hz = 5.0;
        double w = TAU * hz / sr, cw = std::cos(w), sw = std::sin(w);
        double alpha = sw / (2.0 * q);
        double nb0, nb1, nb2, na0, na1, na2;
        switch (k) {
            case LOW:
                nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2;
                na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
                break;
            case HIGH:
                nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2;
                na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
                break;
            case BAND:
                nb0 = alpha, nb1 = 0, nb2 = -alpha;
                na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
                break;
            default: {
                double a = std::pow(10.0, gaindb / 40.0);
                nb0 = 1 + alpha * a, nb1 = -2 * cw, nb2 = 1 - alpha * a;
                na0 = 1 + alpha / a, na1 = -2 * cw, na2 = 1 - alpha / a;
            }
        }
        b0 = static_cast<float>(nb0 / na0), b1 = static_cast<float>(nb1 / na0), b2 = static_cast<float>(nb2 / na0);
        a1 = static_cast<float>(na1 / na0), a2 = static_cast<float>(na2 / na0);
    }
    float run(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// One-pole low-pass, for smoothing and gentle tone control.
struct onepole {
    float a = 0, y = 0;
    void set(double hz, int sr) { a = static_cast<float>(1.0 - std::exp(-TAU * hz / sr)); }
    float run(float x) { return y += a * (x - y); }
};

// Attack-decay envelope: linear rise over a seconds, then exponential fall with time constant d.
inline float envad(double t, double a, double d) {
    if (t < 0) return 0.0f;
    if (t < a) return static_cast<float>(t / a);
    return static_cast<float>(std::exp(-(t - a) / d));
}
// Attack, hold at 1 until the release starts at rel, then fall to 0 over r seconds (smoothstep).
inline float envahr(double t, double a, double rel, double r) {
    if (t < 0) return 0.0f;
    float e = t < a ? static_cast<float>(t / a) : 1.0f;
    if (t > rel) {
        double x = (t - rel) / r;
        if (x >= 1) return 0.0f;
        e *= static_cast<float>(1.0 - x * x * (3 - 2 * x));
    }
    return e;
}
// Smooth swell: 0 at t=0 and t=dur, 1 at peak (fraction of dur); power shapes the tails.
inline float swell(double t, double dur, double peak, double power = 2.0) {
    if (t <= 0 || t >= dur) return 0.0f;
    double x = t / dur;
    double y = x < peak ? x / peak : (1.0 - x) / (1.0 - peak);
    return static_cast<float>(std::pow(std::sin(y * PI / 2), power));
}

// Karplus-Strong plucked string with a damping low-pass; add its output into out at start.
inline void pluck(wave& out, int start, double hz, double seconds, float amp, float bright, int sr, rng& r) {
    int period = static_cast<int>(sr / hz);
    if (period < 2) period = 2;
    double frac = sr / hz - period;  // fine tuning through a one-sample all-pass
    std::vector<float> buf(period);
    onepole lp;
    lp.set(1500.0 + 5000.0 * bright, sr);
    for (auto& b : buf) b = lp.run(r.bip());
    float ap = static_cast<float>((1.0 - frac) / (1.0 + frac)), apx = 0, apy = 0;
    float decay = static_cast<float>(0.4985 + 0.0012 * bright);
    int n = frames(seconds, sr);
    int idx = 0;
    float prev = 0, dcx = 0, dcy = 0;
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); i++) {
        float cur = buf[idx];
        float avg = decay * (cur + prev);
        prev = cur;
        float y = ap * avg + apx - ap * apy;  // all-pass for the fraction of a sample
        apx = avg;
        apy = y;
        buf[idx] = y;
        idx = (idx + 1) % period;
        float fade = i > n - 200 ? static_cast<float>(n - i) / 200.0f : 1.0f;
        dcy = cur - dcx + 0.995f * dcy;  // the string loop keeps any offset of the first noise
        dcx = cur;
        if (start + i >= 0) out[start + i] += amp * dcy * fade;
    }
}

// Vowel formants (Hz) and bandwidths for the formant voice.
struct vowel {
    float f1, f2, f3;
};
inline constexpr vowel VOWEL_A{800, 1200, 2500}, VOWEL_O{500, 850, 2450}, VOWEL_U{350, 700, 2400},
    VOWEL_E{500, 1750, 2500}, VOWEL_I{300, 2200, 2900}, VOWEL_AE{650, 1550, 2500};
inline vowel mixvowel(const vowel& a, const vowel& b, float t) {
    return {lerp(a.f1, b.f1, t), lerp(a.f2, b.f2, t), lerp(a.f3, b.f3, t)};
}

// A voice: a glottal pulse shaped by three formant filters, with breath and roughness.
struct formantvoice {
    oscillator glottis;
    biquad f[3];
    biquad breathhp;
    int sr;
    int counter = 0;
    explicit formantvoice(int rate) : sr(rate) { breathhp.set(biquad::HIGH, 600, 0.7, sr); }
    // pitch hz, vowel v, breath 0..1 (noise in place of voicing), rough 0..1 (growl).
    float run(double hz, const vowel& v, float breath, float rough, rng& r) {
        if (counter-- <= 0) {
            counter = 32;
            f[0].set(biquad::BAND, v.f1, 6.0, sr);
            f[1].set(biquad::BAND, v.f2, 9.0, sr);
            f[2].set(biquad::BAND, v.f3, 12.0, sr);
        }
        double jit = 1.0 + rough * 0.25 * r.bip();
        float src = glottis.saw(hz * jit, sr);
        src = src * (1.0f - breath) + breathhp.run(r.bip()) * breath * 1.5f;
        if (rough > 0) src *= 1.0f + rough * 0.8f * (glottis.phase < 0.5 ? r.bip() : 0.0f);
        return f[0].run(src) * 1.0f + f[1].run(src) * 0.6f + f[2].run(src) * 0.3f;
    }
};

// Schroeder reverb (four combs, two all-passes) for one channel.
struct reverb {
    std::vector<float> comb[4], ap[2];
    int ci[4] = {}, ai[2] = {};
    float fb, damp, store[4] = {};
    reverb(int sr, float size, float feedback, float damping, int spread) : fb(feedback), damp(damping) {
        const int cl[4] = {1116, 1188, 1277, 1356}, al[2] = {556, 441};
        for (int i = 0; i < 4; i++) comb[i].assign(static_cast<size_t>((cl[i] + spread) * size * sr / 44100) + 1, 0.0f);
        for (int i = 0; i < 2; i++) ap[i].assign(static_cast<size_t>((al[i] + spread) * sr / 44100) + 1, 0.0f);
    }
    float run(float x) {
        float out = 0;
        for (int i = 0; i < 4; i++) {
            float y = comb[i][ci[i]];
            store[i] = y * (1 - damp) + store[i] * damp;
            comb[i][ci[i]] = x + store[i] * fb;
            if (++ci[i] >= static_cast<int>(comb[i].size())) ci[i] = 0;
            out += y;
        }
        out *= 0.25f;
        for (int i = 0; i < 2; i++) {
            float b = ap[i][ai[i]];
            ap[i][ai[i]] = out + b * 0.5f;
            out = b - out * 0.5f;
            if (++ai[i] >= static_cast<int>(ap[i].size())) ai[i] = 0;
        }
        return out;
    }
};

// A blunt blow: a body tone falling from f0 to f1 and a low-passed noise burst.
inline wave thud(int sr, rng& r, double dur, double f0, double f1, double tonedecay, float noise, double noisecut,
                 double noisedecay) {
    wave w(frames(dur, sr));
    oscillator o;
    biquad lp;
    lp.set(biquad::LOW, noisecut, 0.8, sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double f = expglide(static_cast<float>(f0), static_cast<float>(f1),
                            static_cast<float>(std::fmin(1.0, t / (dur * 0.6))));
        float tone = o.sine(f, sr) * envad(t, 0.002, tonedecay);
        float n = lp.run(r.bip()) * envad(t, 0.0005, noisedecay) * noise;
        w[i] = tone + n;
    }
    return w;
}

// A bell: partials of a tuned bell (hum, prime, tierce, quint, nominal and above).
inline wave bell(int sr, double hz, double dur, double decay) {
    static const double ratio[] = {0.5, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.2};
    static const double amp[] = {0.35, 1.0, 0.5, 0.3, 0.45, 0.2, 0.15, 0.08};
    wave w(frames(dur, sr));
    oscillator o[8];
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        float v = 0;
        for (int k = 0; k < 8; k++) {
            double f = hz * ratio[k];
            if (f < sr * 0.45)
                v += static_cast<float>(amp[k]) * o[k].sine(f, sr) * envad(t, 0.002, decay / (0.6 + 0.3 * k));
        }
        w[i] = v;
    }
    return w;
}

// A brass note by two-operator FM: the brightness follows the loudness, as in a real horn.
inline wave brass(int sr, rng& r, double dur, double hz0, double hz1, double attack, double bright, double vibrato) {
    wave w(frames(dur, sr));
    double pc = 0, pm = 0;
    biquad lp;
    lp.set(biquad::LOW, 4500, 0.7, sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double e = envahr(t, attack, dur - 0.12, 0.12);
        double hz = expglide(static_cast<float>(hz0), static_cast<float>(hz1),
                             static_cast<float>(std::fmin(1.0, t / (attack * 1.5))));
        hz *= 1.0 + vibrato * std::sin(TAU * 5.2 * t) * std::fmin(1.0, t / 0.3) + 0.002 * r.bip();
        pm += hz / sr;
        pc += hz / sr;
        double index = bright * (0.4 + 2.6 * e);
        float v = sinc(pc + index * sinc(pm) / TAU);
        w[i] = lp.run(v) * static_cast<float>(e);
    }
    return w;
}

// Adds src into dst at offset (in samples), scaled.
inline void mixin(wave& dst, const wave& src, int offset, float gain = 1.0f) {
    for (size_t i = 0; i < src.size(); i++) {
        long j = offset + static_cast<long>(i);
        if (j >= 0 && j < static_cast<long>(dst.size())) dst[j] += src[i] * gain;
    }
}

inline float peakof(const wave& w) {
    float p = 0;
    for (float v : w) p = std::fmax(p, std::fabs(v));
    return p;
}

// Scales to the given peak, removes any DC offset and softens the first and last milliseconds so
// that no sound starts or stops with a click.
inline void finish(wave& w, float peak, int sr) {
    if (w.empty()) return;
    double mean = 0;
    for (float v : w) mean += v;
    mean /= static_cast<double>(w.size());
    for (float& v : w) v -= static_cast<float>(mean);
    int in = sr / 2000 + 1, out = sr / 100 + 1;
    for (int i = 0; i < in && i < static_cast<int>(w.size()); i++) w[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out && i < static_cast<int>(w.size()); i++) w[w.size() - 1 - i] *= static_cast<float>(i) / out;
    float p = peakof(w);
    if (p > 0) {
        for (float& v : w) v *= peak / p;
    }
}

// G.711 A-law encoding of a 16-bit sample (the inverse of the game's decoding table).
inline std::uint8_t linear2alaw(int pcm) {
    static constexpr int segend[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
    int mask;
    pcm >>= 3;
    if (pcm >= 0) {
        mask = 0xD5;
    } else {
        mask = 0x55;
        pcm = -pcm - 1;
    }
    int seg = 0;
    while (seg < 8 && pcm > segend[seg]) seg++;
    if (seg >= 8) return static_cast<std::uint8_t>(0x7F ^ mask);
    int aval = seg << 4;
    aval |= seg < 2 ? (pcm >> 1) & 0x0F : (pcm >> seg) & 0x0F;
    return static_cast<std::uint8_t>(aval ^ mask);
}

inline int to16(float v) {
    long s = std::lround(v * 32767.0f);
    if (s > 32767) s = 32767;
    if (s < -32767) s = -32767;
    return static_cast<int>(s);
}

}  // namespace synth
