// The FTP client against real servers, and against scripted ones for the faults and habits of others.

#include "mail/ftp_client.h"
#include "platform/os/paths.h"
#include "support/clocks.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

Lines Names(const std::vector<FtpEntry>& entries)
{
    Lines names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

class FtpSession : public FtpServerTest {
protected:
    void SetUp() override { ASSERT_TRUE(ftp.Open()); }

    FakeClock clock;
    FtpClient ftp{clock, server.Address(), server.kUser, kPassword};
};

class ScriptedFtpSession : public SiteTest {
protected:
    ScriptedFtp server{Files{{"a.xml", "new"}}};
    FakeClock clock;
    FtpClient ftp{clock, server.Address(), "docs", "s3cret"};
};

TEST(FtpAddress, GivesHostAndPort)
{
    const struct {
        const char* cAddress;
        std::optional<int> nPort;
        const char* address;
        int port;
    } cases[] = {
        {"ftp://host:2121", {}, "host", 2121}, {"FTP://host", {}, "host", 21},
        {"host:2121", 21, "host", 21},         {"host:", {}, "host", 0},
        {"ftp://host/in", {}, "host/in", 21},
    };
    FakeClock clock;
    for (const auto& [cAddress, nPort, address, port] : cases) {
        const FtpClient ftp(clock, cAddress, "", "", "", nPort);
        EXPECT_EQ(std::pair(ftp.address, ftp.port), std::pair(std::string(address), port)) << cAddress;
    }
}

TEST_P(FtpSession, ManagesDirectoriesAndFiles)
{
    const std::string folder = "żółta \"teczka\"";
    server.Put("a.xml", "a");

    EXPECT_TRUE(ftp.CreateDirectory(folder));
    EXPECT_FALSE(ftp.CreateDirectory(folder));
    EXPECT_TRUE(ftp.RenameFile("a.xml", folder + "/b.xml"));
    EXPECT_FALSE(ftp.RenameFile("a.xml", "c.xml"));
    EXPECT_FALSE(ftp.DeleteDirectory(folder));
    EXPECT_TRUE(ftp.SetCurrentDirectory(folder));
    EXPECT_FALSE(ftp.SetCurrentDirectory("missing"));
    EXPECT_EQ(ftp.GetCurrentDirectory(), server.RemoteHome() + folder);
    EXPECT_TRUE(ftp.DeleteFile("b.xml"));
    EXPECT_FALSE(ftp.DeleteFile("b.xml"));
    EXPECT_TRUE(ftp.SendCommand("CDUP"));
    EXPECT_FALSE(ftp.SendCommand("NONSENSE"));
    EXPECT_TRUE(ftp.DeleteDirectory(folder));
    EXPECT_THAT(ListNames(server.Home()), IsEmpty());

    ftp.Destroy();
    EXPECT_FALSE(ftp.SendCommand("NOOP"));
    EXPECT_EQ(ftp.GetCurrentDirectory(), "");
}

TEST_P(FtpSession, MovesWholeFiles)
{
    const auto bytes = Noise(300'000);
    Write("up.bin", bytes);
    Write("up.txt", "a\nb\r\n");
    Write("taken", "older");

    EXPECT_TRUE(ftp.PutFile(root / "up.bin", "a.bin"));
    EXPECT_TRUE(ftp.PutFile(root / "up.txt", "a.txt", FtpType::Ascii));
    EXPECT_FALSE(ftp.PutFile(root / "missing", "b.bin"));
    EXPECT_FALSE(ftp.PutFile(root, "b.bin"));
    EXPECT_FALSE(ftp.PutFile(root / "up.bin", "missing/b.bin"));
    EXPECT_TRUE(FilesIn(server.Home()) == (Files{{"a.bin", bytes}, {"a.txt", "a\nb\n"}}));

    EXPECT_TRUE(ftp.GetFile("a.txt", root / "down.txt", true, kReadOnlyAttribute, FtpType::Ascii));
    EXPECT_EQ(Read("down.txt"), "a\nb\n");
    EXPECT_EQ(fs::status(root / "down.txt").permissions() & fs::perms(0222), fs::perms::none);

    EXPECT_FALSE(ftp.GetFile("a.bin", root / "taken", false));
    EXPECT_FALSE(ftp.GetFile("missing", root / "taken"));
    EXPECT_EQ(Read("taken"), "older");
    for (const auto* command : {"NOOP", "TYPE A"}) {
        EXPECT_TRUE(ftp.SendCommand(command));
        EXPECT_TRUE(ftp.GetFile("a.bin", root / "taken"));
        EXPECT_TRUE(Read("taken") == bytes) << command;
    }
}

TEST_P(FtpSession, ListsSortedAndByMask)
{
    for (const auto* name : {"in/b.xml", "in/a.XML", "in/locked.xml", "in/plain", "in/sub/c.xml", "home.xml"})
        server.Put(name, "");
    const auto in = server.Home() / "in";
    fs::permissions(in / "locked.xml", fs::perms(0444));
    fs::resize_file(in / "b.xml", 5'000'000'000);
    const timespec midnight{.tv_sec = sys_seconds(sys_days(2020y / March / 2)).time_since_epoch().count()};
    ASSERT_EQ(utimensat(AT_FDCWD, (in / "b.xml").c_str(), std::array{midnight, midnight}.data(), 0), 0);

    // pyftpdlib tells the rights of the login, and not those of the file.
    const auto files = GetParam() == FtpKind::Vsftpd ? Lines{"locked.xml", "a.XML", "b.xml", "plain"}
                                                     : Lines{"a.XML", "b.xml", "locked.xml", "plain"};
    EXPECT_THAT(ftp.Directory(true, "in/B.*"),
                ElementsAre(FtpEntry{"b.xml", 5'000'000'000, 128, 2020y / 3 / 2, "00:00:00"}));
    EXPECT_THAT(Names(ftp.Directory(false, "in/?.xml")), UnorderedElementsAre("a.XML", "b.xml"));
    EXPECT_THAT(ftp.Directory(true, "missing/*"), IsEmpty());
    EXPECT_THAT(Names(ftp.Directory()), ElementsAre("in", "home.xml"));

    for (const auto& [directory, names] : {std::pair("in", files), {"missing", {}}, {"", {"home.xml"}}}) {
        ASSERT_TRUE(ftp.SetCurrentDirectory(server.RemoteHome()));
        EXPECT_EQ(Names(ftp.Dir(directory)), names);
        EXPECT_EQ(ftp.GetCurrentDirectory(), "/");
    }
}

INSTANTIATE_TEST_SUITE_P(Real, FtpSession, kBothFtpServers);

TEST_F(ScriptedFtpSession, FailedOpenLeavesItsCodeAndNoPassword)
{
    ftp.proxy = "proxy.example.com";
    EXPECT_FALSE(ftp.Open());
    EXPECT_EQ(ftp.error, FtpError::NoSession);
    EXPECT_THAT(LogLines(kDefaultLog), Contains("FTP:not iopen"));
    EXPECT_THAT(server.Commands(), IsEmpty());

    ftp.proxy = "  ";
    const Socket closed;
    for (const int port : {closed.Port(), 65536 + server.Port()}) {
        ftp.port = port;
        EXPECT_FALSE(ftp.Open()) << port;
    }
    ftp.port = server.Port();
    server.On("PASS", server.Say("530 s3cret is wrong\r\n"));
    EXPECT_FALSE(ftp.Open());
    EXPECT_THAT(LogLines(kDefaultLog).back(), EndsWith("530 *** is wrong"));

    server.On("PASS", {});
    EXPECT_TRUE(ftp.Open());
    EXPECT_EQ(ftp.error, FtpError::NoConnection);
}

TEST_F(ScriptedFtpSession, BlankNamesAndLineBreaksNeverReachTheServer)
{
    Write("up", "");
    ASSERT_TRUE(ftp.Open());
    const auto before = server.Commands();

    for (const std::string name : {"", " \t", "a\r\nDELE a.xml", "a\nb", "a\r"}) {
        const bool worked[] = {ftp.SetCurrentDirectory(name),
                               ftp.CreateDirectory(name),
                               ftp.DeleteDirectory(name),
                               ftp.DeleteFile(name),
                               ftp.RenameFile(name, "a"),
                               ftp.RenameFile("a", name),
                               ftp.GetFile(name, root / "down"),
                               ftp.PutFile(root / "up", name),
                               ftp.SendCommand(name)};
        EXPECT_THAT(worked, Each(false)) << name;
    }
    EXPECT_FALSE(ftp.GetFile("a.xml", " "));

    EXPECT_EQ(server.Commands(), before);
    EXPECT_TRUE(ftp.SendCommand("NOOP"));
}

TEST_F(ScriptedFtpSession, ListsOnServersWithOtherHabits)
{
    server.On("PASV", server.Say("425 Use EPSV\r\n"));
    server.On("LIST", server.Send("01-02-26  10:00AM 3 dos.xml\r\n01-02-26  10:00AM <DIR> sub\r\n"));
    ASSERT_TRUE(ftp.Open());
    for (const auto& answer : {server.Say("550 -a: no such file\r\n"), server.Send("")}) {
        server.On("LIST -a", answer);
        EXPECT_THAT(Names(ftp.Dir("")), ElementsAre("dos.xml"));
    }

    // The last name of a listing that was cut may be cut too.
    server.On("LIST", server.Send("01-02-26  10:00AM 3 dos.x", "426 Aborted"));
    EXPECT_THAT(ftp.Dir(""), IsEmpty());
}

TEST_F(ScriptedFtpSession, UnconfirmedTransferFails)
{
    Write("a.xml", "older");
    server.On("RETR", server.Send("new", "451 Disk error"));
    server.On("STOR", server.Transfer([](const Socket& data) { data.ReadLine(); }, "552 No room"));
    ASSERT_TRUE(ftp.Open());

    EXPECT_FALSE(ftp.GetFile("a.xml", root / "a.xml"));
    EXPECT_FALSE(ftp.PutFile(root / "a.xml", "b.xml"));

    EXPECT_EQ(FilesIn(root), (Files{{"a.xml", "older"}}));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(EndsWith("451 Disk error"), EndsWith("552 No room")));
}

} // namespace
} // namespace kalvero
