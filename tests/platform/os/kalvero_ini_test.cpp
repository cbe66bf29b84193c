// The defaults of Kalvero.ini, and how it takes a mistyped policy.

#include "platform/os/kalvero_ini.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using Ini = SiteTest;

TEST_F(Ini, HasDefaultsAndTakesAMistypedPolicyAsTheStrictOne)
{
    EXPECT_THAT(ReadKalveroIni(root).Mail, FieldsAre(110, TlsPolicy::Auto, "", 25, 0));
    EXPECT_THAT(ReadKalveroIni(root).Defaults, FieldsAre("", "", ""));
    const auto examples = SourceDirectory() / "docs/examples";
    EXPECT_THAT(ReadKalveroIni(examples).Mail,
                FieldsAre(1110, TlsPolicy::Require, examples / "DATA/mail-ca.pem", 587, 60));
    EXPECT_THAT(ReadKalveroIni(examples).Defaults,
                FieldsAre("kalvero@mail.example.com", "sender-password", "Help desk <help@example.com>"));
    EXPECT_THAT(ReadKalveroIni(examples).Database, FieldsAre("sql.example.com", 1433, "Erp"));
    EXPECT_THAT(ReadKalveroIni(examples).Printers, FieldsAre("/dev/ttyUSB0", "/dev/usb/lp0", "X:\\RECEIPTS"));
    EXPECT_THAT(ReadKalveroIni(examples).Production, FieldsAre("L", true, true, false));
    EXPECT_EQ(ReadKalveroIni(examples).TaxNumber, "0000000000");

    for (const auto& [word, policy] :
         {std::pair("Auto", TlsPolicy::Auto), {"OFF", TlsPolicy::Off}, {"required", TlsPolicy::Require}}) {
        Write(kIniFile, std::string("[Mail]\nTls = ") + word);
        EXPECT_EQ(ReadKalveroIni(root).Mail.Tls, policy) << word;
    }
}

} // namespace
} // namespace kalvero
