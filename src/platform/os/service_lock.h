// How a service shows its state to other processes: as the length of a lock on a file. The kernel tells anyone who
// asks both that length and the holder, and drops the lock with the process, so the state is never stale.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

/// In the order of a service's life. Each value is the length of its lock.
enum class ServiceState { Stopped, StartPending, Running, StopPending };

/// "SERVICE_RUNNING" and so on.
std::string_view StateName(ServiceState state);

struct LockHolder {
    ServiceState state = ServiceState::Stopped;
    pid_t process = 0;
};

/// Must not be called by the holder: closing any descriptor of the file would release its lock.
LockHolder ReadServiceLock(const fs::path& file);

class ServiceLock {
public:
    /// Reports StartPending. Throws when another process holds the lock.
    explicit ServiceLock(const fs::path& file);

    /// The lock only grows, so a state earlier than one already reported changes nothing.
    void Report(ServiceState state);

private:
    File file_;
};

} // namespace kalvero
