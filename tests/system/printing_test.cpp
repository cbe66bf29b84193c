// Printing by the real executable: the sample site's label and receipt on a fiscal port.

#include "real_site.h"

namespace kalvero {
namespace {

using namespace testing;
using RealPrinting = RealSite;

TEST_F(RealPrinting, SampleWithAFiscalPortPrintsItsLabelAndAReceipt)
{
    Write(kConfigFile, Read(kConfigFile) + "[Param]\nFiskalPort = COM3\n");
    Write("DATA/RECEIPTS/1.Txt", "Woda 2,50\n");
    ASSERT_THAT(Service("Install"), Succeeds());
    ASSERT_THAT(Service("Start"), Succeeds());

    ASSERT_TRUE(Eventually([this] { return Logged("Printed receipt : 1.Txt") && Logged("Printed label : 1"); }));
    EXPECT_EQ(Read("DATA/receipts.prn"), "Woda 2,50\n");
    EXPECT_THAT(Read("DATA/labels.prn"), StartsWith("Woda źródlana"));
}

} // namespace
} // namespace kalvero
