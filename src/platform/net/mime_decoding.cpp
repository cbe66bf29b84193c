#include "platform/net/mime_decoding.h"

#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <gmime/gmime.h>

#include <array>
#include <memory>
#include <utility>

namespace kalvero {
namespace {

template <typename Object>
using Owned = std::unique_ptr<Object, decltype([](Object* object) { g_object_unref(object); })>;

/// Also starts GMime, so it comes before any other use of it.
GMimeParserOptions* Options()
{
    static GMimeParserOptions* const options = [] {
        g_mime_init();
        const char* charsets[] = {"utf-8", "windows-1250", nullptr};
        auto* made = g_mime_parser_options_new();
        g_mime_parser_options_set_fallback_charsets(made, charsets);
        return made;
    }();
    return options;
}

/// Windows programs put a path in quotes without doubling its backslashes, which would then vanish.
std::string WithLoneBackslashesDoubled(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '\\') {
            const bool escapes = i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"');
            result += escapes ? text[++i] : '\\';
        }
    }
    return result;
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

/// GMime's decoder drops the last bytes when the padding is missing, and everything after padding in the middle, where
/// a sender that encodes block by block puts it.
class Base64Decoder {
public:
    std::string Decode(std::string_view block)
    {
        std::string bytes;
        bytes.reserve(block.size());
        for (const char letter : block) {
            if (ended_)
                break;
            if (const auto digit = kDigits[static_cast<unsigned char>(letter)]; digit != kNoDigit) {
                bits_ = bits_ << 6 | digit;
                if (bitCount_ += 6; bitCount_ >= 8)
                    bytes += static_cast<char>(bits_ >> (bitCount_ -= 8));
            } else if (letter == '=') {
                bitCount_ = 0;
                padded_ = true;
            } else {
                // Other text after the padding is a footer that some server added.
                ended_ = padded_ && !IsBlank({&letter, 1});
            }
        }
        return bytes;
    }

private:
    static constexpr uint8_t kNoDigit = 64;
    static constexpr auto kDigits = [] {
        constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::array<uint8_t, 256> digits{};
        digits.fill(kNoDigit);
        for (uint8_t digit = 0; digit < kAlphabet.size(); ++digit)
            digits[static_cast<unsigned char>(kAlphabet[digit])] = digit;
        return digits;
    }();

    unsigned bits_ = 0;
    unsigned bitCount_ = 0;
    bool padded_ = false;
    bool ended_ = false;
};

GMimeContentEncoding EncodingOf(const std::string& transferEncoding)
{
    Options();
    return g_mime_content_encoding_from_string(transferEncoding.c_str());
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

std::string DecodeHeaderText(const std::string& field)
{
    const std::unique_ptr<char, decltype(&g_free)> text(g_mime_utils_header_decode_text(Options(), field.c_str()),
                                                        g_free);
    return Txt(text.get());
}

StructuredField ParseStructuredField(std::string_view field)
{
    auto [value, parameters] = SplitAtFirst(field, ";").value_or(Halves{std::string(field)});
    // Some senders leave the value out, and begin with a parameter.
    if (Contains(value, "=")) {
        value.clear();
        parameters = field;
    }

    StructuredField parsed{Trim(ReplaceAll(value, "\t", " "))};
    const Owned<GMimeParamList> list(
        g_mime_param_list_parse(Options(), WithLoneBackslashesDoubled(parameters).c_str()));
    for (int i = 0; i < g_mime_param_list_length(list.get()); ++i) {
        auto* parameter = g_mime_param_list_get_parameter_at(list.get(), i);
        if (const char* text = g_mime_param_get_value(parameter))
            parsed.parameters.emplace(Upper(g_mime_param_get_name(parameter)), Txt(text));
    }
    return parsed;
}

bool IsEncoded(const std::string& transferEncoding)
{
    const auto encoding = EncodingOf(transferEncoding);
    return encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
           encoding == GMIME_CONTENT_ENCODING_UUENCODE;
}

void DecodeContent(const std::string& transferEncoding, const ByteSource& content, const ByteSink& sink)
{
    if (!IsEncoded(transferEncoding)) {
        content(sink);
    } else if (const auto encoding = EncodingOf(transferEncoding); encoding == GMIME_CONTENT_ENCODING_BASE64) {
        Base64Decoder decoder;
        content([&](std::string_view block) { sink(decoder.Decode(block)); });
    } else {
        const Owned<GMimeFilter> decoder(g_mime_filter_basic_new(encoding, false));
        RunFilter(*decoder, content, sink);
    }
}

void ConvertText(const std::string& charset, const ByteSource& text, const ByteSink& sink)
{
    Options();
    // These two are claimed for anything, and a converter would drop the bytes that do not fit.
    const bool doubtful =
        charset.empty() || EqualsIgnoringCase(charset, "us-ascii") || EqualsIgnoringCase(charset, "utf-8");
    if (const Owned<GMimeFilter> converter(doubtful ? nullptr : g_mime_filter_charset_new(charset.c_str(), "UTF-8"));
        converter)
        RunFilter(*converter, text, sink);
    else
        GuessText(text, sink);
}

} // namespace kalvero
