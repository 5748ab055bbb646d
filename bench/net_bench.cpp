// The network transport on loopback: packets per second each way between this process as the
// server and a plain socket client on a thread, and the time to send the turn file of the
// largest world.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <sys/wait.h>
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
#include "benchgame.h"
#include "game/shop.h"
#include "game/turn.h"
#include "net/netfile.h"
#include "net/packet.h"
#include "net/socket.h"
#include "net/transport.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"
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

// Reads n bytes whole from fd; false when the connection ends first.
bool recvall(int fd, u8* p, size_t n) {
    while (n > 0) {
        const ssize_t r = recv(fd, p, n, 0);
        if (r <= 0) return false;
        p += r, n -= static_cast<size_t>(r);
    }
    return true;
}

bool readn(u8* p, size_t n) { return recvall(clientfd, p, n); }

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
    benchgame::programstart();
    initshort();
    initshops();
    general_init();
    const std::string dir = benchgame::scratchfolder("dvh4_netbench_");
    if (dir.empty()) return false;
    benchgame::autorun(94, 152, 2718);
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

// The real server's peak memory over months on the largest world. The program is started as a
// user starts it (`--server --textonly --newgame`, 94 x 152, slot 0 this client and 15 computer
// players) and each of slot 0's turns is handed in as a client would: the turn file asked for,
// loaded here and its turn result sent back. DVH4_SERVERMEM_MONTHS months are played (6); the
// server's VmHWM after each is printed and the last is the counter. Goal: under 150 MB.
struct peer {
    int fd = -1;
    bool put(const std::vector<u8>& body) const {
        std::vector<u8> f{'f', 'H', 0, 0, 0, 0};
        putpclongword(static_cast<u32>(body.size()), f.data() + 2);
        f.insert(f.end(), body.begin(), body.end());
        return send(fd, f.data(), f.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(f.size());
    }
    bool readall(u8* p, size_t n) const { return recvall(fd, p, n); }
    // The next packet body, keep-alives skipped and compressed bodies inflated; empty on failure.
    std::vector<u8> get() const {
        for (;;) {
            u8 k;
            if (!readall(&k, 1)) return {};
            if (k == 'e') continue;
            u8 h[5];
            if (k != 'f' || !readall(h, 5)) return {};
            std::vector<u8> body(pclongword(h + 1));
            if (!readall(body.data(), body.size())) return {};
            if (h[0] != 'J') return body;
            std::vector<u8> plain(pclongword(body.data()));
            uLongf n = plain.size();
            if (uncompress(plain.data(), &n, body.data() + 4, static_cast<uLong>(body.size() - 4)) != Z_OK) return {};
            return plain;
        }
    }
};

std::vector<u8> shortsof(u8 nr, std::initializer_list<int> v) {
    std::vector<u8> b{nr};
    for (int x : v) b.push_back(static_cast<u8>(x)), b.push_back(static_cast<u8>(x >> 8));
    return b;
}

// A field of the process's status ("VmHWM:", "VmRSS:"), kB.
long statuskb(pid_t pid, const char* field = "VmHWM:") {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    long kb = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, field, std::strlen(field))) kb = std::atol(line + std::strlen(field));
    if (f) std::fclose(f);
    return kb;
}

void BM_ServerPeakOverMonths(benchmark::State& state) {
    const char* m = getenv("DVH4_SERVERMEM_MONTHS");
    const int months = m && atoi(m) > 0 ? atoi(m) : 6;
    const std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "dvh4";
    char tmpl[] = "/tmp/dvh4_servermonths_XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path dir = tmpl;
    std::filesystem::create_directories(dir / "tmp");
    std::filesystem::create_directories(dir / "save");
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initshort(), inititems(), initmonsters(), initterrain(), initclasses(), initshops();
    snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
    const int port = 20000 + static_cast<int>(getpid() % 20000);
    long peak = -1;
    int played = 0;
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("TMP", (dir / "tmp").c_str(), 1);
            setenv("DVH4_SAVE", (dir / "save").c_str(), 1);
            unsetenv("DISPLAY");
            if (!freopen("/dev/null", "w", stdout)) _exit(99);
            const std::string p = "--port=" + std::to_string(port);
            execl(exe.c_str(), exe.c_str(), "--server", "--textonly", "--newgame", "--nosound", "--mapw=94",
                  "--maph=152", p.c_str(), static_cast<char*>(nullptr));
            _exit(98);
        }
        peer c;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<u16>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < 200; i++) {
            c.fd = socket(AF_INET, SOCK_STREAM, 0);
            if (connect(c.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) break;
            close(c.fd);
            c.fd = -1;
            SLEEP(100);
        }
        timeval tv{120, 0};
        setsockopt(c.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const std::vector<u8> name{21, 0, 0, 'S', 'e', 'r', 'v', 'e', 'r', 0};
        c.put(shortsof(5, {0, 5}));
        c.put(shortsof(5, {1, 1}));
        for (int p = 4; p < 16; p++) c.put({17}), c.put(shortsof(5, {p, 1}));
        c.put(name), c.put({9}), c.put(name);
        int last = -1;
        const std::string turn = (dir / "turn").string(), result = (dir / "result").string();
        while (played < months) {
            c.put({1});
            std::vector<u8> st;
            while (!(st = c.get()).empty() && st[0] != 2) {
            }
            if (st.size() < 2 || st[1] == 5) break;
            if (st.size() < 8 || st[1] != 3 || pcword(st.data() + 2) != 0 ||
                static_cast<int>(pcword(st.data() + 4)) == last) {
                SLEEP(200);
                continue;
            }
            last = static_cast<int>(pcword(st.data() + 4));
            const long before = statuskb(pid), rss = statuskb(pid, "VmRSS:");
            c.put(shortsof(11, {0}));
            std::vector<u8> b;
            while (!(b = c.get()).empty() && b[0] != 12) {
            }
            if (b.size() < 7) break;
            const u32 n = pclongword(b.data() + 3);
            std::FILE* f = std::fopen(turn.c_str(), "wb");
            if (!f || std::fwrite(b.data() + 7, 1, n, f) != n || std::fclose(f) != 0) break;
            if (load(turn.c_str(), 0) != 1 || !save2h(0, result.c_str())) break;
            const auto size = std::filesystem::file_size(result);
            std::vector<u8> r = shortsof(13, {0});
            r.resize(r.size() + 4 + size);
            putpclongword(static_cast<u32>(size), r.data() + 3);
            f = std::fopen(result.c_str(), "rb");
            if (!f || std::fread(r.data() + 7, 1, size, f) != size) break;
            std::fclose(f);
            c.put(r);
            played++;
            peak = statuskb(pid);
            printf("month %d: turn file %u bytes; server before it VmRSS %ld kB, VmHWM %ld kB; after it VmHWM %ld kB\n",
                   last, n, rss, before, peak);
            fflush(stdout);
        }
        close(c.fd);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (played < months) state.SkipWithError("the months were not all played");
    state.counters["VmHWM_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["months"] = played;
}
BENCHMARK(BM_ServerPeakOverMonths)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

extern "C" void __real__Z12runalleventsv();

// Ends the game at the month limit: the strongest player is declared the winner.
extern "C" void __wrap__Z12runalleventsv() {
    if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    __real__Z12runalleventsv();
}
