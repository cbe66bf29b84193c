// The POP3 session: its login, a faulty server, and the unframing of messages.

#include "platform/net/pop3_session.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

namespace kalvero {
namespace {

using namespace testing;

/// Why the login fails; empty when it works.
std::string LoginFailure(const MailAccount& account)
{
    try {
        Pop3Session(account).Disconnect();
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(Pop3, LogsInOnlyAsSafelyAsThePolicyAsks)
{
    const Dovecot plain;
    const Dovecot secure(Dovecot::Stls::Offered);
    const auto trusted = secure.Certificate();
    const struct {
        const char* login;
        const char* host;
        MailTransport transport;
        Matcher<std::string> failure;
    } cases[] = {
        {"auto", "localhost", {secure.Port(), TlsPolicy::Auto, trusted}, IsEmpty()},
        {"require", "localhost", {secure.Port(), TlsPolicy::Require, trusted}, IsEmpty()},
        {"off", "localhost", {secure.Port(), TlsPolicy::Off}, IsEmpty()},
        {"untrusted", "localhost", {secure.Port()}, HasSubstr("certificate")},
        {"other-name", "127.0.0.1", {secure.Port(), TlsPolicy::Auto, trusted}, HasSubstr("certificate")},
        {"no-ca-file", "localhost", {secure.Port(), TlsPolicy::Auto, "/no/such.pem"}, HasSubstr("such.pem")},
        {"auto", "localhost", {plain.Port()}, IsEmpty()},
        {"require", "localhost", {plain.Port(), TlsPolicy::Require}, HasSubstr("does not offer")},
    };
    for (const auto& [login, host, transport, failure] : cases)
        EXPECT_THAT(LoginFailure({host, login, kPassword, transport}), failure) << login;

    ASSERT_TRUE(Eventually([&] { return secure.Logins().size() >= 3 && !plain.Logins().empty(); }));
    EXPECT_THAT(secure.Logins(), UnorderedElementsAre("auto, TLS", "require, TLS", "off, secured"));
    EXPECT_THAT(plain.Logins(), ElementsAre("auto, secured"));
}

TEST(Pop3, FaultyServerEndsTheLoginAndNeverGetsThePasswordIntoAMessage)
{
    const struct {
        const char* command;
        std::string answer;
        const char* failure;
    } cases[] = {
        {"", "", "in time"},
        {"", "220 This is SMTP\r\n", "not a POP3 reply"},
        {"", std::string(20'000, '+'), "endless"},
        {"STLS", "+OK\r\n+OK forged\r\n", "ahead of the TLS handshake"},
        {"STLS", "+OK\r\n", "in time"},
        {"STLS", "-ERR not now\r\n", "not now"},
        {"PASS", "-ERR what is PASS s3cret?\r\n", "what is PASS ***?"},
    };
    for (const auto& [command, answer, failure] : cases) {
        ScriptedPop3 server;
        if (command == std::string("STLS"))
            server.On("CAPA", server.Say("+OK\r\nSTLS\r\n.\r\n"));
        server.On(command, [&](const Socket& client) {
            client.Write(answer);
            while (client.ReadLine()) {
            }
        });
        EXPECT_THAT(LoginFailure({"127.0.0.1", "docs", "s3cret", {server.Port()}, kShortTimeout}), HasSubstr(failure));
    }

    ScriptedPop3 server;
    EXPECT_THAT(LoginFailure({"127.0.0.1", "docs\r\nDELE 1", "s3cret", {server.Port()}}), HasSubstr("line break"));
    EXPECT_THAT(server.Commands(), ElementsAre("CAPA"));
}

TEST(Pop3, MessageIsUnframedWhereverItsBlocksEnd)
{
    // An end after LF alone is a sender's forgery, and must stay in the text.
    const auto text = Repeated(".\r\n..\r\n.\rx\r\r\n.a\n.\r\n+OK\r\n\r\nb\n.\nc\r\n", 60'000);
    ScriptedPop3 server;
    server.Deliver("long", text);
    server.Deliver("empty", "");

    Pop3Session session({"127.0.0.1", "docs", "", {server.Port()}});
    for (const auto& [number, expected] : {std::pair<size_t, std::string>{1, text}, {2, ""}}) {
        std::string received;
        session.RequestMessage(number);
        session.ReceiveMessage([&](std::string_view block) { received += block; });
        EXPECT_TRUE(received == expected) << number;
    }
}

} // namespace
} // namespace kalvero
