// The tray program as its wiring runs it: the commands of its menu, and how its monitors close.

#include "app/desktop_wiring.h"
#include "desktop/main_loop.h"
#include "desktop/program_start.h"
#include "platform/ui/messages.h"
#include "support/clocks.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

#include <fcntl.h>

namespace kalvero {
namespace {

using namespace testing;

/// The program as it is wired, on a desktop without a tray, with empty windows in place of the monitors.
class DesktopProgram : public SessionTest, WithGui {
protected:
    DesktopProgram()
    {
        desktop.CheckZlec = [](AdoDb&) { OknoBledow(nullptr, "Demands", ""); };
        desktop.CheckProd = [](AdoDb&) { OknoBledow(nullptr, "Reports", ""); };
        tray.ShowTrayIco();
    }

    int Run(std::string_view cParam, const std::function<void()>& user)
    {
        int exitCode = -1;
        const auto userWhoLeaves = [&] {
            EXPECT_NO_THROW(user());
            if (HasFailure())
                Write(kStopMonFile, "");
        };
        Drive([&] { exitCode = ProgramStart(cParam, desktop); }, userWhoLeaves);
        return exitCode;
    }

    static void Choose(const Lines& path, const std::string& title = "Velmoro")
    {
        Window(title).Click(title);
        ChooseFromMenu(path);
    }

    void Pass() { MainLoopPass(desktop, 0ms); }

    FastClock clock{100};
    TrayIcon tray{publics};
    DesktopWiring wiring{publics, session, clock, tray};
    Desktop desktop = wiring.Wired();
};

TEST_F(DesktopProgram, PeriodicMonitorLeavesTheMenuAliveAndClosesWithTheProgram)
{
    bool reportsClosed = false;
    session.CloseLl = [&] { reportsClosed = true; };
    desktop.CheckProd = [](AdoDb&) { throw std::runtime_error("no reports today"); };
    const auto user = [&] {
        const Window periodic("Demands");
        Choose({"Monitor produkcji", "Podgląd raportów produkcji"});
        EXPECT_EQ(Answer(), "no reports today");
        Choose({"Monitor produkcji", "Kontrola bazy co", "10 minut"});
        Choose({"Zakończ"});
    };
    EXPECT_EQ(Run("", user), 0);
    EXPECT_TRUE(reportsClosed);
    EXPECT_EQ(session.UserVar("CheckInt"), "60000");
    EXPECT_THAT(LogLines(kDefaultLog),
                ElementsAre("Error : no reports today", "Production-report check : no reports today"));
    Drive([] {}, [] { EXPECT_THAT(OpenWindows(), IsEmpty()); });
}

TEST_F(DesktopProgram, DemandMonitorOfThePeriodicCheckClosesAsSoonAsTheProgramEnds)
{
    desktop.CheckZlec = wiring.Wired().CheckZlec;
    const auto user = [&] {
        const Window monitor("Nowe zapotrzebowanie produkcyjne");
        EXPECT_THAT(monitor.Rows(0), SizeIs(6));
        Choose({"Zakończ"});
    };
    EXPECT_EQ(Run("", user), 0);
    Drive([] {}, [] { EXPECT_THAT(OpenWindows(), IsEmpty()); });
}

/// The periodic check opens the demand monitor and, once that is closed, the production-report monitor. Beside the
/// latter the user opens the demand monitor from the menu; `closing` then closes the two.
void BothMonitorsOpen(const std::function<void(const Window& periodic, const Window& fromMenu)>& closing)
{
    Window("Nowe zapotrzebowanie produkcyjne").Close();
    const Window periodic("Nowe raporty produkcyjne");
    EXPECT_THAT(periodic.Rows(), SizeIs(4));
    Window("Velmoro").Click("Velmoro");
    ChooseFromMenu({"Monitor produkcji", "Podgląd zapotrzebowania"});
    const Window fromMenu("Nowe zapotrzebowanie produkcyjne");
    EXPECT_THAT(OpenWindows(), IsSupersetOf({"Nowe raporty produkcyjne", "Nowe zapotrzebowanie produkcyjne"}));
    closing(periodic, fromMenu);
}

TEST_F(DesktopProgram, MonitorsOfTheMenuAndOfThePeriodicCheckCloseInEitherOrder)
{
    desktop.CheckZlec = wiring.Wired().CheckZlec;
    desktop.CheckProd = wiring.Wired().CheckProd;
    const auto periodicFirst = [&] {
        BothMonitorsOpen([](const Window& periodic, const Window& fromMenu) {
            periodic.Click("Zamknij");
            EXPECT_THAT(fromMenu.Rows(0), SizeIs(6));
            fromMenu.Close();
        });
        Choose({"Zakończ"});
    };
    EXPECT_EQ(Run("", periodicFirst), 0);
    Drive([] {}, [] { EXPECT_THAT(OpenWindows(), IsEmpty()); });
}

TEST_F(DesktopProgram, ProductionMonitorOfThePeriodicCheckClosesAsSoonAsTheProgramEnds)
{
    desktop.CheckZlec = wiring.Wired().CheckZlec;
    desktop.CheckProd = wiring.Wired().CheckProd;
    const auto menuFirst = [&] {
        BothMonitorsOpen([](const Window& periodic, const Window& fromMenu) {
            fromMenu.Click("Zamknij");
            EXPECT_THAT(periodic.Rows(), SizeIs(4));
        });
        Choose({"Zakończ"});
    };
    EXPECT_EQ(Run("", menuFirst), 0);
    Drive([] {}, [] { EXPECT_THAT(OpenWindows(), IsEmpty()); });
}

TEST_F(DesktopProgram, EachCommandOpensItsWindow)
{
    session.UserVar("CheckInt", "0");
    const std::pair<int, std::string> commands[] = {
        {1, "Demands"},
        {2, "Reports"},
        {50, "Konfiguracja wydruków seryjnych"},
        {52, "Konfiguracja użytkownika"},
        {102, "Konfiguracja wydruków"},
        {103, "Status modułu wydruków"},
        {104, "Monitor modułu wydruków"},
        {155, "Statystyka modułu wydruków"},
    };
    for (const auto& [code, title] : commands) {
        publics.xCmd = code;
        Drive([&] { CheckCmd(desktop); },
              [&, &title = title] {
                  const Window window(title);
                  EXPECT_TRUE(code != 52 || !window.IsEnabled("Produkty"));
                  window.Close();
              });
        EXPECT_EQ(publics.xCmd, 0);
    }
    // The worker goes on only when the window of 102 is gone.
    AppEvent(0ms);
}

TEST_F(DesktopProgram, StopFileAndQueuedCommandWaitForXShow)
{
    publics.xShow = true;
    publics.xCmd = 999;
    publics.xNextCmd = 5;
    Write("STOPMON.CMD", "");
    Pass();
    EXPECT_THAT(std::vector<int>({publics.xCmd, publics.xNextCmd, publics.nMainEvent}), ElementsAre(0, 5, 0));
    publics.xShow = false;
    Pass();
    EXPECT_THAT(std::vector<int>({publics.xCmd, publics.xNextCmd, publics.nMainEvent}), ElementsAre(5, 0, kCloseEvent));
    EXPECT_FALSE(Has("STOPMON.CMD"));
}

TEST_F(DesktopProgram, ExitThatACommandAsksForIsNotLost)
{
    desktop.CheckZlec = [&](AdoDb&) { publics.xCmd = -1; };
    publics.xCmd = 1;
    Pass();
    Pass();
    EXPECT_EQ(publics.nMainEvent, kCloseEvent);
}

TEST_F(DesktopProgram, ManagerHasNoJobsAndNoMenuWhileItsDialogIsOpen)
{
    const auto user = [&] {
        Choose({"Manager serwisu"});
        const Window monitor("Monitor serwisu");
        Window("Velmoro").Click("Velmoro");
        Window("Velmoro").Close();
        clock.Pause(20s, {});
        EXPECT_THAT(OpenWindows(), UnorderedElementsAre("Velmoro", "Monitor serwisu"));
        monitor.Close();
        Window("Velmoro").Close();
    };
    EXPECT_EQ(Run("/MANAGER", user), 0);
    EXPECT_THAT(publics.aSapMag, IsEmpty());
}

TEST_F(DesktopProgram, ClientStationHasNoJobsAndOnlyAClickOnTheIconOpensItsMenu)
{
    std::atomic<int> checks = 0;
    desktop.CheckZlec = desktop.CheckProd = [&](AdoDb&) { ++checks; };
    Write("Klient.Dat", "");
    const auto user = [&] {
        clock.Pause(20s, {});
        OnGuiThread([&] { tray.ZdarzenieIco({TrayNotice::Other, {12, 756}}); });
        EXPECT_THAT(OpenWindows(), ElementsAre("Velmoro"));
        Choose({"Zakończ"});
    };
    EXPECT_EQ(Run("", user), 0);
    EXPECT_EQ(checks, 0);
}

TEST_F(DesktopProgram, EditionPrintsReceiptsUnderItsOwnTitle)
{
    session.ini.Printers.Receipts = "receipts.prn";
    const DesktopWiring edition(publics, session, clock, tray);
    Write("Klient.Dat", "");
    Write("DATA/RECEIPTS/1.Txt", "Woda 2,50");
    Drive([&] { ProgramStart("/TXT", edition.Wired()); },
          [&] {
              EXPECT_TRUE(Eventually([&] { return !Has("DATA/RECEIPTS/1.Txt"); }));
              Choose({"Close"}, "Fiscal print module");
          });
    EXPECT_EQ(Read("receipts.prn"), "Woda 2,50");
}

TEST_F(DesktopProgram, AutomaticExportTellsWhetherItWorked)
{
    session.CloseLl = [] { ADD_FAILURE(); };
    {
        File other(root / kRunFile, O_RDONLY | O_CREAT);
        ASSERT_TRUE(other.TryLock());
        EXPECT_EQ(ProgramStart("", desktop), 0);
        EXPECT_FALSE(publics.xStart);
        EXPECT_EQ(ProgramStart("/AUTO", desktop), 1);
    }
    EXPECT_EQ(ProgramStart("/auto", desktop), 0);
    EXPECT_THAT(Read(kStockExport), HasSubstr("\"01SU\",\"20K001\",\"Koncentrat jabłkowy\",\"kg\",2450.5"));

    Sql("DROP TABLE StanyMag");
    EXPECT_EQ(ProgramStart("/AUTO", desktop), 1);
    session.login.Baza = "gone/erp.db";
    EXPECT_EQ(ProgramStart("/AUTO", desktop), 1);
    EXPECT_THAT(LogLines(kDefaultLog),
                ElementsAre(HasSubstr("already running"), HasSubstr("Exported 15 rows"),
                            HasSubstr("no such table: StanyMag"), HasSubstr("connection AutoTh")));
}

TEST_F(DesktopProgram, FirstBusyIconWinsAndAHiddenIconStaysHidden)
{
    const auto tips = [] {
        Lines titles;
        Drive([] {}, [&] { titles = OpenWindows(); });
        return titles;
    };
    EXPECT_THAT(tips(), ElementsAre("Uruchamianie modułu"));
    tray.SetIcon(true, Icon::Busy, "first");
    tray.SetIcon(true, Icon::Busy, "second");
    EXPECT_THAT(tips(), ElementsAre("first"));
    tray.SetIcon(false);
    EXPECT_THAT(tips(), ElementsAre("Velmoro"));
    wiring.ByName().Find<void()>("HIDEICON")();
    tray.IconTekst();
    EXPECT_THAT(tips(), IsEmpty());
}

TEST_F(DesktopProgram, FunctionsAreFoundByNameAndSignature)
{
    const auto& byName = wiring.ByName();
    const auto& OitmWaga = byName.Find<double(AdoDb&, const std::string&)>("OITMWAGA");
    EXPECT_EQ(OitmWaga(*session.xoAdo, "76B070"), 38.5);
    EXPECT_EQ(OitmWaga(*session.xoAdo, "76B050"), 0);
    byName.Find<void(int)>("SETSAPUSRRE")(12);
    EXPECT_EQ(session.UserVar("SapUser"), "12");

    using Text = const std::string&;
    const auto& filter = byName.Find<std::string(Text, Text, Text)>("GetWarSqlMonitor");
    session.UserVar.Store({{"Monitor_Sur1__Set6", "TAK"}, {"Monitor_Sur1__Kod6", "7'5"}});
    EXPECT_EQ(filter("Monitor_Sur1_", "PrdAlert", "IdMagaz"), " AND PrdAlert.Indeks LIKE '7''5%'");
    EXPECT_NO_THROW((byName.Find<void(AdoDb&, QWidget*)>("CheckProd")));

    EXPECT_THROW(byName.Find<void(double)>("SETSAPUSRRE"), std::invalid_argument);
    EXPECT_THROW(byName.Find<void()>("Nothing"), std::invalid_argument);
}

} // namespace
} // namespace kalvero
