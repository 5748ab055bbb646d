// Whole files inside packets: an int length and the file's bytes as they are on disk.
#pragma once

#include "base/short.h"

void tcp_putfile2(const char* path);                        // the file field of the whole file
i32 tcp_putfilepart2(const char* path, i32 offset, i32 n);  // a field of up to n bytes from offset; the count
void tcp_putfile(const char* path);                         // the bytes alone, no length
// Writes the file field of the current packet to path: 1 written; -1 for a negative length
// (nothing read or written); 0 when the field claims more bytes than the packet holds (the field
// is dropped, the file untouched), when the packet ends before the length, or when the file
// cannot be written.
i32 tcp_getfile2(const char* path);
// Queues for con the packet of head (headlen bytes, at most 32) and the file field of path,
// compressed straight from the file: the same frame as tcp_handpacket of that body would send,
// without the plain body in memory (a turn file of the largest world is 20 MB). 0 when the file
// is missing or empty or the body would exceed MAXTURNFILELEN, nothing queued.
i32 tcp_sendfilepacket(i32 con, const u8* head, i32 headlen, const char* path);
