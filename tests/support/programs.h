// Running real programs from a test.
#pragma once

#include "platform/os/process.h"

namespace kalvero {

struct Outcome {
    int exitCode;
    std::string output;
    std::string errors;
};

/// Runs `command` to its end. What it prints passes through files in `scratch`.
Outcome RunToEnd(const Command& command, const fs::path& workingDirectory, const fs::path& scratch);

/// The exit code. A process that will not end is killed, and the test fails.
int AwaitExit(Process& process);

} // namespace kalvero
