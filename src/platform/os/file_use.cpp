#include "platform/os/file_use.h"

#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace kalvero {
namespace {

/// What `test` says of the opened file; nothing when it cannot be opened.
std::optional<bool> Probe(const fs::path& path, const std::function<std::optional<bool>(int descriptor)>& test)
{
    try {
        return test(File(path, O_RDONLY).Descriptor());
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

bool HasLock(int descriptor)
{
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    if (fcntl(descriptor, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK)
        return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    flock(descriptor, LOCK_UN);
    return false;
}

bool IsOnShare(int descriptor)
{
    constexpr uint32_t kShares[] = {NFS_SUPER_MAGIC, CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC};

    struct statfs system {};
    return fstatfs(descriptor, &system) != 0 || std::ranges::count(kShares, static_cast<uint32_t>(system.f_type)) > 0;
}

/// A read lease is refused while the file is open for writing. But only its owner may ask, or who has CAP_LEASE; and a
/// share refuses leases for other reasons too.
std::optional<bool> HasWriter(int descriptor)
{
    // A writer that comes while we have the lease raises a signal. Unlike the default one, this does nothing.
    if (IsOnShare(descriptor) || fcntl(descriptor, F_SETSIG, SIGURG) != 0)
        return std::nullopt;
    if (fcntl(descriptor, F_SETLEASE, F_RDLCK) != 0)
        return errno == EAGAIN ? std::optional(true) : std::nullopt;
    fcntl(descriptor, F_SETLEASE, F_UNLCK);
    return false;
}

bool WasJustWritten(const fs::path& path)
{
    // Either way, so that a server whose clock is far ahead does not keep its files waiting.
    return std::chrono::abs(fs::file_time_type::clock::now() - fs::last_write_time(path)) < std::chrono::seconds(10);
}

std::string SettledStamp(const fs::path& path)
{
    const auto hasWriter = Probe(path, HasWriter);
    if (hasWriter.value_or(false))
        throw std::runtime_error(path.string() + " is still being written");
    if (!hasWriter.has_value() && WasJustWritten(path))
        throw std::runtime_error(path.string() + " was written a moment ago, and may not be complete");
    return StampOf(path);
}

} // namespace

bool IsLocked(const fs::path& path)
{
    return Probe(path, HasLock).value_or(false);
}

std::string StampOf(const fs::path& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        ThrowFileError("examine", path);
    return fmt::format("{}-{}-{}.{}", status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

SettledFile::SettledFile(fs::path path) : path_(std::move(path)), stamp_(SettledStamp(path_)) {}

void SettledFile::RequireUnchanged() const
{
    if (SettledStamp(path_) != stamp_)
        throw std::runtime_error(path_.string() + " has changed in the meantime");
}

void SettledFile::Erase() const
{
    RequireUnchanged();
    if (!kalvero::Erase(path_))
        ThrowFileError("erase", path_);
}

} // namespace kalvero
