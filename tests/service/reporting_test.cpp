// What the logger, the service controller and the error report say, and where.

#include "platform/os/drives.h"
#include "service/commands.h"
#include "service/error_report.h"
#include "service/serv_ctrl.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using namespace testing;

class Reporting : public SiteTest {
protected:
    FakeClock clock;
    Logger oLog{root};
};

TEST_F(Reporting, LoggerPutsOnlyANameWithADriveOutsideTheRoot)
{
    SubstDrive("D:", temp.string(), root);
    oLog.Log("bare", "Other.Log");
    oLog.Log("slashes", "\\\\Other.Log");
    oLog.Log("drive", "D:\\Outside.Log");
    oLog.Log("unmapped", "E:\\Outside.Log");
    oLog.Logged = false;
    oLog.Log("switched off");

    EXPECT_THAT(LogLines("Other.Log"), ElementsAre("bare", "slashes"));
    EXPECT_THAT(LogLines("../Outside.Log"), ElementsAre("drive"));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(Reporting, ControllerLogsOnlyItsKnownErrors)
{
    const ServCtrl controller(oLog, clock);
    for (int nId = 1024; nId <= 1041; ++nId)
        controller.LogError(nId, std::to_string(nId));
    EXPECT_THAT(LogLines(), ElementsAre("1025", "1028", "1030", "1032", "1034", "1036", "1038", "1039", "1040"));
}

TEST_F(Reporting, SystemWithoutServicesIsNamed)
{
    EXPECT_FALSE(ChkOsVersion({"WIN9X", "Windows 98"}, oLog));
    EXPECT_THAT(LogLines(), ElementsAre("Windows 98 nie obsługuje mechanizmu serwisów"));
}

TEST_F(Reporting, AskingForTheStateLogsNothing)
{
    EXPECT_EQ(CurrentServiceState(clock), std::nullopt);
    ASSERT_TRUE(Service("install", clock).ok);
    EXPECT_EQ(CurrentServiceState(clock), ServiceState::Stopped);
    EXPECT_THAT(LogLines(), ElementsAre("Instalacja serwisu"));
}

[[gnu::noinline]] void FailingRoutine(const std::optional<RuntimeError>& oError)
{
    ErrorSer(oError);
}

TEST(ErrorReport, NamesTheCallersAndTheErrorAndEndsTheProcess)
{
    const std::string stack = "^TestLog\\[[0-9]+\\]: [^\r]*FailingRoutine[^\r]*\\([1-9][0-9]*\\)\r\n([^\r]+\r\n)+";
    const RuntimeError error{
        .Args = {{{'C', "text"}, {'N', "5"}}}, .canRetry = true, .description = "broken", .tries = 2};

    EXPECT_EXIT(FailingRoutine(std::nullopt), ExitedWithCode(1), stack + "$");
    EXPECT_EXIT(FailingRoutine(RuntimeError{}), ExitedWithCode(1), stack + "\r\ne:args         : NIL\r\ne:canDefault");
    EXPECT_EXIT(FailingRoutine(error), ExitedWithCode(1),
                "e:args         :\r\n ->VALTYPE:C, value:text\r\n ->VALTYPE:N, value:5\r\ne:canDefault   :.F.\r\n"
                "e:canRetry     :.T.\r\n.*e:description  :broken\r\n.*e:tries        :2\r\n$");
}

} // namespace
} // namespace kalvero
