// The built-in rows of the sample table: every sound effect and music track by row number.
// Rows 0-114 are effects, 115-142 music tracks (each continues with a random other track), 143 the end.
#pragma once

#include <array>
#include <cstdint>

// Describes the built-in sounds as a compile-time array, one samplerow per sound, with constants
// that mark the music range and the end row. sound_resettable copies the rows into sampleinfo at
// start-up, and sound_fetch later reads name, bits, rate and next from that copy to decide how a
// file is loaded. The checks at the bottom stop the build when a row's number differs from its
// position or the end row is not where SAMPLE_ENDROW says. A row inserted in the middle therefore
// means renumbering all rows after it and moving the constants.
struct samplerow {
    // sound_resettable uses this as the index into sampleinfo, so it must stay below SAMPLE_ROWS.
    std::int32_t nr;      // row number, checked against the position
    // The extension picks the decoding: ".al2" is stereo A-law, ".al" mono A-law, anything else
    // PCM. sound_fetch makes no exception for placeholder rows, so fetching one whose file does
    // not exist is fatal. A name may occur twice, as "whip.sw" does in rows 9 and 87; each row
    // then loads its own copy.
    const char* name;     // file name inside the sound directory; "xxx" marks a placeholder row
    // With 8 the file is always loaded whole and widened to 16 bits, whatever its length; other
    // values let files of SAMPLE_STREAMBYTES or more be streamed. The -1 of the end row counts as
    // "not 8".
    std::int16_t bits;    // 8: 8-bit PCM; anything else 16-bit (A-law files: only the streaming test)
    std::int16_t volume;  // percent; kept, not read
    // Row 66 has 8000 here but 16 bits, so it is not doubled, while row 3 with 6000 and 8 bits is.
    // The type ends at 32,767, so a rate of 44,100 would not compile in the table.
    std::int16_t rate;    // nominal Hz; 8-bit rows below 16,000 have every sample doubled at load
    // Also decides what is loaded along with the row: a value of 0 or more fetches that row as
    // well, and -2 fetches the whole music range, so asking for one track prepares all 28.
    std::int16_t next;    // -1 stop at the end, -2 a random other music track, >= 0 that row
};

// sound_fetchcustom walks from this row to SAMPLE_LASTMUSIC inclusive, so the tracks must stay
// together without a gap. Only the rows in this range carry next -2.
inline constexpr int SAMPLE_FIRSTMUSIC = 115;  // first music row
// A further track goes behind this row and moves this constant, SAMPLE_ENDROW and the array size
// by one. No check below ties this value to the table, so a forgotten change here would leave the
// new track out of sound_fetchcustom.
inline constexpr int SAMPLE_LASTMUSIC = 142;   // last music row
// sampleinfo has 150 rows, so six lie behind this one; sounds added at run time and their moving
// end mark have to fit within that total.
inline constexpr int SAMPLE_ENDROW = 143;      // the built-in end row

// clang-format off
inline constexpr std::array<samplerow, 144> builtin_samples = {{
    // nr, name, bits, volume, rate, next
    {0, "swosh.smp", 8, 100, 10000, -1},
    {1, "spear.smp", 8, 100, 10000, -1},
    {2, "springit.smp", 8, 100, 10000, -1},
    {3, "repulse.smp", 8, 100, 6000, -1},
    {4, "ambush.wav", 16, 150, 22050, -1},
    {5, "game_click.sw", 16, 100, 22050, -1},
    {6, "game_highlight.sw", 16, 100, 22050, -1},
    {7, "bassclick.wav", 16, 100, 22050, -1},
    {8, "sword.wav", 16, 100, 22050, -1},
    {9, "whip.sw", 16, 100, 22050, -1},
    {10, "bubble.sw", 16, 100, 22050, -1},
    {11, "donk.smp", 8, 100, 11025, -1},
    {12, "catapult.wav", 16, 100, 22050, -1},
    {13, "crossb.smp", 8, 100, 11025, -1},
    {14, "pil.smp", 16, 100, 22050, -1},
    {15, "sling.sw", 16, 100, 22050, -1},
    {16, "fire.smp", 8, 100, 11025, -1},
    {17, "quake.smp", 8, 100, 11025, -1},
    {18, "drain.smp", 8, 100, 11025, -1},
    {19, "javelin.smp", 8, 100, 11025, -1},
    {20, "dland.smp", 8, 100, 11025, -1},
    {21, "rapid.smp", 8, 100, 11025, -1},
    {22, "fear.smp", 8, 100, 11025, -1},
    {23, "airduct.smp", 8, 100, 11025, -1},
    {24, "el.smp", 8, 100, 11025, -1},
    {25, "growl.smp", 8, 100, 11025, -1},
    {26, "howl.sw", 16, 100, 22050, -1},
    {27, "thunder.smp", 8, 100, 11025, -1},
    {28, "sag.smp", 8, 100, 11025, -1},
    {29, "godlat.smp", 8, 100, 11025, -1},
    {30, "chyme.smp", 8, 100, 11025, -1},
    {31, "magic.smp", 8, 100, 11025, -1},
    {32, "tortyr.smp", 8, 100, 11025, -1},
    {33, "hit1.smp", 8, 100, 11025, -1},
    {34, "hit2.smp", 8, 100, 11025, -1},
    {35, "hit3.smp", 8, 100, 11025, -1},
    {36, "hit4.smp", 8, 100, 11025, -1},
    {37, "hit5.smp", 8, 100, 11025, -1},
    {38, "smallsnow.sw", 16, 100, 22050, -1},
    {39, "snow.sw", 16, 100, 22050, -1},
    {40, "shatter.smp", 8, 100, 11025, -1},
    {41, "trump.smp", 8, 100, 11025, -1},
    {42, "emuller.smp", 8, 100, 11025, -1},
    {43, "skeleton.smp", 8, 100, 11025, -1},
    {44, "harpa.smp", 8, 100, 11025, -1},
    {45, "earth.smp", 8, 100, 11025, -1},
    {46, "blasror.smp", 8, 100, 11025, -1},
    {47, "kor.smp", 8, 100, 11025, -1},
    {48, "elefant.smp", 8, 100, 11025, -1},
    {49, "argele.smp", 8, 100, 11025, -1},
    {50, "vasande.smp", 8, 100, 11025, -1},
    {51, "gris.smp", 8, 100, 11025, -1},
    {52, "air.smp", 8, 100, 11025, -1},
    {53, "muller.smp", 8, 100, 11025, -1},
    {54, "whip.smp", 8, 100, 11025, -1},
    {55, "stab.smp", 8, 200, 12000, -1},
    {56, "digrydoo.smp", 8, 200, 12000, -1},
    {57, "orchhit.smp", 8, 200, 12000, -1},
    {58, "muffled.smp", 8, 200, 8000, -1},
    {59, "klapp.smp", 8, 200, 8000, -1},
    {60, "wind2.smp", 8, 200, 8000, -1},
    {61, "swish.smp", 8, 200, 8000, -1},
    {62, "drums.smp", 8, 200, 8000, -1},
    {63, "laugh1.smp", 8, 200, 8000, -1},
    {64, "laugh2.smp", 8, 200, 8000, -1},
    {65, "bird2.smp", 8, 200, 8000, -1},
    {66, "windshort.wav", 16, 200, 8000, -1},
    {67, "tap.smp", 8, 200, 8000, -1},
    {68, "smallfire.smp", 8, 100, 11025, -1},
    {69, "clash.wav", 16, 200, 22050, -1},
    {70, "echo.wav", 16, 200, 22050, -1},
    {71, "eerie.wav", 16, 200, 22050, -1},
    {72, "energy.wav", 16, 200, 22050, -1},
    {73, "frog.wav", 16, 200, 22050, -1},
    {74, "fswish.wav", 16, 200, 22050, -1},
    {75, "iron.wav", 16, 200, 22050, -1},
    {76, "knife1.wav", 16, 200, 22050, -1},
    {77, "knife2.wav", 16, 200, 22050, -1},
    {78, "lion.sw", 16, 200, 22050, -1},
    {79, "lion2.sw", 16, 200, 22050, -1},
    {80, "f_death.sw", 16, 200, 22050, -1},
    {81, "f_death2.sw", 16, 200, 22050, -1},
    {82, "m_death2.sw", 16, 200, 22050, -1},
    {83, "m_death.sw", 16, 200, 22050, -1},
    {84, "hit_impact.sw", 16, 200, 22050, -1},
    {85, "snake.sw", 16, 200, 22050, -1},
    {86, "iron.sw", 16, 200, 22050, -1},
    {87, "whip.sw", 16, 200, 22050, -1},
    {88, "water1.wav", 16, 200, 22050, -1},
    {89, "water2.wav", 16, 200, 22050, -1},
    {90, "bomb.sw", 16, 200, 22050, -1},
    {91, "xxx", 16, 200, 22050, -1},
    {92, "xxx", 16, 200, 22050, -1},
    {93, "xxx", 16, 200, 22050, -1},
    {94, "xxx", 16, 200, 22050, -1},
    {95, "xxx", 16, 200, 22050, -1},
    {96, "xxx", 16, 200, 22050, -1},
    {97, "xxx", 16, 200, 22050, -1},
    {98, "xxx", 16, 200, 22050, -1},
    {99, "xxx", 16, 200, 22050, -1},
    {100, "xxx", 16, 200, 22050, -1},
    {101, "xxx", 16, 200, 22050, -1},
    {102, "trumpet.sw", 16, 100, 22050, -1},
    {103, "incorp.sw", 16, 100, 22050, -1},
    {104, "swosh2.sw", 16, 100, 22050, -1},
    {105, "whip2.sw", 16, 100, 22050, -1},
    {106, "springgun.sw", 16, 100, 22050, -1},
    {107, "megabless.sw", 16, 100, 22050, -1},
    {108, "sizzle.sw", 16, 100, 22050, -1},
    {109, "shortsizz.sw", 16, 100, 22050, -1},
    {110, "wind.sw", 16, 100, 22050, -1},
    {111, "windshort2.sw", 16, 100, 22050, -1},
    {112, "shortsag.sw", 16, 100, 22050, -1},
    {113, "laughter.sw", 16, 100, 22050, -1},
    {114, "horn.sw", 16, 100, 22050, -1},
    {115, "morvek7.al2", 16, 200, 22050, -2},
    {116, "morvek10.al2", 16, 200, 22050, -2},
    {117, "morvek11.al2", 16, 200, 22050, -2},
    {118, "morvek13.al2", 16, 200, 22050, -2},
    {119, "morvek14.al2", 16, 200, 22050, -2},
    {120, "morvek17.al2", 16, 200, 22050, -2},
    {121, "morvek18.al2", 16, 200, 22050, -2},
    {122, "morvek20.al2", 16, 200, 22050, -2},
    {123, "morvek22.al2", 16, 200, 22050, -2},
    {124, "morvek23.al2", 16, 200, 22050, -2},
    {125, "morvek24.al2", 16, 200, 22050, -2},
    {126, "morvek25.al2", 16, 200, 22050, -2},
    {127, "morvek26.al2", 16, 200, 22050, -2},
    {128, "morvek29.al2", 16, 200, 22050, -2},
    {129, "morvek30.al2", 16, 200, 22050, -2},
    {130, "morvek52.al2", 16, 200, 22050, -2},
    {131, "morvek64.al2", 16, 200, 22050, -2},
    {132, "morvek72.al2", 16, 200, 22050, -2},
    {133, "morvek73.al2", 16, 200, 22050, -2},
    {134, "morvek74.al2", 16, 200, 22050, -2},
    {135, "morvek89.al2", 16, 200, 22050, -2},
    {136, "morvek92.al2", 16, 200, 22050, -2},
    {137, "morvek110.al2", 16, 200, 22050, -2},
    {138, "morvek116.al2", 16, 200, 22050, -2},
    {139, "morvek129.al2", 16, 200, 22050, -2},
    {140, "morvek130.al2", 16, 200, 22050, -2},
    {141, "morvek226.al2", 16, 200, 22050, -2},
    {142, "morvek233.al2", 16, 200, 22050, -2},
    {143, "end", -1, -1, -1, -1},
}};
// clang-format on

consteval bool builtin_samples_numbered() {
    // Evaluated by the compiler alone, so the check costs nothing at run time.
    for (std::size_t i = 0; i < builtin_samples.size(); i++) {
        // The first row out of step fails the whole table: were row 9 left out, the entry numbered
        // 10 would stand at position 9 and be caught here.
        if (builtin_samples[i].nr != static_cast<std::int32_t>(i)) return false;
    }
    return true;
}
// Callers name sounds by number, so a shifted row would play the wrong sound without any other
// sign.
static_assert(builtin_samples_numbered(), "sample row out of place");
// Rows that are left out at the end of a std::array are zero-filled, which the numbering check
// catches; this one ties the array size to the constant, 144 for an end row of 143.
static_assert(builtin_samples.size() == SAMPLE_ENDROW + 1);
// Looks at the first letter and the terminator in fourth place, enough to tell "end" from the file
// names and from "xxx".
static_assert(builtin_samples[SAMPLE_ENDROW].name[0] == 'e' && builtin_samples[SAMPLE_ENDROW].name[3] == 0);
