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

/// What `test` says of the opened file; false when it cannot be opened.
bool Probe(const fs::path& path, bool (*test)(int descriptor))
{
    try {
        return test(File(path, O_RDONLY).Descriptor());
    } catch (const std::system_error&) {
        return false;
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

/// A read lease is refused while the file is open for writing. Only its owner may ask, or who has CAP_LEASE; and a
/// share refuses leases for other reasons too.
bool HasWriter(int descriptor)
{
    // A writer that comes while we have the lease raises a signal. Unlike the default one, this does nothing.
    if (IsOnShare(descriptor) || fcntl(descriptor, F_SETSIG, SIGURG) != 0)
        return false;
    if (fcntl(descriptor, F_SETLEASE, F_RDLCK) != 0)
        return errno == EAGAIN;
    fcntl(descriptor, F_SETLEASE, F_UNLCK);
    return false;
}

std::string SettledStamp(const fs::path& path)
{
    if (Probe(path, HasWriter))
        throw std::runtime_error(path.string() + " is still being written");
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        ThrowFileError("examine", path);
    return fmt::format("{}-{}-{}.{}", status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

} // namespace

bool IsLocked(const fs::path& path)
{
    return Probe(path, HasLock);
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
