// The network client as a player runs it (the whole program in a window under Xvfb, scripted
// through its own frame loop) against a fake server written here: protocol faults from the
// server, a server that stops answering or goes away, and the connection screens, whose frames
// are saved under build/.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/encode.h"
#include "base/scratch.h"
#include "base/short.h"
#include "clientrun.h"

namespace {

using bytes = std::vector<u8>;

bytes frame(const bytes& body) {
    bytes f{'f', 'H', 0, 0, 0, 0};
    putpclongword(static_cast<u32>(body.size()), f.data() + 2);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

void addshort(bytes& b, int v) {
    b.push_back(static_cast<u8>(v));
    b.push_back(static_cast<u8>(v >> 8));
}
void addint(bytes& b, int v) {
    for (int k = 0; k < 4; k++) b.push_back(static_cast<u8>(v >> (8 * k)));
}

// A listening socket on a port of 127.0.0.1 that the system picks, and its one accepted client.
struct fakeserver {
    int listener = -1, fd = -1, port = 0;
    fakeserver() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(listener, 4) == 0 &&
            getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
    }
    ~fakeserver() {
        if (fd >= 0) close(fd);
        if (listener >= 0) close(listener);
    }
    bool accept1(int ms) {
        pollfd p{listener, POLLIN, 0};
        if (poll(&p, 1, ms) != 1) return false;
        fd = accept(listener, nullptr, nullptr);
        return fd >= 0;
    }
    bool raw(const bytes& b) const {
        return send(fd, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    bool put(const bytes& body) const { return raw(frame(body)); }
    bool readn(u8* p, size_t n, int ms) const {
        while (n > 0) {
            pollfd q{fd, POLLIN, 0};
            if (poll(&q, 1, ms) != 1) return false;
            const ssize_t r = recv(fd, p, n, 0);
            if (r <= 0) return false;
            p += r, n -= static_cast<size_t>(r);
        }
        return true;
    }
    // The client's next packet body (its frames are small enough to travel plain); empty when
    // none came within ms or the connection closed.
    bytes get(int ms) const {
        for (;;) {
            u8 k;
            if (!readn(&k, 1, ms)) return {};
            if (k == 'e') continue;
            u8 h[5];
            if (k != 'f' || !readn(h, 5, ms)) return {};
            bytes body(pclongword(h + 1));
            if (!readn(body.data(), body.size(), ms)) return {};
            return body;
        }
    }
};

bytes pinganswer(const char* version) {
    bytes b{38};
    for (const char* c = version; *c; c++) b.push_back(static_cast<u8>(*c));
    b.push_back(0);
    return b;
}

// Game status in mode 3: awaited slot, game turn, disconnected flag, the awaited player's name.
bytes playing(int waitfor, int turn, int disc, const char* name) {
    bytes b{2, 3};
    addshort(b, waitfor);
    addshort(b, turn);
    addshort(b, disc);
    for (const char* c = name; *c; c++) b.push_back(static_cast<u8>(*c));
    b.push_back(0);
    return b;
}

// The player list of a running game: slot 0 human without a connection, slot 1 a computer player,
// slot 2 another connection's human player, the rest empty.
bytes playerlist() {
    bytes b{4};
    for (int p = 0; p < 21; p++) {
        const int ctrl = p == 0 ? 0 : p == 1 ? 1 : p == 2 ? 0 : -1;
        addshort(b, p);
        addshort(b, ctrl);
        addshort(b, p < 3 ? p + 1 : 0);
        addshort(b, p < 3 ? p + 1 : -1);
        addshort(b, 3);
        addshort(b, p == 2 ? 1 : -1);
    }
    addshort(b, -1);
    b.push_back(0);
    return b;
}

// Serves the client the way a running server does until it has entered the game (packet 25) and
// asked for its first status in the turn loop; then calls fault. Ping and status answers follow
// the script of the case. Returns when the client has gone or after ms.
void serve(fakeserver& s, const std::function<void(fakeserver&)>& fault, int ms = 120000, const char* version = "4.00",
           int pingdelayms = 0) {
    if (!s.accept1(ms)) return;
    bool entered = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        const bytes b = s.get(ms);
        if (b.empty()) return;
        switch (b[0]) {
            case 37:
                std::this_thread::sleep_for(std::chrono::milliseconds(pingdelayms));
                s.put(pinganswer(version));
                break;
            case 1:
                if (entered) {
                    fault(s);
                    return;
                }
                s.put(playing(-1, 0, 0, ""));
                break;
            case 3:
                s.put(playerlist());
                break;
            case 25:
                entered = true;
                break;
            default:
                break;
        }
    }
}

// Enters the running game in slot 0, and answers every box with its "Ok".
clientscript entering() {
    clientscript c;
    c.rules = {{"Open", 1, ""}, {"Enter Game", 1, ""}, {"Ok", -1, ""}};
    return c;
}

}  // namespace

// Each fault of the server stops the client with its message and a failure status, or, for a
// server that stops answering or goes away, tells the player and lets him leave: never a crash.
TEST(NetClient, FaultsOfTheServerAreToldAndEndTheClientCleanly) {
    struct faultcase {
        const char* name;
        std::function<void(fakeserver&)> fault;  // once the client waits for its turn
        const char* version;
        int status;
        const char* err;   // in its standard error
        const char* seen;  // a text it showed
        std::vector<scriptrule> extra;
    };
    const faultcase cases[] = {
        {"a bad first byte",
         [](fakeserver& s) { s.raw({'x'}); },
         "4.00",
         1,
         "Bad packet from server. b=120",
         "Bad packet from server. b=120",
         {}},
        {"a frame over the packet limit",
         [](fakeserver& s) {
             s.raw({'f', 'H', 0x00, 0x00, 0x00, 0x05});  // 84 MB, past what a client takes from its server
         },
         "4.00",
         1,
         "Bad packet from server",
         nullptr,
         {}},
        {"enchantments out of range",
         [](fakeserver& s) {
             bytes b{52};
             addint(b, 500);
             s.put(b);
         },
         "4.00",
         1,
         "got bad highestench",
         nullptr,
         {}},
        {"an allied move off the map",
         [](fakeserver& s) {
             bytes b{28};
             addshort(b, 30000);
             addshort(b, 2);
             addint(b, -1);
             s.put(b);
         },
         "4.00",
         1,
         "bad p28",
         nullptr,
         {}},
        {"a status in the set-up mode during the game",
         [](fakeserver& s) {
             s.put({2, 1});
         },
         "4.00",
         1,
         "Server in bad gamemode state",
         nullptr,
         {}},
        {"a turn file for another player's slot",
         [](fakeserver& s) {
             s.put(playing(0, 0, 0, "Ola"));
             // The client may ask for the status again before it asks for the turn file (a frame
             // longer than its quarter of a second between status requests, on a loaded machine).
             bytes req = s.get(30000);
             for (int i = 0; i < 100 && !req.empty() && req[0] == 1; i++) req = s.get(30000);
             bytes b{12};
             addshort(b, 2);
             addint(b, 0);
             if (!req.empty() && req[0] == 11) s.put(b);
         },
         "4.00",
         1,
         "wrong turn file",
         nullptr,
         {}},
        {"another version", [](fakeserver&) {}, "3.99", 1, "Server: 3.99", nullptr, {}},
        // The game is over: the client says so and leaves the game (here: the program ends normally).
        {"the game over",
         [](fakeserver& s) {
             s.put({2, 5});
         },
         "4.00",
         0,
         nullptr,
         "Game Over",
         {}},
        // The server goes away: the client says so and goes back (here: the program ends normally).
        {"the server gone",
         [](fakeserver& s) { close(s.fd), s.fd = -1; },
         "4.00",
         0,
         nullptr,
         "The connection to the game server was lost.",
         {}},
        // The server stops answering: the player waits on once, then leaves. A packet that
        // answers nothing (here a late player list) does not end the wait for the status.
        {"a silent server",
         [](fakeserver& s) {
             s.put(playerlist());
             std::this_thread::sleep_for(std::chrono::milliseconds(12000));
         },
         "4.00",
         0,
         nullptr,
         "Leave Game",
         {{"Wait On", 1, ""}, {"Leave Game", 1, ""}}},
    };
    for (const faultcase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        fakeserver s;
        ASSERT_GT(s.port, 0);
        clientscript script = entering();
        script.rules.insert(script.rules.begin(), c.extra.begin(), c.extra.end());
        script.serverwaitms = 3000;
        clientrun client(scratch / "client", s.port, script);
        serve(s, c.fault, 120000, c.version);
        const int status = client.wait(120000);
        EXPECT_EQ(status, c.status) << client.err();
        if (c.err) {
            EXPECT_NE(client.err().find(c.err), std::string::npos) << client.err();
        }
        if (c.seen) {
            EXPECT_TRUE(client.saw(c.seen)) << client.seen();
        }
        if (std::string(c.name) == "a silent server") {
            EXPECT_TRUE(client.saw("No Answer")) << client.seen();
        }
    }
}

// The connection screens as a player sees them: connecting to a port where nobody listens until
// the wait gives up, the ping, and the list of a running game's slots with slot 0 taken.
TEST(NetClient, TheConnectionScreensShowTheAddressAndTheSlots) {
    {
        ScratchDir scratch;
        int port = 0;
        {
            fakeserver gone;  // a port that was free a moment ago: nobody listens there now
            port = gone.port;
        }
        clientscript script;
        script.serverwaitms = 3000;
        // The first failure is retried, the second cancelled.
        script.rules = {{"Retry", 1, ""}, {"Cancel", -1, "", "Connection Failed"}};
        script.shots = {{"Connecting to Server", "client_connecting"}, {"Connection Failed", "client_connectfailed"}};
        clientrun client(scratch / "client", port, script);
        EXPECT_EQ(client.wait(180000), 0) << client.err();
        EXPECT_TRUE(client.saw("Connection Failed")) << client.seen();
        EXPECT_TRUE(client.saw("IP address: 127.0.0.1")) << client.seen();
        EXPECT_TRUE(client.saw("Port number: " + std::to_string(port))) << client.seen();
    }
    {
        ScratchDir scratch;
        fakeserver s;
        clientscript script = entering();
        script.rules.push_back({"Quit Game", 1, ""});
        script.rules.push_back({"Yes", 1, ""});
        script.shots = {{"Pinging Server", "client_ping"}, {"Me", "client_entergame"}};
        clientrun client(scratch / "client", s.port, script);
        serve(
            s,
            [](fakeserver& f) {
                f.put(playing(2, 0, 1, "Bo"));
                // The client quits from the waiting box: its goodbye (49) is the last it sends.
                for (bytes b = f.get(60000); !b.empty(); b = f.get(60000))
                    if (b[0] == 1) f.put(playing(2, 0, 1, "Bo"));
            },
            120000, "4.00", 1500);
        EXPECT_EQ(client.wait(120000), 0) << client.err();
        EXPECT_TRUE(client.saw("Pinging Server")) << client.seen();
        EXPECT_TRUE(client.saw("Enter Ongoing Game")) << client.seen();
        EXPECT_TRUE(client.saw("Another Player")) << client.seen();
        EXPECT_TRUE(client.saw("Waiting for Bo who has disconnected (player 2)")) << client.seen();
    }
}
