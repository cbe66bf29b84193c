#include "platform/os/file.h"

#include <fmt/core.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace kalvero {

void ThrowFileError(std::string_view verb, const fs::path& path)
{
    const int error = errno;
    throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", verb, path.string()));
}

// O_NONBLOCK means nothing to a regular file, and keeps a named pipe under a file's name from hanging the thread.
File::File(fs::path path, int flags, mode_t mode)
    : path_(std::move(path)), descriptor_(open(path_.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode))
{
    if (descriptor_ < 0)
        ThrowFileError("open", path_);
}

File::~File()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

std::string_view File::Read(std::span<char> buffer)
{
    const auto count = TEMP_FAILURE_RETRY(read(descriptor_, buffer.data(), buffer.size()));
    if (count < 0)
        ThrowFileError("read", path_);
    return {buffer.data(), static_cast<size_t>(count)};
}

void File::ReadRange(uint64_t begin, uint64_t end, const ByteSink& sink) const
{
    constexpr uint64_t kBlock = 65536;

    std::string buffer(std::min(end - begin, kBlock), '\0');
    while (begin < end) {
        const auto wanted = std::min(end - begin, kBlock);
        const auto count = TEMP_FAILURE_RETRY(pread(descriptor_, buffer.data(), wanted, static_cast<off_t>(begin)));
        if (count == 0)
            errno = ENODATA;
        if (count <= 0)
            ThrowFileError("read", path_);
        sink({buffer.data(), static_cast<size_t>(count)});
        begin += static_cast<uint64_t>(count);
    }
}

void File::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto count = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
        if (count < 0)
            ThrowFileError("write", path_);
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

void File::Truncate(uint64_t size)
{
    const auto end = static_cast<off_t>(size);
    if (ftruncate(descriptor_, end) != 0 || lseek(descriptor_, end, SEEK_SET) != end)
        ThrowFileError("cut", path_);
}

uint64_t File::Size() const
{
    struct stat status {};
    if (fstat(descriptor_, &status) != 0)
        ThrowFileError("examine", path_);
    return static_cast<uint64_t>(status.st_size);
}

void File::Sync()
{
    // EINVAL: the file system has no such operation, as some network ones have none for a directory.
    if (fsync(descriptor_) != 0 && errno != EINVAL)
        ThrowFileError("sync", path_);
}

bool File::TryLock()
{
    return flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void File::Close()
{
    if (close(std::exchange(descriptor_, -1)) != 0)
        ThrowFileError("write", path_);
}

std::unique_ptr<File> OpenPlainFile(const fs::path& path)
{
    auto file = std::make_unique<File>(path, O_RDONLY);
    if (!fs::is_regular_file(path)) {
        errno = EINVAL;
        ThrowFileError("read", path);
    }
    return file;
}

std::string ReadFile(const fs::path& path, size_t limit)
{
    File file(path, O_RDONLY);
    std::string content(std::min<size_t>(fs::file_size(path), limit), '\0');
    size_t filled = 0;
    while (const auto count = file.Read(std::span(content).subspan(filled)).size())
        filled += count;
    content.resize(filled);
    return content;
}

std::optional<std::string> TryReadFile(const fs::path& path, size_t limit)
{
    try {
        return ReadFile(path, limit);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

void CreateEmptyFile(const fs::path& path)
{
    const File file(path, O_WRONLY | O_CREAT | O_TRUNC);
}

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool Erase(const fs::path& path)
{
    return unlink(path.c_str()) == 0;
}

bool RenameToNew(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // NFS lacks the flag, but refuses to link to an existing name just as well.
    if (errno == EINVAL && link(from.c_str(), to.c_str()) == 0) {
        Erase(from);
        return true;
    }
    if (errno != EEXIST)
        ThrowFileError("create", to);
    return false;
}

} // namespace kalvero
