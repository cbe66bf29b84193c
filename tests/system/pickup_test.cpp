// The pickup of mail and FTP files by the real executable.

#include "real_site.h"
#include "support/mails.h"
#include "support/real_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;
using RealPickup = RealSite;

TEST_F(RealPickup, ServiceFetchesFromBothServersAndHaltsOnACutXml)
{
    Dovecot mailbox(Dovecot::Stls::Offered);
    const FtpServer ftp(FtpKind::Vsftpd);
    mailbox.Deliver(MailWith("zamówienie.xml", "<DOKUMENT/>"));
    mailbox.Deliver(Mail("\r\nHello\r\n"));
    ftp.Put("in/stock.xml", "<TABLE></TABLE>");
    ftp.Put("in/cut.xml", "<TABLE>");
    fs::copy(mailbox.Certificate(), root / "DATA/mail.pem");
    Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\nTls = require\nCaFile = DATA/mail.pem\n", mailbox.Port()));
    Write(kConfigFile, fmt::format("[Param]\nMail = docs@localhost\nPass = {0}\nFtpServer = {1}\nFtpUser = ftp\n"
                                   "FtpPass = {0}\nFtpDir = in\n[Host]\nHost = Shop;shop;shop@example.com\n",
                                   kPassword, ftp.Address()));

    ASSERT_THAT(Service("Install"), Succeeds());
    EXPECT_THAT(Service("Run"), Succeeds());

    EXPECT_EQ(Read("zamówienie.xml"), "<DOKUMENT/>");
    EXPECT_EQ(Read("stock.xml"), "<TABLE></TABLE>");
    EXPECT_TRUE(Has("SPAM/Spam00000001.Spm"));
    EXPECT_FALSE(Has("cut.xml"));
    EXPECT_EQ(mailbox.Count(), 0);
    EXPECT_EQ(FilesIn(ftp.Home() / "in"), (Files{{"cut.xml", "<TABLE>"}}));
    EXPECT_THAT(LogLines(), IsSupersetOf({"HostList: (shop, mail:shop@example.com)", "Zatrzymanie petli hostow"}));
    EXPECT_THAT(LogLines(kDefaultLog), IsEmpty());
}

} // namespace
} // namespace kalvero
