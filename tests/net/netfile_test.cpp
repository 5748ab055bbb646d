// Files inside packets: the field on the wire, a part of a file, and fields received.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/encode.h"
#include "base/scratch.h"
#include "net/netfile.h"
#include "net/packet.h"
#include "net/socket.h"
#include "net/transport.h"

namespace {

using bytes = std::vector<u8>;

void writefile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readfile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void receive(const bytes& b) {
    u8* body = static_cast<u8*>(std::malloc(b.size() + 1));
    std::memcpy(body, b.data(), b.size());
    tcp_setrecpacket(body, static_cast<i32>(b.size()));
}

TEST(NetFile, AFileTravelsWithItsLengthAndComesBackByteForByte) {
    ScratchDir scratch;
    const std::string from = scratch / "from", to = scratch / "to";
    writefile(from, "abcde");
    tcp_initslots();
    tcp_startpacket();
    tcp_putfile2(from.c_str());
    const bytes wire(sendpacket, sendpacket + sendpacketlen);
    EXPECT_EQ(wire, (bytes{5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}));
    receive(wire);
    EXPECT_EQ(tcp_getfile2(to.c_str()), 1);
    EXPECT_EQ(readfile(to), "abcde");

    writefile(from, std::string(50, 'x') + "0123456789");
    tcp_startpacket();
    EXPECT_EQ(tcp_putfilepart2(from.c_str(), 50, 100), 10);  // 10 bytes before the end
    EXPECT_EQ(bytes(sendpacket, sendpacket + 6), (bytes{10, 0, 0, 0, '0', '1'}));
    tcp_setrecpacket(nullptr, 0);
}

TEST(NetFile, FieldsReceived) {
    ScratchDir scratch;
    const std::string path = scratch / "file";
    const struct {
        const char* name;
        bytes field;
        i32 result;
        const char* after;  // the file afterwards
    } cases[] = {
        {"length -1: nothing", {0xff, 0xff, 0xff, 0xff}, -1, "old"},
        {"length 0: an empty file", {0, 0, 0, 0}, 1, ""},
        {"longer than the packet: dropped", {9, 0, 0, 0, 'a', 'b'}, 0, "old"},
        {"a length cut short: dropped", {9, 0}, 0, "old"},
    };
    for (const auto& c : cases) {
        writefile(path, "old");
        receive(c.field);
        EXPECT_EQ(tcp_getfile2(path.c_str()), c.result) << c.name;
        EXPECT_EQ(readfile(path), c.after) << c.name;
    }
    tcp_setrecpacket(nullptr, 0);
}

// The next frame on fd: the header and the body; empty when the connection ends first.
bytes readframe(int fd) {
    bytes f(6);
    auto fill = [&](size_t from) {
        for (size_t at = from; at < f.size();) {
            const ssize_t r = read(fd, f.data() + at, f.size() - at);
            if (r <= 0) return false;
            at += static_cast<size_t>(r);
        }
        return true;
    };
    if (!fill(0)) return {};
    f.resize(6 + pclongword(f.data() + 2));
    return fill(6) ? f : bytes{};
}

// A turn file packed straight from the file goes out as the very frame the plain body in the
// packet buffer would have made: the same form and, once packed, the same zlib stream byte for
// byte; a body that packing would not shorten goes plain, and a missing file sends nothing.
TEST(NetFile, AFilePackedFromDiskSendsTheFrameOfItsWholeBody) {
    static bool once = [] {
        tcp_init(1);  // the send thread stays; the receive thread is not needed
        tcp_deinit();
        return true;
    }();
    (void)once;
    tcp_initslots();
    ScratchDir scratch;
    const std::string path = scratch / "turn";
    std::string saved;  // a saved game's look: records of small numbers, names, long runs of zeros
    for (int i = 0; i < 200000; i++) saved += std::string("unit") + std::to_string(i * 7919 % 1000) + std::string(i % 13, '\0');
    std::string noise(70000, 0);
    u32 r = 12345;
    for (char& ch : noise) ch = static_cast<char>((r = r * 1103515245u + 12345u) >> 24);
    const struct {
        const char* name;
        std::string file;
        u8 form;  // 'J' packed, 'H' plain
    } cases[] = {
        {"a large saved game", saved, 'J'},
        {"a file that does not pack", noise, 'H'},
        {"a body too short to pack", "ab", 'H'},
    };
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    new_fd[0] = sv[0], highestcon = 0;
    const u8 head[3] = {12, 5, 0};
    for (const auto& c : cases) {
        writefile(path, c.file);
        tcp_ensuresize(static_cast<i32>(c.file.size()) + 16);
        tcp_startpacket();
        tcp_putbytes(head, 3);
        tcp_putfile2(path.c_str());
        tcp_handpacket(0);
        const bytes whole = readframe(sv[1]);
        ASSERT_EQ(tcp_sendfilepacket(0, head, 3, path.c_str()), 1) << c.name;
        const bytes packed = readframe(sv[1]);
        ASSERT_GE(whole.size(), 6u) << c.name;
        EXPECT_EQ(whole[1], c.form) << c.name;
        EXPECT_EQ(packed.size(), whole.size()) << c.name;
        EXPECT_TRUE(packed == whole) << c.name;
    }
    EXPECT_EQ(tcp_sendfilepacket(0, head, 3, (scratch / "none").c_str()), 0);
    socket_close(0);
    close(sv[1]);
}

}  // namespace
