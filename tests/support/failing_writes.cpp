// Preloaded into a program, fails one of the calls that write, sync or rename under a folder, as a full or broken disk
// would. The environment says which:
//   KALVERO_FAIL_UNDER  the folder, an absolute path without a final slash
//   KALVERO_FAIL_AT     the number of the call that fails, from 1; 0 fails none
//   KALVERO_FAIL_ERRNO  the error that it returns
//   KALVERO_FAIL_TALLY  a file of 4 bytes, shared by all processes, that counts the calls
// Nothing is counted outside the folder, nor on sockets and pipes.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

struct Settings {
    std::string_view under;
    long failAt = 0;
    int error = EIO;
    int* tally = nullptr;
};

const Settings& Read()
{
    static const Settings settings = [] {
        Settings read;
        if (const char* under = getenv("KALVERO_FAIL_UNDER"))
            read.under = under;
        if (const char* at = getenv("KALVERO_FAIL_AT"))
            read.failAt = strtol(at, nullptr, 10);
        if (const char* error = getenv("KALVERO_FAIL_ERRNO"))
            read.error = static_cast<int>(strtol(error, nullptr, 10));
        if (const char* tally = getenv("KALVERO_FAIL_TALLY")) {
            const int file = open(tally, O_RDWR | O_CLOEXEC);
            if (file >= 0) {
                void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
                if (shared != MAP_FAILED)
                    read.tally = static_cast<int*>(shared);
                close(file);
            }
        }
        return read;
    }();
    return settings;
}

bool IsUnder(std::string_view path)
{
    const auto under = Read().under;
    return !under.empty() && path.starts_with(under) && (path.size() == under.size() || path[under.size()] == '/');
}

bool PathIsUnder(int directory, const char* path)
{
    if (!path)
        return false;
    if (path[0] == '/')
        return IsUnder(path);
    char base[PATH_MAX];
    if (directory == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return false;
    } else {
        char entry[64];
        snprintf(entry, sizeof entry, "/proc/self/fd/%d", directory);
        const auto length = readlink(entry, base, sizeof base - 1);
        if (length < 0)
            return false;
        base[length] = '\0';
    }
    return IsUnder(base);
}

bool DescriptorIsUnder(int descriptor)
{
    char entry[64];
    char target[PATH_MAX];
    snprintf(entry, sizeof entry, "/proc/self/fd/%d", descriptor);
    const auto length = readlink(entry, target, sizeof target - 1);
    return length > 0 && IsUnder({target, static_cast<size_t>(length)});
}

/// Counts a call under the folder, and says whether it is the one that fails.
bool Fails(bool under)
{
    const auto& settings = Read();
    if (!under || !settings.tally)
        return false;
    const int number = std::atomic_ref<int>(*settings.tally).fetch_add(1) + 1;
    if (number != settings.failAt)
        return false;
    errno = settings.error;
    return true;
}

template <typename Function>
Function* Next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size)
{
    static auto* next = Next<decltype(write)>("write");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor, bytes, size);
}

ssize_t writev(int descriptor, const iovec* blocks, int count)
{
    static auto* next = Next<decltype(writev)>("writev");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor, blocks, count);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t offset)
{
    static auto* next = Next<decltype(pwrite)>("pwrite");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor, bytes, size, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset)
{
    static auto* next = Next<decltype(pwrite64)>("pwrite64");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor, bytes, size, offset);
}

int fsync(int descriptor)
{
    static auto* next = Next<decltype(fsync)>("fsync");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor);
}

int fdatasync(int descriptor)
{
    static auto* next = Next<decltype(fdatasync)>("fdatasync");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor);
}

int syncfs(int descriptor)
{
    static auto* next = Next<decltype(syncfs)>("syncfs");
    return Fails(DescriptorIsUnder(descriptor)) ? -1 : next(descriptor);
}

int rename(const char* from, const char* to)
{
    static auto* next = Next<decltype(rename)>("rename");
    return Fails(PathIsUnder(AT_FDCWD, from) || PathIsUnder(AT_FDCWD, to)) ? -1 : next(from, to);
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to)
{
    static auto* next = Next<decltype(renameat)>("renameat");
    return Fails(PathIsUnder(fromDirectory, from) || PathIsUnder(toDirectory, to))
               ? -1
               : next(fromDirectory, from, toDirectory, to);
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags)
{
    static auto* next = Next<decltype(renameat2)>("renameat2");
    return Fails(PathIsUnder(fromDirectory, from) || PathIsUnder(toDirectory, to))
               ? -1
               : next(fromDirectory, from, toDirectory, to, flags);
}

int link(const char* from, const char* to)
{
    static auto* next = Next<decltype(link)>("link");
    return Fails(PathIsUnder(AT_FDCWD, to)) ? -1 : next(from, to);
}

} // extern "C"
