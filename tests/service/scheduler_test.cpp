// The scheduler of [Action]: when each row fires, and what a file that cannot be made or a stop changes.

#include "platform/os/paths.h"
#include "service/scheduler.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Takes each signal file (*.sig) the moment it appears, and notes the day of the month and the time.
class ConsumingClock : public FakeClock {
public:
    ConsumingClock(Duration start, fs::path root) : FakeClock(start), root_(std::move(root)) {}

    bool Pause(Duration length, std::stop_token stop) override
    {
        for (const auto& name : ListNames(root_)) {
            if (name.ends_with(".sig") && Erase(root_ / name))
                fired.push_back(FormatTime(Now(), "%d %T ") + name);
        }
        return FakeClock::Pause(length, stop);
    }

    Lines fired;

private:
    fs::path root_;
};

class SchedulerRun : public SiteTest {
protected:
    /// The first day is the 2nd.
    Lines Fired(
        const std::vector<Action>& actions, Duration from, Duration until,
        const std::function<void(FakeClock&)>& plan = [](FakeClock&) {})
    {
        ConsumingClock clock(from, root);
        std::stop_source stop;
        clock.At(until, [&] { stop.request_stop(); });
        plan(clock);
        Scheduler(root, actions, clock).Run(stop.get_token());
        EXPECT_EQ(clock.Elapsed(), until) << "the stop did not wake the pause";
        return clock.fired;
    }
};

TEST_F(SchedulerRun, FiresAFixedTimeOnceADayAndLogsItsText)
{
    EXPECT_THAT(Fired({{"07:30", "a.sig", "Eksport"}}, 7h, 24h + 8h),
                ElementsAre("02 07:30:00 a.sig", "03 07:30:01 a.sig"));
    EXPECT_THAT(LogLines(), ElementsAre("Eksport", "Eksport"));
}

TEST_F(SchedulerRun, FiresTheRowsOfOneMinute61SecondsApartAndMissesTheNextMinute)
{
    EXPECT_THAT(Fired({{"07:30", "a.sig", ""}, {"07:30", "b.sig", ""}, {"07:31", "c.sig", ""}}, 7h, 8h),
                ElementsAre("02 07:30:00 a.sig", "02 07:31:01 b.sig"));
}

TEST_F(SchedulerRun, FiresAnIntervalAtOnceAndThenInItsSlots)
{
    const struct {
        const char* time;
        Duration from;
        Duration length;
        Lines fired;
    } cases[] = {
        {"MM:15", 10h + 2min + 40s, 40min, {"02 10:02:40 a.sig", "02 10:17:01 a.sig", "02 10:32:02 a.sig"}},
        {"mm:15", 23h + 50min, 20min, {"02 23:50:00 a.sig", "03 00:05:01 a.sig"}},
        {"MM:120", 10h, 20min, {"02 10:00:00 a.sig", "02 10:12:01 a.sig"}},
        {"MM:99", 10h + 30min, 100min, {"02 10:30:00 a.sig", "02 12:09:01 a.sig"}},
        {"MM:x", 10h, 25h, {"02 10:00:00 a.sig", "03 10:00:01 a.sig"}},
        {"7:30", 7h, 1h, {}},
        {"07:30 ", 7h, 1h, {}},
    };
    for (const auto& [time, from, length, fired] : cases)
        EXPECT_EQ(Fired({{time, "a.sig", ""}}, from, from + length), fired) << time;
}

TEST_F(SchedulerRun, WaitsADayWhenTheLastSignalIsStillThereInItsMinute)
{
    const auto fired = Fired({{"MM:15", "a.sig", "text"}}, 10h + 2min, 24h + 10h + 40min, [&](FakeClock& clock) {
        clock.At(10h + 16min, [&] { Write("A.SIG", "unread"); });
        clock.At(10h + 18min, [&] {
            EXPECT_EQ(Read("A.SIG"), "unread");
            Erase(root / "A.SIG");
        });
    });
    EXPECT_THAT(fired, ElementsAre("02 10:02:00 a.sig", "03 10:17:01 a.sig", "03 10:32:02 a.sig"));
    EXPECT_EQ(LogLines().size(), 3);
}

TEST_F(SchedulerRun, TriesAgainWhileTheMinuteLastsWhenTheFileCannotBeMade)
{
    Fired({{"07:30", "soon\\a", "made"}, {"07:40", "late\\b", "missed"}}, 7h, 8h, [&](FakeClock& clock) {
        clock.At(7h + 30min + 50s, [&] { fs::create_directory(root / "SOON"); });
        clock.At(7h + 41min, [&] { fs::create_directory(root / "late"); });
    });
    EXPECT_THAT(Read("SOON/a"), IsEmpty());
    EXPECT_THAT(LogLines(), ElementsAre("made"));
}

TEST_F(SchedulerRun, FinishesItsPassWithoutPausesWhenStopped)
{
    EXPECT_THAT(Fired({{"07:30", "a.sig", ""}, {"07:30", "b.sig", ""}}, 7h, 7h + 30min + 10s),
                ElementsAre("02 07:30:00 a.sig", "02 07:30:10 b.sig"));
}

} // namespace
} // namespace kalvero
