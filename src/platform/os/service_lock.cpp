#include "platform/os/service_lock.h"

#include <algorithm>
#include <fcntl.h>

namespace kalvero {
namespace {

flock RangeOf(ServiceState state)
{
    return {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = static_cast<off_t>(state)};
}

} // namespace

std::string_view StateName(ServiceState state)
{
    constexpr std::string_view kNames[] = {"SERVICE_STOPPED", "SERVICE_START_PENDING", "SERVICE_RUNNING",
                                           "SERVICE_STOP_PENDING"};
    return kNames[static_cast<int>(state)];
}

LockHolder ReadServiceLock(const fs::path& file)
{
    if (!fs::exists(file))
        return {};
    auto range = RangeOf(ServiceState::StopPending);
    if (fcntl(File(file, O_RDONLY).Descriptor(), F_GETLK, &range) != 0)
        ThrowFileError("examine the lock", file);
    if (range.l_type == F_UNLCK)
        return {};
    const auto length = std::min(range.l_len, static_cast<off_t>(ServiceState::StopPending));
    return {static_cast<ServiceState>(length), range.l_pid};
}

ServiceLock::ServiceLock(const fs::path& file) : file_(file, O_RDWR | O_CREAT)
{
    const auto range = RangeOf(ServiceState::StartPending);
    if (fcntl(file_.Descriptor(), F_SETLK, &range) == 0)
        return;
    if (errno == EAGAIN || errno == EACCES)
        throw std::runtime_error("the service is already running");
    ThrowFileError("lock", file);
}

void ServiceLock::Report(ServiceState state)
{
    // Cannot meet a rival: every lock starts at the byte that we hold.
    const auto range = RangeOf(state);
    fcntl(file_.Descriptor(), F_SETLK, &range);
}

} // namespace kalvero
