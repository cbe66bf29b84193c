// The data of a small bottling plant, for the sample site and for tests. sample_plant.sql has the rows.
#pragma once

#include "platform/db/ado_db.h"

namespace kalvero {

/// Fills a database whose tables are empty.
void AddSamplePlant(AdoDb& xoAdo);

} // namespace kalvero
