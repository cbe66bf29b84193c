// A database behind an ODBC driver.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/os/clock.h"

#include <memory>

namespace kalvero {

/// `cConn` is the connection string. `timeout` limits the login, and each statement.
std::unique_ptr<AdoDb> OpenOdbc(std::string_view cConn, Duration timeout);

} // namespace kalvero
