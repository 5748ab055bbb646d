// A peer's byte stream through the frame reader, and every packet it gives through the server's
// request table, as the receive thread and the server loop take them. The first byte picks the
// server's mode (1..5); the connection holds slots 0 and 1, and slot 0 is awaited.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "base/switches.h"
#include "net/packet.h"
#include "net/server.h"
#include "net/socket.h"
#include "net/transport.h"
#include "world/players.h"

static const std::uint8_t* in;
static size_t inlen, inpos;

static i32 memreader(i32, void* buf, i32 len) {
    size_t n = inlen - inpos < static_cast<size_t>(len) ? inlen - inpos : static_cast<size_t>(len);
    if (n > 7) n = 7;  // partial reads, as a socket gives them
    std::memcpy(buf, in + inpos, n);
    inpos += n;
    return static_cast<i32>(n);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static int sv[2] = {-1, -1};
    static bool once = [] {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, sv) != 0) abort();
        // The send thread takes the answers; the receive thread is ended at once, the steps
        // below stand in for it.
        tcp_init(1);
        tcp_deinit();
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].connbr = -1;
        cult[0].connbr = cult[1].connbr = 0;
        // The server's checks of its own state need the game's tables, which this target leaves
        // out: the requests are what is tested.
        switch_nochecks = 1;
        controller[0] = controller[1] = CONTROLLER_HUMAN;
        return true;
    }();
    (void)once;
    tcp_initslots();
    tcp_setreader(memreader);
    if (size < 1) return 0;
    servermode = 1 + data[0] % 5;
    serverwaitfor = 0;
    in = data + 1, inlen = size - 1, inpos = 0;
    for (int guard = 0; guard < 100000 && inpos < inlen; guard++) {
        // Connection 0 is one end of a socket pair: answers land in it and are thrown away, and
        // a refusal closes it (a fresh copy stands in for the next step).
        if (new_fd[0] < 0) new_fd[0] = dup(sv[0]);
        highestcon = 0;
        char sink[4096];
        while (read(sv[1], sink, sizeof sink) > 0) {
        }
        const i32 r = tcp_readstep(0);
        if (r == -1) break;
        if (r < 0) continue;
        tcp_setrecpacket(got_recpacket, got_recpacketlen);
        got_recpacket = nullptr;
        serverhandle(0);
        while (tcp_insendque(0) > 100) {
        }
    }
    socket_close(0);
    tcp_setreader(nullptr);
    tcp_setrecpacket(nullptr, 0);
    return 0;
}
