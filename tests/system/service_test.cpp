// The real executable as a service, from install to uninstall: its starts, stops, refusals and configuration.

#include "platform/os/system.h"
#include "platform/os/text.h"
#include "real_site.h"

#include <random>

namespace kalvero {
namespace {

using namespace testing;

class RealService : public RealSite {
protected:
    void InstallAndStart() const
    {
        ASSERT_THAT(Service("Install"), Succeeds());
        ASSERT_THAT(Service("Start"), Succeeds());
    }

    std::string State() const { return SplitLines(Service("Status").output).at(1); }

    bool Stops() const
    {
        return Eventually([this] { return State() == "Stan:SERVICE_STOPPED"; });
    }

    /// Runs the service in the foreground until it is up, sends it `signal`, and returns its exit code.
    int RunUntil(int signal) const
    {
        Process service({root / kExecutable, {"/Service", "Run"}}, temp);
        EXPECT_TRUE(Eventually([this] { return Holder().state == ServiceState::Running; }));
        kill(service.Id(), signal);
        return AwaitExit(service);
    }
};

TEST_F(RealService, LivesFromInstallToUninstall)
{
    // With the sample's order, the stop would wait for the utility.
    Erase(root / "Orders.Zip");
    InstallAndStart();
    const Lines report = {"Typ:SERVICE_OWN_PROCESS",      "Stan:SERVICE_RUNNING",
                          "Kontrola:SERVICE_ACCEPT_STOP", "Start:SERVICE_DEMAND_START",
                          "Bledy:SERVICE_ERROR_NORMAL",   "Sciezka:" + root.string() + "Kalvero.exe /Service Run",
                          "Nazwa:" + UserName(),          "Opis:Orvenna Tolmera"};
    EXPECT_EQ(SplitLines(Service("STATUS").output), report);
    EXPECT_EQ(Service("list").output, "Kalvero\n");

    // The sample's action makes the file, and its watched-file rule moves it.
    EXPECT_TRUE(Eventually([&] { return Has("SAVED/Heartbeat.Txt"); }));

    Write(kHaltFile, "");
    ASSERT_TRUE(Stops());
    EXPECT_FALSE(Has(kHaltFile));

    ASSERT_THAT(Service("Start"), Succeeds());
    EXPECT_THAT(Service("Stop"), Succeeds());
    EXPECT_THAT(Service("Uninstall"), Succeeds());
    EXPECT_EQ(Holder().state, ServiceState::Stopped);
    EXPECT_EQ(Service("List").output, "");

    const auto log = LogLines();
    EXPECT_THAT(log, IsSupersetOf(report));
    EXPECT_THAT(log, IsSupersetOf({"Instalacja serwisu", "Start serwisu", "Uruchomienie serwisu", "Kalvero",
                                   "Action : MM:05 - Sample action: created Heartbeat.Txt",
                                   "Sample action: created Heartbeat.Txt", "Zatrzymanie petli hostow", "Stop serwisu",
                                   "Deinstalacja serwisu"}));
    for (const auto* line :
         {"Polecenie zatrzymania serwisu", "Zatrzymanie petli glownej", "Zatrzymanie petli wysylania",
          "Zatrzymanie petli kontroli poczty", "Zatrzymanie petli zarzadzania plikami", "Serwis zatrzymany"})
        EXPECT_EQ(std::ranges::count(log, line), 2) << line;
}

TEST_F(RealService, RunsAfterAStartThatFollowsAStopAtOnce)
{
    InstallAndStart();
    const auto first = Holder().process;

    ASSERT_THAT(Service("Stop"), Succeeds());
    ASSERT_THAT(Service("Start"), Succeeds());

    EXPECT_EQ(State(), "Stan:SERVICE_RUNNING");
    EXPECT_NE(Holder().process, first);
    EXPECT_TRUE(Logged("Serwis zatrzymany"));
}

TEST_F(RealService, StopsInOrderOnASignalAndReadsAsStoppedWhenKilled)
{
    ASSERT_THAT(Service("Install"), Succeeds());

    EXPECT_EQ(RunUntil(SIGKILL), 128 + SIGKILL);
    EXPECT_EQ(State(), "Stan:SERVICE_STOPPED");

    for (const int signal : {SIGTERM, SIGINT}) {
        Erase(root / kServiceLog);
        EXPECT_EQ(RunUntil(signal), 0);
        EXPECT_EQ(LogLines().back(), "Serwis zatrzymany");
    }
}

TEST_F(RealService, RefusesWhatItsStateDoesNotAllow)
{
    EXPECT_THAT(Service("Installs"), FailsSaying("unknown service command"));
    EXPECT_THAT(Kalvero({"/SERVICE"}), FailsSaying("unknown service command"));
    EXPECT_THAT(LogLines(), IsEmpty());

    const auto refuses = [&](const char* command, const char* reason) {
        Erase(root / kServiceLog);
        EXPECT_THAT(Service(command), FailsSaying(reason)) << command;
        EXPECT_TRUE(Logged(reason)) << command;
    };
    refuses("Run", "Serwis nie jest zainstalowany");
    refuses("Status", "Blad kontrolera : Kalvero");
    for (const auto* command : {"Start", "Stop", "Uninstall"})
        refuses(command, "the service is not installed");

    ASSERT_THAT(Service("Install"), Succeeds());
    refuses("Install", "the service is already installed");
    refuses("Stop", "the service is not running");

    ASSERT_THAT(Service("Start"), Succeeds());
    refuses("Start", "the service is running");
    refuses("Uninstall", "the service is running");
    refuses("Run", "the service is already running");
    EXPECT_EQ(State(), "Stan:SERVICE_RUNNING");
}

TEST_F(RealService, RefusesASecondCopyOnItsSiteUnderAnotherRegistration)
{
    InstallAndStart();
    setenv("XDG_STATE_HOME", (temp / "another user").c_str(), 1);
    ASSERT_THAT(Service("Install"), Succeeds());

    EXPECT_THAT(Service("Run"), FailsSaying("already running in " + root.string()));
    EXPECT_THAT(Service("Start"), FailsSaying("ended while starting"));
}

TEST_F(RealService, IsRegisteredInTheDirectoryFromWhichItWasInstalled)
{
    const auto elsewhere = temp / "a b; c";
    fs::create_directory(elsewhere);
    ASSERT_THAT(RunToEnd({root / kExecutable, {"/service", "install"}}, elsewhere, temp), Succeeds());
    EXPECT_THAT(Service("Start"), FailsSaying("cannot start " + (elsewhere / kExecutable).string()));

    ASSERT_THAT(SiteTool({"new", elsewhere}), Succeeds());
    EXPECT_THAT(Service("Start"), Succeeds());
    EXPECT_THAT(Read(elsewhere / kServiceLog), HasSubstr("w katalogu " + elsewhere.string() + "/\n"));
}

TEST_F(RealService, RunsWithAMissingEmptyOrGarbledConfiguration)
{
    // Noise that is dense with what the readers look for.
    const char* const pieces[] = {"\n[Param]\n",
                                  "\n[Def]\n",
                                  "\n[Action]\n",
                                  "\n[Profile]\n",
                                  "\n[Rule]\n",
                                  "\n[Crm]\n",
                                  "\nDef = ",
                                  "\nCmd = ",
                                  "\nPort = ",
                                  "\nNET USE ",
                                  "\nSUBST ",
                                  "MM:",
                                  "\\\\",
                                  "X:",
                                  ";",
                                  ";",
                                  "(",
                                  ")",
                                  "=",
                                  " ",
                                  "[",
                                  "<",
                                  "\r",
                                  "99999999999",
                                  "\xC5",
                                  "\xFF",
                                  "a"};
    std::minstd_rand random(1);
    std::string garbled(1, '\0');
    while (garbled.size() < 50'000)
        garbled += pieces[random() % std::size(pieces)];

    ASSERT_THAT(Service("Install"), Succeeds());
    Erase(root / kConfigFile);
    Erase(root / kIniFile);
    EXPECT_EQ(RunUntil(SIGTERM), 0) << "missing";
    Write(kConfigFile, "");
    EXPECT_EQ(RunUntil(SIGTERM), 0) << "empty";
    for (const auto name : {kConfigFile, kIniFile, kServiceBat, kHostXml})
        Write(name, garbled);
    EXPECT_EQ(RunUntil(SIGTERM), 0) << "garbled";
}

TEST_F(RealService, TimeSwitchLogsItsDelay)
{
    for (const auto& arguments : {Lines{"/time", "0.1s"}, Lines{"/TIME", "soon"}, Lines{"/Time"}})
        EXPECT_THAT(Kalvero(arguments), Succeeds());
    EXPECT_THAT(LogLines(kDefaultLog),
                ElementsAre("Wywolanie opoznienia : 0.1 sekund/y/", "Wywolanie opoznienia : 0 sekund/y/",
                            "Wywolanie opoznienia : 0 sekund/y/"));
}

} // namespace
} // namespace kalvero
