// A data set's rows as texts, for a test to compare with rows worked out by hand.
#pragma once

#include "platform/db/data_set.h"
#include "platform/db/sql_text.h"
#include "support/site_fixture.h"

namespace kalvero {

/// Each row as its `fields`, written as SQL would, with "|" between them.
inline Lines Shown(const DataSet& data, const Lines& fields)
{
    Lines rows;
    for (size_t number = 1; number <= data.LastRec(); ++number) {
        auto& row = rows.emplace_back();
        for (const auto& field : fields)
            row += TransSql(&field == &fields.front() ? "%1" : "|%1", {data.At(number).Get(field)});
    }
    return rows;
}

} // namespace kalvero
