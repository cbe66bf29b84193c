#include "platform/net/smtp_session.h"

#include "platform/net/mime_writing.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

/// Frames a message for the DATA command, so that no server can take anything in it for its end: a lone LF becomes
/// CR LF, as does a lone CR in front of a dot, and a dot that begins a line is doubled.
class Framer {
public:
    void Add(std::string_view text, std::string& framed)
    {
        while (!text.empty()) {
            const auto line = text.substr(0, static_cast<size_t>(std::ranges::find_if(text, EndsLine) - text.begin()));
            if (!line.empty()) {
                if (EndsLine(last_) && line.starts_with('.'))
                    framed += last_ == '\r' ? "\n." : ".";
                framed += line;
                last_ = line.back();
            } else {
                framed.append(text.front() == '\n' && last_ != '\r' ? "\r" : "").push_back(text.front());
                last_ = text.front();
            }
            text.remove_prefix(std::max<size_t>(line.size(), 1));
        }
    }

    std::string End() const { return last_ == '\n' ? ".\r\n" : "\r\n.\r\n"; }

private:
    static bool EndsLine(char byte) { return byte == '\r' || byte == '\n'; }

    char last_ = '\n';
};

/// A machine seldom has a name that the server could look up, so it gives its address.
std::string AddressLiteral(const std::string& address)
{
    return fmt::format("[{}{}]", Contains(address, ":") ? "IPv6:" : "", address.substr(0, address.find('%')));
}

std::string WholeText(const Reply& reply)
{
    std::string text;
    for (const auto& line : reply.earlierLines)
        text += line + " ";
    return text + reply.text;
}

} // namespace

SmtpSession::SmtpSession(MailAccount account)
    : account_(std::move(account)), connection_(account_.cServer, account_.transport.SmtpPort, account_.timeout)
{
    Ask(kDone, "", "the connection");
    Hello();
    if (ShouldEncrypt(account_.transport.Tls, extensions_.contains("STARTTLS"))) {
        Ask(kDone, CommandText("STARTTLS"), "TLS");
        connection_.StartTls(account_.transport.CaFile);
        Hello();
    }
}

SmtpSession::~SmtpSession()
{
    try {
        if (ready_)
            Exchange(CommandText("QUIT"));
    } catch (const NetworkError&) {
        // It has gone already.
    }
}

void SmtpSession::LogIn()
{
    const auto offers = [this](const char* mechanism) { return std::ranges::count(extensions_["AUTH"], mechanism); };

    std::vector<std::string> steps;
    if (offers("PLAIN"))
        steps = {"AUTH PLAIN", ToBase64('\0' + account_.cLogin + '\0' + account_.cPassword)};
    else if (offers("LOGIN"))
        steps = {"AUTH LOGIN", ToBase64(account_.cLogin), ToBase64(account_.cPassword)};
    else
        throw Refusal("the server offers no login by PLAIN or LOGIN");

    const auto logIn = [&] {
        for (const auto& step : steps)
            Ask(&step == &steps.back() ? kDone : kMoreWanted, CommandText(step), "the login");
    };
    LogInMasked(account_.cPassword, [&] { LogInMasked(steps.back(), logIn); });
}

void SmtpSession::Send(const MailAddress& from, std::span<const MailAddress> to, const ByteSource& message)
{
    if (to.empty())
        throw Refusal("the mail has no recipient");
    // A message that is passed on may hold any bytes.
    const auto* body = extensions_.contains("8BITMIME") ? " BODY=8BITMIME" : "";
    Ask(kDone, CommandText("MAIL", "FROM:" + from.Bracketed() + body), "the sender " + from.address);
    for (const auto& recipient : to)
        Ask(kDone, CommandText("RCPT", "TO:" + recipient.Bracketed()), "the recipient " + recipient.address);
    Ask(kMoreWanted, CommandText("DATA"), "the message");
    // From here a QUIT would be part of the message. Only closing without the final dot takes it back.
    ready_ = false;
    try {
        SendData(message);
    } catch (const NetworkError&) {
        if (const auto reason = connection_.PartingLine(); !reason.empty())
            throw Refusal("the server broke off the message: " + reason);
        throw;
    }
    AwaitVerdict();
    Ask(kDone, "", "the message");
}

void SmtpSession::Hello()
{
    extensions_.clear();
    const auto name = AddressLiteral(connection_.LocalAddress());
    auto reply = Exchange(CommandText("EHLO", name));
    if (!IsAmong(kDone, reply.code))
        return Ask(kDone, CommandText("HELO", name), "this machine");

    // The first line only greets.
    reply.earlierLines.push_back(reply.text);
    for (const auto& line : std::span(reply.earlierLines).subspan(1)) {
        // "250-AUTH PLAIN LOGIN", which old servers write with "AUTH=".
        const auto words = Split(ReplaceAll(Upper(line.substr(std::min<size_t>(line.size(), 4))), "=", " "), ' ');
        auto& parameters = extensions_[words.front()];
        parameters.insert(parameters.end(), words.begin() + 1, words.end());
    }
}

void SmtpSession::SendData(const ByteSource& message)
{
    constexpr size_t kBlock = 65536;

    Framer framer;
    std::string framed;
    message([&](std::string_view text) {
        framer.Add(text, framed);
        if (framed.size() >= kBlock) {
            connection_.Write(framed);
            framed.clear();
        }
    });
    connection_.Write(framed + framer.End());
}

/// A server may check a message at length before it answers. Giving up early would send it again in every pass.
void SmtpSession::AwaitVerdict()
{
    constexpr int kFurtherTimeouts = 4;

    for (int waited = 0; waited < kFurtherTimeouts; ++waited) {
        try {
            connection_.Peek();
            return;
        } catch (const Silence&) {
            // Reading the reply is the last wait, and reports it.
        }
    }
}

Reply SmtpSession::Exchange(std::string_view command)
{
    ready_ = false;
    connection_.Write(command);
    auto reply = ReadReply(connection_);
    ready_ = reply.code != kClosing;
    return reply;
}

void SmtpSession::Ask(int expected, std::string_view command, std::string_view about)
{
    if (const auto reply = Exchange(command); !IsAmong(expected, reply.code))
        throw Refusal(fmt::format("the server refused {}: {}", about, WholeText(reply)));
}

} // namespace kalvero
