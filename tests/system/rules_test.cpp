// The rule mailboxes of the real executable, while its database is down and after.

#include "platform/db/open_database.h"
#include "real_site.h"
#include "support/mails.h"
#include "support/real_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;
using RealRules = RealSite;

TEST_F(RealRules, ServiceKeepsMailWhileItsDatabaseIsDownAndResendsOrStoresIt)
{
    Dovecot mailbox;
    const SmtpServer smtp;
    const Socket down;
    Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\nSmtpPort = {}\nSender = robot@localhost\nPassword = {}\n",
                                mailbox.Port(), smtp.Port(), kPassword));
    ASSERT_THAT(Service("Install"), Succeeds());

    // Halt.Cmd is found after the first pass. The server has one mailbox, so each rule gets what those before it left.
    const auto runRules = [&](std::string_view first, std::string_view second, std::string_view tolmera) {
        Write(kConfigFile, fmt::format("[Mail]\nMail = localhost;one;{0};First\nMail = localhost;two;{0};Second\n"
                                       "[Rule]\nFirst = {1}\nSecond = {2}\n[Crm]\nHost = embedded\nBaza = DATA/crm.db\n"
                                       "[Tolmera]\nUser = kalvero\nPass = {0}\n{3}\n",
                                       kPassword, first, second, tolmera));
        mailbox.Deliver(MailWith("zamówienie.xml", "<DOKUMENT/>"));
        Write(kHaltFile, "");
        EXPECT_THAT(Service("Run"), Succeeds());
        EXPECT_EQ(mailbox.Count(), 0);
    };
    runRules("QVO", "SEND;sales@example.com", fmt::format("Host = 127.0.0.1\nPort = {}", down.Port()));
    runRules("QVO", "CRM", "Host = embedded\nBaza = DATA/erp.db\nParam = N");

    EXPECT_THAT(LogLines(),
                testing::Contains(StartsWith("Error open SQL base : [FreeTDS][SQL Server]Unable to connect")));
    EXPECT_THAT(Read(kServiceLog), Not(HasSubstr(kPassword)));
    EXPECT_THAT(LogLines(kDefaultLog), IsEmpty());
    EXPECT_THAT(smtp.Received(),
                ElementsAre(Field(&ReceivedMail::files, Attachments{{"zamówienie.xml", "<DOKUMENT/>"}}),
                            Field(&ReceivedMail::subject, "Automat zgłoszeniowy systemu CRM")));
    const auto cell = [&](const char* file, const char* cSql) {
        return OpenDatabase({.Host = "embedded", .Baza = file}, root)->GetSqlCmd(cSql);
    };
    EXPECT_EQ(cell("DATA/erp.db", "SELECT Body FROM CrmZal"), Value(Binary{"<DOKUMENT/>"}));
    EXPECT_EQ(cell("DATA/crm.db", "SELECT mAttach FROM CrmMsg"), Value("zamówienie.xml"));
}

} // namespace
} // namespace kalvero
