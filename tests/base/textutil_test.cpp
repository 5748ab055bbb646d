// String editing, trimming, the English tidy-up, durations, ordinals, patterns and tag files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/scratch.h"
#include "base/short.h"

namespace {

// Runs text helpers on short literals and compares the whole result, often with a buffer size
// small enough to force a cut. Several tests reuse one buffer, so each call starts from what the
// previous one left, and reordering them changes the expected strings. The function here serves
// editors that take a buffer and its size: it copies the literal, which must fit 256 bytes with
// its terminator, edits the copy and returns it as a std::string, because the array ends with the
// call.
std::string edited(const char* in, void (*op)(char*, int), int size = 64) {
    char s[256];
    strcpy(s, in);
    op(s, size);
    return s;
}

TEST(TextTest, Editing) {
    char s[64];
    strcpy(s, "abc");
    // Position 3 is the terminator of "abc", so there is no character to remove.
    stripchar(s, 64, 3);
    EXPECT_STREQ(s, "abc");
    stripchar(s, 64, 1);
    EXPECT_STREQ(s, "ac");
    stripchar(s, 1, 1);
    EXPECT_STREQ(s, "ac") << "a position past the buffer size changes nothing";
    strcpy(s, "abcdef");
    // Both positions are inclusive: 1 to 3 takes out b, c and d. A size of -1 does not block the
    // edit.
    stripchars(s, -1, 1, 3);
    EXPECT_STREQ(s, "aef");

    strcpy(s, "key:value");
    // The marker goes along with the text before it. With no colon left, the next call returns 0,
    // as does one with size 0.
    EXPECT_EQ(stripuntilchar(s, sizeof s, ':'), 1);
    EXPECT_STREQ(s, "value");
    EXPECT_EQ(stripuntilchar(s, sizeof s, ':'), 0);
    EXPECT_EQ(stripuntilchar(s, 0, ':'), 0);

    strcpy(s, "banana");
    EXPECT_EQ(removeallchars(s, 'a'), 3);
    EXPECT_STREQ(s, "bnn");

    strcpy(s, " \t x y \r\n");
    // The return value is the length before trimming, 9 characters here, not the 3 that remain.
    // The space between x and y stays.
    EXPECT_EQ(stripjunk(s), 9);
    EXPECT_STREQ(s, "x y");

    strcpy(s, "held");
    insertstr(s, sizeof s, "llo wor", 2);
    EXPECT_STREQ(s, "hello world");
    // A position beyond the end appends.
    insertstr(s, sizeof s, "!", 99);
    EXPECT_STREQ(s, "hello world!");
    char tiny[8] = "abcd";
    // The full result "abXYZWcd" needs 9 bytes with its terminator, so in 8 the tail loses its d
    // while the inserted text stays whole.
    insertstr(tiny, sizeof tiny, "XYZW", 2);
    EXPECT_STREQ(tiny, "abXYZWc");

    char v[12] = "n=";
    // The size counts the whole buffer, including the "n=" already there: 12 bytes leave 11
    // characters.
    vlcat(v, sizeof v, "%d-%s", 42, "long tail");
    EXPECT_STREQ(v, "n=42-long t");
    char pre[10] = "world";
    strlprefix(pre, "hello ", sizeof pre);
    EXPECT_STREQ(pre, "hello wor");
}

TEST(TextTest, Replace) {
    struct Case {
        const char *in, *old, *nw, *out;
        // The size given to replacestr, which can be below the real 64 bytes. Replacing b in "abc"
        // with "zzzz" gives "azzz" at 5 and "a" at 2, while 1 leaves the text untouched.
        int size;
    } cases[] = {
        {"aXa", "a", "bb", "bbXbb", 64}, {"aXa", "X", "", "aa", 64},   {"aaa", "a", "aa", "aaaaaa", 64},
        {"abc", "", "z", "abc", 64},     {"abc", "b", "zzzz", "a", 2}, {"abc", "b", "zzzz", "azzz", 5},
        {"abc", "b", "z", "abc", 1},
    };
    for (const Case& c : cases) {
        char s[64];
        strcpy(s, c.in);
        replacestr(s, c.size, c.old, c.nw);
        EXPECT_STREQ(s, c.out) << c.in << " " << c.old;
    }
}

TEST(TextTest, Sanitizing) {
    EXPECT_EQ(edited("100% a/b", sanitizestring), "100_ a/b");
    // File names also lose spaces and slashes, which sanitizestring keeps; each bad character
    // becomes one underscore, so the length is unchanged.
    EXPECT_EQ(edited("my map?*/\\%.dvhm", sanitizefilename), "my_map_____.dvhm");
    // The array has no terminator. sanitizestring puts one in the last of its 4 bytes, which costs
    // the c.
    char s[4] = {'%', 'a', 'b', 'c'};
    sanitizestring(s, 4);
    EXPECT_STREQ(s, "_ab");
}

TEST(TextTest, FixString) {
    struct Case {
        const char* in;
        // Nonzero raises the first letter of the result, after leading blanks have been dropped.
        int capital;
        const char* out;
    } cases[] = {
        {"take a the sword", 1, "Take a sword"},
        {"see the the ring", 1, "See the ring"},
        {"wear a boots of speed", 0, "wear boots of speed"},
        {"a helmet, ", 0, "a helmet"},
        {", 1 swords", 0, "1 sword"},
        {"1 swords 1 shields", 0, "1 sword 1 shield"},
        {"21 swords", 0, "21 sword"},
        {"+-5 bonus", 0, "-5 bonus"},
        {" a the sword ", 1, "A the sword"},
        {"take A THE sword", 0, "take A sword"},
        {"2 swords", 0, "2 swords"},
    };
    for (const Case& c : cases) {
        char s[128];
        strcpy(s, c.in);
        fixstring(s, c.capital);
        EXPECT_STREQ(s, c.out) << c.in;
    }
}

TEST(TextTest, StaticResults) {
    struct Case {
        // Milliseconds, cut down to whole units: 59999 gives 59 seconds, not a minute. From one
        // hour on the text has days and hours, so 90000000, which is 25 hours, reads as 1 day and
        // 1 hour.
        long long ms;
        const char* out;
    } times[] = {{59999, "59 seconds"},          {1000, "1 second"},
                 {-5000, "-5 seconds"},          {60000, "1 minute"},
                 {3599999, "59 minutes"},        {90000000, "1 days and 1 hours"},
                 {3600000, "0 days and 1 hours"}};
    for (const Case& c : times) EXPECT_STREQ(readabletime(c.ms), c.out) << c.ms;
    EXPECT_STREQ(ordinalnbr(12), "twelfth");
    EXPECT_STREQ(ordinalnbr(0), "zeroth");
    EXPECT_STREQ(ordinalnbr(13), "high numbered");
    EXPECT_STREQ(ordinalnbr(-1), "high numbered");
    EXPECT_STREQ(Capitalize("orc"), "Orc");
    EXPECT_STREQ(blankedstr("pass"), "****");
    EXPECT_EQ(Capitalize(nullptr), nullptr);
    // A 400-character input is cut to 249 characters in the result.
    std::string longtext(400, 'x');
    EXPECT_EQ(strlen(Capitalize(longtext.c_str())), 249u);
}

TEST(TextTest, ExtractionAndPatterns) {
    char head[16], tail[16];
    EXPECT_EQ(splitstringonmarker("left--right", "--", head, sizeof head, tail, sizeof tail), 1);
    EXPECT_STREQ(head, "left");
    EXPECT_STREQ(tail, "right");
    // Without the marker the whole text goes to the head and the tail is emptied. An empty marker
    // instead matches at position 0, so everything lands in the tail.
    EXPECT_EQ(splitstringonmarker("nothing", "--", head, sizeof head, tail, sizeof tail), 0);
    EXPECT_STREQ(head, "nothing");
    EXPECT_STREQ(tail, "");
    EXPECT_EQ(splitstringonmarker("abc", "", head, sizeof head, tail, sizeof tail), 1);
    EXPECT_STREQ(head, "");
    EXPECT_STREQ(tail, "abc");

    char q[8];
    EXPECT_EQ(getquotedstr(q, "name=\"value\" x", sizeof q), 1);
    EXPECT_STREQ(q, "value");
    // A missing closing quote also clears the earlier result.
    EXPECT_EQ(getquotedstr(q, "name=\"open", sizeof q), 0);
    EXPECT_STREQ(q, "");
    EXPECT_EQ(getquotedstr(q, nullptr, sizeof q), 0);
    char src[32] = "keep (drop) this";
    // With 1 as the last argument the quoted part is cut from the source, delimiters included,
    // which leaves two spaces side by side.
    EXPECT_EQ(getquotedstr2(q, src, sizeof q, '(', ')', 1), 1);
    EXPECT_STREQ(q, "drop");
    EXPECT_STREQ(src, "keep  this");
    // A NUL delimiter would match the terminator: refused, the source untouched. The source sits at
    // the end of an exact heap copy, so a search past its end shows under the address sanitizer.
    struct nuldelim {
        char open, close;
    };
    for (const nuldelim& d : {nuldelim{0, ')'}, nuldelim{'(', 0}, nuldelim{0, 0}}) {
        std::vector<char> exact{'a', '(', 'b', ')', 0};
        exact.shrink_to_fit();
        // Old content shows that a refused call still empties the result.
        strcpy(q, "old");
        EXPECT_EQ(getquotedstr2(q, exact.data(), sizeof q, d.open, d.close, 1), 0) << int(d.open) << int(d.close);
        EXPECT_STREQ(q, "");
        EXPECT_STREQ(exact.data(), "a(b)");
    }

    EXPECT_EQ(alphacmp("abc", "abd"), -1);
    EXPECT_EQ(alphacmp("ab", "abc"), -1);
    EXPECT_EQ(alphacmp("abc", "abc"), 0);
    EXPECT_EQ(alphacmp("\xe5", "a"), -1) << "bytes from 0x80 sort before ASCII";

    const char data[] = "xxTCSyyTQS";
    EXPECT_EQ(patternmatch(data + 2, 8, "T?S"), 1);
    // The pattern needs 3 bytes and only 2 are offered, so it fails although the third byte would
    // match.
    EXPECT_EQ(patternmatch(data, 2, "xxT"), 0);
    EXPECT_EQ(patternmatch(data, 0, ""), 1);
    EXPECT_EQ(findpatternindata(data, 10, 0, 99, "T?S"), 2);
    // The result counts from the start of the data, not from the search start of 3. The end of 99
    // lies beyond the 10 bytes and does no harm.
    EXPECT_EQ(findpatternindata(data, 10, 3, 99, "T?S"), 7);
    EXPECT_EQ(findpatternindata(data, 10, 3, 6, "T?S"), -1);
    EXPECT_EQ(findpatternindata(data, 0, 0, 9, ""), -1);
}

TEST(TextTest, Lines) {
    FILE* f = tmpfile();
    fputs("  abc  \nlast", f);
    // Switching a stream from writing to reading needs a repositioning call in between.
    rewind(f);
    char buf[16];
    // The count covers the raw line, blanks and newline included, while the buffer gets the
    // trimmed text.
    EXPECT_EQ(mygetline(f, buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "abc");
    // Only "la" fits, yet all 4 characters are consumed, so the next call finds the end of the
    // file.
    EXPECT_EQ(mygetline(f, buf, 3), 4);
    EXPECT_STREQ(buf, "la");
    EXPECT_EQ(mygetline(f, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    fclose(f);
}

TEST(TextTest, TagFiles) {
    ScratchDir dir;
    std::string path = dir / "tags.txt";
    {
        std::ofstream o(path, std::ios::binary);
        o << "[gfx]width=\"800\"\nHeight=\"600\"";
    }
    char v[16];
    EXPECT_EQ(gettag_file(path.c_str(), "gfx", "width", v, sizeof v), 1);
    EXPECT_STREQ(v, "800");
    // Tag names match in any letter case, but section names must match exactly, as "Gfx" shows
    // below.
    EXPECT_EQ(gettag_file(path.c_str(), "gfx", "HEIGHT", v, sizeof v), 1);
    EXPECT_STREQ(v, "600");
    EXPECT_EQ(gettag_file(path.c_str(), "Gfx", "width", v, sizeof v), 0);
    EXPECT_EQ(gettagnbr_file(path.c_str(), "gfx", "height"), 600);
    // A missing tag reads as 0, just like a stored zero.
    EXPECT_EQ(gettagnbr_file(path.c_str(), "gfx", "depth"), 0);
    EXPECT_EQ(gettag_file((dir / "none").c_str(), "", "width", v, sizeof v), 0);

    FILE* f = fopen((dir / "written.txt").c_str(), "wb");
    putsection2file(f, "snd");
    puttag2file(f, "volume", "70");
    putsection2file(f, "gfx");
    puttag2file(f, "volume", "5");
    fclose(f);
    EXPECT_EQ(gettagnbr_file((dir / "written.txt").c_str(), "snd", "volume"), 70);
    EXPECT_EQ(gettagnbr_file((dir / "written.txt").c_str(), "gfx", "volume"), 5);

    char text[] = "[a]k=\"1\"[b]k=\"2\"";
    strcpy(v, "old");
    // The last argument decides what a miss does to the value: 1 keeps the old text, 0 empties it.
    EXPECT_EQ(gettag(text, sizeof text, "a", "missing", v, sizeof v, 1), 0);
    EXPECT_STREQ(v, "old");
    EXPECT_EQ(gettag(text, sizeof text, "a", "missing", v, sizeof v, 0), 0);
    EXPECT_STREQ(v, "");
    char text2[] = "[a]k=\"1\"[b]k=\"2\"";
    EXPECT_EQ(gettag(text2, sizeof text2, "b", "k", v, sizeof v, 0), 1);
    EXPECT_STREQ(v, "2");
}

}  // namespace
