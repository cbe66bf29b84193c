// How a block transfer of FtpClient reports its progress.
#pragma once

#include "platform/os/clock.h"

#include <optional>

namespace kalvero {

enum class FtpStatus {
    NotStarted = 0,
    LocalNotOpened = 2,
    LocalReadFailed = 4,
    LocalWriteFailed = 8,
    RemoteNotOpened = 17,
    RemoteReadFailed = 20,
    RemoteWriteFailed = 24,
    /// Something else ended the transfer.
    Error = 240,
    /// Running; in the last report, done.
    Ok = 255,
};

/// A duration as hh:mm:ss. From 100 hours on, the hours take more digits.
std::string Secs2Time(double nSeconds);

/// Rates are bytes a second, and 0 when no time could be measured.
struct FtpProgress {
    FtpStatus status = FtpStatus::NotStarted;
    uint64_t lastBlock = 0;
    uint64_t moved = 0;
    double percent = 0;
    /// All that was moved, over the time of the last block's write.
    double rate = 0;
    std::optional<double> averageRate;
    std::string timeLeftAtRate = Secs2Time(0);
    std::string timeLeftAtAverageRate = Secs2Time(0);
    /// At the current read or write.
    int failedAttempts = 0;
    /// False from the first report of a transfer that has begun until its last.
    bool finished = true;
};

/// Called on the transferring thread, each time with the same record.
using ProgressReceiver = std::function<void(const FtpProgress&)>;

/// Keeps the record of one transfer, and repeats the steps that fail.
class ProgressReporter {
public:
    ProgressReporter(Clock& clock, const ProgressReceiver& bProgress, int nRetry);

    void Begin();

    /// Says how long the file is thought to be, and starts the clock.
    void Expect(uint64_t size);

    /// Tries `step` until it does not throw, reporting each failure as `failure`. False when the attempts run out.
    bool Retry(FtpStatus failure, const std::function<void()>& step);

    /// Reports a block that the last step has written.
    void BlockMoved(size_t bytes);

    void End(FtpStatus status);

    uint64_t Moved() const { return record_.moved; }

private:
    Clock& clock_;
    const ProgressReceiver& bProgress_;
    int nRetry_;
    FtpProgress record_;
    uint64_t size_ = 0;
    Duration transferBegan_{};
    Duration stepBegan_{};
};

} // namespace kalvero
