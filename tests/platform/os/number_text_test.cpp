// Numbers as Polish texts, and quantities read back from them.

#include "platform/os/number_text.h"

#include <gtest/gtest.h>

namespace kalvero {
namespace {

TEST(NumberText, IsPolishAndRoundsHalvesAwayFromZero)
{
    const struct {
        double n;
        int nDecimals;
        const char* text;
    } cases[] = {
        {1234567.891, 2, "1 234 567,89"},
        {-123456, 0, "-123 456"},
        {999.9996, 3, "1 000,000"},
        {1.005, 2, "1,01"},
        {-2.5, 0, "-3"},
        {-0.0004, 3, "0,000"},
    };
    for (const auto& [n, nDecimals, text] : cases)
        EXPECT_EQ(Tr(n, nDecimals), text);
    EXPECT_EQ(BrIl(0.1 + 0.2), 0.3);
}

TEST(NumberText, QuantityReadsBackAsTyped)
{
    const struct {
        double n;
        const char* text;
    } cases[] = {
        {8000, "8000"}, {0.1 + 0.2, "0,3"}, {-296.50004, "-296,5"}, {-0.00001, "0"}, {1234567.8912, "1234567,8912"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(Il(n), text);
    EXPECT_EQ(ReadIl("1234567,8912"), 1234567.8912);
    EXPECT_EQ(ReadIl(" 12.5 "), 12.5);
    EXPECT_EQ(ReadIl(",5"), 0.5);
    EXPECT_EQ(ReadIl("5,"), 5);
    for (const auto* typed : {"", ",", "1,2,3", "-1", "1e3", "12 500", "0x10"})
        EXPECT_EQ(ReadIl(typed), std::nullopt) << typed;
}

} // namespace
} // namespace kalvero
