// Setting up a site with the real kalvero-site: a new one, an existing one, an earlier release's, and the systemd unit.

#include "platform/db/open_database.h"
#include "platform/erp/users.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "real_site.h"

namespace kalvero {
namespace {

using namespace testing;

class SettingUp : public RealSite {
protected:
    std::unique_ptr<AdoDb> Erp() const { return OpenDatabase({.Host = "embedded", .Baza = "DATA/erp.db"}, root); }
    double CountItems() const { return NumNum(Erp()->GetSqlCmd("SELECT COUNT(*) FROM Towary")); }
};

TEST_F(SettingUp, NewSiteHasItsFoldersAndPrivateSettings)
{
    fs::remove_all(root);
    ASSERT_THAT(SiteTool({"new", root}), Succeeds());
    EXPECT_THAT(ListNames(root),
                UnorderedElementsAre(kExecutable, kConfigFile, kIniFile, "SPAM", "SAVED", "ERROR", "DATA", "RESERVED"));
    EXPECT_THAT(ListNames(root / "DATA"), ElementsAre("erp.db"));
    EXPECT_EQ(CountItems(), 0);
    for (const auto name : {kConfigFile, kIniFile})
        EXPECT_EQ(fs::status(root / name).permissions(), fs::perms(0600)) << name;
    for (const auto list : {"WYKZAP", "WYKROZL", "WYKPROD"})
        EXPECT_THAT(Read(fs::path("RESERVED/DORVANTA") / list / "Wykaz.html"), HasSubstr("{{#wiersze}}")) << list;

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
    Erp()->Execute("DELETE FROM Towary WHERE Kod<>'80S005'");
    Write("RESERVED/DORVANTA/WYKPROD/Wykaz.html", "mine");
    Erase(root / "RESERVED/DORVANTA/WYKZAP/Wykaz.html");
    fs::rename(root / "RESERVED/DORVANTA/WYKROZL", root / "RESERVED/DORVANTA/wykrozl");

    ASSERT_THAT(SiteTool({"new", root, "--sample"}), Succeeds());

    EXPECT_FALSE(Has(kConfigFile));
    EXPECT_FALSE(Has("Orders.Zip"));
    EXPECT_EQ(Read("KALVERO.CFG"), "mine");
    EXPECT_EQ(Read("SAVED/a.sav"), "mine");
    EXPECT_EQ(CountItems(), 1);
    EXPECT_EQ(Read("RESERVED/DORVANTA/WYKPROD/Wykaz.html"), "mine");
    EXPECT_TRUE(Has("RESERVED/DORVANTA/WYKZAP/Wykaz.html"));
    EXPECT_THAT(ListNames(root / "RESERVED/DORVANTA"), UnorderedElementsAre("WYKZAP", "wykrozl", "WYKPROD"));
    EXPECT_THAT(Service("List"), Succeeds());
}

TEST_F(SettingUp, UserGetsEveryWarehouseAlsoInADatabaseOfAnEarlierRelease)
{
    Erp()->Execute("DROP TABLE Uzytkownicy");
    ASSERT_THAT(SiteTool({"new", root}), Succeeds());
    EXPECT_EQ(NumNum(Erp()->GetSqlCmd("SELECT COUNT(*) FROM Uzytkownicy")), 0);

    Erp()->Execute("DROP TABLE Uzytkownicy");
    ASSERT_THAT(SetUser("magazynier", " two words"), Succeeds());
    EXPECT_EQ(FindUser(*Erp(), "MAGAZYNIER", " two words"), "magazynier");
    EXPECT_EQ(NumNum(Erp()->GetSqlCmd("SELECT COUNT(*) FROM Uprawn WHERE Prawa LIKE '_1%'")), 5);

    EXPECT_THAT(SetUser("anna", ""), FailsSaying("needs a name and a password"));
    Write(kIniFile, "[Database]\nHost = sql.example.com");
    EXPECT_THAT(SetUser("anna", "secret"), FailsSaying("SQL Server"));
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
