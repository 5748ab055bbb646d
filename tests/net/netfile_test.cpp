// Files inside packets: the field on the wire, a part of a file, and fields received.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/scratch.h"
#include "net/netfile.h"
#include "net/packet.h"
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

}  // namespace
