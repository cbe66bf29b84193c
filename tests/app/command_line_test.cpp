// The road that the command line's first word chooses, and the login that it may bring.

#include "app/command_line.h"

#include <gtest/gtest.h>

namespace kalvero {
namespace {

TEST(CommandLine, ChoosesTheRoadByItsWholeFirstWordAndAsksForAnIncompleteLogin)
{
    const struct {
        std::vector<const char*> arguments;
        Road road;
        bool asks;
    } cases[] = {
        {{}, Road::Desktop, true},
        {{"/service", "install"}, Road::Service, true},
        {{"/Time"}, Road::Delay, true},
        {{"/SERVICEX"}, Road::Desktop, true},
        {{"/TIMER", "ini", "user"}, Road::Desktop, true},
        {{"/RUN", "ini", " ", "pass"}, Road::Desktop, true},
        {{"/RUN", "ini", "user", "pass", "more"}, Road::Desktop, false},
    };
    for (const auto& [arguments, road, asks] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(CommandLine::Parse(arguments).ChosenRoad(), road);
        EXPECT_EQ(CommandLine::Parse(arguments).AsksForLogin(), asks);
    }
}

} // namespace
} // namespace kalvero
