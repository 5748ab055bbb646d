// The encodings write the exact bytes of the file formats and read them back; short input is
// silent for the fixed-width readers and reported by the checked readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/short.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Runs a writer into a memory stream and returns the bytes it wrote.
Bytes written(const std::function<void(FILE*)>& w) {
    // The writer starts at offset 0 of an empty file, so ftell afterwards is the number of bytes
    // written. The rewind is also what C requires between writing and reading the same stream.
    FILE* f = tmpfile();
    w(f);
    long n = ftell(f);
    rewind(f);
    Bytes b(static_cast<size_t>(n));
    // A writer that produced nothing gives an empty vector, whose data() may be null, so fread is
    // skipped.
    if (n > 0) {
        EXPECT_EQ(fread(b.data(), 1, b.size(), f), b.size());
    }
    fclose(f);
    return b;
}

// A stream positioned at the start of the given bytes; closed by the caller.
FILE* reading(const Bytes& b) {
    FILE* f = tmpfile();
    if (!b.empty()) fwrite(b.data(), 1, b.size(), f);
    rewind(f);
    return f;
}

// A dynint takes one byte from -126 to 127. 0x81 announces two more bytes and 0x80 four more, low
// byte first. Because those two bytes are prefixes, -127 and -128 cannot stand for themselves and
// use the 0x81 form: 128 is 81 80 00 and -128 is 81 80 FF.
TEST(EncodeTest, DynintLayout) {
    struct Case {
        std::int32_t v;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {-126, {0x82}},
        {-127, {0x81, 0x81, 0xFF}},
        {-128, {0x81, 0x80, 0xFF}},
        {128, {0x81, 0x80, 0x00}},
        {-1, {0xFF}},
        {-32768, {0x81, 0x00, 0x80}},
        {32767, {0x81, 0xFF, 0x7F}},
        {32768, {0x80, 0x00, 0x80, 0x00, 0x00}},
        {-32769, {0x80, 0xFF, 0x7F, 0xFF, 0xFF}},
        {100000, {0x80, 0xA0, 0x86, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written([&](FILE* f) { putdynint(c.v, f); }), c.bytes) << c.v;
        FILE* f = reading(c.bytes);
        EXPECT_EQ(getdynint(f), c.v);
        fclose(f);
    }
    FILE* f = reading({});
    // The end of the stream reads as -1, the same as a stored -1, so a caller of the plain reader
    // cannot tell them apart. The sparse readers use this: a missing terminator simply ends the
    // array.
    EXPECT_EQ(getdynint(f), -1);
    fclose(f);
}

TEST(EncodeTest, SparseArrays) {
    std::int32_t ints[] = {0, 5, 0, 0, 300};
    Bytes b = written([&](FILE* f) { putsparseints(ints, 5, f); });
    // Nonzero elements are stored as an index and a value, both dynints, and index -1 (FF) ends
    // the list: 01 05 is 5 at index 1, and 04 81 2C 01 is 300 at index 4.
    EXPECT_EQ(b, (Bytes{0x01, 0x05, 0x04, 0x81, 0x2C, 0x01, 0xFF}));
    // The array is shorter than the one written and starts nonzero, to show that the reader stores
    // only the entries it finds. Elements 0 and 2 keep 11 and 33, so a caller who wants zeros
    // there must clear the array first.
    std::int32_t back[3] = {11, 22, 33};
    FILE* f = reading(b);
    getsparseints(back, 3, f);
    EXPECT_EQ(back[0], 11);
    EXPECT_EQ(back[1], 5);
    EXPECT_EQ(back[2], 33);
    EXPECT_EQ(fgetc(f), EOF) << "the value of index 4 is read and dropped";
    fclose(f);

    std::int8_t bytes[] = {7, 0, -1};
    Bytes bb = written([&](FILE* f) { putsparsebytes(bytes, 3, f); });
    // Values are raw bytes here, only the indexes are dynints. The first FF is the value -1 of
    // index 2, the second is the terminator; the position after an index tells them apart.
    EXPECT_EQ(bb, (Bytes{0x00, 0x07, 0x02, 0xFF, 0xFF}));
    std::int8_t bback[3] = {};
    f = reading(bb);
    getsparsebytes(bback, 3, f);
    fclose(f);
    EXPECT_EQ(bback[0], 7);
    EXPECT_EQ(bback[2], -1);

    std::int16_t shorts[] = {0, 0, -300};
    Bytes sb = written([&](FILE* f) { putsparseshorts(shorts, 3, f); });
    EXPECT_EQ(sb, (Bytes{0x02, 0x81, 0xD4, 0xFE, 0xFF}));
    std::int16_t sback[3] = {};
    f = reading(sb);
    getsparseshorts(sback, 3, f);
    fclose(f);
    EXPECT_EQ(sback[2], -300);

    std::int32_t zeros[4] = {};
    EXPECT_EQ(written([&](FILE* f) { putsparseints(zeros, 4, f); }), (Bytes{0xFF}));
    // A negative index other than -1 is passed over; the end of the stream ends the array.
    std::int32_t odd[2] = {};
    // 0x82 is index -126. It is skipped without reading a value, so 01 is taken as the next index
    // and 09 as its value. An index past the end differs: its value is read and dropped.
    f = reading({0x82, 0x01, 0x09});
    getsparseints(odd, 2, f);
    fclose(f);
    EXPECT_EQ(odd[1], 9);
}

TEST(EncodeTest, FixedWidthAndFloats) {
    EXPECT_EQ(written([](FILE* f) { putint(-2, f); }), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(written([](FILE* f) { putshort(0x1234, f); }), (Bytes{0x34, 0x12}));
    EXPECT_EQ(written([](FILE* f) { putshort68k(0x1234, f); }), (Bytes{0x12, 0x34}));
    EXPECT_EQ(written([](FILE* f) { putint68k(0x01020304, f); }), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(written([](FILE* f) { putint64(0x0102030405060708LL, f); }), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    // A float is stored as a 16-bit fraction followed by a 32-bit whole part, both low byte first:
    // 1.5 is 0x8000 / 65536 plus 1. The fraction is cut, not rounded: 0.1 * 65536 = 6553.6 becomes
    // 6553, or 0x1999, and reads back as 0.09999.
    EXPECT_EQ(written([](FILE* f) { putfloat(1.5f, f); }), (Bytes{0x00, 0x80, 0x01, 0, 0, 0}));
    EXPECT_EQ(written([](FILE* f) { putfloat(2.25f, f); }), (Bytes{0x00, 0x40, 0x02, 0, 0, 0}));
    EXPECT_EQ(written([](FILE* f) { putfloat(0.0f, f); }), (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(written([](FILE* f) { putfloat(0.1f, f); }), (Bytes{0x99, 0x19, 0, 0, 0, 0}));

    // Too few bytes give 0 rather than a partly filled number. getbyte2 is the exception: it gives
    // -1 at the end, which looks just like a stored 0xFF.
    struct ReadCase {
        Bytes in;
        std::function<std::int64_t(FILE*)> read;
        std::int64_t want;
    } cases[] = {
        {{0xFE, 0xFF}, getshort, -2},
        {{0xFE, 0xFF}, getushort, 65534},
        {{0xFF}, getbyte, -1},
        {{0xFF}, getubyte, 255},
        {{0xFF}, getbyte2, -1},
        {{}, getbyte, 0},
        {{}, getbyte2, -1},
        {{1, 2, 3}, getint, 0},
        {{0x01}, getshort, 0},
        {{8, 7, 6, 5, 4, 3, 2, 1}, getint64, 0x0102030405060708LL},
        {{8, 7, 6, 5, 4, 3, 2}, getint64, 0},
    };
    for (const ReadCase& c : cases) {
        FILE* f = reading(c.in);
        EXPECT_EQ(c.read(f), c.want);
        fclose(f);
    }
    FILE* f = reading({0x99, 0x19, 0, 0, 0, 0});
    EXPECT_EQ(getfloat(f), 0.0999908447265625f);
    fclose(f);
    f = reading({});
    EXPECT_EQ(getfloat(f), 0.0f);
    fclose(f);
    f = reading({1, 2, 3, 4, 5, 6});
    getdummy(4, f);
    EXPECT_EQ(getbyte(f), 5);
    fclose(f);
}

TEST(EncodeTest, ScrambledStrings) {
    // The terminating zero is scrambled as well, so even an empty string takes one byte, equal to
    // STRING_SCRAMBLE.
    EXPECT_EQ(written([](FILE* f) { putstring("", f); }), (Bytes{STRING_SCRAMBLE}));
    Bytes b = written([](FILE* f) { putstring("Hello", f); });
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0], 'H' ^ STRING_SCRAMBLE);
    b.push_back(0x42);  // the next field of the file

    char dst[GETSTRING_MAX];
    FILE* f = reading(b);
    getstring(dst, f);
    EXPECT_STREQ(dst, "Hello");
    EXPECT_EQ(getubyte(f), 0x42);
    fclose(f);

    Bytes six = written([](FILE* f) { putstring("abcdef", f); });
    six.push_back(0x42);
    f = reading(six);
    // With a limit of 4 only three characters and the zero are stored, but the string is read to
    // its end; otherwise the following 0x42 would not be the next byte.
    getnstring(dst, f, 4);
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(getubyte(f), 0x42);
    fclose(f);
}

TEST(EncodeTest, CheckedReadersRefuseBadInput) {
    char dst[8];
    Bytes truncated = written([](FILE* f) { putstring("abc", f); });
    truncated.pop_back();
    FILE* f = reading(truncated);
    EXPECT_EQ(getstring_checked(dst, sizeof dst, f), 0);
    fclose(f);

    f = reading(written([](FILE* f) { putstring("much too long", f); }));
    EXPECT_EQ(getstring_checked(dst, sizeof dst, f), 0);
    // A string that does not fit is refused, yet dst still holds the first seven characters and a
    // terminator. getnstring_checked, by contrast, counts such a cut as success.
    EXPECT_STREQ(dst, "much to");
    fclose(f);

    f = reading(written([](FILE* f) { putstring("fits", f); }));
    EXPECT_EQ(getstring_checked(dst, sizeof dst, f), 1);
    EXPECT_STREQ(dst, "fits");
    fclose(f);

    std::int32_t vals[3] = {9, 9, 9};
    f = reading({1, 0, 0, 0, 2, 0});
    // The second element has only two of its four bytes, so it becomes 0 and so does the one after
    // it; the whole element before them is kept.
    EXPECT_EQ(getmany_checked(vals, 4, 3, f), 0);
    EXPECT_EQ(vals[0], 1);
    EXPECT_EQ(vals[1], 0);
    EXPECT_EQ(vals[2], 0);
    fclose(f);
    f = reading({1, 0, 0, 0});
    // An element size of 3 is refused before anything is read, which is why the next call still
    // finds all four bytes. A count of 0 succeeds whatever the size, even at the end of the
    // stream.
    EXPECT_EQ(getmany_checked(vals, 3, 1, f), 0);
    EXPECT_EQ(getmany_checked(vals, 4, 1, f), 1);
    EXPECT_EQ(getmany_checked(vals, 3, 0, f), 1);
    fclose(f);
}

// The checked forms of the dynint, short-string and sparse readers: every cut or damaged stream
// is an error the caller sees, whole streams read as the plain readers read them.
TEST(EncodeTest, CheckedDynintsStringsAndSparseArrays) {
    struct dyncase {
        Bytes in;
        int ok;
        std::int32_t v;
    };
    const dyncase dyns[] = {
        {{0x05}, 1, 5},
        {{0xFF}, 1, -1},
        {{0x81, 0x2C, 0x01}, 1, 300},
        {{0x80, 0xA0, 0x86, 0x01, 0x00}, 1, 100000},
        {{}, 0, 0},
        {{0x81, 0x2C}, 0, 0},
        {{0x80, 0xA0, 0x86, 0x01}, 0, 0},
    };
    for (const dyncase& c : dyns) {
        FILE* f = reading(c.in);
        // 77 shows that a failed read stores 0 instead of leaving the old value. Only the return
        // value separates a stored -1 from a stream that ended.
        std::int32_t v = 77;
        EXPECT_EQ(getdynint_checked(&v, f), c.ok) << c.in.size();
        EXPECT_EQ(v, c.v) << c.in.size();
        fclose(f);
    }

    char dst[5];
    struct strcase {
        Bytes in;
        std::int32_t max;
        int ok;
        const char* got;
        int next;  // the byte after the string, EOF when none
    };
    // The 42 after the string shows where each read stops: a successful read leaves it as the next
    // byte, even when the text was cut.
    Bytes longer = written([](FILE* f) {
        putstring("abcdefgh", f);
        putbyte(42, f);
    });
    Bytes cut = written([](FILE* f) { putstring("abc", f); });
    cut.pop_back();
    const strcase strs[] = {
        {longer, 5, 1, "abcd", 42},                           // cut to max - 1 and read to its end, as getnstring does
        {longer, 1, 1, "", 42},     {cut, 5, 0, "abc", EOF},  // the stream ends inside the string
        {{}, 5, 0, "", EOF},        {longer, 0, 0, "old", 0xA7 ^ 'a'},  // no room at all: nothing read or stored
    };
    for (const strcase& c : strs) {
        FILE* f = reading(c.in);
        strcpy(dst, "old");
        EXPECT_EQ(getnstring_checked(dst, f, c.max), c.ok) << c.got;
        EXPECT_STREQ(dst, c.got);
        EXPECT_EQ(fgetc(f), c.next) << c.got;
        fclose(f);
    }

    struct sparsecase {
        const char* why;
        Bytes in;
        int ok;
        std::int32_t a[3];  // the array afterwards, from {7, 7, 7}
    };
    // Pairs before the damage stay stored, the damaged one is not. An index outside the array or
    // out of order is an error here, while the plain reader skips over the first kind.
    const sparsecase sparse[] = {
        {"whole", {0x00, 0x05, 0x02, 0x81, 0x2C, 0x01, 0xFF}, 1, {5, 7, 300}},
        {"empty array", {0xFF}, 1, {7, 7, 7}},
        {"no terminator", {0x00, 0x05}, 0, {5, 7, 7}},
        {"value cut off", {0x00, 0x81, 0x2C}, 0, {7, 7, 7}},
        {"index past the array", {0x03, 0x01, 0xFF}, 0, {7, 7, 7}},
        {"negative index", {0x82, 0x01, 0xFF}, 0, {7, 7, 7}},
        {"indexes out of order", {0x01, 0x01, 0x00, 0x02, 0xFF}, 0, {7, 1, 7}},
        {"nothing", {}, 0, {7, 7, 7}},
    };
    for (const sparsecase& c : sparse) {
        std::int32_t ints[3] = {7, 7, 7};
        FILE* f = reading(c.in);
        EXPECT_EQ(getsparseints_checked(ints, 3, f), c.ok) << c.why;
        fclose(f);
        EXPECT_EQ(std::vector<std::int32_t>(ints, ints + 3), std::vector<std::int32_t>(c.a, c.a + 3)) << c.why;
        // Shorts use the same stream layout as ints, since the values are dynints in both, so the
        // same cases serve.
        std::int16_t shorts[3] = {7, 7, 7};
        f = reading(c.in);
        EXPECT_EQ(getsparseshorts_checked(shorts, 3, f), c.ok) << c.why;
        fclose(f);
        EXPECT_EQ(shorts[2], static_cast<std::int16_t>(c.a[2])) << c.why;
    }
    // The byte form takes one raw byte per value.
    const std::int8_t bytes[3] = {0, -5, 9};
    Bytes bb = written([&](FILE* f) { putsparsebytes(bytes, 3, f); });
    std::int8_t back[3] = {1, 1, 1};
    FILE* f = reading(bb);
    EXPECT_EQ(getsparsebytes_checked(back, 3, f), 1);
    fclose(f);
    // The zero at index 0 was never written, so that element keeps its 1.
    EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>({1, -5, 9}));
    bb.pop_back();
    bb.pop_back();  // the terminator and the last value
    f = reading(bb);
    // What is left ends with index 2 and no value.
    EXPECT_EQ(getsparsebytes_checked(back, 3, f), 0);
    fclose(f);
}

TEST(EncodeTest, ElementArrays) {
    std::int16_t s[] = {1, -2};
    std::int64_t l[] = {-1};
    unsigned char raw[] = {9, 8, 7};
    Bytes b = written([&](FILE* f) {
        putmany(s, 2, 2, f);
        putmany(l, 8, 1, f);
        putmany(raw, 1, 3, f);
        // A count of 0 writes nothing and does not reach the size check, although 3 is not a valid
        // element size.
        putmany(raw, 3, 0, f);
    });
    EXPECT_EQ(b, (Bytes{1, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 9, 8, 7}));
    std::int16_t s2[2];
    std::int64_t l2[1];
    unsigned char raw2[4] = {1, 1, 1, 1};
    FILE* f = reading(b);
    getmany(s2, 2, 2, f);
    getmany(l2, 8, 1, f);
    getmany(raw2, 1, 4, f);
    fclose(f);
    EXPECT_EQ(s2[1], -2);
    EXPECT_EQ(l2[0], -1);
    EXPECT_EQ(raw2[2], 7);
    EXPECT_EQ(raw2[3], 0) << "an element past the end becomes 0";
}

TEST(EncodeDeathTest, ProgramFileErrorsAreFatal) {
    char dst[GETSTRING_MAX];
    // The statement runs in a child process, so the fatal exit does not end the test program. The
    // single character has no terminator, so the stream ends inside the string.
    EXPECT_DEATH(
        {
            FILE* f = reading({'a' ^ STRING_SCRAMBLE});
            getstring(dst, f);
        },
        "getstring failed");
    EXPECT_DEATH(
        {
            FILE* f = reading({});
            getnstring(dst, f, 5);
        },
        "getstring failed");
    EXPECT_DEATH(
        {
            std::string s(10000, 'x');
            FILE* f = tmpfile();
            putstring(s.c_str(), f);
        },
        "put_string: string too long");
    EXPECT_DEATH(
        {
            Bytes b(10000, 'x' ^ STRING_SCRAMBLE);
            FILE* f = reading(b);
            getstring(dst, f);
        },
        "get_string: string too long");
    EXPECT_DEATH(getmany(dst, 3, 1, tmpfile()), "getmany: bad size");
    EXPECT_DEATH(putmany(dst, 5, 1, tmpfile()), "putmany: bad size");
    // With a count of 0 neither the bad size nor the null stream matters.
    getmany(dst, 3, 0, nullptr);
}

TEST(EncodeTest, InMemoryOrders) {
    unsigned char b[4] = {0x12, 0x34, 0x56, 0x78};
    // The pc forms take the low byte first, the falc forms the high byte first, whatever the byte
    // order of the machine.
    EXPECT_EQ(pcword(b), 0x3412u);
    EXPECT_EQ(pclongword(b), 0x78563412u);
    EXPECT_EQ(falcword(b), 0x1234u);
    EXPECT_EQ(falclongword(b), 0x12345678u);
    unsigned char o[4];
    putpclongword(0xAABBCCDD, o);
    EXPECT_EQ(o[0], 0xDD);
    putfalclongword(0xAABBCCDD, o);
    EXPECT_EQ(o[0], 0xAA);
    putpcword(0x0102, o);
    EXPECT_EQ(o[0], 0x02);
    putfalcword(0x0102, o);
    EXPECT_EQ(o[0], 0x01);
    EXPECT_EQ(byteswap(0x12FF), static_cast<std::int16_t>(0xFF12));
    // The result is a signed 16-bit number: 0x0180 swaps to 0x8001, which is -32767.
    EXPECT_EQ(byteswap(0x0180), -32767);
    // These expectations hold on a little-endian machine, where the pc forms leave a number as it
    // is and the falc forms swap it.
    if (!short_bigendian) {
        EXPECT_EQ(pcshort(0xFFFE), -2);
        EXPECT_EQ(pcint(0x01020304), 0x01020304);
        EXPECT_EQ(falcshort(0x0180), -32767);
        EXPECT_EQ(falcint(0x01020304), 0x04030201);
    }
}

}  // namespace
