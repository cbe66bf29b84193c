// Running real programs from a test.

#include "support/programs.h"

#include "support/site_fixture.h"

#include <csignal>

namespace kalvero {

Outcome RunToEnd(const Command& command, const fs::path& workingDirectory, const fs::path& scratch)
{
    Command capture{"/bin/sh", {"-c", R"(exec "$@" >"$0/output" 2>"$0/errors")", scratch, command.program}};
    capture.arguments.insert(capture.arguments.end(), command.arguments.begin(), command.arguments.end());
    Process process(capture, workingDirectory);
    return {AwaitExit(process), ReadFile(scratch / "output"), ReadFile(scratch / "errors")};
}

int AwaitExit(Process& process)
{
    if (!Eventually([&] { return process.ExitCode().has_value(); })) {
        ADD_FAILURE() << "the process did not end";
        kill(process.Id(), SIGKILL);
    }
    return process.ExitCode().value_or(-1);
}

} // namespace kalvero
