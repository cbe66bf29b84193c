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

} // namespace
} // namespace kalvero
