// The server's side of loopback connections.

#include "support/sockets.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace kalvero {
namespace {

int NewSocket()
{
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

sockaddr_in Loopback(int port)
{
    return {.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr{htonl(INADDR_LOOPBACK)}};
}

} // namespace

Socket::Socket() : descriptor_(NewSocket())
{
    const int on = 1;
    setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const auto address = Loopback(0);
    EXPECT_EQ(bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
}

Socket::~Socket()
{
    close(descriptor_);
}

int Socket::Port() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

void Socket::Listen() const
{
    EXPECT_EQ(listen(descriptor_, 16), 0);
}

int Socket::Accept() const
{
    return accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
}

std::optional<std::string> Socket::ReadLine() const
{
    std::string line;
    for (char byte = 0; read(descriptor_, &byte, 1) == 1;) {
        if (line += byte; line.ends_with("\r\n"))
            return line.substr(0, line.size() - 2);
    }
    return std::nullopt;
}

void Socket::Write(std::string_view bytes) const
{
    send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void Socket::HangUp() const
{
    shutdown(descriptor_, SHUT_RDWR);
}

void Socket::ResetOnClose() const
{
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    setsockopt(descriptor_, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
}

bool AcceptsConnections(int port)
{
    const int descriptor = NewSocket();
    const Socket closer(descriptor);
    const auto address = Loopback(port);
    return connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace kalvero
