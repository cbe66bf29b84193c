#include "demand/demand_check.h"

#include "demand/demand_queries.h"
#include "demand/demand_window.h"
#include "monitor/document_protocol.h"
#include "monitor/saved_filter.h"
#include "monitor/warehouse_rights.h"
#include "platform/ui/gui.h"
#include "platform/ui/messages.h"

namespace kalvero {

DemandQueries DemandMonitor::Queries(AdoDb& xoAdo, bool lSur) const
{
    const auto& publics = ctx_.publics;
    const auto& UserVar = ctx_.session.UserVar;
    const auto warehouses = GetMagMon(xoAdo, ctx_.session.xUser);
    const auto trimmed = WarehouseCondition(warehouses, "IdMagaz", true);
    DemandQueries queries;
    if (lSur) {
        queries.upper = BottleQuery(trimmed);
        queries.upperFilter = GetWarSqlMonitor(UserVar, kBottleFilter, "PrdRapProd", "Magazyn");
    } else {
        queries.upper = DemandQuery(trimmed, publics.xPrdMonP, publics.xPrdMonZ);
        queries.upperFilter = GetWarSqlMonitor(UserVar, kDemandFilter, "PrdAlert", "IdMagaz");
    }
    queries.settlement = SettlementQuery(WarehouseCondition(warehouses, "IDMAGAZ", false));
    queries.settlementFilter = GetWarSqlMonitor(UserVar, kSettlementFilter, "PrdRozl", "IdMagaz");
    return queries;
}

void DemandMonitor::CheckZlec(AdoDb& xoAdo, QWidget* oParent, bool lSur)
{
    auto& publics = ctx_.publics;
    if (!OpenTmpBaza(xoAdo, {"DokHead", "KatAn", "Towary", "PrdAlert", "PrdZlec", "PrdRozl"}))
        return;
    std::optional<MyInfo> wait;
    if (oParent && IsGuiThread())
        wait.emplace(oParent, std::vector<std::string>{"Proszę czekać", "Trwa uruchomienie monitora zapotrzebowania",
                                                       "przygotowywanie danych"});
    publics.xDokSet = false;
    try {
        const auto queries = Queries(xoAdo, lSur);
        const ShownQueries shown{queries.upper, WithFilter(queries.upper, queries.upperFilter)};
        {
            const std::scoped_lock lock(mutex_);
            queries_ = shown;
        }
        if (wait)
            wait->SetCaption(3, "odpytanie bazy danych #1");
        auto oData = DataSet::DbAdo(xoAdo, shown.scSqlWhere);
        oData.cSql = queries.upper;
        if (wait)
            wait->SetCaption(3, "odpytanie bazy danych #2");
        auto oRozl = DataSet::DbAdo(xoAdo, WithFilter(queries.settlement, queries.settlementFilter));
        oRozl.cSql = queries.settlement;
        wait.reset();
        failures_.Clear();
        // A monitor that nobody owns does not outlast the program.
        if (oParent || publics.nMainEvent != kCloseEvent)
            ShowDaneSap(ctx_, xoAdo, oParent, oData, oRozl, lSur, [this] { return LastQueries(); });
    } catch (const DatabaseError& error) {
        wait.reset();
        failures_.Tell(oParent, error);
    }
    if (publics.xDokSet) {
        RefreshZlecenia(ctx_, xoAdo, oParent);
        publics.xDokSet = false;
        publics.xShow = false;
    }
}

ShownQueries DemandMonitor::LastQueries() const
{
    const std::scoped_lock lock(mutex_);
    return queries_;
}

} // namespace kalvero
