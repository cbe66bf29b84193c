// The service monitor, which starts and stops the real service.

#include "service_fixture.h"
#include "settings/service_monitor.h"
#include "support/programs.h"

namespace kalvero {
namespace {

using namespace testing;

class ServiceMonitor : public ServiceDialogTest {
protected:
    void Open(const std::function<void(const Window&)>& user)
    {
        Drive([&] { KonfigServ(nullptr, clock); },
              [&] {
                  const Window monitor("Monitor serwisu");
                  user(monitor);
                  monitor.Click("Zamknij");
              });
    }

    /// The state, and the buttons that can be pressed.
    static std::string Shown(const Window& monitor)
    {
        auto shown = monitor.Text("Stan");
        for (const std::string button : {"Uruchom", "Zatrzymaj"})
            shown += monitor.IsEnabled(button) ? " [" + button + "]" : "";
        return shown;
    }

    static bool ComesToShow(const Window& monitor, const std::string& shown)
    {
        return Eventually([&] { return Shown(monitor) == shown; });
    }
};

TEST_F(ServiceMonitor, StartsAndStopsTheRealServiceAndFollowsItsSettings)
{
    Open([](const Window& monitor) {
        EXPECT_EQ(Shown(monitor), "Nie zainstalowany");
        EXPECT_EQ(monitor.Focus(), "Zamknij");
    });

    Install();
    Open([](const Window& monitor) {
        EXPECT_EQ(Shown(monitor), "Zatrzymany [Uruchom]");
        monitor.Click("Ustawienia");
        Window("Ustawienia serwisu").Click("Zapisz");
        EXPECT_TRUE(ComesToShow(monitor, "Uruchomiony [Zatrzymaj]"));
        const auto first = Holder().process;

        monitor.Click("Zatrzymaj");
        EXPECT_TRUE(ComesToShow(monitor, "Zatrzymany [Uruchom]"));
        monitor.Click("Uruchom");
        EXPECT_TRUE(ComesToShow(monitor, "Uruchomiony [Zatrzymaj]"));
        EXPECT_THAT(Holder(), FieldsAre(ServiceState::Running, Ne(first)));
    });
}

TEST_F(ServiceMonitor, StaysAliveWhileTheServiceStartsOrAStartWaitsForAStop)
{
    Install();
    // Holds the service's lock, with the length that the file "length" says, until that says 0.
    const auto* slowService = "import fcntl, sys, time\n"
                              "lock = open(sys.argv[1], 'a+')\n"
                              "while length := int(open('length').read() or 1):\n"
                              "    fcntl.lockf(lock, fcntl.LOCK_EX, length)\n"
                              "    time.sleep(0.02)";
    const auto enter = [&](ServiceState state) {
        Write("length", std::to_string(static_cast<int>(state)));
        EXPECT_TRUE(Eventually([&] { return Holder().state == state; }));
    };
    Write("length", "");
    Process service({"/usr/bin/python3", {"-c", slowService, LockFile()}}, root);

    enter(ServiceState::StartPending);
    Open([&](const Window& monitor) {
        EXPECT_EQ(Shown(monitor), "Ustalanie stanu serwisu");
        enter(ServiceState::Running);
        EXPECT_TRUE(ComesToShow(monitor, "Uruchomiony [Zatrzymaj]"));
    });
    enter(ServiceState::StopPending);
    Open([&](const Window& monitor) {
        EXPECT_EQ(Shown(monitor), "Zatrzymany [Uruchom]");
        monitor.Click("Uruchom");
        EXPECT_EQ(Shown(monitor), "Ustalanie stanu serwisu");
        // Or a save of the settings could stop and start the service beside this start.
        EXPECT_THAT(OpenWindows(), Contains("Informacja"));
        Write("length", "0");
        EXPECT_TRUE(ComesToShow(monitor, "Uruchomiony [Zatrzymaj]"));
    });
    EXPECT_EQ(AwaitExit(service), 0);
}

} // namespace
} // namespace kalvero
