// The sample plant, seen by its storekeeper through the demand monitor, with ERP libraries that record what they are
// asked to do.
#pragma once

#include "demand/demand_check.h"
#include "demand/demand_queries.h"
#include "support/data_set_rows.h"
#include "support/erp/recording_libraries.h"
#include "support/erp/session_fixture.h"

#include <gmock/gmock.h>

namespace kalvero {

class DemandTest : public RecordingTest {
protected:
    DemandTest() { session.xData = 2026y / 12 / 16; }

    /// The demand list, bottle list or settlement list, with the filters that the storekeeper has saved.
    DataSet Upper(bool lSur = false) const
    {
        const auto queries = monitor.Queries(*session.xoAdo, lSur);
        auto data = DataSet::DbAdo(*session.xoAdo, WithFilter(queries.upper, queries.upperFilter));
        data.cSql = queries.upper;
        return data;
    }

    DataSet Lower() const
    {
        const auto queries = monitor.Queries(*session.xoAdo, false);
        auto data = DataSet::DbAdo(*session.xoAdo, WithFilter(queries.settlement, queries.settlementFilter));
        data.cSql = queries.settlement;
        return data;
    }

    DemandMonitor monitor{ctx};
};

} // namespace kalvero
