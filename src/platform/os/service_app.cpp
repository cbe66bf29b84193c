#include "platform/os/service_app.h"

#include <fcntl.h>

namespace kalvero {
namespace {

/// Blocked signals wait for the listener, in place of killing the process in the middle of its work.
sigset_t BlockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

ServiceApp::ServiceApp(const fs::path& lockFile, const fs::path& site)
    : stopSignals_(BlockStopSignals()), lock_(lockFile), site_(site / ".", O_RDONLY | O_DIRECTORY),
      reportStop_(stopRequest_.get_token(), [this] { lock_.Report(ServiceState::StopPending); })
{
    if (!site_.TryLock())
        throw std::runtime_error("the service is already running in " + site.string());

    signalListener_ = std::jthread([this] {
        int signal = 0;
        sigwait(&stopSignals_, &signal);
        stopRequest_.request_stop();
    });
}

ServiceApp::~ServiceApp()
{
    // Ends the listener when no signal came.
    pthread_kill(signalListener_.native_handle(), SIGINT);
}

} // namespace kalvero
