#include "platform/db/open_database.h"

#include "platform/db/embedded_db.h"
#include "platform/db/odbc_db.h"
#include "platform/os/drives.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// A value in braces may hold anything but its own end, for which there is no escape. FreeTDS sees that at "};", and
/// the driver manager at any "}", after which it would take what precedes a "=" for a key.
std::string Element(std::string_view key, std::string_view value)
{
    const auto afterBrace = value.substr(std::min(value.find('}'), value.size()));
    if (Contains(afterBrace, "};") || Contains(afterBrace, "=") || value.find('\0') != value.npos)
        throw DatabaseError(fmt::format("the value for {} cannot be passed to the ODBC driver", key));
    return value.empty() ? "" : fmt::format("{}={{{}}};", key, value);
}

std::string ConnectionString(const DatabaseLogin& login)
{
    return Element("Driver", "FreeTDS") + Element("Server", login.Host) +
           Element("Port", login.Port > 0 ? std::to_string(login.Port) : "") + Element("Database", login.Baza) +
           Element("UID", login.User) + Element("PWD", login.Pass) + Element("WSID", login.WorkStation) +
           "TDS_Version=7.4;ClientCharset=UTF-8";
}

fs::path EmbeddedFile(const DatabaseLogin& login, const fs::path& cPatch)
{
    try {
        return ResolvePath(login.Baza, cPatch);
    } catch (const std::system_error& error) {
        throw DatabaseError(error.what());
    }
}

} // namespace

bool DatabaseLogin::IsEmbedded() const
{
    return EqualsIgnoringCase(Host, "embedded");
}

std::unique_ptr<AdoDb> OpenDatabase(const DatabaseLogin& login, const fs::path& cPatch, Duration timeout)
{
    if (IsBlank(login.Host))
        throw DatabaseError("the database has no Host");
    if (login.IsEmbedded())
        return OpenEmbedded(EmbeddedFile(login, cPatch), timeout);

    auto server = OpenOdbc(ConnectionString(login), timeout);
    // Dates in SQL text are ISO, which for a DATETIME a Polish login would read as year, day, month.
    server->Execute("SET DATEFORMAT ymd");
    return server;
}

} // namespace kalvero
