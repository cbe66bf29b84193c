#include "platform/os/process.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kalvero {
namespace {

struct SpawnSettings {
    explicit SpawnSettings(const fs::path& workingDirectory)
    {
        posix_spawn_file_actions_init(&files);
        for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&files, standard, "/dev/null", O_RDWR, 0);
        posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
        posix_spawn_file_actions_addchdir_np(&files, workingDirectory.c_str());

        // Signals that we block or ignore would stay so in the child.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }

    posix_spawn_file_actions_t files{};
    posix_spawnattr_t attributes{};
};

} // namespace

std::vector<std::string> SplitArguments(std::string_view text)
{
    std::vector<std::string> arguments;
    bool inArgument = false;
    bool quoted = false;
    for (const char letter : text) {
        const bool separates = !quoted && (letter == ' ' || letter == '\t');
        if (!separates && !inArgument)
            arguments.emplace_back();
        inArgument = !separates;
        if (letter == '"')
            quoted = !quoted;
        else if (inArgument)
            arguments.back() += letter;
    }
    return arguments;
}

Process::Process(const Command& command, const fs::path& workingDirectory)
{
    auto program = command.program.string();
    auto arguments = command.arguments;
    std::vector<char*> argv{program.data()};
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnSettings settings(workingDirectory);
    errno = posix_spawnp(&id_, argv[0], &settings.files, &settings.attributes, argv.data(), environ);
    if (errno != 0)
        ThrowFileError("start", command.program);
}

Process::~Process()
{
    // Somebody must collect the exit status, or the child lingers as a zombie for as long as we run.
    if (!ExitCode())
        std::thread([id = id_] { waitpid(id, nullptr, 0); }).detach();
}

std::optional<int> Process::ExitCode()
{
    int status = 0;
    if (!exitCode_ && waitpid(id_, &status, WNOHANG) != 0)
        exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return exitCode_;
}

} // namespace kalvero
