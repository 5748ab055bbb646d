// The packet transport. Frame: 'f', the form ('H' plain, 'J' zlib), the body length as a u32,
// the body; a keep-alive is the single byte 'e'. A compressed body is the plain length as a u32
// and the zlib stream. Every size from a peer is checked against the packet limit before any
// allocation, and a peer's bad frame closes only its own connection.
#include "net/transport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <semaphore>
#include <thread>
#include <zlib.h>

#include "base/dbg.h"
#include "base/encode.h"
#include "base/random.h"
#include "net/packet.h"
#include "net/socket.h"

i32 tcp_inited = 0;
u8* got_recpacket = nullptr;
i32 got_recpacketlen = 0;

namespace {

struct sendpack {
    i32 len;
    i32 con;
    u32 gen;   // the connection's generation when queued
    i32 mode;  // -2 keep-alive, 0 or -1 data, 1 compressed (by the send thread or before queuing)
    u8* data;  // len + 6 bytes, the body at 6
};

struct recpack {
    i32 len;
    i32 con;
    u8* data;
};

struct newpack {
    i32 newrecoffs = -1;
    u8 newrecdata[5] = {};
    u8 newreccompressed = 0;
    i32 newreclen = 0;
    u8* newrecpacket = nullptr;
};

sendpack sendpackque[SENDQUEUELEN];
i32 highestsendpack = -1;
recpack recpackque[RECQUEUELEN];
i32 highestrecpack = -1;
newpack slots[CLIENTSLOT + 1];
i32 sendthreaddest[MAXSENDTHREADS];
i32 highestsendthread = -1;
bool semscreated = false;
bool sendthreadsstarted = false;
std::atomic<i32> recrunning{0};
// The receive thread. A program that exits while it runs (a fatal error in a network game, a
// benchmark that never closes its connection) lets it go instead of ending in std::terminate;
// waiting for it could hang the exit on a lock the exiting thread holds.
struct receivethread {
    std::thread t;
    ~receivethread() {
        if (!t.joinable()) return;
        recrunning = 0;
        t.detach();
    }
};
receivethread recthread;

// The client connection's state as the receive thread found it: a fault's message (written once,
// then read by the main thread) and whether the server has gone.
char clientfault[200] = {};
std::atomic<i32> clientfaulted{0};
std::atomic<i32> clientlost{0};

void notefault(const char* fmt, i32 v = 0) {
    snprintf(clientfault, sizeof clientfault, fmt, v);
    Dbg_printf("%s\n", clientfault);
    clientfaulted = 1;
}

// Created once, never destroyed (the send threads wait on them for the whole run).
std::binary_semaphore* sem_send;
std::counting_semaphore<>* sem_sendpacketsleft;
std::binary_semaphore* sem_rec;
std::binary_semaphore* sem_closecon;

tcp_readfn readfn = socket_read;
i32 passbytes = 0;  // bytes the receive thread's current pass has read

i32 reader(i32 con, void* buf, i32 len) {
    const i32 r = readfn(con, buf, len);
    if (r > 0) passbytes += r;
    return r;
}

i32 slotof(i32 con) { return con == -1 ? CLIENTSLOT : con; }

void sendthread() {
    sem_send->acquire();
    const i32 n = ++highestsendthread;
    sendthreaddest[n] = -1;
    sem_send->release();
    Dbg_printf("sendthread %d started\n", n);
    for (;;) {
        sem_sendpacketsleft->acquire();
        sem_send->acquire();
        if (highestsendpack < 0) {
            sem_send->release();
            continue;
        }
        i32 take = -1;
        for (i32 i = 0; i <= highestsendpack && take < 0; i++) {
            bool busy = false;
            for (i32 t = 0; t <= highestsendthread; t++)
                if (t != n && sendthreaddest[t] == sendpackque[i].con) busy = true;
            if (!busy) take = i;
        }
        if (take < 0) {
            sem_send->release();
            SLEEP(20);
            sem_sendpacketsleft->release();
            continue;
        }
        sendpack e = sendpackque[take];
        std::memmove(&sendpackque[take], &sendpackque[take + 1],
                     sizeof(sendpack) * static_cast<size_t>(highestsendpack - take));
        highestsendpack--;
        if (e.con < -1) {
            Dbg_printf("*** st: bad dest\n");
            sem_send->release();
            std::free(e.data);
            continue;
        }
        sendthreaddest[n] = e.con;
        sem_send->release();

        if (e.mode != -2 && e.mode != 1 && e.len > 11) {
            uLongf clen = static_cast<uLongf>(e.len) + 1000 - 10;
            u8* z = static_cast<u8*>(std::malloc(static_cast<size_t>(e.len) + 1000));
            if (!z) bug("tcp pd: out of mem");
            // The fastest level: a 4 MB turn file packs in a seventh of the default level's time to
            // nearly the same size, and any zlib reader takes it.
            if (compress2(z + 10, &clen, e.data + 6, static_cast<uLong>(e.len), Z_BEST_SPEED) != Z_OK)
                bug("zlib compress failed");
            if (static_cast<i64>(clen) + 4 > e.len) {
                Dbg_printf3("Not packed %d -> %d\n", e.len, static_cast<i32>(clen) + 4);
                std::free(z);
            } else {
                Dbg_printf3("Packed packet %d -> %d\n", e.len, static_cast<i32>(clen) + 4);
                std::free(e.data);
                putpclongword(static_cast<u32>(e.len), z + 6);
                e.data = z;
                e.mode = 1;
                e.len = static_cast<i32>(clen) + 4;
            }
        }
        e.data[0] = e.mode == -2 ? 'e' : 'f';
        e.data[1] = e.mode == 1 ? 'J' : 'H';
        putpclongword(static_cast<u32>(e.len), e.data + 2);
        if (socket_send2(e.con, e.gen, e.data, e.mode == -2 ? 1 : e.len + 6, SENDTIMEOUT) < 1)
            Dbg_printf("tcp: timeout when sending to %d\n", e.con);
        std::free(e.data);
        sem_send->acquire();
        sendthreaddest[n] = -1;
        sem_send->release();
    }
}

void queuerec(i32 len, i32 con, u8* data) {
    sem_rec->acquire();
    if (highestrecpack >= RECQUEUELEN - 1) bug("rt");
    recpackque[++highestrecpack] = {len, con, data};
    sem_rec->release();
}

bool recqueuefull() {
    sem_rec->acquire();
    const bool full = highestrecpack >= RECQUEUELEN - 1;
    sem_rec->release();
    return full;
}

// One pass over the connections, one reassembly step each; true when it queued a packet or read
// anything (the thread sleeps only after a pass that found nothing to read).
bool recpass() {
    i32 gotcon = -3;
    passbytes = 0;
    sem_closecon->acquire();
    if (!sock_listener) {
        // The client's one connection: a fault or a loss is noted for the main thread, which
        // tells the player; nothing more is read from that connection.
        newpack& s = slots[CLIENTSLOT];
        if (clientfaulted.load() || clientlost.load()) {
            sem_closecon->release();
            return false;
        }
        if (s.newrecoffs < 0) {
            u8 b;
            const i32 r = reader(-1, &b, 1);
            if (r < 0) {
                Dbg_printf("connection to server was broken\n");
                clientlost = 1;
            }
            if (r != 0) Dbg_printf3("  tcp_anypacket2, got a fresh byte... len=%d data=%d\n", r, r > 0 ? b : 0);
            if (r == 1 && b != 'e') {
                if (b != 'f') {
                    notefault("Bad packet from server. b=%d", b);
                } else {
                    const i32 g = tcp_getpacket(-1);
                    if (g == -1) notefault("Bad packet from server, g=-1");
                    if (g >= 0) gotcon = -1;
                }
            }
        } else {
            const i32 g = tcp_getpacket(-1);
            if (g == -1) notefault("Bad packet from server: a damaged frame");
            if (g >= 0) gotcon = -1;
        }
    } else {
        // The send threads may close an entry meanwhile: the table's end is read under its lock,
        // and a read of an entry closed since finds it closed under the lock and reads nothing.
        const i32 high = socket_highestcon();
        for (i32 con = 0; con <= high && gotcon == -3; con++)
            if (tcp_readstep(con) >= 0) gotcon = con;
    }
    sem_closecon->release();
    if (gotcon == -3) return passbytes > 0;
    queuerec(got_recpacketlen, gotcon, got_recpacket);
    got_recpacket = nullptr;
    got_recpacketlen = 0;
    return true;
}

void recloop() {
    Dbg_printf("recthread started\n");
    while (recrunning.load()) {
        if (recqueuefull()) {
            SLEEP(5);
            continue;
        }
        if (!recpass()) SLEEP(5);
    }
    Dbg_printf("recthread exiting\n");
}

}  // namespace

i32 tcp_readstep(i32 con) {
    if (slots[con].newrecoffs < 0) {
        u8 b;
        if (reader(con, &b, 1) != 1) return -2;
        Dbg_printf3("tcp_anypacket2, got a %d from %d\n", b, con);
        if (b == 'e') return -2;
        if (b != 'f') {
            Dbg_printf("Got bad package from con %d. Shutting it down now.\n", con);
            socket_close(con);
            resetnewpack(con);
            return -1;
        }
    }
    return tcp_getpacket(con);
}

void tcp_setreader(tcp_readfn fn) { readfn = fn ? fn : socket_read; }

void resetnewpack(i32 slot) {
    if (slot < 0 || slot > CLIENTSLOT) bug("resnewpack");
    newpack& s = slots[slot];
    std::free(s.newrecpacket);
    s = newpack{};
}

void tcp_initslots() {
    for (i32 i = 0; i <= CLIENTSLOT; i++) resetnewpack(i);
    tcp_inited = 1;
}

const char* tcp_serverfault() { return clientfaulted.load() ? clientfault : nullptr; }
i32 tcp_serverlost() { return clientlost.load(); }

void tcp_init(i32 n) {
    for (i32 i = 0; i <= CLIENTSLOT; i++) resetnewpack(i);
    clientfault[0] = 0;
    clientfaulted = 0;
    clientlost = 0;
    if (!semscreated) {
        sem_send = new std::binary_semaphore(1);
        sem_sendpacketsleft = new std::counting_semaphore<>(0);
        sem_rec = new std::binary_semaphore(1);
        sem_closecon = new std::binary_semaphore(1);
        semscreated = true;
    }
    tcp_inited = 1;
    if (!sendthreadsstarted) {
        sendthreadsstarted = true;
        for (i32 t = 0; t < (n < MAXSENDTHREADS ? n : MAXSENDTHREADS); t++) std::thread(sendthread).detach();
    }
    if (!recthread.t.joinable()) {
        recrunning = 1;
        recthread.t = std::thread(recloop);
    }
    Dbg_printf("tcp_init\n");
}

void tcp_deinit() {
    Dbg_printf("tcp_deinit\n");
    recrunning = 0;
    // The receive thread ends within one pass; joining it keeps it from reading freed state.
    if (recthread.t.joinable()) recthread.t.join();
    for (i32 i = 0; i <= CLIENTSLOT; i++) resetnewpack(i);
    if (semscreated) {
        sem_rec->acquire();
        for (i32 i = 0; i <= highestrecpack; i++) std::free(recpackque[i].data);
        highestrecpack = -1;
        sem_rec->release();
    }
    tcp_setrecpacket(nullptr, 0);
    tcp_freesendpacket();
    tcp_inited = 0;
}

namespace {

// Puts a framed packet (data: SENDHEADROOM bytes for the header, then len bytes) on the send
// queue, waiting while the queue is full.
void enqueue(i32 con, i32 mode, u8* data, i32 len) {
    sem_send->acquire();
    while (highestsendpack >= SENDQUEUELEN - 1) {
        sem_send->release();
        Dbg_printf("sendque full, sleeping a while\n");
        SLEEP(10);
        sem_send->acquire();
    }
    sendpackque[++highestsendpack] = {len, con, socket_generation(con), mode, data};
    sem_send->release();
    sem_sendpacketsleft->release();
}

// Queues the packet under construction for con; with take, its own buffer goes to the queue.
i32 queuepacket(i32 con, i32 mode, bool take) {
    Dbg_printf3("sendpacket first:%d len:%d\n", sendpacketlen > 0 ? sendpacket[0] : -1, sendpacketlen);
    const i32 len = sendpacketlen;
    u8* d = take && sendpacket ? tcp_takesendblock() : nullptr;
    if (!d) {
        d = static_cast<u8*>(std::malloc(static_cast<size_t>(len) + 6));
        if (!d) bug("tsp: out of mem");
        if (len > 0) std::memcpy(d + 6, sendpacket, static_cast<size_t>(len));
    }
    enqueue(con, mode, d, len);
    return 1;
}

}  // namespace

static_assert(SENDHEADROOM == 6, "a queued packet's body starts after the 6 bytes of its frame header");

i32 tcp_sendpacket2(i32 con, i32 mode) { return queuepacket(con, mode, false); }
i32 tcp_handpacket(i32 con) { return queuepacket(con, 0, true); }

i32 tcp_handcompressed(i32 con, u8* block, i32 len) {
    enqueue(con, 1, block, len);
    return 1;
}

i32 tcp_sendpacket(i32 con) { return tcp_sendpacket2(con, 0); }
i32 tcp_sendpacketz(i32 con) { return tcp_sendpacket2(con, -1); }

i32 tcp_sendlifecheck(i32 con) {
    sendpacketlen = 0;
    return tcp_sendpacket2(con, -2);
}

void tcp_broadcastpacket() {
    if (!sock_listener) {
        tcp_sendpacket(-1);
        return;
    }
    const i32 high = socket_highestcon();
    for (i32 c = 0; c <= high; c++)
        if (socket_isopen(c)) tcp_sendpacket(c);
}

i32 tcp_anypacket() {
    tcp_setrecpacket(nullptr, 0);
    if (!semscreated) return -2;
    sem_rec->acquire();
    if (highestrecpack < 0) {
        sem_rec->release();
        return -2;
    }
    const recpack e = recpackque[0];
    std::memmove(&recpackque[0], &recpackque[1], sizeof(recpack) * static_cast<size_t>(highestrecpack));
    highestrecpack--;
    sem_rec->release();
    tcp_setrecpacket(e.data, e.len);
    return e.con;
}

i32 tcp_waitforpacketfor(i32 ms) {
    Dbg_printf2("Waiting for packet\n");
    const u32 start = Timer();
    for (;;) {
        const i32 c = tcp_anypacket();
        if (c != -2) {
            Dbg_printf2("  got it\n");
            return c;
        }
        if (ms >= 0 && static_cast<i32>(Timer() - start) >= ms) return -2;
        SLEEP(50);
    }
}

i32 tcp_waitforpacket() { return tcp_waitforpacketfor(-1); }

i32 tcp_insendque(i32 con) {
    sem_send->acquire();
    i32 n = 0;
    for (i32 i = 0; i <= highestsendpack; i++) n += sendpackque[i].con == con;
    sem_send->release();
    return n;
}

void tcp_closecon(i32 con) {
    if (con < -1 || con >= MAXCONS) return;
    sem_closecon->acquire();
    resetnewpack(slotof(con));
    socket_close(con);
    sem_closecon->release();
}

i32 tcp_accept() {
    sem_closecon->acquire();
    const i32 c = socket_accept();
    if (c >= 0) resetnewpack(c);
    sem_closecon->release();
    return c;
}

i32 tcp_getpacket(i32 con) {
    if (!tcp_inited) bug("tcp: not inited");
    const i32 sl = slotof(con);
    if (sl < 0 || sl > CLIENTSLOT) bug("tcp_getpacket: bad connbr");
    newpack& s = slots[sl];
    // Only the server's turn files may pass the packet limit.
    const u32 limit = static_cast<u32>(con == -1 ? MAXTURNFILELEN : MAXPACKETLEN);
    auto fail = [&](bool closeit) {
        resetnewpack(sl);
        if (closeit) socket_close(con);
        return -1;
    };
    if (s.newrecoffs <= 0) {
        s.newrecoffs = 0;
        u8 b;
        const i32 r = reader(con, &b, 1);
        if (r < 0) return fail(false);
        if (r == 0) return -2;
        if (b == 'H' || b == 'J') {
            s.newrecdata[0] = b;
            s.newreccompressed = b == 'J' ? 2 : 0;
            s.newrecoffs = 1;
            return -2;
        }
        if (b == 'I')
            Dbg_printf("got an old unsupported lzh packet\n");
        else
            Dbg_printf("tcp_getpacket: bad packet1 %d\n", con);
        return fail(true);
    }
    if (s.newrecoffs < 5) {
        const i32 r = reader(con, s.newrecdata + s.newrecoffs, 5 - s.newrecoffs);
        if (r < 0) {
            Dbg_printf("tcp_getpacket: read packlen failed %d\n", con);
            return fail(false);
        }
        s.newrecoffs += r;
        if (s.newrecoffs > 5) bug("tcp: fel2");
        if (s.newrecoffs < 5) return -2;
        const u32 len = pclongword(s.newrecdata + 1);
        // A body longer than the packet limit (or a compressed one too short for its size) never
        // gets a buffer: the frame is refused and the connection closed.
        if (len > limit || (s.newreccompressed && len > 0 && len < 4)) {
            Dbg_printf("tcp_getpacket: bad packet2 %d (%d)\n", con, static_cast<i32>(len));
            return fail(true);
        }
        s.newreclen = static_cast<i32>(len);
        if (len == 0) {
            resetnewpack(sl);
            got_recpacket = nullptr;
            got_recpacketlen = 0;
            return 0;
        }
        s.newrecpacket = static_cast<u8*>(std::malloc(len));
        if (!s.newrecpacket) bug("tcp gp: out of mem");
        return -2;
    }
    const i32 have = s.newrecoffs - 5;
    const i32 r = reader(con, s.newrecpacket + have, s.newreclen - have);
    if (r < 0) return fail(false);
    s.newrecoffs += r;
    if (s.newrecoffs - 5 > s.newreclen) bug("tcp: fel3");
    if (s.newrecoffs - 5 < s.newreclen) return -2;
    if (!s.newreccompressed) {
        got_recpacket = s.newrecpacket;
        got_recpacketlen = s.newreclen;
        s.newrecpacket = nullptr;
        resetnewpack(sl);
        return 0;
    }
    const u32 plain = pclongword(s.newrecpacket);
    Dbg_printf3("unzlib decomplen = %d, complen %d, first bytes %d %d\n", static_cast<i32>(plain), s.newreclen - 4,
                s.newreclen > 4 ? s.newrecpacket[4] : 0, s.newreclen > 5 ? s.newrecpacket[5] : 0);
    // The announced size is checked before the buffer is made; the frame was read whole, so the
    // stream stays in step and only this packet is lost.
    if (plain < 1 || plain > limit) {
        Dbg_printf("decomp: bad size %d\n", static_cast<i32>(plain));
        return fail(false);
    }
    u8* out = static_cast<u8*>(std::malloc(plain));
    if (!out) bug("tcp de: out of mem");
    uLongf outlen = plain;
    if (uncompress(out, &outlen, s.newrecpacket + 4, static_cast<uLong>(s.newreclen - 4)) != Z_OK || outlen != plain) {
        Dbg_printf("*** warning: zdecomp failed\n");
        std::free(out);
        return fail(false);
    }
    got_recpacket = out;
    got_recpacketlen = static_cast<i32>(plain);
    resetnewpack(sl);
    return 0;
}
