// The drive mapping that Service.Bat describes: the drive table, the probes, and where the shares are found.

#include "platform/os/drives.h"
#include "platform/os/kalvero_ini.h"
#include "platform/os/paths.h"
#include "service/drive_mapping.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using namespace testing;

class ServiceBat : public SiteTest {
protected:
    ServiceBat()
    {
        for (const auto* folder : {"mnt/Srv/docs", "mnt/Srv/my docs", "Skład A"})
            fs::create_directories(root / folder);
        SetMountRoot(root / "mnt");
    }

    Lines Run(std::string_view text)
    {
        Erase(root / kServiceLog);
        Write(kServiceBat, text);
        RunServiceBat(root / kServiceBat, root, clock, {});
        return LogLines();
    }

    FakeClock clock;
};

TEST_F(ServiceBat, FillsTheDriveTableAndProbesEachDriveOnce)
{
    const auto log =
        Run("@echo off\r\nnet use x: \\\\srv\\docs\r\n\r\nNET USE X: \\\\srv\\other\r\nnet use w:\r\nsubst\n"
            "subst y: mnt\nsubst y: /d\nsubst y: \"sk\xB3\x61\x64 a\"\nnet use z: /delete");

    EXPECT_THAT(log, ElementsAre("Net Use X: \\\\SRV\\DOCS", "Net Use X: \\\\SRV\\OTHER", "Subst Y: MNT", "Subst Y: /D",
                                 "Subst Y: \"SKŁAD A\"", "Net Use Z: /DELETE", "Acces volume X: (OK)",
                                 "Acces volume Y: (OK)"));
    EXPECT_EQ(DriveDirectory("X:"), root / "mnt/Srv/docs");
    EXPECT_EQ(DriveDirectory("Y:"), root / "Skład A");
    EXPECT_THAT(ListNames(root / "Skład A"), IsEmpty());
    EXPECT_EQ(clock.Elapsed(), 1s);
}

TEST_F(ServiceBat, MasksWhatFollowsTheShare)
{
    const struct {
        const char* line;
        const char* logged;
    } cases[] = {
        {R"(net use a: \\srv\docs secret /user:bob)", R"(Net Use A: \\SRV\DOCS ***)"},
        {R"(net use b: \\srv\my docs)", R"(Net Use B: \\SRV\MY ***)"},
        {"net use c:   \\\\srv\\docs\tsecret", R"(Net Use C:   \\SRV\DOCS ***)"},
        {R"(net use \\srv\docs secret)", R"(Net Use \\SRV\DOCS ***)"},
        {R"(net use d: //srv/docs secret)", R"(Net Use D: //SRV/DOCS ***)"},
    };
    for (const auto& [line, logged] : cases)
        EXPECT_THAT(Run(line), AllOf(Contains(logged), Each(Not(HasSubstr("SECRET")))));
    EXPECT_EQ(DriveDirectory("A:"), root / "mnt/Srv/docs");
    EXPECT_EQ(DriveDirectory("B:"), root / "mnt/Srv/my docs");
}

TEST_F(ServiceBat, ReportsADriveThatCannotBeWrittenAndRunsNoCommand)
{
    fs::permissions(root / "mnt/Srv/docs", fs::perms(0555));
    const OrdinaryUser user(temp);
    const auto log =
        Run("net use a: \\\\srv\\gone\nnet use b: \\\\srv\\docs\nsubst c: . & >made $(>made)\nsubst .. mnt");

    EXPECT_THAT(log, IsSupersetOf({"Error acces volume A: (19)", "Error acces volume B: (13)",
                                   "Error acces volume C: (19)", "Error acces volume .. (19)"}));
    EXPECT_FALSE(Has("MADE") || Exists("MADE"));
}

TEST_F(ServiceBat, ReadsOnlyItsFirst64512Bytes)
{
    const std::string inside = "\r\nsubst x: mnt";
    EXPECT_THAT(Run(std::string(64512 - inside.size(), ' ') + inside + "-cut\r\nsubst y: mnt"),
                ElementsAre("Subst X: MNT", "Acces volume X: (OK)"));
}

TEST_F(ServiceBat, FindsSharesWhereKalveroIniSays)
{
    EXPECT_EQ(ReadKalveroIni(root).MountRoot, "/mnt");
    EXPECT_EQ(ReadKalveroIni(SourceDirectory() / "docs/examples").MountRoot, "/srv/shares");
}

} // namespace
} // namespace kalvero
