// How the worker loops are brought to an end: the halt flag, the busy flags and the signal file Halt.Cmd.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/file.h"

#include <atomic>
#include <mutex>

namespace kalvero {

/// Each is true while a pass of its loop is under way.
struct BusyFlags {
    /// The outgoing-document loop, or the receipt loop that runs in its place.
    std::atomic<bool> lBusySend = false;
    std::atomic<bool> lBusyMove = false;
    std::atomic<bool> lBusyPrint = false;
};

class StopProtocol {
public:
    /// `stopRequest` is how Halt.Cmd stops the service as a whole.
    StopProtocol(fs::path cPatch, Clock& clock, std::stop_source stopRequest);

    /// Sets the halt flag, for good: no pass begins any more, and every pause ends.
    void Halt();

    std::stop_token HaltFlag() const { return lHalt_.get_token(); }

    /// When Halt.Cmd exists: erases it, halts, waits for the passes that move documents, and requests the stop.
    void CheckHalt();

    /// How much longer a halted service may wait for its threads. What CheckHalt has waited counts.
    Duration TimeLeft() const;

    BusyFlags busy;

private:
    void AwaitPass(const std::atomic<bool>& lBusy, std::string_view cText);

    fs::path cPatch_;
    Clock& clock_;
    std::stop_source stopRequest_;
    std::stop_source lHalt_;
    std::once_flag firstHalt_;
    Duration haltedAt_{};
};

} // namespace kalvero
