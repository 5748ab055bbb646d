// Files and paths: existence tests, path surgery, configured-path expansion, whole-file loading
// into guarded blocks, saving, copying, directory creation and the byte checksum.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/dbg.h"

// Bytes delivered by this thread's last whole-file load (the loader threads load too).
extern thread_local std::int32_t LMlength;

inline constexpr int PATH_SHORT = 2500;  // path buffers of the existence tests and loaders
inline constexpr int PATH_LONG = 5000;   // path buffers of filelen and filecrc

int fileexist2(const char* path);
// Opens path for reading when it is a regular file of at most maxbytes bytes (no limit when
// negative); null for anything else. It never blocks: a FIFO under a file's name is refused.
FILE* openregularfile(const char* path, std::int64_t maxbytes);
int fileexist(const char* fmt, ...) DVH4_PRINTF(1, 2);
int fileexist_samecase(const char* fmt, ...) DVH4_PRINTF(1, 2);
int fileexist_nocase(const char* fmt, ...) DVH4_PRINTF(1, 2);
int direxist2(const char* path);
int direxist(const char* fmt, ...) DVH4_PRINTF(1, 2);
std::int32_t filelen2(const char* path);
std::int32_t filelen(const char* fmt, ...) DVH4_PRINTF(1, 2);

inline bool isseparator(char c) { return c == '/' || c == '\\'; }
void strippath(const char* path, char* dest, int n);  // text after the last separator
void stripfile(const char* path, char* dest, int n);  // up to and including the last separator
void stripextension(char* s);
void striplastdir(char* s);
int striptrailingstr(char* s, const char* tail);  // 0 when tail was cut off (or is empty)
void getextension(const char* path, char* dest, int n);
int matchextension(const char* path, const char* ext);
int matchextension_nocase(const char* path, const char* ext);
void ensureextension(char* name, int n, const char* ext);
int fileislocal(const char* path);
void stripfirstword(char* s);
void nospace(char* s);
void cleanpath(char* path, int n);
int pathify(char* path, int n);  // expands %VAR% and ~ in place; returns the length

std::int32_t loadfilepart(const char* path, std::int32_t offset, std::int32_t n, void* buf);
std::int32_t loadfile(const char* path, void* buf, std::int32_t n);
// Writes through a temporary file beside the target and renames it into place, so a failed save
// leaves the old file whole. 1 on success; 0 on failure, with the reason on standard error.
int savefile(const char* path, const void* buf, std::int32_t n);
void appendfile(const char* path, const void* buf, std::int32_t n);
int putsmallfile(const char* path, const char* s);
void getsmallfile(const char* path, char* buf);  // buf holds at least 1,000 bytes
void* myloadmalloc(const char* fmt, ...) DVH4_PRINTF(1, 2);
void* myloadmalloc2(const char* path);
void* myniceloadmalloc2(const char* path);
std::int32_t copyfile(const char* from, const char* to);
int movefile(const char* from, const char* to);
int createdir(const char* path);
int ReplaceStringInFile(const char* path, const char* old, const char* nw);

std::uint32_t datacrc(const void* buf, std::int32_t len);
std::uint32_t strcrc(const char* s);
std::uint32_t filecrc(const char* fmt, ...) DVH4_PRINTF(1, 2);

// A file written under a temporary name beside its target and renamed into place on commit, for
// every writer whose old file must survive a failed write (saves, settings, replays).
struct safefile {
    FILE* f = nullptr;
    char target[PATH_LONG] = {};
    char temp[PATH_LONG + 16] = {};
};
int safefile_open(safefile* sf, const char* path);  // 1 when the temporary file is open
int safefile_commit(safefile* sf);                  // checks the writes and the close; renames; 1 ok
void safefile_abort(safefile* sf);                  // closes and removes the temporary file
