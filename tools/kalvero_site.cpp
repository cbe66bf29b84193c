// kalvero-site: makes a site, the directory in which one Kalvero works.

#include "platform/db/open_database.h"
#include "platform/os/drives.h"
#include "platform/os/kalvero_ini.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/system.h"
#include "sample_site.h"
#include "site_files.h"
#include "tools/sample_plant.h"

#include <fmt/core.h>

#include <cstdlib>

namespace kalvero {
namespace {

constexpr std::string_view kUsage = R"(usage: kalvero-site new DIR [--sample]

Makes a site in DIR. In an existing site it renews Kalvero.exe, adds what is missing and changes nothing else.
--sample gives a new site a configuration, documents and a database that show the service at work without any server.
)";

/// By renaming, so that a service that runs from the old copy is not disturbed.
void RenewExecutable(const fs::path& site)
{
    StagedFile executable(site / kExecutable, 0777);
    executable.CopyFrom(GetAppPath() / kExecutable);
    executable.Publish(IfTaken::Replace);
}

/// Only an embedded one. The tables of a SQL Server are its administrator's to create.
void AddDatabase(const fs::path& site, bool sample)
{
    const auto [host, port, baza] = ReadKalveroIni(site).Database;
    const DatabaseLogin login{host, port, baza};
    if (!login.IsEmbedded() || Exists(ResolvePath(baza, site)))
        return;
    const auto xoAdo = OpenDatabase(login, site);
    if (sample)
        AddSamplePlant(*xoAdo);
}

void NewSite(const fs::path& site, bool sample)
{
    fs::create_directories(site);
    for (const auto folder : kSiteFolders)
        fs::create_directory(FindName(site, folder));
    const bool isNew = AddFile(site, kConfigFile, sample ? kSampleConfig : kEmptyConfig, kPrivateMode);
    sample = sample && isNew;
    AddFile(site, kIniFile, sample ? kSampleIni : kDefaultIni, kPrivateMode);
    if (sample)
        AddSampleFiles(site);
    AddDatabase(site, sample);
    RenewExecutable(site);
}

int Main(std::vector<std::string_view> arguments)
{
    const bool sample = std::erase(arguments, "--sample") > 0;
    if (arguments.size() != 2 || arguments[0] != "new" || arguments[1].starts_with('-')) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }
    try {
        NewSite(arguments[1], sample);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "kalvero-site: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace kalvero

int main(int argc, char* argv[])
{
    return kalvero::Main({argv + 1, argv + argc});
}
