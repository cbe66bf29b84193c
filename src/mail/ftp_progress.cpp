#include "mail/ftp_progress.h"

#include "platform/os/log_lines.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

double Ratio(double dividend, double divisor)
{
    return divisor == 0 ? 0 : dividend / divisor;
}

} // namespace

std::string Secs2Time(double nSeconds)
{
    const auto seconds = static_cast<int64_t>(std::clamp(nSeconds, 0.0, 1e15));
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

ProgressReporter::ProgressReporter(Clock& clock, const ProgressReceiver& bProgress, int nRetry)
    : clock_(clock), bProgress_(bProgress), nRetry_(std::max(nRetry, 1))
{
}

void ProgressReporter::Begin()
{
    record_.status = FtpStatus::Ok;
    record_.finished = false;
    bProgress_(record_);
}

void ProgressReporter::Expect(uint64_t size)
{
    size_ = size;
    transferBegan_ = clock_.Elapsed();
}

bool ProgressReporter::Retry(FtpStatus failure, const std::function<void()>& step)
{
    for (int attempt = 1; attempt <= nRetry_; ++attempt) {
        stepBegan_ = clock_.Elapsed();
        if (Attempt("FTP block", step)) {
            record_.status = FtpStatus::Ok;
            record_.failedAttempts = 0;
            return true;
        }
        record_.status = failure;
        record_.failedAttempts = attempt;
        bProgress_(record_);
        clock_.Pause(100ms, {});
    }
    return false;
}

void ProgressReporter::BlockMoved(size_t bytes)
{
    record_.lastBlock = bytes;
    record_.moved += bytes;

    const auto moved = static_cast<double>(record_.moved);
    // A file may be longer than its listing said.
    const auto size = std::max(static_cast<double>(size_), moved);
    const auto rateSince = [&](Duration start) {
        return Ratio(moved, std::chrono::duration<double>(clock_.Elapsed() - start).count());
    };
    record_.percent = Ratio(100 * moved, size);
    record_.rate = rateSince(stepBegan_);
    record_.averageRate = rateSince(transferBegan_);
    record_.timeLeftAtRate = Secs2Time(Ratio(size - moved, record_.rate));
    record_.timeLeftAtAverageRate = Secs2Time(Ratio(size - moved, *record_.averageRate));
    bProgress_(record_);
}

void ProgressReporter::End(FtpStatus status)
{
    record_.status = status;
    record_.finished = true;
    bProgress_(record_);
}

} // namespace kalvero
