// What a login gives the desktop program: a user, and the ERP database.
#pragma once

#include "platform/db/open_database.h"
#include "platform/os/kalvero_ini.h"
#include "platform/os/user_variables.h"

namespace kalvero {

struct Credentials {
    /// The name of a file like Kalvero.Ini, which it is when it is blank.
    std::string cIni;
    std::string cUser;
    std::string cPass;
};

struct Session {
    /// Opens one more connection, for code that runs apart from the GUI thread. Throws DatabaseError, naming `cTag`.
    std::unique_ptr<AdoDb> ConnectSql(std::string_view cTag) const;

    /// The configuration's name, and what it says.
    std::string cIni;
    KalveroIni ini;
    DatabaseLogin login;
    /// The GUI thread's connection.
    std::unique_ptr<AdoDb> xoAdo;
    std::string xUser;
    /// The working date.
    Day xData;
    /// The decimals with which quantities are shown.
    int xRoundIl = 3;
    UserVariables UserVar{xUser};
    /// Set by the report engine when it opens, for the end of the program.
    std::function<void()> CloseLl;
};

/// Checks a user of the embedded database against its table, and leaves any other to SQL Server.
/// Throws a reason that is fit to show.
Session LogIn(const Credentials& credentials, const Clock& clock);

} // namespace kalvero
