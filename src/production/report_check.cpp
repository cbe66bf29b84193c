#include "production/report_check.h"

#include "monitor/saved_filter.h"
#include "monitor/warehouse_rights.h"
#include "platform/os/log_lines.h"
#include "platform/ui/gui.h"
#include "production/report_query.h"
#include "production/report_window.h"

namespace kalvero {
namespace {

constexpr std::string_view kFillWarehouses[] = {
    "UPDATE PrdRapProd SET Magazyn=(SELECT Magazyn FROM PrdKlas (NOLOCK) WHERE Nazwa=PrdRapProd.KlasC) "
    "WHERE Magazyn IS NULL",
    "UPDATE PrdRapZak SET Magazyn=(SELECT Magazyn FROM PrdKlas (NOLOCK) WHERE Nazwa=PrdRapZak.KlasC) "
    "WHERE Magazyn IS NULL",
};

/// The list goes on without them: a report that keeps no warehouse is only not listed.
void FillWarehouses(AdoDb& xoAdo)
{
    for (const auto statement : kFillWarehouses) {
        try {
            xoAdo.Execute(statement);
        } catch (const DatabaseError& error) {
            SaveLogSys(std::string("Production-report monitor : ") + error.what());
        }
    }
}

} // namespace

ReportMonitor::Query ReportMonitor::ListQuery(AdoDb& xoAdo) const
{
    const auto warehouses = GetMagMon(xoAdo, ctx_.session.xUser);
    return {ReportQuery(WarehouseCondition(warehouses, "PrdRapProd.Magazyn", true)),
            GetWarSqlMonitor(ctx_.session.UserVar, kReportFilter, kReportTable, "Magazyn")};
}

void ReportMonitor::CheckProd(AdoDb& xoAdo, QWidget* oParent)
{
    if (!OpenTmpBaza(xoAdo, {"KatAn", "PrdRapProd", "PrdRapZak", "Towary"}))
        return;
    FillWarehouses(xoAdo);
    const auto query = ListQuery(xoAdo);
    const auto cSql = WithFilter(query.cSql, query.cWhere);
    {
        const std::scoped_lock lock(mutex_);
        scSql_ = cSql;
    }
    try {
        auto oData = DataSet::DbAdo(xoAdo, cSql);
        oData.cSql = query.cSql;
        failures_.Clear();
        // A monitor that nobody owns does not outlast the program.
        if (oParent || ctx_.publics.nMainEvent != kCloseEvent)
            ShowDaneProd(ctx_, xoAdo, oParent, oData, query.cSql, [this] { return LastQuery(); });
    } catch (const DatabaseError& error) {
        failures_.Tell(oParent, error);
    }
}

std::string ReportMonitor::LastQuery() const
{
    const std::scoped_lock lock(mutex_);
    return scSql_;
}

} // namespace kalvero
