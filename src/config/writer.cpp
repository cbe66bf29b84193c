#include "config/writer.h"

#include "config/keys.h"
#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace kalvero {
namespace {

constexpr std::string_view kStandardSections[] = {"Host", "Def",   "Param", "Action", "Mail",
                                                  "Rule", "Forum", "Crm",   "Tolmera"};

/// Reads the stored file, lets `edit` change it in memory, and puts the result in its place.
template <typename Edit>
void Rewrite(const fs::path& cPatch, Edit edit)
{
    const auto found = FindName(cPatch, kConfigFile);
    const bool stored = Exists(found);
    // Where the name is a link, the file behind it is the one to replace.
    const auto path = stored ? fs::canonical(found) : found;
    // A rename would get past a write protection.
    if (stored && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        ThrowFileError("write", path);

    auto content = SectionFile::Parse(stored ? ReadFile(path) : "");
    edit(content);

    StagedFile file(path, kPrivateMode);
    if (stored)
        file.KeepTargetAccess();
    file.Write(content.ToBytes());
    file.Publish(IfTaken::Replace);
}

/// Gives `cSection` its new lines and puts it first, then the standard sections, then the others as they were stored.
void WriteSection(SectionFile& file, std::string_view cSection, std::vector<std::string> cData)
{
    file[cSection].lines = std::move(cData);

    SectionFile ordered;
    ordered[cSection];
    for (const auto name : kStandardSections)
        ordered[name];
    for (auto& section : file.sections)
        ordered[section.name].lines = std::move(section.lines);
    file.sections = std::move(ordered.sections);
}

/// Whether the reader takes a profile from the front of the action, as in "(name)action".
bool ReadsAsProfile(std::string_view action)
{
    const auto prefix = SplitAtFirst(action, ")");
    return prefix && prefix->before.starts_with('(');
}

/// A dialog does not show comments, so it must not lose them.
std::vector<std::string> CommentsOf(const Section& section)
{
    std::vector<std::string> comments;
    std::ranges::copy_if(section.lines, std::back_inserter(comments), IsComment);
    return comments;
}

std::vector<std::string> DefLines(const Section& stored, const std::vector<Definition>& oKonfig)
{
    auto lines = CommentsOf(stored);
    for (const auto& row : oKonfig) {
        // Without a profile, an action that begins like one keeps a blank in front, which stops the reader.
        const auto action = Trim(row.Akcja);
        const auto prefix = row.Profil               ? fmt::format("({})", *row.Profil)
                            : ReadsAsProfile(action) ? std::string(" ")
                                                     : std::string();
        lines.push_back(KeyLine("Def", fmt::format("{};{}{}", Trim(row.Maska), prefix, action)));
    }
    return lines;
}

/// An edited key comes first, in one line. One that was not edited keeps its lines where they are, and stays absent
/// when it was: DirCmd and PlikIni are also free parameters, of which the first of a name counts.
std::vector<std::string> ParamLines(const Section& stored, const Globals& globals)
{
    std::vector<std::string_view> edited;
    std::vector<std::string> lines;
    for (const auto& key : kGlobalKeys) {
        if (LastValueOf(stored.lines, key.name).value_or("") != globals.*key.field) {
            edited.push_back(key.name);
            lines.push_back(KeyLine(key.name, globals.*key.field));
        }
    }
    for (const auto& line : stored.lines) {
        if (std::ranges::none_of(edited, [&](const auto name) { return ValueOf(line, name).has_value(); }))
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> HostLines(const Section& stored, const std::vector<HostRecord>& oHosts)
{
    auto lines = CommentsOf(stored);
    for (const auto& row : oHosts)
        lines.push_back(KeyLine("Host", fmt::format("{};{};{}", Trim(row.Name), Trim(row.Host), Trim(row.Mail))));
    return lines;
}

} // namespace

void WriteDefSec(const fs::path& cPatch, const std::vector<Definition>& oKonfig, const Globals& globals)
{
    Rewrite(cPatch, [&](SectionFile& file) {
        WriteSection(file, "Def", DefLines(file["Def"], oKonfig));
        WriteSection(file, "Param", ParamLines(file["Param"], globals));
    });
}

void WriteHostSec(const fs::path& cPatch, const std::vector<HostRecord>& oHosts)
{
    Rewrite(cPatch, [&](SectionFile& file) { WriteSection(file, "Host", HostLines(file["Host"], oHosts)); });
}

} // namespace kalvero
