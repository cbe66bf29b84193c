// The SMTP session: its login, the framing of messages, and the replies that decide.

#include "platform/net/smtp_session.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

namespace kalvero {
namespace {

using namespace testing;

const MailAddress kAnna{.address = "anna@example.com"};

void ShortMessage(const ByteSink& sink)
{
    sink("Subject: a\r\n\r\nb\r\n");
}

MailAccount AccountAt(int port, TlsPolicy policy = TlsPolicy::Auto, const fs::path& caFile = {})
{
    return {"localhost", "docs", kPassword, {.Tls = policy, .CaFile = caFile, .SmtpPort = port}};
}

/// Why logging in and sending fails; empty when it works.
std::string Failure(const MailAccount& account, const ByteSource& message = ShortMessage)
{
    try {
        SmtpSession smtp(account);
        smtp.LogIn();
        smtp.Send(kAnna, {&kAnna, 1}, message);
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

Lines LoginsAt(const SmtpServer& server)
{
    Lines logins;
    for (const auto& mail : server.Received())
        logins.push_back(mail.login);
    return logins;
}

TEST(Smtp, LogsInAsTheServerOffersAndOnlyAsSafelyAsThePolicyAsks)
{
    const SmtpServer open(Lines{});
    const SmtpServer plain({"PLAIN"});
    // This one offers its login only once the connection is encrypted.
    const SmtpServer secure({"LOGIN", "TLS"});
    auto wrongPassword = AccountAt(plain.Port());
    wrongPassword.cPassword = "wrong";
    const std::pair<MailAccount, Matcher<std::string>> cases[] = {
        {AccountAt(plain.Port()), IsEmpty()},
        {AccountAt(secure.Port(), TlsPolicy::Auto, secure.Certificate()), IsEmpty()},
        {wrongPassword, HasSubstr("refused the login: 535")},
        {AccountAt(open.Port()), HasSubstr("offers no login")},
        {AccountAt(secure.Port(), TlsPolicy::Off), HasSubstr("offers no login")},
        {AccountAt(secure.Port()), HasSubstr("certificate")},
        {AccountAt(plain.Port(), TlsPolicy::Require), HasSubstr("does not offer it")},
    };
    for (const auto& [account, failure] : cases)
        EXPECT_THAT(Failure(account), failure);

    EXPECT_THAT(LoginsAt(open), IsEmpty());
    EXPECT_THAT(LoginsAt(plain), ElementsAre("docs"));
    EXPECT_THAT(LoginsAt(secure), ElementsAre("docs TLS"));
}

TEST(Smtp, NothingInAMessageEndsItEarlyWhereverItsBlocksEnd)
{
    const SmtpServer server({"PLAIN"});
    const std::string sent = "\r\n.\r\n..\r\n.a\n.\nQUIT\r.\rb\r\r\n.c.";
    for (const size_t block : {size_t{1}, sent.size()}) {
        EXPECT_EQ(Failure(AccountAt(server.Port()),
                          [&](const ByteSink& sink) {
                              for (size_t at = 0; at < sent.size(); at += block)
                                  sink(sent.substr(at, block));
                          }),
                  "");
    }
    const auto arrived = Field(&ReceivedMail::raw, "\r\n.\r\n..\r\n.a\r\n.\r\nQUIT\r\n.\rb\r\r\n.c.\r\n");
    EXPECT_THAT(server.Received(), ElementsAre(arrived, arrived));
}

TEST(Smtp, MessageThatBreaksOffIsNotDelivered)
{
    const SmtpServer server({"PLAIN"});
    const auto breaksOff = [](const ByteSink& sink) {
        sink(Repeated("half\r\n", 50'000));
        throw std::runtime_error("unreadable");
    };
    EXPECT_EQ(Failure(AccountAt(server.Port()), breaksOff), "unreadable");

    ASSERT_EQ(Failure(AccountAt(server.Port())), "");
    EXPECT_THAT(server.Received(), ElementsAre(Field(&ReceivedMail::subject, "a")));
}

TEST(Smtp, OnlyTheReplyToTheMessageDecidesAndNoReasonHoldsThePassword)
{
    using Server = ScriptedSmtp;
    const auto afterAWhile = [](const Socket& client) {
        std::this_thread::sleep_for(kShortTimeout * 1.2);
        client.Write("250 Checked for viruses\r\n");
    };
    const struct {
        const char* command;
        Server::Fault fault;
        Matcher<std::string> failure;
    } cases[] = {
        {"", Server::Say(""), HasSubstr("in time")},
        {"", Server::Say("554-Go\r\n554 away\r\n"), "the server refused the connection: 554-Go 554 away"},
        {"EHLO", Server::Say("250-Hello\r\n250 AUTH=PLAIN\r\n"), IsEmpty()},
        {"EHLO", Server::Say("250-AUTH PLAIN\r\n250 AUTH CRAM-MD5\r\n"), HasSubstr("offers no login")},
        {"EHLO", Server::Say("250-Hello\r\n250 STARTTLS\r\n"), HasSubstr("refused TLS")},
        {"AGRvY3MAczNjcmV0LXdvcmQ=", Server::Say("535 AGRvY3MAczNjcmV0LXdvcmQ= is s3cret-word\r\n"),
         EndsWith("535 *** is ***")},
        {"DATA", Server::Say("250 Not what was asked\r\n"), HasSubstr("refused the message")},
        {".", Server::Say("452 Disk full\r\n"), HasSubstr("452 Disk full")},
        {".", Server::SayAndHangUp(""), HasSubstr("closed the connection")},
        {".", afterAWhile, IsEmpty()},
        {"QUIT", Server::SayAndHangUp(""), IsEmpty()},
    };
    for (const auto& [command, fault, failure] : cases) {
        Server server;
        server.On(command, fault);
        auto account = AccountAt(server.Port());
        account.timeout = kShortTimeout;
        EXPECT_THAT(Failure(account), failure) << command;
    }
}

TEST(Smtp, ServerThatHangsUpOnALongMessageIsHeard)
{
    ScriptedSmtp server;
    server.On("long", [](const Socket& client) {
        client.Write("552 Too big\r\n");
        client.ResetOnClose();
        client.HangUp();
    });
    const auto endless = [](const ByteSink& sink) {
        for (;;)
            sink("long\r\n");
    };
    EXPECT_THAT(Failure(AccountAt(server.Port()), endless), EndsWith("552 Too big"));
}

TEST(Smtp, OldServerIsGreetedWithHelo)
{
    ScriptedSmtp server;
    server.On("EHLO", server.Say("500 What?\r\n"));
    SmtpSession(AccountAt(server.Port())).Send(kAnna, {&kAnna, 1}, ShortMessage);

    EXPECT_THAT(server.Commands(), ElementsAre("EHLO [127.0.0.1]", "HELO [127.0.0.1]", "MAIL FROM:<anna@example.com>",
                                               "RCPT TO:<anna@example.com>", "DATA", "Subject: a", "b", ".", "QUIT"));
}

} // namespace
} // namespace kalvero
