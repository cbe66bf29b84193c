// Sending a mail over SMTP: its texts and bytes, its login, and its failure.

#include "mail/send_mail.h"
#include "support/real_servers.h"

namespace kalvero {
namespace {

using namespace testing;

class Sending : public SiteTest {
protected:
    ReceivedMail Sent(const MailToSend& sent)
    {
        if (!SendMailWww(sent, ini))
            throw std::runtime_error(Read(kDefaultLog));
        auto received = server.Received().back();
        EXPECT_THAT(received.defects, IsEmpty());
        EXPECT_THAT(received.fields, IsSupersetOf({"Date", "From", "To", "Subject", "Message-ID", "MIME-Version"}));
        return received;
    }

    SmtpServer server{{"PLAIN"}};
    KalveroIni ini{.Mail{.SmtpPort = server.Port()}, .Defaults{"robot@localhost", kPassword}};
    MailToSend mail{.xTo = {{"", "anna@example.com"}}, .cSubject = "Orders", .cFrom = "docs@localhost"};
};

TEST_F(Sending, PolishTextsAndAnyBytesArriveIntact)
{
    const Attachments files = {
        {"zamówienie żółć.xml", "<a>\n.\r\n.b\r</a>"},
        {Repeated("ź", 125) + ".zip", Noise(300'001)},
        {"a \"b\" \\c;=%41.xml", ""},
    };
    for (const auto& [name, content] : files) {
        Write(name, content);
        mail.aAttach.push_back(root / name);
    }
    mail.xTo = {{"Łódź, hala 2", "lodz@example.com"}, MailAddress::Parse(R"( "Nowak, \"Jan\"" <jan@example.com> )")};
    mail.cSubject = Repeated("Zażółć gęślą jaźń ", 80) + "#13";
    mail.cBody = ".\n.Dzień dobry#13" + std::string(2000, 'x') + "\r\n";

    const auto received = Sent(mail);
    EXPECT_THAT(received.envelope, ElementsAre("docs@localhost", "lodz@example.com", "jan@example.com"));
    EXPECT_THAT(received.from, ElementsAre("Serwer pocztowy docs@localhost|docs@localhost"));
    EXPECT_THAT(received.to, ElementsAre("Łódź, hala 2|lodz@example.com", "Nowak, \"Jan\"|jan@example.com"));
    EXPECT_EQ(received.subject, mail.cSubject);
    EXPECT_EQ(received.text, ".\r\n.Dzień dobry\r\n" + std::string(2000, 'x') + "\r\n");
    EXPECT_TRUE(received.files == files);
    EXPECT_TRUE(std::ranges::all_of(received.raw, isascii));
}

TEST_F(Sending, NoTextAddsAHeaderOrARecipient)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nBcc: eve@x", "a  Bcc: eve@x"},
        {"a\" <eve@x>, \"b", "a\" <eve@x>, \"b"},
        {"=?utf-8?q?a=0D=0Ab?=", "=?utf-8?q?a=0D=0Ab?="},
        {"\xA3\xF3\x64\x9F", "Łódź"},
    };
    for (const auto& [text, shown] : cases) {
        Write(text, "content");
        mail.xTo.front().name = mail.cSubject = text;
        mail.aAttach = {root / text};

        const auto received = Sent(mail);
        EXPECT_THAT(received.envelope, ElementsAre("docs@localhost", "anna@example.com"));
        EXPECT_THAT(received.fields, Not(Contains("Bcc")));
        EXPECT_THAT(received.to, ElementsAre(shown + "|anna@example.com"));
        EXPECT_EQ(received.subject, shown);
        EXPECT_THAT(received.files, ElementsAre(Pair(shown, "content")));
    }
}

TEST_F(Sending, SenderDecidesTheLogin)
{
    const struct {
        const char* cFrom;
        bool lAuth;
        const char* cPass;
        bool lFullLogin;
        const char* login;
        const char* from;
    } cases[] = {
        {"docs@localhost", false, "unused", true, "", "Serwer pocztowy docs@localhost|docs@localhost"},
        {"docs@localhost", true, kPassword, false, "docs", "Serwer pocztowy docs@localhost|docs@localhost"},
        {"docs@localhost", true, kPassword, true, "docs@localhost", "Serwer pocztowy docs@localhost|docs@localhost"},
        {"  ", false, "unused", false, "robot", "Serwer pocztowy|robot@localhost"},
        {"", false, "", true, "robot@localhost", "Serwer pocztowy|robot@localhost"},
    };
    for (const auto& [cFrom, lAuth, cPass, lFullLogin, login, from] : cases) {
        const auto received = Sent({mail.xTo, "Test", "a#13b", {}, cFrom, lAuth, cPass, lFullLogin});
        EXPECT_EQ(received.login, login);
        EXPECT_THAT(received.from, ElementsAre(from));
        EXPECT_EQ(received.text, "a\r\nb");
        EXPECT_THAT(received.files, IsEmpty());
    }
}

TEST_F(Sending, FailureReachesNobodyAndItsReasonIsLogged)
{
    const Socket closedPort;
    const auto also = [](const char* address) {
        return [=](MailToSend& sent, KalveroIni&) { sent.xTo.push_back(MailAddress::Parse(address)); };
    };
    const std::pair<std::function<void(MailToSend&, KalveroIni&)>, const char*> cases[] = {
        {also("nobody@example.com"), "the recipient nobody@example.com: 550 5.1.1 No such user"},
        {also("a@x>\r\nRCPT TO:<eve@x"), "not a mail address"},
        {also("a@x,eve@x"), "not a mail address"},
        {also("Anna <>"), "not a mail address"},
        {[](auto& sent, auto&) { sent.cFrom = "docs\r\nBcc:eve@localhost"; }, "not a mail address"},
        {[](auto& sent, auto&) { sent.xTo.clear(); }, "no recipient"},
        {[](auto& sent, auto&) { sent.cSubject = "Refuse me"; }, "554 5.7.1 Looks like spam"},
        {[&](auto& sent, auto&) { sent.aAttach = {root / "missing.xml"}; }, "missing.xml: No such file"},
        {[](auto& sent, auto& set) { sent.cFrom = set.Defaults.Sender = ""; }, "Sender is missing under [Mail]"},
        {[](auto& sent, auto& set) { sent.cFrom = set.Defaults.Password = ""; }, "Password is missing under [Mail]"},
        {[&](auto&, auto& set) { set.Mail.SmtpPort = closedPort.Port(); }, "Connection refused"},
    };
    for (const auto& [spoil, reason] : cases) {
        auto [spoiledMail, spoiledIni] = std::pair(mail, ini);
        spoil(spoiledMail, spoiledIni);
        EXPECT_FALSE(SendMailWww(spoiledMail, spoiledIni)) << reason;
        EXPECT_THAT(LogLines(kDefaultLog).back(), HasSubstr(reason));
    }
    EXPECT_THAT(server.Received(), IsEmpty());
    EXPECT_THAT(LogLines(), IsEmpty());
}

} // namespace
} // namespace kalvero
