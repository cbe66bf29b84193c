// The service itself: its start-up, what it logs, the priorities of its checks, and its stop.

#include "service/kalvero_service.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

#include <latch>

namespace kalvero {
namespace {

using namespace testing;

class ServiceClass : public SiteTest {
protected:
    void StartUp(KalveroS& service) const
    {
        service.InitClass([this](const Configuration&) { return jobs; });
    }

    /// The lines that the start-up logs, up to those of the loops' end.
    Lines StartUpLog()
    {
        KalveroS service(root, clock, stopRequest);
        StartUp(service);
        return LogLines();
    }

    FastClock clock{20};
    std::stop_source stopRequest;
    Jobs jobs;
};

TEST_F(ServiceClass, LogsItsStartUpWithoutAnyPassword)
{
    Write(kConfigFile,
          "[Param]\nDir = out/\nMail = a@b\nPass = secret\nFtpServer = ftp\nFtpPass = secret\nFtpDir = /in\n"
          "FiskalPort = COM3\nFiskalMode = 2\nFtpPass=secret\nmy PASSWORD = secret\nMoveFiles = Off\n"
          "[Mail]\nMail = h;u;secret;r\nMail = h;v;secret;other\n[Rule]\nr = CRM\n");
    Write(kIniFile, "[Drives]\nMountRoot = shares\n");
    Write("service.bat", "net use x: \\\\srv\\docs");
    fs::create_directories(root / "shares/srv/docs");

    EXPECT_THAT(StartUpLog(), ElementsAreArray(Lines{
                                  "Startuje Orvenna (ver. 4.0)",
                                  "Orvenna uruchomiony w katalogu " + root.string(),
                                  "Odbior poczty : a@b",
                                  "Skanowanie FTP : ftp : /in",
                                  "Drukowanie paragonow : COM3 : tryb 2",
                                  "Uruchamiam Service.Bat",
                                  "Net Use X: \\\\SRV\\DOCS",
                                  "Acces volume X: (OK)",
                                  "Startuje monitorowanie obiektow (out/)",
                                  "Parametr : FtpPass - ***",
                                  "Parametr : my PASSWORD - ***",
                                  "Parametr : MoveFiles - Off",
                                  "Startuje monitorowanie skrzynek pocztowych (2)",
                                  "Startuje proces wydruku paragonow",
                                  "Startuje proces sprawdzania skrzynki pocztowej",
                              }));
}

TEST_F(ServiceClass, LogsOnlyWhatIsConfiguredAndClearsOldStaging)
{
    Write(kConfigFile, "[Mail]\nMail = h;u;p;r\n");
    Write(".kalvero-staging-abcdef/half.xml", "");
    Write("Spam/.kalvero-staging-abcdef/0", "");

    EXPECT_THAT(StartUpLog(),
                ElementsAre(_, _, "Startuje monitorowanie obiektow", StartsWith("Startuje proces"), _, _));
    EXPECT_FALSE(Has(".kalvero-staging-abcdef"));
    EXPECT_THAT(FilesIn(root / "Spam"), IsEmpty());
}

TEST_F(ServiceClass, ChecksTheMainMailboxAndThenEachMailboxWithARuleAtLowPriority)
{
    Write(kConfigFile, "[Mail]\nMail = h;one;p;B\nMail = h;skipped;p;a\nMail = h;two;p;A\n"
                       "[Rule]\nA = SEND;x\nB = CRM\nB = QVO\n");
    Lines calls;
    int nice = 0;
    jobs.CheckMail = [&] {
        calls.push_back("main");
        nice = getpriority(PRIO_PROCESS, 0);
        stopRequest.request_stop();
    };
    jobs.CheckMailRule = [&](const RuleMailbox& box, const Rule& rule) {
        calls.push_back(box.cMailUser + rule.aRule[0]);
    };

    KalveroS service(root, clock, stopRequest);
    StartUp(service);
    ASSERT_TRUE(service.Start());

    EXPECT_THAT(calls, ElementsAre("main", "oneCRM", "twoSEND"));
    EXPECT_EQ(nice, std::min(19, getpriority(PRIO_PROCESS, 0) + 2));
}

TEST_F(ServiceClass, StopsOnlyWhenThePassUnderWayHasEnded)
{
    Write(kConfigFile, "[Param]\nFiskalPort = COM1\n[MailInfo]\nMail = a@b\n");
    jobs.MoveFiles = [&](bool lMail, const Jobs::Addresses& aMailTo) {
        EXPECT_TRUE(lMail);
        EXPECT_THAT(aMailTo, ElementsAre("a@b"));
        stopRequest.request_stop();
        clock.Pause(10s, {});
        Write("finished", "");
    };

    KalveroS service(root, clock, stopRequest);
    StartUp(service);
    EXPECT_TRUE(service.Start());

    EXPECT_TRUE(Has("finished"));
    EXPECT_THAT(LogLines(), IsSupersetOf({"Polecenie zatrzymania serwisu", "Zatrzymanie petli glownej"}));
    EXPECT_EQ(LogLines().back(), "Serwis zatrzymany");
}

TEST_F(ServiceClass, AbandonsAPassThatNeverEnds)
{
    FastClock faster(2000);
    std::latch testOver(1);
    jobs.CheckMail = [&] {
        stopRequest.request_stop();
        testOver.wait();
    };

    KalveroS service(root, faster, stopRequest);
    StartUp(service);
    EXPECT_FALSE(service.Start());
    EXPECT_THAT(LogLines(), IsSupersetOf({"A pass did not end in time and is abandoned", "Serwis zatrzymany"}));
    testOver.count_down();
}

} // namespace
} // namespace kalvero
