// The network transport on loopback: packets per second each way between this process as the
// server and a plain socket client on a thread, and the time to send one large turn file.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "base/encode.h"
#include "base/random.h"
#include "net/packet.h"
#include "net/socket.h"
#include "net/transport.h"

namespace {

constexpr int PORT = 27272;
int clientfd = -1;

// The server side (this process) with one accepted connection, 0; made once.
void setup() {
    if (clientfd >= 0) return;
    if (!socket_init(PORT, 1, 0)) abort();
    tcp_init(4);
    clientfd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(PORT);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(clientfd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) abort();
    for (int i = 0; i < 1000 && tcp_accept() < 0; i++) SLEEP(1);
}

bool readn(u8* p, size_t n) {
    while (n > 0) {
        const ssize_t r = recv(clientfd, p, n, 0);
        if (r <= 0) return false;
        p += r, n -= static_cast<size_t>(r);
    }
    return true;
}

// Reads n whole frames from the client's side; the bytes of their bodies.
size_t readframes(int n) {
    size_t total = 0;
    std::vector<u8> body;
    for (int i = 0; i < n; i++) {
        u8 h[6];
        if (!readn(h, 6)) return total;
        body.resize(pclongword(h + 2));
        if (!readn(body.data(), body.size())) return total;
        total += body.size();
    }
    return total;
}

void BM_PacketsToClient(benchmark::State& state) {
    setup();
    const int n = 1000;
    for (auto _ : state) {
        std::thread reader([&] { readframes(n); });
        for (int i = 0; i < n; i++) {
            tcp_startpacket();
            tcp_putbyte(38);
            tcp_putstr("4.00");
            tcp_sendpacket(0);
        }
        reader.join();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PacketsToClient)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PacketsFromClient(benchmark::State& state) {
    setup();
    const int n = 1000;
    std::vector<u8> frames;
    for (int i = 0; i < n; i++) frames.insert(frames.end(), {'f', 'H', 1, 0, 0, 0, 37});
    for (auto _ : state) {
        if (send(clientfd, frames.data(), frames.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frames.size())) abort();
        int got = 0;
        for (int guard = 0; got < n && guard < 10000000; guard++)
            if (tcp_anypacket() >= 0)
                got++;
            else
                std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PacketsFromClient)->UseRealTime()->Unit(benchmark::kMillisecond);

// A turn file of 4 MB (the saved game of a large world: mostly small numbers, some noise),
// queued as one packet and taken whole by the client: compression, sending and reading.
void BM_TurnFileToClient(benchmark::State& state) {
    setup();
    std::vector<u8> file(4 << 20);
    u32 r = 12345;
    for (size_t i = 0; i < file.size(); i++) {
        r = r * 1103515245u + 12345u;
        file[i] = (i % 7) ? static_cast<u8>(i / 1000) : static_cast<u8>(r >> 24);
    }
    for (auto _ : state) {
        std::thread reader([] { readframes(1); });
        tcp_startpacket();
        tcp_putbyte(12);
        tcp_putshort(0);
        tcp_putint(static_cast<i32>(file.size()));
        tcp_putbytes(file.data(), static_cast<i32>(file.size()));
        tcp_sendpacket(0);
        reader.join();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<i64>(file.size()));
}
BENCHMARK(BM_TurnFileToClient)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
