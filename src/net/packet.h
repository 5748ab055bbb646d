// The packet under construction and the current incoming packet of the network game: the
// little-endian field encodings written byte by byte whatever the host's byte order.
#pragma once

#include "base/short.h"

inline constexpr i32 MAXPACKETLEN = 10000000;  // largest packet body, bytes (a whole saved game)
// The largest body a client takes from its server: the turn file of the largest world late in a
// game outgrows the packet limit (17 MB at month 100), which still bounds what clients send.
inline constexpr i32 MAXTURNFILELEN = 64000000;

extern u8* sendpacket;        // outgoing body; allocated by the first tcp_startpacket, kept for the run
extern i32 maxsendpacketlen;  // its capacity, MAXPACKETLEN unless tcp_ensuresize raised it
extern i32 sendpacketlen;     // bytes written so far
extern u8* recpacket;         // current incoming body (C heap), owned here; null when empty
extern i32 recpacketlen;      // its length
extern i32 recpacketoffs;     // read position, 0 at the type byte

// Building (main thread). A put that does not fit stops the program ("tcp_pb: too large packet").
void tcp_startpacket();
void tcp_putbyte(i32 v);
void tcp_putshort(i32 v);
void tcp_putint(i32 v);
void tcp_putdynint(i32 v);
void tcp_putfloat(float f);     // the IEEE bits as an int
void tcp_putfixfloat(float f);  // f x 256 as an int, toward zero, saturating (NaN: INT_MIN)
void tcp_putstr(const char* s);
void tcp_putbytes(const u8* p, i32 n);
void tcp_putterminatedshorts(const i16* a, i32 max, i32 term);  // up to and including the first term
void tcp_putsparseints(const i32* a, i32 n);                    // (dynint index, int) pairs, dynint -1
void tcp_putsparseshorts(const i16* a, i32 n);                  // (dynint index, short) pairs, dynint -1

// Reading (main thread). A get past the end reads nothing, warns in the debug log and gives 0
// (the *2 forms -1); incoming data never stops the program.
i32 tcp_getbyte();
i32 tcp_getshort();
i32 tcp_getshort2();
i32 tcp_getint();
i32 tcp_getint2();
i32 tcp_getdynint();
float tcp_getfloat();
float tcp_getfixfloat();
void tcp_getstr(char* buf, i32 max);  // buf gets at most max - 1 characters; the rest is consumed
void tcp_getbytes(u8* buf, i32 n);
void tcp_getterminatedshorts(i16* a, i32 max, i32 term);
// Zero a[0..n-1], then read pairs to the index -1 or the packet's end; an index outside 0..n-1
// is logged and its value dropped.
void tcp_getsparseints(i32* a, i32 n);
void tcp_getsparseshorts(i16* a, i32 n);
i16 tcp_peekshort();  // the short at the read position, not advancing; 0 with fewer than 2 left

// Direct access to the buffers.
u8* tcp_sendadr();
void tcp_sendadvance(i32 n);
i32 tcp_sendbufsizeleft();
i32 tcp_sendbufused();  // sendpacketlen - 6
void tcp_clearsend();
void tcp_ensuresize(i32 n);
u8* tcp_recadr();
void tcp_recadvance(i32 n);
i32 tcp_recbufsizeleft();
void tcp_printpacket();

// Makes body (C heap, len bytes; null for an empty packet) the current incoming packet, freeing
// the one before; the packet layer owns it from then on. Used by tcp_anypacket and by tests.
void tcp_setrecpacket(u8* body, i32 len);
inline constexpr i32 SENDHEADROOM = 6;  // bytes before sendpacket in its block, the frame's header
// Gives the caller sendpacket's block (std::free frees it; the body starts SENDHEADROOM bytes in);
// the next packet starts in a new buffer of the standard size.
u8* tcp_takesendblock();
void tcp_freesendpacket();  // frees the outgoing buffer (tcp_deinit; the server after a turn file)
