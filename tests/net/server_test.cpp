// The text-only server started as a user starts it, spoken to over 127.0.0.1 by clients written
// here: answers to the set-up requests, slots held by their connections, and hostile input after
// which an honest client still gets its answers and the set-up is unchanged.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "base/datadir.h"
#include "base/encode.h"
#include "base/maths.h"
#include "base/paths.h"
#include "base/scratch.h"
#include "base/short.h"
#include "base/switches.h"
#include "freeport.h"
#include "net/netunit.h"
#include "net/packet.h"
#include "net/transport.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"
#include "ui/messages.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"

namespace {

using bytes = std::vector<u8>;

bytes frame(const bytes& body, char form = 'H') {
    bytes f{'f', static_cast<u8>(form), 0, 0, 0, 0};
    putpclongword(static_cast<u32>(body.size()), f.data() + 2);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

bytes zframe(const bytes& plain) {
    uLongf n = compressBound(plain.size());
    bytes z(n + 4);
    compress(z.data() + 4, &n, plain.data(), plain.size());
    z.resize(n + 4);
    putpclongword(static_cast<u32>(plain.size()), z.data());
    return frame(z, 'J');
}

bytes shorts(std::initializer_list<int> v, u8 nr) {
    bytes b{nr};
    for (int x : v) b.push_back(static_cast<u8>(x)), b.push_back(static_cast<u8>(x >> 8));
    return b;
}

struct client {
    int fd = -1;
    explicit client(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<u16>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int tries = 0; tries < 200; tries++) {
            if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return;
            close(fd);
            fd = socket(AF_INET, SOCK_STREAM, 0);
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        close(fd);
        fd = -1;
    }
    ~client() {
        if (fd >= 0) close(fd);
    }
    bool raw(const bytes& b) const {
        return send(fd, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    bool put(const bytes& body) const { return raw(frame(body)); }
    bool readn(u8* p, size_t n) const {
        while (n > 0) {
            const ssize_t r = recv(fd, p, n, 0);
            if (r <= 0) return false;
            p += r, n -= static_cast<size_t>(r);
        }
        return true;
    }
    // The next packet body (keep-alives skipped); empty on a time-out or a closed connection.
    bytes get() const {
        for (int guard = 0; guard < 100; guard++) {
            u8 k;
            if (!readn(&k, 1)) return {};
            if (k == 'e') continue;
            u8 h[5];
            if (k != 'f' || !readn(h, 5)) return {};
            bytes body(pclongword(h + 1));
            if (!readn(body.data(), body.size())) return {};
            if (h[0] == 'H') return body;
            bytes plain(pclongword(body.data()));
            uLongf n = plain.size();
            if (uncompress(plain.data(), &n, body.data() + 4, body.size() - 4) != Z_OK) return {};
            return plain;
        }
        return {};
    }
    bytes ask(const bytes& body) const { return put(body) ? get() : bytes{}; }
};

const bytes pinganswer{38, '4', '.', '0', '0', 0};

struct server {
    pid_t pid = -1;
    int port = 0;
    ScratchDir scratch;
    // loadgame: the saved game the server continues ("" a new game); extra: more switches.
    explicit server(const std::string& loadgame = "", const std::vector<std::string>& extra = {}) {
        port = freeport();
        std::filesystem::create_directories(scratch / "tmp");
        std::filesystem::create_directories(scratch / "save");
        pid = fork();
        if (pid == 0) {
            setenv("DVH4_SAVE", (scratch / "save").c_str(), 1);
            setenv("TMP", (scratch / "tmp").c_str(), 1);
            unsetenv("DISPLAY");
            if (!freopen((scratch / "out.txt").c_str(), "w", stdout) ||
                !freopen((scratch / "err.txt").c_str(), "w", stderr))
                _exit(99);
            std::vector<std::string> args{DVH4_EXE, "--server", "--textonly", "--nosound",
                                          "--port=" + std::to_string(port)};
            if (loadgame.empty())
                args.insert(args.end(), {"--newgame", "--mapw=30", "--maph=22"});
            else
                args.push_back("--loadgame=" + loadgame);
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(DVH4_EXE, argv.data());
            _exit(98);
        }
    }
    bool alive() const { return waitpid(pid, nullptr, WNOHANG) == 0; }
    // Ends the server as a user ends a text-only one (it has no Quit button); its wait status.
    int stop() {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int st = 0;
        for (int i = 0; i < 100; i++) {
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                return st;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        pid = -1;
        return st;
    }
    // What it printed (its status lines, and its log with -d).
    std::string out() const {
        std::FILE* f = std::fopen((scratch / "out.txt").c_str(), "r");
        std::string text;
        if (!f) return text;
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
        return text;
    }
    ~server() { stop(); }
};

// The 21 slots' controller, class, team, AI level and connection as the list shows them.
std::vector<int> slotsof(const bytes& list) {
    std::vector<int> v;
    if (list.size() != 256 || list[0] != 4) return v;
    for (size_t i = 1; i + 1 < 253; i += 2) v.push_back(static_cast<i16>(pcword(list.data() + i)));
    return v;
}

// Asks c for the status every pause ms, at most tries times, until the game runs (mode 3) and
// awaits slot; the last status asked.
bytes awaitslot(const client& c, unsigned slot, int tries, int pause) {
    bytes st;
    for (int i = 0; i < tries; i++) {
        st = c.ask({1});
        if (st.size() >= 8 && st[1] == 3 && pcword(st.data() + 2) == slot) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
    return st;
}

TEST(Server, AnswersTheSetUpRequestsOverLoopback) {
    server srv;
    client a(srv.port), b(srv.port);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    EXPECT_EQ(a.ask({37}), pinganswer);
    EXPECT_EQ(a.ask({1}), (bytes{2, 1}));
    // A compressed request is answered like a plain one.
    ASSERT_TRUE(a.raw(zframe(bytes(40, 37))));  // the first byte is the request, the rest is ignored
    EXPECT_EQ(a.get(), pinganswer);
    const bytes list = a.ask({3});
    ASSERT_EQ(list.size(), 256u);
    const std::vector<int> before = slotsof(list);
    // Six shorts a slot (number, controller, class, team, level, connection): two open slots and
    // two computer players.
    EXPECT_EQ(before[6 * 1], 1);
    EXPECT_EQ(before[1], -2);
    EXPECT_EQ(before[6 + 1], -2);
    EXPECT_EQ(before[12 + 1], 1);

    ASSERT_TRUE(a.put(shorts({0, 5}, 5)));   // a takes slot 0
    ASSERT_TRUE(a.put(shorts({0, 3}, 15)));  // and sets its team
    std::vector<int> mine = slotsof(a.ask({3}));
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine[1], 5);  // the controller of a's own slot reads 5 for a
    EXPECT_EQ(mine[3], 3);
    std::vector<int> theirs = slotsof(b.ask({3}));
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(theirs[1], 0);  // human, for anyone else
    EXPECT_EQ(theirs[5], 0);  // held by connection 0

    // b may not act for a's slot: neither take it, nor change its team, class or name.
    ASSERT_TRUE(b.put(shorts({0, 5}, 5)));
    ASSERT_TRUE(b.put(shorts({0, 9}, 15)));
    ASSERT_TRUE(b.put(shorts({0, 1}, 5)));
    EXPECT_EQ(slotsof(b.ask({3})), theirs);
    EXPECT_TRUE(srv.alive());
}

TEST(Server, HostileInputLeavesAnHonestClientServed) {
    server srv;
    client honest(srv.port);
    ASSERT_GE(honest.fd, 0);
    ASSERT_TRUE(honest.put(shorts({1, 5}, 5)));
    const bytes list = honest.ask({3});
    ASSERT_EQ(list.size(), 256u);

    bytes hugelen = frame({});
    putpclongword(0x7ffffff0u, hugelen.data() + 2);
    bytes hugeplain = frame({0xf0, 0xff, 0xff, 0x7f, 1, 2});
    hugeplain[1] = 'J';
    const struct {
        const char* name;
        bytes send;
    } cases[] = {
        {"first byte other than f", {'x', 'y'}},
        {"unknown form", {'f', 'Q', 0, 0, 0, 0}},
        {"length over the limit", hugelen},
        {"plain size over the limit", hugeplain},
        {"stream that does not decompress", {'f', 'J', 8, 0, 0, 0, 50, 0, 0, 0, 1, 2, 3, 4}},
        {"half a frame, then silence", {'f', 'H', 100, 0}},
        {"unknown request", frame({200, 1, 2})},
        {"requests cut short", frame({5})},
        {"another client's slot", frame(shorts({1, -1}, 5))},
        {"another client's name", frame({21, 1, 0, 'X', 0})},
        {"slot out of range", frame(shorts({300, 5}, 5))},
        {"turn file of another slot", frame(shorts({1}, 11))},
        {"turn result with a file longer than the packet", frame({13, 1, 0, 0xff, 0xff, 0, 0, 1})},
        {"empty packet", frame({})},
    };
    for (const auto& c : cases) {
        {
            client bad(srv.port);
            ASSERT_GE(bad.fd, 0) << c.name;
            bad.raw(c.send);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(honest.ask({37}), pinganswer) << c.name;
        EXPECT_EQ(honest.ask({3}), list) << c.name;
    }

    {  // a flood of 10,000 small packets in one stream
        client flood(srv.port);
        bytes many;
        for (int i = 0; i < 10000; i++) {
            const bytes f = frame({37});
            many.insert(many.end(), f.begin(), f.end());
            (void)i;
        }
        flood.raw(many);
    }
    EXPECT_EQ(honest.ask({37}), pinganswer);
    {  // fifty connections at once, one that never speaks among them
        std::vector<std::unique_ptr<client>> crowd;
        for (int i = 0; i < 50; i++) crowd.push_back(std::make_unique<client>(srv.port));
        for (int i = 0; i < 49; i++) crowd[static_cast<size_t>(i)]->put({37});
    }
    EXPECT_EQ(honest.ask({37}), pinganswer);
    EXPECT_EQ(honest.ask({3}), list);
    EXPECT_TRUE(srv.alive());
}

TEST(Server, AGameStartsAndWaitsForItsHumanPlayer) {
    server srv;
    client a(srv.port), b(srv.port);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    ASSERT_TRUE(a.put(shorts({0, 5}, 5)));
    ASSERT_TRUE(b.put(shorts({1, 5}, 5)));
    ASSERT_TRUE(a.put({21, 0, 0, 'O', 'l', 'a', 0}));
    EXPECT_EQ(a.ask({37}), pinganswer);
    EXPECT_EQ(b.ask({37}), pinganswer);  // both slots taken before the start
    ASSERT_TRUE(a.put({9}));
    EXPECT_EQ(a.get(), (bytes{2, 4}));  // every connection hears of the start
    EXPECT_EQ(b.get(), (bytes{2, 4}));
    ASSERT_TRUE(b.put({21, 1, 0, 'B', 'o', 0}));
    // The names are known: every connection hears that the game runs, no one awaited yet; then
    // the world is made and the turn of slot 0 awaited.
    const bytes running = a.get();
    ASSERT_EQ(running.size(), 9u);
    EXPECT_EQ(running[1], 3);
    EXPECT_EQ(pcword(running.data() + 2), 0xffffu);
    EXPECT_EQ(b.get(), running);
    const bytes st = awaitslot(a, 0, 1200, 200);
    ASSERT_GE(st.size(), 8u);
    EXPECT_EQ(pcword(st.data() + 2), 0u);  // awaited player 0
    EXPECT_EQ(pcword(st.data() + 6), 0u);  // connected
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(st.data() + 8)), "Ola");

    // Slot 0's saved game never goes to b, and b cannot end the wait for a connected player.
    ASSERT_TRUE(b.put(shorts({0}, 11)));
    ASSERT_TRUE(b.put(shorts({0}, 23)));
    EXPECT_EQ(b.ask({37}), pinganswer);
    const bytes still = b.ask({1});
    ASSERT_GE(still.size(), 8u);
    EXPECT_EQ(still[1], 3);
    EXPECT_EQ(pcword(still.data() + 2), 0u);

    // Once a has gone, b sees the awaited player disconnected and may hand the slot to the computer.
    close(a.fd);
    a.fd = -1;
    bytes gone;
    for (int i = 0; i < 100; i++) {
        gone = b.ask({1});
        if (gone.size() >= 8 && pcword(gone.data() + 6) == 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GE(gone.size(), 8u);
    EXPECT_EQ(pcword(gone.data() + 6), 1u);
    ASSERT_TRUE(b.put(shorts({0}, 23)));
    // The month goes on to slot 1, b's own.
    const bytes next = awaitslot(b, 1, 300, 200);
    ASSERT_GE(next.size(), 8u);
    EXPECT_EQ(pcword(next.data() + 2), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(next.data() + 8)), "Bo");
    EXPECT_TRUE(srv.alive());
}

// Start-ups that cannot serve end at once with a failure status and say why.
TEST(Server, BadStartsEndWithAFailure) {
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--port=1023"}, "Bad port number"},
        {{"--port=24999", "--loadgame=nosuchgame"}, "Failed to load "},
    };
    for (const auto& c : cases) {
        ScratchDir scratch;
        std::filesystem::create_directories(scratch / "tmp");
        const std::string err = scratch / "err.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DVH4_SAVE", (scratch / "save").c_str(), 1);
            setenv("TMP", (scratch / "tmp").c_str(), 1);
            unsetenv("DISPLAY");
            if (!freopen("/dev/null", "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(99);
            std::vector<char*> argv{const_cast<char*>(DVH4_EXE), const_cast<char*>("--server"),
                                    const_cast<char*>("--textonly"), const_cast<char*>("--nosound")};
            for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(DVH4_EXE, argv.data());
            _exit(98);
        }
        int st = 0;
        for (int i = 0; i < 600 && waitpid(pid, &st, WNOHANG) == 0; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (i == 599) kill(pid, SIGKILL), waitpid(pid, &st, 0);
        }
        EXPECT_FALSE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << c.args.back();
        std::FILE* f = std::fopen(err.c_str(), "r");
        std::string text;
        if (f) {
            char buf[4096];
            text.assign(buf, std::fread(buf, 1, sizeof buf, f));
            std::fclose(f);
        }
        EXPECT_NE(text.find(c.err), std::string::npos) << text;
    }
}

}  // namespace

namespace {

// The next packet of type nr from c, others skipped; empty when none comes.
bytes awaitpacket(const client& c, u8 nr) {
    for (int guard = 0; guard < 200; guard++) {
        const bytes b = c.get();
        if (b.empty() || b[0] == nr) return b;
    }
    return {};
}

// Runs fn in a child process with the program's content tables; its exit status.
template <class F>
int ingame(F fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        switch_textonly = 1;
        if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
        initshort();
        inititems();
        initmonsters();
        initterrain();
        initclasses();
        tcp_initslots();  // packets are built here, never sent
        _exit(fn());
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128;
}

bytes packetbytes() { return bytes(sendpacket, sendpacket + sendpacketlen); }

void writebytes(const std::string& path, const bytes& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

bytes readbytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bytes b;
    if (!f) return b;
    u8 buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    return b;
}

// The saved game of a turn file (packet 12: the slot, then the file field), written to path.
bool keepturnfile(const bytes& p12, const std::string& path) {
    if (p12.size() < 7 || p12[0] != 12) return false;
    const u32 n = pclongword(p12.data() + 3);
    if (n + 7 > p12.size()) return false;
    writebytes(path, bytes(p12.begin() + 7, p12.begin() + 7 + n));
    return true;
}

}  // namespace

// Team-mates play their turns at once: what one reports during the turn (an army's step, a
// square, a unit record, an inquisition) the server applies, relays to the other as it comes,
// and hands out in the next turn file.
TEST(Server, ATeamMatesChangesAreAppliedRelayedAndKept) {
    setenv("DVH4_SEED", "7", 1);  // the server's game, so that its inquisition finds its square
    server srv;
    unsetenv("DVH4_SEED");
    client a(srv.port), b(srv.port);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    for (const client* c : {&a, &b}) {
        const int p = c == &a ? 0 : 1;
        ASSERT_TRUE(c->put(shorts({p, 5}, 5)));
        ASSERT_TRUE(c->put(shorts({p, 3}, 15)));
        ASSERT_TRUE(c->put({21, static_cast<u8>(p), 0, 'P', static_cast<u8>('0' + p), 0}));
        EXPECT_EQ(c->ask({37}), pinganswer);
    }
    ASSERT_TRUE(a.put({9}));
    const bytes st = awaitslot(a, 0, 1200, 200);
    ASSERT_GE(st.size(), 8u);
    ASSERT_EQ(pcword(st.data() + 2), 0u);
    const std::string before = srv.scratch / "before", after = srv.scratch / "after", plan = srv.scratch / "plan";
    ASSERT_TRUE(a.put(shorts({0}, 11)));
    ASSERT_TRUE(keepturnfile(awaitpacket(a, 12), before));

    // Slot 0's first living unit on the map steps east (27) with 5 action points used; the square
    // it enters gets fire and corpses (39); its record comes with 77 experience (41).
    const auto makeplan = [&] {
        if (load(before.c_str(), 0) != 1) return 1;
        i32 u = 0;
        while (u <= highestunit && !(unit[u].owner == 0 && unit[u].hp > 0 && unit[u].x >= 0)) u++;
        if (u > highestunit || !onmap(unit[u].x + 1, unit[u].y)) return 2;
        const i32 x = unit[u].x + 1, y = unit[u].y;
        bytes all;
        auto take = [&] {
            const bytes p = packetbytes();
            u8 len[4];
            putpclongword(static_cast<u32>(p.size()), len);
            all.insert(all.end(), len, len + 4);
            all.insert(all.end(), p.begin(), p.end());
        };
        tcp_startpacket();
        tcp_putbyte(27), tcp_putshort(x), tcp_putshort(y), tcp_putint(u), tcp_putshort(5), tcp_putint(-1);
        take();
        tcp_startpacket();
        tcp_putbyte(39), tcp_putshort(0), tcp_putshort(x), tcp_putshort(y), tcp_putshort(90);
        tcp_putint(static_cast<i32>(square[x][y].spec));
        for (int k = 1; k <= 5; k++) tcp_putshort(k);
        tcp_putshort(0), tcp_putshort(0);
        take();
        unit[u].x = x, unit[u].xp = 77, unit[u].apused = 5;
        tcp_startpacket();
        tcp_putbyte(41), tcp_putshort(0), tcp_putint(u);
        net_putfullunit(u);
        tcp_putint(-1);
        take();
        writebytes(plan, all);
        std::FILE* f = std::fopen((plan + ".txt").c_str(), "w");
        std::fprintf(f, "%d %d %d\n", u, x, y);
        std::fclose(f);
        return 0;
    };
    ASSERT_EQ(ingame(makeplan), 0);
    const bytes all = readbytes(plan);
    for (size_t i = 0; i + 4 <= all.size();) {
        const u32 n = pclongword(all.data() + i);
        ASSERT_TRUE(a.put(bytes(all.begin() + static_cast<long>(i) + 4, all.begin() + static_cast<long>(i + 4 + n))));
        i += 4 + n;
    }
    int u = -1, x = -1, y = -1;
    std::FILE* f = std::fopen((plan + ".txt").c_str(), "r");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fscanf(f, "%d %d %d", &u, &x, &y), 3);
    std::fclose(f);

    // The team-mate hears of each change in the order it was made.
    const bytes moved = awaitpacket(b, 28), burnt = awaitpacket(b, 40), record = awaitpacket(b, 42);
    ASSERT_GE(moved.size(), 9u);
    EXPECT_EQ(pcword(moved.data() + 1), static_cast<u16>(x));
    EXPECT_EQ(pclongword(moved.data() + 5), static_cast<u32>(u));
    ASSERT_GE(burnt.size(), 7u);
    EXPECT_EQ(pcword(burnt.data() + 5), 90u);
    ASSERT_GE(record.size(), 7u);
    EXPECT_EQ(pcword(record.data() + 1), 0u);
    EXPECT_EQ(pclongword(record.data() + 3), static_cast<u32>(u));
    EXPECT_EQ(awaitpacket(a, 42), record);  // the sender gets its units back too

    // An inquisition asked for by slot 0: the server places it and sends its army to both.
    ASSERT_TRUE(a.put({45, 0, 0, 5, 0, 0, 0, 0, 0}));
    const bytes army = awaitpacket(b, 42);
    ASSERT_GE(army.size(), 7u);
    EXPECT_EQ(pcword(army.data() + 1), 0u);
    EXPECT_NE(pclongword(army.data() + 3), 0xffffffffu);
    EXPECT_EQ(awaitpacket(a, 42), army);

    ASSERT_TRUE(a.put(shorts({0}, 11)));
    ASSERT_TRUE(keepturnfile(awaitpacket(a, 12), after));
    const auto kept = [&] {
        if (load(after.c_str(), 0) != 1) return 1;
        const unitrec& r = unit[u];
        if (r.x != x || r.y != y || r.xp != 77 || r.apused != 5) return 2;
        if (square[x][y].burn != 90 || square[x][y].dead[4] != 5) return 3;
        for (i32 k = 0; k <= highestunit; k++)
            if (unit[k].owner == 0 && unit[k].hp > 0 && !std::strcmp(monname(unit[k].mnr), "High Inquisitor")) return 0;
        return 4;
    };
    EXPECT_EQ(ingame(kept), 0);  // 2: the unit, 3: the square, 4: no inquisition
    EXPECT_TRUE(srv.alive());
}

// A saved game continued by the server waits in its own mode until the clients have taken its
// human slots, then starts where it was saved and hands out the turn of the awaited slot.
TEST(Server, ALoadedGameWaitsForItsPlayersAndGoesOn) {
    ScratchDir keep;
    const std::string game = keep / "game";
    {
        server first;
        client a(first.port);
        ASSERT_GE(a.fd, 0);
        ASSERT_TRUE(a.put(shorts({0, 5}, 5)));
        ASSERT_TRUE(a.put({21, 0, 0, 'O', 'l', 'a', 0}));
        ASSERT_TRUE(a.put({9}));
        awaitslot(a, 0, 1200, 200);  // slot 0 awaited
        ASSERT_TRUE(a.put(shorts({0}, 11)));
        ASSERT_TRUE(keepturnfile(awaitpacket(a, 12), game));
    }
    server srv(game);
    client a(srv.port), b(srv.port);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    bytes st;
    for (int i = 0; i < 300 && st != bytes{2, 2}; i++) {
        st = a.ask({1});
        if (st != bytes{2, 2}) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(st, (bytes{2, 2}));  // the loaded game's mode
    const std::vector<int> slots = slotsof(a.ask({3}));
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots[1], -2);  // the human slot is open again
    ASSERT_TRUE(a.put({9}));  // no start while a slot is open
    EXPECT_EQ(a.ask({1}), (bytes{2, 2}));
    ASSERT_TRUE(b.put(shorts({0, 5}, 5)));  // b takes it
    EXPECT_EQ(b.ask({37}), pinganswer);     // and has been heard
    ASSERT_TRUE(a.put({9}));
    const bytes started = awaitpacket(b, 2);
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(started[1], 3);
    st = awaitslot(b, 0, 600, 100);
    ASSERT_GE(st.size(), 8u);
    EXPECT_EQ(pcword(st.data() + 2), 0u);  // slot 0 awaited, now b's
    EXPECT_EQ(pcword(st.data() + 6), 0u);
    ASSERT_TRUE(a.put(shorts({0}, 11)));  // a no longer holds it
    ASSERT_TRUE(b.put(shorts({0}, 11)));
    const bytes turn = awaitpacket(b, 12);
    ASSERT_GE(turn.size(), 7u);
    EXPECT_EQ(pcword(turn.data() + 1), 0u);
    EXPECT_TRUE(srv.alive());
}

namespace {

// Packet 13: slot p's turn-result file.
bytes turnresult(int p, const bytes& file) {
    bytes b = shorts({p}, 13);
    u8 len[4];
    putpclongword(static_cast<u32>(file.size()), len);
    b.insert(b.end(), len, len + 4);
    b.insert(b.end(), file.begin(), file.end());
    return b;
}

// The status the server gives c now: answers already queued are read past.
bytes statusnow(const client& c) {
    EXPECT_TRUE(c.put({1}));
    EXPECT_TRUE(c.put({37}));
    bytes last;
    for (bytes b = c.get(); !b.empty() && b != pinganswer; b = c.get())
        if (b[0] == 2) last = b;
    return last;
}

// Whether c is sent a turn file before the answer to a ping it sends now.
bool turnfilebeforeping(const client& c) {
    EXPECT_TRUE(c.put({37}));
    for (bytes b = c.get(); !b.empty() && b != pinganswer; b = c.get())
        if (b[0] == 12) return true;
    return false;
}

}  // namespace

// The last player standing plays to the end of the game: the server tells every connection that
// the game is over, serves the final state to the slot's holder (who may come back for it) and
// nothing of the turn any more, and goes on until it is stopped.
TEST(Server, AGameOverIsServedUntilTheServerIsStopped) {
    server srv("", {"-d"});
    client a(srv.port), other(srv.port);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(other.fd, 0);
    ASSERT_TRUE(a.put(shorts({0, 5}, 5)));
    ASSERT_TRUE(a.put({21, 0, 0, 'O', 'l', 'a', 0}));
    for (int p = 1; p < 21; p++) ASSERT_TRUE(a.put(shorts({p, -1}, 5)));  // every other slot empty
    EXPECT_EQ(a.ask({37}), pinganswer);
    ASSERT_TRUE(a.put({9}));
    EXPECT_EQ(awaitpacket(a, 2), (bytes{2, 4}));

    // Each turn of slot 0 is handed in as the client's own game would: its turn result written
    // from the turn file it was given.
    const std::string turnpath = srv.scratch / "turn", resultpath = srv.scratch / "result";
    std::vector<int> played;
    bytes st;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        st = statusnow(a);
        if (st == bytes{2, 5} || played.size() > 8) break;
        if (st.size() < 8 || st[1] != 3 || pcword(st.data() + 2) != 0 ||
            (!played.empty() && static_cast<int>(pcword(st.data() + 4)) == played.back())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        ASSERT_TRUE(a.put(shorts({0}, 11)));
        ASSERT_TRUE(keepturnfile(awaitpacket(a, 12), turnpath));
        const auto write2h = [&] { return load(turnpath.c_str(), 0) == 1 && save2h(0, resultpath.c_str()) ? 0 : 1; };
        ASSERT_EQ(ingame(write2h), 0);
        const bytes good = readbytes(resultpath);
        if (played.empty()) {
            // Hand-ins that are not taken: each is dropped, and slot 0 is still awaited.
            bytes cut = turnresult(0, good);
            cut.resize(cut.size() - 10);
            const struct {
                const char* name;
                const client& from;
                bytes send;
            } refused[] = {
                {"a file longer than the packet", a, cut},
                {"a damaged file", a,
                 turnresult(0, bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)))},
                {"the result of a slot not awaited", a, turnresult(1, good)},
                {"from a connection that does not hold the slot", other, turnresult(0, good)},
            };
            for (const auto& r : refused) {
                ASSERT_TRUE(r.from.put(r.send)) << r.name;
                const bytes still = statusnow(a);
                ASSERT_GE(still.size(), 8u) << r.name;
                EXPECT_EQ(pcword(still.data() + 2), 0u) << r.name;
            }
            ASSERT_TRUE(other.put({25, 1, 0, 0xff, 0xff}));  // nor may it claim a slot that is held
            ASSERT_TRUE(other.put(shorts({0}, 11)));
            EXPECT_FALSE(turnfilebeforeping(other));
        }
        ASSERT_TRUE(a.put(turnresult(0, good)));
        // Handed in: every connection hears that no one is awaited.
        const bytes done = awaitpacket(a, 2);
        ASSERT_EQ(done.size(), 9u);
        EXPECT_EQ(done[1], 3);
        EXPECT_EQ(pcword(done.data() + 2), 0xffffu);
        played.push_back(pcword(st.data() + 4));
    }
    ASSERT_EQ(st, (bytes{2, 5})) << srv.out().substr(0, 2000);
    // Alone from the first month's end, the winner plays out the two months the battle reports
    // are given.
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2}));

    // Any connection is told the game is over; a turn result is no longer taken.
    client watcher(srv.port);
    ASSERT_GE(watcher.fd, 0);
    EXPECT_EQ(watcher.ask({1}), (bytes{2, 5}));
    ASSERT_TRUE(a.put(turnresult(0, readbytes(resultpath))));
    EXPECT_EQ(a.ask({1}), (bytes{2, 5}));
    // The final state goes to the slot's holder only, with the result among its messages.
    ASSERT_TRUE(watcher.put(shorts({0}, 11)));
    EXPECT_FALSE(turnfilebeforeping(watcher));
    ASSERT_TRUE(a.put(shorts({0}, 11)));
    const std::string final1 = srv.scratch / "final1", final2 = srv.scratch / "final2";
    ASSERT_TRUE(keepturnfile(awaitpacket(a, 12), final1));
    const auto over = [&] {
        if (load(final1.c_str(), 0) != 1) return 1;
        if (gameturn != 2 || controller[0] != 0) return 2;
        for (i32 m = 0; m <= highestmessage; m++)
            if (message[m].player == 0 && !std::strcmp(message[m].title, "Game Over") &&
                !std::strcmp(message[m].text, "Ola has won"))
                return 0;
        return 3;
    };
    EXPECT_EQ(ingame(over), 0);  // 2: the month or the slot, 3: no result message
    // The player who left may come back for it: the slot is claimed again (25) and served.
    close(a.fd);
    a.fd = -1;
    client back(srv.port);
    ASSERT_GE(back.fd, 0);
    bytes st2;
    for (int i = 0; i < 200; i++) {
        ASSERT_TRUE(back.put({25, 1, 0, 0xff, 0xff}));
        ASSERT_TRUE(back.put(shorts({0}, 11)));
        ASSERT_TRUE(back.put({37}));
        bytes b = back.get();
        if (!b.empty() && b[0] == 12) {
            ASSERT_TRUE(keepturnfile(b, final2));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(readbytes(final2).size(), readbytes(final1).size());
    EXPECT_TRUE(srv.alive());

    const std::string log = srv.out();
    // The text-only status: a block each time the mode or the number of connections changed.
    const std::string port = std::to_string(srv.port);
    EXPECT_NE(log.find("\nWaiting on game setup\nPort: " + port + ", Connections: 2\n"), std::string::npos);
    EXPECT_NE(log.find("\nPlaying\nPort: " + port + ", Connections: 2\n"), std::string::npos);
    const size_t ended = log.find("serverscreen: gamemode 5");
    EXPECT_NE(log.find("\nWaiting on game setup\nPort: " + port + ", Connections: ", ended), std::string::npos);
    EXPECT_NE(log.find("serverscreen: gamemode 5, gameturn 2, waitfor -1\n"), std::string::npos);
    EXPECT_NE(log.find("Server got unknown packet 13 (gamemode 5)\n"), std::string::npos);
    EXPECT_EQ(log.find("serverscreen: gamemode 3, gameturn 2, waitfor -1"),
              std::string::npos);  // no beaten player's turn
    // Stopped, it ends by the signal and leaves no temporary files.
    const int end = srv.stop();
    EXPECT_TRUE(WIFSIGNALED(end) && WTERMSIG(end) == SIGTERM) << end;
    EXPECT_TRUE(std::filesystem::is_empty(srv.scratch / "tmp"));
}
