// How names from outside become names of files inside the site.

#include "platform/os/outside_names.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using OutsideNames = SiteTest;

TEST_F(OutsideNames, BecomeOneNameThatTheFileSystemHolds)
{
    const struct {
        std::string sent;
        std::string plain;
    } cases[] = {
        {" Raport 12:30\tżółć?.xml", " Raport 12:30\tżółć?.xml"},
        {"../../a.xml", "a.xml"},
        {"C:\\x\\b.xml", "b.xml"},
        {"c:b.xml", "b.xml"},
        {std::string("a\r\nb\0c.xml", 10), "a__b_c.xml"},
        {"a.xml/..", "unnamed.bin"},
        {"a.xml\\", "unnamed.bin"},
        {Repeated("ż", 200) + ".xml", Repeated("ż", 125) + ".xml"},
        {"a." + Repeated("x", 300), "a." + Repeated("x", 253)},
        {Repeated("x", 300), Repeated("x", 255)},
    };
    for (const auto& [sent, plain] : cases) {
        EXPECT_EQ(PlainName(sent), plain);
        EXPECT_EQ(IsPlainName(sent), sent == plain) << sent;
        EXPECT_NO_THROW(CreateEmptyFile(root / PlainName(sent)));
    }
}

TEST_F(OutsideNames, TheProgramsOwnAreTakenThoughAbsent)
{
    Write("Żuk.xml", "");
    const TakenNames names(root, Lines{"Import.Go"});

    for (const auto* name : {"żUK.XML", "import.go", "KONFIG.XML", "host.xml", "service.bat", "halt.cmd", "StopMon.Cmd",
                             "SuperAdmin.Dat", "kalvero.cfg", "Kalvero.Sys.Log", "Kalvero", "DbUtil.Exe", "ftprecv.log",
                             "spam", "Data", "PrgProd", ".kalvero-staging-1"})
        EXPECT_TRUE(names.Has(name)) << name;
    for (const auto* name : {"Konfig_1.Xml", "Kalvero2.xml", "Data.xml", "a.Log", "Host.Xml.zip"})
        EXPECT_FALSE(names.Has(name)) << name;
}

TEST_F(OutsideNames, ClaimNeverReplacesAFileThatCameAfterTheListing)
{
    TakenNames names(root);
    Write("a.xml", "theirs");
    Write("new", "ours");

    EXPECT_FALSE(names.Claim(root / "new", "a.xml"));
    EXPECT_TRUE(names.Claim(root / "new", "b.xml"));
    EXPECT_TRUE(names.Has("A.XML") && names.Has("B.XML"));
    EXPECT_EQ(FilesIn(root), (Files{{"a.xml", "theirs"}, {"b.xml", "ours"}}));
}

} // namespace
} // namespace kalvero
