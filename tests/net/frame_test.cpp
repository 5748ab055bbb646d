// Frames from a peer, fed to the receive step as a byte stream in reads of a chosen size: whole
// packets come out; bad frames are refused before anything is allocated for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "base/encode.h"
#include "net/socket.h"
#include "net/transport.h"

namespace {

using bytes = std::vector<u8>;

bytes stream;
size_t streampos = 0;
i32 chunk = 1;

i32 memreader(i32, void* buf, i32 len) {
    if (new_fd[0] < 0) return -1;
    size_t n = std::min<size_t>({static_cast<size_t>(len), static_cast<size_t>(chunk), stream.size() - streampos});
    std::memcpy(buf, stream.data() + streampos, n);
    streampos += n;
    return static_cast<i32>(n);
}

bytes frame(char form, const bytes& body, i64 announced = -1) {
    bytes f{'f', static_cast<u8>(form), 0, 0, 0, 0};
    putpclongword(static_cast<u32>(announced >= 0 ? announced : static_cast<i32>(body.size())), f.data() + 2);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

bytes zbody(const bytes& plain, i32 announced = -1) {
    uLongf n = compressBound(plain.size());
    bytes z(n + 4);
    compress(z.data() + 4, &n, plain.data(), plain.size());
    z.resize(n + 4);
    putpclongword(static_cast<u32>(announced >= 0 ? announced : static_cast<i32>(plain.size())), z.data());
    return z;
}

// The packets the stream gives as connection 0, and whether the connection was closed on the way.
std::vector<bytes> packetsof(const bytes& s, i32 readsize, bool* closed) {
    tcp_initslots();
    tcp_setreader(memreader);
    int sv[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    new_fd[0] = sv[0], highestcon = 0;
    stream = s, streampos = 0, chunk = readsize;
    std::vector<bytes> out;
    for (i32 guard = 0; guard < 100000 && streampos < stream.size() && new_fd[0] >= 0; guard++) {
        const i32 r = tcp_readstep(0);
        if (r >= 0) {
            out.emplace_back(got_recpacket, got_recpacket + got_recpacketlen);
            std::free(got_recpacket);
            got_recpacket = nullptr;
        }
    }
    *closed = new_fd[0] < 0;
    socket_close(0);
    close(sv[1]);
    tcp_setreader(nullptr);
    return out;
}

TEST(Frames, WholePacketsComeOutOfAnyReadSize) {
    const bytes big(5000, 7);
    const bytes s = [&] {
        bytes a = frame('H', {1});
        bytes b = frame('J', zbody(big));
        bytes c = frame('H', {});
        bytes all = a;
        all.push_back('e');  // a keep-alive between frames is skipped
        all.insert(all.end(), b.begin(), b.end());
        all.insert(all.end(), c.begin(), c.end());
        return all;
    }();
    for (i32 readsize : {1, 3, 100000}) {
        bool closed;
        const auto got = packetsof(s, readsize, &closed);
        EXPECT_FALSE(closed);
        ASSERT_EQ(got.size(), 3u) << readsize;
        EXPECT_EQ(got[0], bytes{1});
        EXPECT_EQ(got[1], big);
        EXPECT_TRUE(got[2].empty());
    }
}

TEST(Frames, BadFramesAreDroppedAndTheNextOneStillComes) {
    const bytes ping = frame('H', {37});
    const struct {
        const char* name;
        bytes frame;
        bool closed;  // the connection is closed; else only the packet is dropped and the next one comes
    } cases[] = {
        {"first byte other than f", {'x'}, true},
        {"old compressed form", {'f', 'I', 1, 0, 0, 0, 0}, true},
        {"unknown form", {'f', 'Q'}, true},
        {"length over the packet limit", frame('H', {}, 10000001), true},
        {"length near 4 GB", frame('H', {}, 0xfffffff0LL), true},
        {"compressed body shorter than its size field", frame('J', {1, 2}), true},
        {"plain size over the packet limit", frame('J', zbody({1, 2, 3}, 20000000)), false},
        {"plain size zero", frame('J', zbody({1, 2, 3}, 0)), false},
        {"plain size wrong", frame('J', zbody(bytes(100, 1), 50)), false},
        {"stream that does not decompress", frame('J', {50, 0, 0, 0, 1, 2, 3, 4, 5}), false},
    };
    for (const auto& c : cases) {
        bytes s = c.frame;
        s.insert(s.end(), ping.begin(), ping.end());
        bool closed;
        const auto got = packetsof(s, 7, &closed);
        EXPECT_EQ(closed, c.closed) << c.name;
        ASSERT_EQ(got.size(), c.closed ? 0u : 1u) << c.name;
        if (!c.closed) {
            EXPECT_EQ(got[0], bytes{37}) << c.name;
        }
    }
}

}  // namespace

// A body past the packet limit is refused from a client, and taken from the server: the turn file
// of a large world is bigger than anything a client sends.
TEST(Frames, OnlyTheServersTurnFilesMayPassThePacketLimit) {
    const bytes big(12000000, 3);
    const bytes s = frame('J', zbody(big));
    bool closed = false;
    EXPECT_TRUE(packetsof(s, 1 << 20, &closed).empty());
    tcp_initslots();
    tcp_setreader(memreader);
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    new_fd[0] = sv[0], highestcon = 0;
    stream = bytes(s.begin() + 1, s.end()), streampos = 0, chunk = 1 << 20;  // the 'f' read by the caller
    i32 r = -2;
    for (i32 guard = 0; guard < 1000 && r == -2; guard++) r = tcp_getpacket(-1);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(got_recpacketlen, static_cast<i32>(big.size()));
    std::free(got_recpacket);
    got_recpacket = nullptr;
    socket_close(0);
    close(sv[1]);
    tcp_setreader(nullptr);
}

// A program that exits while the network's threads run (a fatal error in a network game) ends
// with its own exit status, not with std::terminate's abort.
TEST(Frames, AnExitWhileTheThreadsRunKeepsItsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            tcp_init(1);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}
