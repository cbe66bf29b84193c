// The built-in production runner, which opens a monitor only when there is news.

#include "platform/erp/built_in_runner.h"
#include "support/clocks.h"
#include "support/erp/session_fixture.h"

namespace kalvero {
namespace {

using namespace testing;

class Runner : public SessionTest {
protected:
    Runner() { runner.StartRunQvo(); }

    /// The monitors that open when the runner is asked after `wait`: "Z" for demands, "P" for reports.
    std::string OpenedAfter(Duration wait, Duration nInterVal = 10s)
    {
        std::string opened;
        const auto monitor = [&](char letter) {
            return [&, letter](AdoDb& xoAdo) {
                EXPECT_NE(&xoAdo, session.xoAdo.get());
                opened += letter;
                clock.Pause(1h, {});
            };
        };
        clock.Pause(wait, {});
        runner.CheckRunQvo(nInterVal, monitor('Z'), monitor('P'));
        return opened;
    }

    void AddDemand(const std::string& values) const
    {
        Sql("INSERT INTO PrdAlert (Lp,NrZlec,Indeks,IdMagaz,DokRw) VALUES (" + values + ")");
    }

    FakeClock clock{8h};
    BuiltInRunner runner{session, publics, clock};
};

TEST_F(Runner, WaitsForTheIntervalFromTheCloseOfTheLastMonitor)
{
    EXPECT_EQ(OpenedAfter(9s), "");
    EXPECT_EQ(OpenedAfter(1h, 0s), "");
    EXPECT_EQ(OpenedAfter(0s), "ZP");
    AddDemand("20,'ZP/103/26','21C001','01SU',NULL");
    EXPECT_EQ(OpenedAfter(9s), "");
    EXPECT_EQ(OpenedAfter(1s), "Z");
}

TEST_F(Runner, OpensAMonitorOnlyForANewRowThatItWouldList)
{
    ASSERT_EQ(OpenedAfter(10s), "ZP");
    const std::string demand = "INSERT INTO PrdAlert (Lp,NrZlec,Indeks,IdMagaz,DokRw) VALUES ";
    const std::string report = "INSERT INTO PrdRapProd (IdRap,NrZlec,Indeks,KlasC,Magazyn,DokPw) VALUES ";
    const std::pair<std::string, std::string> steps[] = {
        {"", ""},
        {"UPDATE PrdAlert SET DokRw=7 WHERE Lp=4", ""},
        {demand + "(20,'ZP/103/26','21C001','01SU',7)", ""},
        {demand + "(21,'ZP/103/26','21C001','04SP',0)", ""},
        {demand + "(22,'ZP/105/26','21C001','01SU',0)", ""},
        {"UPDATE PrdZlec SET Status=10 WHERE NrZlec='ZP/105/26'", "Z"},
        {report + "(20,'ZP/104/26','11N001','Nalewki',NULL,0)", ""},
        {report + "(21,'ZP/102/26','10W001','Rozlew wód',NULL,3)", ""},
        {report + "(22,'ZP/102/26','10W001','Rozlew wód',NULL,0)", "P"},
        {"UPDATE Uprawn SET Prawa='0100' WHERE Kod='04SP'", "ZP"},
    };
    for (const auto& [change, opened] : steps) {
        Sql(change);
        EXPECT_EQ(OpenedAfter(10s), opened) << change;
    }

    Sql("UPDATE PrdZlec SET Status=6 WHERE NrZlec='ZP/103/26';" + demand + "(23,'ZP/103/26','21C001','01SU',0)");
    EXPECT_EQ(OpenedAfter(10s), "");
    publics.xPrdMonZ = true;
    EXPECT_EQ(OpenedAfter(10s), "Z");
}

TEST_F(Runner, MonitorThatTheUserOpenedCountsItsRowsAsShown)
{
    int opened = 0;
    runner.Showing(BuiltInRunner::Rows::Demands, [&](AdoDb&) { ++opened; })(*session.xoAdo);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(OpenedAfter(10s), "P");
    AddDemand("20,'ZP/103/26','21C001','01SU',NULL");
    EXPECT_EQ(OpenedAfter(10s), "Z");
}

TEST_F(Runner, LogsALastingFailureOnceAndRecovers)
{
    Sql("ALTER TABLE PrdAlert RENAME TO Away");
    EXPECT_EQ(OpenedAfter(10s) + OpenedAfter(10s), "");
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("no such table: PrdAlert")));
    Sql("ALTER TABLE Away RENAME TO PrdAlert");
    EXPECT_EQ(OpenedAfter(10s), "ZP");
}

} // namespace
} // namespace kalvero
