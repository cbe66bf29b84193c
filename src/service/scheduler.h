// Creates the signal files of [Action] when their time comes.
//
// The timing is simple, and installations rely on it: a row is due only during its own minute, and a firing is
// followed by a pause that carries the scheduler past that minute. docs/configuration.md lists what follows from this.
#pragma once

#include "config/records.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace kalvero {

class Scheduler {
public:
    Scheduler(fs::path cPatch, const std::vector<Action>& aAction, Clock& clock);

    /// Makes a pass every five seconds until `stop`. A pass under way is finished, without its pauses.
    void Run(std::stop_token stop);

private:
    struct RunRow {
        /// Once an interval row has fired, its cActTime is the next time at which it is due.
        Action action;
        /// Set by the first firing of an interval row.
        std::optional<std::chrono::minutes> nActEvery;
    };

    void Pass(std::stop_token stop);
    bool CreateSignalFile(const Action& action) const;

    fs::path cPatch_;
    std::vector<RunRow> aActRun_;
    Clock& clock_;
};

} // namespace kalvero
