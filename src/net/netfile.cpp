// Files carried in packets, loaded and written whole.
#include "net/netfile.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dbg.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/encode.h"
#include "net/packet.h"
#include "net/transport.h"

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

namespace {

// The compressed body of head followed by the file field of path (its length, then its bytes),
// the file read in pieces: the plain body is never held whole. The stream is the one compress2
// makes at the fastest level, as the send thread would have packed the plain body. Null when the
// file cannot be read whole or the stream would not be shorter than the plain body (the send
// thread's rule for sending a body as it is); len gets the body's length.
u8* compressedfilebody(const u8* head, i32 headlen, const char* path, i32 n, i32* len) {
    const i64 plain = static_cast<i64>(headlen) + 4 + n;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    // Room for a stream of up to plain - 4 bytes, the longest worth sending packed; the pages the
    // stream does not reach are never touched, and the block shrinks to the stream at the end.
    const size_t cap = static_cast<size_t>(plain - 4);
    u8* block = static_cast<u8*>(std::malloc(SENDHEADROOM + 4 + cap));
    z_stream z{};
    if (!block || deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        std::free(block);
        std::fclose(f);
        return nullptr;
    }
    putpclongword(static_cast<u32>(plain), block + SENDHEADROOM);
    z.next_out = block + SENDHEADROOM + 4;
    z.avail_out = static_cast<uInt>(cap);
    u8 first[64];
    std::memcpy(first, head, static_cast<size_t>(headlen));
    putpclongword(static_cast<u32>(n), first + headlen);
    z.next_in = first;
    z.avail_in = static_cast<uInt>(headlen + 4);
    static u8 piece[1 << 16];
    i64 left = n;
    int r = Z_OK;
    while (r == Z_OK) {
        if (z.avail_in == 0 && left > 0) {
            const size_t got = std::fread(piece, 1, left < static_cast<i64>(sizeof piece) ? static_cast<size_t>(left) : sizeof piece, f);
            if (got == 0) break;  // the file is shorter than it was
            left -= static_cast<i64>(got);
            z.next_in = piece;
            z.avail_in = static_cast<uInt>(got);
        }
        r = deflate(&z, left == 0 && z.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (z.avail_out == 0 && r != Z_STREAM_END) break;  // no shorter than the plain body
    }
    std::fclose(f);
    const size_t clen = z.total_out;
    deflateEnd(&z);
    if (r != Z_STREAM_END) {
        std::free(block);
        return nullptr;
    }
    *len = static_cast<i32>(clen) + 4;
    u8* shrunk = static_cast<u8*>(std::realloc(block, SENDHEADROOM + 4 + clen));
    return shrunk ? shrunk : block;
}

}  // namespace

i32 tcp_sendfilepacket(i32 con, const u8* head, i32 headlen, const char* path) {
    const i32 n = filelen2(path);
    if (n <= 0 || headlen < 0 || headlen > 32 || static_cast<i64>(n) + headlen + 4 > MAXTURNFILELEN) return 0;
    i32 len = 0;
    if (headlen + 4 + n <= 11) {  // the send thread leaves bodies this short as they are
    } else if (u8* block = compressedfilebody(head, headlen, path, n, &len)) {
        Dbg_printf3("Packed file packet %d -> %d\n", headlen + 4 + n, len);
        return tcp_handcompressed(con, block, len);
    }
    // Too short or too random to pack: the plain body, as the send thread would have sent it.
    tcp_ensuresize(headlen + 4 + n);
    tcp_startpacket();
    tcp_putbytes(head, headlen);
    tcp_putfile2(path);
    return tcp_handpacket(con);
}
