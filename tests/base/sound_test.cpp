// Sound: the sample table and every sound file kind, the voices and the mixing rule, fades, loops,
// streaming and chaining, and what SDL's disk and dummy drivers really receive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/audio.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/short.h"
#include "base/sound.h"
#include "base/soundcues.h"

using namespace audiotest;

namespace {

// Drives the sound code in two ways and compares what comes out with values worked out from the
// input samples. Most tests write sound files into a scratch directory, hand that directory to a
// ManualMixer and pull output from it in requests of chosen size, so results do not depend on
// timing. The later ones let SDL's disk driver record, then search the recording for where the
// sound starts. The table, the voices and latesttune are globals shared by all tests, so the
// fixture resets them before and after each one. Files have to exist before the play call that
// loads them.
struct SoundTest : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        // The threadsafe style starts the test program afresh for each death statement instead of
        // only forking, so no child depends on threads it did not inherit. The child runs the test
        // from its beginning up to that statement, which repeats the set-up before it.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        sound_resettable();
    }
    void TearDown() override {
        // The device is closed before the table is reset, so that no callback can be reading rows
        // while they change.
        closeaudio();
        sound_resettable();
        // latesttune is written by the mixer when tracks chain; left alone, it would carry into
        // the next test.
        latesttune = -1;
    }
    std::string at(const std::string& name) const { return dir / name; }
    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) const { writefile(at(name), bytes); }
    // Row 5 ("game_click.sw", 16-bit raw) as a tone of the given period; its first sample is not
    // 0, so that its start can be found in the output.
    std::vector<int> puttone(int frames, int period, int amp) const {
        std::vector<int> t = tone(frames, period, amp, 12);
        put("game_click.sw", le16(t));
        return t;
    }
};

// Byte patterns of the file-kind fixtures.
std::vector<std::uint8_t> pattern8(int n, bool unsignedbytes) {
    std::vector<std::uint8_t> b(n);
    // The values run from -100 to 99 in steps of 7, or from 28 to 227 when shifted by 128 for
    // unsigned data. Both forms stand for the same sound, so signed and unsigned files share one
    // list of expected samples.
    for (int i = 0; i < n; i++) b[i] = static_cast<std::uint8_t>((i * 7) % 200 - 100 + (unsignedbytes ? 128 : 0));
    return b;
}
std::vector<std::uint8_t> pattern16(int samples) {
    std::vector<int> s(samples);
    // Starts at -20000, climbs by 100 and starts over after 400 samples, so the expected value at
    // any index can be computed without keeping the array.
    for (int i = 0; i < samples; i++) s[i] = (i * 100) % 40000 - 20000;
    return le16(s);
}
std::vector<std::uint8_t> counting(int n) {
    std::vector<std::uint8_t> b(n);
    // The cast wraps at 256, so long files repeat all byte values and every A-law code gets used.
    for (int i = 0; i < n; i++) b[i] = static_cast<std::uint8_t>(i);
    return b;
}
// A RIFF header that would be loud noise if it were played.
std::vector<std::uint8_t> riff(const std::vector<std::uint8_t>& data) {
    // Sized once and filled in place: growing a four-byte vector makes GCC 12 warn (-Warray-bounds)
    // about the copy it can never reach.
    std::vector<std::uint8_t> b(44 + data.size(), 0x7F);
    // Only the four letters are real; the other 40 header bytes stay 0x7F. Read as 16-bit samples
    // they would be 32639, so a header skipped too short shows up in the first output samples.
    b[0] = 'R', b[1] = 'I', b[2] = 'F', b[3] = 'F';
    std::copy(data.begin(), data.end(), b.begin() + 44);
    return b;
}

TEST_F(SoundTest, TableRowsAndPaths) {
    ManualMixer m(dir.path.string());
    EXPECT_EQ(highestsample, 142);
    EXPECT_EQ(highestorigsample, 142);
    EXPECT_EQ(getsamplepath(-1), nullptr);
    EXPECT_EQ(std::string(getsamplepath(5)), at("game_click.sw"));
    EXPECT_STREQ(sampleinfo[143].name, "end");
    // Names need not be unique: two rows may share one file name.
    EXPECT_STREQ(sampleinfo[9].name, sampleinfo[87].name);
    for (int r = 144; r < SAMPLE_ROWS; r++) EXPECT_STREQ(sampleinfo[r].name, "") << r;
    // The first and last row of every run of the table.
    struct expect {
        // The next field says what follows when a row ends: -1 nothing, -2 another music track
        // picked by the mixer, and a row number that row.
        int row;
        const char* name;
        int bits, volume, rate, next;
    };
    const expect rows[] = {
        {0, "swosh.smp", 8, 100, 10000, -1},        {2, "springit.smp", 8, 100, 10000, -1},
        {3, "repulse.smp", 8, 100, 6000, -1},       {4, "ambush.wav", 16, 150, 22050, -1},
        {5, "game_click.sw", 16, 100, 22050, -1},   {10, "bubble.sw", 16, 100, 22050, -1},
        {11, "donk.smp", 8, 100, 11025, -1},        {12, "catapult.wav", 16, 100, 22050, -1},
        {13, "crossb.smp", 8, 100, 11025, -1},      {14, "pil.smp", 16, 100, 22050, -1},
        {15, "sling.sw", 16, 100, 22050, -1},       {16, "fire.smp", 8, 100, 11025, -1},
        {25, "growl.smp", 8, 100, 11025, -1},       {26, "howl.sw", 16, 100, 22050, -1},
        {27, "thunder.smp", 8, 100, 11025, -1},     {37, "hit5.smp", 8, 100, 11025, -1},
        {38, "smallsnow.sw", 16, 100, 22050, -1},   {39, "snow.sw", 16, 100, 22050, -1},
        {40, "shatter.smp", 8, 100, 11025, -1},     {54, "whip.smp", 8, 100, 11025, -1},
        {55, "stab.smp", 8, 200, 12000, -1},        {57, "orchhit.smp", 8, 200, 12000, -1},
        {58, "muffled.smp", 8, 200, 8000, -1},      {65, "bird2.smp", 8, 200, 8000, -1},
        {66, "windshort.wav", 16, 200, 8000, -1},   {67, "tap.smp", 8, 200, 8000, -1},
        {68, "smallfire.smp", 8, 100, 11025, -1},   {69, "clash.wav", 16, 200, 22050, -1},
        {90, "bomb.sw", 16, 200, 22050, -1},        {91, "xxx", 16, 200, 22050, -1},
        {101, "xxx", 16, 200, 22050, -1},           {102, "trumpet.sw", 16, 100, 22050, -1},
        {114, "horn.sw", 16, 100, 22050, -1},       {115, "morvek7.al2", 16, 200, 22050, -2},
        {142, "morvek233.al2", 16, 200, 22050, -2}, {143, "end", -1, -1, -1, -1},
    };
    for (const expect& e : rows) {
        const samplerec& s = sampleinfo[e.row];
        EXPECT_STREQ(s.name, e.name) << e.row;
        EXPECT_EQ(s.bits, e.bits) << e.row;
        EXPECT_EQ(s.volume, e.volume) << e.row;
        EXPECT_EQ(s.rate, e.rate) << e.row;
        EXPECT_EQ(s.next, e.next) << e.row;
    }
    // Checks every row, not only the run borders above, so a music row without -2, or an effect
    // with it, cannot hide inside a run.
    for (int r = 0; r <= SAMPLE_ENDROW; r++) {
        EXPECT_EQ(sampleinfo[r].next, r >= SAMPLE_FIRSTMUSIC && r <= SAMPLE_LASTMUSIC ? -2 : -1) << r;
    }
}

TEST_F(SoundTest, EveryFileKindLoadsAndPlays) {
    writemusic(dir.path.string(), 500);  // a music row prepares all 28
    ManualMixer m(dir.path.string());
    struct kind {
        const char* what;
        int row;  // built-in row, or -1: added under file with bits and rate
        const char* file;
        int bits, rate;
        std::vector<std::uint8_t> bytes;
        // loaded is 1 for a sound held in memory and 2 for one streamed from its file. len counts
        // frames after decoding, so 1,000 doubled 8-bit samples give 2,000. format is 2 for 16-bit
        // samples and 3 for A-law bytes.
        int loaded, len, format, stereo;
        std::vector<int> first;  // first decoded samples (left and right for stereo)
    };
    // 8-bit samples are widened by 256 and, at low rates, each is written twice: -100 gives -25600
    // and -93 gives -23808.
    const std::vector<int> raw8doubled = {-25600, -25600, -23808, -23808};
    const std::vector<int> raw16 = {-20000, -19900, -19800, -19700};
    // The A-law values of the bytes 0, 1, 2 and 3, the first four that counting() writes.
    const std::vector<int> alaw = {-5504, -5248, -6016, -5760};
    const kind kinds[] = {
        {"raw 8-bit below 16 kHz: doubled", 11, "donk.smp", 0, 0, pattern8(1000, false), 1, 2000, 2, 0, raw8doubled},
        {"raw 8-bit at 22 kHz",
         -1,
         "fast.smp",
         8,
         22050,
         pattern8(1000, false),
         1,
         1000,
         2,
         0,
         {-25600, -23808, -22016, -20224}},
        {"raw 16-bit", 10, "bubble.sw", 0, 0, pattern16(700), 1, 700, 2, 0, raw16},
        {"16-bit RIFF: exactly 44 bytes go", 4, "ambush.wav", 0, 0, riff(pattern16(500)), 1, 500, 2, 0, raw16},
        {"8-bit RIFF: unsigned bytes", -1, "unsigned.wav", 8, 11025, riff(pattern8(600, true)), 1, 1200, 2, 0,
         raw8doubled},
        {"A-law mono", -1, "voice.al", -1, -1, counting(1000), 1, 1000, 3, 0, alaw},
        {"A-law stereo", 116, "morvek10.al2", 0, 0, counting(1000), 1, 500, 3, 1, alaw},
        {"long 16-bit: streamed", 26, "howl.sw", 0, 0, pattern16(150000), 2, 150000, 2, 0, raw16},
        {"long 8-bit: held in memory", 13, "crossb.smp", 0, 0, pattern8(300000, false), 1, 600000, 2, 0, raw8doubled},
        {"long A-law stereo: streamed", 117, "morvek11.al2", 0, 0, counting(600000), 2, 300000, 3, 1, alaw},
        {"long A-law mono: streamed", -1, "long.al", -1, -1, counting(600000), 2, 600000, 3, 0, alaw},
        {"long RIFF: streamed past its header", 12, "catapult.wav", 0, 0, riff(pattern16(150000)), 2, 150000, 2, 0,
         raw16},
    };
    // All files are written before the first play, because playing row 116 also prepares row 117,
    // whose long file must already be in place to be found streamed.
    for (const kind& k : kinds) put(k.file, k.bytes);
    for (const kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // For built-in rows the bits and rate of the case are ignored; only added rows pass them
        // on.
        int row = k.row >= 0 ? k.row : sound_addsample(at(k.file).c_str(), 0, k.bits, k.rate);
        ASSERT_GE(row, 0);
        int v = sound_play(row, 255, 128, 0);
        // Voice 0 is expected each time because the previous round ended with every voice stopped.
        ASSERT_EQ(v, 0);
        EXPECT_EQ(sample_loaded[row].load(), k.loaded);
        EXPECT_EQ(sample_len[row], k.len);
        EXPECT_EQ(sample_format[row], k.format);
        EXPECT_EQ(sample_stereo[row], k.stereo);
        // A streamed row has no sample memory of its own; only rows held in memory have a data
        // pointer.
        EXPECT_EQ(sample_data[row] == nullptr, k.loaded == 2);
        samples out = m.mix(256);
        for (size_t i = 0; i < k.first.size(); i++) {
            // For stereo the expected list alternates left and right, so entry 3 is the right
            // sample of frame 1. A mono sample has to appear unchanged on both channels.
            size_t frame = k.stereo ? i / 2 : i;
            if (k.stereo) {
                EXPECT_EQ(out[2 * frame + i % 2], unitgain(k.first[i])) << i;
            } else {
                EXPECT_EQ(out[2 * frame], unitgain(k.first[i])) << i;
                EXPECT_EQ(out[2 * frame + 1], unitgain(k.first[i])) << i;
            }
        }
        sound_stop(-1);
        if (k.row == 116) {
            for (int r = SAMPLE_FIRSTMUSIC; r <= SAMPLE_LASTMUSIC; r++) EXPECT_GT(sample_loaded[r].load(), 0) << r;
        }
    }
    // Of the 28 music rows, row 117 is streamed and holds no memory, which leaves 27; the other
    // streamed rows are not counted either.
    EXPECT_EQ(sound_freemem(), 34);  // seven memory-held rows above and 27 music rows
}

TEST_F(SoundTest, AddedRowsFillTheTableToItsEnd) {
    ManualMixer m(dir.path.string());
    testing::internal::CaptureStderr();
    // A file that cannot be found uses up no row: the call returns -1 and the end marker stays at
    // row 143.
    EXPECT_EQ(sound_addsample(at("missing.sw").c_str(), 0, -1, -1), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sample '" + at("missing.sw") + "' not found"),
              std::string::npos);
    EXPECT_STREQ(sampleinfo[143].name, "end");

    std::vector<int> rows;
    // One more file than fits. Each added row takes the place of the end marker, which moves up by
    // one, so six files fill rows 143 to 148 and the marker sits in 149. The seventh is refused,
    // since the marker must keep a row.
    for (int k = 0; k < 7; k++) {
        std::string f = "added" + std::to_string(k) + ".sw";
        put(f, pattern16(10));
        rows.push_back(sound_addsample(at(f).c_str(), 0, -1, -1));
    }
    EXPECT_EQ(rows, (std::vector<int>{143, 144, 145, 146, 147, 148, -1}));
    EXPECT_STREQ(sampleinfo[149].name, "end");
    EXPECT_EQ(sampleinfo[143].bits, 100);
    EXPECT_EQ(sampleinfo[143].rate, 22050);
    EXPECT_EQ(std::string(getsamplepath(143)), at("added0.sw"));          // a full path, used as it is
    EXPECT_EQ(sound_addsample(at("added2.sw").c_str(), 0, -1, -1), 145);  // known path: same row
    EXPECT_EQ(sound_play(148, 255, 128, 0), 0);
    // pattern16(10) is 20 bytes, so 10 frames show that the last row that could be added was read
    // as 16-bit data.
    EXPECT_EQ(sample_len[148], 10);
}

TEST_F(SoundTest, BrokenSoundDataIsFatal) {
    put("ambush.wav", riff({1, 2, 3, 4, 5}));  // 49 bytes
    std::string d = dir.path.string();
    // No mixer exists here, so the row number is rejected without any sound system having been
    // started.
    EXPECT_DEATH(sound_play(150, 255, 128, 0), "bad smpnr 150");
    EXPECT_DEATH(sound_play(-1, 255, 128, 0), "bad smpnr -1");
    EXPECT_DEATH(
        {
            ManualMixer m(d);
            sound_play(5, 255, 128, 0);
        },
        "cannot load sound file");
    std::filesystem::create_directory(at("game_click.sw"));  // a directory is no sound file either
    EXPECT_DEATH(
        {
            ManualMixer m(d);
            sound_play(5, 255, 128, 0);
        },
        "cannot load sound file");
    EXPECT_DEATH(
        {
            ManualMixer m(d);
            sound_play(4, 255, 128, 0);
        },
        "rif sample to short");
    EXPECT_DEATH(
        {
            snprintf(sampleinfo[143].name, sizeof sampleinfo[143].name, "not the end");
            sound_init("test", 99, d.c_str(), "", 32, "game");
        },
        "end sample not found");
}

TEST_F(SoundTest, ALawTableIsG711) {
    // G.711: sign bit, three segment bits and four step bits, sent with the even bits inverted;
    // segment 0 decodes to 2q + 1, segment s above it to (2q + 33) << (s - 1), in 13-bit units.
    for (int c = 0; c < 256; c++) {
        int a = c ^ 0x55;
        int seg = (a >> 4) & 7, q = a & 15;
        // Multiplying by 8 takes the 13-bit value to 16-bit range. Code 0 becomes 0x55 after the
        // inversion: segment 5, step 5, so (10 + 33) << 4 is 688, times 8 is 5504. The top bit is
        // clear, which makes it -5504; code 128 differs only in that bit and gives 5504.
        int mag = (seg == 0 ? 2 * q + 1 : (2 * q + 33) << (seg - 1)) * 8;
        EXPECT_EQ(ALawDecompressTable[c], (a & 0x80) ? mag : -mag) << c;
    }
    EXPECT_EQ(ALawDecompressTable[0], -5504);
    EXPECT_EQ(ALawDecompressTable[128], 5504);
}

TEST_F(SoundTest, VoicesAreTakenLowestFirstAndGivenBack) {
    puttone(4000, 50, 1000);
    ManualMixer m(dir.path.string());
    // The voices loop, so none can end by itself and make room during the checks below.
    for (int v = 0; v < SFX_VOICES; v++) ASSERT_EQ(sound_play(5, 100, 128, 1), v);
    m.run(2);
    // The positions are noted after two requests, when they have moved off the start. If a refused
    // play took over or restarted a voice, they would differ afterwards.
    std::vector<int> pos(sfx_pos, sfx_pos + SFX_VOICES);
    EXPECT_EQ(sound_play(5, 100, 128, 1), -1);
    std::int16_t raw[16] = {};
    sound_playsigned16(raw, 16, 100, 128, 0);
    EXPECT_EQ(std::vector<int>(sfx_pos, sfx_pos + SFX_VOICES), pos);
    for (int v = 0; v < SFX_VOICES; v++) EXPECT_EQ(sfx[v], 5);

    sound_stop(-1);
    EXPECT_EQ(sound_isplaying(-1), 0);
    EXPECT_EQ(sound_play(5, 100, 128, 0), 0);
    sound_playsigned16(raw, 16, 100, 128, 0);  // voice 1
    EXPECT_EQ(sound_play(5, 100, 128, 0), 2);
    EXPECT_EQ(highestsfx, 2);
    // Volume 0 gives the voice back. highestsfx is the highest voice in use, so it drops from 2 to
    // 1, and voice 2 then lies outside the range that sound_sfxmod touches.
    sound_sfxmod(2, 0, -1);
    EXPECT_EQ(highestsfx, 1);
    sound_sfxmod(2, 200, 7);  // above the active range: nothing
    EXPECT_NE(sfx_pan[2], 7);
    // The volume is kept as a fraction of 255: 51/255 is 0.2.
    sound_sfxmod(0, 51, 7);
    EXPECT_FLOAT_EQ(sfx_vol[0], 0.2f);
    EXPECT_EQ(sfx_pan[0], 7);
    // Stopping goes by row, not by voice number, and voice 0 is the only one left with row 5.
    // Voice 1 above it still plays, so highestsfx stays where it is although a gap has opened
    // below.
    sound_stop(5);
    EXPECT_EQ(sfx[0], -1);
    EXPECT_EQ(highestsfx, 1);  // the raw voice still plays
    EXPECT_EQ(sound_isplaying(5), 0);
    // Voices playing a caller's buffer have no row; they are found under the number SFX_RAWBUFFER.
    EXPECT_EQ(sound_isplaying(SFX_RAWBUFFER), 1);
    sound_stop(SFX_RAWBUFFER);
    EXPECT_EQ(highestsfx, -1);
}

TEST_F(SoundTest, VolumeAndPanFollowTheMixingRule) {
    ManualMixer m(dir.path.string());
    struct mixcase {
        int volume, pan, percent, sample;
        int left, right;
    };
    // At full settings a sample is scaled by 255/256 and cut towards zero: 10000 gives 9960. Pan
    // lowers only the far side: at 64 the right gets 128/256 of that, 4980, and at 200 the left
    // gets 110/256, 4280. Volume 128 at 50 percent gives 10000 * 128/256 * 16/32, or 2500. Volumes
    // above 255 amplify.
    const mixcase cases[] = {
        {255, 128, 100, 10000, 9960, 9960},    {255, 0, 100, 10000, 9960, 0},        {255, 255, 100, 10000, 0, 9960},
        {255, 64, 100, 10000, 9960, 4980},     {255, 200, 100, 10000, 4280, 9960},   {128, 128, 50, 10000, 2500, 2500},
        {255, 128, 100, -10000, -9960, -9960}, {510, 128, 100, 10000, 19921, 19921}, {255, 128, 3, 10000, 311, 311},
    };
    for (const mixcase& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan << " percent " << c.percent);
        // Every sample of the buffer is the same, so any frame will do for the comparison; entries
        // 20 and 21 below are the two sides of frame 10.
        std::vector<std::int16_t> buf(512, static_cast<std::int16_t>(c.sample));
        sound_setvolpervoice(c.percent);
        sound_playsigned16(buf.data(), 512, c.volume, c.pan, 0);
        samples out = m.mix(64);
        EXPECT_EQ(out[20], c.left);
        EXPECT_EQ(out[21], c.right);
        sound_stop(-1);
    }
    struct boost {
        int percent, volboost;
    };
    // volboost is percent * 32 / 100 in whole numbers, kept between 1 and 32: 75 gives 24, 3 would
    // give 0 and is raised to 1, and 200 is held at 32.
    for (boost b : {boost{50, 16}, {100, 32}, {0, 1}, {3, 1}, {200, 32}, {75, 24}}) {
        sound_setvolpervoice(b.percent);
        EXPECT_EQ(volboost, b.volboost) << b.percent;
    }
}

TEST_F(SoundTest, FadesMoveAtTheirSpeedAndEndAtTheTarget) {
    puttone(3000, 50, 8000);
    ManualMixer m(dir.path.string());
    // The change in volume over one request of 1,024 frames at speed 1.0, about 0.0486.
    const float step = 1024.0f / 21050.0f;

    // Rising: about 1,024/21,050 a request, ending at the first request that reaches 200/255.
    int v = sound_play(5, 1, 128, 1);
    sound_fade(5, 1, 200, 1.0f);
    m.mix(1024);
    EXPECT_NEAR(sfx_vol[v], 1.0f / 255 + step, 1e-5);
    int requests = 1;
    // A fade that is over has its sfx_deltavol set to 0. The bound of 100 keeps a fade that never
    // ends from hanging the test.
    while (sfx_deltavol[v] != 0.0f && requests < 100) {
        m.mix(1024);
        requests++;
    }
    // The way from 1/255 to 200/255 is 0.780, a little over 16 steps of 0.0486, so the 17th
    // request is the first to reach the target. The volume may end up to one step above it.
    EXPECT_EQ(requests, 17);
    EXPECT_GE(sfx_vol[v], 200.0f / 255);
    EXPECT_LT(sfx_vol[v], 200.0f / 255 + step);
    EXPECT_EQ(sfx[v], 5);
    sound_stop(-1);

    // Falling: the voice is freed once its volume is down to the target, 100/255, not at 0; the
    // request that frees it still sounds.
    v = sound_play(5, 255, 128, 1);
    // A start volume of -1 fades from the volume the voice has now.
    sound_fade(5, -1, 100, -0.5f);
    // At half speed a request takes off 0.0243. After 24 requests the volume is 0.4162, still
    // above 100/255 = 0.3922; the 25th brings it to 0.3919 and frees the voice.
    for (int k = 1; k < 25; k++) m.mix(1024);
    EXPECT_EQ(sfx[v], 5);
    samples last = m.mix(1024);
    EXPECT_EQ(sfx[v], -1);
    EXPECT_NEAR(sfx_vol[v], 100.0f / 255, step);
    EXPECT_GT(peak(last.data(), 1024, 0), 2000);
    EXPECT_EQ(peak(m.mix(1024).data(), 1024, 0), 0);
    EXPECT_EQ(highestsfx, -1);
}

TEST_F(SoundTest, VoicesEndLoopOrChainAtTheirEnd) {
    std::vector<int> t = puttone(3000, 50, 9000);
    writemusic(dir.path.string(), 2500, 10);
    ManualMixer m(dir.path.string());

    // An effect ends with its last sample.
    int v = sound_play(5, 255, 128, 0);
    samples out = m.run(3);
    EXPECT_EQ(sfx[v], -1);
    EXPECT_EQ(out[2 * 2999], unitgain(t[2999]));
    // firstsound returns the number of frames when it finds nothing, so 3072 means that the 72
    // frames after the end are silent.
    EXPECT_EQ(firstsound(out, 3000), 3072);

    // A looping effect starts again at once: the output runs on without a seam.
    v = sound_play(5, 255, 128, 1);
    out = m.run(7);
    // 7,168 frames pass the end of the 3,000-frame sound twice, at 3,000 and at 6,000, both in the
    // middle of a request.
    for (int i = 0; i < 7 * 1024; i++) ASSERT_EQ(out[2 * i], unitgain(t[i % 3000])) << i;
    EXPECT_EQ(sfx[v], 5);
    sound_stop(-1);

    // A music track goes on with another one, picked by the mixer and recorded in latesttune.
    v = sound_play(115, 255, 128, 0);
    // Track 115 has 2,500 frames, so three requests leave 572 for its successor. No track is that
    // short, so sfx[v] still names the first one chosen.
    out = m.run(3);
    int next = sfx[v];
    EXPECT_GE(next, SAMPLE_FIRSTMUSIC + 1);
    EXPECT_LE(next, SAMPLE_LASTMUSIC);
    EXPECT_EQ(latesttune, next);
    EXPECT_EQ(musictrack(out.data(), 2500), 115);
    std::vector<std::uint8_t> want = musicfixture(next - SAMPLE_FIRSTMUSIC, 2500);
    for (int i = 0; i < 500; i++) {  // from the very next frame on
        ASSERT_EQ(out[2 * (2500 + i)], unitgain(ALawDecompressTable[want[2 * i]])) << i;
        ASSERT_EQ(out[2 * (2500 + i) + 1], unitgain(ALawDecompressTable[want[2 * i + 1]])) << i;
    }
    sound_stop(-1);

    // A track fading out ends at its end: the track now playing stays the one on record.
    latesttune = 130;
    v = sound_play(115, 255, 128, 0);
    // Leaves 500 of the 2,500 frames, so the track reaches its end inside the next request, long
    // before the fade has brought the volume to 0.
    m.mix(2000);
    sound_fade(115, -1, 0, -0.5f);
    m.run(1);
    EXPECT_EQ(sfx[v], -1);
    EXPECT_EQ(latesttune, 130);

    // A caller's buffer is let go at its end; a row that goes on with a row not loaded ends.
    std::int16_t raw[100] = {};
    sound_playsigned16(raw, 100, 255, 128, 0);
    m.mix(1024);
    EXPECT_EQ(sound_isplaying(-1), 0);
    sampleinfo[5].next = 7;  // row 7 was never fetched
    v = sound_play(5, 255, 128, 0);
    m.run(3);
    EXPECT_EQ(sfx[v], -1);
    // The mixer does not load the missing row to keep the chain going; it ends the voice and
    // leaves row 7 as it was.
    EXPECT_EQ(sample_loaded[7].load(), 0);
}

TEST_F(SoundTest, StreamThatEndsEarlyFallsSilent) {
    put("howl.sw", pattern16(150000));
    ManualMixer m(dir.path.string());
    int v = sound_play(26, 255, 128, 0);
    ASSERT_EQ(sample_loaded[26].load(), 2);
    // The file is cut after sound_play has taken its length as 150,000 frames, so the mixer finds
    // out only when a read comes back short.
    ASSERT_EQ(truncate(at("howl.sw").c_str(), 100001), 0);  // 50,000 frames and half a frame remain
    // 61,440 frames lie past the cut but far before the length on record, so only the short read
    // can have ended the voice.
    samples out = m.run(60);
    for (int i = 0; i < 50000; i++) ASSERT_EQ(out[2 * i], unitgain((i * 100) % 40000 - 20000)) << i;
    EXPECT_EQ(firstsound(out, 50000), 60 * 1024);  // nothing replayed after the end
    EXPECT_EQ(sfx[v], -1);
    // A voice that ends also gives up its file handle.
    EXPECT_EQ(sfx_file[v], nullptr);
}

TEST_F(SoundTest, MixerLeavesTheMainThreadsRandomNumbersAlone) {
    writemusic(dir.path.string(), 400);  // every request of 1,024 frames chains twice or more
    ManualMixer m(dir.path.string());
    // Two draws are noted and the generator is set back to the same seed. If the mixer drew from
    // it while choosing tracks, the two draws after the run would be different numbers.
    realrandomizeseed(4242);
    int a = sysranddraw(), b = sysranddraw();
    realrandomizeseed(4242);
    sound_play(115, 255, 128, 0);
    samples out = m.run(40);
    EXPECT_EQ(sysranddraw(), a);
    EXPECT_EQ(sysranddraw(), b);
    std::set<int> heard;
    int prev = -1;
    // Each track has 400 frames and follows the last without a gap, so every 400-frame piece is
    // one whole track, 102 in all. A track never follows itself.
    for (int f = 0; f + 400 <= 40 * 1024; f += 400) {
        int track = musictrack(out.data() + 2 * f, 400);
        ASSERT_GE(track, SAMPLE_FIRSTMUSIC) << f;
        EXPECT_NE(track, prev);
        heard.insert(track);
        prev = track;
    }
    // With 102 picks among 28 tracks, a choice stuck on a few of them would stay at or below 15.
    EXPECT_GT(heard.size(), 15u);
}

TEST_F(SoundTest, Signed8BufferFitsEveryCall) {
    ManualMixer m(dir.path.string());
    std::vector<std::int8_t> small = {10, -20, 30, -40};
    sound_playsigned8(small.data(), 4, 255, 128, 1);
    // The buffer for widened samples starts at a fixed size, however few are asked for, so that
    // small calls need not grow it.
    EXPECT_EQ(buf16size, 1000000);
    samples out = m.mix(8);
    EXPECT_EQ(out[0], unitgain(10 * 256));
    EXPECT_EQ(out[2], unitgain(-20 * 256));
    EXPECT_EQ(out[8], unitgain(10 * 256));  // looping

    std::vector<std::int8_t> big(1200000, 50);
    // The last sample has the opposite sign, so the check of buf16[1199999] shows that the
    // conversion went right to the end of the larger buffer.
    big.back() = -50;
    sound_playsigned8(big.data(), 1200000, 255, 128, 0);
    EXPECT_EQ(buf16size, 1200000);
    EXPECT_EQ(buf16[1199999], -50 * 256);
    // Growing replaces the buffer that voice 0 was looping over. That voice has to be stopped
    // first, or it would go on reading memory that is gone; the new sound then takes voice 0
    // again.
    EXPECT_EQ(highestsfx, 0);  // the earlier voice's samples are gone, and so is that voice
    EXPECT_EQ(sfx_data[0], buf16);
    EXPECT_EQ(sfx_len[0], 1200000);
    out = m.mix(8);
    EXPECT_EQ(out[0], unitgain(50 * 256));

    sound_stop(-1);
    sound_on = 0;  // with sound off the samples are still widened, and nothing plays
    sound_playsigned8(small.data(), 4, 255, 128, 0);
    sound_on = 1;
    EXPECT_EQ(buf16[3], -40 * 256);
    EXPECT_EQ(highestsfx, -1);
}

TEST_F(SoundTest, TooBigARequestIsCut) {
    ManualMixer m(dir.path.string());
    std::vector<std::int16_t> stream(2 * 140000, 0x5555);
    // The callback is called from the test's own thread, so the audio lock is held as it is when
    // SDL makes the call.
    SDL_LockAudio();
    // A frame is two 16-bit samples, hence 4 bytes.
    mixsoundcallback(nullptr, reinterpret_cast<std::uint8_t*>(stream.data()), 140000 * 4);
    SDL_UnlockAudio();
    EXPECT_EQ(stream[2 * SFX_MAXFRAMES - 1], 0);
    // The part past the limit keeps its fill value: the callback does not write beyond
    // SFX_MAXFRAMES, while everything up to there is set to silence as no voice plays.
    EXPECT_EQ(stream[2 * SFX_MAXFRAMES], 0x5555);
}

TEST(SoundDriverTest, SoundSystemNumbersPickSdlDrivers) {
    struct driver {
        int number;
        const char* name;
    };
    const driver drivers[] = {{0, nullptr}, {1, nullptr}, {2, "arts"},  {3, "dsp"},    {4, "pulse"},
                              {5, nullptr}, {6, "alsa"},  {7, nullptr}, {99, "dummy"}, {-1, nullptr}};
    // A null name means that the number asks for no particular driver.
    for (const driver& d : drivers) {
        const char* got = sound_drivername(d.number);
        if (d.name) {
            EXPECT_STREQ(got, d.name) << d.number;
        } else {
            EXPECT_EQ(got, nullptr) << d.number;
        }
    }
}

// --- what the device receives ---------------------------------------------------------------

TEST_F(SoundTest, DiskToneAtItsPitchAndVolumeOnBothChannels) {
    std::vector<int> t = puttone(22050, 50, 16000);  // 441 Hz for one second
    DiskOutput disk(dir.path.string(), at("out.raw"));
    sound_play(5, 255, 128, 0);
    disk.waitframes(40000);
    samples out = disk.finish();
    // The recording starts with however much silence the driver wrote before the play call, so the
    // start is searched for and everything is measured from it.
    int s0 = firstsound(out);
    // Makes sure a whole second follows the start, since the checks below read that far through a
    // bare pointer.
    ASSERT_LT(s0 + 22050, static_cast<int>(out.size() / 2));
    const std::int16_t* f = out.data() + 2 * s0;
    EXPECT_NEAR(pitch(f, 22050, 0), 441.0, 0.5);
    EXPECT_NEAR(pitch(f, 22050, 1), 441.0, 0.5);
    EXPECT_NEAR(peak(f, 22050, 0), 16000 * 255 / 256, 80);
    EXPECT_EQ(peak(f, 22050, 1), peak(f, 22050, 0));
    for (int i = 0; i < 22050; i++) {
        ASSERT_EQ(f[2 * i], unitgain(t[i])) << i;
        ASSERT_EQ(f[2 * i + 1], f[2 * i]) << i;
    }
    EXPECT_EQ(lastsound(out), s0 + 22049);
}

TEST_F(SoundTest, DiskLoudVoicesClipAtPlusMinus32767) {
    std::vector<int> square(2048);
    for (int i = 0; i < 2048; i++) square[i] = (i / 32) % 2 ? -30000 : 30000;
    put("game_click.sw", le16(square));
    DiskOutput disk(dir.path.string(), at("out.raw"));
    // Without the lock the driver's thread could mix a request between the two calls, and the
    // square waves would be shifted against each other. In phase, each voice gives about 29,882,
    // and their sum of 59,765 is far outside 16 bits.
    sound_lock();  // both start in the same request, in phase
    sound_play(5, 255, 128, 1);
    sound_play(5, 255, 128, 1);
    sound_unlock();
    disk.waitframes(20000);
    samples out = disk.finish();
    int hi = 0, lo = 0, wrapped = 0;
    for (std::int16_t s : out) {
        hi += s == 32767;
        lo += s == -32767;
        wrapped += s == -32768;
    }
    EXPECT_GT(hi, 10000);
    EXPECT_GT(lo, 10000);
    // The lower limit is -32767, the mirror of the upper one, so -32768 must not occur at all.
    EXPECT_EQ(wrapped, 0);
}

TEST_F(SoundTest, DiskFadeReachesSilenceInItsTime) {
    // 4,096 frames hold 64 whole periods and a request holds 16, so every request at full volume
    // has the same peak and any drop comes from the fade.
    puttone(4096, 64, 16000);
    DiskOutput disk(dir.path.string(), at("out.raw"));
    sound_play(5, 255, 128, 1);
    disk.waitframes(10000);
    sound_fade(5, -1, 0, -0.5f);  // from 1.0 to 0 at 0.5 per 21,050 frames: 42,100 frames
    disk.waitframes(60000);
    EXPECT_EQ(sound_isplaying(5), 0);
    samples out = disk.finish();
    // Peaks of the requests of 1,024 frames (the device takes them whole, from the file's start).
    std::vector<int> peaks;
    for (size_t b = 0; (b + 1) * 2048 <= out.size(); b++) peaks.push_back(peak(out.data() + b * 2048, 1024, 0));
    // The first loop skips the silence before the sound, the second runs on to the last request at
    // full volume. Full volume peaks near 15,937, so 15,900 separates it from the first faded
    // request.
    size_t lastfull = 0;
    while (lastfull < peaks.size() && peaks[lastfull] < 15900) lastfull++;
    while (lastfull + 1 < peaks.size() && peaks[lastfull + 1] >= 15900) lastfull++;
    size_t silent = lastfull + 1;
    while (silent < peaks.size() && peaks[silent] > 0) {
        EXPECT_LT(peaks[silent], peaks[silent - 1]) << silent;
        silent++;
    }
    ASSERT_LT(silent, peaks.size());
    // Counts the requests strictly between the last full one and the first silent one. 42,100
    // frames are about 41 requests, and the tolerance allows two either way.
    long fadeframes = static_cast<long>(silent - lastfull - 1) * 1024;
    EXPECT_NEAR(fadeframes, 42100, 2048);
    for (size_t b = silent; b < peaks.size(); b++) EXPECT_EQ(peaks[b], 0) << b;
}

TEST_F(SoundTest, DiskStreamedTrackPlaysToItsEndAndChains) {
    const int len = 125000, extra = 1000;  // track k: 125,000 + 1,000 k frames, streamed
    writemusic(dir.path.string(), len, extra);
    DiskOutput disk(dir.path.string(), at("out.raw"));
    sound_play(115, 255, 128, 0);
    ASSERT_EQ(sample_loaded[115].load(), 2);
    // Waits long enough for track 115 with its 125,000 frames and for a good part of the track
    // after it.
    disk.waitframes(len + 60000);
    samples out = disk.finish();
    int pos = firstsound(out);
    int total = static_cast<int>(out.size() / 2);
    int track = 115, played = 0;
    bool unnamedtail = false;  // a next track began too close to the end to tell which it is
    for (;;) {
        int k = track - SAMPLE_FIRSTMUSIC;
        int n = len + k * extra;
        std::vector<std::uint8_t> want = musicfixture(k, n);
        // The recording stops at an arbitrary place, so the last track is compared only as far as
        // it was written.
        int upto = std::min(n, total - pos);
        for (int i = 0; i < upto; i++) {
            ASSERT_EQ(out[2 * (pos + i)], unitgain(ALawDecompressTable[want[2 * i]])) << track << " " << i;
            ASSERT_EQ(out[2 * (pos + i) + 1], unitgain(ALawDecompressTable[want[2 * i + 1]])) << track << " " << i;
        }
        played++;
        if (upto < n) break;
        pos += n;
        // musictrack is given 2,000 frames to recognise a track; with fewer left, the test only
        // notes whether something had begun.
        if (pos + 2000 > total) {
            unnamedtail = firstsound(out, pos) < total;
            break;
        }
        int next = musictrack(out.data() + 2 * pos, 2000);
        ASSERT_GE(next, SAMPLE_FIRSTMUSIC) << "no track follows at " << pos;
        EXPECT_NE(next, track);
        track = next;
    }
    EXPECT_GE(played, 2);
    // When an unrecognised track had begun, latesttune must already have moved on from the last
    // one checked; otherwise it must name exactly that one.
    if (unnamedtail) {
        EXPECT_NE(latesttune, track);
    } else {
        EXPECT_EQ(latesttune, track);
    }
}

TEST_F(SoundTest, DiskStoppingAVoiceStopsItsSamples) {
    std::vector<int> t = puttone(3000, 50, 12000);
    DiskOutput disk(dir.path.string(), at("out.raw"));
    sound_play(5, 255, 128, 1);
    disk.waitframes(20000);
    sound_stop(5);
    EXPECT_EQ(sound_isplaying(5), 0);
    // Read after the stop: the driver may still write a request that was mixed before it, which
    // the four requests of slack below allow for.
    long stopped = disk.written();
    disk.waitframes(20000);
    samples out = disk.finish();
    int s0 = firstsound(out), s1 = lastsound(out);
    EXPECT_LT(s1, stopped + 4 * 1024);  // what was under way when it stopped, and no more
    // Enough silence must follow, or the recording might simply have ended before the sound did.
    EXPECT_GT(static_cast<long>(out.size() / 2) - s1, 15000);
    for (int i = s0; i <= s1 - 50; i++) ASSERT_EQ(out[2 * i], unitgain(t[(i - s0) % 3000])) << i;
}

TEST_F(SoundTest, DummyDriverPlaysAnEffectInRealTime) {
    puttone(11025, 50, 8000);  // half a second
    // Cleared so that the name found after sound_init can only have been set by sound_init itself,
    // from number 99.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(sound_init("test", 99, dir.path.c_str(), "", 32, "game"), 1);
    EXPECT_STREQ(getenv("SDL_AUDIODRIVER"), "dummy");
    std::uint32_t t0 = Timer();
    ASSERT_EQ(sound_play(5, 255, 128, 0), 0);
    while (sound_isplaying(5) && Timer() - t0 < 10000) SDL_Delay(5);
    std::uint32_t elapsed = Timer() - t0;
    EXPECT_EQ(sound_isplaying(5), 0);
    // 11,025 frames last 500 ms at 22,050 Hz. Half of that is asked for, which still fails if the
    // samples are swallowed at once.
    EXPECT_GE(elapsed, 250u);  // the driver takes the samples about as fast as it would play them
}

TEST_F(SoundTest, WithoutADeviceTheProgramSaysSoAndRunsSilent) {
    struct nodevice {
        const char* driver;
        const char* diskfile;
        const char* says;
    };
    // The directories in this path do not exist, so the disk driver is found but cannot open its
    // file, a different failure from an unknown driver name.
    std::string nowhere = at("no/such/dir/out.raw");
    const nodevice cases[] = {
        {"nosuchdriver", "", "SDL_OpenAudio: No available audio device\n"},
        {"disk", nowhere.c_str(), "SDL_OpenAudio: "},
    };
    for (const nodevice& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", c.diskfile, 1);
        testing::internal::CaptureStdout();
        // Number 1 names no driver, so the one set in the environment is tried.
        EXPECT_EQ(sound_init("test", 1, dir.path.c_str(), "", 32, "game"), 0);
        std::string said = testing::internal::GetCapturedStdout();
        // rfind at position 0 tests for a prefix. For the disk case only the start is compared, as
        // the rest of the message is SDL's own.
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        EXPECT_EQ(sound_on, 0);
        // No file exists for row 5: a play that tried to load it would stop the program.
        EXPECT_EQ(sound_play(5, 255, 128, 0), -1);
        EXPECT_EQ(sound_isplaying(-1), 0);
        // With sound off, each of these calls has to return without taking a voice, which the
        // check of highestsfx confirms.
        sound_fade(-1, 100, 0, -1.0f);
        sound_stop(-1);
        sound_sfxmod(0, 100, 0);
        EXPECT_EQ(maybestarttune(124, 1), 1);
        EXPECT_EQ(highestsfx, -1);
        closeaudio();
    }
}

}  // namespace
