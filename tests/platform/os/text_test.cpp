// Texts by characters, the numbers that they begin with, and the code pages that they are read and written in.

#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace kalvero {
namespace {

TEST(Text, ReadsTheNumberThatATextBeginsWith)
{
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"1433", 1433}, {"  15 min", 15}, {"1.5s", 1.5}, {"-3", -3}, {"+4", 4},
        {"1e3", 1},     {"x5", 0},        {"", 0},       {"inf", 0}, {"-", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(LeadingNumber(text), number) << text;
    EXPECT_EQ(LeadingInteger("99999999999999999999"), std::numeric_limits<int>::max());
}

TEST(Text, WorksOnCharactersAndLeavesStrayBytesAlone)
{
    EXPECT_EQ(Upper("zażółć € 😀 \xB3\xC5"), "ZAŻÓŁĆ € 😀 \xB3\xC5");
    EXPECT_TRUE(EqualsIgnoringCase("Łódź", "łÓDŹ"));
    EXPECT_FALSE(EqualsIgnoringCase("Łódź", "Łód"));
    EXPECT_EQ(DropLast("a.żół", 3), "a.");
    EXPECT_EQ(DropLast("żó", 3), "");
}

TEST(Encoding, RefusesMalformedUtf8)
{
    for (const auto* bytes :
         {"\x80", "\xC5", "\xC5x", "\xC0\xAF", "\xED\xB2\x80", "\xF4\x90\x80\x80", "\xF8\x90\x80\x80"})
        EXPECT_FALSE(IsUtf8(bytes)) << testing::PrintToString(bytes);
}

/// What the C library makes of one byte; empty when the code page does not assign it.
std::string ByIconv(const char* codePage, std::string byte)
{
    const auto converter = iconv_open("UTF-8", codePage);
    char text[8] = {};
    char *in = byte.data(), *out = text;
    size_t inLeft = 1, outLeft = sizeof text;
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    return text;
}

TEST(Encoding, ReadsCodePagesAsTheCLibraryDoesAndWritesEveryByteOfCp1250Back)
{
    for (int code = 0x80; code <= 0xFF; ++code) {
        const std::string byte(1, static_cast<char>(code));
        const auto decoded = DecodeText(byte);
        EXPECT_EQ(EncodeText(decoded.text, decoded.encoding), byte) << code;

        const bool unassigned = code == 0x81 || code == 0x83 || code == 0x88 || code == 0x90 || code == 0x98;
        EXPECT_TRUE(unassigned || decoded.text == ByIconv("CP1250", byte)) << code;
        EXPECT_EQ(FromCp852(byte), ByIconv("CP852", byte)) << code;
    }
}

} // namespace
} // namespace kalvero
