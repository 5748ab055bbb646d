// Fonts and the text cache without a display: opening fonts, the text hash, the cache's slots and
// collisions, measuring, line splitting, and texts from outside that SDL_ttf refuses.
#include "base/scratch.h"
#include "base/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_map>
#include <sys/mman.h>
#include <unistd.h>

#include "base/short.h"
#include "scratch.h"

namespace {

const std::string GUIFONT = datafile("guifont.ttf");

// An empty cache, whatever earlier tests of the process left.
void emptycache() {
    InitPrint();
    for (int s = 0; s < TEXTCACHE; s++) freetc(s);
}

i32 guifont(int size = 16) {
    i32 f = loadfont(GUIFONT.c_str(), size, 0);
    EXPECT_GE(f, 0);
    return f;
}

int width(i32 f, const std::string& text) {
    i32 w = 0, h = 0;
    gettextsize(f, text.c_str(), &w, &h);
    return w;
}

TEST(FontTest, OneEntryPerFileSizeAndStyle) {
    const i32 bold = loadfont(GUIFONT.c_str(), 17, 1);
    const i32 plain = loadfont(GUIFONT.c_str(), 17, 0);
    ASSERT_GE(bold, 0);
    ASSERT_GE(plain, 0);
    EXPECT_NE(bold, plain);
    EXPECT_EQ(loadfont(GUIFONT.c_str(), 17, 1), bold);
    EXPECT_EQ(ttsize[plain], 17);
    EXPECT_EQ(ttmode[bold], 1);
    EXPECT_GT(width(bold, "Wide text"), width(plain, "Wide text"));

    ScratchDir dir;
    std::ofstream(dir / "notafont.ttf") << "this is no font";
    const i32 before = highest_ttfont;
    EXPECT_EQ(loadfont((dir / "notafont.ttf").c_str(), 12, 0), -2);
    EXPECT_EQ(highest_ttfont, before);  // the entry is given back
    EXPECT_EQ(TextWidth((dir / "notafont.ttf").c_str(), 12, 0, "x"), 0.0f);
    EXPECT_EQ(SplitText((dir / "notafont.ttf").c_str(), 12, 0, "x", 100), 0);
    EXPECT_DEATH(loadfont((dir / "missing.ttf").c_str(), 12, 0), "font not found");

    // Entries run out at 128: the last one opened is 127, the next gives -3. In a child process,
    // so that the later tests of this program can still open fonts of their own.
    auto fill = [&] {
        i32 last = -1, size = 30;
        for (i32 r; (r = loadfont(GUIFONT.c_str(), size, 2)) >= 0; size++) last = r;
        const i32 next = loadfont(GUIFONT.c_str(), size, 2);
        const i32 again = loadfont(GUIFONT.c_str(), 17, 0);  // opened fonts are still found
        fprintf(stderr, "last %d, next %d, again %d\n", last, next, again);
        _exit(last == MAXFONTS - 1 && next == -3 && again == plain ? 0 : 1);
    };
    EXPECT_EXIT(fill(), ::testing::ExitedWithCode(0), "");
}

// The installed fonts are checked against the lengths and checksums the data generator listed
// beside them: a damaged font corrupts memory inside SDL_ttf, so it is refused with a message.
TEST(FontTest, FontsThatDoNotMatchTheirListAreRefused) {
    for (const char* name : {"guifont.ttf", "guifont_fancy.ttf", "guifont_texty.ttf"})
        EXPECT_EQ(fontfilematches(datafile(name).c_str()), 1) << name;

    std::ifstream in(GUIFONT, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(font.size(), 1000u);
    std::string flipped = font;
    flipped[flipped.size() / 2] ^= 0x10;
    ScratchDir dir;
    struct fontfile {
        const char* name;
        std::string bytes;
        bool listed;
        const char* refusal;  // null: accepted
    } files[] = {
        {"good.ttf", font, true, nullptr},
        {"flipped.ttf", flipped, true, "is damaged"},
        {"cut.ttf", font.substr(0, font.size() - 100), true, "is damaged"},
        {"unlisted.ttf", font, false, "is not listed"},
    };
    std::ofstream sums(dir / FONTSUMS_FILE);
    for (const fontfile& f : files) {
        std::ofstream(dir / f.name, std::ios::binary) << f.bytes;
        if (f.listed)
            sums << f.name << " " << font.size() << " " << datacrc(font.data(), static_cast<i32>(font.size())) << "\n";
    }
    sums.close();
    for (const fontfile& f : files) {
        testing::internal::CaptureStderr();
        const i32 r = loadfont((dir / f.name).c_str(), 15, 0);
        const std::string err = testing::internal::GetCapturedStderr();
        if (!f.refusal) {
            EXPECT_GE(r, 0) << f.name;
            continue;
        }
        EXPECT_EQ(r, -2) << f.name;
        EXPECT_NE(err.find(f.refusal), std::string::npos) << f.name << ": " << err;
        EXPECT_NE(err.find(f.name), std::string::npos) << err;
        EXPECT_EQ(TextWidth((dir / f.name).c_str(), 15, 0, "x"), 0.0f) << f.name;
    }
}

TEST(TextCacheTest, HashValues) {
    struct Case {
        i32 font;
        const char* text;
        u32 hash;
    } cases[] = {{0, "", 0u},
                 {0, "A", 276959882u},
                 {3, "Hello, world", 3398559229u},
                 {1, "\xc3\x85sa p\xc3\xa5 \xc3\xb6n", 1551924238u},  // bytes above 127 count as negative
                 {7, "\xff\x80", 1494899986u}};
    for (const Case& c : cases) EXPECT_EQ(text2hash(c.font, c.text), c.hash) << c.text;
}

TEST(TextCacheTest, EachTextIsRenderedOnce) {
    emptycache();
    const i32 f = guifont();
    const int renders = tcrenders;
    const int w = width(f, "Measured twice");
    EXPECT_GT(w, 0);
    EXPECT_EQ(width(f, "Measured twice"), w);
    EXPECT_EQ(TextWidth(GUIFONT.c_str(), 16.9f, 0, "Measured twice"), static_cast<f32>(w));
    EXPECT_EQ(tcrenders, renders + 1);
    const i32 s = shorthash(text2hash(f, "Measured twice"), f);
    ASSERT_GE(s, 0);
    EXPECT_STREQ(tctext[s], "Measured twice");
    EXPECT_EQ(tctex[s], 0);  // measuring makes no texture

    // Texts sharing their first 63 bytes are two slots, each keeping 63 bytes.
    const std::string stem(63, 'x');
    width(f, stem + "a");
    width(f, stem + "bb");
    EXPECT_EQ(tcrenders, renders + 3);
    EXPECT_GT(width(f, stem + "bb"), width(f, stem + "a"));
    const i32 sa = shorthash(text2hash(f, (stem + "a").c_str()), f);
    ASSERT_GE(sa, 0);
    EXPECT_EQ(strlen(tctext[sa]), 63u);

    // Empty texts are neither rendered nor measured.
    i32 ew = 7, eh = 7;
    gettextsize(f, "", &ew, &eh);
    EXPECT_EQ(ew + eh, 0);
    gettextsize(-1, "x", &ew, &eh);
    EXPECT_EQ(ew + eh, 0);
    EXPECT_EQ(tcrenders, renders + 3);
}

TEST(TextCacheTest, AFullProbeGroupGivesWayToTheNewcomer) {
    emptycache();
    const i32 f = guifont();
    // Five texts whose hashes share one home slot.
    std::unordered_map<u32, std::vector<std::string>> byhome;
    std::vector<std::string> group;
    for (int i = 0; group.empty(); i++) {
        std::string t = "text " + std::to_string(i);
        auto& v = byhome[text2hash(f, t.c_str()) & (TEXTCACHE - 1)];
        v.push_back(t);
        if (v.size() == 5) group = v;
    }
    const u32 home = text2hash(f, group[0].c_str()) & (TEXTCACHE - 1);
    for (int k = 0; k < 4; k++) width(f, group[k]);
    for (int k = 0; k < 4; k++) EXPECT_STREQ(tctext[(home + k) & (TEXTCACHE - 1)], group[k].c_str());
    width(f, group[4]);
    EXPECT_STREQ(tctext[home], group[4].c_str());
    for (int k = 1; k < 4; k++) EXPECT_EQ(tchash[(home + k) & (TEXTCACHE - 1)], 0u);
}

TEST(TextCacheTest, TextsOfOneHashAreToldApart) {
    emptycache();
    const i32 f = guifont();
    // Two texts with one hash, sharing their first 63 bytes: found among three-letter tails.
    const std::string stem(63, 'm');
    std::unordered_map<u32, std::string> seen;
    std::string a, b;
    for (char c1 = '!'; c1 <= '~' && a.empty(); c1++)
        for (char c2 = '!'; c2 <= '~' && a.empty(); c2++)
            for (char c3 = '!'; c3 <= '~' && a.empty(); c3++) {
                std::string t = stem + c1 + c2 + c3;
                auto [it, fresh] = seen.emplace(text2hash(f, t.c_str()), t);
                if (!fresh) {
                    a = it->second;
                    b = t;
                }
            }
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(text2hash(f, a.c_str()), text2hash(f, b.c_str()));
    const int renders = tcrenders;
    const int wa = width(f, a);
    const int wb = width(f, b);
    EXPECT_EQ(tcrenders, renders + 2);  // b got a slot of its own, not a's picture
    EXPECT_EQ(width(f, a), wa);
    EXPECT_EQ(width(f, b), wb);
    EXPECT_EQ(tcrenders, renders + 2);
}

struct SplitCase {
    const char* name;
    std::string text;
    std::string fitting;  // maxw is the width of this text plus 1 (empty: very wide)
    std::vector<std::string> lines;
};

TEST(SplitTextTest, LinesAtWordBreaks) {
    emptycache();
    const i32 f = guifont();
    const std::string long250 = [] {
        std::string s;
        while (s.size() < 250) s += "word ";
        return s.substr(0, 250);
    }();
    const SplitCase cases[] = {
        {"fits", "one line", "", {"one line"}},
        {"three words", "aaa bbb ccc", "aaa bbb", {"aaa bbb", "ccc"}},
        {"runs of spaces", "aaa   bbb\rccc  ", "aaa", {"aaa", "bbb", "ccc"}},
        {"newline at the end", "a\n", "", {"a", ""}},
        {"empty", "", "", {""}},
        {"newlines", "aaa bbb\nccc\n\nddd", "", {"aaa bbb", "ccc", "", "ddd"}},
        {"long but fitting", long250, "", {long250.substr(0, 191)}},
    };
    for (const SplitCase& c : cases) {
        const f32 maxw = c.fitting.empty() ? 100000.0f : static_cast<f32>(width(f, c.fitting) + 1);
        const i32 n = SplitText(GUIFONT.c_str(), 16, 0, c.text.c_str(), maxw);
        ASSERT_EQ(n, static_cast<i32>(c.lines.size())) << c.name;
        for (i32 i = 0; i < n; i++) {
            EXPECT_EQ(split_text[i], c.lines[i]) << c.name << " line " << i;
            if (c.lines[i].size() < 191) {
                EXPECT_EQ(split_width[i], static_cast<f32>(width(f, c.lines[i])));
            }
        }
    }
}

// Every line fits, and the lines hold the text's characters in order.
void expectcovers(i32 f, i32 n, const std::string& text, f32 maxw) {
    std::string joined, want;
    for (i32 i = 0; i < n; i++) {
        EXPECT_LE(width(f, split_text[i]), maxw) << split_text[i];
        joined += split_text[i];
    }
    for (char c : text)
        if (c != ' ') want += c;
    std::string got;
    for (char c : joined)
        if (c != ' ') got += c;
    EXPECT_EQ(got, want);
}

TEST(SplitTextTest, AWordWiderThanTheLineIsBrokenInside) {
    emptycache();
    const i32 f = guifont();
    const f32 maxw = static_cast<f32>(width(f, "abcdefghij"));
    const std::string word(60, 'w');
    std::string text = "xx " + word + " yy";
    i32 n = SplitText(GUIFONT.c_str(), 16, 0, text.c_str(), maxw);
    ASSERT_GT(n, 2);
    ASSERT_LT(n, 60);
    EXPECT_STREQ(split_text[0], "xx");
    EXPECT_EQ(split_text[1][0], 'w');
    EXPECT_STREQ(split_text[n - 1], "yy");
    expectcovers(f, n, text, maxw);

    // Two-byte characters are never cut apart.
    std::string umlauts;
    for (int i = 0; i < 40; i++) umlauts += "\xc3\xa4";
    n = SplitText(GUIFONT.c_str(), 16, 0, umlauts.c_str(), maxw);
    ASSERT_GT(n, 1);
    for (i32 i = 0; i < n; i++) EXPECT_EQ(strlen(split_text[i]) % 2, 0u) << i;
    expectcovers(f, n, umlauts, maxw);

    // A word longer than the line buffer, on a line wide enough for all of it.
    std::string huge(700, 'i');
    n = SplitText(GUIFONT.c_str(), 16, 0, huge.c_str(), 1e9f);
    EXPECT_EQ(n, 2);  // 499 + 201 bytes, each line kept to 191 bytes
    // Narrower than one character: one character a line, and never more than 200 lines.
    n = SplitText(GUIFONT.c_str(), 16, 0, word.c_str(), 1);
    EXPECT_EQ(n, 60);
    std::string words;
    for (int i = 0; i < 300; i++) words += "ab ";
    EXPECT_EQ(SplitText(GUIFONT.c_str(), 16, 0, words.c_str(), 1), SPLITLINES);
    EXPECT_EQ(SplitText(GUIFONT.c_str(), 16, 0, huge.c_str(), 1), SPLITLINES);
}

TEST(ForeignTextTest, RefusedTextsAreEmptyAndLoggedOnce) {
    emptycache();
    const i32 f = guifont();
    const char* zerowidth = "\xe2\x80\x8b";  // a zero-width space alone: SDL_ttf renders nothing
    dbglevel = 1;
    testing::internal::CaptureStdout();
    i32 w = 9, h = 9;
    gettextsize(f, zerowidth, &w, &h, TEXT_FOREIGN);
    EXPECT_EQ(w + h, 0);
    gettextsize(f, zerowidth, &w, &h, TEXT_FOREIGN);
    EXPECT_EQ(TextWidth(GUIFONT.c_str(), 16, 0, zerowidth, TEXT_FOREIGN), 0.0f);
    EXPECT_EQ(SplitText(GUIFONT.c_str(), 16, 0, zerowidth, 50, TEXT_FOREIGN), 1);
    std::string out = testing::internal::GetCapturedStdout();
    dbglevel = 0;
    size_t first = out.find("Text not drawn");
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("Text not drawn", first + 1), std::string::npos) << out;

    // Broken UTF-8 from outside is drawn as SDL_ttf can; the program's own refused texts are fatal.
    gettextsize(f, "bad \xff\xfe bytes", &w, &h, TEXT_FOREIGN);
    EXPECT_GT(w, 0);
    EXPECT_DEATH(gettextsize(f, "\xe2\x80\x8b\xe2\x80\x8b", &w, &h), "TTF1");
}

// A text from outside that ends inside a UTF-8 sequence, its end the last byte before a page that
// may not be read: measuring it reads nothing past the end. Run in a process of its own, where a
// read past the end ends it by a fault.
[[noreturn]] void measurebeforeaguardpage(const char* tail) {
    emptycache();
    const i32 f = guifont();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* m = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED || mprotect(static_cast<char*>(m) + page, page, PROT_NONE) != 0) exit(2);
    const std::string text = std::string("ab") + tail;
    char* at = static_cast<char*>(m) + page - text.size() - 1;
    memcpy(at, text.c_str(), text.size() + 1);
    i32 w = 0, h = 0;
    gettextsize(f, at, &w, &h, TEXT_FOREIGN);
    exit(w > 0 ? 0 : 3);
}

TEST(ForeignTextTest, ATextEndingInsideASequenceIsNotReadPastItsEnd) {
    for (const char* tail : {"\xf0", "\xf0\x9f", "\xe2\x80", "\xc3"}) {
        SCOPED_TRACE(tail);
        EXPECT_EXIT(measurebeforeaguardpage(tail), testing::ExitedWithCode(0), "");
    }
}

}  // namespace
