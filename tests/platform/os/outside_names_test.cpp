#include "platform/os/outside_names.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using OutsideNames = SiteTest;

std::string Times(size_t count, std::string_view text)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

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
        {Times(200, "ż") + ".xml", Times(125, "ż") + ".xml"},
        {"a." + Times(300, "x"), "a." + Times(253, "x")},
        {Times(300, "x"), Times(255, "x")},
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
