// Documents through the real executable: unpacked, imported and archived in a site, and mailed from a mapped drive.

#include "platform/os/clock.h"
#include "real_site.h"
#include "support/real_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

class RealDocuments : public RealSite {
protected:
    void SetUp() override
    {
        RealSite::SetUp();
        ASSERT_THAT(Service("Install"), Succeeds());
    }
};

TEST_F(RealDocuments, SampleUnpacksAnOrderImportsItAndArchivesAnother)
{
    ASSERT_THAT(Service("Start"), Succeeds());
    ASSERT_TRUE(Eventually([this] { return Has("SAVED/Order1.Sav") && !Has("Orders.Zip"); }));
    // On a slow machine the rules have run before the order was there. Their next turn is a minute away.
    if (!SystemClock().WaitUntil([this] { return Has("Order2.Sav"); }, 5s)) {
        ASSERT_THAT(Service("Stop"), Succeeds());
        ASSERT_THAT(Service("Start"), Succeeds());
    }

    EXPECT_TRUE(Eventually([this] { return Has("Order2.Sav") || Has("SAVED/Order2.Sav"); }));
    EXPECT_THAT(LogLines(),
                IsSupersetOf(Lines{"Compressed file : Order2.Xml", "Move file Order1.Sav => SAVED\\Order1.Sav",
                                   "Run:DbUtil.Exe SRV Orders Import " + root.string() + "Order2.Xml "}));
    EXPECT_THAT(LogLines(kDefaultLog), IsEmpty());
}

TEST_F(RealDocuments, ServiceMailsTheDocumentsOfAMappedDrive)
{
    const SmtpServer server({"PLAIN", "TLS"});
    WriteFile(temp / "share/Out/zamówienie.xml", Noise(100'000));
    WriteFile(temp / "share/Out/report.Mail", "report");
    Write(kServiceBat, "SUBST X: ../share\n");
    fs::copy(server.Certificate(), root / "DATA/mail.pem");
    Write(kIniFile, fmt::format("[Mail]\nSmtpPort = {}\nTls = require\nCaFile = DATA/mail.pem\n", server.Port()));
    Write(kConfigFile, fmt::format("[Param]\nDir = X:\\OUT\\\nMail = docs@localhost\nPass = {}\nMailSet = TF\n"
                                   "CheckMail = Off\n[Host]\nHost = Shop;shop;shop@example.com\n"
                                   "[MailInfo]\nMail = office@example.com\n",
                                   kPassword));

    ASSERT_THAT(Service("Start"), Succeeds());
    ASSERT_TRUE(Eventually([this] { return FilesIn(temp / "share/Out").empty(); }));

    const auto mails = server.Received();
    ASSERT_THAT(mails, SizeIs(2));
    EXPECT_EQ(mails[0].login, "docs TLS");
    EXPECT_THAT(mails[0].to, ElementsAre("shop|shop@example.com"));
    EXPECT_TRUE(mails[0].files == (Attachments{{"zamówienie.xml", Noise(100'000)}}));
    EXPECT_THAT(mails[1].to, ElementsAre("|office@example.com"));
    EXPECT_THAT(LogLines(kDefaultLog), IsEmpty());
}

} // namespace
} // namespace kalvero
