#include "platform/net/pop3_session.h"

#include "platform/os/text.h"

#include <algorithm>

namespace kalvero {
namespace {

/// Few enough for the sockets' buffers, so that neither side waits for the other to read.
constexpr size_t kCommandsAhead = 128;
constexpr size_t kLongestList = 1'000'000;
constexpr size_t kMostListBytes = 64 << 20;

bool Offers(const std::vector<std::string>& capabilities, std::string_view name)
{
    return std::ranges::any_of(capabilities, [&](const auto& line) { return EqualsIgnoringCase(Trim(line), name); });
}

/// Undoes the framing of a message: a dot at the start of a line is dropped, and a line of only a dot is the end.
/// Only CR LF ends a line here. Otherwise a sender could end a message early, and forge the replies that follow.
class Unframer {
public:
    bool Ended() const { return state_ == State::Ended; }

    /// Appends the message's bytes among `framed` to `text`. Returns how many of `framed` belonged to the reply.
    size_t Take(std::string_view framed, std::string& text)
    {
        size_t count = 0;
        while (count < framed.size() && !Ended()) {
            if (state_ == State::InLine) {
                const auto end = std::min(framed.find('\r', count), framed.size() - 1);
                text += framed.substr(count, end - count);
                count = end;
            }
            Take(framed[count++], text);
        }
        return count;
    }

private:
    enum class State { LineStart, AfterDot, AfterDotCr, InLine, AfterCr, Ended };

    void Take(char byte, std::string& text)
    {
        if (state_ == State::LineStart && byte == '.') {
            state_ = State::AfterDot;
        } else if (state_ == State::AfterDot && byte == '\r') {
            state_ = State::AfterDotCr;
        } else if (state_ == State::AfterDotCr && byte == '\n') {
            state_ = State::Ended;
        } else {
            if (state_ == State::AfterDotCr)
                text += '\r';
            text += byte;
            const bool lineEnded = state_ == State::AfterCr && byte == '\n';
            state_ = lineEnded ? State::LineStart : byte == '\r' ? State::AfterCr : State::InLine;
        }
    }

    State state_ = State::LineStart;
};

} // namespace

Pop3Session::Pop3Session(const MailAccount& account)
    : connection_(account.cServer, account.transport.Pop3Port, account.timeout)
{
    // The greeting is a reply to no command.
    unanswered_ = 1;
    NextReply();
    const auto capabilities = SecureAsAllowed(account.transport);
    pipelining_ = Offers(capabilities, "PIPELINING");
    Ask("USER", account.cLogin);
    LogInMasked(account.cPassword, [&] { Ask("PASS", account.cPassword); });
}

std::vector<std::string> Pop3Session::SecureAsAllowed(const MailTransport& transport)
{
    auto capabilities = AskForList("CAPA");
    if (!ShouldEncrypt(transport.Tls, Offers(capabilities, "STLS")))
        return capabilities;
    Ask("STLS");
    connection_.StartTls(transport.CaFile);
    return AskForList("CAPA");
}

std::vector<ListedMessage> Pop3Session::ListMessages()
{
    const auto status = Ask("STAT");
    const auto count = WholeNumber(Split(status, ' ').front());
    if (!count || *count > kLongestList)
        throw NetworkError("not a count of messages: " + status);

    std::vector<ListedMessage> messages;
    for (size_t number = 1; number <= *count; ++number)
        messages.push_back({number});
    if (messages.empty())
        return messages;
    for (const auto& line : AskForList("UIDL")) {
        const auto fields = SplitAtFirst(line, " ").value_or(Halves{});
        if (const auto number = WholeNumber(fields.before).value_or(0); number >= 1 && number <= *count)
            messages[number - 1].uid = Trim(fields.after);
    }
    return messages;
}

void Pop3Session::RequestMessage(size_t number)
{
    unsent_.push_back(CommandText("RETR", std::to_string(number)));
}

void Pop3Session::ReceiveMessage(const ByteSink& sink)
{
    // The message is read to its end whatever becomes of it, or its rest would pass for the next reply.
    std::exception_ptr failure;
    const auto patientSink = [&](std::string_view block) {
        try {
            if (!failure)
                sink(block);
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    };
    try {
        NextReply();
        ReadMessageText(patientSink);
    } catch (const NetworkError&) {
        broken_ = true;
        throw;
    }
    if (failure)
        std::rethrow_exception(failure);
}

size_t Pop3Session::DeleteMessages(std::span<const size_t> numbers)
{
    for (const auto number : numbers)
        unsent_.push_back(CommandText("DELE", std::to_string(number)));
    size_t refused = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        try {
            NextReply();
        } catch (const Refusal&) {
            ++refused;
        }
    }
    return refused;
}

void Pop3Session::Disconnect()
{
    Ask("QUIT");
}

std::vector<std::string> Pop3Session::AskForList(std::string_view verb)
{
    try {
        Ask(verb);
    } catch (const Refusal&) {
        return {};
    }
    std::vector<std::string> lines;
    size_t bytes = 0;
    for (auto line = connection_.ReadLine(); line != "."; line = connection_.ReadLine()) {
        bytes += line.size();
        if (lines.size() == kLongestList || bytes > kMostListBytes)
            throw NetworkError("the server sent an endless list");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Pop3Session::Ask(std::string_view verb, std::string_view argument)
{
    unsent_.push_back(CommandText(verb, argument));
    return NextReply();
}

std::string Pop3Session::NextReply()
{
    const size_t ahead = pipelining_ ? kCommandsAhead : 1;
    if (unanswered_ <= ahead / 2) {
        std::string commands;
        for (; unanswered_ < ahead && !unsent_.empty(); ++unanswered_, unsent_.pop_front())
            commands += unsent_.front();
        connection_.Write(commands);
    }

    const auto reply = connection_.ReadLine();
    --unanswered_;
    if (reply.starts_with("-ERR"))
        throw Refusal(reply);
    if (!reply.starts_with("+OK"))
        throw NetworkError("not a POP3 reply: " + reply);
    return Trim(reply.substr(3));
}

void Pop3Session::ReadMessageText(const ByteSink& sink)
{
    std::string text;
    for (Unframer unframer; !unframer.Ended(); text.clear()) {
        const auto framed = connection_.Peek();
        if (framed.empty())
            throw NetworkError("the server closed the connection in the middle of a message");
        connection_.Skip(unframer.Take(framed, text));
        sink(text);
    }
}

} // namespace kalvero
