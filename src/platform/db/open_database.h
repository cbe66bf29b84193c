// Opens the database that a configuration names, with the engine that it calls for.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace kalvero {

inline constexpr Duration kDatabaseTimeout = 60s;

struct DatabaseLogin {
    /// "embedded", or a SQL Server.
    std::string Host;
    /// 0 for the usual one.
    int Port = 0;
    /// The database's name; the embedded one's file.
    std::string Baza;
    std::string User;
    std::string Pass;
    /// What the server shows as the client's machine. The driver has a default.
    std::string WorkStation;

    bool IsEmbedded() const;
};

/// A relative file starts at `cPatch`. `timeout` limits the login, and the wait for each statement.
std::unique_ptr<AdoDb> OpenDatabase(const DatabaseLogin& login, const fs::path& cPatch,
                                    Duration timeout = kDatabaseTimeout);

} // namespace kalvero
