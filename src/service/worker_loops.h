// The service's worker loops: which of them run, and the one rhythm of pass and pause that they share.
#pragma once

#include "service/jobs.h"
#include "service/stop_protocol.h"

namespace kalvero {

/// The work of each loop.
struct Passes {
    Work printReceipts, sendForward, checkMail, moveFiles, printLabels;
};

struct Loop {
    Work Passes::*pass;
    Duration firstWait;
    /// The pause from the end of one pass to the start of the next.
    std::chrono::seconds nSec;
    /// Null for a loop without a busy flag.
    std::atomic<bool> BusyFlags::*busyFlag;
    /// Looks for Halt.Cmd after every second of its pause.
    bool pollsHalt;
    std::string_view startLine;
    std::string_view stopLine;
};

/// Whether the installation has a receipt printer.
bool HasFiscalPort(const Configuration& config);

/// The loops that `config` asks for, in the order in which they start.
std::vector<Loop> ChooseLoops(const Configuration& config);

/// A worker thread's body: returns once the service has halted. An error in a pass is logged, and the loop goes on.
void RunLoop(const Loop& loop, const Passes& passes, StopProtocol& protocol, const fs::path& cPatch, Clock& clock);

} // namespace kalvero
