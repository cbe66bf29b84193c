#include "mail/command_utility.h"

#include "platform/os/drives.h"
#include "platform/os/file_use.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

constexpr Duration kPoll = 5s;
constexpr int kPollsBetweenWarnings = 101;

std::string TemplateOf(const Definition& definition)
{
    return "SRV " + ReplaceAll(definition.Akcja, ",", " ");
}

/// The template is split before the file is put in, so that nothing in the file's name can split it.
std::vector<std::string> Arguments(const Definition& definition, const std::string& cFile)
{
    auto arguments = SplitArguments(TemplateOf(definition));
    for (auto& argument : arguments)
        argument = ReplaceAll(argument, "%1", cFile);
    if (const auto cPlikIni = ReplaceAll(definition.PlikIni, "\"", ""); !cPlikIni.empty())
        arguments.push_back(cPlikIni);
    return arguments;
}

std::string RunLine(const Definition& definition, const std::string& cFile)
{
    const auto parameters = ReplaceAll(TemplateOf(definition), "%1", Contains(cFile, " ") ? '"' + cFile + '"' : cFile);
    return fmt::format("Run:{}{} {} {}", definition.Katalog, kUtility, parameters, definition.PlikIni);
}

class UtilityRun {
public:
    UtilityRun(const MailSettings& settings, Clock& clock) : settings_(settings), clock_(clock) {}

    void Start(const Definition& definition, const fs::path& cFile)
    {
        LogInBoth(RunLine(definition, cFile));
        try {
            directory_ = fs::absolute(ResolvePath(definition.Katalog, settings_.cPatch));
            process_.emplace(Command{FindName(*directory_, kUtility), Arguments(definition, cFile)}, *directory_);
        } catch (const std::system_error& error) {
            LogInBoth(fmt::format("DbUtil not started : {}", error.what()));
        }
    }

    void AwaitEnd()
    {
        Log("Wait for finish");
        clock_.Pause(kPoll, {});
        for (int polls = 0; HasMarker();) {
            clock_.Pause(kPoll, {});
            Log(fmt::format("sleep : {}", polls));
            polls = (polls + 1) % kPollsBetweenWarnings;
            if (polls == 0)
                LogInBoth("Wait for DbUtil Exit....");
            if (!IsMarkerHeld())
                Erase(Marker());
        }
        Log("DbUtil : End");
        Log(" ");
    }

private:
    fs::path Marker() const { return FindName(*directory_, kUtilityMarker); }

    bool HasMarker() const
    {
        std::error_code ignored;
        return directory_ && fs::is_regular_file(Marker(), ignored);
    }

    /// A utility that hands its work to another process keeps us waiting by a lock.
    bool IsMarkerHeld() { return (process_ && !process_->ExitCode()) || IsLocked(Marker()); }

    void Log(std::string_view cText) const { SaveLogSys(cText, settings_.cPatch / kUtilityLog); }

    void LogInBoth(std::string_view cText) const
    {
        settings_.Log(cText);
        Log(cText);
    }

    const MailSettings& settings_;
    Clock& clock_;
    /// Nothing when its drive is not mapped.
    std::optional<fs::path> directory_;
    std::optional<Process> process_;
};

} // namespace

void RunUtility(const Definition& definition, const fs::path& cFile, const MailSettings& settings, Clock& clock)
{
    UtilityRun run(settings, clock);
    run.Start(definition, cFile);
    run.AwaitEnd();
}

} // namespace kalvero
