// String library on zero-terminated 8-bit strings: editing in place, trimming, sanitising,
// quoted values, lines, patterns, readable durations and ordinals, English tidy-up, tag files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/dbg.h"

extern char capstr[250];
extern char blankstr[250];
extern char readabletime_str[100];
extern const char* const ordnbr[13];
extern const char* const noordnbr;

// dst of n bytes = the first len bytes of src, cut to n - 1 and always terminated (nothing for n < 1).
void strncut(char* dst, int n, const char* src, std::size_t len);
// dst of n bytes = src, cut to fit and always terminated; a null src gives "".
void strcut(char* dst, std::size_t n, const char* src);

void stripchar(char* s, int size, int pos);
void stripchars(char* s, int size, int pos, int k);
int stripuntilchar(char* s, int size, char c);
int removeallchars(char* s, char c);
int striptrailingjunk(char* s);
int stripjunk(char* s);
void insertstr(char* s, int size, const char* ins, int pos);
void vlcat(char* s, int size, const char* fmt, ...) DVH4_PRINTF(3, 4);
void strlprefix(char* s, const char* prefix, int size);
void replacestr(char* s, int size, const char* old, const char* nw);
void sanitizestring(char* s, int size);
void sanitizefilename(char* s, int size);
void fixstring(char* s, int capital);

const char* Capitalize(const char* s);
const char* blankedstr(const char* s);
const char* readabletime(std::int64_t ms);
const char* ordinalnbr(int n);

int splitstringonmarker(const char* s, const char* marker, char* head, int hsize, char* tail, int tsize);
int getquotedstr(char* dst, const char* src, int size);
int getquotedstr2(char* dst, char* src, int size, char open, char close, int remove);
int alphacmp(const char* a, const char* b);
int patternmatch(const char* data, int len, const char* pat);
int findpatternindata(const char* data, int len, int start, int last, const char* pat);
int mygetline(FILE* f, char* buf, int size);

void putsection2file(FILE* f, const char* name);
void puttag2file(FILE* f, const char* key, const char* value);
int gettag(char* text, int len, const char* section, const char* key, char* dst, int size, int keep);
int gettag_file(const char* path, const char* section, const char* key, char* dst, int size);
int gettagnbr_file(const char* path, const char* section, const char* key);
