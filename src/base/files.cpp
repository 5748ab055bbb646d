// Files and paths over the C library: existence, path surgery, expansion of configured paths,
// whole-file loads into guarded blocks, saving through a temporary file, copying, directories.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dbg.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/textutil.h"

// Answers questions about paths and moves whole files between disk and memory. Sources are opened
// through openregular, so a directory, a FIFO or an oversized file counts as one that cannot be
// opened. The allocating loaders size a block with filelen2 or filelen, fill it with readinto and
// leave the byte count in LMlength, which a caller must read before the next such load on the same
// thread. Replacing a file goes through a safefile: open it, write to its stream, then either
// commit or abort.
thread_local std::int32_t LMlength = 0;

// Declares buf and ap in the calling function's own scope, so it can be used once per function. A
// longer result is cut to size - 1 characters.
#define FORMAT_PATH(buf, size, fmt)      \
    char buf[size];                      \
    va_list ap;                          \
    va_start(ap, fmt);                   \
    vsnprintf(buf, sizeof buf, fmt, ap); \
    va_end(ap)

FILE* openregularfile(const char* path, std::int64_t maxbytes) {
    // Opened without blocking, so that a FIFO or a device under a file's name is seen and refused
    // by the check below instead of stopping the program in the open.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that will be read even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (maxbytes >= 0 && st.st_size > maxbytes)) {
        close(fd);
        return nullptr;
    }
    // Non-blocking mode was wanted for the open alone; the stream handed out reads normally.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    // Until fdopen succeeds the descriptor belongs to this function; afterwards the caller's
    // fclose closes it too.
    if (!f) close(fd);
    return f;
}

// A directory opens on Linux and seeks to a huge "end" on ext4, which the whole-file loaders would
// take for its length: only regular files, of a size the 32-bit lengths can hold.
static FILE* openregular(const char* path) { return openregularfile(path, INT32_MAX - 1); }

int fileexist2(const char* path) {
    FILE* f = openregular(path);
    if (!f) return 0;
    fclose(f);
    return 1;
}

int fileexist(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_SHORT, fmt);
    return fileexist2(path);
}

// Compares against the names the directory really lists, so the exact-case form holds even on a
// file system that ignores case. Only the last path component is compared this way; the directory
// part must open as spelled.
static int existincase(const char* path, bool nocase) {
    char dir[PATH_SHORT], name[PATH_SHORT];
    stripfile(path, dir, sizeof dir);
    strippath(path, name, sizeof name);
    DIR* d = opendir(dir);
    if (!d) return 0;
    int found = 0;
    while (dirent* e = readdir(d)) {
        if (nocase ? strcasecmp(e->d_name, name) == 0 : strcmp(e->d_name, name) == 0) {
            found = 1;
            break;
        }
    }
    closedir(d);
    return found;
}

int fileexist_samecase(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_SHORT, fmt);
    return existincase(path, false);
}

int fileexist_nocase(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_SHORT, fmt);
    return existincase(path, true);
}

// A directory that exists but may not be read also gives 0, because opendir fails on it.
int direxist2(const char* path) {
    DIR* d = opendir(path);
    if (!d) return 0;
    closedir(d);
    return 1;
}

int direxist(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_SHORT, fmt);
    return direxist2(path);
}

// The result 0 stands for an empty file as well as for one that cannot be opened.
std::int32_t filelen2(const char* path) {
    FILE* f = openregular(path);
    if (!f) return 0;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fclose(f);
    if (n < 0) return 0;
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(n);
}

std::int32_t filelen(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_LONG, fmt);
    return filelen2(path);
}

static const char* lastseparator(const char* s) {
    const char* last = nullptr;
    for (; *s; s++) {
        if (isseparator(*s)) last = s;
    }
    return last;
}

void strippath(const char* path, char* dest, int n) {
    const char* sep = lastseparator(path);
    const char* from = sep ? sep + 1 : path;
    strncut(dest, n, from, strlen(from));
}

void stripfile(const char* path, char* dest, int n) {
    const char* sep = lastseparator(path);
    if (!sep) {
        // The result can be opened as a directory even for a bare file name, which existincase
        // relies on.
        strncut(dest, n, "./", 2);
        return;
    }
    strncut(dest, n, path, static_cast<size_t>(sep - path + 1));
}

// Scans backwards and stops at a separator, so a dot in a directory name is left alone:
// "maps.d/one" stays whole, while "maps.d/one.txt" becomes "maps.d/one".
void stripextension(char* s) {
    for (size_t i = strlen(s); i-- > 0;) {
        if (isseparator(s[i])) return;
        if (s[i] == '.') {
            s[i] = 0;
            return;
        }
    }
}

void striplastdir(char* s) {
    char* sep = const_cast<char*>(lastseparator(s));
    if (sep) *sep = 0;
}

int striptrailingstr(char* s, const char* tail) {
    size_t ls = strlen(s), lt = strlen(tail);
    if (lt == 0) return 0;
    // The length test must come before strcmp, or a tail longer than s would make the pointer
    // start before the string.
    if (ls == 0 || ls < lt || strcmp(s + ls - lt, tail) != 0) return 1;
    s[ls - lt] = 0;
    return 0;
}

// The dot is part of the result: "a.tar.gz" gives ".gz". The match functions below therefore need
// ext with its dot as well.
void getextension(const char* path, char* dest, int n) {
    if (n < 1) return;
    const char* dot = strrchr(path, '.');
    if (!dot) {
        dest[0] = 0;
        return;
    }
    strncut(dest, n, dot, strlen(dot));
}

int matchextension(const char* path, const char* ext) {
    const char* dot = strrchr(path, '.');
    return dot && strcmp(dot, ext) == 0;
}

int matchextension_nocase(const char* path, const char* ext) {
    const char* dot = strrchr(path, '.');
    return dot && strcasecmp(dot, ext) == 0;
}

// Replaces an existing extension instead of adding a second one: "map.txt" with ".dat" becomes
// "map.dat". No dot is inserted, so ext must bring its own.
void ensureextension(char* name, int n, const char* ext) {
    char e[PATH_SHORT];
    strncut(e, sizeof e, ext, strlen(ext));
    striptrailingjunk(name);
    striptrailingjunk(e);
    stripextension(name);
    size_t len = strlen(name);
    if (n < 1 || len >= static_cast<size_t>(n)) return;
    strncut(name + len, n - static_cast<int>(len), e, strlen(e));
}

int fileislocal(const char* path) {
    if (!path || !*path) return 0;
    if (path[0] == '/' || path[0] == '~' || path[0] == '\\') return 0;
    // Two dots in a row are refused anywhere, even inside a plain name such as "a..b".
    if (strstr(path, "..")) return 0;
    return 1;
}

void stripfirstword(char* s) {
    char* sp = strchr(s, ' ');
    if (sp)
        memmove(s, sp, strlen(sp) + 1);
    else
        s[0] = 0;
    stripjunk(s);
}

void nospace(char* s) {
    for (; *s; s++) {
        if (*s == ' ' || *s == '\t') *s = '_';
    }
}

void cleanpath(char* path, int n) {
    if (n <= 2) return;
    size_t len = strlen(path);
    while (len >= 2 && (isseparator(path[len - 1]) || path[len - 1] == '\n' || path[len - 1] == '\r')) path[--len] = 0;
    while (len >= 2 && path[0] == '.' && path[1] == '/') {
        // Moves the len - 2 remaining characters and the terminator: for "./ab" that is 3 bytes.
        // The loop also handles repeated prefixes, so "././ab" becomes "ab".
        memmove(path, path + 2, len - 1);
        len -= 2;
    }
}

// dest = a + sep + b, cut to n - 1 characters.
static void joincut(char* dest, int n, const char* a, const char* sep, const char* b) {
    size_t la = strlen(a), ls = strlen(sep);
    // The block holds the full join, so the only cut is the final one to dest's size.
    char* tmp = static_cast<char*>(malloc(la + ls + strlen(b) + 1));
    if (!tmp) bug("pathify: out of memory");
    memcpy(tmp, a, la);
    memcpy(tmp + la, sep, ls);
    strcpy(tmp + la + ls, b);
    strncut(dest, n, tmp, strlen(tmp));
    free(tmp);
}

// The variable is expanded before the tilde, so a value that itself starts with "~/" is expanded
// too. Only a % at the very start counts: with DATA set to "/srv", "%DATA%/maps" becomes
// "/srv/maps".
int pathify(char* path, int n) {
    if (n < 1) return 0;
    static constexpr size_t WORK = 2 * PATH_LONG + 16;
    char work[WORK];
    strncut(work, sizeof work, path, strlen(path));
    if (work[0] == '%') {
        const char* close = strchr(work + 1, '%');
        // 2499 characters is the longest name that fits name with its terminator; a longer one is
        // left unexpanded.
        if (close && close - (work + 1) <= 2499) {
            char name[2500];
            strncut(name, sizeof name, work + 1, static_cast<size_t>(close - (work + 1)));
            char rest[WORK];
            strncut(rest, sizeof rest, close + 1, strlen(close + 1));
            const char* val = getenv(name);
            if (val) {
                joincut(work, sizeof work, val, "", rest);
            } else {
                printf("env var '%s' not found\n", name);
                // An unset variable turns into the current directory: "%X%/a" becomes "./a".
                joincut(work, sizeof work, ".", "", rest);
            }
        }
    }
    const char* home = getenv("HOME");
    if (home) {
        if (strcmp(work, "~") == 0 || strcmp(work, "~/") == 0) {
            strncut(work, sizeof work, home, strlen(home));
        } else if (work[0] == '~' && work[1] == '/') {
            // Only "~" followed by a slash is expanded; "~name/x" stays as it is.
            char rest[WORK];
            strncut(rest, sizeof rest, work + 2, strlen(work + 2));
            joincut(work, sizeof work, home, "/", rest);
        }
    }
    // Trailing separators go, but one character is kept so that "/" remains the root.
    size_t len = strlen(work);
    while (len >= 2 && isseparator(work[len - 1])) work[--len] = 0;
    strncut(path, n, work, len);
    return static_cast<int>(strlen(path));
}

// Returns the count really read, which is below n when the file ends first. LMlength is not
// changed here.
std::int32_t loadfilepart(const char* path, std::int32_t offset, std::int32_t n, void* buf) {
    FILE* f = openregular(path);
    if (!f) bugv("error opening %s", path);
    fseek(f, offset, SEEK_SET);
    std::int32_t got = n > 0 ? static_cast<std::int32_t>(fread(buf, 1, static_cast<size_t>(n), f)) : 0;
    fclose(f);
    return got;
}

std::int32_t loadfile(const char* path, void* buf, std::int32_t n) { return loadfilepart(path, 0, n, buf); }

int safefile_open(safefile* sf, const char* path) {
    strncut(sf->target, sizeof sf->target, path, strlen(path));
    // The temporary file lies in the target's directory because rename cannot cross file systems.
    // temp is 16 bytes longer than target, so the 7-character suffix always fits.
    snprintf(sf->temp, sizeof sf->temp, "%s.XXXXXX", sf->target);
    int fd = mkstemp(sf->temp);
    if (fd < 0) {
        sf->temp[0] = 0;
        sf->f = nullptr;
        return 0;
    }
    // mkstemp makes the file private; a saved file gets the usual permissions.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old value is put back at once. A mask of 022
    // gives the file mode 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    sf->f = fdopen(fd, "wb");
    if (!sf->f) {
        close(fd);
        unlink(sf->temp);
        sf->temp[0] = 0;
        return 0;
    }
    return 1;
}

int safefile_commit(safefile* sf) {
    if (!sf->f) return 0;
    bool ok = fflush(sf->f) == 0 && !ferror(sf->f);
    // ok stands last in these conditions so that the sync and the close still run after an earlier
    // failure. Syncing before the rename keeps the target's name from pointing at data not yet on
    // disk.
    ok = fsync(fileno(sf->f)) == 0 && ok;
    ok = fclose(sf->f) == 0 && ok;
    sf->f = nullptr;
    if (ok) ok = rename(sf->temp, sf->target) == 0;
    if (!ok) unlink(sf->temp);
    // With f null and temp empty, a later safefile_abort does nothing.
    sf->temp[0] = 0;
    return ok ? 1 : 0;
}

void safefile_abort(safefile* sf) {
    if (sf->f) fclose(sf->f);
    sf->f = nullptr;
    if (sf->temp[0]) unlink(sf->temp);
    sf->temp[0] = 0;
}

int savefile(const char* path, const void* buf, std::int32_t n) {
    safefile sf;
    if (!safefile_open(&sf, path)) {
        Dbg_printf0("%s\nsavefile: error opening file\n", path);
        return 0;
    }
    size_t written = n > 0 ? fwrite(buf, 1, static_cast<size_t>(n), sf.f) : 0;
    // A count of zero or less is a valid save and produces an empty file.
    if (written != static_cast<size_t>(n > 0 ? n : 0)) {
        safefile_abort(&sf);
        Dbg_printf0("%d/%d\nsavefile: error writing to file\n", static_cast<int>(written), n);
        return 0;
    }
    if (!safefile_commit(&sf)) {
        Dbg_printf0("%s\nsavefile: error writing to file\n", path);
        return 0;
    }
    return 1;
}

// Adds to the file in place, and reports failure through bug instead of a return value as savefile
// does.
void appendfile(const char* path, const void* buf, std::int32_t n) {
    FILE* f = fopen(path, "ab");
    if (!f) {
        printf("%s\n", path);
        bug("appendfile: error opening file");
    }
    size_t written = n > 0 ? fwrite(buf, 1, static_cast<size_t>(n), f) : 0;
    if (written != static_cast<size_t>(n > 0 ? n : 0)) {
        printf("%d/%d\n", static_cast<int>(written), n);
        fclose(f);
        bug("appendfile: error writing to file");
    }
    fclose(f);
}

int putsmallfile(const char* path, const char* s) { return savefile(path, s, static_cast<std::int32_t>(strlen(s))); }

void getsmallfile(const char* path, char* buf) {
    std::int32_t n = loadfilepart(path, 0, 1000, buf);
    // A full read of 1000 bytes gives up its last one to the terminator.
    if (n > 999) n = 999;
    buf[n] = 0;
    size_t len = strlen(buf);
    while (len > 0 && (buf[len - 1] == '\n' || buf[len - 1] == '\r')) buf[--len] = 0;
}

// Reads up to n bytes of the file into p; the count read, 0 when it cannot be opened.
static std::int32_t readinto(const char* path, void* p, std::int32_t n) {
    FILE* f = openregular(path);
    if (!f) return 0;
    std::int32_t got = static_cast<std::int32_t>(fread(p, 1, static_cast<size_t>(n), f));
    fclose(f);
    return got;
}

void* myloadmalloc(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_SHORT, fmt);
    return myloadmalloc2(path);
}

// The caller owns the block and releases it with myfree. No terminator is added, so text must be
// bounded by LMlength.
void* myloadmalloc2(const char* path) {
    std::int32_t size = filelen2(path);
    if (size < 1) bugv("myloadmalloc: can't open %s", path);
    void* p = mymalloc(size);
    LMlength = readinto(path, p, size);
    if (LMlength < 1) {
        myfree(p);
        bugv("myloadmalloc: %s was empty", path);
    }
    return p;
}

// Returns null where myloadmalloc2 would call bugv. LMlength describes this load only when the
// result is not null, since a failed allocation leaves the previous count.
void* myniceloadmalloc2(const char* path) {
    std::int32_t size = filelen("%s", path);
    if (size <= 0) {
        LMlength = 0;
        return nullptr;
    }
    void* p = mynicemalloc(size);
    if (!p) return nullptr;
    LMlength = readinto(path, p, size);
    if (LMlength < 1) {
        myfree(p);
        return nullptr;
    }
    return p;
}

std::int32_t copyfile(const char* from, const char* to) {
    FILE* in = openregular(from);
    if (!in) return -1;
    FILE* out = fopen(to, "wb");
    if (!out) {
        fclose(in);
        return -2;
    }
    char buf[10000];
    std::int32_t total = 0;
    for (;;) {
        size_t n = fread(buf, 1, sizeof buf, in);
        if (n == 0) break;
        if (fwrite(buf, 1, n, out) != n) {
            fclose(in);
            fclose(out);
            remove(to);
            return -3;
        }
        total += static_cast<std::int32_t>(n);
    }
    fclose(in);
    // Buffered bytes may reach the disk only here, so a full disk can first show at the close.
    if (fclose(out) != 0) {
        remove(to);
        return -3;
    }
    return total;
}

// Copies and deletes, which also works between file systems. The source is removed only after at
// least one byte was copied.
int movefile(const char* from, const char* to) {
    if (copyfile(from, to) >= 1) {
        remove(from);
        return 1;
    }
    return 0;
}

// Returns 0 if the directory was there already, 1 if it was made and -1 on failure.
int createdir(const char* path) {
    if (direxist2(path)) return 0;
    if (mkdir(path, 0755) == 0) return 1;
    size_t len = strlen(path);
    if (len > 1) {
        char copy[PATH_SHORT + 1];
        strncut(copy, sizeof copy, path, len);
        // Runs from the longest parent to the shortest, and each call makes its own parents first:
        // for "a/b/c" the call for "a/b" creates "a" too. Stopping at 1 skips a leading slash.
        for (size_t i = strlen(copy) - 1; i >= 1; i--) {
            if (copy[i] == '/') {
                copy[i] = 0;
                createdir(copy);
                // Restores the full path, which the cut above shortened.
                strncut(copy, sizeof copy, path, len);
            }
        }
    }
    return mkdir(path, 0755) == 0 ? 1 : -1;
}

int ReplaceStringInFile(const char* path, const char* old, const char* nw) {
    char* text = static_cast<char*>(myloadmalloc("%s", path));
    std::int32_t n = LMlength;
    // The extra 10000 bytes are room for the terminator and for growth from the replacements;
    // replacestr is given the same total as its limit.
    text = static_cast<char*>(myrealloc(text, n + 10000));
    text[n] = 0;
    replacestr(text, n + 10000, old, nw);
    savefile(path, text, static_cast<std::int32_t>(strlen(text)));
    myfree(text);
    return 1;
}

// Each byte is mixed in by a 6-bit left rotation and an XOR, then added with a weight that grows
// by 256 per position. The single byte 65 gives 65 + 256 * 66 = 16961; the + 1 makes zero bytes
// count, and no bytes give 0. fontfilematches compares the result with stored sums, so the
// arithmetic must not change.
std::uint32_t datacrc(const void* buf, std::int32_t len) {
    auto* b = static_cast<const unsigned char*>(buf);
    std::uint32_t h = 0, m = 256;
    for (std::int32_t i = 0; i < len; i++) {
        h = ((h << 6) | (h >> 26)) ^ b[i];
        h += m * (b[i] + 1u);
        m += 256;
    }
    return h;
}

std::uint32_t strcrc(const char* s) { return datacrc(s, static_cast<std::int32_t>(strlen(s))); }

std::uint32_t filecrc(const char* fmt, ...) {
    FORMAT_PATH(path, PATH_LONG, fmt);
    // Keeps the caller's count from an earlier load, which myloadmalloc2 overwrites.
    std::int32_t before = LMlength;
    void* p = myloadmalloc2(path);
    std::uint32_t h = datacrc(p, LMlength);
    myfree(p);
    LMlength = before;
    return h;
}
