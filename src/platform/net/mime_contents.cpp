#include "platform/net/mime_contents.h"

#include "platform/net/gmime_support.h"
#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <algorithm>
#include <array>

namespace kalvero {
namespace {

constexpr size_t kLongestLine = 4096;
constexpr std::string_view kBlanks = " \t\r\n";

constexpr uint8_t kNoDigit = 64;
constexpr auto kBase64Digits = [] {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<uint8_t, 256> digits{};
    digits.fill(kNoDigit);
    for (size_t digit = 0; digit < kAlphabet.size(); ++digit)
        digits[static_cast<unsigned char>(kAlphabet[digit])] = static_cast<uint8_t>(digit);
    return digits;
}();

std::string_view WithoutFinalBlanks(std::string_view line)
{
    return line.substr(0, line.find_last_not_of(kBlanks) + 1);
}

/// Appends to `bytes` what one line, which still has its end, stands for. A very long line comes in pieces.
using LineDecoder = std::function<void(std::string_view line, std::string& bytes)>;

void DecodeLines(const ByteSource& content, const LineDecoder& decode, const ByteSink& sink)
{
    std::string pending;
    std::string bytes;
    content([&](std::string_view block) {
        std::string_view rest = pending += block;
        for (auto line = FirstLine(rest); line.ends_with('\n') || line.size() > kLongestLine; line = FirstLine(rest)) {
            decode(line, bytes);
            rest.remove_prefix(line.size());
        }
        pending.erase(0, pending.size() - rest.size());
        sink(bytes);
        bytes.clear();
    });
    decode(pending, bytes);
    sink(bytes);
}

/// Makes bytes of digits that have six bits each.
class SixBitDigits {
public:
    void Add(unsigned digit, std::string& bytes)
    {
        bits_ = bits_ << 6 | digit;
        count_ += 6;
        if (count_ >= 8) {
            count_ -= 8;
            bytes += static_cast<char>(bits_ >> count_);
        }
    }

private:
    unsigned bits_ = 0;
    unsigned count_ = 0;
};

/// GMime's decoder drops the last bytes when the padding is missing, and everything after padding in the middle, where
/// a sender that encodes block by block puts it.
class Base64Decoder {
public:
    void operator()(std::string_view line, std::string& bytes)
    {
        // Other letters within the data mean nothing. Where the data may end, they begin a footer that a server added.
        const bool ruled = line.starts_with("--") || line.starts_with("__");
        inFooter_ = inFooter_ || (begun_ && (ruled || mayEnd_) && !IsBase64(line));
        if (inFooter_)
            return;
        for (const char letter : line) {
            if (const auto digit = kBase64Digits[static_cast<unsigned char>(letter)]; digit != kNoDigit)
                digits_.Add(digit, bytes);
            else if (letter == '=')
                digits_ = {};
        }
        const auto text = WithoutFinalBlanks(line);
        begun_ = begun_ || !text.empty();
        mayEnd_ = begun_ && (text.empty() || text.ends_with('='));
    }

private:
    SixBitDigits digits_;
    bool begun_ = false;
    bool mayEnd_ = false;
    bool inFooter_ = false;
};

/// GMime's decoder loses the rest when a block ends between CR and LF.
class UuDecoder {
public:
    bool Begun() const { return begun_; }

    void operator()(std::string_view line, std::string& bytes)
    {
        line = WithoutFinalBlanks(line);
        ended_ = ended_ || (begun_ && line == "end");
        if (begun_ && !ended_ && !line.empty()) {
            // The first digit is the number of bytes. Final zeros are spaces, which may have been cut off.
            const auto digitAt = [&](size_t at) { return at < line.size() ? (line[at] - ' ') & 63 : 0; };
            const auto size = bytes.size() + static_cast<size_t>(digitAt(0));
            SixBitDigits digits;
            for (size_t at = 1; bytes.size() < size; ++at)
                digits.Add(static_cast<unsigned>(digitAt(at)), bytes);
        }
        begun_ = begun_ || line.starts_with("begin ");
    }

private:
    bool begun_ = false;
    bool ended_ = false;
};

void DecodeUuencode(const ByteSource& content, const ByteSink& sink)
{
    UuDecoder decoder;
    DecodeLines(content, std::ref(decoder), sink);
    // What is not what it claims to be is better kept as it is than saved empty.
    if (!decoder.Begun())
        content(sink);
}

void RunFilter(GMimeFilter& filter, const ByteSource& source, const ByteSink& sink)
{
    const auto run = [&](auto step, std::string input) {
        char* output = nullptr;
        size_t size = 0;
        size_t spaceBefore = 0;
        step(&filter, input.data(), input.size(), 0, &output, &size, &spaceBefore);
        sink({output, size});
    };
    source([&](std::string_view block) { run(g_mime_filter_filter, std::string(block)); });
    run(g_mime_filter_complete, "");
}

void DecodeQuotedPrintable(const ByteSource& content, const ByteSink& sink)
{
    // GMime does not know a soft line break that has blanks after it.
    const auto dropSoftBreak = [](std::string_view line, std::string& bytes) {
        const auto text = WithoutFinalBlanks(line);
        bytes += line.ends_with('\n') && text.ends_with('=') ? text.substr(0, text.size() - 1) : line;
    };
    const auto unbroken = [&](const ByteSink& decoder) { DecodeLines(content, dropSoftBreak, decoder); };
    StartGMime();
    const Owned<GMimeFilter> decoder(g_mime_filter_basic_new(GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, false));
    RunFilter(*decoder, unbroken, sink);
}

void GuessText(const ByteSource& text, const ByteSink& sink)
{
    std::string pending;
    text([&](std::string_view block) {
        pending += block;
        if (pending.empty())
            return;
        // The last character may go on in the next block.
        const auto whole = WholeCharacters(pending, pending.size() - 1);
        sink(Txt(whole));
        pending.erase(0, whole.size());
    });
    sink(Txt(pending));
}

} // namespace

TransferEncoding TransferEncodingOf(std::string_view field)
{
    constexpr std::pair<std::string_view, TransferEncoding> kNames[] = {
        {"BASE64", TransferEncoding::Base64},
        {"QUOTED-PRINTABLE", TransferEncoding::QuotedPrintable},
        {"UUE", TransferEncoding::Uuencode},
    };
    for (const auto& [name, encoding] : kNames) {
        if (Contains(Upper(field), name))
            return encoding;
    }
    return TransferEncoding::None;
}

bool IsBase64(std::string_view line)
{
    line = WithoutFinalBlanks(line);
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    return std::ranges::all_of(line, [](unsigned char c) { return c == '=' || kBase64Digits[c] != kNoDigit; });
}

void DecodeContent(TransferEncoding encoding, const ByteSource& content, const ByteSink& sink)
{
    switch (encoding) {
    case TransferEncoding::None:
        return content(sink);
    case TransferEncoding::Base64:
        return DecodeLines(content, Base64Decoder(), sink);
    case TransferEncoding::QuotedPrintable:
        return DecodeQuotedPrintable(content, sink);
    case TransferEncoding::Uuencode:
        return DecodeUuencode(content, sink);
    }
}

void ConvertText(const std::string& charset, const ByteSource& text, const ByteSink& sink)
{
    StartGMime();
    // These two are claimed for anything, and a converter would drop the bytes that do not fit.
    const bool doubtful =
        charset.empty() || EqualsIgnoringCase(charset, "us-ascii") || EqualsIgnoringCase(charset, "utf-8");
    const Owned<GMimeFilter> converter(doubtful ? nullptr : g_mime_filter_charset_new(charset.c_str(), "UTF-8"));
    if (converter)
        RunFilter(*converter, text, sink);
    else
        GuessText(text, sink);
}

} // namespace kalvero
