// The embedded database: one SQLite file, which the processes of one machine can use at once.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace kalvero {

/// Creates the file with all tables when it is absent. `timeout` is how long a writer waits for another.
std::unique_ptr<AdoDb> OpenEmbedded(const fs::path& file, Duration timeout);

/// Gives an embedded database that an earlier release made the tables and indexes that it lacks.
void AddMissingTables(AdoDb& embedded);

} // namespace kalvero
