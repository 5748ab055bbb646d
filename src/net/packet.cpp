// Packet building and reading: appends with a capacity check into one reused buffer, and reads
// that warn and give a default past the end of the current packet.
#include "net/packet.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/dbg.h"
#include "base/encode.h"
#include "base/heap.h"
#include "net/transport.h"

// Keeps one outgoing body and one incoming body in globals, so a single packet is being built and
// a single one read at a time. Building begins with tcp_startpacket, after which the puts append
// at sendpacketlen. Reading begins with tcp_setrecpacket, after which the gets consume fields from
// recpacketoffs in the order they were put. Fields carry no type marks, so both ends must agree on
// the exact sequence.
u8* sendpacket = nullptr;
u8* sendblock = nullptr;  // sendpacket's block: SENDHEADROOM bytes for the frame's header, then the body
i32 maxsendpacketlen = MAXPACKETLEN;
i32 sendpacketlen = 0;
u8* recpacket = nullptr;
i32 recpacketlen = 0;
i32 recpacketoffs = 0;

namespace {

// Room for n more bytes, or the fatal stop with the put's own tag.
void needroom(i32 n, const char* tag) {
    if (maxsendpacketlen - sendpacketlen >= n) return;
    if (n == 1) Dbg_printf("%d %d\n", sendpacketlen, maxsendpacketlen);
    bug(tag);
}

// Copies without a check of its own, so needroom must have passed for the same n.
void putraw(const u8* p, i32 n) {
    std::memcpy(sendpacket + sendpacketlen, p, static_cast<size_t>(n));
    sendpacketlen += n;
}

// False with no packet, and also after tcp_recadvance has gone beyond the end, which sends the
// getters to their defaults.
bool have(i32 n) { return recpacket && recpacketlen - recpacketoffs >= n; }

}  // namespace

void tcp_startpacket() {
    bug2(!tcp_inited, "tcp not inited");
    if (!sendpacket) {
        sendblock = static_cast<u8*>(std::malloc(static_cast<size_t>(maxsendpacketlen) + SENDHEADROOM));
        if (!sendblock) bug("tcp_sp: out of mem");
        sendpacket = sendblock + SENDHEADROOM;
    }
    // On reuse just the length is reset, so unsent bytes of the packet before are discarded.
    sendpacketlen = 0;
}

void tcp_putbyte(i32 v) {
    needroom(1, "tcp_pb: too large packet");
    sendpacket[sendpacketlen++] = static_cast<u8>(v);
}

void tcp_putshort(i32 v) {
    needroom(2, "tcp_ps: too large packet");
    putpcword(static_cast<u32>(v), sendpacket + sendpacketlen);
    sendpacketlen += 2;
}

void tcp_putint(i32 v) {
    needroom(4, "tcp_pi: too large packet");
    putpclongword(static_cast<u32>(v), sendpacket + sendpacketlen);
    sendpacketlen += 4;
}

void tcp_putdynint(i32 v) {
    u8 b[5];
    const i32 n = dynintbytes(v, b);
    needroom(n, n == 1 ? "tcp_pb: too large packet" : n == 3 ? "tcp_ps: too large packet" : "tcp_pi: too large packet");
    putraw(b, n);
}

void tcp_putfloat(float f) {
    u32 bits;
    std::memcpy(&bits, &f, 4);
    tcp_putint(static_cast<i32>(bits));
}

void tcp_putfixfloat(float f) {
    const double v = static_cast<double>(f) * 256.0;
    i32 q;
    // The range is settled before the cast, because converting NaN or a double outside the int
    // range is undefined. In range, 1.5 gives 384 and -0.01 gives -2 (from -2.56).
    if (std::isnan(v) || v <= -2147483648.0)
        q = INT32_MIN;
    else if (v >= 2147483647.0)
        q = INT32_MAX;
    else
        q = static_cast<i32>(v);  // toward zero
    tcp_putint(q);
}

void tcp_putstr(const char* s) {
    const i32 n = static_cast<i32>(std::strlen(s)) + 1;
    needroom(n, "tcp_pb: too large packet");
    putraw(reinterpret_cast<const u8*>(s), n);
}

void tcp_putbytes(const u8* p, i32 n) {
    // A negative n would pass needroom and turn into a huge size_t in putraw.
    if (n <= 0) return;
    needroom(n, "tcp_pb: too large packet");
    putraw(p, n);
}

// Without term among the first max values no end mark is written, so the reader needs the same
// max. With term -1, {5, 7, -1, 9} sends 5, 7, -1.
void tcp_putterminatedshorts(const i16* a, i32 max, i32 term) {
    for (i32 i = 0; i < max; i++) {
        tcp_putshort(a[i]);
        if (a[i] == term) break;
    }
}

// Zeros are left out because the reader clears its array first: {0, 0, 9} goes out as 2, 9, -1.
void tcp_putsparseints(const i32* a, i32 n) {
    for (i32 i = 0; i < n; i++)
        if (a[i]) tcp_putdynint(i), tcp_putint(a[i]);
    tcp_putdynint(-1);
}

void tcp_putsparseshorts(const i16* a, i32 n) {
    for (i32 i = 0; i < n; i++)
        if (a[i]) tcp_putdynint(i), tcp_putshort(a[i]);
    tcp_putdynint(-1);
}

i32 tcp_getbyte() {
    if (!have(1)) {
        Dbg_printf("*** Warning: getbyte past end\n");
        return 0;
    }
    // The byte is sign-extended: 200 comes back as -56, so a caller wanting 0..255 must cast to
    // u8.
    return static_cast<i8>(recpacket[recpacketoffs++]);
}

static i32 getshortor(i32 dflt, const char* warning) {
    if (!have(2)) {
        Dbg_printf("%s", warning);
        return dflt;
    }
    const i32 v = static_cast<i16>(pcword(recpacket + recpacketoffs));
    recpacketoffs += 2;
    return v;
}

static i32 getintor(i32 dflt, const char* warning) {
    if (!have(4)) {
        Dbg_printf("%s", warning);
        return dflt;
    }
    const i32 v = static_cast<i32>(pclongword(recpacket + recpacketoffs));
    recpacketoffs += 4;
    return v;
}

i32 tcp_getshort() { return getshortor(0, "*** Warning: getshort past end\n"); }
i32 tcp_getshort2() { return getshortor(-1, "*** Warning: getshort2 past end\n"); }
i32 tcp_getint() { return getintor(0, "*** Warning: getint past end\n"); }
i32 tcp_getint2() { return getintor(-1, "*** Warning: getint2 past end\n"); }

i32 tcp_getdynint() {
    if (!have(1) || !have(dynintsize(recpacket[recpacketoffs]))) {
        Dbg_printf("*** Warning: getdynint past end\n");
        return 0;
    }
    const i32 v = dynintvalue(recpacket + recpacketoffs);
    recpacketoffs += dynintsize(recpacket[recpacketoffs]);
    return v;
}

float tcp_getfloat() {
    const u32 bits = static_cast<u32>(tcp_getint());
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

float tcp_getfixfloat() { return static_cast<float>(tcp_getint() * 0.00390625); }

// Past the packet's end tcp_getbyte gives 0, which ends the loop even when the terminator is
// missing.
void tcp_getstr(char* buf, i32 max) {
    i32 n = 0;
    for (;;) {
        const i32 c = tcp_getbyte();
        if (n < max) buf[n] = static_cast<char>(c);
        n++;
        if (c == 0) break;
    }
    // n counts the terminator: "hello" makes it 6, so with max 4 the zero lands at index 3 and
    // leaves "hel".
    if (max > 0) buf[max - 1 < n - 1 ? max - 1 : n - 1] = 0;
}

void tcp_getbytes(u8* buf, i32 n) {
    for (i32 i = 0; i < n; i++) buf[i] = static_cast<u8>(tcp_getbyte());
}

void tcp_getterminatedshorts(i16* a, i32 max, i32 term) {
    for (i32 i = 0; i < max; i++) {
        a[i] = static_cast<i16>(tcp_getshort());
        if (a[i] == term) break;
    }
}

template <typename T>
static void getsparse(T* a, i32 n, bool isint, const char* tag) {
    for (i32 i = 0; i < n; i++) a[i] = 0;
    // Ends at the marker or where the packet ends (every read past it would give 0).
    while (tcp_recbufsizeleft() > 0) {
        const i32 at = recpacketoffs;
        const i32 i = tcp_getdynint();
        if (i == -1 || recpacketoffs == at) return;  // the marker, or a dynint cut off by the end
        // The value is read before the index is judged, so a rejected pair is still consumed whole
        // and the next one starts in the right place.
        const i32 v = isint ? tcp_getint() : tcp_getshort();
        if (i >= 0 && i < n)
            a[i] = static_cast<T>(v);
        else
            Dbg_printf("%s, bad %d/%d", tag, i, n);
    }
}

void tcp_getsparseints(i32* a, i32 n) { getsparse(a, n, true, "tcp_gsi"); }
void tcp_getsparseshorts(i16* a, i32 n) { getsparse(a, n, false, "tcp_gss"); }

i16 tcp_peekshort() { return have(2) ? static_cast<i16>(pcword(recpacket + recpacketoffs)) : 0; }

u8* tcp_sendadr() { return sendpacket + sendpacketlen; }

// Counts bytes already written through tcp_sendadr. Room has to be secured beforehand, with
// tcp_sendbufsizeleft or tcp_ensuresize, as the test here comes after the write.
void tcp_sendadvance(i32 n) {
    sendpacketlen += n;
    if (sendpacketlen > maxsendpacketlen) Dbg_printf("*** warning: tcp_sendadvance\n");
}

i32 tcp_sendbufsizeleft() { return maxsendpacketlen - sendpacketlen; }
i32 tcp_sendbufused() { return sendpacketlen - 6; }
void tcp_clearsend() { sendpacketlen = 0; }

// Moves the body to a larger block, so pointers taken earlier from tcp_sendadr are stale
// afterwards. The length is kept, and a packet under construction can go on.
void tcp_ensuresize(i32 n) {
    if (n <= maxsendpacketlen) return;
    u8* nb = static_cast<u8*>(std::malloc(static_cast<size_t>(n) + SENDHEADROOM));
    if (!nb) bug("tcp_es: out of mem");
    if (sendpacket) {
        std::memcpy(nb + SENDHEADROOM, sendpacket, static_cast<size_t>(sendpacketlen));
        std::free(sendblock);
    }
    sendblock = nb;
    sendpacket = nb + SENDHEADROOM;
    maxsendpacketlen = n;
}

u8* tcp_recadr() { return recpacket ? recpacket + recpacketoffs : nullptr; }
void tcp_recadvance(i32 n) { recpacketoffs += n; }
i32 tcp_recbufsizeleft() { return recpacketlen - recpacketoffs; }

void tcp_printpacket() {
    Dbg_printf("----------------------\n");
    Dbg_printf("Packet Len: %d\n", recpacketlen);
    Dbg_printf("Packet Offset: %d\n\n", recpacketoffs);
    for (i32 i = 0; i < recpacketlen; i += 4) {
        char line[64];
        i32 k = 0;
        for (i32 j = i; j < i + 4 && j < recpacketlen; j++)
            k += snprintf(line + k, sizeof line - static_cast<size_t>(k), j > i ? " %2x" : "%2x", recpacket[j]);
        Dbg_printf("%s\n", line);
    }
    Dbg_printf("----------------------\n");
}

// Frees the old body first, so pointers from tcp_recadr die here, and body must not be the packet
// already held.
void tcp_setrecpacket(u8* body, i32 len) {
    std::free(recpacket);
    recpacket = body;
    recpacketlen = body ? len : 0;
    recpacketoffs = 0;
}

void tcp_freesendpacket() { std::free(tcp_takesendblock()); }

u8* tcp_takesendblock() {
    u8* b = sendblock;
    sendblock = sendpacket = nullptr;
    sendpacketlen = 0;
    // A capacity raised by tcp_ensuresize belonged to the block given away; tcp_startpacket
    // allocates by this value.
    maxsendpacketlen = MAXPACKETLEN;
    return b;
}
