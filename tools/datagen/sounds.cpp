// The game's sounds: every effect row of the sample table synthesised to sound like what it
// names, and the music tracks (music.cpp), each written in the file kind, bit depth and rate its
// row implies: 8-bit rows as signed bytes at 11,025 Hz (the game doubles each sample), 16-bit rows
// at 22,050 Hz, ".wav" rows with a 44-byte RIFF header, ".al2" rows as stereo A-law.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/sampletable.h"
#include "base/short.h"
#include "datagen.h"
#include "synth.h"

using namespace synth;

namespace {

// --- building blocks -------------------------------------------------------------------------

// Band-passed noise whose centre glides from f0 to f1, swelling to its peak at fraction peak.
wave swoosh(int sr, rng& r, double dur, double f0, double f1, double q, double peak, double power = 2.0) {
    wave w(frames(dur, sr));
    biquad bp;
    biquad lp;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The filters are retuned once per 32 samples, about 2.9 ms at 11,025 Hz, which is fine
        // enough for a smooth glide and avoids recomputing them per sample. Index 0 passes the
        // test, so both are set before their first run.
        if (i % 32 == 0) {
            double f = expglide(static_cast<float>(f0), static_cast<float>(f1), static_cast<float>(t / dur));
            bp.set(biquad::BAND, f, q, sr);
            lp.set(biquad::LOW, f * 2.5, 0.7, sr);
        }
        w[i] = lp.run(bp.run(r.bip())) * swell(t, dur, peak, power);
    }
    return w;
}

// Struck metal: inharmonic partials with their own decays, and a bright click at the strike.
wave metal(int sr, rng& r, double dur, double base, const std::vector<double>& ratios, double decay, float click) {
    wave w(frames(dur, sr));
    std::vector<oscillator> o(ratios.size());
    std::vector<double> hz(ratios.size()), amp(ratios.size()), dec(ratios.size());
    for (size_t k = 0; k < ratios.size(); k++) {
        // A slight random detune and, below, a random level and start phase per partial keep two
        // strikes with the same ratios from sounding identical.
        hz[k] = base * ratios[k] * (1.0 + 0.004 * r.bip());
        // Higher partials are quieter and die sooner. Partial 1 gets 1 / 1.6 = 0.625 before the
        // random factor and decay / 1.35; partial 3 gets about 0.36 and decay / 2.05.
        amp[k] = 1.0 / (1.0 + 0.6 * k) * r.range(0.6f, 1.0f);
        dec[k] = decay / (1.0 + 0.35 * k);
        o[k].phase = r.uni();
    }
    biquad hp;
    hp.set(biquad::HIGH, 2500, 0.7, sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        float v = 0;
        for (size_t k = 0; k < ratios.size(); k++) {
            // Partials at or above 45% of the sample rate are skipped, since near and beyond half
            // the rate they would alias. For a base of 1900 with BAR_RATIOS at 22,050 Hz the limit
            // is 9922: 1900 and about 5236 sound, while about 10,268 and the one above it are
            // dropped.
            if (hz[k] < sr * 0.45) v += static_cast<float>(amp[k]) * o[k].sine(hz[k], sr) * envad(t, 0.0008, dec[k]);
        }
        // The click is high-passed noise that decays within milliseconds, much faster than the
        // partials, so it marks the strike without colouring the ring.
        v += hp.run(r.bip()) * envad(t, 0.0003, 0.006) * click;
        w[i] = v;
    }
    return w;
}
// Partial frequencies as multiples of the base given to metal(). They are not whole multiples,
// which makes the result ring like metal and not like a sung or blown note. The length of a list
// sets how many oscillators metal() runs.
const std::vector<double> BAR_RATIOS = {1.0, 2.756, 5.404, 8.933};
const std::vector<double> BLADE_RATIOS = {1.0, 1.47, 2.09, 2.56, 3.91, 5.12};
const std::vector<double> ANVIL_RATIOS = {1.0, 1.59, 2.14, 2.30, 2.65, 3.16, 3.50};

// Crackling: random sharp pops of varied size, band-limited, at the given density per second.
wave crackle(int sr, rng& r, double dur, double density, double lo, double hi, double popdecay) {
    wave w(frames(dur, sr));
    biquad hp, lp;
    hp.set(biquad::HIGH, lo, 0.7, sr);
    lp.set(biquad::LOW, hi, 0.7, sr);
    // Chance of a new pop at one sample. A density of 60 per second at 11,025 Hz gives about
    // 0.0054.
    double p = density / sr;
    float env = 0, amp = 0;
    // Per-sample factor that lets a pop fall to 1/e in popdecay seconds. With 0.0015 s at 11,025
    // Hz that is about 16.5 samples, so k is about 0.941.
    float k = static_cast<float>(std::exp(-1.0 / (popdecay * sr)));
    for (size_t i = 0; i < w.size(); i++) {
        if (r.uni() < p) {
            amp = r.range(0.2f, 1.0f);
            // Squaring turns the range 0.2 to 1 into 0.04 to 1 and favours small pops, with a loud
            // one now and then.
            amp *= amp;
            // A new pop restarts the envelope and replaces the old level instead of adding to it,
            // so dense crackles such as the one in fx_sizzle do not pile up in volume.
            env = 1.0f;
        }
        env *= k;
        w[i] = lp.run(hp.run(r.bip() * env * amp));
    }
    return w;
}

// Wind: noise through a band-pass whose centre and level wander slowly with the gusts.
wave wind(int sr, rng& r, double dur, double centre, double q, double gust, double attack) {
    wave w(frames(dur, sr));
    biquad bp, lp;
    // Random phases start the gusts at a different point for each sound that uses this recipe.
    double phase1 = r.uni(), phase2 = r.uni();
    double drift = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        if (i % 32 == 0) {
            drift += r.bip() * 0.02;
            // Shrinking the random walk a little at each step pulls it back towards zero, so the
            // centre wanders but cannot run away over a long sound.
            drift *= 0.995;
            double g = 0.5 * std::sin(TAU * (0.23 * t + phase1)) + 0.3 * std::sin(TAU * (0.61 * t + phase2)) + drift;
            // The product g * gust is in octaves: with gust 0.5, a g of 1 raises the centre by
            // half an octave, a factor of about 1.41. A larger gust therefore means wider sweeps,
            // whatever the centre.
            bp.set(biquad::BAND, centre * std::pow(2.0, g * gust), q, sr);
            lp.set(biquad::LOW, centre * 3, 0.7, sr);
        }
        // With gust 0.5 the level moves between 0.4 and 0.8, with 0.9 between 0.24 and 0.96. A
        // gust above 1.5 would let it go negative.
        double lvl = 0.6 + 0.4 * std::sin(TAU * (0.31 * t + phase2)) * gust;
        w[i] = lp.run(bp.run(r.bip())) * static_cast<float>(lvl) * envahr(t, attack, dur - attack, attack);
    }
    return w;
}

// A voice saying one vowel, with its pitch and vowel moving along the given curves.
template <typename Pitch, typename Vow, typename Env>
wave voice(int sr, rng& r, double dur, Pitch pitch, Vow vow, Env env, float breath, float rough) {
    // The three curves are called once per sample with the time in seconds, and return the pitch
    // in Hz, the vowel and the level. They are template parameters so that callers can pass
    // capturing lambdas; those are used only during the call, so capturing locals by reference is
    // fine.
    wave w(frames(dur, sr));
    // The voice keeps state from sample to sample, so a new one per call lets each syllable or
    // singer start afresh.
    formantvoice fv(sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        w[i] = fv.run(pitch(t), vow(t), breath, rough, r) * static_cast<float>(env(t));
    }
    return w;
}

// A rising bubble: a sine whose pitch climbs quickly while it dies away.
void bubbleinto(wave& w, int sr, int start, double hz, double len, float amp) {
    oscillator o;
    int n = frames(len, sr);
    // The second test cuts a bubble off at the end of w instead of writing past it. The start must
    // not be negative.
    for (int i = 0; i < n && start + i < static_cast<int>(w.size()); i++) {
        double t = static_cast<double>(i) / sr;
        // The pitch rises from hz to 2.8 times hz over len, so a bubble of 500 Hz ends at 1400.
        double f = hz * (1.0 + 1.8 * t / len);
        // The pitch only climbs, so once it is too high for the sample rate the rest of the bubble
        // would be too, and the loop can stop.
        if (f > sr * 0.45) break;
        w[start + i] += amp * o.sine(f, sr) * envad(t, 0.002, len * 0.35);
    }
}

// Adds count delayed copies of the dry sound, each quieter by the factor feedback. The copies are
// made from the dry sound and not from the previous echo, so they fade in level without getting
// duller from one to the next. With feedback 0.6 and 7 copies, as in fx_echo, the last one has a
// gain of about 0.028.
wave echoes(const wave& dry, int sr, double delay, float feedback, int count) {
    int d = frames(delay, sr);
    // Room for the last copy, which starts d * count samples in and is as long as the dry sound.
    wave w(dry.size() + static_cast<size_t>(d) * count, 0.0f);
    mixin(w, dry, 0);
    float g = 1.0f;
    biquad lp;
    lp.set(biquad::LOW, 2500, 0.7, sr);
    for (int k = 1; k <= count; k++) {
        g *= feedback;
        wave e(dry.size());
        for (size_t i = 0; i < dry.size(); i++) e[i] = lp.run(dry[i]);
        mixin(w, e, d * k, g);
    }
    return w;
}

// The result is longer than the input by tail seconds, so callers that mix something in afterwards
// have that extra room. The dry sound passes at full level and wet scales only what is added.
wave withreverb(const wave& dry, int sr, double tail, float wet, float size = 1.0f) {
    wave w(dry.size() + static_cast<size_t>(frames(tail, sr)), 0.0f);
    reverb rv(sr, size, 0.82f, 0.3f, 0);
    for (size_t i = 0; i < w.size(); i++) {
        // After the dry sound ends the reverb is fed silence, which lets it ring out over the
        // added samples.
        float x = i < dry.size() ? dry[i] : 0.0f;
        w[i] = x + wet * rv.run(x);
    }
    return w;
}

// Filters in place with a filter of its own, so no state carries over from one call to the next.
void lowpass(wave& w, int sr, double hz, double q = 0.7) {
    biquad f;
    f.set(biquad::LOW, hz, q, sr);
    for (float& v : w) v = f.run(v);
}

// --- the effects -----------------------------------------------------------------------------

wave fx_swoosh(int sr, rng& r) { return swoosh(sr, r, 0.45, 500, 2600, 1.6, 0.55); }
wave fx_swoosh2(int sr, rng& r) { return swoosh(sr, r, 0.6, 350, 1800, 1.3, 0.45); }
wave fx_swish(int sr, rng& r) { return swoosh(sr, r, 0.28, 900, 3800, 1.8, 0.5); }
wave fx_fswish(int sr, rng& r) { return swoosh(sr, r, 0.18, 1400, 5200, 2.0, 0.45); }

wave fx_spear(int sr, rng& r) {
    // The rush peaks at 0.7 of 0.3 s, which is 0.21 s, and the thud is placed at 0.22 s so that
    // the hit follows straight on the loudest moment.
    wave w = swoosh(sr, r, 0.3, 600, 2400, 1.6, 0.7);
    wave hit = thud(sr, r, 0.25, 180, 70, 0.05, 0.7f, 1400, 0.03);
    mixin(w, hit, frames(0.22, sr), 0.9f);
    return w;
}

wave fx_javelin(int sr, rng& r) {
    wave w = swoosh(sr, r, 0.7, 380, 1500, 2.5, 0.35, 1.5);
    wave hit = thud(sr, r, 0.2, 160, 70, 0.04, 0.5f, 1200, 0.025);
    // Lengthened before the hit goes in: the swoosh ends at 0.7 s, while a hit of 0.2 s placed at
    // 0.62 s runs to 0.82 s.
    w.resize(w.size() + hit.size());
    mixin(w, hit, frames(0.62, sr), 0.7f);
    return w;
}

wave fx_arrow(int sr, rng& r) {
    // An arrow in flight: a whistle over the rush of air, passing by.
    wave w = swoosh(sr, r, 0.55, 1200, 3200, 2.2, 0.6);
    oscillator o;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The whistle's glide and its swell use the same 0.55 s and 0.6 as the swoosh above, so
        // tone and air peak together. Change the length in all of these places or they drift
        // apart.
        double f = lerp(2600.0f, 2100.0f, static_cast<float>(t / 0.55));
        w[i] += 0.25f * o.sine(f, sr) * swell(t, 0.55, 0.6);
    }
    return w;
}

// The string sound shared by the crossbow, the spring gun and the rapid volley: a plucked string
// at hz with a short sine on top.
wave fx_twang(int sr, rng& r, double hz, double len) {
    wave w(frames(len, sr), 0.0f);
    pluck(w, 0, hz, len, 1.0f, 0.9f, sr, r);
    oscillator o;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The sine starts at 1.6 times hz and drops back within a few hundredths of a second, as a
        // tight string does when released. For 130 Hz that is a fall from 208 to 130.
        w[i] += 0.5f * o.sine(hz * (1.0 + 0.6 * std::exp(-t * 40)), sr) * envad(t, 0.001, 0.08);
    }
    return w;
}

wave fx_crossbow(int sr, rng& r) {
    wave w = fx_twang(sr, r, 130, 0.5);
    wave click = thud(sr, r, 0.05, 1800, 900, 0.006, 0.8f, 5000, 0.004);
    // Three layers make the shot: string and click start together, and the bolt's rush follows 30
    // ms later and ends at 0.33 s, inside the 0.5 s of the string.
    mixin(w, click, 0, 0.8f);
    wave fly = swoosh(sr, r, 0.3, 1500, 3500, 2.0, 0.3);
    mixin(w, fly, frames(0.03, sr), 0.35f);
    return w;
}

wave fx_sling(int sr, rng& r) {
    // The sling whirls three times, each turn faster, then lets go.
    wave w(frames(1.1, sr), 0.0f);
    double at = 0;
    const double turns[] = {0.32, 0.26, 0.2};
    for (double len : turns) {
        wave s = swoosh(sr, r, len, 300, 900, 2.5, 0.5);
        mixin(w, s, frames(at, sr), 0.7f);
        // Each turn begins when nine tenths of the one before have passed, so they overlap and the
        // whirl has no gaps. The turns start at 0, 0.288 and 0.522 s, the release at 0.702 s, and
        // that ends at 1.052 s, within the 1.1 s buffer.
        at += len * 0.9;
    }
    wave rel = swoosh(sr, r, 0.35, 700, 2600, 1.8, 0.25);
    mixin(w, rel, frames(at, sr), 1.0f);
    return w;
}

wave fx_spring(int sr, rng& r) {
    // A sprung trap: a metallic snap and a wobbling boing.
    wave w(frames(0.9, sr));
    oscillator o;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double f = 180 * (1.0 + 0.35 * std::sin(TAU * 9 * t) * std::exp(-t * 3)) * (1.0 + 0.3 * std::exp(-t * 20));
        w[i] = (o.sine(f, sr) + 0.3f * o.sine(f * 2.01, sr)) * envad(t, 0.002, 0.3);
    }
    wave snap = metal(sr, r, 0.15, 1900, BAR_RATIOS, 0.04, 1.0f);
    mixin(w, snap, 0, 0.7f);
    return w;
}

wave fx_springgun(int sr, rng& r) {
    wave w = fx_twang(sr, r, 95, 0.6);
    wave snap = metal(sr, r, 0.12, 2300, BAR_RATIOS, 0.03, 1.0f);
    mixin(w, snap, 0, 0.6f);
    // The projectile's rush starts 20 ms after the string and the snap, so the release is heard
    // first.
    wave fly = swoosh(sr, r, 0.35, 900, 3000, 1.8, 0.3);
    mixin(w, fly, frames(0.02, sr), 0.5f);
    return w;
}

wave fx_repulse(int sr, rng& r) {
    // A magical push: a swell of power that bursts outwards in a low boom.
    wave w = swoosh(sr, r, 0.7, 200, 1200, 1.2, 0.92, 3.0);
    wave boom = thud(sr, r, 0.8, 140, 40, 0.22, 0.6f, 600, 0.1);
    // The swoosh is only 0.7 s long, so silence is added for the boom. Its swell peaks at 0.92 of
    // 0.7 s, about 0.64 s, and the boom enters at 0.62 s to break out at the height of it.
    w.resize(frames(1.4, sr), 0.0f);
    mixin(w, boom, frames(0.62, sr), 1.2f);
    return w;
}

wave fx_ambush(int sr, rng& r) {
    // Sudden danger: a drum blow, rustling undergrowth and a short, dark brass stab.
    wave w(frames(1.6, sr), 0.0f);
    wave drum = thud(sr, r, 0.7, 110, 55, 0.25, 0.6f, 900, 0.06);
    mixin(w, drum, 0, 1.0f);
    wave rustle = crackle(sr, r, 0.8, 900, 1500, 7000, 0.004);
    // Crackle runs at a constant density from start to end, so it needs this swell to rise and
    // fall instead of starting and stopping abruptly.
    for (size_t i = 0; i < rustle.size(); i++) rustle[i] *= swell(static_cast<double>(i) / sr, 0.8, 0.3);
    mixin(w, rustle, frames(0.05, sr), 0.6f);
    // Notes three semitones apart, a diminished chord, which gives the stab its tension. The brass
    // below starts each note 3% flat and slides up to it.
    const double notes[] = {midihz(50), midihz(53), midihz(56)};
    for (double hz : notes) {
        wave b = brass(sr, r, 0.9, hz * 0.97, hz, 0.03, 1.2, 0.004);
        mixin(w, b, frames(0.08, sr), 0.35f);
    }
    return w;
}

wave fx_click(int sr, rng& r) {
    wave w = thud(sr, r, 0.025, 2400, 1800, 0.004, 0.5f, 6000, 0.0015);
    return w;
}

// The generator is left unnamed because nothing here is random; the parameter has to stay so that
// the function fits the maker type of the effects table.
wave fx_highlight(int sr, rng&) {
    wave w(frames(0.06, sr));
    oscillator o;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        w[i] = o.sine(lerp(1400, 1750, static_cast<float>(t / 0.06)), sr) * envahr(t, 0.006, 0.03, 0.03);
    }
    return w;
}

wave fx_bassclick(int sr, rng& r) { return thud(sr, r, 0.09, 220, 110, 0.025, 0.35f, 2500, 0.004); }

wave fx_sword(int sr, rng& r) {
    // A blade swung and striking: the rush of air, then the ring of steel.
    wave w = swoosh(sr, r, 0.28, 800, 3000, 1.8, 0.8);
    wave ring = metal(sr, r, 0.9, 1150, BLADE_RATIOS, 0.35, 1.0f);
    w.resize(frames(1.15, sr), 0.0f);
    // The rush peaks at 0.8 of 0.28 s, about 0.22 s, exactly where the ring is placed. The buffer
    // was extended to 1.15 s because the ring lasts until 1.12 s.
    mixin(w, ring, frames(0.22, sr), 0.8f);
    return w;
}

wave fx_whip(int sr, rng& r) {
    // The lash cuts the air faster and faster, then cracks.
    wave w = swoosh(sr, r, 0.3, 400, 3000, 1.5, 0.95, 2.5);
    w.resize(frames(0.5, sr), 0.0f);
    wave crack(frames(0.12, sr));
    biquad hp;
    hp.set(biquad::HIGH, 1200, 0.7, sr);
    for (size_t i = 0; i < crack.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // Two bursts in one: high-passed noise that fades over some 12 ms, and unfiltered noise
        // that is gone sooner and gives the crack its body.
        crack[i] = hp.run(r.bip()) * envad(t, 0.0002, 0.012) + 0.4f * r.bip() * envad(t, 0.0, 0.003);
    }
    // Placed at the peak of the swoosh, 0.95 of 0.3 s. The gain above 1 makes the crack tower over
    // the rush; levels inside a recipe are relative, since gen_sounds passes the result through
    // finish().
    mixin(w, crack, frames(0.28, sr), 1.6f);
    return w;
}

wave fx_bubble(int sr, rng& r) {
    wave w(frames(0.8, sr), 0.0f);
    for (int k = 0; k < 7; k++) {
        // Bubbles come at about 90 ms intervals with some jitter. The last starts by 0.6 s and
        // lasts at most 0.09 s, so it fits in the 0.8 s.
        double at = 0.02 + k * 0.09 + r.range(0, 0.04f);
        bubbleinto(w, sr, frames(at, sr), r.range(350, 900), r.range(0.04f, 0.09f), r.range(0.5f, 1.0f));
    }
    return w;
}

wave fx_donk(int sr, rng& r) {
    // A hollow knock on wood.
    wave w = thud(sr, r, 0.3, 300, 260, 0.06, 0.4f, 2000, 0.01);
    biquad res;
    res.set(biquad::BAND, 520, 8, sr);
    // The narrow band-pass rings at 520 Hz when the thud hits it, and adding that ring to the dry
    // thud gives the hollow tone.
    for (float& v : w) v += 0.6f * res.run(v);
    return w;
}

wave fx_catapult(int sr, rng& r) {
    // The arm creaks back, thumps against its stop and the stone rushes away.
    wave w(frames(1.6, sr), 0.0f);
    oscillator o;
    biquad bp;
    bp.set(biquad::BAND, 700, 3, sr);
    for (int i = 0; i < frames(0.55, sr); i++) {
        double t = static_cast<double>(i) / sr;
        double rate = 18 + 10 * t;
        // Noise passes only while the square wave is positive, which yields separate grains. Their
        // rate rises from 18 to 23.5 per second over 0.55 s, like an arm under growing strain.
        float creak = o.square(rate, sr, 0.1) > 0 ? r.bip() : 0.0f;
        w[i] += bp.run(creak) * swell(t, 0.55, 0.6) * 0.8f;
    }
    wave hit = thud(sr, r, 0.6, 95, 45, 0.18, 0.8f, 800, 0.05);
    // The blow lands just as the creak ends, and the stone's rush starts 50 ms after it.
    mixin(w, hit, frames(0.55, sr), 1.2f);
    wave fly = swoosh(sr, r, 0.7, 250, 700, 1.5, 0.3);
    mixin(w, fly, frames(0.6, sr), 0.6f);
    return w;
}

wave fx_fire(int sr, rng& r) {
    // A roaring fire: a low rumbling roar under bright crackles.
    double dur = 2.2;
    wave w = crackle(sr, r, dur, 60, 600, 5000, 0.0015);
    wave roar = wind(sr, r, dur, 250, 0.8, 0.5, 0.25);
    mixin(w, roar, 0, 0.9f);
    // A second envelope over the whole mix. The wind already fades by itself, but the crackles do
    // not and would otherwise break off at the end.
    for (size_t i = 0; i < w.size(); i++) w[i] *= envahr(static_cast<double>(i) / sr, 0.15, dur - 0.5, 0.5);
    return w;
}

wave fx_smallfire(int sr, rng& r) {
    double dur = 1.4;
    wave w = crackle(sr, r, dur, 35, 900, 5000, 0.001);
    wave roar = wind(sr, r, dur, 400, 1.0, 0.4, 0.2);
    mixin(w, roar, 0, 0.35f);
    return w;
}

// The common base for quake, thunder and both muller effects. Noise goes through two equal
// low-pass filters in a row, which cuts the highs more steeply than one would, and its level then
// trembles by the amount given.
wave fx_rumble(int sr, rng& r, double dur, double cutoff, double tremble, double attack) {
    wave w(frames(dur, sr));
    biquad lp1, lp2;
    lp1.set(biquad::LOW, cutoff, 0.9, sr);
    lp2.set(biquad::LOW, cutoff, 0.9, sr);
    double ph = r.uni(), drift = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The weights 0.97 and 0.03 add up to 1, so drift is a smoothed version of the noise and
        // stays within its range.
        if (i % 64 == 0) drift = drift * 0.97 + r.bip() * 0.03;
        double am = 1.0 + tremble * (0.5 * std::sin(TAU * (9.0 * t + ph)) + drift * 4);
        w[i] = lp2.run(lp1.run(r.bip())) * static_cast<float>(am) * envahr(t, attack, dur * 0.55, dur * 0.45);
    }
    return w;
}

wave fx_quake(int sr, rng& r) {
    wave w = fx_rumble(sr, r, 2.6, 110, 0.6, 0.4);
    // Rocks crunching as the ground moves.
    for (int k = 0; k < 9; k++) {
        wave c = thud(sr, r, 0.25, r.range(70, 140), 40, 0.08, 0.8f, 900, 0.05);
        // Crunches start between 0.2 and 2.0 s and last 0.25 s, so they end well before the 2.6 s
        // of the rumble.
        mixin(w, c, frames(r.range(0.2f, 2.0f), sr), r.range(0.3f, 0.7f));
    }
    return w;
}

wave fx_thunder(int sr, rng& r) {
    // A close strike: the sharp crack, then the long rolling rumble.
    wave w = fx_rumble(sr, r, 3.2, 160, 0.8, 0.05);
    wave crack(frames(0.35, sr));
    biquad hp;
    hp.set(biquad::HIGH, 500, 0.6, sr);
    for (size_t i = 0; i < crack.size(); i++) {
        double t = static_cast<double>(i) / sr;
        crack[i] = hp.run(r.bip()) * envad(t, 0.001, 0.07);
    }
    mixin(w, crack, 0, 0.9f);
    for (int k = 0; k < 4; k++) {
        wave roll = fx_rumble(sr, r, 0.8, 220, 0.3, 0.1);
        // Four further rolls, 0.55 s apart with up to 0.2 s of jitter, keep the thunder uneven.
        // The last ends by 2.95 s, inside the 3.2 s rumble.
        mixin(w, roll, frames(0.3 + k * 0.55 + r.range(0, 0.2f), sr), 0.5f);
    }
    return w;
}

wave fx_muller(int sr, rng& r) { return fx_rumble(sr, r, 2.0, 140, 0.9, 0.3); }

wave fx_emuller(int sr, rng& r) {
    // A rumble with the hum of something unearthly in it.
    wave w = fx_rumble(sr, r, 2.2, 180, 0.7, 0.3);
    oscillator a, b;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The two tones are close to a ratio of 3 to 2 but not on it. The third harmonic of 55 is
        // 165 Hz and the second of 82.8 is 165.6, so the hum beats slowly.
        w[i] += (0.18f * a.saw(55, sr) + 0.12f * b.saw(82.8, sr)) * swell(t, 2.2, 0.4);
    }
    // Applied after mixing, so it softens the buzzing edge of the saws together with the rumble.
    lowpass(w, sr, 900);
    return w;
}

wave fx_drain(int sr, rng& r) {
    // Life drawn away: a wavering tone that sinks, and a sucking breath.
    double dur = 1.6;
    wave w(frames(dur, sr));
    oscillator o1, o2;
    biquad bp;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double f = expglide(900, 180, static_cast<float>(t / dur)) * (1.0 + 0.05 * std::sin(TAU * 7 * t));
        // The noise band follows the sinking tone an octave above it, so breath and tone go down
        // together. It is set at index 0, before the first run.
        if (i % 32 == 0) bp.set(biquad::BAND, f * 2, 3, sr);
        float e = swell(t, dur, 0.25);
        w[i] = (0.6f * o1.sine(f, sr) + 0.3f * o2.sine(f * 1.5, sr) + 0.8f * bp.run(r.bip())) * e;
    }
    return w;
}

wave fx_dland(int sr, rng& r) {
    // A great winged beast lands: two heavy wing beats and the thud of its weight.
    wave w(frames(1.3, sr), 0.0f);
    for (int k = 0; k < 2; k++) {
        wave flap = swoosh(sr, r, 0.32, 180, 500, 1.0, 0.4);
        // The second beat starts at 0.3 s and ends at 0.62 s, the moment at which the landing thud
        // comes in.
        mixin(w, flap, frames(k * 0.3, sr), 1.0f);
    }
    wave land = thud(sr, r, 0.7, 85, 40, 0.2, 1.0f, 600, 0.08);
    mixin(w, land, frames(0.62, sr), 1.3f);
    return w;
}

wave fx_rapid(int sr, rng& r) {
    // A quick volley: a rattle of shots, one after another.
    wave w(frames(1.0, sr), 0.0f);
    for (int k = 0; k < 8; k++) {
        wave s = swoosh(sr, r, 0.16, 1200, 3800, 2.0, 0.3);
        wave t = fx_twang(sr, r, r.range(140, 170), 0.12);
        mixin(w, t, frames(k * 0.1, sr), 0.5f);
        // Within a shot the string leads by 10 ms and the rush follows. Shots come every 0.1 s and
        // the last one is over by 0.87 s.
        mixin(w, s, frames(k * 0.1 + 0.01, sr), 0.7f);
    }
    return w;
}

wave fx_fear(int sr, rng& r) {
    // Dread: a low dissonant cluster that trembles and sinks.
    double dur = 2.2;
    wave w(frames(dur, sr));
    // Two pairs, each about a semitone apart, which rub against each other and make the cluster
    // dissonant.
    const double base[] = {110, 116.5, 155.6, 164.8};
    oscillator o[4];
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // All four tones sink together by 0.4 of an octave, a factor of about 0.76, so 110 Hz ends
        // near 83 and the intervals between them are kept.
        double sink = std::pow(2.0, -t / dur * 0.4);
        float v = 0;
        // Each tone wavers at its own rate, 1.3, 2.3, 3.3 and 4.3 Hz, so the four do not move in
        // step.
        for (int k = 0; k < 4; k++) v += o[k].saw(base[k] * sink * (1.0 + 0.004 * std::sin(TAU * (1.3 + k) * t)), sr);
        float trem = static_cast<float>(0.7 + 0.3 * std::sin(TAU * 6.5 * t));
        w[i] = v * trem * swell(t, dur, 0.3) * 0.3f;
    }
    lowpass(w, sr, 1100);
    wave breath = wind(sr, r, dur, 900, 2.0, 0.6, 0.5);
    mixin(w, breath, 0, 0.3f);
    return w;
}

wave fx_airduct(int sr, rng& r) {
    // Air moaning through a hollow shaft: noise ringing at the pipe's resonances.
    double dur = 2.0;
    wave w = wind(sr, r, dur, 500, 0.5, 0.6, 0.4);
    // The delay of a feedback comb, in samples, chosen to ring near 140 Hz and its multiples. At
    // 11,025 Hz it is 78 samples, or about 141 Hz.
    int d = sr / 140;
    wave out(w.size(), 0.0f);
    // Each output sample takes up 85% of the one d samples earlier. That factor must stay below 1
    // or the ringing would grow without end. The first d samples have nothing to look back to.
    for (size_t i = 0; i < w.size(); i++) out[i] = w[i] + (i >= static_cast<size_t>(d) ? 0.85f * out[i - d] : 0.0f);
    lowpass(out, sr, 1800);
    return out;
}

wave fx_electric(int sr, rng& r) {
    // Lightning magic: crackling arcs with the hard buzz of current.
    double dur = 1.1;
    wave w = crackle(sr, r, dur, 300, 1500, 9000, 0.0008);
    oscillator o;
    float gate = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // Every 256 samples, about 23 ms at 11,025 Hz, the buzz gets a new random level or, four
        // times in ten, falls silent. The value is held in between, so the current stutters in
        // blocks.
        if (i % 256 == 0) gate = r.uni() < 0.6f ? r.range(0.4f, 1.0f) : 0.0f;
        w[i] += 0.35f * gate * o.square(118 + 20 * r.bip(), sr, 0.3) * swell(t, dur, 0.15, 1.0);
    }
    return w;
}

// Shared by fx_growl and fx_argele. Pitch and vowel both move in a straight line over the whole
// length, with an 11 Hz flutter of 6% on the pitch that makes the throat sound loose.
wave growlvoice(int sr, rng& r, double dur, double f0, double f1, const vowel& v0, const vowel& v1, float rough) {
    return voice(
        sr, r, dur,
        [&](double t) {
            return lerp(static_cast<float>(f0), static_cast<float>(f1), static_cast<float>(t / dur)) *
                   (1.0 + 0.06 * std::sin(TAU * 11 * t));
        },
        [&](double t) { return mixvowel(v0, v1, static_cast<float>(t / dur)); },
        [&](double t) { return swell(t, dur, 0.3, 1.5); }, 0.25f, rough);
}

wave fx_growl(int sr, rng& r) { return growlvoice(sr, r, 1.1, 70, 62, VOWEL_O, VOWEL_U, 0.9f); }

wave fx_argele(int sr, rng& r) {
    // An angry snarl.
    return growlvoice(sr, r, 0.9, 150, 120, VOWEL_AE, VOWEL_A, 0.8f);
}

wave fx_roar(int sr, rng& r, double dur, double f0, double fpeak) {
    wave w = voice(
        sr, r, dur,
        [&](double t) {
            double x = t / dur;
            // The pitch climbs to fpeak in the first 30% and then falls to 0.8 of f0. Both parts
            // scale x to run from 0 to 1 and meet at fpeak, so there is no jump. With 90 and 140
            // over 1.8 s it peaks at 0.54 s and ends at 72 Hz.
            double f = x < 0.3 ? lerp(static_cast<float>(f0), static_cast<float>(fpeak), static_cast<float>(x / 0.3))
                               : lerp(static_cast<float>(fpeak), static_cast<float>(f0 * 0.8),
                                      static_cast<float>((x - 0.3) / 0.7));
            return f * (1.0 + 0.05 * std::sin(TAU * 13 * t));
        },
        [&](double t) { return mixvowel(VOWEL_A, VOWEL_O, static_cast<float>(t / dur)); },
        [&](double t) { return swell(t, dur, 0.25, 1.2); }, 0.35f, 1.0f);
    return withreverb(w, sr, 0.5, 0.25f);
}

wave fx_howl(int sr, rng& r) {
    // A wolf's howl: a clear tone that rises, holds and slides down.
    double dur = 2.6;
    wave w(frames(dur, sr));
    oscillator o;
    biquad hp;
    hp.set(biquad::HIGH, 1500, 0.7, sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double x = t / dur;
        // Rises from 330 to 560 Hz over the first 0.65 s, holds until 1.82 s and slides to 380.
        // The parts share their end values, so the pitch has no steps.
        double f = x < 0.25  ? lerp(330, 560, static_cast<float>(x / 0.25))
                   : x < 0.7 ? 560
                             : lerp(560, 380, static_cast<float>((x - 0.7) / 0.3));
        // The vibrato grows in over the first 0.6 s, where the fmin stops it, so the howl starts
        // steady and then begins to waver.
        f *= 1.0 + 0.012 * std::sin(TAU * 5.5 * t) * std::fmin(1.0, t / 0.6);
        // The phase is read before sine() moves it on. Its double and triple then give the second
        // and third harmonic locked to the same cycle, without further oscillators.
        double ph = o.phase;
        float v = o.sine(f, sr) + 0.25f * sinc(ph * 2) + 0.08f * sinc(ph * 3);
        w[i] = (v + 0.025f * hp.run(r.bip())) * swell(t, dur, 0.3, 1.2);
    }
    return withreverb(w, sr, 0.8, 0.35f, 1.2f);
}

// The length follows from the number of strokes: four give 1.46 s and a single one 0.44 s.
wave fx_saw(int sr, rng& r, int strokes) {
    // Sawing: rasping strokes, pushed and pulled.
    double stroke = 0.34;
    wave w(frames(stroke * strokes + 0.1, sr), 0.0f);
    for (int k = 0; k < strokes; k++) {
        wave s(frames(stroke, sr));
        biquad bp;
        oscillator teeth;
        // Even strokes sound at 3300 Hz and odd ones at 2600, so push and pull can be told apart.
        double centre = k % 2 ? 2600 : 3300;
        bp.set(biquad::BAND, centre, 2.5, sr);
        for (size_t i = 0; i < s.size(); i++) {
            double t = static_cast<double>(i) / sr;
            // The square wave imitates teeth passing by: 95 per second at the ends of the stroke
            // and 135 in the middle, where the blade is fastest. Between teeth the noise drops to
            // 0.3 and not to zero, so the rasp stays connected.
            float rasp = teeth.square(95 + 40 * std::sin(PI * t / stroke), sr, 0.3) > 0 ? 1.0f : 0.3f;
            s[i] = bp.run(r.bip()) * rasp * swell(t, stroke, 0.5, 1.0);
        }
        mixin(w, s, frames(k * stroke, sr));
    }
    return w;
}

// Sings each note with two voices, so a chord of four notes calls voice() eight times. The length
// must exceed the 0.6 s fade, and the reverb adds another 1.2 s to the result.
wave fx_choir(int sr, rng& r, double dur, const std::vector<double>& notes, const vowel& v, double attack) {
    wave w(frames(dur, sr), 0.0f);
    for (double note : notes) {
        for (int singer = 0; singer < 2; singer++) {
            // Each singer is a little off pitch and has a vibrato rate of their own. Without this
            // the two voices on a note would merge into one.
            double hz = midihz(note) * (1.0 + 0.006 * r.bip());
            double vib = r.range(4.6f, 5.6f);
            wave s = voice(
                sr, r, dur, [&](double t) { return hz * (1.0 + 0.008 * std::sin(TAU * vib * t)); },
                [&](double) { return v; }, [&](double t) { return envahr(t, attack, dur - 0.6, 0.6); }, 0.12f, 0.0f);
            mixin(w, s, 0, 0.5f);
        }
    }
    return withreverb(w, sr, 1.2, 0.45f, 1.3f);
}

wave fx_kor(int sr, rng& r) { return fx_choir(sr, r, 2.2, {57, 61, 64, 69}, VOWEL_A, 0.35); }

wave fx_godlat(int sr, rng& r) {
    // A divine chord: a choir swelling under the bright ring of bells.
    wave w = fx_choir(sr, r, 2.4, {60, 64, 67, 72}, VOWEL_O, 0.5);
    // The same chord as the choir, two octaves higher: 60 + 24 = 84 and so on. Change both
    // together to keep them in tune.
    const double bells[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; k++) {
        wave b = bell(sr, midihz(bells[k]), 1.5, 0.5);
        mixin(w, b, frames(0.3 + 0.18 * k, sr), 0.18f);
    }
    return w;
}

wave fx_megabless(int sr, rng& r) {
    // A great blessing: a rising arpeggio into a radiant chord, shimmering.
    wave w = fx_choir(sr, r, 3.0, {55, 62, 67, 71, 74}, VOWEL_A, 0.9);
    const double arp[] = {67, 71, 74, 79, 83, 86, 91};
    for (int k = 0; k < 7; k++) {
        wave b = bell(sr, midihz(arp[k]), 1.6, 0.6);
        // The run of seven bells starts at 0.1 s and its last note at 0.82 s, just before the
        // choir's 0.9 s attack is complete, so the arpeggio leads into the full chord.
        mixin(w, b, frames(0.1 + 0.12 * k, sr), 0.16f);
    }
    wave sparkle = crackle(sr, r, 3.0, 40, 5000, 10000, 0.01);
    // Runs to 3.8 s, past the choir's own 3.0 s but within the 1.2 s of reverb that fx_choir has
    // added.
    mixin(w, sparkle, frames(0.8, sr), 0.25f);
    return w;
}

wave fx_chyme(int sr, rng&) {
    // Chimes: four bells falling through a pentatonic scale.
    wave w(frames(2.6, sr), 0.0f);
    const double notes[] = {88, 85, 83, 76};
    for (int k = 0; k < 4; k++) {
        wave b = bell(sr, midihz(notes[k]), 1.8, 0.55);
        mixin(w, b, frames(k * 0.22, sr), 0.5f);
    }
    return w;
}

wave fx_magic(int sr, rng& r) {
    // Spell-casting: a glittering upward run with a shimmering tail.
    wave w(frames(1.8, sr), 0.0f);
    for (int k = 0; k < 10; k++) {
        // Steps of 2.4 semitones plus some jitter, so the ten bells climb from about 72 to 93.6
        // without settling into a scale.
        double note = 72 + k * 2.4 + r.range(-0.3f, 0.3f);
        wave b = bell(sr, midihz(note), 0.8, 0.25);
        mixin(w, b, frames(k * 0.07, sr), 0.35f);
    }
    wave glitter = crackle(sr, r, 1.6, 120, 3500, 9000, 0.004);
    mixin(w, glitter, frames(0.1, sr), 0.25f);
    return withreverb(w, sr, 0.6, 0.35f);
}

wave fx_torture(int sr, rng& r) {
    // A tormented groan and the rattle of chains.
    double dur = 1.8;
    wave w = voice(
        sr, r, dur, [&](double t) { return 120 * (1.0 - 0.25 * t / dur) * (1.0 + 0.04 * std::sin(TAU * 7 * t)); },
        [&](double t) { return mixvowel(VOWEL_A, VOWEL_U, static_cast<float>(t / dur)); },
        [&](double t) { return swell(t, dur, 0.2, 1.3); }, 0.3f, 0.5f);
    for (int k = 0; k < 5; k++) {
        wave c = metal(sr, r, 0.3, r.range(1800, 2600), ANVIL_RATIOS, 0.08, 0.8f);
        // Five clanks spread over the groan with jitter. The last starts by 1.4 s and ends by 1.7
        // s, before the 1.8 s are over.
        mixin(w, c, frames(0.2 + k * 0.28 + r.range(0, 0.08f), sr), 0.22f);
    }
    return w;
}

// The kind picks one entry from each of the five-element tables and is not checked, so it must be
// 0 to 4; rows 33 to 37 pass exactly these. Higher kinds also get longer decays, 0.05 s for kind 0
// and 0.13 s for kind 4.
wave fx_hit(int sr, rng& r, int kind) {
    // Blows landing on a body: a low punch with a slap, each of the five a little different.
    const double f0[] = {160, 200, 130, 240, 110}, f1[] = {60, 80, 50, 90, 45};
    const double cut[] = {1800, 2600, 1200, 3500, 900};
    wave w = thud(sr, r, 0.35, f0[kind], f1[kind], 0.05 + 0.02 * kind, 0.9f, cut[kind], 0.02 + 0.008 * kind);
    // The two kinds with the brightest cutoffs, 2600 and 3500, also get the slap.
    if (kind == 1 || kind == 3) {
        wave slap = thud(sr, r, 0.05, 1500, 900, 0.01, 1.0f, 6000, 0.008);
        mixin(w, slap, 0, 0.5f);
    }
    return w;
}

wave fx_snowsoft(int sr, rng& r, double dur) {
    // Snow falling: a hushed breath of wind with the faint tinkle of ice.
    wave w = wind(sr, r, dur, 2200, 0.6, 0.5, dur * 0.3);
    for (int k = 0; k < static_cast<int>(dur * 4); k++) {
        wave b = bell(sr, midihz(r.range(90, 100)), 0.4, 0.1);
        // The start is drawn between 0.1 s and dur - 0.5, so a tinkle of 0.4 s ends before the
        // wind does. That needs a dur above 0.6. The number of tinkles grows with the length: 6
        // for 1.5 s and 14 for 3.5 s.
        mixin(w, b, frames(r.range(0.1f, static_cast<float>(dur - 0.5)), sr), 0.06f);
    }
    return w;
}

wave fx_shatter(int sr, rng& r) {
    // Glass bursting: a sharp crash and a shower of tinkling shards.
    wave w(frames(1.4, sr), 0.0f);
    wave crash(frames(0.3, sr));
    biquad hp;
    hp.set(biquad::HIGH, 2000, 0.7, sr);
    for (size_t i = 0; i < crash.size(); i++)
        crash[i] = hp.run(r.bip()) * envad(static_cast<double>(i) / sr, 0.0005, 0.05);
    mixin(w, crash, 0, 0.8f);
    // Upper bound for a shard's base pitch, kept below the 45% at which metal() drops a partial.
    // At 11,025 Hz it is about 4630 and replaces 6500; at 22,050 Hz it would be 9261, so 6500
    // applies.
    double top = sr * 0.42;
    for (int k = 0; k < 26; k++) {
        double hz = r.range(2200, static_cast<float>(std::fmin(6500.0, top)));
        wave shard = metal(sr, r, 0.25, hz, {1.0, 2.32, 3.7}, 0.05, 0.3f);
        // Multiplying two random numbers crowds the starts towards the beginning: a dense shower
        // first, then stragglers. The latest start is 0.9 s, leaving time for the shard to fade.
        mixin(w, shard, frames(r.range(0, 0.9f) * r.range(0.2f, 1.0f), sr), r.range(0.1f, 0.35f));
    }
    return w;
}

wave fx_trump(int sr, rng& r) {
    // A trumpet blast: a call of three rising notes.
    wave w(frames(1.3, sr), 0.0f);
    const double notes[] = {62, 67, 74};
    // Start times and lengths run parallel to the notes. The first two notes last 0.2 s but the
    // next comes after 0.18 s, so the call is slurred.
    const double at[] = {0, 0.18, 0.36}, len[] = {0.2, 0.2, 0.9};
    for (int k = 0; k < 3; k++) {
        wave b = brass(sr, r, len[k], midihz(notes[k]) * 0.98, midihz(notes[k]), 0.03, 1.6, 0.006);
        mixin(w, b, frames(at[k], sr));
    }
    return withreverb(w, sr, 0.5, 0.3f);
}

wave fx_trumpet(int sr, rng& r) {
    // A fanfare: a trumpet call with a held final note.
    wave w(frames(2.2, sr), 0.0f);
    const double notes[] = {67, 67, 67, 72, 76, 79};
    // The three arrays must stay the same length. The repeated note 67 is held for 0.13 s and
    // restarted after 0.16 s; the short gap keeps the first notes apart, since they do not differ
    // in pitch.
    const double at[] = {0, 0.16, 0.32, 0.5, 0.75, 1.0}, len[] = {0.13, 0.13, 0.16, 0.24, 0.24, 1.0};
    for (int k = 0; k < 6; k++) {
        wave b = brass(sr, r, len[k], midihz(notes[k]) * 0.985, midihz(notes[k]), 0.025, 1.8, 0.006);
        mixin(w, b, frames(at[k], sr));
    }
    return withreverb(w, sr, 0.7, 0.3f);
}

wave fx_horn(int sr, rng& r) {
    // A war horn: a long, low call, falling to the fifth below and back.
    wave w(frames(2.8, sr), 0.0f);
    // Both calls are on note 45 and slide up to it from slightly below. The second enters at 1.2
    // s, 0.1 s before the first has ended, so there is no hole between them.
    wave a = brass(sr, r, 1.3, midihz(45) * 0.95, midihz(45), 0.15, 1.1, 0.004);
    wave b = brass(sr, r, 1.5, midihz(45) * 0.97, midihz(45), 0.1, 1.2, 0.004);
    mixin(w, a, 0);
    mixin(w, b, frames(1.2, sr));
    // The fifth above, note 52, sounds quietly along with the first call only.
    wave a2 = brass(sr, r, 1.3, midihz(52) * 0.95, midihz(52), 0.15, 0.8, 0.004);
    mixin(w, a2, 0, 0.4f);
    lowpass(w, sr, 2200);
    return withreverb(w, sr, 0.8, 0.35f, 1.3f);
}

wave fx_skeleton(int sr, rng& r) {
    // Dry bones rattling against each other.
    wave w(frames(1.1, sr), 0.0f);
    for (int k = 0; k < 34; k++) {
        wave c = thud(sr, r, 0.04, r.range(900, 2200), 700, 0.008, 0.6f, 5000, 0.004);
        biquad bp;
        bp.set(biquad::BAND, r.range(1200, 2800), 6, sr);
        // Each bone gets a narrow filter at a random pitch, and its ring is added to the dry
        // knock. A new filter per knock keeps the ring of one out of the next.
        for (float& v : c) v += 1.5f * bp.run(v);
        double at = r.range(0, 0.95f);
        // Bends the even spread of at towards the start: 0.5 becomes 0.325, while 0.95 only drops
        // to about 0.92. The rattle is thick at first and then thins out.
        mixin(w, c, frames(at * at * 0.7 + at * 0.3, sr), r.range(0.3f, 1.0f));
    }
    return w;
}

wave fx_harp(int sr, rng& r) {
    // A harp: a rising arpeggio, left to ring.
    wave w(frames(2.6, sr), 0.0f);
    const double notes[] = {55, 59, 62, 67, 71, 74, 79};
    for (int k = 0; k < 7; k++) pluck(w, frames(k * 0.11, sr), midihz(notes[k]), 2.0, 0.5f, 0.5f, sr, r);
    return withreverb(w, sr, 0.6, 0.3f);
}

wave fx_earth(int sr, rng& r) {
    // Earth magic: a deep blow from below and the crumbling of soil and stone.
    wave w = thud(sr, r, 0.9, 90, 35, 0.3, 0.8f, 500, 0.1);
    wave gravel = crackle(sr, r, 1.2, 250, 300, 3000, 0.003);
    // Fades the gravel away, as crackle() would otherwise keep the same density and level to the
    // end.
    for (size_t i = 0; i < gravel.size(); i++) gravel[i] *= envad(static_cast<double>(i) / sr, 0.05, 0.4);
    w.resize(gravel.size(), 0.0f);
    mixin(w, gravel, frames(0.05, sr), 0.8f);
    return w;
}

wave fx_blowpipe(int sr, rng& r) {
    // A blowpipe: a puff of breath and the thin whistle of the dart.
    wave w(frames(0.6, sr), 0.0f);
    wave puff = thud(sr, r, 0.08, 400, 200, 0.01, 1.0f, 1200, 0.02);
    mixin(w, puff, 0);
    wave dart = swoosh(sr, r, 0.4, 2500, 4000, 6.0, 0.25);
    mixin(w, dart, frames(0.04, sr), 0.7f);
    return w;
}

wave fx_elephant(int sr, rng& r) {
    // An elephant's trumpeting: a nasal, rough blare that bends upwards.
    double dur = 1.4;
    wave w = brass(sr, r, dur, 320, 520, 0.2, 2.2, 0.01);
    // The voice makes the same climb from 320 to 520 Hz as the brass. The fmin holds it at 520
    // after 0.35 s, where the interpolation would otherwise go on rising.
    wave rough = voice(
        sr, r, dur, [&](double t) { return lerp(320, 520, static_cast<float>(std::fmin(1.0, t / 0.35))); },
        [](double) { return VOWEL_E; }, [&](double t) { return envahr(t, 0.15, dur - 0.2, 0.2); }, 0.2f, 0.7f);
    mixin(w, rough, 0, 0.6f);
    biquad nose;
    nose.set(biquad::PEAK, 1400, 2, sr, 9);
    // The nasal boost is applied to brass and voice together, so they blend into a single animal.
    for (float& v : w) v = nose.run(v);
    return withreverb(w, sr, 0.6, 0.25f);
}

wave fx_hiss(int sr, rng& r, double dur, bool rattle) {
    // A snake's hiss, with the dry buzz of a rattle.
    wave w(frames(dur, sr));
    biquad hp, lp;
    hp.set(biquad::HIGH, 3000, 0.7, sr);
    lp.set(biquad::LOW, 9000, 0.7, sr);
    oscillator rt;
    biquad bp;
    bp.set(biquad::BAND, 4000, 2, sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        float h = lp.run(hp.run(r.bip())) * swell(t, dur, 0.25, 1.0);
        // With rattle false no noise is drawn for the buzz and its filter and oscillator stand
        // still, which leaves the plain hiss that row 50 and fx_sizzle use. With it true, a 48 Hz
        // square wave switches the noise fully on and off.
        float rr =
            rattle ? bp.run(r.bip()) * (rt.square(48, sr, 0.2) > 0 ? 1.0f : 0.0f) * swell(t, dur, 0.5, 1.0) : 0.0f;
        w[i] = h + 0.7f * rr;
    }
    return w;
}

wave fx_pig(int sr, rng& r) {
    // A pig's grunt, twice: short, nasal oinks.
    wave w(frames(0.9, sr), 0.0f);
    for (int k = 0; k < 2; k++) {
        double dur = 0.22;
        wave g = voice(
            sr, r, dur, [&](double t) { return 210 - 80 * t / dur; },
            [&](double t) { return mixvowel(VOWEL_U, VOWEL_O, static_cast<float>(t / dur)); },
            [&](double t) { return swell(t, dur, 0.3, 1.0); }, 0.15f, 0.6f);
        mixin(w, g, frames(k * 0.38, sr));
    }
    biquad nose;
    nose.set(biquad::PEAK, 1100, 3, sr, 10);
    // One filter runs over both grunts after they are in place, as both come from the same snout.
    // Their pitch falls from 210 to 130 Hz.
    for (float& v : w) v = nose.run(v);
    return w;
}

wave fx_stab(int sr, rng& r) {
    wave w = swoosh(sr, r, 0.15, 1000, 3000, 2.0, 0.7);
    w.resize(frames(0.45, sr), 0.0f);
    wave wet = thud(sr, r, 0.3, 240, 90, 0.04, 1.0f, 1600, 0.05);
    biquad bp;
    bp.set(biquad::BAND, 700, 4, sr);
    for (float& v : wet) v += bp.run(v);
    // The swoosh peaks at about 0.105 s and the wet blow starts at 0.1 s. It ends at 0.4 s, within
    // the 0.45 s made for it above.
    mixin(w, wet, frames(0.1, sr), 1.0f);
    return w;
}

wave fx_didgeridoo(int sr, rng& r) {
    // A didgeridoo's drone, its tone swept by the player's mouth.
    double dur = 2.6;
    wave w(frames(dur, sr));
    oscillator o;
    biquad f1, f2;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        if (i % 32 == 0) {
            // One slow value from 0 to 1 moves both resonances together, the lower between 300 and
            // 800 Hz and the upper between 1300 and 1900, as one mouth would.
            double mouth = 0.5 + 0.5 * std::sin(TAU * 1.6 * t);
            f1.set(biquad::BAND, 300 + 500 * mouth, 4, sr);
            f2.set(biquad::BAND, 1300 + 600 * mouth, 6, sr);
        }
        float src = o.saw(73.4 * (1.0 + 0.003 * r.bip()), sr);
        w[i] = (0.4f * src + f1.run(src) + 0.5f * f2.run(src)) * envahr(t, 0.15, dur - 0.35, 0.35);
    }
    lowpass(w, sr, 3000);
    return w;
}

wave fx_orchhit(int sr, rng& r) {
    // An orchestra's hit: brass and strings strike one chord together over a timpani.
    double dur = 1.4;
    wave w(frames(dur, sr), 0.0f);
    const double chord[] = {48, 55, 60, 64, 67, 72};
    for (double n : chord) {
        wave b = brass(sr, r, 0.5, midihz(n) * 0.99, midihz(n), 0.01, 1.8, 0.0);
        // An extra fast decay turns the held brass note into a short stab.
        for (size_t i = 0; i < b.size(); i++) b[i] *= envad(static_cast<double>(i) / sr, 0.005, 0.18);
        mixin(w, b, 0, 0.3f);
        oscillator s1, s2;
        wave str(frames(dur, sr));
        for (size_t i = 0; i < str.size(); i++) {
            double t = static_cast<double>(i) / sr;
            // Two saws 0.3% above and below the note beat against each other and sound like a
            // section of strings instead of a single one.
            str[i] = (s1.saw(midihz(n) * 1.003, sr) + s2.saw(midihz(n) * 0.997, sr)) * envad(t, 0.008, 0.35);
        }
        lowpass(str, sr, 3500);
        mixin(w, str, 0, 0.12f);
    }
    wave timp = thud(sr, r, dur, 98, 92, 0.45, 0.4f, 500, 0.05);
    mixin(w, timp, 0, 0.9f);
    return withreverb(w, sr, 1.0, 0.4f, 1.3f);
}

wave fx_muffled(int sr, rng& r) {
    // A blow heard through walls: everything but the lowest part is gone.
    wave w = thud(sr, r, 0.6, 120, 50, 0.15, 1.0f, 400, 0.08);
    lowpass(w, sr, 350);
    return w;
}

wave fx_clap(int sr, rng& r) {
    // Hands clapping: three quick slaps of noise and the room's reply.
    wave w(frames(0.35, sr), 0.0f);
    biquad bp;
    bp.set(biquad::BAND, 1300, 1.2, sr);
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // Three slaps at 0, 11 and 22 ms. The last fades more than ten times as slowly as the
        // others and stands for the room. The shifted times are negative at first, so this relies
        // on envad() giving silence before zero.
        float e = envad(t, 0.0005, 0.004) + envad(t - 0.011, 0.0005, 0.004) + envad(t - 0.022, 0.0005, 0.05);
        w[i] = bp.run(r.bip()) * e;
    }
    return w;
}

wave fx_drums(int sr, rng& r) {
    // War drums: a low pounding rhythm with a higher drum answering.
    wave w(frames(2.5, sr), 0.0f);
    const double beat = 0.3;
    // One entry per beat of 0.3 s: 0 is a rest, 1 the low drum and 2 the higher one. The last blow
    // falls on entry 6, at 1.8 s, and ends at 2.4 s, inside the buffer; a longer pattern needs a
    // longer buffer.
    const int pattern[] = {1, 0, 2, 1, 1, 0, 2, 0};
    for (int k = 0; k < 8; k++) {
        if (!pattern[k]) continue;
        double hz = pattern[k] == 1 ? 75 : 140;
        // The drum's pitch starts at 1.6 times its final value and drops, like a skin struck hard.
        wave d = thud(sr, r, 0.6, hz * 1.6, hz, 0.18, 0.6f, 900, 0.04);
        mixin(w, d, frames(k * beat, sr), pattern[k] == 1 ? 1.0f : 0.6f);
    }
    return withreverb(w, sr, 0.5, 0.25f);
}

// The gap is the time from one syllable to the next, and the voice fills three quarters of it,
// which leaves a break between them. A puff of air comes 30 ms ahead of each voice. Pitch falls by
// 5% of f0 per syllable, so six from 115 Hz end at about 86.
wave laughvoice(int sr, rng& r, int syllables, double f0, double gap, float breath, const vowel& v) {
    // Laughing: breathy "ha"s, falling in pitch, each with a rush of breath before it.
    wave w(frames(gap * syllables + 0.4, sr), 0.0f);
    for (int k = 0; k < syllables; k++) {
        double len = gap * 0.75;
        double hz = f0 * (1.0 - 0.05 * k);
        wave s = voice(
            sr, r, len, [&](double t) { return hz * (1.0 + 0.1 * std::exp(-t * 20)); }, [&](double) { return v; },
            [&](double t) { return envad(t, 0.02, len * 0.4); }, breath, 0.1f);
        wave h = swoosh(sr, r, 0.06, 1200, 1500, 1.0, 0.5);
        mixin(w, h, frames(k * gap, sr), 0.15f);
        mixin(w, s, frames(k * gap + 0.03, sr));
    }
    return withreverb(w, sr, 0.5, 0.3f);
}

wave fx_laugh1(int sr, rng& r) { return laughvoice(sr, r, 6, 115, 0.17, 0.25f, VOWEL_A); }
wave fx_laugh2(int sr, rng& r) { return laughvoice(sr, r, 5, 230, 0.14, 0.3f, VOWEL_AE); }
wave fx_laughter(int sr, rng& r) {
    wave w = laughvoice(sr, r, 7, 140, 0.16, 0.3f, VOWEL_A);
    wave b = laughvoice(sr, r, 6, 210, 0.15, 0.3f, VOWEL_AE);
    // The second voice laughs faster and higher and starts 0.12 s late, so the two do not fall
    // into step. It ends before the first one's reverb does.
    mixin(w, b, frames(0.12, sr), 0.7f);
    return w;
}

wave fx_bird(int sr, rng& r) {
    // Birdsong: quick chirps that whistle down and up.
    wave w(frames(1.4, sr), 0.0f);
    double top = sr * 0.45;
    for (int k = 0; k < 6; k++) {
        double len = r.range(0.05f, 0.1f);
        // Keeps the whistle below the top for the sample rate. At 11,025 Hz nine tenths of the top
        // is about 4465, so 4200 still applies; the cap takes over at lower rates.
        double hi = std::fmin(4200.0, top * 0.9), lo = hi * r.range(0.45f, 0.6f);
        oscillator o;
        // A pause of 0.25 s after the third chirp splits the song into two phrases. The chirps
        // start at 0, 0.2, 0.4, 0.85, 1.05 and 1.25 s.
        int start = frames(k * 0.2 + (k > 2 ? 0.25 : 0.0), sr);
        for (int i = 0; i < frames(len, sr); i++) {
            double t = static_cast<double>(i) / sr;
            double x = t / len;
            // Odd chirps slide straight down from hi to lo; even ones arch from lo up to hi and
            // back.
            double f = k % 2 ? lerp(static_cast<float>(hi), static_cast<float>(lo), static_cast<float>(x))
                             : lo + (hi - lo) * std::sin(PI * x);
            if (start + i < static_cast<int>(w.size())) w[start + i] += o.sine(f, sr) * swell(t, len, 0.3, 1.0);
        }
    }
    return withreverb(w, sr, 0.4, 0.2f);
}

wave fx_tap(int sr, rng& r) { return thud(sr, r, 0.08, 900, 700, 0.012, 0.4f, 4000, 0.003); }

wave fx_clash(int sr, rng& r) {
    // Steel on steel, twice.
    wave w = metal(sr, r, 1.1, 900, BLADE_RATIOS, 0.3, 1.0f);
    wave b = metal(sr, r, 0.9, 1240, BLADE_RATIOS, 0.25, 1.0f);
    // The second strike has a different base pitch, so it is heard as another blow and not as an
    // echo of the first.
    mixin(w, b, frames(0.16, sr), 0.8f);
    return w;
}

wave fx_echo(int sr, rng&) {
    // A ringing ping thrown back by distant walls.
    wave ping = bell(sr, midihz(76), 0.5, 0.15);
    return echoes(ping, sr, 0.21, 0.6f, 7);
}

wave fx_eerie(int sr, rng& r) {
    // Something not of this world: two thin tones gliding around each other.
    double dur = 2.6;
    wave w(frames(dur, sr));
    oscillator a, b;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // Both tones swing a quarter octave up and down, but at 0.4 and 0.33 Hz and from different
        // phases, so the distance between them keeps changing. The small, fast factor at the end
        // is vibrato.
        double fa = 880 * std::pow(2.0, 0.25 * std::sin(TAU * 0.4 * t)) * (1 + 0.01 * std::sin(TAU * 6 * t));
        double fb = 932 * std::pow(2.0, 0.25 * std::sin(TAU * 0.33 * t + 2)) * (1 + 0.01 * std::sin(TAU * 5 * t));
        w[i] = (a.sine(fa, sr) + b.sine(fb, sr)) * swell(t, dur, 0.4, 1.5) * 0.5f;
    }
    wave air = wind(sr, r, dur, 1200, 1.5, 0.4, 0.6);
    mixin(w, air, 0, 0.2f);
    return withreverb(w, sr, 1.0, 0.5f, 1.4f);
}

wave fx_energy(int sr, rng&) {
    // Power building up: a buzzing tone that climbs and brightens.
    double dur = 1.3;
    wave w(frames(dur, sr));
    oscillator a, b;
    biquad lp;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double x = t / dur;
        double f = expglide(90, 420, static_cast<float>(x));
        // The cutoff rises with the square of the time, from 300 towards 5300 Hz, so most of the
        // brightening comes late, close to the swell's peak at 0.85.
        if (i % 32 == 0) lp.set(biquad::LOW, 300 + 5000 * x * x, 2.5, sr);
        w[i] = lp.run(a.saw(f, sr) + b.saw(f * 1.01, sr)) * swell(t, dur, 0.85, 1.0);
    }
    return w;
}

wave fx_frog(int sr, rng& r) {
    // A frog's croak: two rattling ribbits.
    wave w(frames(0.9, sr), 0.0f);
    for (int k = 0; k < 2; k++) {
        double len = 0.28;
        wave c(frames(len, sr));
        oscillator pulse, tone;
        biquad bp;
        bp.set(biquad::BAND, 520, 4, sr);
        for (size_t i = 0; i < c.size(); i++) {
            double t = static_cast<double>(i) / sr;
            // Chops the tone 32 times a second into a rattle. It closes to 0.1 and not to zero, so
            // the croak keeps some tone between the pulses.
            float gate = pulse.square(32, sr, 0.35) > 0 ? 1.0f : 0.1f;
            c[i] = bp.run(tone.saw(160 - 40 * t / len, sr) * gate + 0.2f * r.bip()) * swell(t, len, 0.3, 1.0);
        }
        mixin(w, c, frames(k * 0.42, sr));
    }
    return w;
}

wave fx_knife(int sr, rng& r, double hz) {
    // A knife drawn from its sheath: a bright scrape ending in a ring.
    double dur = 0.55;
    wave w(frames(dur, sr));
    biquad bp;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        if (i % 32 == 0) bp.set(biquad::BAND, hz * (1.0 + t), 5, sr);
        w[i] = bp.run(r.bip()) * swell(t, 0.35, 0.7, 1.0);
    }
    wave ring = metal(sr, r, 0.5, hz * 1.4, BLADE_RATIOS, 0.15, 0.2f);
    // The scrape's swell peaks at 0.7 of 0.35 s, about 0.245 s, and the ring comes in just after
    // it.
    mixin(w, ring, frames(0.28, sr), 0.4f);
    return w;
}

wave fx_death(int sr, rng& r, bool female, int variant) {
    // A death cry: a scream or groan that breaks and falls away.
    double dur = female ? 1.1 : 1.0;
    // Any variant other than 0 takes the higher pitch. The cry falls to 0.6 of it for the female
    // voice, so 440 ends at 264 Hz, and to 0.55 for the male, so 125 ends near 69.
    double f0 = female ? (variant ? 520 : 440) : (variant ? 150 : 125);
    double f1 = f0 * (female ? 0.6 : 0.55);
    const vowel& v0 = variant ? VOWEL_AE : VOWEL_A;
    wave w = voice(
        sr, r, dur,
        [&](double t) {
            return expglide(static_cast<float>(f0), static_cast<float>(f1), static_cast<float>(t / dur)) *
                   (1.0 + 0.03 * std::sin(TAU * 6 * t));
        },
        [&](double t) { return mixvowel(v0, VOWEL_O, static_cast<float>(t / dur)); },
        [&](double t) { return swell(t, dur, female ? 0.15 : 0.1, 1.4); }, female ? 0.15f : 0.3f,
        female ? 0.25f : 0.6f);
    return withreverb(w, sr, 0.4, 0.2f);
}

wave fx_impact(int sr, rng& r) {
    wave w = thud(sr, r, 0.8, 120, 40, 0.2, 1.0f, 1800, 0.06);
    wave crack = thud(sr, r, 0.08, 2500, 1200, 0.01, 1.0f, 8000, 0.01);
    mixin(w, crack, 0, 0.6f);
    return w;
}

wave fx_ironwav(int sr, rng& r) {
    // Iron struck on the anvil: coins and goods changing hands at the forge.
    wave w = metal(sr, r, 1.0, 620, ANVIL_RATIOS, 0.35, 1.0f);
    wave b = metal(sr, r, 0.8, 650, ANVIL_RATIOS, 0.3, 0.8f);
    mixin(w, b, frames(0.2, sr), 0.6f);
    return w;
}

wave fx_ironsw(int sr, rng& r) {
    // Iron plates and chain clinking together.
    wave w(frames(0.9, sr), 0.0f);
    for (int k = 0; k < 6; k++) {
        wave c = metal(sr, r, 0.4, r.range(900, 1700), ANVIL_RATIOS, 0.12, 0.6f);
        // Clinks follow at 70 ms steps but last 0.4 s, so they ring into one another.
        mixin(w, c, frames(k * 0.07 + r.range(0, 0.03f), sr), r.range(0.4f, 0.9f));
    }
    return w;
}

wave fx_splash(int sr, rng& r) {
    // Something falls into water: a splash and the bubbles after it.
    wave w(frames(1.2, sr), 0.0f);
    wave sp(frames(0.5, sr));
    biquad bp;
    for (size_t i = 0; i < sp.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The noise band sinks from 2500 to 1500 Hz during the half second, as the water closes
        // over the object.
        if (i % 32 == 0) bp.set(biquad::BAND, 2500 - 2000 * t, 0.8, sr);
        sp[i] = bp.run(r.bip()) * envad(t, 0.005, 0.12);
    }
    mixin(w, sp, 0);
    // Bubbles start up to 0.9 s in and last 0.05 s, so they fit in the 1.2 s.
    for (int k = 0; k < 10; k++) bubbleinto(w, sr, frames(r.range(0.05f, 0.9f), sr), r.range(400, 1100), 0.05, 0.35f);
    return w;
}

wave fx_stream(int sr, rng& r) {
    // Flowing water: a steady babble of little bubbles over a soft rush.
    double dur = 2.0;
    wave w = wind(sr, r, dur, 1600, 0.7, 0.3, 0.3);
    // Turned down so that the rush stays in the background of the sixty bubbles.
    for (float& v : w) v *= 0.4f;
    for (int k = 0; k < 60; k++)
        bubbleinto(w, sr, frames(r.range(0.05f, 1.8f), sr), r.range(500, 1500), r.range(0.02f, 0.05f), 0.3f);
    return w;
}

wave fx_bomb(int sr, rng& r) {
    // An explosion: the blast, a deep boom and debris settling.
    double dur = 2.4;
    wave w(frames(dur, sr));
    biquad lp;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        // The blast is bright for an instant and then quickly muffled: after 0.5 s the cutoff is
        // down to about 500 Hz.
        if (i % 32 == 0) lp.set(biquad::LOW, 200 + 6000 * std::exp(-t * 6), 0.7, sr);
        w[i] = lp.run(r.bip()) * envad(t, 0.002, 0.5);
    }
    wave boom = thud(sr, r, dur, 70, 28, 0.5, 0.0f, 100, 0.1);
    mixin(w, boom, 0, 1.2f);
    wave debris = crackle(sr, r, 1.6, 60, 800, 5000, 0.004);
    mixin(w, debris, frames(0.5, sr), 0.4f);
    return w;
}

wave fx_placeholder(int sr, rng& r) {
    // Placeholder rows: a faint, neutral tick, so that no row of the table is silent or missing.
    return thud(sr, r, 0.05, 1000, 800, 0.008, 0.2f, 3000, 0.003);
}

wave fx_incorporeal(int sr, rng& r) {
    // A spirit passing: a hollow rush with a thin, chorused tone that sinks through it.
    double dur = 1.8;
    wave w = swoosh(sr, r, dur, 300, 1200, 1.5, 0.45);
    oscillator a, b, c;
    for (size_t i = 0; i < w.size(); i++) {
        double t = static_cast<double>(i) / sr;
        double f = expglide(1100, 500, static_cast<float>(t / dur));
        // Three sines 0.7% apart beat against each other and give the chorused shimmer; one alone
        // would be a plain whistle.
        w[i] += 0.15f * (a.sine(f, sr) + b.sine(f * 1.007, sr) + c.sine(f * 0.993, sr)) * swell(t, dur, 0.4);
    }
    return withreverb(w, sr, 0.9, 0.45f, 1.3f);
}

wave fx_sizzle(int sr, rng& r, double dur) {
    // Frying: a dense seething of tiny pops over a hiss.
    wave w = crackle(sr, r, dur, 2500, 2500, 9000, 0.0004);
    wave h = fx_hiss(sr, r, dur, false);
    mixin(w, h, 0, 0.35f);
    // Fades pops and hiss as one. The pops have no envelope of their own.
    for (size_t i = 0; i < w.size(); i++) w[i] *= envahr(static_cast<double>(i) / sr, 0.03, dur * 0.7, dur * 0.3);
    return w;
}

// --- the table of effects --------------------------------------------------------------------

using maker = wave (*)(int sr, rng& r);

// One entry of the effects table. The row repeats the entry's position, which lets the compiler
// check the order, and gen_sounds uses it to look up the file name and bit depth. The maker is a
// plain function pointer, so recipes with extra parameters are wrapped in lambdas without
// captures.
struct effect {
    int row;
    maker make;
    float peak;  // level of the finished sound, 1.0 = full scale
};

// clang-format off
constexpr effect effects[] = {
    {0, fx_swoosh, 0.8f},        {1, fx_spear, 0.85f},         {2, fx_spring, 0.8f},
    {3, fx_repulse, 0.9f},       {4, fx_ambush, 0.9f},         {5, fx_click, 0.5f},
    {6, fx_highlight, 0.3f},     {7, fx_bassclick, 0.6f},      {8, fx_sword, 0.85f},
    {9, fx_whip, 0.85f},         {10, fx_bubble, 0.75f},       {11, fx_donk, 0.8f},
    {12, fx_catapult, 0.9f},     {13, fx_crossbow, 0.85f},     {14, fx_arrow, 0.8f},
    {15, fx_sling, 0.8f},        {16, fx_fire, 0.8f},          {17, fx_quake, 0.9f},
    {18, fx_drain, 0.8f},        {19, fx_javelin, 0.8f},       {20, fx_dland, 0.9f},
    {21, fx_rapid, 0.85f},       {22, fx_fear, 0.8f},          {23, fx_airduct, 0.75f},
    {24, fx_electric, 0.85f},    {25, fx_growl, 0.85f},        {26, fx_howl, 0.85f},
    {27, fx_thunder, 0.95f},     {28, [](int sr, rng& r) { return fx_saw(sr, r, 4); }, 0.75f},
    {29, fx_godlat, 0.85f},      {30, fx_chyme, 0.8f},         {31, fx_magic, 0.8f},
    {32, fx_torture, 0.85f},
    {33, [](int sr, rng& r) { return fx_hit(sr, r, 0); }, 0.9f},
    {34, [](int sr, rng& r) { return fx_hit(sr, r, 1); }, 0.9f},
    {35, [](int sr, rng& r) { return fx_hit(sr, r, 2); }, 0.9f},
    {36, [](int sr, rng& r) { return fx_hit(sr, r, 3); }, 0.9f},
    {37, [](int sr, rng& r) { return fx_hit(sr, r, 4); }, 0.9f},
    {38, [](int sr, rng& r) { return fx_snowsoft(sr, r, 1.5); }, 0.6f},
    {39, [](int sr, rng& r) { return fx_snowsoft(sr, r, 3.5); }, 0.65f},
    {40, fx_shatter, 0.85f},     {41, fx_trump, 0.85f},        {42, fx_emuller, 0.9f},
    {43, fx_skeleton, 0.85f},    {44, fx_harp, 0.8f},          {45, fx_earth, 0.9f},
    {46, fx_blowpipe, 0.8f},     {47, fx_kor, 0.8f},           {48, fx_elephant, 0.85f},
    {49, fx_argele, 0.85f},
    {50, [](int sr, rng& r) { return fx_hiss(sr, r, 1.2, false); }, 0.7f},
    {51, fx_pig, 0.85f},
    {52, [](int sr, rng& r) { return wind(sr, r, 1.6, 700, 0.6, 0.7, 0.4); }, 0.75f},
    {53, fx_muller, 0.9f},       {54, fx_whip, 0.85f},         {55, fx_stab, 0.85f},
    {56, fx_didgeridoo, 0.8f},   {57, fx_orchhit, 0.9f},       {58, fx_muffled, 0.85f},
    {59, fx_clap, 0.8f},
    {60, [](int sr, rng& r) { return wind(sr, r, 2.5, 600, 0.5, 0.8, 0.6); }, 0.75f},
    {61, fx_swish, 0.8f},        {62, fx_drums, 0.9f},         {63, fx_laugh1, 0.85f},
    {64, fx_laugh2, 0.85f},      {65, fx_bird, 0.7f},
    {66, [](int sr, rng& r) { return wind(sr, r, 0.9, 800, 0.6, 0.6, 0.3); }, 0.7f},
    {67, fx_tap, 0.7f},          {68, fx_smallfire, 0.7f},     {69, fx_clash, 0.85f},
    {70, fx_echo, 0.8f},         {71, fx_eerie, 0.75f},        {72, fx_energy, 0.8f},
    {73, fx_frog, 0.8f},         {74, fx_fswish, 0.8f},        {75, fx_ironwav, 0.8f},
    {76, [](int sr, rng& r) { return fx_knife(sr, r, 3200); }, 0.75f},
    {77, [](int sr, rng& r) { return fx_knife(sr, r, 2600); }, 0.75f},
    {78, [](int sr, rng& r) { return fx_roar(sr, r, 1.8, 90, 140); }, 0.9f},
    {79, [](int sr, rng& r) { return fx_roar(sr, r, 1.4, 110, 170); }, 0.9f},
    {80, [](int sr, rng& r) { return fx_death(sr, r, true, 0); }, 0.85f},
    {81, [](int sr, rng& r) { return fx_death(sr, r, true, 1); }, 0.85f},
    {82, [](int sr, rng& r) { return fx_death(sr, r, false, 1); }, 0.85f},
    {83, [](int sr, rng& r) { return fx_death(sr, r, false, 0); }, 0.85f},
    {84, fx_impact, 0.9f},
    {85, [](int sr, rng& r) { return fx_hiss(sr, r, 1.5, true); }, 0.75f},
    {86, fx_ironsw, 0.8f},       {87, fx_whip, 0.85f},         {88, fx_splash, 0.8f},
    {89, fx_stream, 0.7f},       {90, fx_bomb, 0.95f},
    {91, fx_placeholder, 0.2f},  {92, fx_placeholder, 0.2f},   {93, fx_placeholder, 0.2f},
    {94, fx_placeholder, 0.2f},  {95, fx_placeholder, 0.2f},   {96, fx_placeholder, 0.2f},
    {97, fx_placeholder, 0.2f},  {98, fx_placeholder, 0.2f},   {99, fx_placeholder, 0.2f},
    {100, fx_placeholder, 0.2f}, {101, fx_placeholder, 0.2f},
    {102, fx_trumpet, 0.85f},    {103, fx_incorporeal, 0.8f},  {104, fx_swoosh2, 0.8f},
    {105, fx_whip, 0.85f},       {106, fx_springgun, 0.85f},   {107, fx_megabless, 0.85f},
    {108, [](int sr, rng& r) { return fx_sizzle(sr, r, 1.6); }, 0.7f},
    {109, [](int sr, rng& r) { return fx_sizzle(sr, r, 0.45); }, 0.7f},
    {110, [](int sr, rng& r) { return wind(sr, r, 3.5, 550, 0.5, 0.9, 0.8); }, 0.75f},
    {111, [](int sr, rng& r) { return wind(sr, r, 1.1, 700, 0.6, 0.7, 0.3); }, 0.7f},
    {112, [](int sr, rng& r) { return fx_saw(sr, r, 1); }, 0.75f},
    {113, fx_laughter, 0.85f},   {114, fx_horn, 0.85f},
};
// clang-format on

consteval bool effects_inorder() {
    // Runs at compile time. An entry inserted, swapped or left out in the middle breaks the match
    // between position and row, and the build stops.
    for (int i = 0; i < static_cast<int>(sizeof effects / sizeof effects[0]); i++) {
        if (effects[i].row != i) return false;
    }
    return true;
}
// Together with the check below this guarantees exactly one entry for each row from 0 up to the
// first music row, so a new effect row needs a new entry here.
static_assert(sizeof effects / sizeof effects[0] == SAMPLE_FIRSTMUSIC, "one effect per effect row");
static_assert(effects_inorder(), "effect out of place");

// The 32-bit FNV-1a hash: xor with the byte, then multiply, where overflow simply wraps. It seeds
// the generator from the file name, so a sound's randomness does not depend on the rows made
// before it, but renaming a file changes its sound.
std::uint32_t namehash(const char* s) {
    std::uint32_t h = 2166136261u;
    for (; *s; s++) h = (h ^ static_cast<std::uint8_t>(*s)) * 16777619u;
    return h;
}

// Low byte first, as RIFF files need. Masking also handles negative samples: -2 goes out as FE FF.
void put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int k = 0; k < 4; k++) out.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
}
// Copies exactly four characters without the terminator, so the tag must have four; "fmt " is
// padded with a space for that reason.
void puttag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The bytes of one mono sound in its row's file kind: 8-bit rows as signed bytes (unsigned inside
// a RIFF file), other rows as 16-bit little-endian; ".wav" files get a true 44-byte header.
std::vector<std::uint8_t> encode(const wave& w, int bits, int sr, bool riff, rng& r) {
    std::vector<std::uint8_t> data;
    if (bits == 8) {
        for (float v : w) {
            float dither = (r.uni() - r.uni()) / 128.0f;  // hides the coarse steps of 8 bits
            long s = std::lround((v + dither) * 127.0f);
            // Dither can push a full-scale sample past 127, and without the clamp it would wrap
            // round to the opposite sign as a loud click.
            if (s > 127) s = 127;
            if (s < -127) s = -127;
            // Zero is stored as 0 in a raw file but as 128 in a RIFF file, whose 8-bit samples are
            // unsigned. A value of -1 becomes 255 or 127.
            data.push_back(static_cast<std::uint8_t>(riff ? s + 128 : s & 0xFF));
        }
    } else {
        for (float v : w) put16(data, to16(v));
    }
    if (!riff) return data;
    std::vector<std::uint8_t> out;
    int bytes = bits == 8 ? 1 : 2;
    puttag(out, "RIFF");
    // The size counts what follows this field, which is the 44-byte header without its first 8
    // bytes, plus the data. For 1000 bytes of data it is 1036.
    put32(out, static_cast<std::uint32_t>(36 + data.size()));
    puttag(out, "WAVE");
    puttag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sr));
    // Bytes per second, then bytes per sample frame. For 16-bit mono at 22,050 Hz these are 44,100
    // and 2.
    put32(out, static_cast<std::uint32_t>(sr * bytes));
    put16(out, bytes);
    put16(out, bits == 8 ? 8 : 16);
    puttag(out, "data");
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Reports a failure here with the full path, so the caller only has to stop.
bool writebytes(const char* outdir, const char* name, const std::vector<std::uint8_t>& bytes) {
    char path[PATH_LONG];
    snprintf(path, sizeof path, "%s/%s", outdir, name);
    if (!savefile(path, bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
        fprintf(stderr, "datagen: cannot write %s\n", path);
        return false;
    }
    return true;
}

bool endswith(const char* s, const char* tail) {
    size_t n = strlen(s), k = strlen(tail);
    // The length test comes first; a tail longer than s would otherwise make the pointer start
    // before the string. Upper and lower case count as different.
    return n >= k && strcmp(s + n - k, tail) == 0;
}

}  // namespace

// Writes the effects, then hands over to gen_music, whose result it returns. It stops with 0 at
// the first file that cannot be written; files already written stay.
int gen_sounds(const char* outdir) {
    std::vector<std::string> written;
    for (const effect& e : effects) {
        const samplerow& row = builtin_samples[e.row];
        std::string name = row.name;
        bool done = false;
        // The first row with a given name decides the file. For later rows with that name neither
        // the maker nor the peak is used, so editing those entries changes nothing on disk.
        for (const std::string& w : written) done = done || w == name;
        if (done) continue;  // rows sharing one file ("whip.sw", the placeholders)
        written.push_back(name);
        // 8-bit rows below 16,000 Hz are doubled at load, so they are made at half the output rate.
        int sr = row.bits == 8 ? 11025 : 22050;
        // The same generator feeds the recipe first and then the dither in encode(), so both
        // follow from the file name alone.
        rng r(namehash(row.name));
        wave w = e.make(sr, r);
        // Recipes mix at whatever level suits their layers, often above 1, so the sound is brought
        // to its table level here, before encode() clamps 8-bit samples.
        finish(w, e.peak, sr);
        if (!writebytes(outdir, row.name, encode(w, row.bits, sr, endswith(row.name, ".wav"), r))) return 0;
    }
    return gen_music(outdir);
}
