// Little-endian binary encodings of saved games, turn files, replays and the settings file, and
// the in-memory byte order conversions of the archive and image readers.
#pragma once

#include <cstdint>
#include <cstdio>

// Every byte of a stored string is XORed with this (the terminator too).
inline constexpr unsigned char STRING_SCRAMBLE = 0xA7;
inline constexpr int GETSTRING_MAX = 10000;  // buffer size getstring expects

int putbyte(std::int32_t v, FILE* f);
int putshort(std::int32_t v, FILE* f);
int putint(std::int32_t v, FILE* f);
int putint64(std::int64_t v, FILE* f);
int putshort68k(std::int32_t v, FILE* f);  // big-endian
int putint68k(std::int32_t v, FILE* f);    // big-endian

// Readers: a short read gives the stated value (0, or -1 for getbyte2) and nothing else.
int getbyte(FILE* f);    // -128 .. 127
int getbyte2(FILE* f);   // as getbyte, -1 at end of file
int getubyte(FILE* f);   // 0 .. 255
int getshort(FILE* f);   // -32768 .. 32767
int getushort(FILE* f);  // 0 .. 65535
std::int32_t getint(FILE* f);
std::int64_t getint64(FILE* f);
void getdummy(std::int32_t n, FILE* f);  // skips n bytes

// Scrambled strings. The plain readers stop the program on bad data (the program's own files);
// the _checked forms return 0 instead, for files and packets from outside.
void putstring(const char* s, FILE* f);
// As putstring for files that report their own failure (checked once, at the close): a failed
// write returns 0 instead of stopping the program, and a string is cut at 9,999 characters.
int putstring_checked(const char* s, FILE* f);
void getstring(char* dst, FILE* f);  // dst holds at least GETSTRING_MAX bytes
void getnstring(char* dst, FILE* f, std::int32_t max);
// Reads a string into dst of size bytes; 0 when the stream ends inside the string or the string
// does not fit (dst then holds the part that fit, terminated). 1 on success.
int getstring_checked(char* dst, std::int32_t size, FILE* f);
// As getnstring (a longer string is cut to max - 1 characters and read to its end); 0 when the
// stream ends inside the string or max < 1, dst then holding what was read, terminated. 1 on success.
int getnstring_checked(char* dst, FILE* f, std::int32_t max);

// The dynint layout in memory, shared by the file writers and the network packets: v in 1, 3 or
// 5 bytes (a byte -126..127; 0x81 and a short; 0x80 and an int), little-endian. Returns the count.
int dynintbytes(std::int32_t v, unsigned char out[5]);
// Bytes a dynint whose first byte is head takes in all: 1, 3 or 5.
int dynintsize(unsigned char head);
// Decodes a dynint of dynintsize(p[0]) bytes at p.
std::int32_t dynintvalue(const unsigned char* p);

int putdynint(std::int32_t v, FILE* f);
std::int32_t getdynint(FILE* f);
// Reads a dynint into *v; 0 when the stream ends before its last byte (*v is then 0).
int getdynint_checked(std::int32_t* v, FILE* f);

int putsparseints(const std::int32_t* a, std::int32_t n, FILE* f);
int putsparseshorts(const std::int16_t* a, std::int32_t n, FILE* f);
int putsparsebytes(const std::int8_t* a, std::int32_t n, FILE* f);
void getsparseints(std::int32_t* a, std::int32_t n, FILE* f);
void getsparseshorts(std::int16_t* a, std::int32_t n, FILE* f);
void getsparsebytes(std::int8_t* a, std::int32_t n, FILE* f);
// As the readers above; 0 when the stream ends before the terminator, an index is not above the
// one before it or lies outside 0 .. n - 1, or a value is cut off. Pairs read before the fault are
// stored; nothing is written outside the array.
int getsparseints_checked(std::int32_t* a, std::int32_t n, FILE* f);
int getsparseshorts_checked(std::int16_t* a, std::int32_t n, FILE* f);
int getsparsebytes_checked(std::int8_t* a, std::int32_t n, FILE* f);

int putfloat(float x, FILE* f);  // 6-byte fixed point, resolution 1/65536
float getfloat(FILE* f);

// count elements of size 1, 2, 4 or 8 bytes; any other size stops the program.
int putmany(const void* buf, std::int32_t size, std::int32_t count, FILE* f);
void getmany(void* buf, std::int32_t size, std::int32_t count, FILE* f);
// As getmany; 0 for a bad size or a stream that ends before all elements (missing ones are 0).
int getmany_checked(void* buf, std::int32_t size, std::int32_t count, FILE* f);

// In-memory conversions: pc = little-endian, falc = big-endian.
std::uint32_t pcword(const void* p);
std::uint32_t pclongword(const void* p);
std::uint32_t falcword(const void* p);
std::uint32_t falclongword(const void* p);
void putpcword(std::uint32_t v, void* p);
void putpclongword(std::uint32_t v, void* p);
void putfalcword(std::uint32_t v, void* p);
void putfalclongword(std::uint32_t v, void* p);
std::int32_t pcshort(std::int32_t v);
std::int32_t pcint(std::int32_t v);
std::int32_t falcshort(std::int32_t v);
std::int32_t falcint(std::int32_t v);
std::int32_t byteswap(std::int32_t v);  // swaps the two low bytes, result sign-extended
