// Starting other programs: always with an argument list, never through a shell.
#pragma once

#include "platform/os/file.h"

#include <vector>

namespace kalvero {

struct Command {
    /// A bare name is looked for in PATH.
    fs::path program;
    std::vector<std::string> arguments;
};

/// The arguments that a parameter text stands for. Spaces separate, except between double quotes, which are dropped.
std::vector<std::string> SplitArguments(std::string_view text);

/// A program started in a session of its own, with no terminal and none of our files. It outlives this object.
class Process {
public:
    /// Throws when the program cannot be started.
    Process(const Command& command, const fs::path& workingDirectory);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Id() const { return id_; }

    /// Nothing while it runs; 128 plus the signal's number when a signal ended it.
    std::optional<int> ExitCode();

private:
    pid_t id_ = 0;
    std::optional<int> exitCode_;
};

} // namespace kalvero
