// A thin layer over non-blocking IPv4 TCP sockets: one listening socket and a table of 50
// accepted connections on a server, one connection to the server on a client.
#pragma once

#include <netinet/in.h>

#include "base/short.h"

inline constexpr i32 MAXCONS = 50;          // connections a server keeps
inline constexpr i32 MINSERVERPORT = 1024;  // lower ports are refused

extern int sockfd;  // main socket: the client's connection or the server's listener; -1 none
// The table below is written under the socket layer's lock (the main thread accepts and closes,
// the receive and send threads may close); other threads read it through socket_isopen and
// socket_highestcon, which take the lock.
extern int new_fd[MAXCONS];              // accepted connections, -1 free
extern i32 highestcon;                   // highest connection number in use, -1 none
extern sockaddr_in their_addr[MAXCONS];  // peer of each accepted connection
extern sockaddr_in my_addr;              // the server's bound address
extern i32 myport;                       // its port
extern i32 sock_listener;                // 1 on a server
extern i32 inited;                       // 1 between socket_init and socket_deinit

i32 socket_init(i32 port, i32 listen, i32 udp);  // 1 on success (or already set up), 0 with perror
void socket_deinit();
i32 socket_connect(const char* ip, i32 port);  // 1 once connected; call again while 0
i32 socket_accept();                           // the new connection's number, -1 none
i32 socket_close(i32 con);                     // -1 all; 1 unless a close failed
i32 socket_read(i32 con, void* buf, i32 len);  // bytes read, 0 none, -1 broken and closed
// Sends all len bytes in chunks of 1,000; 1 on success, 0 when broken or when nothing moved for
// timeout seconds (the connection is then closed); a timeout below 1 retries for ever.
i32 socket_send(i32 con, const void* buf, i32 len, i32 timeout);
// The entry's generation: it changes whenever the entry is accepted or closed (con -1: the client's
// connection). Every socket call on the table runs under one lock.
u32 socket_generation(i32 con);
// socket_send, but only to the connection of generation gen: 0 at once when con has been closed
// (and perhaps accepted again) since.
i32 socket_send2(i32 con, u32 gen, const void* buf, i32 len, i32 timeout);
i32 socket_namelookup(const char* name, char* dest, i32 n);
i32 socket_gethostname(char* buf);    // buf: 100 bytes
i32 socket_gethostipadr(char* dest);  // dest: 100 bytes; the first address not 127.0.x.x
i32 socket_getipadr(i32 con, char* buf, i32 len);
i32 sock_nbrofcons();
i32 socket_isopen(i32 con);  // 1 when con (0..49) is an open accepted connection
i32 socket_highestcon();     // highestcon, read under the lock
i32 socket_sendudp(const char* ip, i32 port, const void* buf, i32 len, i32 timeout);
i32 socket_readudp(void* buf, i32 len, char* fromip, i32 n, i32* fromport);
