#include "platform/os/outside_names.h"

#include "platform/os/encoding.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kalvero {
namespace {

/// With the folders of a site, and with whatever begins like one of its hidden folders.
constexpr std::string_view kOwnNames[] = {
    kConfigXml,      kHostXml,    kServiceBat, kHaltFile, kProbeFile, kStopMonFile, kStopKvrFile,
    kSuperAdminFile, kClientFile, "PRGPROD",   kMailLog,  kSpamLog,   kFtpLog,      kSqlLog,
};

/// Own with any extension, and with none.
constexpr std::string_view kOwnStems[] = {"Kalvero", "DbUtil"};

constexpr std::string_view kNoName = "unnamed.bin";

std::string_view WithoutPath(std::string_view name)
{
    if (const auto last = name.find_last_of("/\\"); last != name.npos)
        name.remove_prefix(last + 1);
    while (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name.remove_prefix(2);
    return name;
}

bool IsUnfit(char byte)
{
    return byte != '\t' && std::iscntrl(static_cast<unsigned char>(byte));
}

} // namespace

bool IsPlainName(std::string_view name)
{
    return PlainName(name) == name;
}

std::string PlainName(std::string_view name)
{
    std::string plain(WithoutPath(name));
    if (plain.empty() || plain == "." || plain == "..")
        return std::string(kNoName);
    std::ranges::replace_if(plain, IsUnfit, '_');
    const auto dot = std::min(plain.rfind('.'), plain.size());
    return FittedName(plain.substr(0, dot), plain.substr(dot));
}

std::string FittedName(std::string_view base, std::string_view ending)
{
    // What follows a dot may be long too. It then leaves some room for the base.
    constexpr size_t kBaseAtLeast = 64;

    ending = WholeCharacters(ending, NAME_MAX - std::min(base.size(), kBaseAtLeast));
    return std::string(WholeCharacters(base, NAME_MAX - ending.size())).append(ending);
}

bool IsOwnName(std::string_view name, const std::vector<std::string>& configuredNames)
{
    return IsAmongIgnoringCase(name, kOwnNames) || IsAmongIgnoringCase(name, kSiteFolders) ||
           IsAmongIgnoringCase(name, configuredNames) ||
           IsAmongIgnoringCase(name.substr(0, name.find('.')), kOwnStems) || StartsIgnoringCase(name, kStagingPrefix) ||
           StartsIgnoringCase(name, kUnpackedPrefix);
}

TakenNames::TakenNames(fs::path directory, std::vector<std::string> configuredNames)
    : directory_(std::move(directory)), configuredNames_(std::move(configuredNames)), listing_(directory_)
{
}

bool TakenNames::Has(std::string_view name) const
{
    return listing_.Find(name) || IsOwn(name);
}

bool TakenNames::Claim(const fs::path& file, std::string_view name)
{
    // The rename also notices a file that came after the listing.
    const bool claimed = !Has(name) && RenameToNew(file, directory_ / name);
    listing_.Add(name);
    return claimed;
}

} // namespace kalvero
