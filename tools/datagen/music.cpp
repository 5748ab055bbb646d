// The 28 music tracks: short pieces, each composed from its row of the plan below (key, mode,
// tempo, metre, chord progressions, instruments) as an introduction, a theme, a contrasting
// phrase, the theme again and a closing chord; rendered in stereo with reverb and written as
// interleaved A-law at 22,050 frames per second. The game streams them and chains one to another.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "base/sample.h"
#include "base/short.h"
#include "datagen.h"
#include "synth.h"

using namespace synth;

namespace {

// Frames per second used for each length, oscillator and filter below, which lets the rest of the
// code think in seconds and hertz. The finished bytes hold samples without a header, so whoever
// plays them has to know this rate.
constexpr int SR = 22050;

// The values index the rows of scales, so the two lists must keep the same order.
enum mode { MAJOR, MINOR, DORIAN, HARMMINOR, MIXOLYDIAN, PHRYGIAN };
// Semitones above the tonic for the seven steps of each mode. stepmidi adds the octaves, so
// entries stay within 0 to 11.
constexpr int scales[6][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 1, 3, 5, 7, 8, 10},  // phrygian
};

// Four-bar chord progressions as scale degrees (0 = the tonic's chord).
constexpr int progressions[][4] = {
    {0, 4, 5, 3},  // 0 I V vi IV
    {0, 5, 2, 6},  // 1 i VI III VII
    {0, 3, 4, 0},  // 2 i iv V i
    {0, 3, 4, 4},  // 3 I IV V V
    {0, 6, 5, 4},  // 4 i VII VI V
    {0, 5, 3, 4},  // 5 I vi IV V
    {0, 3, 6, 2},  // 6 i iv VII III
    {5, 3, 0, 4},  // 7 vi IV I V
    {0, 2, 3, 4},  // 8 I iii IV V
    {3, 4, 2, 5},  // 9 IV V iii vi
    {5, 6, 0, 0},  // 10 VI VII i i
    {0, 1, 0, 6},  // 11 i II i VII (phrygian)
    {3, 0, 3, 4},  // 12 IV I IV V
    {0, 0, 3, 0},  // 13 I I IV I (drone pieces)
};

// render switches on this twice, once for the release tail and once for the sound. A new
// instrument without a case in the second switch would come out as silence.
enum instrument { FLUTE, BRASS, STRINGS, BELL, OBOE, LUTE, PAD, HARP, BASS, BASSPLUCK, ORGAN };
enum accomp { ACC_PAD, ACC_ARPEGGIO, ACC_BLOCK, ACC_ALBERTI, ACC_DRONE };
enum drums { DR_NONE, DR_MARCH, DR_FRAME, DR_HAND, DR_TAMBOURINE, DR_TIMPANI };

// One row fixes a whole piece. The tune itself is not stored: it is drawn from a generator seeded
// with row, so changing row changes the melody as well as the file written.
struct trackplan {
    int row;
    const char* mood;  // what the piece is meant to be
    int root;          // MIDI note of the tonic of the melody's octave
    mode scale;
    int bpm;
    int meter;  // beats per bar
    // Indexes into progressions: proga carries the introduction, theme and answer, progb the
    // contrasting phrase.
    int proga, progb;
    // Besides choosing the melody's sound, this moves the chords lower when it is ORGAN and picks
    // which notes maketrack mixes louder.
    instrument lead;
    accomp style;
    drums perc;
};

// clang-format off
constexpr trackplan plans[] = {
    // row, mood, root, mode, bpm, meter, progressions A and B, lead, accompaniment, percussion
    {115, "victory fanfare",         72, MAJOR,      112, 4, 3, 12, BRASS,   ACC_BLOCK,    DR_MARCH},
    {116, "night march",             74, MINOR,      100, 4, 4, 6,  STRINGS, ACC_ARPEGGIO, DR_FRAME},
    {117, "pastoral",                77, MAJOR,       84, 3, 5, 9,  FLUTE,   ACC_ARPEGGIO, DR_NONE},
    {118, "the old road",            69, DORIAN,      92, 4, 6, 10, OBOE,    ACC_ALBERTI,  DR_HAND},
    {119, "lament",                  76, HARMMINOR,   72, 3, 2, 10, STRINGS, ACC_PAD,      DR_NONE},
    {120, "caravan",                 74, PHRYGIAN,   104, 4, 11, 13, OBOE,   ACC_DRONE,    DR_FRAME},
    {121, "highlands",               79, MIXOLYDIAN, 112, 4, 13, 3, FLUTE,   ACC_BLOCK,    DR_MARCH},
    {122, "winter",                  71, MINOR,       80, 3, 1, 6,  BELL,    ACC_PAD,      DR_NONE},
    {123, "council of lords",        70, MAJOR,       88, 4, 8, 7,  BRASS,   ACC_PAD,      DR_TIMPANI},
    {124, "the warlords' theme",     69, MINOR,       96, 4, 1, 4,  STRINGS, ACC_ARPEGGIO, DR_TIMPANI},
    {125, "forest",                  76, DORIAN,      90, 3, 6, 10, FLUTE,   ACC_ARPEGGIO, DR_NONE},
    {126, "siege",                   72, HARMMINOR,  120, 4, 4, 2,  BRASS,   ACC_BLOCK,    DR_MARCH},
    {127, "tavern",                  74, MAJOR,      126, 3, 3, 5,  LUTE,    ACC_BLOCK,    DR_TAMBOURINE},
    {128, "dusk",                    66, MINOR,       76, 4, 1, 10, OBOE,    ACC_PAD,      DR_NONE},
    {129, "the sea",                 75, MAJOR,       84, 3, 0, 9,  STRINGS, ACC_ARPEGGIO, DR_NONE},
    {130, "quiet camp",              79, MAJOR,       80, 4, 5, 12, BELL,    ACC_ARPEGGIO, DR_NONE},
    {131, "deep halls",              61, PHRYGIAN,    70, 4, 11, 13, ORGAN,  ACC_DRONE,    DR_TIMPANI},
    {132, "heroes",                  77, MAJOR,      108, 4, 0, 12, BRASS,   ACC_ALBERTI,  DR_MARCH},
    {133, "autumn",                  69, MINOR,       88, 3, 6, 10, FLUTE,   ACC_ARPEGGIO, DR_NONE},
    {134, "steppe",                  76, MINOR,      112, 4, 4, 13, OBOE,    ACC_DRONE,    DR_FRAME},
    {135, "temple",                  74, DORIAN,      72, 4, 13, 6, BELL,    ACC_DRONE,    DR_HAND},
    {136, "procession",              70, HARMMINOR,   92, 4, 2, 4,  BRASS,   ACC_PAD,      DR_TIMPANI},
    {137, "spring dance",            79, MAJOR,      132, 3, 3, 0,  FLUTE,   ACC_BLOCK,    DR_TAMBOURINE},
    {138, "shadows",                 71, PHRYGIAN,    84, 4, 11, 4, STRINGS, ACC_DRONE,    DR_FRAME},
    {139, "soldiers' camp",          72, MIXOLYDIAN, 100, 4, 12, 8, LUTE,    ACC_ARPEGGIO, DR_HAND},
    {140, "ruins",                   65, MINOR,       78, 3, 2, 1,  OBOE,    ACC_PAD,      DR_NONE},
    {141, "glory",                   74, MAJOR,      112, 4, 5, 9,  BRASS,   ACC_BLOCK,    DR_MARCH},
    {142, "farewell",                69, MAJOR,       76, 3, 7, 3,  STRINGS, ACC_ARPEGGIO, DR_NONE},
};
// clang-format on
static_assert(sizeof plans / sizeof plans[0] == SAMPLE_LASTMUSIC - SAMPLE_FIRSTMUSIC + 1);
// Checked while compiling: plan i must belong to sample row SAMPLE_FIRSTMUSIC + i. Together with
// the size check above, this gives each music row exactly one plan, with no gap or duplicate that
// would leave a file unwritten or written twice.
consteval bool plans_inorder() {
    for (int i = 0; i < static_cast<int>(sizeof plans / sizeof plans[0]); i++) {
        if (plans[i].row != SAMPLE_FIRSTMUSIC + i) return false;
    }
    return true;
}
static_assert(plans_inorder(), "track plan out of place");

// One sounding note, independent of the others. The list needs no sorting by time, because
// maketrack adds each note into the mix at its own start.
struct note {
    double start, dur;  // seconds
    double midi;
    // Plain factor applied to the finished samples at the end of render, so it changes loudness
    // but not tone colour.
    float vel;
    instrument inst;
    float pan;  // 0 left .. 1 right
};

enum hit { KICK, SNARE, LOWDRUM, HIGHDRUM, TAP, JINGLE, TIMPANI };
struct drumhit {
    double start;
    hit kind;
    float vel;
    // Left at 0 for the unpitched kinds, where renderhit does not read it.
    double midi;  // timpani pitch
};

// Turns one plan into lists of notes and drum hits in seconds, without making any sound. Call
// compose once per object: it appends to notes and hits and advances r, so a second call would lay
// another piece over the first.
struct composer {
    // A reference, so the plan must outlive the composer; the plans table does.
    const trackplan& p;
    // Draws for the tune alone. Rendering noise comes from a separate generator in maketrack, so
    // changing an instrument's sound leaves the melodies as they are.
    rng r;
    // Must stay declared before bar: members are initialised in declaration order and bar is
    // computed from beat.
    double beat;  // seconds
    double bar;
    std::vector<note> notes;
    std::vector<drumhit> hits;

    explicit composer(const trackplan& plan)
        : p(plan), r(static_cast<std::uint32_t>(plan.row) * 7919u), beat(60.0 / plan.bpm), bar(beat * plan.meter) {}

    // MIDI note of a scale step counted from the tonic (steps may be negative or above 6).
    double stepmidi(int step, int base) const {
        // Division rounding down, which C++ does not do for negative numbers. Step -1 gives oct -1
        // and deg 6, in major 11 - 12 = one semitone below base; step 8 gives oct 1 and deg 1, in
        // major 14 above it. deg therefore stays within 0 to 6 as an index.
        int oct = step >= 0 ? step / 7 : -((-step + 6) / 7);
        int deg = step - oct * 7;
        return base + 12 * oct + scales[p.scale][deg];
    }

    // The chord of a degree as three MIDI notes voiced near centre.
    std::vector<double> chord(int degree, int centre) const {
        // Stacks scale steps degree, +2 and +4, then moves each by octaves into the twelve
        // semitones from centre - 6 up to centre + 5. Successive chords thus stay close together
        // instead of jumping with the degree. With root 72 in major, degree 0 around 57 starts as
        // 60, 64, 67 and becomes 52, 55, 60.
        std::vector<double> v;
        for (int k = 0; k < 3; k++) {
            double m = stepmidi(degree + 2 * k, p.root - 12);
            while (m < centre - 6) m += 12;
            while (m >= centre + 6) m -= 12;
            v.push_back(m);
        }
        // Sorting makes index 0 the lowest note, which the arpeggio and Alberti patterns rely on.
        // After the folding that need not be the chord's root.
        std::sort(v.begin(), v.end());
        return v;
    }
    // Root of the chord folded into MIDI 36 to 47, below the range of the chords. With root 72 in
    // major, degree 4 starts at 55 and becomes 43.
    double bassnote(int degree) const {
        double m = stepmidi(degree, p.root - 24);
        while (m >= 48) m -= 12;
        while (m < 36) m += 12;
        return m;
    }

    // A four-bar melody over the chords; ends on the tonic when close is set.
    std::vector<note> phrase(const int* chords, double at, int lo, int hi, bool close, bool answer) {
        // Rhythms in beats; each row adds up to a full bar of four and zeros only pad it. The
        // lengths are multiples of a half, which are exact in binary, so the comparisons of pos
        // with 0 and 2 below are reliable.
        static const double four[][5] = {{1, 1, 1, 1, 0},     {2, 1, 1, 0, 0},     {1, 1, 2, 0, 0},
                                         {1.5, 0.5, 1, 1, 0}, {0.5, 0.5, 1, 1, 1}, {1, 0.5, 0.5, 2, 0},
                                         {1, 1, 0.5, 0.5, 1}};
        static const double three[][4] = {{1, 1, 1, 0}, {2, 1, 0, 0}, {1.5, 0.5, 1, 0}, {1, 0.5, 0.5, 1}, {1, 2, 0, 0}};
        // Rhythms for the fourth bar use no half beats, so the phrase slows down and its last note
        // lasts at least one beat.
        static const double fourend[][3] = {{1, 1, 2}, {2, 2, 0}, {3, 1, 0}};
        static const double threeend[][2] = {{1, 2}, {3, 0}, {2, 1}};
        std::vector<note> out;
        // Melody positions are scale steps from the tonic, not semitones. The walk starts
        // mid-range: with lo -1 and hi 8 at step 3.
        int cur = lo + (hi - lo) / 2;
        for (int b = 0; b < 4; b++) {
            std::vector<double> rhythm;
            bool last = b == 3;
            if (p.meter == 4) {
                const double* pat = last ? fourend[r.below(3)] : four[r.below(7)];
                for (int k = 0; k < (last ? 3 : 5); k++)
                    if (pat[k] > 0) rhythm.push_back(pat[k]);
            } else {
                const double* pat = last ? threeend[r.below(3)] : three[r.below(5)];
                for (int k = 0; k < (last ? 2 : 4); k++)
                    if (pat[k] > 0) rhythm.push_back(pat[k]);
            }
            double pos = 0;
            int degree = chords[b];
            for (size_t k = 0; k < rhythm.size(); k++) {
                // Strong beats, the first and in four also the third, take a note of the chord so
                // that tune and harmony agree. The other notes may pass through any step of the
                // scale.
                bool strong = pos == 0 || (p.meter == 4 && pos == 2);
                bool final = last && k + 1 == rhythm.size();
                if (final) {
                    // Close on the tonic, or leave the question open on a tone of the chord.
                    int best = cur, bestd = 99;
                    // Looks for the allowed step nearest to cur within lo to hi; at equal distance
                    // the lower one wins because the scan goes upward. An open ending leaves out
                    // the tonic even where the chord contains it. On degree 4 the allowed tones
                    // are 4, 6 and 1, so from step 3 the phrase ends on 4.
                    for (int s = lo - 7; s <= hi + 7; s++) {
                        int rel = ((s % 7) + 7) % 7;
                        bool ok = close ? rel == 0
                                        : (rel == (degree % 7) || rel == (degree + 2) % 7 || rel == (degree + 4) % 7) &&
                                              rel != 0;
                        if (ok && s >= lo && s <= hi && std::abs(s - cur) < bestd) best = s, bestd = std::abs(s - cur);
                    }
                    cur = best;
                } else if (strong) {
                    // Picks a target up to two steps from the last note, then snaps to the nearest
                    // chord tone. On degree 3 with aim 4, steps 3 and 5 are equally near and the
                    // lower one, 3, is taken.
                    int aim = cur + r.below(5) - 2;
                    int best = cur, bestd = 99;
                    for (int s = lo; s <= hi; s++) {
                        int rel = ((s - degree) % 7 + 7) % 7;
                        if ((rel == 0 || rel == 2 || rel == 4) && std::abs(s - aim) < bestd)
                            best = s, bestd = std::abs(s - aim);
                    }
                    cur = best;
                } else {
                    // Weak beats move by one step more often than by two, which keeps the line
                    // singable.
                    static const int steps[] = {-2, -1, -1, 1, 1, 2, -1, 1};
                    int st = steps[r.below(8)];
                    // The generator is asked only when answer is set. An extra draw here would
                    // shift every later choice of the piece and give a different tune.
                    if (answer && r.uni() < 0.3f) st = -st;
                    // Turns back at the edge of the range: from step 8 with hi 8, a step of 2
                    // leads to 6. This stays inside as long as the range is wider than the largest
                    // step, as the nine steps used by compose are.
                    if (cur + st > hi || cur + st < lo) st = -st;
                    cur += st;
                }
                double len = rhythm[k] * beat;
                float vel = strong ? 0.9f : 0.72f;
                // Notes sound for 92 percent of their length, which separates repeated pitches;
                // the last one is held in full.
                out.push_back(
                    {at + b * bar + pos * beat, len * (final ? 1.0 : 0.92), stepmidi(cur, p.root), vel, p.lead, 0.5f});
                pos += rhythm[k];
            }
        }
        return out;
    }

    // Adds the backing for one chord lasting len seconds from at. The melody is not consulted;
    // both follow the same progression and so fit together.
    void accompany(int degree, double at, double len) {
        std::vector<double> c = chord(degree, p.lead == ORGAN ? 50 : 57);
        double bass = bassnote(degree);
        switch (p.style) {
            case ACC_PAD:
                // The three voices are spread from pan 0.25 to 0.75 and overlap the next chord by
                // 0.15 seconds, so the slow attack of PAD leaves no hole at the bar line.
                for (size_t k = 0; k < c.size(); k++)
                    notes.push_back({at, len + 0.15, c[k], 0.32f, PAD, 0.25f + 0.25f * k});
                notes.push_back({at, len, bass, 0.6f, BASS, 0.5f});
                break;
            case ACC_ARPEGGIO: {
                // Index 3 stands for the lowest note an octave up, giving a rise and fall over
                // half beats. A bar of four plays eight notes, a bar of three the first six: 0, 1,
                // 2, 3, 2, 1.
                const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
                // Adding 0.5 rounds to the nearest count; plain truncation could lose the last
                // note when the division comes out just under a whole number.
                int count = static_cast<int>(len / (beat * 0.5) + 0.5);
                for (int k = 0; k < count; k++) {
                    int o = order[k % 8];
                    double m = o == 3 ? c[0] + 12 : c[o];
                    notes.push_back({at + k * beat * 0.5, beat * 1.5, m, k % p.meter == 0 ? 0.5f : 0.4f, HARP, 0.35f});
                }
                for (double m : c) notes.push_back({at, len + 0.1, m, 0.12f, PAD, 0.65f});
                notes.push_back({at, len, bass, 0.55f, BASS, 0.5f});
                break;
            }
            case ACC_BLOCK:
                for (int b = 0; b < p.meter; b++) {
                    double t = at + b * beat;
                    if (t >= at + len - 0.01) break;
                    // In three, the bass takes the first beat alone and the chords follow on beats
                    // two and three, a waltz pattern. In four, chords fall on each beat and the
                    // bass plays its note on one and the fifth above, 7 semitones, on three.
                    if (p.meter == 3 && b == 0) {
                        notes.push_back({t, beat * 0.9, bass, 0.7f, BASSPLUCK, 0.5f});
                        continue;
                    }
                    for (double m : c) notes.push_back({t, beat * 0.6, m, b == 0 ? 0.42f : 0.32f, LUTE, 0.4f});
                    if (p.meter == 4 && (b == 0 || b == 2))
                        notes.push_back({t, beat * 1.8, b ? bass + 7 : bass, 0.7f, BASSPLUCK, 0.5f});
                }
                break;
            case ACC_ALBERTI: {
                // Lowest, highest, middle, highest: the broken chord known as Alberti bass, in
                // half beats over one sustained bass note.
                const int order[] = {0, 2, 1, 2};
                int count = static_cast<int>(len / (beat * 0.5) + 0.5);
                for (int k = 0; k < count; k++)
                    notes.push_back(
                        {at + k * beat * 0.5, beat * 0.7, c[order[k % 4]], k % 2 ? 0.3f : 0.38f, LUTE, 0.4f});
                notes.push_back({at, len, bass, 0.6f, BASS, 0.5f});
                break;
            }
            case ACC_DRONE:
                // The drone itself is one long note under the whole piece (see compose).
                for (size_t k = 0; k < c.size(); k++)
                    notes.push_back({at, len + 0.1, c[k] + 12, 0.16f, PAD, 0.3f + 0.2f * k});
                break;
        }
    }

    // Adds one bar of drums starting at at. sectionend marks the fourth bar of a section, where
    // march in four and timpani add a lead-in to the next one; degree matters only for timpani.
    void percussion(double at, int degree, bool sectionend) {
        double b = beat;
        switch (p.perc) {
            case DR_NONE:
                break;
            case DR_MARCH:
                hits.push_back({at, KICK, 0.9f, 0});
                if (p.meter == 4) {
                    hits.push_back({at + b, SNARE, 0.6f, 0});
                    hits.push_back({at + 2 * b, KICK, 0.7f, 0});
                    hits.push_back({at + 3 * b, SNARE, 0.65f, 0});
                    if (sectionend) {
                        hits.push_back({at + 3.5 * b, SNARE, 0.45f, 0});
                        hits.push_back({at + 3.75 * b, SNARE, 0.5f, 0});
                    }
                } else {
                    hits.push_back({at + b, SNARE, 0.45f, 0});
                    hits.push_back({at + 2 * b, SNARE, 0.5f, 0});
                }
                break;
            case DR_FRAME:
                hits.push_back({at, LOWDRUM, 0.9f, 0});
                if (p.meter == 4) {
                    hits.push_back({at + 1.5 * b, HIGHDRUM, 0.55f, 0});
                    hits.push_back({at + 2 * b, HIGHDRUM, 0.65f, 0});
                    hits.push_back({at + 3 * b, LOWDRUM, 0.6f, 0});
                } else {
                    hits.push_back({at + b, HIGHDRUM, 0.55f, 0});
                    hits.push_back({at + 2 * b, HIGHDRUM, 0.5f, 0});
                }
                break;
            case DR_HAND:
                for (int k = 0; k < p.meter * 2; k++)
                    hits.push_back({at + k * b * 0.5, TAP, k == 0 ? 0.8f : (k % 2 ? 0.3f : 0.5f), 0});
                break;
            case DR_TAMBOURINE:
                hits.push_back({at, LOWDRUM, 0.6f, 0});
                for (int k = 0; k < p.meter * 2; k++)
                    hits.push_back({at + k * b * 0.5, JINGLE, k % 2 ? 0.25f : 0.45f, 0});
                break;
            case DR_TIMPANI:
                hits.push_back({at, TIMPANI, 0.8f, bassnote(degree)});
                if (sectionend) {
                    // A roll of six strokes across the last beat, growing from 0.3 to 0.7 and
                    // tuned to the tonic whatever the bar's chord is.
                    for (int k = 0; k < 6; k++)
                        hits.push_back({at + bar - b + k * b / 6, TIMPANI, 0.3f + 0.08f * k, bassnote(0)});
                }
                break;
        }
    }

    // The form: introduction, theme, (theme again at quick tempi), contrast, theme, closing chord.
    double compose() {
        const int* a = progressions[p.proga];
        const int* bprog = progressions[p.progb];
        // Range of the melody in scale steps: from just below the tonic to one step above its
        // octave. The contrast is set two steps higher.
        int lo = -1, hi = 8;
        // The phrases are composed at time 0 and shifted when placed. The order of these three
        // calls is part of the tune, as they draw from the same generator.
        std::vector<note> theme = phrase(a, 0, lo, hi, false, false);
        std::vector<note> theme2 = phrase(a, 0, lo, hi, true, true);
        std::vector<note> contrast = phrase(bprog, 0, lo + 2, hi + 2, false, true);
        // The theme's answer keeps the opening two bars of the theme and closes on the tonic.
        std::vector<note> answer;
        // Both loops split at the same point, so the third bar starts exactly where the first two
        // end, with no note doubled or lost. The small margin keeps rounding in the start times
        // from putting a note on the wrong side.
        for (const note& n : theme)
            if (n.start < 2 * bar - 1e-6) answer.push_back(n);
        for (const note& n : theme2)
            if (n.start >= 2 * bar - 1e-6) answer.push_back(n);

        // The introduction is one bar of the theme's first chord without melody.
        double t = 0;
        accompany(a[0], t, bar);
        percussion(t, a[0], false);
        t += bar;
        // Fifteen bars is the short form: one of introduction, twelve of phrases, two of closing.
        // If that stays under 28 seconds the theme section is followed by its answer at once,
        // making nineteen. At 132 beats in three a bar lasts 1.36 seconds, so 20.5 seconds grow to
        // about 26.
        bool longform = 15 * bar < 28.0;
        struct section {
            const int* prog;
            // Points at the phrases held by compose, which must not be changed or destroyed while
            // form is in use.
            const std::vector<note>* mel;
        };
        std::vector<section> form = {{a, &theme}, {a, &answer}, {bprog, &contrast}, {a, &answer}};
        if (!longform) form = {{a, &theme}, {bprog, &contrast}, {a, &answer}};
        for (size_t s = 0; s < form.size(); s++) {
            for (int b = 0; b < 4; b++) {
                accompany(form[s].prog[b], t + b * bar, bar);
                percussion(t + b * bar, form[s].prog[b], b == 3);
            }
            for (const note& n : *form[s].mel) {
                // Shifts a copy, since the long form plays answer twice and the original has to
                // stay at time 0.
                note m = n;
                m.start += t;
                notes.push_back(m);
            }
            t += 4 * bar;
        }
        // The closing chord: everything settles on the tonic and dies away.
        std::vector<double> c = chord(0, 57);
        for (size_t k = 0; k < c.size(); k++) notes.push_back({t, 2 * bar, c[k], 0.32f, PAD, 0.25f + 0.25f * k});
        notes.push_back({t, 2 * bar, bassnote(0), 0.6f, BASS, 0.5f});
        notes.push_back({t, 1.6 * bar, stepmidi(0, p.root), 0.8f, p.lead, 0.5f});
        if (p.style == ACC_ARPEGGIO) {
            for (int k = 0; k < 4; k++)
                notes.push_back({t + k * beat * 0.5, 2 * bar, c[k % 3] + (k == 3 ? 12 : 0), 0.4f, HARP, 0.35f});
        }
        // Tonic and fifth held from the very start through most of the closing chord. They are
        // added here because their length is known only once t has reached the end of the form.
        if (p.style == ACC_DRONE) {
            notes.push_back({0, t + 1.5 * bar, bassnote(0), 0.5f, ORGAN, 0.45f});
            notes.push_back({0, t + 1.5 * bar, bassnote(0) + 7, 0.35f, ORGAN, 0.55f});
        }
        if (p.perc == DR_TIMPANI) hits.push_back({t, TIMPANI, 0.9f, bassnote(0)});
        if (p.perc == DR_MARCH || p.perc == DR_FRAME) hits.push_back({t, p.perc == DR_MARCH ? KICK : LOWDRUM, 0.9f, 0});
        // The extra 1.5 seconds leave room for release tails and reverb after the last notes stop.
        return t + 2 * bar + 1.5;
    }
};

// --- instruments -----------------------------------------------------------------------------

// Renders one note, release tail included, into a mono buffer.
wave render(const note& n, rng& r) {
    double hz = midihz(n.midi);
    // Seconds added after the note's nominal end so that it can die away. The plucked sounds need
    // little because they decay by themselves; the bell rings longest.
    double rel = 0.12;
    switch (n.inst) {
        case PAD:
            rel = 0.7;
            break;
        case HARP:
        case LUTE:
        case BASSPLUCK:
            rel = 0.05;
            break;
        case BELL:
            rel = 1.2;
            break;
        case ORGAN:
            rel = 0.25;
            break;
        default:
            break;
    }
    double dur = n.dur + rel;
    wave w(frames(dur, SR), 0.0f);
    switch (n.inst) {
        case FLUTE: {
            oscillator o;
            biquad breath;
            breath.set(biquad::BAND, hz * 2, 3, SR);
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                // The vibrato grows in over the first 0.4 seconds, as a player would bring it in,
                // so short notes stay nearly straight.
                double vib = 1.0 + 0.006 * std::sin(TAU * 5.0 * t) * std::fmin(1.0, t / 0.4);
                // The harmonics are derived from the fundamental's own phase, so they follow its
                // vibrato and stay locked to it.
                double ph = o.phase;
                float v = o.sine(hz * vib, SR) + 0.22f * sinc(2 * ph) + 0.07f * sinc(3 * ph);
                w[i] = (v + 0.12f * breath.run(r.bip())) * envahr(t, 0.06, n.dur, rel);
            }
            break;
        }
        case OBOE: {
            oscillator o;
            biquad f1, f2;
            f1.set(biquad::PEAK, 1100, 1.5, SR, 10);
            f2.set(biquad::LOW, 4000, 0.7, SR);
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                double vib = 1.0 + 0.005 * std::sin(TAU * 5.6 * t) * std::fmin(1.0, t / 0.3);
                w[i] = f2.run(f1.run(o.square(hz * vib, SR, 0.3))) * 0.35f * envahr(t, 0.04, n.dur, rel);
            }
            break;
        }
        case STRINGS: {
            oscillator a, b;
            biquad lp;
            lp.set(biquad::LOW, std::fmin(hz * 6, 5000.0), 0.7, SR);
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                double vib = 1.0 + 0.007 * std::sin(TAU * 5.5 * t) * std::fmin(1.0, t / 0.35);
                // Two saws 0.2 percent above and below the pitch drift against each other and
                // sound like several players. At 440 Hz they differ by 1.76 Hz, a slow beating.
                w[i] = lp.run(a.saw(hz * vib * 1.002, SR) + b.saw(hz * vib * 0.998, SR)) * 0.45f *
                       envahr(t, 0.09, n.dur, rel + 0.1);
            }
            break;
        }
        case BRASS: {
            wave b = brass(SR, r, n.dur + rel, hz * 0.985, hz, 0.05, 1.4, 0.005);
            // brass sets its own length, so the copy stops at the shorter buffer and any remainder
            // keeps its zeros.
            for (size_t i = 0; i < w.size() && i < b.size(); i++) w[i] = b[i];
            break;
        }
        case BELL: {
            oscillator o[4];
            // The top partial at 4.2 is deliberately not a whole multiple, which gives the
            // metallic colour. Higher partials fade sooner, with decay times of 0.9, 0.45, 0.3 and
            // 0.225.
            const double ratio[] = {1.0, 2.0, 3.0, 4.2}, amp[] = {1.0, 0.35, 0.15, 0.1};
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                float v = 0;
                for (int k = 0; k < 4; k++)
                    v += static_cast<float>(amp[k]) * o[k].sine(hz * ratio[k], SR) * envad(t, 0.003, 0.9 / (1 + k));
                w[i] = v * envahr(t, 0.0, n.dur + rel * 0.5, rel * 0.5);
            }
            break;
        }
        case HARP:
            pluck(w, 0, hz, dur, 1.0f, 0.45f, SR, r);
            break;
        case LUTE: {
            pluck(w, 0, hz, dur, 1.0f, 0.7f, SR, r);
            // Damps the string at the note's end, unlike HARP, which is left ringing to the end of
            // its buffer.
            for (size_t i = 0; i < w.size(); i++) w[i] *= envahr(static_cast<double>(i) / SR, 0.0, n.dur, rel);
            break;
        }
        case PAD: {
            oscillator a, b, c;
            biquad lp;
            lp.set(biquad::LOW, 1400, 0.6, SR);
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                float v = a.saw(hz * 1.004, SR) + b.saw(hz * 0.996, SR) + 0.5f * c.triangle(hz * 0.5, SR);
                w[i] = lp.run(v) * 0.3f * envahr(t, 0.35, n.dur, rel);
            }
            break;
        }
        case ORGAN: {
            oscillator o[4];
            const double amp[] = {1.0, 0.5, 0.25, 0.15};
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                float v = 0;
                for (int k = 0; k < 4; k++) v += static_cast<float>(amp[k]) * o[k].sine(hz * (k + 1), SR);
                w[i] = v * 0.4f * envahr(t, 0.08, n.dur, rel);
            }
            break;
        }
        case BASS: {
            oscillator a, b;
            biquad lp;
            lp.set(biquad::LOW, 600, 0.7, SR);
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                w[i] = lp.run(a.triangle(hz, SR) + 0.3f * b.saw(hz, SR)) * envahr(t, 0.02, n.dur, rel) *
                       (0.75f + 0.25f * envad(t, 0.0, 0.3));
            }
            break;
        }
        case BASSPLUCK: {
            pluck(w, 0, hz, dur, 1.0f, 0.2f, SR, r);
            oscillator a;
            for (size_t i = 0; i < w.size(); i++) {
                double t = static_cast<double>(i) / SR;
                // The plucked string must already be in w here; a short sine at the same pitch is
                // mixed in to give the low notes a firm body.
                w[i] = w[i] * 0.7f + 0.5f * a.sine(hz, SR) * envad(t, 0.005, 0.35);
            }
            break;
        }
    }
    for (float& v : w) v *= n.vel;
    return w;
}

// Renders a stroke at full strength; vel is not applied here but in the gain that maketrack passes
// to place.
wave renderhit(const drumhit& h, rng& r) {
    switch (h.kind) {
        case KICK:
            return thud(SR, r, 0.5, 110, 45, 0.12, 0.3f, 500, 0.02);
        case SNARE: {
            // A short drum tone for the body, with high-passed noise on top for the rattle.
            wave w = thud(SR, r, 0.3, 220, 180, 0.04, 0.0f, 100, 0.01);
            biquad bp;
            bp.set(biquad::HIGH, 1500, 0.7, SR);
            for (size_t i = 0; i < w.size(); i++)
                w[i] = 0.5f * w[i] + 0.8f * bp.run(r.bip()) * envad(static_cast<double>(i) / SR, 0.001, 0.07);
            return w;
        }
        case LOWDRUM:
            return thud(SR, r, 0.6, 95, 70, 0.2, 0.4f, 700, 0.03);
        case HIGHDRUM:
            return thud(SR, r, 0.3, 240, 200, 0.07, 0.5f, 2000, 0.02);
        case TAP:
            return thud(SR, r, 0.15, 420, 380, 0.04, 0.6f, 3500, 0.01);
        case JINGLE: {
            wave w(frames(0.18, SR));
            biquad hp;
            hp.set(biquad::HIGH, 6000, 0.7, SR);
            for (size_t i = 0; i < w.size(); i++)
                w[i] = hp.run(r.bip()) * envad(static_cast<double>(i) / SR, 0.002, 0.05);
            return w;
        }
        case TIMPANI: {
            double hz = midihz(h.midi);
            return thud(SR, r, 1.4, hz * 1.05, hz, 0.5, 0.25f, 400, 0.03);
        }
    }
    return {};
}

// Composes and renders one track; returns its interleaved A-law bytes.
std::vector<std::uint8_t> maketrack(const trackplan& p) {
    // Composition has to finish first, because the buffers are sized from the length it returns.
    composer c(p);
    double total = c.compose();
    int n = frames(total, SR);
    wave left(n, 0.0f), right(n, 0.0f);
    // One generator serves the notes and then the hits in list order, so inserting a note changes
    // the noise in those after it, while the same plan still gives the same bytes on each run.
    rng r(static_cast<std::uint32_t>(p.row) * 104729u);
    auto place = [&](const wave& w, double start, float pan, float gain) {
        // Constant-power panning: the squares of the two gains add up to gain squared, so loudness
        // does not dip in the middle. Pan 0.5 gives about 0.71 on each side, pan 0 left alone.
        float gl = static_cast<float>(std::cos(pan * PI / 2)) * gain,
              gr = static_cast<float>(std::sin(pan * PI / 2)) * gain;
        int at = frames(start, SR);
        for (size_t i = 0; i < w.size(); i++) {
            long j = at + static_cast<long>(i);
            // Tails reaching past the end of the track are cut. The start must be 0 or later, as
            // only the far end is tested.
            if (j >= n) break;
            left[j] += w[i] * gl;
            right[j] += w[i] * gr;
        }
    };
    for (const note& nt : c.notes) {
        // The test is on the instrument, not on the melody, so backing notes played by the lead's
        // instrument are raised too, such as the LUTE chords of a LUTE piece with ACC_BLOCK.
        float gain = nt.inst == p.lead ? 0.55f : 0.4f;
        place(render(nt, r), nt.start, nt.pan, gain);
    }
    for (const drumhit& h : c.hits) place(renderhit(h, r), h.start, h.kind == JINGLE ? 0.65f : 0.45f, h.vel * 0.45f);

    // The sides differ only in the last argument, so the two reverbs are not identical and the
    // tail has width.
    reverb rl(SR, 1.1f, 0.84f, 0.35f, 0), rr(SR, 1.1f, 0.84f, 0.35f, 23);
    double sum = 0;
    float dcl[2] = {}, dcr[2] = {};
    for (int i = 0; i < n; i++) {
        float l = left[i], rgt = right[i];
        // Index 0 holds the previous input and index 1 the previous output, so the output must be
        // computed before the input is stored. A constant input fades by a factor of 0.999 per
        // frame while audible pitches pass almost unchanged.
        dcl[1] = l - dcl[0] + 0.999f * dcl[1];  // no offset may build up under the long notes
        dcl[0] = l;
        dcr[1] = rgt - dcr[0] + 0.999f * dcr[1];
        dcr[0] = rgt;
        l = dcl[1];
        rgt = dcr[1];
        // Each reverb hears 70 percent of its own side and 30 of the other. The inputs are the
        // local copies, so overwriting left here does not leak its reverb into right.
        left[i] = l + 0.3f * rl.run(l * 0.7f + rgt * 0.3f);
        right[i] = rgt + 0.3f * rr.run(rgt * 0.7f + l * 0.3f);
        sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    }
    // Level every track alike, then round off the rare peaks instead of clipping them.
    double rms = std::sqrt(sum / (2.0 * n));
    // Brings the average level to 0.17: a track measured at 0.34 is halved. A silent track keeps
    // scale 1 and avoids dividing by zero.
    float scale = rms > 0 ? static_cast<float>(0.17 / rms) : 1.0f;
    auto shape = [](float v) {
        float a = std::fabs(v);
        if (a <= 0.75f) return v;
        // Up to 0.75 the signal is untouched; above that tanh bends it towards 0.97, which it
        // never exceeds. The slope is continuous at the join, so no edge is heard. An input of
        // 0.97 gives over = 1 and comes out near 0.92.
        float over = (a - 0.75f) / 0.22f;
        float s = 0.75f + 0.22f * std::tanh(over);
        return v < 0 ? -s : s;
    };
    int fadeout = frames(1.2, SR);
    std::vector<std::uint8_t> out(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; i++) {
        // Fades the last 1.2 seconds in a straight line. Since compose adds 1.5 seconds after the
        // closing chord, the fade touches only the dying tail.
        float f = i > n - fadeout ? static_cast<float>(n - i) / fadeout : 1.0f;
        out[2 * i] = linear2alaw(to16(shape(left[i] * scale) * f));
        out[2 * i + 1] = linear2alaw(to16(shape(right[i] * scale) * f));
    }
    return out;
}

}  // namespace

// Writes one file per plan into outdir, named after the sample row, and returns 1 if all
// succeeded, otherwise 0. One failed track does not stop the rest.
int gen_music(const char* outdir) {
    constexpr int count = static_cast<int>(sizeof plans / sizeof plans[0]);
    std::atomic<int> nexttrack{0};
    std::atomic<int> failed{0};
    auto worker = [&]() {
        // The atomic counter hands each index to exactly one thread. Tracks share no generator or
        // buffer, so the result does not depend on the number of threads or on which one takes a
        // track.
        for (int k = nexttrack++; k < count; k = nexttrack++) {
            const trackplan& p = plans[k];
            std::vector<std::uint8_t> bytes = maketrack(p);
            char path[PATH_LONG];
            snprintf(path, sizeof path, "%s/%s", outdir, builtin_samples[p.row].name);
            // A track shorter than SAMPLE_STREAMBYTES counts as a failure and is not written at
            // all; it is reported with the same message as a failed save.
            if (bytes.size() < static_cast<size_t>(SAMPLE_STREAMBYTES) ||
                !savefile(path, bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
                fprintf(stderr, "datagen: cannot write %s\n", path);
                failed++;
            }
        }
    };
    int threads = std::min(NbrOfCpus(), count);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; t++) pool.emplace_back(worker);
    // The workers use this function's locals by reference, so they must finish before failed is
    // read and the function returns.
    for (std::thread& t : pool) t.join();
    return failed == 0 ? 1 : 0;
}
