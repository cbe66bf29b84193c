#include "service/scheduler.h"

#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

namespace kalvero {
namespace {

constexpr Duration kPassInterval = 5s;
constexpr Duration kPauseAfterFiring = 61s;

std::string HourAndMinute(LocalTime time)
{
    return FormatTime(time, "%H:%M");
}

/// The interval of a time written "MM:nn". Only two digits count.
std::optional<std::chrono::minutes> IntervalOf(std::string_view cActTime)
{
    if (!StartsIgnoringCase(cActTime, "MM:"))
        return std::nullopt;
    return std::chrono::minutes(std::max(0, LeadingInteger(cActTime.substr(3, 2))));
}

} // namespace

Scheduler::Scheduler(fs::path cPatch, const std::vector<Action>& aAction, Clock& clock)
    : cPatch_(std::move(cPatch)), clock_(clock)
{
    for (const auto& action : aAction)
        aActRun_.push_back({action});
}

void Scheduler::Run(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        Pass(stop);
        clock_.Pause(kPassInterval, stop);
    }
}

void Scheduler::Pass(std::stop_token stop)
{
    // Read once, so that all rows of one minute fire although each firing takes longer than that.
    const auto passTime = clock_.Now();
    const auto cPassTime = HourAndMinute(passTime);

    for (auto& [action, nActEvery] : aActRun_) {
        const auto newInterval = IntervalOf(action.cActTime);
        const bool due = newInterval || action.cActTime == cPassTime;
        if (!due || !CreateSignalFile(action))
            continue;

        SaveLogSys(action.cActText, cPatch_ / kServiceLog);
        clock_.Pause(kPauseAfterFiring, stop);

        if (newInterval)
            nActEvery = newInterval;
        // A row fires in the minute of its slot, so this counts from the slot and the spacing never drifts.
        if (nActEvery)
            action.cActTime = HourAndMinute(passTime + *nActEvery);
    }
}

/// False when the previous signal has not been taken or the file cannot be made; the next pass tries again.
bool Scheduler::CreateSignalFile(const Action& action) const
{
    const auto file = FindUnder(cPatch_, action.cActFile);
    if (Exists(file))
        return false;
    try {
        CreateEmptyFile(file);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace kalvero
