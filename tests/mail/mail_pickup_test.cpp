// The pickup of documents from a POP3 mailbox, and what a fault of the mailbox or the disk leaves.

#include "mail/mail_automation.h"
#include "platform/os/paths.h"
#include "support/clocks.h"
#include "support/mails.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

template <typename Server>
class PickupTest : public SiteTest {
protected:
    explicit PickupTest(Duration timeout = kNetworkTimeout) : mail(clock, timeout)
    {
        fs::create_directory(root / "SPAM");
        Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\n", server.Port()));
    }

    void CheckMail()
    {
        mail.SetMailSet(config, root);
        mail.CheckMail(root);
    }

    /// What the root holds besides what it began with.
    Files Received() const
    {
        auto files = FilesIn(root);
        files.erase("SPAM");
        files.erase(std::string(kIniFile));
        return files;
    }

    Server server;
    FakeClock clock;
    Configuration config{.globals{.cMail = "docs@127.0.0.1", .cPass = kPassword}};
    MailAutomation mail;
};

using MailPickup = PickupTest<Dovecot>;

class FaultyMailbox : public PickupTest<ScriptedPop3> {
protected:
    FaultyMailbox() : PickupTest(kShortTimeout) {}

    /// For each letter a message with that UID and one document: a.xml, holding "a".
    void Deliver(std::string_view letters)
    {
        for (const char letter : letters)
            server.Deliver({letter}, MailWith(letter + std::string(".xml"), {&letter, 1}));
    }

    void WithoutUidl() { server.On("UIDL", server.Say("-ERR unknown\r\n")); }

    const ScriptedServer::Fault cut = server.SayAndHangUp("+OK\r\n" + MailWith("cut.xml", "whole").substr(0, 320));
};

TEST_F(MailPickup, DocumentsAreSavedAndTheirMessagesDeleted)
{
    const auto large = Noise(3'000'000);
    const std::string dotted = "<a>\r\n.\r\n..\xB9</a>\r\n";
    Write("ORDER.xml", "older");
    Write("Order_1.xml", "older");
    server.Deliver(Mail("Content-Type: TEXT/XML; name=dots\r\n\r\n" + dotted));
    server.Deliver(Mail(Multipart({AttachedFile("Order.xml", "1"), AttachedFile("logo.png", "no"),
                                   Multipart({AttachedFile("README.XML.TXT", "2")}, "inner"),
                                   "Content-Type: message/rfc822\r\n\r\n" + Mail(AttachedFile("big.Zip", large))})));
    server.Deliver(MailWith("Order.xml", "3"));

    CheckMail();
    CheckMail();

    EXPECT_TRUE(Received() == (Files{{"ORDER.xml", "older"},
                                     {"Order_1.xml", "older"},
                                     {"dots", dotted},
                                     {"Order_2.xml", "1"},
                                     {"README.XML.TXT", "2"},
                                     {"big.Zip", large},
                                     {"Order_3.xml", "3"}}));
    EXPECT_THAT(LogLines(kMailLog),
                ElementsAre("Odbiór wiadomosci : 3", "Zapisano plik : dots",
                            "Zapisano plik : Order.xml pod nazwa Order_2.xml", "Zapisano plik : README.XML.TXT",
                            "Zapisano plik : big.Zip", "Zapisano plik : Order.xml pod nazwa Order_3.xml"));
    EXPECT_EQ(server.Count(), 0);
    EXPECT_THAT(FilesIn(root / "SPAM"), IsEmpty());
    EXPECT_THAT(LogLines(kDefaultLog), IsEmpty());
}

TEST_F(MailPickup, ManyMessagesKeepTheirOrder)
{
    Files expected;
    for (int i = 0; i < 300; ++i) {
        server.Deliver(MailWith("a.xml", std::to_string(i)));
        server.Deliver(Mail("\r\nspam\r\n"));
        expected[i == 0 ? "a.xml" : fmt::format("a_{}.xml", i)] = std::to_string(i);
    }

    CheckMail();

    EXPECT_EQ(Received(), expected);
    EXPECT_EQ(ListFiles(root / "SPAM").back(), "Spam00000300.Spm");
    EXPECT_EQ(server.Count(), 0);
}

TEST_F(MailPickup, MessageWithoutDocumentsIsSummarised)
{
    Write("SPAM/spam00000002.spm", "older");
    server.Deliver(Mail(Multipart({
        "Content-Type: text/plain; charset=iso-8859-2\r\n\r\nDzie\xF1 dobry",
        Multipart({AttachedFile("a.xml", "", "text/html"), "Content-Type: text/xml\r\n\r\n<a/>"}, "inner"),
        AttachedFile("b.xml", "<b/>", "text/plain"),
        AttachedFile("zdjęcie.png", "", "image/png"),
        "Content-Type: application/xml\r\n\r\n<c/>",
    })));
    server.Deliver("Subject: =?utf-8?Q?Hi=0D=0AForged?=\r\n\r\nHello\r\n");
    // The sender as its address gives it, not as the field spells it.
    server.Deliver("From: \"Kowalski, Jan\" (biuro) <jan@example.com>, ewa@example.com\r\nSubject: x\r\n\r\n-\r\n");

    CheckMail();

    const auto summary = CrLf(R"(Czesc zwykla : text/plain; charset=iso-8859-2
Dzień dobry
Czesc multipart
Czesc zwykla : text/html
Czesc zwykla : text/xml
Xml : Brak informacji o nazwie pliku
Czesc zwykla : text/plain
<b/>
Czesc zwykla : image/png
Załącznik : zdjęcie.png /to nie jest plik Xml/
Czesc zwykla : application/xml
)") + "Nieznany format części wiadomości \r\n";
    EXPECT_EQ(FilesIn(root / "SPAM"), (Files{{"Spam00000001.Spm", summary},
                                             {"spam00000002.spm", "older"},
                                             {"Spam00000003.Spm", CrLf("Czesc zwykla : text/plain\nHello\n\n")},
                                             {"Spam00000004.Spm", CrLf("Czesc zwykla : text/plain\n-\n\n")}}));
    EXPECT_THAT(LogLines(kSpamLog),
                ElementsAre("Spam : od Anna <anna@example.com>, Orders => SPAM\\Spam00000001.Spm",
                            "Spam : od , Hi  Forged => SPAM\\Spam00000003.Spm",
                            "Spam : od Kowalski, Jan <jan@example.com>, x => SPAM\\Spam00000004.Spm"));
    EXPECT_THAT(Received(), IsEmpty());
    EXPECT_EQ(server.Count(), 0);
}

TEST_F(MailPickup, NoSenderReachesTheProgramsFilesOrLeavesTheRoot)
{
    config.aAction = {{"07:30", "Import.Go", ""}};
    const std::string longName(300, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"../../a.xml", "a.xml"},
        {"C:\\x\\b.xml", "b.xml"},
        {"Konfig.Xml", "Konfig_1.Xml"},
        {"SPAM/../host.xml", "host_1.xml"},
        {"SERVICE.BAT", "SERVICE_1.BAT"},
        {"Halt.Cmd", "Halt_1.Cmd"},
        {"import.go", "import_1.go"},
        {"Data", "Data_1"},
        {"Kalvero.Cfg.xml", "Kalvero_1.Cfg.xml"},
        {".kalvero-staging-1.xml", "_1.kalvero-staging-1.xml"},
        {"=?utf-8?Q?c=0D=0Ad.xml?=", "c__d.xml"},
        {longName + "1.xml", longName.substr(0, 251) + ".xml"},
        {longName + "2.xml", longName.substr(0, 249) + "_1.xml"},
    };
    Files expected;
    for (const auto& [sent, saved] : cases) {
        server.Deliver(Mail(AttachedFile(sent, sent, "text/xml")));
        expected[saved] = sent;
    }

    CheckMail();

    EXPECT_EQ(Received(), expected);
    EXPECT_THAT(LogLines(kMailLog), SizeIs(1 + std::size(cases)));
    EXPECT_EQ(server.Count(), 0);
}

TEST_F(MailPickup, MessageThatCannotBeStoredStaysAndHoldsUpNoOther)
{
    fs::remove(root / "SPAM");
    Write("readme", "older");
    const auto large = Noise(200'000);
    server.Deliver(Mail(Multipart({AttachedFile("README", "", "text/xml"), AttachedFile("a.xml", "a")})));
    server.Deliver(Mail(Multipart({AttachedFile("c.xml", "c"), AttachedFile("large.zip", large)})));
    server.Deliver(Mail("\r\nspam\r\n"));
    server.Deliver(Mail(Multipart(Lines(20'000, ""))));
    server.Deliver(MailWith("b.xml", "b"));
    {
        const FileSizeLimit diskFull(270'000);
        CheckMail();
    }

    // A mail that stays keeps all of its documents, so that none of them arrives twice.
    EXPECT_EQ(Received(), (Files{{"readme", "older"}, {"b.xml", "b"}}));
    EXPECT_FALSE(Has("SPAM"));
    EXPECT_EQ(server.Count(), 4);
    EXPECT_THAT(LogLines(kMailLog), ElementsAre("Odbiór wiadomosci : 5", "plik : README istnieje - pomijam maila",
                                                "Zapisano plik : b.xml"));
    EXPECT_THAT(LogLines(kSpamLog), ElementsAre(EndsWith("=> SPAM\\Spam00000001.Spm")));
    EXPECT_THAT(LogLines(kDefaultLog),
                ElementsAre(HasSubstr("too large"), HasSubstr("No such file"), HasSubstr("too large")));

    fs::create_directory(root / "spam");
    fs::remove(root / "readme");
    CheckMail();

    EXPECT_TRUE(Read("large.zip") == large && Read("c.xml") == "c");
    EXPECT_TRUE(Has("README") && Has("a.xml") && !Has("a_1.xml") && !Has("c_1.xml") && Has("spam/Spam00000001.Spm"));
    EXPECT_EQ(server.Count(), 1);
}

TEST_F(MailPickup, RefusedLoginIsLoggedAndFtpStillRuns)
{
    const ScriptedFtp ftp(Files{{"a.zip", "a"}});
    config.globals.cPass = "wrong-word";
    mail.SetMailSet(config, root, FtpSource{ftp.Address()});

    mail.CheckMail(root);

    EXPECT_THAT(LogLines(kMailLog), ElementsAre("Brak mozliwosci zalogowania sie"));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("login of docs at 127.0.0.1 : -ERR")));
    EXPECT_EQ(Received(), (Files{{"a.zip", "a"}}));
}

TEST_F(FaultyMailbox, MessagesAreFoundAgainWhenTheBoxHasShifted)
{
    Deliver("ab");
    server.On("QUIT", [&](const Socket& client) {
        server.On("QUIT", {});
        server.Deliver("new", MailWith("new.xml", ""), 0);
        client.Write("+OK\r\n");
    });

    CheckMail();

    EXPECT_THAT(server.Uids(), ElementsAre("new"));
    EXPECT_EQ(Received(), (Files{{"a.xml", "a"}, {"b.xml", "b"}}));
}

TEST_F(FaultyMailbox, WithoutUsableUidsTheFirstConnectionDeletes)
{
    server.On("RETR 1", server.Say("-ERR cannot read it\r\n"));
    Deliver("aab");
    CheckMail();
    EXPECT_THAT(server.Uids(), ElementsAre("a"));

    WithoutUidl();
    Deliver("c");
    CheckMail();
    EXPECT_THAT(server.Uids(), ElementsAre("a"));

    EXPECT_THAT(Received(), SizeIs(3));
    EXPECT_THAT(server.Commands(), Contains("USER docs").Times(2));
}

TEST_F(FaultyMailbox, CutAndSilentMessagesStayAndTheOthersArrive)
{
    Deliver("abcde");
    server.On("RETR 2", cut);
    server.On("RETR 4", server.Say("+OK\r\nFrom: "));

    CheckMail();

    EXPECT_EQ(Received(), (Files{{"a.xml", "a"}, {"c.xml", "c"}, {"e.xml", "e"}}));
    EXPECT_THAT(server.Uids(), ElementsAre("b", "d"));
    EXPECT_THAT(LogLines(kMailLog), SizeIs(4));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("middle of a message"), HasSubstr("in time")));
}

TEST_F(FaultyMailbox, CutsWithoutUidsCostDuplicatesOnceAndNoMessage)
{
    WithoutUidl();
    Deliver("abc");
    server.On("RETR 2", cut);
    CheckMail();
    EXPECT_EQ(Received(), (Files{{"a.xml", "a"}, {"a_1.xml", "a"}, {"c.xml", "c"}}));
    EXPECT_THAT(server.Uids(), ElementsAre("b"));

    Deliver("defg");
    for (const auto* command : {"RETR 3", "RETR 4", "RETR 5"})
        server.On(command, cut);
    CheckMail();
    EXPECT_EQ(Read("b.xml"), "b");
    EXPECT_THAT(server.Uids(), ElementsAre("d", "e", "f", "g"));
}

TEST_F(FaultyMailbox, MessagesThatKeepBreakingTheConnectionCannotBlockTheBox)
{
    Deliver("abcde");
    for (const auto* command : {"RETR 1", "RETR 2", "RETR 3", "RETR 4"})
        server.On(command, cut);

    CheckMail();
    EXPECT_THAT(Received(), IsEmpty());
    CheckMail();

    EXPECT_EQ(Received(), (Files{{"e.xml", "e"}}));
    EXPECT_THAT(server.Uids(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(FaultyMailbox, MessageThatWasNotDeletedIsSavedAgain)
{
    Deliver("a");
    for (const auto* command : {"QUIT", "DELE"}) {
        server.On(command, server.Say("-ERR locked\r\n"));
        CheckMail();
        server.On(command, {});
        EXPECT_THAT(LogLines(kDefaultLog).back(), StartsWith("POP3 deletion")) << command;
    }
    CheckMail();

    EXPECT_EQ(Received(), (Files{{"a.xml", "a"}, {"a_1.xml", "a"}, {"a_2.xml", "a"}}));
    EXPECT_THAT(server.Uids(), IsEmpty());
}

TEST_F(FaultyMailbox, FailedWriteOfADocumentKeepsItsMessage)
{
    Deliver("a");
    const OrdinaryUser user(temp);
    // By now the message has its place on the disk, so only the document's write fails.
    server.On("RETR", [&](const Socket& client) {
        fs::permissions(root, fs::perms(0500));
        client.Write("+OK\r\n" + MailWith("a.xml", "a") + ".\r\n");
    });

    CheckMail();

    fs::permissions(root, fs::perms(0700));
    EXPECT_FALSE(Has("a.xml"));
    EXPECT_THAT(server.Uids(), ElementsAre("a"));
    EXPECT_THAT(LogLines(kMailLog), ElementsAre("Odbiór wiadomosci : 1"));
}

TEST_F(FaultyMailbox, CheckDuringAnotherDoesNothing)
{
    const ScriptedFtp ftp;
    mail.SetMailSet(config, root, FtpSource{ftp.Address()});
    server.On("STAT", [&](const Socket& client) {
        mail.CheckMail(root);
        EXPECT_THAT(ftp.Commands(), IsEmpty());
        client.Write("+OK 0 0\r\n");
    });

    mail.CheckMail(root);

    EXPECT_THAT(server.Commands(), Contains("USER docs").Times(1));
    EXPECT_THAT(ftp.Commands(), Not(IsEmpty()));
    EXPECT_THAT(LogLines(kMailLog), IsEmpty());
}

TEST_F(MailPickup, OneShotCheckRereadsTheConfigurationAndKeepsTheFtpSettings)
{
    const ScriptedFtp ftp(Files{{"b.zip", "b"}});
    mail.SetMailSet({.oHosts = {{"Shop", "shop", "shop@example.com"}, {"Depot", "depot"}}}, root,
                    FtpSource{ftp.Address()});
    Write(kConfigFile, fmt::format("[Param]\nMail = docs@localhost\nPass = {}\nFtpServer = unused\n"
                                   "[Host]\nHost = Shop;shop;shop@example.com\n",
                                   kPassword));
    server.Deliver(MailWith("a.xml", "a"));
    fs::create_directory(temp / "elsewhere");

    mail.KontrolaPoczty(temp / "elsewhere");

    EXPECT_EQ(FilesIn(temp / "elsewhere"), (Files{{"a.xml", "a"}, {"b.zip", "b"}}));
    EXPECT_THAT(LogLines(), ElementsAre("HostList: (shop, mail:shop@example.com)", "HostList: (depot)",
                                        "HostList: (shop, mail:shop@example.com)"));
    EXPECT_EQ(mail.Settings().aHostMail, std::vector<MailAddress>(2, {"shop", "shop@example.com"}));
}

TEST(MailSettings, LoginFollowsTheSecondFlag)
{
    const struct {
        const char* cMail;
        const char* cMailSet;
        const char* login;
        const char* server;
    } cases[] = {
        {"docs@a@b", "TF", "docs", "a@b"},
        {"docs@b", "FT", "docs@b", "b"},
        {"docs@b", "Ft", "docs", "b"},
        {"b", "T", "", "b"},
        {"b", "TT", "b", "b"},
    };
    for (const auto& [cMail, cMailSet, login, server] : cases) {
        const auto account = MailSettings{.globals{.cMail = cMail, .cMailSet = cMailSet}}.MainAccount();
        EXPECT_EQ(account.cLogin + " at " + account.cServer, std::string(login) + " at " + server);
    }
}

} // namespace
} // namespace kalvero
