// The work that the service's loops set going. The service decides when; src/app decides what.
#pragma once

#include "config/records.h"

#include <functional>
#include <stop_token>

namespace kalvero {

/// What a loop does on its thread: once after its first wait, in every pass, and once when it stops.
struct Work {
    std::function<void()> start = [] {};
    std::function<void()> pass = [] {};
    std::function<void()> end = [] {};
};

/// A function here is one pass, and runs on its loop's thread. A job that is left out does nothing.
struct Jobs {
    using Addresses = std::vector<std::string>;

    /// Outgoing documents and watched files. `halt` ends the pauses inside the pass.
    std::function<void(const Addresses& aMailTo, std::stop_token halt)> SendForward = [](auto&&...) {};
    /// Pickup from the main mailbox and the FTP directory.
    std::function<void()> CheckMail = [] {};
    std::function<void(const RuleMailbox&, const Rule&)> CheckMailRule = [](auto&&...) {};
    /// Archives and zip files; with `lMail`, the *.Mail files of the root too.
    std::function<void(bool lMail, const Addresses& aMailTo)> MoveFiles = [](auto&&...) {};
    Work PrintReceipts;
    Work PrintLabels;
};

/// Makes the jobs for a configuration, which outlives them. Called once, before any loop starts.
using MakeJobs = std::function<Jobs(const Configuration&)>;

} // namespace kalvero
