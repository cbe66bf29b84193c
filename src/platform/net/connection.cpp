#include "platform/net/connection.h"

#include "platform/os/system.h"
#include "platform/os/text.h"

#include <Poco/Net/DNS.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SecureStreamSocket.h>
#include <fmt/core.h>

#include <utility>

namespace kalvero {
namespace {

namespace Net = Poco::Net;

constexpr size_t kBufferSize = 32768;
constexpr size_t kLongestLine = 8192;

std::vector<Net::IPAddress> AddressesOf(const std::string& host)
{
    if (Net::IPAddress address; Net::IPAddress::tryParse(host, address))
        return {address};
    return Net::DNS::hostByName(host, Net::DNS::DNS_HINT_NONE).addresses();
}

/// Tries each address in turn: a name often has one that this machine cannot reach.
Net::StreamSocket ConnectedSocket(const std::string& host, Poco::UInt16 port, Poco::Timespan timeout)
{
    const auto addresses = AddressesOf(host);
    for (const auto& address : addresses) {
        try {
            Net::StreamSocket socket;
            socket.connect({address, port}, timeout);
            socket.setReceiveTimeout(timeout);
            socket.setSendTimeout(timeout);
            socket.setNoDelay(true);
            return socket;
        } catch (const Poco::Exception&) {
            if (&address == &addresses.back())
                throw;
        }
    }
    throw Net::NoAddressFoundException(host);
}

Net::Context::Ptr TlsContext(const fs::path& caFile)
{
    Net::Context::Params params;
    params.caLocation = caFile;
    params.loadDefaultCAs = caFile.empty();
    // Anything less skips the check of the name for a server on this machine.
    params.verificationMode = Net::Context::VERIFY_STRICT;
    Net::Context::Ptr context = new Net::Context(Net::Context::TLS_CLIENT_USE, params);
    context->requireMinimumProtocol(Net::Context::PROTO_TLSV1_2);
    return context;
}

} // namespace

std::string CommandText(std::string_view verb, std::string_view argument)
{
    auto line = argument.empty() ? std::string(verb) : fmt::format("{} {}", verb, argument);
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != line.npos)
        throw Refusal("a command cannot hold a line break");
    return line + "\r\n";
}

void LogInMasked(std::string_view password, const std::function<void()>& logIn)
{
    try {
        logIn();
    } catch (const std::runtime_error& error) {
        throw Refusal(password.empty() ? error.what() : ReplaceAll(error.what(), password, kMasked));
    }
}

Connection::Connection(std::string host, int port, Duration timeout)
    : host_(std::move(host)), buffer_(kBufferSize, '\0')
{
    IgnoreBrokenPipes();
    if (port < 1 || port > 65535)
        throw NetworkError(fmt::format("{} is not a port", port));
    Use([&] {
        const Poco::Timespan wait(std::chrono::microseconds(timeout).count());
        socket_ = std::make_unique<Net::StreamSocket>(ConnectedSocket(host_, static_cast<Poco::UInt16>(port), wait));
        address_ = socket_->peerAddress().host().toString();
        localAddress_ = socket_->address().host().toString();
    });
}

Connection::~Connection() = default;

void Connection::StartTls(const fs::path& caFile)
{
    if (!unread_.empty())
        throw NetworkError("unencrypted data came ahead of the TLS handshake");
    Use([&] {
        auto secure = Net::SecureStreamSocket::attach(*socket_, host_, TlsContext(caFile));
        // When the handshake times out, attach returns as if all were well, without having checked the name.
        if (secure.completeHandshake() != 1 || !secure.havePeerCertificate())
            throw Net::NetException("the TLS handshake did not finish");
        secure.verifyPeerCertificate(host_);
        socket_ = std::make_unique<Net::StreamSocket>(secure);
    });
}

std::string_view Connection::Peek()
{
    if (unread_.empty()) {
        Use([this] {
            const int count = socket_->receiveBytes(buffer_.data(), static_cast<int>(buffer_.size()));
            if (count < 0)
                throw Poco::TimeoutException();
            unread_ = {buffer_.data(), static_cast<size_t>(count)};
        });
    }
    return unread_;
}

std::string Connection::ReadLine()
{
    std::string line;
    while (!line.ends_with('\n')) {
        const auto piece = FirstLine(Peek());
        if (piece.empty())
            throw NetworkError("the server closed the connection");
        line += piece;
        Skip(piece.size());
        if (line.size() > kLongestLine)
            throw NetworkError("the server sent an endless line");
    }
    line.resize(line.size() - (line.ends_with("\r\n") ? 2 : 1));
    return line;
}

std::string Connection::PartingLine()
{
    // Without a failure the server is only slow, and reading would be another wait.
    const auto failure = std::exchange(failure_, std::nullopt);
    std::string line;
    try {
        line = failure ? ReadLine() : "";
    } catch (const NetworkError&) {
        // It left without a word.
    }
    failure_ = failure;
    return line;
}

void Connection::Write(std::string_view bytes)
{
    Drain(bytes);
}

void Connection::Drain(std::string_view& bytes)
{
    Use([&] {
        while (!bytes.empty()) {
            // Not StreamSocket::sendBytes, which does not tell how far it got when it fails.
            const auto wanted = static_cast<int>(std::min(bytes.size(), kBufferSize));
            auto& socket = *socket_->impl();
            const int count = socket.secure() ? socket.sendBytes(bytes.data(), wanted)
                                              : socket.SocketImpl::sendBytes(bytes.data(), wanted);
            if (count <= 0)
                throw Poco::TimeoutException();
            bytes.remove_prefix(static_cast<size_t>(count));
        }
    });
}

void Connection::ResetOnClose() noexcept
{
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket_->impl()->sockfd(), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
}

void Connection::Use(const std::function<void()>& step)
{
    try {
        // The system reports a reset only once, and after that what looks like the proper end of the data.
        if (!failure_)
            return step();
    } catch (const Poco::Exception& error) {
        if (dynamic_cast<const Poco::TimeoutException*>(&error) || error.code() == EAGAIN)
            throw Silence("the server did not answer in time");
        failure_ = error.displayText();
    }
    throw NetworkError(*failure_);
}

} // namespace kalvero
