// How Kalvero.Cfg and its XML files are read into records.

#include "config/reader.h"
#include "support/site_fixture.h"

#include <sys/stat.h>

namespace kalvero {
namespace {

using namespace testing;

class Reader : public SiteTest {
protected:
    Configuration Parse(std::string_view text) const
    {
        Write(kConfigFile, text);
        return GetKonfigObj(root);
    }

    void UseExample(std::string_view name) const { Write(name, ReadFile(SourceDirectory() / "docs/examples" / name)); }
};

TEST_F(Reader, ReadsEveryKeyOfTheDocumentedExample)
{
    UseExample(kConfigFile);
    const auto config = GetKonfigObj(root);

    EXPECT_EQ(config.globals,
              (Globals{"X:\\OUT\\", "documents@mail.example.com", "mailbox-password", "TF", "Erp.Ini", "/opt/erp/"}));
    EXPECT_EQ(config.aFtp, (FtpSource{"ftp.example.com", "factory", "ftp-password", "/in", true}));
    EXPECT_EQ(config.aFisk, (ReceiptPrinter{"COM3", "1"}));
    EXPECT_THAT(config.aParam, ElementsAre(Parameter{"DirCmd", "/opt/erp/"}, Parameter{"PlikIni", "Erp.Ini"},
                                           Parameter{"SendForward", "On"}, Parameter{"CheckMail", "On"},
                                           Parameter{"MoveFiles", "On"}, Parameter{"Mode", "PrintServer"}));
    EXPECT_THAT(config.oDefCmd,
                ElementsAre(Definition{"*.Tmp", "DELETE", "/opt/erp/", "Erp.Ini"},
                            Definition{"*.Pdf", "MOVE", "/opt/erp/", "X:\\SCANS\\", "Scans"},
                            Definition{"Fv*.Xml", "ZqExchange.Dll,CmdImportXmlFv,%1", "/opt/erp/", "Erp.Ini"}));
    EXPECT_THAT(config.aAction, ElementsAre(kalvero::Action{"07:30", "Export.Sig", "Morning export"}, _));
    EXPECT_THAT(config.oHosts, ElementsAre(HostRecord{"Main warehouse", "MAG1", "warehouse@example.com"}));
    EXPECT_THAT(config.aMailInfo, ElementsAre("office@example.com"));
    EXPECT_THAT(config.aMail, ElementsAre(RuleMailbox{"mail.example.com", "orders", "orders-password", "Forward"}, _));
    EXPECT_THAT(config.aRules, ElementsAre(Rule{"Forward", {"SEND", "sales@example.com", "archive@example.com"}},
                                           Rule{"Tickets", {"CRM"}}));
    EXPECT_EQ(config.aCrm, (Database{"sql.example.com", 1433, "Crm", "kalvero", "crm-password"}));
    EXPECT_EQ(config.aForum, (Database{"sql.example.com", 1433, "Forum", "kalvero", "forum-password"}));
    EXPECT_EQ(config.aQvo,
              (Database{"sql.example.com", 1433, "Erp", "kalvero", "erp-password", "yyyy-mm-dd", "X:\\MAIL\\", "N"}));
}

TEST_F(Reader, TakesAKeyOnlyInItsExactFormAndListsTheOtherLines)
{
    const auto config = Parse("[Param]\nDir = first\nDir =   second  \nDir=a\n Dir = b\ndir = c\nDir  = d=e\n"
                              "FtpOk = true\nno sign here\n[Crm]\nPort = none\nPath = not here\n");

    EXPECT_EQ(config.globals.cDir, "second");
    EXPECT_FALSE(config.aFtp.lFtpOk);
    EXPECT_THAT(config.aParam, ElementsAre(Parameter{"Dir", "a"}, Parameter{"Dir", "b"}, Parameter{"dir", "c"},
                                           Parameter{"Dir", "d=e"}, Parameter{"FtpOk", "true"}));
    EXPECT_EQ(GetParam(config.aParam, "Dir"), "a");
    EXPECT_EQ(GetParam(config.aParam, "DIR"), "");
    EXPECT_EQ(config.aCrm, Database{});
}

TEST_F(Reader, SkipsTheLinesThatItCannotUse)
{
    for (const auto* text : {
             "[Def]\nDef = no separator",
             "[Def]\nDef =    ",
             "[Def]\nDef=a;b",
             "[Action]\nCmd = 07:30;a",
             "[Action]\nCmd = 07:30;a;b;c",
             "[Action]\nCmd = 07:30; ;b",
             "[Mail]\nMail = a;b;c",
             "[Mail]\nMail = a;b;c;d;e",
             "[Rule]\nname = ; ;",
             "[Rule]\nSEND;a@b",
             "[Rule]\n; name = SEND",
             "[Param]\n  # Mode = PrintServer",
             "[MailInfo]\nMail =   ",
             "[Host]\nHost = name;host",
             "Dir = before any section",
         })
        EXPECT_EQ(Parse(text), Configuration{}) << text;
}

TEST_F(Reader, SplitsListsWithoutTrimmingTheirItems)
{
    const auto config = Parse("[Action]\nCmd = 07:30 ;;a.sig; text;\n[Def]\nDef = *.a ;x;y\nDef = *.b;\n"
                              "[Host]\nHost = n ; h;m;m2\nHost = ;;\n[Rule]\n= SEND; a@b");

    EXPECT_THAT(config.aAction, ElementsAre(kalvero::Action{"07:30 ", "a.sig", " text"}));
    EXPECT_THAT(config.oDefCmd, ElementsAre(Definition{"*.a ", "x;y"}, Definition{"*.b", ""}));
    EXPECT_THAT(config.oHosts, ElementsAre(HostRecord{"n ", " h", "m;m2"}, HostRecord{}));
    EXPECT_THAT(config.aRules, ElementsAre(Rule{"", {"SEND", " a@b"}}));
}

TEST_F(Reader, GivesADefinitionTheDirectoriesOfItsProfile)
{
    const auto config = Parse("[Param]\nDirCmd = dir\nPlikIni = ini\n[Profile]\nP1\nP2\n"
                              "[P1]\nDirCmd = dir1\nPlikIni = ini1\n[P2]\nPlikIni = ini2\n"
                              "[Def]\nDef = a;(P1)x\nDef = b;(P2) x\nDef = c;(p1)x\nDef = d;(P1 x\nDef = e;f(P1)");

    EXPECT_THAT(config.oDefCmd,
                ElementsAre(Definition{"a", "x", "dir1", "ini1", "P1"},
                            Definition{"b", " x", "dir1", "ini2", "P2"}, // P1's DirCmd carries over
                            Definition{"c", "x", "dir", "ini", "p1"},    // no such profile
                            Definition{"d", "(P1 x", "dir", "ini"}, Definition{"e", "f(P1)", "dir", "ini"}));
}

TEST_F(Reader, AcceptsFilesAsWindowsAndPeopleWriteThem)
{
    for (const auto* text :
         {"[Param]\r\nDir = Łódź\r\n", "\xEF\xBB\xBF[Param]\nDir = Łódź", "[Param]\nDir = \xA3\xF3\x64\x9F",
          "[Param]\nDir = x\n[Def]\n\t[ PARAM ] \n\nDir = Łódź"}) {
        Write("KALVERO.CFG", text);
        EXPECT_EQ(GetKonfigObj(root).globals.cDir, "Łódź") << text;
    }
}

TEST_F(Reader, LetsEachXmlFileReplaceItsOwnSections)
{
    UseExample(kConfigFile);
    const auto fromSections = GetKonfigObj(root);
    EXPECT_EQ(GetHostObj(root), fromSections.oHosts);
    const HostRecord xmlHost{"Skład Łódź", "MAG2", "lodz@example.com", "FTP", 1, 2, "07:30", 3, "yesterday", "never"};

    UseExample(kConfigXml);
    EXPECT_EQ(GetKonfigObj(root),
              (Configuration{.globals = {"X:\\OUT\\", "documents@mail.example.com", "mailbox-password", "TF"},
                             .nBufor = 3,
                             .oDefCmd = {{"*.Pdf", "MOVE", "/opt/erp/", "X:\\SCANS\\", std::nullopt, "CMD", 10}},
                             .oHosts = fromSections.oHosts}));

    Write(kConfigXml, "<TABLE><row><typ>DIRS</typ><KATALOG>\xA3</KATALOG><Bufor>-4</Bufor></row></TABLE>");
    EXPECT_EQ(GetKonfigObj(root), (Configuration{.globals = {"Ł"}, .nBufor = 1, .oHosts = fromSections.oHosts}));

    Erase(root / kConfigXml);
    UseExample(kHostXml);
    EXPECT_EQ(GetKonfigObj(root).oDefCmd, fromSections.oDefCmd);
    EXPECT_THAT(GetKonfigObj(root).oHosts, ElementsAre(xmlHost));
    EXPECT_THAT(GetHostObj(root), ElementsAre(xmlHost));
}

TEST_F(Reader, GivesTheDefaultsForFilesThatCannotBeRead)
{
    EXPECT_EQ(GetKonfigObj(root), Configuration{});
    ASSERT_EQ(mkfifo((root / kConfigFile).c_str(), 0600), 0);
    EXPECT_EQ(GetKonfigObj(root), Configuration{});
    Erase(root / kConfigFile);

    // The sections do not stand in for a broken XML file.
    UseExample(kConfigFile);
    Write(kConfigXml, "<TABLE><ROW><Maska>*.*</Maska><Akcja>DELETE</Akcja></ROW>");
    fs::create_directory(root / kHostXml);
    EXPECT_EQ(GetKonfigObj(root), Configuration{});
}

} // namespace
} // namespace kalvero
