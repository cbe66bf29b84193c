// A TCP connection to a server, plain or encrypted, on which every wait has a time-out.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/file.h"

#include <memory>
#include <stdexcept>

namespace Poco::Net {
class StreamSocket;
}

namespace kalvero {

/// How long a server may be silent.
inline constexpr Duration kNetworkTimeout = 60s;

/// The dialogue with the server cannot go on: it is unreachable, gone or talking nonsense.
struct NetworkError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The server was silent for too long. It may yet answer.
struct Silence : NetworkError {
    using NetworkError::NetworkError;
};

/// One command was turned down, and the dialogue can go on.
struct Refusal : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A command with its CR LF. Throws Refusal when it holds a line break, which would begin a second command.
std::string CommandText(std::string_view verb, std::string_view argument = {});

/// Runs `logIn`. Its failure becomes a Refusal that is fit for a log: some servers repeat the password in their reply.
void LogInMasked(std::string_view password, const std::function<void()>& logIn);

/// Every failure is a NetworkError. After any but Silence, all further use fails too.
class Connection {
public:
    Connection(std::string host, int port, Duration timeout);
    ~Connection();

    /// Encrypts from here on. The server must prove its name by a certificate that `caFile` vouches for or, when that
    /// is empty, the system.
    void StartTls(const fs::path& caFile);

    /// The bytes that have arrived and are not yet skipped. Waits for some; none means that the server has closed.
    std::string_view Peek();
    void Skip(size_t count) { unread_.remove_prefix(count); }

    /// The next line, without its end.
    std::string ReadLine();

    /// After a failed write: the line that the server sent before it hung up. Empty when there is none.
    std::string PartingLine();

    /// Writes all of `bytes`.
    void Write(std::string_view bytes);

    /// The same, taking what was written off `bytes`, so that the caller can go on after a Silence.
    void Drain(std::string_view& bytes);

    /// Makes the end of this object a reset, which the server cannot take for the end of the data.
    void ResetOnClose() noexcept;

    /// The server's IP address.
    const std::string& Address() const { return address_; }

    /// This machine's, on this connection.
    const std::string& LocalAddress() const { return localAddress_; }

private:
    void Use(const std::function<void()>& step);

    std::string host_;
    std::string address_;
    std::string localAddress_;
    std::unique_ptr<Poco::Net::StreamSocket> socket_;
    std::string buffer_;
    std::string_view unread_;
    std::optional<std::string> failure_;
};

} // namespace kalvero
