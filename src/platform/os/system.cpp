#include "platform/os/system.h"

#include "platform/os/text.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <random>
#include <sys/utsname.h>
#include <unistd.h>

namespace kalvero {
namespace {

/// A field of the user's entry in the password database.
std::optional<std::string> AccountField(char* passwd::*field)
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[16384];
    getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found);
    return found ? std::optional<std::string>(entry.*field) : std::nullopt;
}

std::optional<fs::path> DirectoryInVariable(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? std::optional<fs::path>(value) : std::nullopt;
}

fs::path HomeDirectory()
{
    if (const auto home = DirectoryInVariable("HOME"))
        return *home;
    return AccountField(&passwd::pw_dir).value_or("/");
}

fs::path OwnDirectory(const char* variable, const char* underHome)
{
    const auto base = DirectoryInVariable(variable);
    return (base ? *base : HomeDirectory() / underHome) / "kalvero";
}

} // namespace

OperatingSystem ThisOperatingSystem()
{
    utsname system{};
    uname(&system);
    return {Upper(system.sysname), fmt::format("{} {}", system.sysname, system.release)};
}

fs::path GetAppPath()
{
    return fs::read_symlink("/proc/self/exe").remove_filename();
}

std::string UserName()
{
    return AccountField(&passwd::pw_name).value_or(std::to_string(geteuid()));
}

std::string NetName()
{
    utsname system{};
    uname(&system);
    return system.nodename;
}

std::string GuidGen()
{
    std::random_device random;
    const auto bits = [&](int count) { return random() >> (32 - count); };
    // The fixed bits say that the others are random.
    return fmt::format("{:08X}-{:04X}-4{:03X}-{:04X}-{:04X}{:08X}", bits(32), bits(16), bits(12), 0x8000 | bits(14),
                       bits(16), bits(32));
}

fs::path StateDirectory()
{
    return OwnDirectory("XDG_STATE_HOME", ".local/state");
}

fs::path ConfigDirectory()
{
    return OwnDirectory("XDG_CONFIG_HOME", ".config");
}

void IgnoreBrokenPipes()
{
    static std::once_flag once;
    // Ignoring a signal that exists cannot fail.
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); }); // NOLINT(cert-err33-c)
}

} // namespace kalvero
