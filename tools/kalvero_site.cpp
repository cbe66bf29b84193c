// kalvero-site: makes a site, the directory in which one Kalvero works, and its users.

#include "platform/db/embedded_db.h"
#include "platform/db/open_database.h"
#include "platform/erp/users.h"
#include "platform/os/drives.h"
#include "platform/os/kalvero_ini.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/system.h"
#include "platform/os/text.h"
#include "sample_site.h"
#include "site_files.h"
#include "tools/sample_plant.h"
#include "tools/site_templates.h"

#include <fmt/core.h>

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace kalvero {
namespace {

constexpr std::string_view kUsage = R"(usage: kalvero-site new DIR [--sample]
       kalvero-site user DIR NAME

new makes a site in DIR. In an existing site it renews Kalvero.exe, adds what is missing and changes nothing else.
--sample gives a new site a configuration, documents and a database that show the service at work without any server.

user lets NAME log in to the site's embedded database and see every warehouse. The password comes from standard input.
)";

/// By renaming, so that a service that runs from the old copy is not disturbed.
void RenewExecutable(const fs::path& site)
{
    StagedFile executable(site / kExecutable, 0777);
    executable.CopyFrom(GetAppPath() / kExecutable);
    executable.Publish(IfTaken::Replace);
}

DatabaseLogin DatabaseOf(const fs::path& site)
{
    const auto [host, port, baza] = ReadKalveroIni(site).Database;
    return {host, port, baza};
}

/// Only an embedded one. The tables of a SQL Server are its administrator's to create.
void AddDatabase(const fs::path& site, bool sample)
{
    const auto login = DatabaseOf(site);
    if (!login.IsEmbedded())
        return;
    const bool isNew = !Exists(ResolvePath(login.Baza, site));
    const auto xoAdo = OpenDatabase(login, site);
    AddMissingTables(*xoAdo);
    if (sample && isNew)
        AddSamplePlant(*xoAdo);
}

void NewSite(const fs::path& site, bool sample)
{
    fs::create_directories(site);
    for (const auto folder : kSiteFolders)
        fs::create_directory(FindName(site, folder));
    AddSiteTemplates(site);
    const bool isNew = AddFile(site, kConfigFile, sample ? kSampleConfig : kEmptyConfig, kPrivateMode);
    sample = sample && isNew;
    AddFile(site, kIniFile, sample ? kSampleIni : kDefaultIni, kPrivateMode);
    if (sample)
        AddSampleFiles(site);
    AddDatabase(site, sample);
    RenewExecutable(site);
}

std::string ReadPassword()
{
    if (const char* typed = isatty(STDIN_FILENO) ? getpass("Password: ") : nullptr)
        return typed;
    std::string line;
    std::getline(std::cin, line);
    return line.ends_with('\r') ? DropLast(line, 1) : line;
}

void SetSiteUser(const fs::path& site, std::string_view name)
{
    const auto login = DatabaseOf(site);
    if (!login.IsEmbedded())
        throw std::runtime_error("this site uses SQL Server, whose own logins are its users");
    const auto xoAdo = OpenDatabase(login, site);
    // A database of an earlier release has no table of users yet.
    AddMissingTables(*xoAdo);
    SetUser(*xoAdo, name, ReadPassword());
}

int Main(std::vector<std::string_view> arguments)
{
    const bool sample = std::erase(arguments, "--sample") > 0;
    const bool isNew = arguments.size() == 2 && arguments[0] == "new";
    const bool isUser = arguments.size() == 3 && arguments[0] == "user" && !sample;
    if (!(isNew || isUser) || arguments[1].starts_with('-')) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }
    try {
        if (isNew)
            NewSite(arguments[1], sample);
        else
            SetSiteUser(arguments[1], arguments[2]);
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
