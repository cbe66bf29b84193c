// The outgoing loop: documents mailed to the hosts, and the mail files of the root.

#include "automation_fixture.h"
#include "platform/os/drives.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

template <typename Server>
class OutgoingTest : public AutomationTest {
protected:
    OutgoingTest()
    {
        config.globals = {.cDir = "X:\\", .cMail = "docs@localhost", .cPass = kPassword, .cMailSet = "TT"};
        config.oHosts = {{"Sklep", "SKL", "shop@example.com"}, {"Hala", "HAL", " "}, {"Biuro", "", "b@example.com"}};
        fs::create_directory(root / "out");
        SubstDrive("X:", "out", root);
        SetIni("");
    }

    void SetIni(std::string_view lines)
    {
        Write(kIniFile, fmt::format("[Mail]\nSmtpPort = {}\n{}", server.Port(), lines));
    }

    Server server;
};

class Outgoing : public OutgoingTest<SmtpServer> {
protected:
    Lines Subjects() const
    {
        Lines subjects;
        for (const auto& received : server.Received())
            subjects.push_back(received.subject);
        return subjects;
    }
};

using OutgoingMeanwhile = OutgoingTest<ScriptedSmtp>;

TEST_F(Outgoing, DocumentsGoToEveryHostWithAnAddressAndMailFilesFollow)
{
    for (const auto* name : {"a.ZIP", "b.Mail", "c.txt", "d.xml", "żółty.Xml"})
        Write(fs::path("out") / name, name);
    Write("root.Mail", "");
    clock.Pause(7h + 5min + 9s, {});
    Restart().SendForward({"office@example.com", "Szef <boss@example.com>"});

    ASSERT_THAT(Subjects(), ElementsAre("Dokument:d.xml", "Dokument:żółty.Xml", "Dokument:a.ZIP", "Dokument:b.Mail"));
    const auto document = server.Received()[1];
    EXPECT_EQ(document.login, "docs@localhost");
    EXPECT_THAT(document.to, ElementsAre("SKL|shop@example.com", "|b@example.com"));
    EXPECT_THAT(document.files, ElementsAre(Pair("żółty.Xml", "żółty.Xml")));
    EXPECT_EQ(document.text, "Dokument: żółty.Xml\r\nKatalog: X:\\\r\n\r\nNadawca: docs@localhost\r\nKatalog własny: " +
                                 root.string() +
                                 "\r\nData wysyłki: 2026-03-02\r\nGodzina wysyłki: 07:05:09\r\n\r\n"
                                 "Odbiorcy wiadomości: \r\nSKL<shop@example.com>\r\n<b@example.com>\r\n\r\n"
                                 "Pozdrawiamy gorąco ;)\r\n");
    EXPECT_THAT(server.Received()[3].envelope, ElementsAre(_, "office@example.com", "boss@example.com"));

    EXPECT_THAT(ListNames(root / "out"), ElementsAre("c.txt"));
    EXPECT_TRUE(Has("root.Mail"));
    EXPECT_THAT(LogLines(),
                ElementsAre("Sending files : (3)", "Send: X:\\d.xml", "Send: X:\\żółty.Xml", "Send: X:\\a.ZIP"));
}

TEST_F(Outgoing, DocumentStaysUntilItsMailIsAcceptedAndHoldsUpNoOther)
{
    config.globals.cMailSet = "tT";
    for (const auto* name : {"out/a Refuse.xml", "out/b.xml", "out/c.xml"})
        Write(name, "<TABLE>");
    {
        auto unfinished = Writing("out/b.xml");
        Restart().SendForward();
        unfinished.Write("</TABLE>");
    }
    EXPECT_THAT(Subjects(), ElementsAre("Dokument:c.xml"));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("Looks like spam"), HasSubstr("still being written")));

    mail->SendForward();
    EXPECT_THAT(server.Received().back().files, ElementsAre(Pair("b.xml", "<TABLE></TABLE>")));
    EXPECT_EQ(server.Received().back().login, "");
    EXPECT_THAT(ListNames(root / "out"), ElementsAre("a Refuse.xml"));
}

TEST_F(Outgoing, WithoutHostsOrDirectoryNothingIsSentAndWatchedFilesGoOn)
{
    config.oHosts.clear();
    config.oDefCmd = {{"*.tmp", "DELETE"}};
    for (const auto* name : {"out/a.xml", "a.xml", "a.Mail"})
        Write(name, "");
    const auto erased = "Erase file : " + InRoot("a.tmp");
    const std::pair<const char*, Lines> cases[] = {
        {"X:\\", {"Sending files : (1)", erased}}, {"", {erased}}, {"Q:\\", {erased}}};
    for (const auto& [cDir, log] : cases) {
        config.globals.cDir = cDir;
        Write("a.tmp", "");
        Restart().SendForward({"office@example.com"});
        EXPECT_EQ(LogLines(), log) << cDir;
    }
    EXPECT_THAT(Subjects(), IsEmpty());
    EXPECT_TRUE(Has("out/a.xml"));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("Q: is not mapped")));
}

TEST_F(Outgoing, MailFilesOfTheRootGoOnlyWhenAskedAndNeedARecipient)
{
    Write("a.mail", "");
    Restart().MoveFiles(false, {"office@example.com"});
    mail->MoveFiles(true);
    EXPECT_TRUE(Has("a.mail"));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("Fallback is missing under [Mail] in Kalvero.Ini")));

    SetIni("Fallback = Serwis <help@example.com>\n");
    Restart().MoveFiles(true);
    ASSERT_THAT(Subjects(), ElementsAre("Dokument:a.mail"));
    EXPECT_THAT(server.Received()[0].to, ElementsAre("Serwis|help@example.com"));
    EXPECT_THAT(server.Received()[0].text, HasSubstr("\r\nSerwis<help@example.com>\r\n"));
    EXPECT_FALSE(Has("a.mail"));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(OutgoingMeanwhile, NewDocumentUnderTheNameOfTheOneBeingSentIsKept)
{
    Write("out/a.xml", "first");
    server.On(".", [&](const Socket& client) {
        Write("out/next", "other");
        fs::rename(root / "out/next", root / "out/a.xml");
        client.Write("250 Taken\r\n");
    });
    Restart().SendForward();

    EXPECT_EQ(FilesIn(root / "out"), (Files{{"a.xml", "other"}}));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("has changed")));
}

TEST_F(OutgoingMeanwhile, SecondPassOfTheSameKindDoesNothing)
{
    const auto passes = {+[](MailAutomation& automation) { automation.SendForward({"a@b"}); },
                         +[](MailAutomation& automation) { automation.MoveFiles(true, {"a@b"}); }};
    Write("out/a.Mail", "");
    Write("b.Mail", "");
    Restart();
    for (const auto pass : passes) {
        server.On(".", [&, pass](const Socket& client) {
            pass(*mail);
            client.Write("250 Taken\r\n");
        });
        pass(*mail);
    }
    EXPECT_EQ(std::ranges::count(server.Commands(), "DATA"), 2);
    EXPECT_THAT(LogLines(kDefaultLog), IsEmpty());
}

} // namespace
} // namespace kalvero
