// Little-endian integers written byte by byte, scrambled strings, dynints, sparse arrays,
// fixed-point floats, element arrays and the in-memory byte order conversions.
#include <cstring>

#include "base/dbg.h"
#include "base/encode.h"
#include "base/short.h"

// Elements are one byte wide, so the result is the number of bytes that went out.
static int writebytes(const unsigned char* b, int n, FILE* f) { return static_cast<int>(fwrite(b, 1, n, f)); }

// Reads exactly n bytes; false on a short read.
static bool readbytes(unsigned char* b, int n, FILE* f) { return fread(b, 1, n, f) == static_cast<size_t>(n); }

// Only the low 8 bits are kept, so -1 and 255 write the same byte. Gives 1, or 0 when the write
// fails.
int putbyte(std::int32_t v, FILE* f) {
    unsigned char b = static_cast<unsigned char>(v);
    return writebytes(&b, 1, f);
}

// Low byte first: 0x1234 goes out as 34 12. The two bytes are one fwrite element, so success
// counts as 1, not 2; the wider writers below count the same way.
int putshort(std::int32_t v, FILE* f) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    return static_cast<int>(fwrite(b, 2, 1, f));
}

int putint(std::int32_t v, FILE* f) {
    unsigned char b[4];
    putpclongword(static_cast<std::uint32_t>(v), b);
    return static_cast<int>(fwrite(b, 4, 1, f));
}

// The low half goes before the high half, which together makes eight little-endian bytes.
int putint64(std::int64_t v, FILE* f) {
    unsigned char b[8];
    std::uint64_t u = static_cast<std::uint64_t>(v);
    putpclongword(static_cast<std::uint32_t>(u), b);
    putpclongword(static_cast<std::uint32_t>(u >> 32), b + 4);
    return static_cast<int>(fwrite(b, 8, 1, f));
}

// High byte first, the reverse of putshort: 0x1234 goes out as 12 34.
int putshort68k(std::int32_t v, FILE* f) {
    unsigned char b[2];
    putfalcword(static_cast<std::uint32_t>(v), b);
    return static_cast<int>(fwrite(b, 2, 1, f));
}

int putint68k(std::int32_t v, FILE* f) {
    unsigned char b[4];
    putfalclongword(static_cast<std::uint32_t>(v), b);
    return static_cast<int>(fwrite(b, 4, 1, f));
}

// Sign-extends, giving -128 to 127. A failed read gives 0, which the caller cannot tell from a
// stored 0.
int getbyte(FILE* f) {
    unsigned char b;
    if (!readbytes(&b, 1, f)) return 0;
    return static_cast<signed char>(b);
}

// Like getbyte, but a failed read gives -1. getdynint relies on this: at the end of the file it
// yields -1, the end mark of a sparse array, so getsparse stops instead of looping.
int getbyte2(FILE* f) {
    unsigned char b;
    if (!readbytes(&b, 1, f)) return -1;
    return static_cast<signed char>(b);
}

int getubyte(FILE* f) {
    unsigned char b;
    if (!readbytes(&b, 1, f)) return 0;
    return b;
}

// The cast to 16 bits restores the sign: bytes FF FF give -1 here and 65535 from getushort.
int getshort(FILE* f) {
    unsigned char b[2];
    if (!readbytes(b, 2, f)) return 0;
    return static_cast<std::int16_t>(pcword(b));
}

int getushort(FILE* f) {
    unsigned char b[2];
    if (!readbytes(b, 2, f)) return 0;
    return static_cast<int>(pcword(b));
}

std::int32_t getint(FILE* f) {
    unsigned char b[4];
    if (!readbytes(b, 4, f)) return 0;
    return static_cast<std::int32_t>(pclongword(b));
}

std::int64_t getint64(FILE* f) {
    unsigned char b[8];
    if (!readbytes(b, 8, f)) return 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(pclongword(b)) |
                                     (static_cast<std::uint64_t>(pclongword(b + 4)) << 32));
}

// Moves on from the current position without reading; a negative n moves back.
void getdummy(std::int32_t n, FILE* f) { fseek(f, n, SEEK_CUR); }

// Each character is XORed with STRING_SCRAMBLE. The text may have up to 9999 characters; the next
// one ends the program.
void putstring(const char* s, FILE* f) {
    int count = 0;
    for (const char* c = s; *c; c++) {
        putbyte(static_cast<unsigned char>(*c) ^ STRING_SCRAMBLE, f);
        if (++count > 9999) bug("put_string: string too long");
    }
    // The terminating 0 XORed with the scramble value is that value itself, so this byte marks the
    // end of the string in the file.
    if (putbyte(STRING_SCRAMBLE, f) != 1) bug("Can't write to file! Disc full??");
}

// The variant that reports instead of ending the program: text beyond 9999 characters is cut, and
// the result is 1 only if each write succeeded.
int putstring_checked(const char* s, FILE* f) {
    int ok = 1;
    for (int count = 0; s[count] && count < 9999; count++)
        if (putbyte(static_cast<unsigned char>(s[count]) ^ STRING_SCRAMBLE, f) != 1) ok = 0;
    // putbyte stands first so that the terminator is still written after an earlier failure; with
    // ok in front, && would skip it.
    return putbyte(STRING_SCRAMBLE, f) == 1 && ok;
}

// No size is passed, so dst must have room for the whole text and its terminator.
void getstring(char* dst, FILE* f) {
    int count = 0;
    for (;;) {
        int c = fgetc(f);
        // Tested while c is still an int: a stored byte FF is 255 here and is not mistaken for
        // EOF.
        if (c == EOF) bug("getstring failed");
        char ch = static_cast<char>(c ^ STRING_SCRAMBLE);
        dst[count] = ch;
        if (++count > 9999) bug("get_string: string too long");
        if (ch == 0) return;
    }
}

// Reads through to the terminator even when dst is full, so the file position ends up after the
// string. With max 4, "hello" is stored as "hel".
void getnstring(char* dst, FILE* f, std::int32_t max) {
    std::int32_t count = 0;
    for (;;) {
        int c = fgetc(f);
        if (c == EOF) bug("getstring failed");
        char ch = static_cast<char>(c ^ STRING_SCRAMBLE);
        if (ch == 0) break;
        // One place is kept for the terminator; count goes on past it, as it counts characters
        // read, not stored.
        if (count < max - 1) dst[count] = ch;
        count++;
    }
    // For "hello" and max 4, count is 5 and the 0 goes to dst[3]. With max below 1 nothing is
    // stored at all.
    if (max >= 1) dst[count < max - 1 ? count : max - 1] = 0;
}

// Text that does not fit is a failure here, not a cut: size 4 takes "abc", while "abcd" returns 0
// with "abc" in dst. The file position then lies inside the string, not after it.
int getstring_checked(char* dst, std::int32_t size, FILE* f) {
    if (size < 1) return 0;
    std::int32_t count = 0;
    dst[0] = 0;
    for (;;) {
        int c = fgetc(f);
        if (c == EOF) {
            dst[count] = 0;
            return 0;
        }
        char ch = static_cast<char>(c ^ STRING_SCRAMBLE);
        if (ch == 0) {
            dst[count] = 0;
            return 1;
        }
        if (count >= size - 1) {
            dst[count] = 0;
            return 0;
        }
        dst[count++] = ch;
    }
}

// Unlike getstring_checked, overlong text is cut and still counts as success, since the rest is
// read up to the terminator. Only a missing terminator, or max below 1, returns 0.
int getnstring_checked(char* dst, FILE* f, std::int32_t max) {
    if (max < 1) return 0;
    std::int32_t count = 0;
    for (;;) {
        int c = fgetc(f);
        if (c == EOF) {
            dst[count] = 0;
            return 0;
        }
        char ch = static_cast<char>(c ^ STRING_SCRAMBLE);
        if (ch == 0) {
            dst[count] = 0;
            return 1;
        }
        // count stops at max - 1, which keeps the closing dst[count] = 0 inside the buffer.
        if (count < max - 1) dst[count++] = ch;
    }
}

// Variable-length form; returns the bytes used. As single bytes, -128 and -127 would be 0x80 and
// 0x81, the marks of the longer forms, so the short range starts at -126. Thus 5 becomes 05, 300
// becomes 81 2C 01, and 100000 becomes 80 A0 86 01 00.
int dynintbytes(std::int32_t v, unsigned char out[5]) {
    if (v >= -126 && v <= 127) {
        out[0] = static_cast<unsigned char>(v);
        return 1;
    }
    if (v >= -32768 && v <= 32767) {
        out[0] = 0x81;
        putpcword(static_cast<std::uint32_t>(v), out + 1);
        return 3;
    }
    out[0] = 0x80;
    putpclongword(static_cast<std::uint32_t>(v), out + 1);
    return 5;
}

// Length of the whole dynint, head included, so a reader knows how many bytes must follow.
int dynintsize(unsigned char head) { return head == 0x80 ? 5 : head == 0x81 ? 3 : 1; }

// p must hold as many bytes as dynintsize gives for its head.
std::int32_t dynintvalue(const unsigned char* p) {
    if (p[0] == 0x80) return static_cast<std::int32_t>(pclongword(p + 1));
    if (p[0] == 0x81) return static_cast<std::int16_t>(pcword(p + 1));
    return static_cast<signed char>(p[0]);
}

int putdynint(std::int32_t v, FILE* f) {
    unsigned char b[5];
    const int n = dynintbytes(v, b);
    // Counts as the byte writers do: 1 for the head byte and 1 for the whole value after it.
    return writebytes(b, 1, f) + (n > 1 ? static_cast<int>(fwrite(b + 1, n - 1, 1, f)) : 0);
}

// The head arrives sign-extended: -127 is mark 0x81, and the remaining case, -128, is mark 0x80.
std::int32_t getdynint(FILE* f) {
    int b = getbyte2(f);
    if (b >= -126) return b;
    if (b == -127) return getshort(f);
    return getint(f);
}

// Tells a stored -1 from the end of the file, which getdynint cannot. On failure *v stays 0.
int getdynint_checked(std::int32_t* v, FILE* f) {
    *v = 0;
    unsigned char b[5];
    if (!readbytes(b, 1, f)) return 0;
    const int n = dynintsize(b[0]);
    if (n > 1 && !readbytes(b + 1, n - 1, f)) return 0;
    *v = dynintvalue(b);
    return 1;
}

// Writes an index and value pair for each non-zero element, then -1 as the end mark: {0, 5, 0, 7}
// becomes 1 5 3 7 -1. The result adds up the writers' counts, not bytes. With rawbyte a value
// takes exactly one byte, even -128 and -127, which need three as dynints.
template <typename T>
static int putsparse(const T* a, std::int32_t n, FILE* f, bool rawbyte) {
    int written = 0;
    for (std::int32_t i = 0; i < n; i++) {
        if (a[i] == 0) continue;
        written += putdynint(i, f);
        written += rawbyte ? putbyte(a[i], f) : putdynint(a[i], f);
    }
    return written + putdynint(-1, f);
}

int putsparseints(const std::int32_t* a, std::int32_t n, FILE* f) { return putsparse(a, n, f, false); }
int putsparseshorts(const std::int16_t* a, std::int32_t n, FILE* f) { return putsparse(a, n, f, false); }
int putsparsebytes(const std::int8_t* a, std::int32_t n, FILE* f) { return putsparse(a, n, f, true); }

// Elements that are not listed keep their old contents, so the caller clears the array beforehand
// if they are to be 0.
template <typename T>
static void getsparse(T* a, std::int32_t n, FILE* f, bool rawbyte) {
    for (;;) {
        std::int32_t i = getdynint(f);
        if (i == -1) return;
        if (i < 0) continue;
        std::int32_t v = rawbyte ? getbyte(f) : getdynint(f);
        // An index beyond the array is dropped only after its value has been read, which keeps the
        // following pairs in step.
        if (i < n) a[i] = static_cast<T>(v);
    }
}

// Strict form of getsparse. After a failure the elements stored so far remain in the array.
template <typename T>
static int getsparse_checked(T* a, std::int32_t n, FILE* f, bool rawbyte) {
    std::int32_t last = -1;
    for (;;) {
        std::int32_t i = 0, v = 0;
        if (!getdynint_checked(&i, f)) return 0;
        if (i == -1) return 1;
        // putsparse writes indices in rising order, so a repeated, falling or too large one means
        // damaged data. As last starts at -1, negative indices other than the end mark fail here
        // too.
        if (i <= last || i >= n) return 0;
        if (rawbyte) {
            // Read directly because getbyte would turn the end of the file into a valid 0.
            unsigned char b;
            if (!readbytes(&b, 1, f)) return 0;
            v = static_cast<signed char>(b);
        } else if (!getdynint_checked(&v, f)) {
            return 0;
        }
        a[i] = static_cast<T>(v);
        last = i;
    }
}

int getsparseints_checked(std::int32_t* a, std::int32_t n, FILE* f) { return getsparse_checked(a, n, f, false); }
int getsparseshorts_checked(std::int16_t* a, std::int32_t n, FILE* f) { return getsparse_checked(a, n, f, false); }
int getsparsebytes_checked(std::int8_t* a, std::int32_t n, FILE* f) { return getsparse_checked(a, n, f, true); }

void getsparseints(std::int32_t* a, std::int32_t n, FILE* f) { getsparse(a, n, f, false); }
void getsparseshorts(std::int16_t* a, std::int32_t n, FILE* f) { getsparse(a, n, f, false); }
void getsparsebytes(std::int8_t* a, std::int32_t n, FILE* f) { getsparse(a, n, f, true); }

// Values outside the 32-bit whole part (never stored by the program) are written as 0.
int putfloat(float x, FILE* f) {
    // A NaN fails both comparisons and so is written as 0 too. The upper bound is excluded because
    // 2^31 itself does not fit in 32 bits.
    bool fits = x > -2147483648.0f && x < 2147483648.0f;
    float scaled = x * 65536.0f;
    std::int64_t fixed = fits ? static_cast<std::int64_t>(scaled) : 0;
    // The 16 fraction bits go first, then the whole part: 2.25 is 147456 in 65536ths, whose low 16
    // bits are 16384, followed by 2.
    int n = putshort(static_cast<std::int32_t>(fixed & 0xFFFF), f);
    return n + putint(fits ? static_cast<std::int32_t>(x) : 0, f);
}

float getfloat(FILE* f) {
    // Two statements fix the order of the reads, which must match putfloat. 16384 and 2 give 2 +
    // 0.25.
    int frac = getushort(f);
    std::int32_t whole = getint(f);
    return static_cast<float>(whole + frac / 65536.0);
}

static bool goodsize(std::int32_t size) { return size == 1 || size == 2 || size == 4 || size == 8; }

// Returns elements written, not bytes. buf holds values in the machine's own order, as an array of
// the integer type of that size.
int putmany(const void* buf, std::int32_t size, std::int32_t count, FILE* f) {
    if (count <= 0) return 0;
    if (!goodsize(size)) bug("putmany: bad size");
    // Single bytes have no order to convert, so they go out in one call.
    if (size == 1) return static_cast<int>(fwrite(buf, 1, count, f));
    int n = 0;
    for (std::int32_t i = 0; i < count; i++) {
        if (size == 2)
            n += putshort(static_cast<const std::int16_t*>(buf)[i], f);
        else if (size == 4)
            n += putint(static_cast<const std::int32_t*>(buf)[i], f);
        else
            n += putint64(static_cast<const std::int64_t*>(buf)[i], f);
    }
    return n;
}

// Reads count elements; returns how many were read whole (the others become 0).
static std::int32_t readmany(void* buf, std::int32_t size, std::int32_t count, FILE* f) {
    std::int32_t got = 0;
    if (size == 1) {
        got = static_cast<std::int32_t>(fread(buf, 1, count, f));
        // Clears the part the file could not fill.
        memset(static_cast<char*>(buf) + got, 0, count - got);
        return got;
    }
    for (std::int32_t i = 0; i < count; i++) {
        // Room for the widest element. Both callers check size with goodsize first; a larger one
        // would overrun this buffer.
        unsigned char b[8];
        bool ok = readbytes(b, size, f);
        got += ok;
        if (size == 2)
            static_cast<std::int16_t*>(buf)[i] = ok ? static_cast<std::int16_t>(pcword(b)) : 0;
        else if (size == 4)
            static_cast<std::int32_t*>(buf)[i] = ok ? static_cast<std::int32_t>(pclongword(b)) : 0;
        else
            static_cast<std::int64_t*>(buf)[i] =
                ok ? static_cast<std::int64_t>(static_cast<std::uint64_t>(pclongword(b)) |
                                               (static_cast<std::uint64_t>(pclongword(b + 4)) << 32))
                   : 0;
    }
    return got;
}

// A short file is not reported: the missing elements just become 0.
void getmany(void* buf, std::int32_t size, std::int32_t count, FILE* f) {
    if (count <= 0) return;
    if (!goodsize(size)) bug("getmany: bad size");
    readmany(buf, size, count, f);
}

// Returns 1 only when all elements were read whole; a count of 0 or less succeeds without looking
// at size.
int getmany_checked(void* buf, std::int32_t size, std::int32_t count, FILE* f) {
    if (count <= 0) return 1;
    if (!goodsize(size)) return 0;
    return readmany(buf, size, count, f) == count;
}

// Built from single bytes, so neither the machine's byte order nor the alignment of p matters. The
// upper 16 bits are 0; callers that need a sign cast to 16 bits.
std::uint32_t pcword(const void* p) {
    auto* b = static_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8);
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t pclongword(const void* p) {
    auto* b = static_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// High byte first: 12 34 gives 0x1234, where pcword gives 0x3412.
std::uint32_t falcword(const void* p) {
    auto* b = static_cast<const unsigned char*>(p);
    return (static_cast<std::uint32_t>(b[0]) << 8) | static_cast<std::uint32_t>(b[1]);
}

std::uint32_t falclongword(const void* p) {
    auto* b = static_cast<const unsigned char*>(p);
    return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
           (static_cast<std::uint32_t>(b[2]) << 8) | static_cast<std::uint32_t>(b[3]);
}

void putpcword(std::uint32_t v, void* p) {
    auto* b = static_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
}

void putpclongword(std::uint32_t v, void* p) {
    auto* b = static_cast<unsigned char*>(p);
    for (int i = 0; i < 4; i++) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

void putfalcword(std::uint32_t v, void* p) {
    auto* b = static_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v >> 8);
    b[1] = static_cast<unsigned char>(v);
}

// The shifts run 24, 16, 8, 0, so the highest byte comes first.
void putfalclongword(std::uint32_t v, void* p) {
    auto* b = static_cast<unsigned char*>(p);
    for (int i = 0; i < 4; i++) b[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// 0x11223344 becomes 0x44332211.
static std::uint32_t swap32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// Swaps the low 16 bits only and sign-extends the result: 0x1280 becomes 0x8012, returned as
// -32750.
std::int32_t byteswap(std::int32_t v) {
    std::uint32_t u = static_cast<std::uint32_t>(v);
    return static_cast<std::int16_t>(((u & 0xFF) << 8) | ((u >> 8) & 0xFF));
}

// Swapping twice restores the value, so the same call converts to and from little-endian order.
// Both branches sign-extend from 16 bits.
std::int32_t pcshort(std::int32_t v) { return short_bigendian ? byteswap(v) : static_cast<std::int16_t>(v); }
std::int32_t pcint(std::int32_t v) {
    return short_bigendian ? static_cast<std::int32_t>(swap32(static_cast<std::uint32_t>(v))) : v;
}
// The mirror of pcshort for big-endian data: here the swap happens when short_bigendian is not
// set.
std::int32_t falcshort(std::int32_t v) { return short_bigendian ? static_cast<std::int16_t>(v) : byteswap(v); }
std::int32_t falcint(std::int32_t v) {
    return short_bigendian ? v : static_cast<std::int32_t>(swap32(static_cast<std::uint32_t>(v)));
}
