// String library: in-place editing, trimming, sanitising, quoted values, lines, byte patterns,
// durations, ordinals, the tidy-up of generated English text, and tag files.
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/dbg.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/textutil.h"

// Edits, trims, searches and formats zero-terminated strings, and reads and writes quoted values
// in tag files. Larger edits are built from small ones: replacestr and fixstring cut with
// stripchar and stripchars, and bounded copies go through strncut, which cuts and terminates.
// Capitalize, blankedstr and readabletime return pointers into the shared buffers below, so a
// result lasts only until the next call of the same function. For tags, gettag_file loads the
// whole file and passes it to gettag, which writes terminators into that text while searching.
char capstr[250];
char blankstr[250];
char readabletime_str[100];
const char* const ordnbr[13] = {"zeroth",  "first",  "second", "third", "fourth",   "fifth",  "sixth",
                                "seventh", "eighth", "ninth",  "tenth", "eleventh", "twelfth"};
const char* const noordnbr = "high numbered";

// Carriage return counts as white, so mygetline also drops the end of a CR LF line.
static bool iswhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The source is not scanned for a terminator, so len bytes must be readable unless n cuts them
// shorter. memmove lets the two ranges overlap. With n = 5, seven bytes "abcdefg" become "abcd".
void strncut(char* dst, int n, const char* src, size_t len) {
    if (n < 1) return;
    if (len > static_cast<size_t>(n - 1)) len = static_cast<size_t>(n - 1);
    memmove(dst, src, len);
    dst[len] = 0;
}

void strcut(char* dst, size_t n, const char* src) {
    if (n == 0) return;
    size_t len = src ? strnlen(src, n - 1) : 0;
    if (len) memmove(dst, src, len);
    dst[len] = 0;
}

// A negative size switches off the upper bound, as fixstring does. The move covers len - pos
// bytes, which includes the terminator: removing position 1 of "abc" moves "c" and the zero.
// Positions at or past the end change nothing.
void stripchar(char* s, int size, int pos) {
    if (pos < 0) return;
    if (size >= 0 && pos >= size) return;
    size_t len = strlen(s);
    if (static_cast<size_t>(pos) >= len) return;
    memmove(s + pos, s + pos + 1, len - static_cast<size_t>(pos));
}

// The position stays the same because the rest of the text moves down after each removal. A k
// larger than the remaining text just empties it from pos on.
void stripchars(char* s, int size, int pos, int k) {
    for (int i = 0; i < k; i++) stripchar(s, size, pos);
}

// Removes everything up to and including the first c and returns 1; without a match the text
// stays, apart from the terminator forced into the last byte. A zero c is refused because strchr
// would find the terminator and the move would start beyond it.
int stripuntilchar(char* s, int size, char c) {
    if (size < 1) return 0;
    s[size - 1] = 0;
    char* p = strchr(s, c);
    if (!p || c == 0) return 0;
    memmove(s, p + 1, strlen(p + 1) + 1);
    return 1;
}

int removeallchars(char* s, char c) {
    int removed = 0;
    char* w = s;
    for (char* r = s; *r; r++) {
        if (*r == c)
            removed++;
        else
            *w++ = *r;
    }
    *w = 0;
    return removed;
}

// Returns the length before trimming, not the new one; stripjunk passes the same value on.
int striptrailingjunk(char* s) {
    int len = static_cast<int>(strlen(s));
    int n = len;
    while (n > 0 && iswhite(s[n - 1])) n--;
    s[n] = 0;
    return len;
}

int stripjunk(char* s) {
    int len = striptrailingjunk(s);
    size_t start = 0;
    while (s[start] && iswhite(s[start])) start++;
    if (start) memmove(s, s + start, strlen(s + start) + 1);
    return len;
}

// A pos that is negative or not inside the text appends instead. The two halves are copied out
// first because snprintf must not read from the buffer it writes. What does not fit in size is cut
// from the end.
void insertstr(char* s, int size, const char* ins, int pos) {
    if (size < 1) return;
    size_t len = strlen(s);
    if (pos >= 0 && len > static_cast<size_t>(pos)) {
        myblock head(mymalloc(size + 100)), tail(mymalloc(size + 100));
        strncut(head.as<char>(), size + 100, s, static_cast<size_t>(pos));
        strncut(tail.as<char>(), size + 100, s + pos, len - static_cast<size_t>(pos));
        snprintf(s, static_cast<size_t>(size), "%s%s%s", head.as<char>(), ins, tail.as<char>());
    } else {
        if (len >= static_cast<size_t>(size)) return;
        strncut(s + len, size - static_cast<int>(len), ins, strlen(ins));
    }
}

// Formatting goes to a separate block first, so s itself may be among the arguments. Text that
// does not fit behind the present content is cut.
void vlcat(char* s, int size, const char* fmt, ...) {
    if (size < 1) return;
    myblock tmp(mymalloc(size + 5000));
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(tmp.as<char>(), static_cast<size_t>(size) + 5000, fmt, ap);
    va_end(ap);
    size_t len = strlen(s);
    if (len >= static_cast<size_t>(size)) return;
    strncut(s + len, size - static_cast<int>(len), tmp.as<char>(), strlen(tmp.as<char>()));
}

void strlprefix(char* s, const char* prefix, int size) {
    if (size < 1) return;
    char* copy = strdup(s);
    if (!copy) bug("spf: out of mem");
    snprintf(s, static_cast<size_t>(size), "%s%s", prefix, copy);
    free(copy);
}

// The scan resumes behind the inserted text, so a replacement that contains the old string cannot
// match again: "a" to "aa" turns "bab" into "baab" and ends. An empty old string is refused, since
// it would match everywhere.
void replacestr(char* s, int size, const char* old, const char* nw) {
    if (size <= 1 || !old[0]) return;
    int lold = static_cast<int>(strlen(old)), lnew = static_cast<int>(strlen(nw));
    int i = 0;
    while (i <= static_cast<int>(strlen(s)) - lold) {
        if (strncmp(s + i, old, static_cast<size_t>(lold)) == 0) {
            stripchars(s, size, i, lold);
            insertstr(s, size, nw, i);
            i += lnew;
        } else {
            i++;
        }
    }
}

static void sanitize(char* s, int size, const char* bad) {
    if (size < 1) return;
    for (int i = 0; i < size; i++) {
        // This test must come before strchr, which would also find a zero byte in the list. If no
        // terminator turns up within size bytes, the last byte is made one.
        if (!s[i]) return;
        if (strchr(bad, s[i])) s[i] = '_';
    }
    s[size - 1] = 0;
}

void sanitizestring(char* s, int size) { sanitize(s, size, "%"); }
void sanitizefilename(char* s, int size) { sanitize(s, size, "% ?*/\\"); }

static bool startsnocase(const char* s, const char* phrase) { return strncasecmp(s, phrase, strlen(phrase)) == 0; }

void fixstring(char* s, int capital) {
    stripjunk(s);
    if (capital && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    for (int i = 0; s[i]; i++) {
        if (s[i] == '+' && s[i + 1] == '-') stripchar(s, -1, i);
        // The offsets keep the first article and the spaces around it: " a the sword" loses 4
        // characters from i + 3 and becomes " a sword". For boots the article itself goes, leaving
        // " boots ".
        if (startsnocase(s + i, " a the ")) stripchars(s, -1, i + 3, 4);
        if (startsnocase(s + i, " the the ")) stripchars(s, -1, i + 5, 4);
        if (startsnocase(s + i, " a boots ")) stripchars(s, -1, i + 1, 2);
    }
    for (int i = 0; s[i];) {
        if (s[i] == '1' && s[i + 1] == ' ') {
            int start = i + 2, end = start;
            while (s[end] && s[end] != ' ') end++;
            // "1 swords" becomes "1 sword". end steps back with the removed letter, so the scan
            // goes on at the space after the word.
            if (end > start && s[end - 1] == 's') {
                stripchar(s, -1, end - 1);
                end--;
            }
            i = end > i + 1 ? end : i + 1;
        } else {
            i++;
        }
    }
    // The comma goes before the space, so that ", then" loses both.
    if (s[0] == ',') stripchar(s, -1, 0);
    if (s[0] == ' ') stripchar(s, -1, 0);
    striptrailingjunk(s);
    striptrailingstr(s, ",");
}

const char* Capitalize(const char* s) {
    if (!s) return nullptr;
    strncut(capstr, sizeof capstr, s, strlen(s));
    if (capstr[0] >= 'a' && capstr[0] <= 'z') capstr[0] = static_cast<char>(capstr[0] - 'a' + 'A');
    return capstr;
}

const char* blankedstr(const char* s) {
    if (!s) return nullptr;
    strncut(blankstr, sizeof blankstr, s, strlen(s));
    for (char* c = blankstr; *c; c++) *c = '*';
    return blankstr;
}

const char* readabletime(std::int64_t ms) {
    // From one hour up the text uses days and hours, below that whole minutes or whole seconds,
    // with the remainder dropped: 5400000 ms gives "0 days and 1 hours", 90000 ms gives "1
    // minute".
    if (ms >= 3600000) {
        std::int64_t days = ms / 86400000;
        std::int64_t hours = (ms - days * 86400000) / 3600000;
        snprintf(readabletime_str, sizeof readabletime_str, "%d days and %d hours", static_cast<int>(days),
                 static_cast<int>(hours));
    } else if (ms >= 60000) {
        int minutes = static_cast<int>(ms / 60000);
        snprintf(readabletime_str, sizeof readabletime_str, minutes == 1 ? "%d minute" : "%d minutes", minutes);
    } else {
        int seconds = static_cast<int>(ms / 1000);
        snprintf(readabletime_str, sizeof readabletime_str, seconds == 1 ? "%d second" : "%d seconds", seconds);
    }
    return readabletime_str;
}

const char* ordinalnbr(int n) { return n >= 0 && n <= 12 ? ordnbr[n] : noordnbr; }

// Splits at the first marker, which goes into neither part: "a=b=c" on "=" gives "a" and "b=c".
// Without a marker the head gets the whole text, the tail is emptied and 0 is returned.
int splitstringonmarker(const char* s, const char* marker, char* head, int hsize, char* tail, int tsize) {
    const char* p = strstr(s, marker);
    if (!p) {
        strncut(head, hsize, s, strlen(s));
        strncut(tail, tsize, "", 0);
        return 0;
    }
    strncut(head, hsize, s, static_cast<size_t>(p - s));
    const char* rest = p + strlen(marker);
    strncut(tail, tsize, rest, strlen(rest));
    return 1;
}

// dst is emptied before src is searched, so the two must not be the same buffer. Both quotes must
// be present, otherwise dst stays empty and the result is 0.
int getquotedstr(char* dst, const char* src, int size) {
    if (size > 0) dst[0] = 0;
    if (!src) return 0;
    const char* a = strchr(src, '"');
    if (!a) return 0;
    const char* b = strchr(a + 1, '"');
    if (!b) return 0;
    strncut(dst, size, a + 1, static_cast<size_t>(b - a - 1));
    return 1;
}

int getquotedstr2(char* dst, char* src, int size, char open, char close, int remove) {
    if (size > 0) dst[0] = 0;
    // A NUL delimiter would match the terminator and send the search past the string.
    if (!src || open == 0 || close == 0) return 0;
    char* a = strchr(src, open);
    if (!a) return 0;
    char* b = strchr(a + 1, close);
    if (!b) return 0;
    // The copy has to precede the removal, which overwrites the text. Both delimiters go too:
    // "x(ab)y" gives "ab" and leaves "xy". open and close may be equal, as the second search
    // starts behind the first match.
    strncut(dst, size, a + 1, static_cast<size_t>(b - a - 1));
    if (remove) memmove(a, b + 1, strlen(b + 1) + 1);
    return 1;
}

int alphacmp(const char* a, const char* b) {
    for (;; a++, b++) {
        // Bytes compare as signed, so those from 128 up sort before ASCII: 0xE9 is -23 and comes
        // before 'a'. The end tests come first so that a shorter string still sorts before its
        // extension, even when the next byte is negative.
        signed char ca = static_cast<signed char>(*a), cb = static_cast<signed char>(*b);
        if (ca == 0 && cb == 0) return 0;
        if (ca == 0) return -1;
        if (cb == 0) return 1;
        if (ca < cb) return -1;
        if (ca > cb) return 1;
    }
}

// Compares the pattern with the start of data only; '?' stands for one byte of any value,
// including zero. The length test comes first so that no byte past len is read, and an empty
// pattern matches.
int patternmatch(const char* data, int len, const char* pat) {
    int lp = static_cast<int>(strlen(pat));
    if (lp == 0) return 1;
    if (lp > len) return 0;
    for (int i = 0; i < lp; i++) {
        if (pat[i] != '?' && pat[i] != data[i]) return 0;
    }
    return 1;
}

// last is the final position at which a match may start, not where it must end; a match may run
// beyond it but not beyond len.
int findpatternindata(const char* data, int len, int start, int last, const char* pat) {
    if (len < 1) return -1;
    for (int p = start > 0 ? start : 0; p < len && p <= last; p++) {
        if (patternmatch(data + p, len - p, pat)) return p;
    }
    return -1;
}

// Returns the bytes read, newline included, so an empty line gives 1 and 0 means end of file. A
// line longer than the buffer is still consumed to its end and only the stored part is cut, which
// keeps the next call at the start of a line.
int mygetline(FILE* f, char* buf, int size) {
    if (size > 0) buf[0] = 0;
    int consumed = 0, kept = 0;
    for (;;) {
        int c = fgetc(f);
        if (c == EOF) break;
        consumed++;
        if (kept < size - 1) buf[kept++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (size > 0) {
        buf[kept] = 0;
        stripjunk(buf);
    }
    return consumed;
}

void putsection2file(FILE* f, const char* name) { fprintf(f, "[%s]", name); }

// The value is written unchanged, so it must hold no double quote: gettag reads up to the next
// one.
void puttag2file(FILE* f, const char* key, const char* value) { fprintf(f, "%s=\"%s\"\n", key, value); }

// Changes the text it searches, so text must be writable. When a tag is missing, a nonzero keep
// leaves dst as it was, which lets a caller preset a default. The section name must match in case,
// the key need not.
int gettag(char* text, int len, const char* section, const char* key, char* dst, int size, int keep) {
    if (size < 1) return 0;
    if (!keep) dst[0] = 0;
    if (!text || len < 1) return 0;
    text[len - 1] = 0;
    char* from = text;
    if (section && section[0]) {
        char header[1002];
        // The precision fits the buffer exactly: 999 characters, two brackets and the terminator
        // make 1002.
        snprintf(header, sizeof header, "[%.999s]", section);
        from = strstr(text, header);
        if (!from) return 0;
        char* next = strchr(from + 1, '[');
        // Ending the text at the next bracket stops the key search from running into a later
        // section. The cut remains, so finding a later section in the same text needs a fresh
        // copy.
        if (next) *next = 0;
    }
    char* k = strcasestr(from, key);
    if (!k) return 0;
    char* a = strchr(k, '"');
    if (!a) return 0;
    char* b = strchr(a + 1, '"');
    if (!b) return 0;
    strncut(dst, size, a + 1, static_cast<size_t>(b - a - 1));
    return 1;
}

// The file is loaded into a block one byte longer than itself, so that the terminator gettag
// writes lands inside the block and every byte of the file is searched.
int gettag_file(const char* path, const char* section, const char* key, char* dst, int size) {
    if (size > 0) dst[0] = 0;
    std::int32_t n = filelen2(path);
    // The largest value is refused because n + 1 below would overflow.
    if (n <= 0 || n == INT32_MAX) return 0;
    myblock text(mynicemalloc(n + 1));
    if (!text.p) return 0;
    FILE* f = openregularfile(path, n);
    if (!f) return 0;
    std::int32_t got = static_cast<std::int32_t>(fread(text.p, 1, static_cast<size_t>(n), f));
    fclose(f);
    if (got < 1) return 0;
    // The length counts one byte more than was read, so the terminator lands behind the last byte
    // even when the read came up short.
    return gettag(text.as<char>(), got + 1, section, key, dst, size, 0);
}

// A missing tag and a value that does not start with a number both give 0, so callers cannot tell
// them from a stored 0.
int gettagnbr_file(const char* path, const char* section, const char* key) {
    char buf[100] = {};
    if (!gettag_file(path, section, key, buf, sizeof buf)) return 0;
    return atoi(buf);
}
