#include "platform/os/service_controller.h"

#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/staged_file.h"
#include "platform/os/system.h"

#include <fmt/format.h>

#include <csignal>

namespace kalvero {
namespace {

constexpr std::string_view kRegistrationExtension = ".registration";

/// How long a service may take to start, to take a stop request, or to end once it has stopped waiting.
constexpr Duration kAnswerLimit = 30s;

} // namespace

ServiceController::ServiceController(fs::path stateDirectory, std::string name, Clock& clock)
    : directory_(std::move(stateDirectory)), name_(std::move(name)), clock_(clock)
{
}

void ServiceController::Install(const ServiceRegistration& registration) const
{
    SectionFile content;
    auto& lines = content["Service"].lines;
    lines = {KeyLine("DisplayName", registration.displayName),
             KeyLine("Program", registration.command.program.string())};
    for (const auto& argument : registration.command.arguments)
        lines.push_back(KeyLine("Argument", argument));

    fs::create_directories(directory_);
    StagedFile file(RegistrationFile());
    file.Write(content.ToBytes());
    if (!file.Publish(IfTaken::Keep))
        throw std::runtime_error("the service is already installed");
}

void ServiceController::Uninstall() const
{
    RequireRegistration();
    RequireStopped();
    fs::remove(RegistrationFile());
}

void ServiceController::Start() const
{
    const auto command = RequireRegistration().command;
    RequireStopped();

    Process process(command, command.program.parent_path());
    if (!clock_.WaitUntil([&] { return State() == ServiceState::Running || process.ExitCode(); }, kAnswerLimit))
        throw std::runtime_error("the service did not start in time");
    if (const auto exitCode = process.ExitCode())
        throw std::runtime_error(
            fmt::format("the service ended while starting (exit code {}); see its log", *exitCode));
}

void ServiceController::Stop() const
{
    RequireRegistration();
    const auto holder = ReadServiceLock(LockFile());
    if (holder.state == ServiceState::Stopped)
        throw std::runtime_error("the service is not running");
    // The kernel gives no id for a holder in another container, and kill(0) would hit our own process group.
    if (holder.process <= 0)
        throw std::runtime_error("the service runs out of this process's reach");
    if (kill(holder.process, SIGTERM) != 0 && errno != ESRCH)
        throw std::system_error(errno, std::generic_category(), "cannot stop the service");

    // Without this wait, a start that follows at once would still see a running service.
    const auto taken = [&] {
        const auto now = ReadServiceLock(LockFile());
        return now.process != holder.process || now.state == ServiceState::StopPending;
    };
    if (!clock_.WaitUntil(taken, kAnswerLimit))
        throw std::runtime_error("the service did not answer the stop request");
}

std::optional<ServiceStatus> ServiceController::GetUpdatedControl() const
{
    const auto registration = FindRegistration();
    if (!registration)
        return std::nullopt;
    const auto& [program, arguments] = registration->command;
    const auto state = State();
    return ServiceStatus{
        .serviceType = "SERVICE_OWN_PROCESS",
        .currentState = state,
        .controlsAccepted = state == ServiceState::Running ? "SERVICE_ACCEPT_STOP" : "",
        .startType = "SERVICE_DEMAND_START",
        .errorControl = "SERVICE_ERROR_NORMAL",
        .pathName = fmt::format("{} {}", program.string(), fmt::join(arguments, " ")),
        .startName = UserName(),
        .displayName = registration->displayName,
        .directory = program.parent_path(),
    };
}

std::vector<std::string> ServiceController::InstalledServices() const
{
    std::vector<std::string> names;
    for (const fs::path file : ListFiles(directory_)) {
        if (file.extension() == kRegistrationExtension)
            names.push_back(file.stem());
    }
    return names;
}

fs::path ServiceController::LockFile() const
{
    return directory_ / (name_ + ".lock");
}

fs::path ServiceController::RegistrationFile() const
{
    return (directory_ / name_).concat(kRegistrationExtension);
}

std::optional<ServiceRegistration> ServiceController::FindRegistration() const
{
    if (!fs::exists(RegistrationFile()))
        return std::nullopt;
    const auto lines = SectionFile::Parse(ReadFile(RegistrationFile())).GetSection("Service");
    return ServiceRegistration{LastValueOf(lines, "DisplayName").value_or(""),
                               {LastValueOf(lines, "Program").value_or(""), ValuesOf(lines, "Argument")}};
}

ServiceRegistration ServiceController::RequireRegistration() const
{
    const auto registration = FindRegistration();
    if (!registration)
        throw std::runtime_error("the service is not installed");
    return *registration;
}

ServiceState ServiceController::State() const
{
    return ReadServiceLock(LockFile()).state;
}

void ServiceController::RequireStopped() const
{
    if (!clock_.WaitUntil([&] { return State() != ServiceState::StopPending; }, kStopLimit + kAnswerLimit))
        throw std::runtime_error("the service is still stopping");
    if (State() != ServiceState::Stopped)
        throw std::runtime_error("the service is running");
}

} // namespace kalvero
