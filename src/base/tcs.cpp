// TCS sprite archives: directory reads, decoding to RGBA, pixel access, tags and export.
#include "base/tcs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/image.h"
#include "base/rgba.h"
#include "base/short.h"
#include "base/paths.h"

namespace {

using std::int32_t;
using std::int64_t;
using std::uint16_t;
using std::uint32_t;
using std::uint8_t;

// Reads sprite archives held whole in memory: a big-endian header, a directory of fixed-size
// records and, per sprite, an unpacked block of 16-bit pixels, a packed block of runs, or both.
// CheckMirkFile has to pass a buffer first, because the other functions get no length and follow
// its counts and offsets as they stand. Drawing goes from the directory record through one of two
// block decoders into RGBA. Pixel queries read unpacked words directly and otherwise decode the
// packed block, in two cases through a cache that outlives the call. Writing changes unpacked
// blocks in place.
inline uint32_t be16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }
inline uint32_t be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
inline const uint8_t* bytes(const void* p) { return static_cast<const uint8_t*>(p); }

inline int32_t count(const uint8_t* t) { return static_cast<int32_t>(be16(t + 4)); }
inline int32_t version(const uint8_t* t) { return static_cast<int32_t>(be16(t + 6)); }
// Version 1 has a 10-byte header and 10-byte records, later versions 12 and 12, so record 3 of a
// version 2 archive starts at 12 + 36 = 48. Passing the sprite count gives the end of the
// directory, which CheckMirkFile uses.
inline int64_t entryoffs(const uint8_t* t, int32_t nr) {
    return version(t) < 2 ? 10 + 10 * static_cast<int64_t>(nr) : 12 + 12 * static_cast<int64_t>(nr);
}
// The tag table directly follows the directory. The formula assumes 12-byte records, so callers
// test for version 3 before using it.
inline int64_t tagtable(const uint8_t* t) { return 12 + 12 * static_cast<int64_t>(count(t)); }

// A directory record in host form. unp and pk are byte offsets from the start of the archive; 0
// means the sprite has no such block.
struct entry {
    int32_t w, h, flags;
    uint32_t unp, pk;
};

entry readentry(const uint8_t* t, int32_t nr) {
    const uint8_t* e = t + entryoffs(t, nr);
    entry r{};
    // A size byte cannot hold 256, so 0 stands for it. Width and height are therefore 1 .. 256,
    // and a decoded image takes at most 256 x 256 x 4 = 262144 bytes, which keeps the int32
    // products below from overflowing.
    r.w = e[0] ? e[0] : 256;
    r.h = e[1] ? e[1] : 256;
    if (version(t) < 2) {
        r.unp = be32(e + 2);
        r.pk = be32(e + 6);
    } else {
        r.flags = static_cast<int32_t>(be16(e + 2));
        r.unp = be32(e + 4);
        r.pk = be32(e + 8);
    }
    return r;
}

// Word 0 is fully transparent, TCS_SHADOW is black at half alpha, and the rest are opaque RGB565.
// The low bits are left at zero, not filled: 0xFFFF becomes 248, 252, 248.
inline void c16rgba(uint32_t c, uint8_t* q) {
    if (c == 0) {
        memset(q, 0, 4);
    } else if (c == TCS_SHADOW) {
        q[0] = q[1] = q[2] = 0;
        q[3] = 128;
    } else {
        q[0] = static_cast<uint8_t>((c >> 8) & 0xF8);
        q[1] = static_cast<uint8_t>((c >> 3) & 0xFC);
        q[2] = static_cast<uint8_t>((c << 3) & 0xF8);
        q[3] = 255;
    }
}

// Inverse of c16rgba for opaque pixels: 248, 252, 248 gives 0xFFFF again. Alpha plays no part, so
// a caller that cares about transparency tests it first.
inline int32_t rgba16(const uint8_t* q) {
    return static_cast<int32_t>((q[2] >> 3) | ((q[1] << 3) & 0x7E0) | ((q[0] << 8) & 0xF800));
}

// The header checks of the single-sprite operations, with each operation's own messages.
struct checkmsgs {
    const char* spradr;
    const char* header;
    const char* ant;
    const char* sprnr;    // may take (nr, count)
    const char* filever;  // null: version 1 allowed
    // True compares all three magic letters, false only the first.
    bool fullmagic;
};

constexpr checkmsgs dss_msgs{
    "dss: bad spradr", "dss: bad sprite header", "dss: bad ant", "dss: bad sprnr", nullptr, true};
constexpr checkmsgs gsp_msgs{"GSP: bad spradr",      "GSP: bad sprite header", "GSP: bad ant",
                             "GSP: bad sprnr %d/%d", "GSP: use filever. 2",    false};
constexpr checkmsgs psp_msgs{"PSP: bad spradr",      "PSP: bad sprite header", "GSP: bad ant",
                             "GSP: bad sprnr %d/%d", "GSP: use filever. 2",    false};
constexpr checkmsgs isb_msgs{"ISB: bad spradr", "ISB: bad sprite header", "ISB: bad ant",
                             "ISB: bad sprnr",  "ISB: use filever. 2",    false};

// Returns the archive as bytes once the tests pass. Their order matters: null is ruled out before
// the header is read, and the count is bounded before nr is compared with it.
const uint8_t* checksprite(const void* trs, int32_t nr, const checkmsgs& m) {
    const uint8_t* t = bytes(trs);
    if (!t) bug(m.spradr);
    if (t[0] != 'T' || (m.fullmagic && (t[1] != 'C' || t[2] != 'S'))) bug(m.header);
    int32_t n = count(t);
    if (n > TCS_MAXSPRITES) bug(m.ant);
    if (nr < 0 || nr >= n) bugv(m.sprnr, nr, n);
    if (m.filever && version(t) < 2) bug(m.filever);
    return t;
}

// One decoded copy of the last packed sprite a reader looked at, keyed by the archive's heap
// block number and the sprite number: an archive freed and another loaded at the same address is
// another block. A buffer that is not a heap block is decoded afresh on every call.
struct decodecache {
    std::uint64_t id = 0;
    int32_t nr = -1, w = 0, h = 0;
    myblock img;

    const uint8_t* get(const void* archive, int32_t n, const entry& e) {
        std::uint64_t aid = myblockid(archive);
        if (aid == 0 || aid != id || n != nr || !img.p) {
            // The old image has to be released here, since the next line overwrites the pointer.
            img.reset();
            img.p = mymalloc(e.w * e.h * 4);
            DrawMirkRGBABlockPacked(bytes(archive) + e.pk, img.as<uint8_t>(), e.w, e.h);
            id = aid;
            nr = n;
            w = e.w;
            h = e.h;
        }
        return img.as<uint8_t>();
    }
};

// One cache each for GetMirkPix and GetMirkPixels, so alternating between the two on different
// sprites does not decode again each time. Writes cannot make them stale: both are consulted only
// for sprites without an unpacked block, and PutMirkPix refuses those.
decodecache pixcache, pixelscache;  // main thread only, as the sprite store is

inline int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Counts visible pixels of a rectangle, both bounds already clamped into the sprite.
int32_t visiblepixels(const uint8_t* t, const entry& e, const uint8_t* decoded, int32_t x0, int32_t y0, int32_t x1,
                      int32_t y1) {
    int32_t n = 0;
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++) {
            // A null decoded image selects the unpacked words of the archive, where any nonzero
            // word counts.
            if (!decoded) {
                n += be16(t + e.unp + 2 * (static_cast<int64_t>(y) * e.w + x)) != 0;
            } else {
                const uint8_t* q = decoded + (static_cast<int64_t>(y) * e.w + x) * 4;
                n += (q[0] | q[1] | q[2]) != 0;
            }
        }
    return n;
}

// Returns false so that a check can log and leave in one statement. The text is a format that may
// use up to two integers.
bool fail(const char* why, int32_t a = 0, int32_t b = 0) {
    char msg[200];
    snprintf(msg, sizeof msg, why, a, b);
    Dbg_printf0("tcs: damaged archive: %s\n", msg);
    return false;
}

// Walks a packed block at offs inside an archive of len bytes; false when it leaves the archive.
bool checkpacked(const uint8_t* t, int64_t len, int64_t offs, int32_t nr) {
    if (offs + 2 > len) return fail("sprite %d: packed block past the end", nr);
    // The run count is stored less one, so 0 means one run and there is no empty block.
    int64_t runs = be16(t + offs) + 1;
    int64_t p = offs + 2;
    for (int64_t i = 0; i < runs; i++) {
        if (p + 4 > len) return fail("sprite %d: packed run past the end", nr);
        uint32_t c = be16(t + p + 2);
        p += 4;
        // The pixel count is also stored less one: 2 means three pixels, 6 bytes. 65535 marks a
        // run that only moves the position and carries no pixels. The 64-bit position cannot
        // overflow before the test that follows.
        if (c != 65535) p += 2 * (static_cast<int64_t>(c) + 1);
        if (p > len) return fail("sprite %d: packed pixels past the end", nr);
    }
    return true;
}

// Runs a program with arguments, without a shell; true when it exits with status 0.
bool runprogram(const char* prog, const char* a1, const char* a2) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execlp(prog, prog, a1, a2, static_cast<char*>(nullptr));
        // Reached only when the program could not be started. _exit leaves the parent's buffered
        // output, copied by fork, unwritten; the nonzero status makes the parent report failure.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait; trying again keeps the child from being left uncollected.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compares the last four characters without regard to case. The casts are needed because tolower
// is undefined for negative char values.
bool endsinpng(const char* path) {
    size_t n = strlen(path);
    if (n < 4) return false;
    const char* e = path + n - 4;
    return e[0] == '.' && tolower(static_cast<unsigned char>(e[1])) == 'p' &&
           tolower(static_cast<unsigned char>(e[2])) == 'n' && tolower(static_cast<unsigned char>(e[3])) == 'g';
}

}  // namespace

// Returns 1 when the buffer can be walked by the other functions, 0 after logging the first
// problem. The tests build on each other: ten bytes cover the count and version, those give the
// directory's end, and only then are records read.
int CheckMirkFile(const void* trs, int32_t len) {
    const uint8_t* t = bytes(trs);
    if (!t || len < 10) return fail("shorter than a header");
    if (memcmp(t, "TCS", 3) != 0) return fail("no TCS magic");
    int32_t n = count(t), v = version(t);
    if (n > TCS_MAXSPRITES) return fail("%d sprites", n);
    if (v < 1 || v > 3) return fail("version %d", v);
    if (entryoffs(t, n) > len) return fail("directory of %d sprites past the end", n);
    // The data area starts after the directory and, in version 3, after the tag table: a block
    // there cannot overlap the records the readers walk (PutMirkPix writes into unpacked blocks).
    int64_t data = entryoffs(t, n);
    if (v >= 3) {
        // A tag is a 32-bit sprite number followed by a zero-terminated name; a negative number
        // ends the table. MirkTag and MirkTagByNbr rely on both the terminator and the end mark
        // being present.
        for (int64_t p = tagtable(t);;) {
            if (p + 4 > len) return fail("tag table past the end");
            int32_t nr = static_cast<int32_t>(be32(t + p));
            p += 4;
            if (nr < 0) {
                data = p;
                break;
            }
            // The search is limited to the bytes left, where strlen could run past the buffer.
            const void* z = memchr(t + p, 0, static_cast<size_t>(len - p));
            if (!z) return fail("tag name past the end");
            p = static_cast<const uint8_t*>(z) - t + 1;
        }
    }
    for (int32_t i = 0; i < n; i++) {
        entry e = readentry(t, i);
        if (e.unp && e.unp < data) return fail("sprite %d: unpacked block inside the header or tables", i);
        // Two bytes a pixel: a 64 x 32 sprite needs 4096 bytes from its offset. A sprite with
        // neither block passes, so the readers handle that case themselves.
        if (e.unp && e.unp + 2 * static_cast<int64_t>(e.w) * e.h > len)
            return fail("sprite %d: unpacked block past the end", i);
        if (e.pk && e.pk < data) return fail("sprite %d: packed block inside the header or tables", i);
        if (e.pk && !checkpacked(t, len, e.pk, i)) return false;
    }
    return 1;
}

int32_t SprFileSize(const void* trs) {
    const uint8_t* t = bytes(trs);
    if (!t) bug("sfs: bad spradr");
    if (memcmp(t, "TCS", 3) != 0) bug("sfs: bad sprite header");
    return count(t);
}

int32_t SprSpec(const void* trs, int32_t nr) {
    const uint8_t* t = bytes(trs);
    return version(t) < 2 ? 0 : readentry(t, nr).flags;
}

// Neither this nor SprHeight checks its arguments: the archive must be loaded and nr must lie in 0
// .. count - 1.
int32_t SprWidth(const void* trs, int32_t nr) { return readentry(bytes(trs), nr).w; }
int32_t SprHeight(const void* trs, int32_t nr) { return readentry(bytes(trs), nr).h; }

// Returns 0 for a null archive or a number out of range, with both offsets zeroed but the size and
// flags untouched. Version 1 has no flags, so there *flags keeps the caller's value and should be
// preset.
int32_t SprMetadata(const void* trs, int32_t nr, int32_t* w, int32_t* h, int32_t* flags, uint32_t* unpacked,
                    uint32_t* packed) {
    *unpacked = 0;
    *packed = 0;
    const uint8_t* t = bytes(trs);
    if (!t || nr < 0 || nr >= count(t)) return 0;
    entry e = readentry(t, nr);
    *w = e.w;
    *h = e.h;
    *unpacked = e.unp;
    *packed = e.pk;
    if (version(t) >= 2) *flags = e.flags;
    return 1;
}

// Copies the top left part that fits. Source rows stay w pixels apart even when fewer columns are
// copied, and destination pixels beyond the block keep their contents, unlike in the packed
// decoder.
void DrawMirkRGBABlockUnpacked(const void* block, uint8_t* dst, int32_t dstw, int32_t dsth, int32_t w, int32_t h) {
    const uint8_t* p = bytes(block);
    int32_t rows = h < dsth ? h : dsth;
    int32_t cols = w < dstw ? w : dstw;
    for (int32_t y = 0; y < rows; y++) {
        const uint8_t* s = p + 2 * static_cast<int64_t>(y) * w;
        uint8_t* d = dst + static_cast<int64_t>(y) * dstw * 4;
        for (int32_t x = 0; x < cols; x++) c16rgba(be16(s + 2 * x), d + 4 * x);
    }
}

void DrawMirkRGBABlockPacked(const void* block, uint8_t* dst, int32_t dstw, int32_t dsth) {
    const uint8_t* p = bytes(block);
    // Runs store only the pixels they cover, so the gaps between them have to be cleared
    // beforehand.
    memset(dst, 0, static_cast<size_t>(dstw > 0 && dsth > 0 ? static_cast<int64_t>(dstw) * dsth * 4 : 0));
    int32_t runs = static_cast<int32_t>(be16(p)) + 1;
    p += 2;
    int32_t col = 0, row = 0;
    for (int32_t i = 0; i < runs; i++) {
        // The skip is a byte distance on a raster TCS_RASTER pixels wide, halved to pixels.
        // Rounding to the nearest row lets it also point left: with a raster of 1000, a skip of
        // 998 pixels gives k = 1 and a column change of -2, one row down and two to the left.
        int32_t d = static_cast<int32_t>(be16(p)) / 2;
        int32_t k = (d + TCS_RASTER / 2) / TCS_RASTER;  // d >= 0, so this is the floor
        row += k;
        col += d - TCS_RASTER * k;
        uint32_t c = be16(p + 2);
        p += 4;
        if (c == 65535) continue;
        int32_t n = static_cast<int32_t>(c) + 1;
        if (row >= 0 && row < dsth) {
            // Clips the run to the destination while keeping source and target in step: with col =
            // -2, n = 5 and a wide enough image, columns 0 .. 2 take pixels 2 .. 4 of the run.
            int32_t x0 = col < 0 ? 0 : col;
            int32_t x1 = col + n < dstw ? col + n : dstw;
            uint8_t* drow = dst + static_cast<int64_t>(row) * dstw * 4;
            for (int32_t x = x0; x < x1; x++) c16rgba(be16(p + 2 * (x - col)), drow + 4 * x);
        }
        // Done for clipped rows too: the next skip counts from the end of this run, and its header
        // follows these pixels.
        col += n;
        p += 2 * n;
    }
}

// Prefers the unpacked block when both exist, so changes made by PutMirkPix show up.
void DrawMirkRGBA(const void* trs, int32_t nr, uint8_t* dst, int32_t dstw, int32_t dsth) {
    const uint8_t* t = checksprite(trs, nr, dss_msgs);
    entry e = readentry(t, nr);
    if (e.unp)
        DrawMirkRGBABlockUnpacked(t + e.unp, dst, dstw, dsth, e.w, e.h);
    else if (e.pk)
        DrawMirkRGBABlockPacked(t + e.pk, dst, dstw, dsth);
    else
        bug("dss: no data");
}

// Decodes at stored size into a private image, applies the alpha mode there, and only then scales
// it into the w x h rectangle at dx, dy, so the archive itself is never altered.
void DrawMirkRGBA2(const void* trs, int32_t nr, uint8_t* dst, int32_t dstw, int32_t dsth, int32_t dx, int32_t dy,
                   int32_t w, int32_t h, int32_t alphamode, int32_t multisample) {
    const uint8_t* t = checksprite(trs, nr, dss_msgs);
    entry e = readentry(t, nr);
    myblock img(mymalloc(e.w * e.h * 4));
    memset(img.p, 0, static_cast<size_t>(e.w) * e.h * 4);
    DrawMirkRGBA(trs, nr, img.as<uint8_t>(), e.w, e.h);
    // Mode 4 needs no change to the image, yet it still sets the nonzero-alpha flag passed to the
    // final copy, which mode 0 does not.
    if (alphamode != 0 && alphamode != 4) alphaeffects(img.as<uint8_t>(), e.w, e.h, alphamode);
    int32_t sw = e.w, sh = e.h;
    // When the target is wider than the sprite, the source is doubled first, which takes four
    // times the pixels. The doubled sizes must then be used in the copy.
    if (multisample > 1 && e.w < w) {
        myblock big(mymalloc(4 * e.w * e.h * 4));
        ZoomUp32Copy(img.as<uint8_t>(), e.w, e.h, big.as<uint8_t>(), 1);
        img = std::move(big);
        sw *= 2;
        sh *= 2;
    }
    CopyRGBAMultisample(img.as<uint8_t>(), sw, sh, 0, 0, sw, sh, dst, dstw, dsth, dx, dy, w, h, alphamode != 0,
                        multisample);
}

// Returns an RGB565 word. Coordinates outside the sprite are clamped and give the nearest edge
// pixel. A packed sprite is decoded once and then served from pixcache while the same one is asked
// for.
int32_t GetMirkPix(const void* trs, int32_t nr, int32_t x, int32_t y) {
    const uint8_t* t = checksprite(trs, nr, gsp_msgs);
    entry e = readentry(t, nr);
    x = clampi(x, 0, e.w - 1);
    y = clampi(y, 0, e.h - 1);
    if (e.unp) return static_cast<int32_t>(be16(t + e.unp + 2 * (static_cast<int64_t>(y) * e.w + x)));
    if (!e.pk) {
        Dbg_printf("sprnr %d (uoff 0x%x, poff 0x%x\n", nr, 0, 0);
        bug("GSP: need unpacked data");
    }
    const uint8_t* img = pixcache.get(trs, nr, e);
    return rgba16(img + (static_cast<int64_t>(y) * e.w + x) * 4);
}

// Writes the low 16 bits of c into the caller's archive. Coordinates are clamped, so a position
// outside changes an edge pixel. A packed block of the same sprite is not updated.
void PutMirkPix(void* trs, int32_t nr, int32_t x, int32_t y, int32_t c) {
    const uint8_t* t = checksprite(trs, nr, psp_msgs);
    entry e = readentry(t, nr);
    if (!e.unp) bug("PSP: need unpacked data");
    x = clampi(x, 0, e.w - 1);
    y = clampi(y, 0, e.h - 1);
    putfalcword(static_cast<uint32_t>(c) & 0xFFFF, static_cast<uint8_t*>(trs) + e.unp + 2 * (y * e.w + x));
}

// Counts visible pixels with both corners included. Clamping moves a rectangle that lies outside
// onto the edge: for width 32, columns 40 .. 50 become column 31 alone. Corners in the wrong order
// after clamping give 0.
int32_t GetMirkPixels(const void* trs, int32_t nr, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const uint8_t* t = checksprite(trs, nr, gsp_msgs);
    entry e = readentry(t, nr);
    x0 = clampi(x0, 0, e.w - 1);
    x1 = clampi(x1, 0, e.w - 1);
    y0 = clampi(y0, 0, e.h - 1);
    y1 = clampi(y1, 0, e.h - 1);
    if (e.unp) return visiblepixels(t, e, nullptr, x0, y0, x1, y1);
    if (!e.pk) return 0;
    return visiblepixels(t, e, pixelscache.get(trs, nr, e), x0, y0, x1, y1);
}

int32_t IsMirkBlank(const void* trs, int32_t nr) {
    const uint8_t* t = checksprite(trs, nr, isb_msgs);
    entry e = readentry(t, nr);
    if (e.unp) return visiblepixels(t, e, nullptr, 0, 0, e.w - 1, e.h - 1) == 0;
    // With no data at all the sprite counts as blank.
    if (!e.pk) return 1;
    // A temporary image instead of a cache, so a scan over many sprites does not push out the one
    // the pixel readers are using.
    myblock img(mymalloc(e.w * e.h * 4));
    DrawMirkRGBABlockPacked(t + e.pk, img.as<uint8_t>(), e.w, e.h);
    return visiblepixels(t, e, img.as<uint8_t>(), 0, 0, e.w - 1, e.h - 1) == 0;
}

// Walks the tags in order and returns the sprite number of the first exact, case-sensitive match;
// -1 when none matches or the version has no tags.
int32_t MirkTag(const void* trs, const char* name) {
    if (!trs || !name) bug("ST: null");
    const uint8_t* t = bytes(trs);
    if (version(t) < 3) return -1;
    for (const uint8_t* p = t + tagtable(t);;) {
        int32_t nr = static_cast<int32_t>(be32(p));
        if (nr < 0) return -1;
        const char* s = reinterpret_cast<const char*>(p + 4);
        if (strcmp(s, name) == 0) return nr;
        // Number, name and final zero: a tag named "abc" takes 4 + 3 + 1 = 8 bytes.
        p += 4 + strlen(s) + 1;
    }
}

// Counts tags from 1. A smaller n gives 0, while one past the last tag gives -1, because the end
// mark is tested before the position.
int32_t MirkTagByNbr(const void* trs, int32_t n) {
    if (!trs) bug("STBN: null");
    if (n < 1) return 0;
    const uint8_t* t = bytes(trs);
    if (version(t) < 3) return -1;
    const uint8_t* p = t + tagtable(t);
    for (int32_t i = 1;; i++) {
        int32_t nr = static_cast<int32_t>(be32(p));
        if (nr < 0) return -1;
        if (i == n) return nr;
        p += 4 + strlen(reinterpret_cast<const char*>(p + 4)) + 1;
    }
}

// Overwrites a sprite's unpacked block from an RGBA image. The image should be no larger than the
// sprite, since PutMirkPix clamps and surplus columns or rows would land on its edge.
int32_t RGBA2Mirk(const uint8_t* rgba, int32_t w, int32_t h, void* trs, int32_t nr) {
    if (nr >= SprFileSize(trs)) bug("RGBA2S: sprnr too high");
    int32_t sw = 0, sh = 0, flags = 0;
    uint32_t unp = 0, pk = 0;
    if (!SprMetadata(trs, nr, &sw, &sh, &flags, &unp, &pk)) bug("RGBA2S: failed to get metadata");
    if (!unp) bug("RGBA2S: no unp");
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const uint8_t* q = rgba + (static_cast<int64_t>(y) * w + x) * 4;
            // Alpha 0 stores the transparent word whatever the colour bytes hold; other alpha
            // values are dropped.
            PutMirkPix(trs, nr, x, y, q[3] == 0 ? 0 : rgba16(q));
        }
    return 1;
}

// Renders the sprite centred on a canvas and writes it over the background colour r, g, b. A w or
// h of -1 keeps the sprite's own size. Returns -1 when the canvas is too large or cannot be
// allocated, else the result of the TGA writer.
int32_t Mirk2TGA(const void* trs, int32_t nr, const char* file, int32_t, int32_t w, int32_t h, int32_t r, int32_t g,
                 int32_t b) {
    const uint8_t* t = checksprite(trs, nr, dss_msgs);
    entry e = readentry(t, nr);
    int32_t W = e.w > w ? e.w : w, H = e.h > h ? e.h : h;
    const int64_t bytes = static_cast<int64_t>(W) * H * 4;
    if (bytes > INT32_MAX) return -1;
    myblock img(mynicemalloc(bytes > 0 ? static_cast<int32_t>(bytes) : 1));
    if (!img.p) return -1;
    uint8_t* p = img.as<uint8_t>();
    memset(p, 0, static_cast<size_t>(W) * H * 4);
    DrawMirkRGBA(trs, nr, p, W, H);
    // The decoder puts the sprite at the top left; half the spare room centres it. A sprite 30
    // wide on a canvas of 50 moves by 10.
    XScrollImage32(p, W, H, (W - e.w) / 2);
    YScrollImage32(p, W, H, (H - e.h) / 2);
    if (w != -1 && h != -1 && (W > w || H > h)) {
        // For a sprite larger than asked, the middle is moved to the top left before the size is
        // reduced: from 60 to 40 columns the shift is 10 to the left.
        if (W > w) XScrollImage32(p, W, H, -((W - w) / 2));
        if (H > h) YScrollImage32(p, W, H, -((H - h) / 2));
        ShrinkImage32(p, W, H, w, h);
        W = w;
        H = h;
    }
    const int32_t bg[3] = {r, g, b};
    for (int64_t i = 0, n = static_cast<int64_t>(W) * H; i < n; i++) {
        uint8_t* q = p + 4 * i;
        int32_t a = q[3];
        if (a == 255) continue;
        // Mixes by alpha in integers: a black pixel of alpha 128 over 255 gives 127 x 255 / 255 =
        // 127. The alpha byte itself stays as it was.
        for (int c = 0; c < 3; c++) q[c] = static_cast<uint8_t>(((255 - a) * bg[c] + a * q[c]) / 255);
    }
    return rgba32_2_tgafile(p, W, H, file);
}

// Returns 1 on success and 0 otherwise. Paths not ending in .png are written directly as TGA; for
// PNG a temporary TGA is made in tempdir and handed to the external converter.
int32_t MirkExportFile(const void* trs, int32_t nr, const char* path, const char* tempdir) {
    if (!path || !path[0]) return 0;
    if (!endsinpng(path)) return Mirk2TGA(trs, nr, path, 0, -1, -1, 0, 0, 0) == 1;
    if (!tempdir || !tempdir[0] || !direxist2(tempdir)) {
        Dbg_printf0("ExportSprite: no temporary directory for %s\n", path);
        return 0;
    }
    char tmp[FILEPATH_SIZE + 32];
    snprintf(tmp, sizeof tmp, "%s/es_tmp_XXXXXX.tga", tempdir);
    // The 4 is the length of the ".tga" ending, which must stay behind the characters mkstemps
    // replaces. The call creates the file, so the name is taken at once.
    int fd = mkstemps(tmp, 4);
    if (fd < 0) {
        Dbg_printf0("ExportSprite: cannot make a temporary file in %s\n", tempdir);
        return 0;
    }
    // Only the name is needed from here on, as the TGA writer takes a path.
    close(fd);
    bool ok = Mirk2TGA(trs, nr, tmp, 0, -1, -1, 0, 0, 0) == 1 && runprogram("convert", tmp, path);
    // Runs after success and failure alike, so no temporary file stays behind.
    remove(tmp);
    if (!ok) Dbg_printf0("ExportSprite: could not write %s\n", path);
    return ok ? 1 : 0;
}

// Packs channels of 0 .. 255 into RGB565: 255, 255, 255 gives 31 | 2016 | 63488 = 65535. Larger
// inputs would spill into neighbouring channels.
int32_t rgb2c16(int32_t r, int32_t g, int32_t b) { return (b >> 3) | ((g << 3) & ~31) | ((r >> 3) << 11); }
