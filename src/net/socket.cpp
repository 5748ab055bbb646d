// BSD socket calls behind the connection table. Every socket is non-blocking; sends never raise
// SIGPIPE (MSG_NOSIGNAL), so a peer that vanishes only closes its own connection.
#include "net/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

#include "base/dbg.h"
#include "base/random.h"

int sockfd = -1;
int new_fd[MAXCONS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
i32 highestcon = -1;
sockaddr_in their_addr[MAXCONS];
sockaddr_in my_addr;
i32 myport = 0;
i32 sock_listener = 0;
i32 inited = 0;
static i32 sock_udp = 0;

namespace {

// The table's lock: the main thread accepts and closes, the receive thread reads and may close, the
// send threads write. Each socket call on an entry runs under it, so that an entry is never used
// while another thread closes it and its descriptor goes to someone else. The generation of an
// entry (the client's connection at MAXCONS) rises at every accept and close, so that a packet
// queued for a connection that has gone is never sent to the one that took its number.
std::recursive_mutex conlock;
u32 congen[MAXCONS + 1] = {};

u32& genof(i32 con) { return congen[con == -1 ? MAXCONS : con]; }

bool nonblocking(int fd) {
    const int fl = fcntl(fd, F_GETFL, 0);
    return fl >= 0 && fcntl(fd, F_SETFL, fl | O_NONBLOCK) == 0;
}

void lowerhighest() {
    while (highestcon >= 0 && new_fd[highestcon] < 0) highestcon--;
}

// The socket of con, -1 for a free entry; a number outside the table is a programming error.
int fdof(i32 con, const char* tag) {
    if (con == -1) return sockfd;
    if (con < -1 || con >= MAXCONS) bug(tag);
    return new_fd[con];
}

}  // namespace

i32 socket_init(i32 port, i32 listen, i32 udp) {
    Dbg_printf("socket_init: port %d, listen %d, udp %d\n", port, listen, udp);
    if (inited) return 1;
    myport = port;
    sock_listener = listen ? 1 : 0;
    sock_udp = udp ? 1 : 0;
    sockfd = socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0);
    if (sockfd < 0) {
        perror("socket");
        return 0;
    }
    auto fail = [](const char* step) {
        perror(step);
        close(sockfd);
        sockfd = -1;
        return 0;
    };
    if (!udp) {
        if (!nonblocking(sockfd)) return fail("Set non blocking failed1");
        int one = 1;
        if (setsockopt(sockfd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) return fail("Set TCP_NODELAY failed");
    }
    if (listen) {
        int one = 1;
        setsockopt(sockfd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        std::memset(&my_addr, 0, sizeof my_addr);
        my_addr.sin_family = AF_INET;
        my_addr.sin_port = htons(static_cast<u16>(port));
        my_addr.sin_addr.s_addr = htonl(INADDR_ANY);
        if (bind(sockfd, reinterpret_cast<sockaddr*>(&my_addr), sizeof my_addr) != 0) return fail("bind");
        if (!udp && ::listen(sockfd, MAXCONS) != 0) return fail("listen");
    }
    inited = 1;
    return 1;
}

void socket_deinit() {
    if (!inited) return;
    socket_close(-1);
    inited = 0;
}

i32 socket_connect(const char* ip, i32 port) {
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u16>(port));
    if (inet_pton(AF_INET, ip, &a.sin_addr) != 1) return 0;
    const int r = connect(sockfd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const int e = errno;
    if (r == 0 || (r < 0 && e == EISCONN)) {
        Dbg_printf("connect %d errno %d\n", r, r == 0 ? 0 : e);
        return 1;
    }
    return 0;
}

u32 socket_generation(i32 con) {
    if (con < -1 || con >= MAXCONS) return 0;
    std::lock_guard<std::recursive_mutex> g(conlock);
    return genof(con);
}

i32 socket_accept() {
    std::lock_guard<std::recursive_mutex> g(conlock);
    i32 c = 0;
    while (c <= highestcon && new_fd[c] >= 0) c++;
    if (c >= MAXCONS) return -1;
    socklen_t len = sizeof their_addr[c];
    const int fd = accept(sockfd, reinterpret_cast<sockaddr*>(&their_addr[c]), &len);
    if (fd < 0) return -1;
    new_fd[c] = fd;
    congen[c]++;
    Dbg_printf("accepted on %d (fd%d)\n", c, fd);
    if (c > highestcon) highestcon = c;
    if (!nonblocking(fd)) perror("Set non blocking failed2");
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return c;
}

i32 socket_close(i32 con) {
    std::lock_guard<std::recursive_mutex> g(conlock);
    if (con == -1) {
        for (u32& k : congen) k++;
        for (i32 a = 0; a <= highestcon; a++) {
            if (new_fd[a] < 0) continue;
            const int r = close(new_fd[a]);
            new_fd[a] = -1;
            if (r != 0) {
                perror("close(newfd[a])");
                return 0;
            }
        }
        highestcon = -1;
        if (sockfd >= 0) {
            const int r = close(sockfd);
            sockfd = -1;
            if (r != 0) {
                perror("close(sockfd)");
                return 0;
            }
        }
        return 1;
    }
    if (con < 0 || con > highestcon || new_fd[con] < 0) return 1;
    congen[con]++;
    const int r = close(new_fd[con]);
    new_fd[con] = -1;
    lowerhighest();
    if (r != 0) {
        perror("close(newfd[connbr])");
        return 0;
    }
    return 1;
}

i32 socket_read(i32 con, void* buf, i32 len) {
    std::lock_guard<std::recursive_mutex> g(conlock);
    const int fd = fdof(con, "socket_read: bad co");
    if (fd < 0 || len <= 0) return 0;
    const ssize_t r = recv(fd, buf, static_cast<size_t>(len), MSG_DONTWAIT);
    if (r > 0) return static_cast<i32>(r);
    // An orderly close frees the entry at once, so that a peer that has gone never holds one of
    // the fifty entries until a keep-alive finds it.
    if (r == 0) {
        socket_close(con);
        return -1;
    }
    if (errno == EPIPE || errno == ECONNRESET) {
        perror("recv");
        socket_close(con);
        return -1;
    }
    if (errno == EINTR) perror("recv");
    return 0;
}

i32 socket_send(i32 con, const void* buf, i32 len, i32 timeout) {
    return socket_send2(con, socket_generation(con), buf, len, timeout);
}

i32 socket_send2(i32 con, u32 gen, const void* buf, i32 len, i32 timeout) {
    const u8* p = static_cast<const u8*>(buf);
    i32 tries = 0;
    while (len > 0) {
        int fd = -1;
        {
            std::lock_guard<std::recursive_mutex> g(conlock);
            fd = fdof(con, "socket_send: bad co");
            if (fd < 0 || genof(con) != gen) return 0;
            const ssize_t r = send(fd, p, static_cast<size_t>(len < 1000 ? len : 1000), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (r > 0) {
                p += r;
                len -= static_cast<i32>(r);
                tries = 0;
                continue;
            }
            if (r < 0 && (errno == EPIPE || errno == EINTR || errno == ECONNRESET)) {
                perror("send");
                socket_close(con);
                return 0;
            }
        }
        // A fruitless try waits up to 100 ms for room in the socket's buffer, and goes on as soon
        // as there is some. The wait is outside the lock: at worst it watches a descriptor that has
        // just been closed and returns early.
        tries++;
        pollfd pf{fd, POLLOUT, 0};
        if (poll(&pf, 1, 100) < 0) SLEEP(100);
        if (timeout >= 1 && tries > timeout * 10) {
            std::lock_guard<std::recursive_mutex> g(conlock);
            if (genof(con) == gen) socket_close(con);
            return 0;
        }
    }
    return 1;
}

i32 socket_namelookup(const char* name, char* dest, i32 n) {
    if (!name) bug("s_namelookup: bad nadr");
    if (!dest && n >= 1) bug("s_namelookup: bad dip");
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* res = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &res) != 0 || !res) return 0;
    if (n >= 1) {
        char ip[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr, ip, sizeof ip);
        snprintf(dest, static_cast<size_t>(n), "%s", ip);
    }
    freeaddrinfo(res);
    return 1;
}

i32 socket_gethostname(char* buf) {
    if (gethostname(buf, 100) != 0) return 0;
    buf[99] = 0;
    return 1;
}

i32 socket_gethostipadr(char* dest) {
    char host[100];
    if (!socket_gethostname(host)) return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) != 0 || !res) return 0;
    dest[0] = 0;
    i32 k = 0;
    for (addrinfo* a = res; a; a = a->ai_next, k++) {
        char ip[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, ip, sizeof ip);
        Dbg_printf("%d %s\n", k, ip);
        if (!dest[0] || (std::strncmp(dest, "127.0.", 6) == 0 && std::strncmp(ip, "127.0.", 6) != 0))
            snprintf(dest, 100, "%s", ip);
    }
    freeaddrinfo(res);
    return 1;
}

i32 socket_getipadr(i32 con, char* buf, i32 len) {
    if (len < 1) return -2;
    if (con >= MAXCONS || con < 0) {
        buf[0] = 0;
        return -3;
    }
    if (!inet_ntop(AF_INET, &their_addr[con].sin_addr, buf, static_cast<socklen_t>(len))) return -1;
    return 1;
}

i32 socket_isopen(i32 con) {
    if (con < 0 || con >= MAXCONS) return 0;
    std::lock_guard<std::recursive_mutex> g(conlock);
    return con <= highestcon && new_fd[con] >= 0 ? 1 : 0;
}

i32 socket_highestcon() {
    std::lock_guard<std::recursive_mutex> g(conlock);
    return highestcon;
}

i32 sock_nbrofcons() {
    std::lock_guard<std::recursive_mutex> g(conlock);
    i32 n = 0;
    for (i32 a = 0; a <= highestcon; a++) n += new_fd[a] >= 0;
    return n;
}

i32 socket_sendudp(const char* ip, i32 port, const void* buf, i32 len, i32 timeout) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u16>(port));
    if (inet_pton(AF_INET, ip, &a.sin_addr) != 1) return -1;
    ssize_t r = -1;
    for (i32 t = 0; t < (timeout < 1 ? 1 : timeout * 10); t++) {
        r = sendto(sockfd, buf, static_cast<size_t>(len), MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a),
                   sizeof a);
        if (r >= len) break;
        Dbg_printf("sendto returned %d\n", static_cast<i32>(r));
        if (r == -1) perror("sendudp");
        SLEEP(100);
    }
    return static_cast<i32>(r);
}

i32 socket_readudp(void* buf, i32 len, char* fromip, i32 n, i32* fromport) {
    if (n < 1) return 0;
    fromip[0] = 0;
    *fromport = 0;
    sockaddr_in a{};
    socklen_t al = sizeof a;
    const ssize_t r =
        recvfrom(sockfd, buf, static_cast<size_t>(len), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), &al);
    if (r < 0) {
        if (errno == EPIPE || errno == EINTR) perror("readudp");
        return 0;
    }
    inet_ntop(AF_INET, &a.sin_addr, fromip, static_cast<socklen_t>(n));
    *fromport = ntohs(a.sin_port);
    return static_cast<i32>(r);
}
