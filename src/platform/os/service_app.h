// The running service's side of service control: it is the only copy, shows its state and hears the stop request.
#pragma once

#include "platform/os/service_lock.h"

#include <csignal>
#include <functional>
#include <stop_token>
#include <thread>

namespace kalvero {

class ServiceApp {
public:
    /// Create it before any thread, for threads inherit how signals are taken. Throws when the service already runs,
    /// whether under this registration (`lockFile`) or, on the same `site`, under another user's.
    ServiceApp(const fs::path& lockFile, const fs::path& site);
    ~ServiceApp();

    void ReportRunning() { lock_.Report(ServiceState::Running); }

    /// Requested by SIGTERM and SIGINT, or by the service itself. From then on the state is StopPending.
    std::stop_source StopRequest() const { return stopRequest_; }

private:
    std::stop_source stopRequest_;
    const sigset_t stopSignals_;
    ServiceLock lock_;
    File site_;
    std::stop_callback<std::function<void()>> reportStop_;
    std::jthread signalListener_;
};

} // namespace kalvero
