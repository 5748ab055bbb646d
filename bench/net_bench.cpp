// The network transport on loopback: packets per second each way between this process as the
// server and a plain socket client on a thread, and the time to send the turn file of the
// largest world.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "base/datadir.h"
#include "base/encode.h"
#include "base/maths.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/shop.h"
#include "game/turn.h"
#include "net/netfile.h"
#include "net/packet.h"
#include "net/socket.h"
#include "net/transport.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/gamestart.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/worldswitches.h"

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

// The turn file of the largest world: an unattended game of 16 computer players on 94 x 152
// squares played to month DVH4_NETBENCH_MONTHS (100 by default; the month's map events are
// wrapped to stop it there) and saved as the server saves a turn file. Each iteration queues it
// as packet 12 (the file read into the packet, compressed by a send thread, sent) and a client
// thread takes the frame whole and inflates it. Goal: under 100 ms. The file's size is reported.
i32 monthlimit = 100;
std::string turnpath;

bool prepareturnfile() {
    static bool ready = false, tried = false;
    if (tried) return ready;
    tried = true;
    const char* m = getenv("DVH4_NETBENCH_MONTHS");
    if (m && atoi(m) >= 0) monthlimit = atoi(m);
    switch_textonly = 1;
    switch_sound = 0;
    switch_autorun = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initshort();
    inititems();
    initmonsters();
    initterrain();
    initclasses();
    initshops();
    general_init();
    char tmp[] = "/tmp/dvh4_netbench_XXXXXX";
    if (!mkdtemp(tmp) || chdir(tmp) != 0) return false;
    static std::string dir = tmp;
    snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
    atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    switch_mapw = 94;
    switch_maph = 152;
    RANDOMIZE(2718);
    realrandomizeseed(2718);
    laddat_global = 0;
    start(0);
    printf("played %d months, highest unit %d\n", gameturn, highestunit);
    turnpath = dir + "/tmp_turn";
    ready = save(turnpath.c_str(), "aaa") == 1;
    return ready;
}

// Reads one frame from the client's side and inflates a compressed body; its plain size.
size_t readturnframe() {
    u8 h[6];
    if (!readn(h, 6)) return 0;
    std::vector<u8> body(pclongword(h + 2));
    if (!readn(body.data(), body.size())) return 0;
    if (h[1] != 'J') return body.size();
    std::vector<u8> plain(pclongword(body.data()));
    uLongf n = plain.size();
    if (uncompress(plain.data(), &n, body.data() + 4, static_cast<uLong>(body.size() - 4)) != Z_OK) return 0;
    return n;
}

void BM_TurnFileToClient(benchmark::State& state) {
    if (!prepareturnfile()) {
        state.SkipWithError("no turn file");
        return;
    }
    setup();
    const auto size = std::filesystem::file_size(turnpath);
    for (auto _ : state) {
        size_t got = 0;
        std::thread reader([&] { got = readturnframe(); });
        tcp_ensuresize(static_cast<i32>(size) + 16);  // as the server's turn file request
        tcp_startpacket();
        tcp_putbyte(12);
        tcp_putshort(0);
        tcp_putfile2(turnpath.c_str());
        tcp_sendpacket(0);
        reader.join();
        if (got < size) state.SkipWithError("the turn file did not arrive whole");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<i64>(size));
    state.counters["file_kB"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK(BM_TurnFileToClient)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

extern "C" void __real__Z12runalleventsv();

// Ends the game at the month limit: the strongest player is declared the winner.
extern "C" void __wrap__Z12runalleventsv() {
    if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    __real__Z12runalleventsv();
}
