// The sample plant's production reports, seen by its storekeeper through the production-report monitor, with ERP
// libraries that record what they are asked to do.
#pragma once

#include "production/report_check.h"
#include "production/report_query.h"
#include "support/data_set_rows.h"
#include "support/erp/recording_libraries.h"

#include "platform/ui/gui.h"

namespace kalvero {

class ReportTest : public RecordingTest {
protected:
    ReportTest() { session.xData = 2026y / 12 / 16; }

    /// Runs the check as the program does while it ends: everything up to the window, which does not open.
    void CheckWithoutWindow()
    {
        publics.nMainEvent = kCloseEvent;
        monitor.CheckProd(*session.xoAdo);
        publics.nMainEvent = 0;
    }

    /// The list as the last check queried it, in the order of the reports' ids.
    DataSet List() const
    {
        auto data = DataSet::DbAdo(*session.xoAdo, monitor.LastQuery());
        data.cSql = monitor.ListQuery(*session.xoAdo).cSql;
        data.SortAdo("IdRap");
        return data;
    }

    /// The ids of the reports, as the list holds them.
    static Lines Ids(const DataSet& data) { return Shown(data, {"IdRap"}); }

    ReportMonitor monitor{ctx};
};

} // namespace kalvero
