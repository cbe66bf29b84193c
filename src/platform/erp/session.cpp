#include "platform/erp/session.h"

#include "platform/erp/users.h"
#include "platform/os/drives.h"
#include "platform/os/site.h"
#include "platform/os/system.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

KalveroIni ReadConfiguration(const std::string& cIni)
{
    try {
        const auto cFile = ResolvePath(cIni, GetSrvPatch());
        // Only the usual one is optional.
        if (EqualsIgnoringCase(cIni, kIniFile) && !Exists(cFile))
            return ReadKalveroIni(GetSrvPatch());
        return ReadKalveroIni(GetSrvPatch(), cFile);
    } catch (const std::system_error& error) {
        throw std::runtime_error(fmt::format("Nie można odczytać konfiguracji {}.\n{}", cIni, error.what()));
    }
}

DatabaseLogin LoginFor(const SiteDatabase& database, const Credentials& credentials)
{
    DatabaseLogin login{database.Host, database.Port, database.Baza};
    if (login.IsEmbedded())
        return login;
    return {database.Host, database.Port, database.Baza, Trim(credentials.cUser), credentials.cPass, NetName()};
}

} // namespace

std::unique_ptr<AdoDb> Session::ConnectSql(std::string_view cTag) const
{
    try {
        return OpenDatabase(login, GetSrvPatch());
    } catch (const DatabaseError& error) {
        throw DatabaseError(fmt::format("cannot open the connection {}: {}", cTag, error.what()));
    }
}

Session LogIn(const Credentials& credentials, const Clock& clock)
{
    // Without a name, the driver would log in as whoever runs the program.
    if (IsBlank(credentials.cUser))
        throw std::runtime_error("Nie podano nazwy użytkownika.");

    const auto cIni = IsBlank(credentials.cIni) ? std::string(kIniFile) : Trim(credentials.cIni);
    const auto ini = ReadConfiguration(cIni);
    SetMountRoot(ini.MountRoot);
    const auto login = LoginFor(ini.Database, credentials);
    try {
        // Opening would make a new, empty one, and the user would be told that the password is wrong.
        if (login.IsEmbedded() && !Exists(ResolvePath(login.Baza, GetSrvPatch())))
            throw DatabaseError("the file does not exist: kalvero-site new makes it");
        auto xoAdo = OpenDatabase(login, GetSrvPatch());
        const auto xUser = login.IsEmbedded() ? FindUser(*xoAdo, credentials.cUser, credentials.cPass) : login.User;
        if (!xUser)
            throw std::runtime_error("Nieprawidłowa nazwa użytkownika lub hasło.");
        return {cIni, ini, login, std::move(xoAdo), *xUser, Day(std::chrono::floor<std::chrono::days>(clock.Now()))};
    } catch (const DatabaseError& error) {
        throw std::runtime_error(
            fmt::format("Nie można połączyć się z bazą danych {} ({}).\n{}", login.Baza, login.Host, error.what()));
    }
}

} // namespace kalvero
