// The pickup of documents from an FTP server, and what a fault of the server, the network or the disk leaves.

#include "mail/ftp_pickup.h"
#include "platform/os/paths.h"
#include "support/clocks.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

namespace kalvero {
namespace {

using namespace testing;

constexpr const char* kFetched = " pobrany i skasowany z serwera FTP.";
constexpr const char* kExists = " istnieje. Pomijam pobieranie.";
constexpr const char* kNotFetched = " nie pobrany.";

/// The log of a pass, from each file's name and what became of it.
Lines PassLog(const std::vector<std::pair<std::string, std::string>>& files)
{
    Lines lines{"FTP Pliki : " + std::to_string(files.size())};
    for (const auto& [name, outcome] : files)
        lines.insert(lines.end(), {"Pobieranie pliku " + name, "Plik " + name + outcome});
    return lines;
}

void PickUp(const FtpSource& aFtp, Duration timeout = kNetworkTimeout)
{
    FakeClock clock;
    std::set<std::string> suspects;
    PickUpFtp({.aFtp = aFtp, .configuredNames = {"Import.Go"}, .timeout = timeout}, GetSrvPatch(), clock, suspects);
}

class FtpPickup : public FtpServerTest {
protected:
    FtpSource Source(const std::string& directory, bool lFtpOk = false) const
    {
        return {"ftp://" + server.Address(), server.kUser, kPassword, directory, lFtpOk};
    }
};

using FaultyFtp = SiteTest;

TEST_P(FtpPickup, NewFilesAreFetchedAndDeletedAndTheRestSkipped)
{
    const auto large = Noise(1'000'000);
    const Files fetched = {
        {" ż 1.xml", "<table></table>"}, {".hidden", ""}, {"B.XML", "</Dokument>"}, {"c.zip", large}};
    const Files skipped = {{"DOC.XML.FTP", ""},   {"HALT.CMD", ""},  {"OLD.zip", "new"},
                           {"b.xml", "</TABLE>"}, {"import.go", ""}, {"x\\y.zip", ""}};
    for (const auto& files : {fetched, skipped}) {
        for (const auto& [name, content] : files)
            server.Put("in/" + name, content);
    }
    server.Put("in/sub/a.zip", "");
    Write("old.zip", "old");

    PickUp(Source(server.RemoteHome() + "in\\"));

    EXPECT_EQ(LogLines(kFtpLog), PassLog({{" ż 1.xml", kFetched},
                                          {".hidden", kFetched},
                                          {"B.XML", kFetched},
                                          {"DOC.XML.FTP", " jest w trakcie wgrywania. Pomijam pobieranie."},
                                          {"HALT.CMD", kExists},
                                          {"OLD.zip", kExists},
                                          {"b.xml", kExists},
                                          {"c.zip", kFetched},
                                          {"import.go", kExists},
                                          {"x\\y.zip", kNotFetched}}));
    auto local = fetched;
    local["old.zip"] = "old";
    EXPECT_TRUE(FilesIn(root) == local);
    auto remote = skipped;
    remote["sub"] = "<folder>";
    EXPECT_EQ(FilesIn(server.Home() / "in"), remote);
}

TEST_P(FtpPickup, DirectoryStartsAtHomeAndAMissingOneIsNotReplacedByAnother)
{
    const struct {
        const char* directory;
        const char* file;
        bool fetched;
    } cases[] = {
        {"", "a.zip", true}, {"/", "b.zip", true}, {"in\\box/", "in/box/c.zip", true}, {"gone", "d.zip", false}};
    for (const auto& [directory, file, fetched] : cases) {
        server.Put(file, "x");
        PickUp(Source(directory));
        EXPECT_EQ(Has(fs::path(file).filename()), fetched) << directory;
        EXPECT_EQ(Exists(server.Home() / file), !fetched) << directory;
    }
    EXPECT_EQ(LogLines(kFtpLog).back(), std::string("Plik c.zip") + kFetched);
}

TEST_P(FtpPickup, IncompleteFileStaysOnTheServerAndACutXmlHaltsTheService)
{
    // The marks lie across the end of the first block that the check reads.
    const std::string filler(65535, ' ');
    server.Put("ok/a.xml", filler + "OK!");
    server.Put("ok/b.zip", "ok! </TABLE>");
    PickUp(Source("ok", true));
    EXPECT_EQ(LogLines(kFtpLog),
              PassLog({{"a.xml", kFetched}, {"b.zip", " pobrany ale nie ma status OK. Plik skasowany lokalnie."}}));
    EXPECT_FALSE(Has(kHaltFile));

    server.Put("xml/c.xml.txt", "<DOKUMENT>OK!</DOKUM");
    server.Put("xml/d.xml", filler + "</DOKUMENT>");
    PickUp(Source("xml"));
    const auto rejection = "Plik c.xml.txt pobrany ale nie jest poprawny (Xml). Plik skasowany lokalnie.";
    EXPECT_THAT(LogLines(kFtpLog), Contains(rejection));
    EXPECT_THAT(LogLines(kHaltFile), ElementsAre(rejection));

    EXPECT_THAT(ListNames(root), UnorderedElementsAre("a.xml", "d.xml", kFtpLog, kHaltFile));
    EXPECT_TRUE(Exists(server.Home() / "ok/b.zip") && Exists(server.Home() / "xml/c.xml.txt"));
}

TEST_P(FtpPickup, FullDiskLeavesTheFileOnTheServerAndNoneHere)
{
    server.Put("a.xml", Noise(8'000'000));
    server.Put("b.zip", "b");
    {
        const FileSizeLimit diskFull(10'000);
        PickUp(Source(""));
    }
    EXPECT_EQ(LogLines(kFtpLog), PassLog({{"a.xml", kNotFetched}, {"b.zip", kFetched}}));
    EXPECT_EQ(FilesIn(root), (Files{{"b.zip", "b"}}));
    EXPECT_THAT(ListNames(server.Home()), ElementsAre("a.xml"));
}

INSTANTIATE_TEST_SUITE_P(Real, FtpPickup, kBothFtpServers);

TEST_F(FaultyFtp, FileThatDoesNotArriveWholeStaysAndHoldsUpNoOther)
{
    ScriptedFtp server({{"a.zip", "a"},
                        {"cut.xml", ""},
                        {"gone.xml", ""},
                        {"kept.zip", "k"},
                        {"reset.xml", ""},
                        {"short.zip", "whole"},
                        {"silent.xml", ""},
                        {"z.zip", "z"}});
    server.On("RETR cut.xml", server.Send("<TABLE>", "426 Aborted"));
    server.On("RETR gone.xml", server.SayAndHangUp("421 Going down\r\n"));
    server.On("DELE kept.zip", server.Say("550 Locked\r\n"));
    server.On("RETR reset.xml", server.Transfer([](const Socket& data) { data.ResetOnClose(); }));
    server.On("RETR short.zip", server.Send("who"));
    server.On("RETR silent.xml", server.SendAndStall("<TABLE>"));

    PickUp({server.Address()}, kShortTimeout);

    EXPECT_EQ(LogLines(kFtpLog), PassLog({{"a.zip", kFetched},
                                          {"cut.xml", kNotFetched},
                                          {"gone.xml", kNotFetched},
                                          {"kept.zip", " pobrany ale nie skasowany z serwera FTP."},
                                          {"reset.xml", kNotFetched},
                                          {"short.zip", kNotFetched},
                                          {"silent.xml", kNotFetched},
                                          {"z.zip", kFetched}}));
    EXPECT_EQ(FilesIn(root), (Files{{"a.zip", "a"}, {"kept.zip", "k"}, {"z.zip", "z"}}));
    EXPECT_THAT(server.Content(), SizeIs(6));
}

TEST_F(FaultyFtp, FileIsUnseenWhileItComesAndSafeBeforeItIsDeleted)
{
    ScriptedFtp server(Files{{"a.zip", ""}});
    server.On("RETR", server.Transfer([&](const Socket& data) {
        data.Write(Noise(8'000'000));
        EXPECT_THAT(ListFiles(root), ElementsAre(kFtpLog));
    }));
    server.On("DELE", [&](const Socket& client) {
        EXPECT_EQ(TryReadFile(root / "a.zip").value_or("").size(), 8'000'000);
        client.Write("250 Deleted\r\n");
    });

    PickUp({server.Address()});

    EXPECT_EQ(LogLines(kFtpLog), PassLog({{"a.zip", kFetched}}));
}

TEST_F(FaultyFtp, HostileListingHarmsNothing)
{
    const std::string longName(300, 'x');
    ScriptedFtp server({{"../up.zip", ""},
                        {"/etc/x", ""},
                        {"C:x", ""},
                        {"Konfig.Xml", "</TABLE>"},
                        {"a\rDELE b", ""},
                        {longName, ""},
                        {"\xB9.zip", "cp1250"}});

    PickUp({server.Address()});

    EXPECT_EQ(LogLines(kFtpLog), PassLog({{"../up.zip", kNotFetched},
                                          {"/etc/x", kNotFetched},
                                          {"C:x", kNotFetched},
                                          {"Konfig.Xml", kExists},
                                          {"a DELE b", kNotFetched},
                                          {longName, kNotFetched},
                                          {"ą.zip", kFetched}}));
    EXPECT_EQ(FilesIn(root), (Files{{"ą.zip", "cp1250"}}));
    EXPECT_THAT(server.Commands(), Contains(StartsWith("RETR")).Times(1));
    EXPECT_FALSE(server.Content().contains("\xB9.zip"));
}

TEST_F(FaultyFtp, FileReplacedWhileAnotherStallsIsNotDeleted)
{
    ScriptedFtp server({{"a.zip", "first"}, {"b.zip", "b"}, {"c.zip", ""}});
    server.On("RETR c.zip", [&](const Socket& client) {
        server.Put("a.zip", "second");
        server.SendAndStall("")(client);
    });
    FastClock clock(10);
    std::set<std::string> suspects;

    PickUpFtp({.aFtp{server.Address()}, .timeout = kShortTimeout}, root, clock, suspects);

    EXPECT_EQ(FilesIn(root), (Files{{"a.zip", "first"}, {"b.zip", "b"}}));
    EXPECT_EQ(server.Content(), (Files{{"a.zip", "second"}, {"c.zip", ""}}));
}

TEST_F(FaultyFtp, FilesThatKeepBreakingTheConnectionEndAPassButCannotBlockTheDirectory)
{
    ScriptedFtp server({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", "e"}});
    for (const auto* command : {"RETR a", "RETR b", "RETR c", "RETR d"})
        server.On(command, server.SayAndHangUp(""));
    FakeClock clock;
    std::set<std::string> suspects;

    PickUpFtp({.aFtp{server.Address()}}, root, clock, suspects);
    EXPECT_THAT(LogLines(kFtpLog), Contains(EndsWith(kNotFetched)).Times(5));
    EXPECT_THAT(server.Commands(), Contains("USER anonymous").Times(3));

    PickUpFtp({.aFtp{server.Address()}}, root, clock, suspects);
    EXPECT_EQ(FilesIn(root), (Files{{"e", "e"}}));
    EXPECT_FALSE(server.Content().contains("e"));
}

TEST_F(FaultyFtp, SilentServerIsAFailedLogin)
{
    ScriptedFtp server;
    server.On("", server.Say(""));

    PickUp({server.Address()}, kShortTimeout);

    EXPECT_THAT(LogLines(kFtpLog), ElementsAre("Brak mozliwosci zalogowania sie"));
}

} // namespace
} // namespace kalvero
