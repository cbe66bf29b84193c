#include "platform/net/ftp_connection.h"

#include "platform/os/text.h"

#include <algorithm>

namespace kalvero {
namespace {

constexpr size_t kBlock = 65536;
constexpr size_t kMostListingBytes = 64 << 20;
constexpr ptrdiff_t kMostListingLines = 1'000'000;

/// The runs of digits in `text`.
std::vector<int> NumbersIn(std::string text)
{
    std::ranges::replace_if(
        text, [](char c) { return c < '0' || c > '9'; }, ' ');
    std::vector<int> numbers;
    for (const auto& word : Split(text, ' ')) {
        if (!word.empty())
            numbers.push_back(std::min(LeadingInteger(word), 65536));
    }
    return numbers;
}

/// Turns the line ends of a text into `lineEnd`, block by block.
class LineEnds {
public:
    explicit LineEnds(std::string_view lineEnd) : lineEnd_(lineEnd) {}

    /// An empty `block` is the end of the text.
    std::string Convert(std::string_view block)
    {
        auto text = (heldCr_ ? "\r" : "") + std::string(block);
        heldCr_ = block.ends_with('\r');
        if (heldCr_)
            text.pop_back();
        return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", lineEnd_);
    }

private:
    std::string_view lineEnd_;
    bool heldCr_ = false;
};

} // namespace

FtpConnection::FtpConnection(const std::string& host, int port, const std::string& user, const std::string& password,
                             Duration timeout)
    : timeout_(timeout), control_(host, port, timeout)
{
    Expect(kDone, NextReply());
    LogInMasked(password, [&] { LogIn(user.empty() ? "anonymous" : user, password); });
    LearnFeatures();
}

FtpConnection::~FtpConnection()
{
    try {
        if (data_)
            data_->ResetOnClose();
        if (alive_)
            control_.Write(CommandText("QUIT"));
    } catch (const NetworkError&) {
        // It has gone already.
    }
}

void FtpConnection::LogIn(const std::string& user, const std::string& password)
{
    auto reply = Exchange(CommandText("USER", user));
    if (IsAmong(kMoreWanted, reply.code))
        reply = Exchange(CommandText("PASS", password));
    Expect(kDone, reply);
}

void FtpConnection::LearnFeatures()
{
    for (const auto& line : Exchange(CommandText("FEAT")).earlierLines) {
        const auto feature = Split(Upper(Trim(line)), ' ').front();
        hasMlsd_ = hasMlsd_ || feature == "MLST" || feature == "MLSD";
        // Servers that always speak UTF-8 may refuse this, which does no harm.
        if (feature == "UTF8")
            Exchange(CommandText("OPTS", "UTF8 ON"));
    }
}

std::string FtpConnection::Ask(std::string_view verb, std::string_view argument)
{
    const auto command = CommandText(verb, argument);
    if (StartsIgnoringCase(command, "TYPE"))
        ascii_.reset();
    const auto reply = Exchange(command);
    return IsAmong(kMoreWanted, reply.code) ? reply.text : Expect(kDone, reply).text;
}

std::string FtpConnection::CurrentDirectory()
{
    // 257 "/a ""quoted"" name" is the current directory
    const auto reply = Ask("PWD");
    std::string name;
    for (auto open = reply.find('"'); open != reply.npos;) {
        const auto close = reply.find('"', open + 1);
        if (close == reply.npos)
            break;
        name += reply.substr(open + 1, close - open - 1);
        if (reply[close + 1] != '"')
            return name;
        name += '"';
        open = close + 1;
    }
    throw Refusal("not a directory's name: " + reply);
}

void FtpConnection::Rename(std::string_view from, std::string_view to)
{
    const auto second = CommandText("RNTO", to);
    Expect(kMoreWanted, Exchange(CommandText("RNFR", from)));
    Expect(kDone, Exchange(second));
}

std::vector<FtpEntry> FtpConnection::List(LocalTime now)
{
    std::vector<FtpEntry> entries;
    const auto read = [&](std::string_view verb) {
        for (const auto& line : ListingLines(verb)) {
            if (auto entry = verb == "MLSD" ? ParseMlsdLine(line) : ParseListLine(line, now))
                entries.push_back(std::move(*entry));
        }
    };

    try {
        read(hasMlsd_ ? "MLSD" : "LIST -a");
        if (hasMlsd_ || !entries.empty())
            return entries;
    } catch (const Refusal&) {
        // The plain form below has the last word.
    }
    // Some servers take "-a", which adds the hidden files, for the name of a file that they do not have.
    read("LIST");
    return entries;
}

std::vector<std::string> FtpConnection::ListingLines(std::string_view verb)
{
    std::string listing;
    // In binary, as the files that follow are: that saves two commands, and a listing is text either way.
    BeginTransfer(verb, "", FtpType::Binary);
    RunTransfer([&] {
        Read(listing, kMostListingBytes);
        if (listing.size() == kMostListingBytes || std::ranges::count(listing, '\n') > kMostListingLines)
            throw NetworkError("the server sent an endless listing");
    });
    return SplitLines(listing);
}

void FtpConnection::Download(std::string_view name, FtpType type, const ByteSink& sink)
{
    BeginDownload(name, type);
    RunTransfer([&] {
        LineEnds local("\n");
        std::string block;
        do {
            block.clear();
            Read(block, kBlock);
            if (type == FtpType::Ascii)
                sink(local.Convert(block));
            else
                sink(block);
        } while (!block.empty());
    });
}

void FtpConnection::Upload(const File& file, std::string_view name, FtpType type)
{
    BeginUpload(name, type);
    RunTransfer([&] {
        LineEnds network("\r\n");
        const auto send = [&](std::string_view block) {
            const auto converted = type == FtpType::Ascii ? network.Convert(block) : std::string(block);
            std::string_view rest = converted;
            Write(rest);
        };
        file.ReadRange(0, file.Size(), send);
        send("");
    });
}

void FtpConnection::Read(std::string& block, size_t size)
{
    UseData([&](Connection& data) {
        while (block.size() < size) {
            const auto bytes = data.Peek().substr(0, size - block.size());
            if (bytes.empty())
                break;
            block += bytes;
            data.Skip(bytes.size());
        }
    });
}

void FtpConnection::Write(std::string_view& bytes)
{
    UseData([&](Connection& data) { data.Drain(bytes); });
}

void FtpConnection::FinishTransfer()
{
    if (!data_)
        throw Refusal("no transfer is under way");
    data_.reset();
    Expect(kDone, NextReply());
}

void FtpConnection::AbortTransfer() noexcept
{
    if (!data_)
        return;
    data_->ResetOnClose();
    data_.reset();
    // Waiting for the last word of a server that has fallen silent would only take another time-out.
    alive_ = alive_ && !dataSilent_;
    try {
        NextReply();
    } catch (const std::exception&) {
        // The connection is marked as lost. Anything that escaped here would end the program.
    }
}

void FtpConnection::SetType(FtpType type)
{
    const bool ascii = type == FtpType::Ascii;
    if (ascii_ != ascii)
        Ask("TYPE", ascii ? "A" : "I");
    ascii_ = ascii;
}

/// The address in the reply is not used: it is wrong behind NAT, and could send us to any other machine.
int FtpConnection::PassivePort()
{
    // 227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)
    if (const auto reply = Exchange(CommandText("PASV")); IsAmong(kDone, reply.code)) {
        if (const auto numbers = NumbersIn(reply.text); numbers.size() >= 7)
            return numbers[5] * 256 + numbers[6];
    }
    // 229 Entering Extended Passive Mode (|||port|), which IPv6 needs
    return LeadingInteger(SplitAtFirst(Ask("EPSV"), "|||").value_or(Halves{}).after);
}

void FtpConnection::BeginTransfer(std::string_view verb, std::string_view argument, FtpType type)
{
    const auto command = CommandText(verb, argument);
    SetType(type);
    const auto port = PassivePort();
    std::unique_ptr<Connection> data;
    try {
        data = std::make_unique<Connection>(control_.Address(), port, timeout_);
    } catch (const Silence&) {
        alive_ = false;
        throw;
    }
    if (const auto reply = Exchange(command); !IsAmong(kBegun, reply.code))
        throw Refusal(reply.text);
    data_ = std::move(data);
    dataSilent_ = false;
}

void FtpConnection::RunTransfer(const std::function<void()>& transfer)
{
    try {
        transfer();
    } catch (...) {
        AbortTransfer();
        throw;
    }
    FinishTransfer();
}

void FtpConnection::UseData(const std::function<void(Connection&)>& step)
{
    if (!data_)
        throw Refusal("no transfer is under way");
    try {
        step(*data_);
        dataSilent_ = false;
    } catch (const Silence&) {
        dataSilent_ = true;
        throw;
    }
}

Reply FtpConnection::Exchange(std::string_view command)
{
    if (!alive_)
        throw NetworkError("the connection was lost earlier");
    if (data_)
        throw Refusal("a transfer is under way");
    // After a failure here, a late reply would be taken for that of the next command.
    alive_ = false;
    control_.Write(command);
    auto reply = ReadReply(control_);
    alive_ = reply.code != kClosing;
    return reply;
}

Reply FtpConnection::Expect(int expected, Reply reply)
{
    if (IsAmong(kBegun, reply.code))
        reply = NextReply();
    if (!IsAmong(expected, reply.code))
        throw Refusal(reply.text);
    return reply;
}

} // namespace kalvero
