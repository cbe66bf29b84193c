// The server's side of loopback connections.
#pragma once

#include <optional>
#include <string>

namespace kalvero {

class Socket {
public:
    /// Bound to a free port of the loopback address. Until Listen, it refuses connections and only keeps the port
    /// from other tests: a real server can still bind it.
    Socket();
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int Port() const;
    void Listen() const;

    /// The descriptor of the next connection; negative after HangUp.
    int Accept() const;

    /// Without its CR LF. Nothing when the other side has closed.
    std::optional<std::string> ReadLine() const;
    void Write(std::string_view bytes) const;

    /// Ends the connection, or the listening, in good order.
    void HangUp() const;

    /// Makes the end of this object a reset.
    void ResetOnClose() const;

private:
    int descriptor_;
};

bool AcceptsConnections(int port);

} // namespace kalvero
