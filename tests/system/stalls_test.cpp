#include "chaos_site.h"
#include "support/scripted_servers.h"

namespace kalvero {
namespace {

using namespace testing;

/// A server that falls silent or hangs up in the middle of a transfer, or before.
struct Break {
    std::string name;
    /// Of a command whose answer would carry `whole`.
    std::function<ScriptedServer::Fault(const std::string& whole)> fault;
};

/// With Timeout = 1 in Kalvero.Ini, a pass that meets a broken server ends in seconds, where the default time-out
/// would take minutes. The pass after it does the work.
class Stalls : public ChaosSite {
protected:
    static constexpr auto kWithin = 20s;

    void Install(int pop3Port, int smtpPort = 25)
    {
        Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\nSmtpPort = {}\nTimeout = 1\n", pop3Port, smtpPort));
        ASSERT_THAT(Service("Install"), Succeeds());
    }

    /// Runs one pass of the mailbox loop, which must end well within the time-out of a server that holds up every
    /// command, and must leave nothing half-written.
    void RunPass(const std::string& name)
    {
        Write(kHaltFile, "");
        const auto began = std::chrono::steady_clock::now();
        EXPECT_THAT(Service("Run"), Succeeds()) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - began, kWithin) << name;
        Census census;
        LookAtFiles(census);
        EXPECT_THAT(census.faults, IsEmpty()) << name;
        EXPECT_THAT(census.staging, IsEmpty()) << name;
    }

    /// Half of `whole`, as a server would send it before the break.
    static std::string Half(const std::string& whole) { return whole.substr(0, whole.size() / 2); }
};

TEST_F(Stalls, InPop3EndThePassAndTheNextFetches)
{
    ScriptedPop3 pop3;
    Install(pop3.Port());
    Write(kConfigFile,
          fmt::format("[Param]\nMail = docs@localhost\nPass = {}\nSendForward = Off\nMoveFiles = Off\n", kPassword));
    const auto retrieved = [](const std::string& message) { return "+OK\r\n" + message; };
    const Break breaks[] = {
        {"silent", [](const std::string&) { return ScriptedServer::Say(""); }},
        {"cut", [&](const std::string& whole) { return ScriptedServer::SayAndHangUp(Half(retrieved(whole))); }},
        {"stalled", [&](const std::string& whole) { return ScriptedServer::Say(Half(retrieved(whole))); }},
    };
    for (const auto& [name, fault] : breaks) {
        const auto first = MailOf(name + "-0");
        pop3.Deliver(name + "-0", first);
        pop3.Deliver(name + "-1", MailOf(name + "-1"));
        pop3.On("RETR", fault(first));
        RunPass(name);
        EXPECT_THAT(pop3.Uids(), ElementsAre(name + "-0", name + "-1")) << name;

        pop3.On("RETR", {});
        RunPass(name + ", then mended");
        EXPECT_THAT(pop3.Uids(), IsEmpty()) << name;
        EXPECT_EQ(Read(name + "-0.xml"), Document(name + "-0"));
        EXPECT_EQ(Read(name + "-1.xml"), Document(name + "-1"));
    }
}

TEST_F(Stalls, InFtpControlOrDataEndThePassAndTheNextFetches)
{
    ScriptedFtp ftp;
    Install(1);
    Write(kConfigFile, fmt::format("[Param]\nFtpServer = {}\nFtpUser = ftp\nFtpPass = {}\nFtpDir = /\n"
                                   "SendForward = Off\nMoveFiles = Off\n",
                                   ftp.Address(), kPassword));
    const Break breaks[] = {
        {"silent control", [](const std::string&) { return ScriptedServer::Say(""); }},
        {"cut control", [](const std::string&) { return ScriptedServer::SayAndHangUp("150 Here it comes\r\n"); }},
        {"cut data",
         [&](const std::string& whole) {
             return ftp.Transfer(ScriptedServer::Say(Half(whole)), "426 Connection closed; transfer aborted");
         }},
        {"stalled data", [&](const std::string& whole) { return ftp.SendAndStall(Half(whole)); }},
    };
    for (const auto& [name, fault] : breaks) {
        const auto id = [&](int number) { return fmt::format("{}-{}", ReplaceAll(name, " ", "-"), number); };
        ftp.Put(id(0) + ".xml", Document(id(0)));
        ftp.Put(id(1) + ".xml", Document(id(1)));
        ftp.On("RETR", fault(Document(id(0))));
        RunPass(name);
        EXPECT_EQ(ftp.Content().size(), 2u) << name;

        ftp.On("RETR", {});
        RunPass(name + ", then mended");
        EXPECT_THAT(ftp.Content(), IsEmpty()) << name;
        EXPECT_EQ(Read(id(0) + ".xml"), Document(id(0)));
        EXPECT_EQ(Read(id(1) + ".xml"), Document(id(1)));
    }
}

TEST_F(Stalls, InSmtpEndThePassAndTheNextResends)
{
    ScriptedPop3 pop3;
    Install(pop3.Port());
    Write(kConfigFile, fmt::format("[Param]\nSendForward = Off\nMoveFiles = Off\n[Mail]\nMail = localhost;box;{};Box\n"
                                   "[Rule]\nBox = SEND;sales@example.com\n",
                                   kPassword));
    const Break breaks[] = {
        {"cut before the mail", [](const std::string&) { return ScriptedServer::SayAndHangUp("354 Go on\r\n"); }},
        {"silent after the mail", [](const std::string&) { return ScriptedServer::Say(""); }},
        {"cut after the mail", [](const std::string&) { return ScriptedServer::SayAndHangUp(""); }},
    };
    // A server that broke off in a mail stays in it, so each pass gets a new one.
    const auto useSmtp = [&](const ScriptedSmtp& smtp) {
        Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\nSmtpPort = {}\nTimeout = 1\n", pop3.Port(), smtp.Port()));
    };
    for (const auto& [name, fault] : breaks) {
        pop3.Deliver(name, MailOf(name));
        ScriptedSmtp broken;
        broken.On(name.find("before") != std::string::npos ? "DATA" : ".", fault(""));
        useSmtp(broken);
        RunPass(name);
        EXPECT_THAT(pop3.Uids(), ElementsAre(name)) << name;

        const ScriptedSmtp mended;
        useSmtp(mended);
        RunPass(name + ", then mended");
        EXPECT_THAT(pop3.Uids(), IsEmpty()) << name;
        EXPECT_THAT(mended.Commands(), testing::Contains(".")) << name;
    }
}

} // namespace
} // namespace kalvero
