// The generated data directory holds the three GUI fonts with every glyph the GUI draws.
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "base/scratch.h"

namespace {

// Opens each font through SDL_ttf at size 16 and asks for the printable ASCII characters, 32 to
// 126, and a short list of further code points. A missing glyph is reported and the loop goes on,
// but a font that does not open ends the test.
TEST(DataFontsTest, EveryFontHoldsTheGuiGlyphs) {
    ASSERT_EQ(TTF_Init(), 0);
    const Uint16 glyphs[] = {0xE5, 0xE4, 0xF6, 0xC5, 0xC4, 0xD6, 0xFC, 0xDC, 0x221A, 0x25A1, 0x25CB};
    for (const char* name : {"guifont.ttf", "guifont_fancy.ttf", "guifont_texty.ttf"}) {
        TTF_Font* font = TTF_OpenFont(datafile(name).c_str(), 16);
        ASSERT_NE(font, nullptr) << name;
        for (Uint16 c = 32; c < 127; c++) EXPECT_NE(TTF_GlyphIsProvided(font, c), 0) << name << " " << c;
        for (Uint16 c : glyphs) EXPECT_NE(TTF_GlyphIsProvided(font, c), 0) << name << " U+" << std::hex << c;
        TTF_CloseFont(font);
    }
    TTF_Quit();
    // The shell's test -s fails for an absent file as well as for an empty one.
    EXPECT_EQ(system(("test -s " + datafile("guifont_LICENSE.txt")).c_str()), 0);
}

}  // namespace
