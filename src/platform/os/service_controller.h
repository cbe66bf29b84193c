// Installs, starts and stops a service without an init system. A service is a registration file and a lock file in
// a state directory. Every operation that fails throws its reason.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "platform/os/service_lock.h"

namespace kalvero {

/// How long a stopping service waits for work under way.
inline constexpr Duration kStopLimit = 500s;

struct ServiceRegistration {
    std::string displayName;
    Command command;
};

struct ServiceStatus {
    std::string serviceType;
    ServiceState currentState;
    std::string controlsAccepted;
    std::string startType;
    std::string errorControl;
    /// The registered command line.
    std::string pathName;
    /// The account that runs it.
    std::string startName;
    std::string displayName;
    /// The directory of the registered program.
    fs::path directory;
};

class ServiceController {
public:
    ServiceController(fs::path stateDirectory, std::string name, Clock& clock);

    void Install(const ServiceRegistration& registration) const;

    /// Waits for a service that is stopping, and refuses one that runs: nothing could stop it afterwards.
    void Uninstall() const;

    /// Waits for a service that is stopping, launches the registered command, and returns when the service runs.
    void Start() const;

    /// Returns when the service has taken the request, which is before it has ended.
    void Stop() const;

    /// Nothing when the service is not installed.
    std::optional<ServiceStatus> GetUpdatedControl() const;

    /// The names of all services in the state directory.
    std::vector<std::string> InstalledServices() const;

    fs::path LockFile() const;

private:
    fs::path RegistrationFile() const;
    std::optional<ServiceRegistration> FindRegistration() const;
    ServiceRegistration RequireRegistration() const;
    ServiceState State() const;
    void RequireStopped() const;

    fs::path directory_;
    std::string name_;
    Clock& clock_;
};

} // namespace kalvero
