// What the real service cannot be made to do. Its ordinary life is in tests/system.

#include "platform/os/service_controller.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvero {
namespace {

using namespace testing;

class Controller : public SiteTest {
protected:
    Controller() { controller.Install({"Test", {"/bin/sh", {"-c", "exit 7"}}}); }

    ~Controller() override
    {
        if (holder > 0) {
            kill(holder, SIGKILL);
            waitpid(holder, nullptr, 0);
        }
    }

    /// A service that has reported `states` and answers to nothing any more.
    void HangAfter(std::initializer_list<ServiceState> states)
    {
        holder = fork();
        if (holder == 0) {
            std::signal(SIGTERM, SIG_IGN);
            ServiceLock lock(controller.LockFile());
            for (const auto state : states)
                lock.Report(state);
            raise(SIGSTOP);
            std::_Exit(0);
        }
        waitpid(holder, nullptr, WUNTRACED);
    }

    FakeClock clock;
    ServiceController controller{temp / "state", "Test", clock};
    pid_t holder = 0;
};

auto FailsWith(const char* reason)
{
    return ThrowsMessage<std::exception>(HasSubstr(reason));
}

TEST_F(Controller, GivesUpOnAServiceThatNeverFinishesStopping)
{
    // A stop request may overtake the start-up, whose report must not undo it.
    HangAfter({ServiceState::StopPending, ServiceState::Running});
    EXPECT_EQ(controller.GetUpdatedControl()->currentState, ServiceState::StopPending);

    EXPECT_THAT([&] { controller.Start(); }, FailsWith("still stopping"));
    EXPECT_GT(clock.Elapsed(), kStopLimit);
}

TEST_F(Controller, ReportsAStopRequestThatIsNotTaken)
{
    HangAfter({});
    EXPECT_EQ(controller.GetUpdatedControl()->currentState, ServiceState::StartPending);
    EXPECT_THAT([&] { controller.Stop(); }, FailsWith("did not answer"));
}

TEST_F(Controller, ReportsAProgramThatEndsWithoutRunning)
{
    SystemClock realTime;
    EXPECT_THAT([&] { ServiceController(temp / "state", "Test", realTime).Start(); }, FailsWith("exit code 7"));
}

} // namespace
} // namespace kalvero
