// Files carried in packets, loaded and written whole.
#include "net/netfile.h"

#include "base/dbg.h"
#include "base/files.h"
#include "base/heap.h"
#include "net/packet.h"

static void putwhole(const char* path, bool withlen) {
    const i32 n = filelen2(path);
    if (n <= 0) bugv("myloadmalloc: can't open %s", path);
    if (tcp_sendbufsizeleft() < n + (withlen ? 4 : 0)) bug("tcp_pb: too large packet");
    if (withlen) tcp_putint(n);
    // Read straight into the packet: a turn file is the whole game, and a copy of it on the side
    // would add its size to the server's peak.
    if (loadfile(path, tcp_sendadr(), n) != n) bugv("myloadmalloc: can't open %s", path);
    tcp_sendadvance(n);
}

void tcp_putfile2(const char* path) {
    Dbg_printf("putfile2: %s\n", path);
    putwhole(path, true);
}

void tcp_putfile(const char* path) { putwhole(path, false); }

i32 tcp_putfilepart2(const char* path, i32 offset, i32 n) {
    if (filelen2(path) < 0) bugv("error opening %s", path);
    if (n < 0) n = 0;
    if (tcp_sendbufsizeleft() < n + 4) bug("tcp_pb: too large packet");
    u8* buf = static_cast<u8*>(mymalloc(n > 0 ? n : 1));
    i32 got = loadfilepart(path, offset, n, buf);
    if (got < 0) got = 0;
    tcp_putint(got);
    tcp_putbytes(buf, got);
    myfree(buf);
    return got;
}

i32 tcp_getfile2(const char* path) {
    if (tcp_recbufsizeleft() < 4) {
        Dbg_printf("*** getfile2: no length in the packet\n");
        return 0;
    }
    const i32 n = tcp_getint();
    if (n < 0) return -1;
    // Checked before anything is allocated: a field cannot hold more than the packet has left.
    if (n > tcp_recbufsizeleft()) {
        Dbg_printf("*** getfile2: field of %d bytes, %d left in the packet\n", n, tcp_recbufsizeleft());
        tcp_recadvance(tcp_recbufsizeleft());
        return 0;
    }
    const i32 ok = savefile(path, tcp_recadr(), n);
    tcp_recadvance(n);
    return ok ? 1 : 0;
}
