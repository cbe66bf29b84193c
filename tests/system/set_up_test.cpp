#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "real_site.h"

namespace kalvero {
namespace {

using namespace testing;
using SettingUp = RealSite;

TEST_F(SettingUp, NewSiteHasItsFoldersAndPrivateSettings)
{
    fs::remove_all(root);
    ASSERT_THAT(SiteTool({"new", root}), Succeeds());
    EXPECT_THAT(ListNames(root),
                UnorderedElementsAre(kExecutable, kConfigFile, kIniFile, "SPAM", "SAVED", "ERROR", "DATA", "RESERVED"));
    for (const auto name : {kConfigFile, kIniFile})
        EXPECT_EQ(fs::status(root / name).permissions(), fs::perms(0600)) << name;

    EXPECT_THAT(SiteTool({"new"}), FailsSaying("usage"));
    EXPECT_THAT(SiteTool({"new", "--smaple"}), FailsSaying("usage"));
    EXPECT_THAT(SiteTool({"new", root / kConfigFile / "site"}), FailsSaying("Not a directory"));
}

TEST_F(SettingUp, ExistingSiteKeepsItsDataAndGetsTheNewExecutable)
{
    Erase(root / kConfigFile);
    Erase(root / "Orders.Zip");
    Write("KALVERO.CFG", "mine");
    Write("SAVED/a.sav", "mine");
    Write(kExecutable, "old");

    ASSERT_THAT(SiteTool({"new", root, "--sample"}), Succeeds());

    EXPECT_FALSE(Has(kConfigFile));
    EXPECT_FALSE(Has("Orders.Zip"));
    EXPECT_EQ(Read("KALVERO.CFG"), "mine");
    EXPECT_EQ(Read("SAVED/a.sav"), "mine");
    EXPECT_THAT(Service("List"), Succeeds());
}

TEST_F(SettingUp, SystemdAcceptsTheUnit)
{
    // systemd checks that the executable exists, so the unit is pointed at this site.
    const auto unit = ReadFile(SourceDirectory() / "deploy/kalvero.service");
    Write("kalvero.service", ReplaceAll(unit, "/srv/kalvero", root.parent_path().string()));
    const Command verify{"systemd-analyze", {"verify", "--recursive-errors=no", root / "kalvero.service"}};

    EXPECT_THAT(RunToEnd(verify, temp, temp), Succeeds());
}

} // namespace
} // namespace kalvero
