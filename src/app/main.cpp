// The entry of Kalvero.exe. Its first argument chooses one of three roads: the service, a delay, or the desktop.

#include "app/command_line.h"
#include "app/desktop_wiring.h"
#include "app/service_wiring.h"
#include "desktop/program_start.h"
#include "desktop/station.h"
#include "platform/erp/windows/std_main.h"
#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/os/system.h"
#include "platform/os/text.h"
#include "service/commands.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kalvero {
namespace {

int ServiceRoad(std::string_view cCmd, PublicVariables& publics, Clock& clock)
{
    SetSrvPatch(GetAppPath());
    const auto makeJobs = [&](const Configuration& config) {
        return BuiltInJobs(config, GetSrvPatch(), publics, clock);
    };
    const auto result = Service(cCmd, clock, makeJobs);
    for (const auto& line : result.lines)
        fmt::print(result.ok ? stdout : stderr, "{}\n", line);
    return result.ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

int DelayRoad(std::string_view cSeconds, Clock& clock)
{
    // Long enough for anyone, and short enough not to overflow the clock.
    constexpr double kLongest = 1e9;

    const auto seconds = LeadingNumber(cSeconds);
    SaveLogSys(fmt::format("Wywolanie opoznienia : {} sekund/y/", seconds));
    const std::chrono::duration<double> length(std::clamp(seconds, 0.0, kLongest));
    clock.Pause(std::chrono::round<Duration>(length), {});
    return EXIT_SUCCESS;
}

int DesktopRoad(const CommandLine& commandLine, PublicVariables& publics, Clock& clock)
{
    const Gui gui;
    TrayIcon tray(publics);
    tray.ShowTrayIco();
    const auto start = [&](Session& session) {
        const DesktopWiring wiring(publics, session, clock, tray);
        return ProgramStart(commandLine.cParam, wiring.Wired());
    };
    const auto mode = commandLine.AsksForLogin()         ? LoginMode::Ask
                      : IsAutoExport(commandLine.cParam) ? LoginMode::Unattended
                                                         : LoginMode::Given;
    return StdMain(start, {commandLine.cIni, commandLine.cUser, commandLine.cPass}, mode, clock);
}

int Main(const CommandLine& commandLine)
{
    PublicVariables publics;
    SystemClock clock;
    switch (commandLine.ChosenRoad()) {
    case Road::Service:
        return ServiceRoad(commandLine.cIni, publics, clock);
    case Road::Delay:
        return DelayRoad(commandLine.cIni, clock);
    case Road::Desktop:
        break;
    }
    return DesktopRoad(commandLine, publics, clock);
}

} // namespace
} // namespace kalvero

int main(int argc, char* argv[])
{
    const auto commandLine = kalvero::CommandLine::Parse({argv + 1, argv + argc});
    // Every user of the machine can list a process's arguments, and the fourth is a password.
    if (argc > 4)
        std::memset(argv[4], 0, std::strlen(argv[4]));
    return kalvero::Main(commandLine);
}
