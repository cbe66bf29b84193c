// The stored user variables: what reads back, whose they are, and what many writers or a failed store leave.

#include "platform/os/paths.h"
#include "platform/os/system.h"
#include "platform/os/user_variables.h"
#include "support/site_fixture.h"

#include <thread>

namespace kalvero {
namespace {

using namespace testing;
using StoredVariables = SiteTest;

TEST_F(StoredVariables, ReadBackUnchangedAndBelongToOneUser)
{
    const UserVariables::Values values = {
        {"CheckMag", "01  ,02  ,"}, {"a=b", " x=1\r\n%0A 100%"}, {"Pusty", ""}, {"Łódź", Noise(300)}};
    UserVariables("../Łucja").Store(values);

    const UserVariables same("../łucja ");
    for (const auto& [cKey, cValue] : values)
        EXPECT_EQ(same(cKey), cValue) << cKey;
    EXPECT_EQ(same("Never"), "");
    EXPECT_EQ(UserVariables("Łucja")("CheckMag"), "");
    EXPECT_THAT(ListNames(ConfigDirectory()), SizeIs(1));

    Write(ConfigDirectory() / "EDITED.vars", "Filtr=100%zz %4\nProcent=%25\n");
    EXPECT_EQ(UserVariables("edited")("Filtr"), "100%zz %4");
    EXPECT_EQ(UserVariables("edited")("Procent"), "%");
}

TEST_F(StoredVariables, WritersAtOnceLoseNothingAndAFailedStoreChangesNothing)
{
    const auto write = [](const std::string& prefix) {
        for (int number = 0; number < 15; ++number)
            UserVariables("anna")(prefix + std::to_string(number), "set");
    };
    {
        const std::jthread one(write, "a"), other(write, "b");
    }
    UserVariables UserVar("anna");
    {
        const FileSizeLimit fullDisk(20);
        EXPECT_THROW(UserVar("a0", "changed"), std::system_error);
    }
    for (int number = 0; number < 15; ++number)
        EXPECT_EQ(UserVar("a" + std::to_string(number)) + UserVar("b" + std::to_string(number)), "setset");
}

} // namespace
} // namespace kalvero
