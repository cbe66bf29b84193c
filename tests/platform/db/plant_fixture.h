// An embedded database with the sample plant in it.
#pragma once

#include "platform/db/data_set.h"
#include "platform/db/open_database.h"
#include "platform/db/sql_text.h"
#include "support/site_fixture.h"
#include "tools/sample_plant.h"

namespace kalvero {

class PlantTest : public SiteTest {
protected:
    PlantTest() { AddSamplePlant(*db); }

    /// Each row as its `fields` with "|" between them.
    static Lines Shown(const DataSet& data, const Lines& fields)
    {
        Lines rows;
        for (size_t number = 1; number <= data.LastRec(); ++number) {
            auto& row = rows.emplace_back();
            for (const auto& field : fields)
                row += TransSql(&field == &fields.front() ? "%1" : "|%1", {data.At(number).Get(field)});
        }
        return rows;
    }

    DataSet Query(const std::string& cSql) const { return DataSet::DbAdo(*db, cSql); }

    const std::unique_ptr<AdoDb> db = OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, root);
};

} // namespace kalvero
