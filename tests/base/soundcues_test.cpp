// The sound cues: effects at the effect volume while sounds are on, and music-track changes that
// fade the old track out and the new one in, with one voice per track.
#include <gtest/gtest.h>

#include <string>

#include "base/audio.h"
#include "base/scratch.h"
#include "base/sound.h"
#include "base/switches.h"
#include "base/soundcues.h"

using namespace audiotest;

namespace {

struct SoundCueTest : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        sound_resettable();
        writefile(dir / "game_click.sw", le16(tone(2000, 50, 8000)));
        writemusic(dir.path.string(), 30000);
        output_bool = 1;
        global_fxvolume = 60;
        global_musicvolume = 100;
        latesttune = -1;
    }
    void TearDown() override {
        closeaudio();
        output_bool = 0;
        latesttune = -1;
    }
    static int voicesof(int row) {
        int n = 0;
        for (int v = 0; v <= highestsfx; v++) n += sfx[v] == row;
        return n;
    }
    static int voiceof(int row) {
        for (int v = 0; v <= highestsfx; v++) {
            if (sfx[v] == row) return v;
        }
        return -1;
    }
};

TEST_F(SoundCueTest, EffectsPlayAtTheEffectVolumeWhileSoundsAreOn) {
    ManualMixer m(dir.path.string());
    struct cue {
        int output, fxvolume, sfx;
        int result;    // the voice, or what comes back when nothing plays
        float volume;  // of the voice
    };
    const cue cues[] = {
        {1, 60, 5, 0, 153.0f / 255},  // 60 % of 255
        {1, 100, 5, 0, 1.0f},
        {0, 60, 5, 5, 0},    // sounds off for this turn: skipped, sfx comes back
        {1, 60, -1, -1, 0},  // no sound asked for
        {1, 0, 5, -1, 0},    // effect volume 0: the mixer refuses it
    };
    for (const cue& c : cues) {
        SCOPED_TRACE(testing::Message() << "output " << c.output << " volume " << c.fxvolume << " sfx " << c.sfx);
        output_bool = c.output;
        global_fxvolume = c.fxvolume;
        EXPECT_EQ(soundfx(c.sfx), c.result);
        if (c.volume > 0) {
            EXPECT_FLOAT_EQ(sfx_vol[c.result], c.volume);
            EXPECT_EQ(sfx_pan[c.result], 128);
            EXPECT_EQ(sfx_loop[c.result], 0);
        } else {
            EXPECT_EQ(sound_isplaying(-1), 0);
        }
        sound_stop(-1);
    }
}

TEST_F(SoundCueTest, TuneChangesFadeOneTrackIntoTheNext) {
    ManualMixer m(dir.path.string());
    // The first tune comes in from silence at speed 1.0.
    EXPECT_EQ(maybestarttune(124, 0), 1);
    EXPECT_EQ(latesttune, 124);
    int v = voiceof(124);
    ASSERT_GE(v, 0);
    EXPECT_FLOAT_EQ(sfx_vol[v], 1.0f / 255);
    EXPECT_FLOAT_EQ(sfx_finalvol[v], 1.0f);
    EXPECT_FLOAT_EQ(sfx_deltavol[v], 1.0f);
    EXPECT_EQ(maybestarttune(124, 0), 0);  // already playing
    EXPECT_EQ(voicesof(124), 1);
    m.run(2);

    // The next fades in at 0.2 while the old one fades out to nothing at 0.5.
    EXPECT_EQ(maybestarttune(130, 0), 1);
    EXPECT_FLOAT_EQ(sfx_deltavol[v], -0.5f);
    EXPECT_FLOAT_EQ(sfx_finalvol[v], 0.0f);
    int w = voiceof(130);
    ASSERT_GE(w, 0);
    EXPECT_FLOAT_EQ(sfx_deltavol[w], 0.2f);
    EXPECT_EQ(latesttune, 130);

    // Back to the first while it still fades out: it begins afresh, and is heard once.
    m.run(1);
    EXPECT_EQ(maybestarttune(124, 0), 1);
    EXPECT_EQ(voicesof(124), 1);
    EXPECT_FLOAT_EQ(sfx_deltavol[voiceof(124)], 0.2f);
    EXPECT_FLOAT_EQ(sfx_vol[voiceof(124)], 1.0f / 255);
    EXPECT_FLOAT_EQ(sfx_deltavol[voiceof(130)], -0.5f);

    // Forced, the same tune starts over, still on one voice.
    m.run(3);
    EXPECT_EQ(maybestarttune(124, 1), 1);
    EXPECT_EQ(voicesof(124), 1);
    EXPECT_FLOAT_EQ(sfx_vol[voiceof(124)], 1.0f / 255);

    // Music off: nothing starts and the tune on record stays.
    global_musicvolume = 0;
    EXPECT_EQ(maybestarttune(115, 1), 0);
    EXPECT_EQ(latesttune, 124);
    EXPECT_EQ(voicesof(115), 0);
    EXPECT_EQ(maybechangemusic(), 0);
}

TEST_F(SoundCueTest, TheTrackTheMixerMovedOnToIsTheOneThatFades) {
    writemusic(dir.path.string(), 3000);
    ManualMixer m(dir.path.string());
    ASSERT_EQ(maybestarttune(115, 0), 1);
    m.run(4);  // 3,000 frames of track 115, then another one
    int now = latesttune;
    ASSERT_NE(now, 115);
    EXPECT_EQ(voicesof(now), 1);
    EXPECT_EQ(maybestarttune(now, 0), 0);  // the mixer's choice is what plays
    ASSERT_EQ(maybestarttune(115, 0), 1);
    EXPECT_FLOAT_EQ(sfx_deltavol[voiceof(now)], -0.5f);
}

}  // namespace
