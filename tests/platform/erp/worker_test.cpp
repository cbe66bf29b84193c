// The worker thread on which the background jobs run one at a time.

#include "platform/erp/worker.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using WorkerThread = SiteTest;

TEST_F(WorkerThread, RunsJobsInOrderRepeatsThemAndOutlivesTheirErrors)
{
    FastClock clock(1000);
    std::vector<Duration> runs;
    std::atomic<size_t> count = 0;
    {
        Worker xoThread(clock);
        xoThread.AddCmd([] { throw std::runtime_error("once"); });
        const auto repeated = [&] {
            runs.push_back(clock.Elapsed());
            ++count;
            throw std::runtime_error("again");
        };
        xoThread.AddCmd(repeated, 5s);
        ASSERT_TRUE(Eventually([&] { return count >= 3; }));
    }
    EXPECT_GE(runs[2] - runs[1], 5s);
    auto expected = Lines(runs.size() + 1, "Background job : again");
    expected.front() = "Background job : once";
    EXPECT_EQ(LogLines(kDefaultLog), expected);
}

TEST_F(WorkerThread, NewJobAndStopDoNotWaitForALongInterval)
{
    SystemClock clock;
    std::atomic<int> count = 0;
    Worker xoThread(clock);
    xoThread.AddCmd([&] { ++count; }, 3h);
    ASSERT_TRUE(Eventually([&] { return count == 1; }));
    xoThread.AddCmd([&] { count += 10; });
    EXPECT_TRUE(Eventually([&] { return count == 11; }));
    xoThread.Stop();
    EXPECT_TRUE(Eventually([&] { return xoThread.HasEnded(); }));
}

} // namespace
} // namespace kalvero
