// An embedded database with the sample plant in it.
#pragma once

#include "platform/db/data_set.h"
#include "platform/db/open_database.h"
#include "platform/db/sql_text.h"
#include "support/data_set_rows.h"
#include "support/site_fixture.h"
#include "tools/sample_plant.h"

namespace kalvero {

class PlantTest : public SiteTest {
protected:
    PlantTest() { AddSamplePlant(*db); }

    DataSet Query(const std::string& cSql) const { return DataSet::DbAdo(*db, cSql); }

    const std::unique_ptr<AdoDb> db = OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, root);
};

} // namespace kalvero
