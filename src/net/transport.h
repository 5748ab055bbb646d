// Whole packets between the main thread and the connections: a send queue served by up to eight
// send threads (framing, zlib compression), and a receive thread that reassembles frames from
// non-blocking reads into a receive queue.
#pragma once

#include "base/short.h"

inline constexpr i32 SENDQUEUELEN = 5000;  // packets waiting to be sent
inline constexpr i32 RECQUEUELEN = 16;     // packets received, not yet taken
inline constexpr i32 MAXSENDTHREADS = 8;
inline constexpr i32 CLIENTSLOT = 50;   // reassembly slot of a client's connection (-1)
inline constexpr i32 SENDTIMEOUT = 60;  // seconds without progress before a send gives up

extern i32 tcp_inited;  // 1 between tcp_init and tcp_deinit

void tcp_init(i32 n);
// A client's connection to the server as the receive thread left it: the message of a bad frame
// from the server (null none), and 1 once the server has closed the connection. After either,
// nothing more is read; the main thread reports it (the receive thread never stops the program).
const char* tcp_serverfault();
i32 tcp_serverlost();  // n send threads (at most 8, the first call only) and a receive thread
void tcp_deinit();     // ends the receive thread, frees the outgoing buffer
i32 tcp_sendpacket(i32 con);
i32 tcp_sendpacketz(i32 con);
i32 tcp_sendlifecheck(i32 con);  // a keep-alive ('e') for con
i32 tcp_sendpacket2(i32 con, i32 mode);
// Queues the packet under construction for con without a copy: its buffer goes with it and the
// next packet starts in a new one. For one large packet to one peer (the server's turn file).
i32 tcp_handpacket(i32 con);
// Queues for con a body already compressed: block (C heap, taken) holds SENDHEADROOM bytes for the
// frame's header, then len bytes, the plain length as a u32 and the zlib stream. Sent as 'J'.
i32 tcp_handcompressed(i32 con, u8* block, i32 len);
void tcp_broadcastpacket();        // the packet under construction to 0..highestcon (server) or -1
i32 tcp_anypacket();               // connection of the next received packet, now current; -2 none
i32 tcp_waitforpacket();           // as tcp_anypacket, polling every 50 ms until one comes
i32 tcp_waitforpacketfor(i32 ms);  // as tcp_waitforpacket, -2 after ms milliseconds
i32 tcp_insendque(i32 con);
void tcp_closecon(i32 con);
i32 tcp_accept();
void resetnewpack(i32 slot);
// One step of reassembly for con (-1 or 50: the client's connection): >= 0 a whole body is in
// got_recpacket/got_recpacketlen, -2 not complete yet, -1 an error (the slot is idle again).
i32 tcp_getpacket(i32 con);
// The receive thread's step for server connection con (0..49): the frame's first byte when the
// slot is idle ('e' skipped, anything but 'f' closes the connection), then tcp_getpacket.
i32 tcp_readstep(i32 con);
extern u8* got_recpacket;
extern i32 got_recpacketlen;

// The reader that tcp_getpacket takes its bytes from: socket_read unless a test or the fuzzer
// puts its own in place (null restores it).
using tcp_readfn = i32 (*)(i32 con, void* buf, i32 len);
void tcp_setreader(tcp_readfn fn);
// Makes the reassembly slots usable without sockets or threads (tests and the fuzzer): marks
// the transport inited and every slot idle.
void tcp_initslots();
