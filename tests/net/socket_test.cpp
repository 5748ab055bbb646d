// The connection table of a server on 127.0.0.1: numbers handed out and reused, the highest one
// in use, a peer's close noticed by reading, and whole sends.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "net/socket.h"

namespace {

int dial(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u16>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
}

// Accepts one waiting connection, trying for at most two seconds.
i32 acceptone() {
    for (int i = 0; i < 200; i++) {
        const i32 c = socket_accept();
        if (c >= 0) return c;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

TEST(Sockets, ConnectionNumbersAreReusedAndTheHighestKept) {
    // A port the system picks for the test, then bound by the layer.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len), 0);
    const int port = ntohs(a.sin_port);
    close(probe);
    ASSERT_EQ(socket_init(port, 1, 0), 1);
    const int listener = sockfd;
    EXPECT_EQ(socket_init(port, 1, 0), 1);  // already set up: nothing new
    EXPECT_EQ(sockfd, listener);
    EXPECT_EQ(socket_accept(), -1);  // nobody waiting, no blocking

    int peer[3];
    for (int k = 0; k < 3; k++) {
        peer[k] = dial(port);
        EXPECT_EQ(acceptone(), k);
    }
    EXPECT_EQ(highestcon, 2);
    EXPECT_EQ(sock_nbrofcons(), 3);
    socket_close(2);
    EXPECT_EQ(highestcon, 1);
    socket_close(1);
    EXPECT_EQ(highestcon, 0);
    const int again = dial(port);
    EXPECT_EQ(acceptone(), 1);

    // A whole send arrives whole; reading an idle connection gives 0 at once.
    std::vector<u8> out(2500);
    for (size_t i = 0; i < out.size(); i++) out[i] = static_cast<u8>(i);
    EXPECT_EQ(socket_send(0, out.data(), 2500, 5), 1);
    std::vector<u8> in(2500);
    size_t got = 0;
    for (int i = 0; i < 200 && got < in.size(); i++) {
        const ssize_t r = recv(peer[0], in.data() + got, in.size() - got, MSG_DONTWAIT);
        if (r > 0)
            got += static_cast<size_t>(r);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(in, out);
    u8 b;
    EXPECT_EQ(socket_read(1, &b, 1), 0);

    // A peer that closes frees its entry when its connection is next read.
    close(again);
    i32 r = 0;
    for (int i = 0; i < 200 && (r = socket_read(1, &b, 1)) == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(r, -1);
    EXPECT_EQ(new_fd[1], -1);
    EXPECT_EQ(highestcon, 0);
    EXPECT_EQ(socket_send(1, out.data(), 10, 1), 0);  // a free entry
    // What was queued for the connection that held entry 0 never reaches the one that takes the
    // number next: the entry's generation has changed.
    const u32 gen = socket_generation(0);
    socket_close(0);
    const int newcomer = dial(port);
    EXPECT_EQ(acceptone(), 0);
    EXPECT_NE(socket_generation(0), gen);
    EXPECT_EQ(socket_send2(0, gen, out.data(), 10, 1), 0);
    EXPECT_EQ(socket_send2(0, socket_generation(0), out.data(), 1, 1), 1);
    u8 first = 0;
    for (int i = 0; i < 200 && recv(newcomer, &first, 1, MSG_DONTWAIT) != 1; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(first, out[0]);
    EXPECT_NE(recv(newcomer, &first, 1, MSG_DONTWAIT), 1);  // only the one byte came
    close(newcomer);

    socket_deinit();
    EXPECT_EQ(sockfd, -1);
    EXPECT_EQ(highestcon, -1);
    for (int k = 0; k < 3; k++) close(peer[k]);
}

}  // namespace
