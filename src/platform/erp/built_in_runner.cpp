#include "platform/erp/built_in_runner.h"

#include "platform/os/log_lines.h"

#include <fmt/core.h>

#include <utility>

namespace kalvero {
namespace {

constexpr std::string_view kUsersWarehouses =
    "SELECT Kod FROM Uprawn (NOLOCK) WHERE [User]=? AND Obiekt='MAGAZYN' AND Prawa LIKE '_1%'";

// Both ask for no more than the monitor would list.

Statement OpenDemands(const std::string& xUser, const PublicVariables& publics)
{
    return {fmt::format("SELECT PrdAlert.Lp FROM PrdAlert (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) "
                        "WHERE ISNULL(PrdAlert.DokRw,0)=0 AND PrdZlec.NrZlec=PrdAlert.NrZlec "
                        "AND Towary.Kod=PrdAlert.Indeks AND PrdZlec.Status IN (10{}{}) AND PrdAlert.IdMagaz IN ({})",
                        publics.xPrdMonP ? ",0" : "", publics.xPrdMonZ ? ",6" : "", kUsersWarehouses),
            {xUser}};
}

/// A report without a warehouse gets that of its class from the monitor.
Statement OpenReports(const std::string& xUser)
{
    return {fmt::format("SELECT PrdRapProd.IdRap FROM PrdRapProd (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) "
                        "WHERE ISNULL(PrdRapProd.DokPw,0)=0 AND PrdZlec.NrZlec=PrdRapProd.NrZlec "
                        "AND Towary.Kod=PrdRapProd.Indeks AND ISNULL(PrdRapProd.Magazyn,"
                        "(SELECT Magazyn FROM PrdKlas (NOLOCK) WHERE Nazwa=PrdRapProd.KlasC)) IN ({})",
                        kUsersWarehouses),
            {xUser}};
}

} // namespace

BuiltInRunner::BuiltInRunner(const Session& session, const PublicVariables& publics, const Clock& clock)
    : session_(session), publics_(publics), clock_(clock)
{
}

void BuiltInRunner::StartRunQvo()
{
    lastCheck_ = clock_.Elapsed();
}

void BuiltInRunner::CheckRunQvo(Duration nInterVal, const MonitorCheck& bZlec, const MonitorCheck& bProd)
{
    if (nInterVal <= 0ms || clock_.Elapsed() - lastCheck_ < nInterVal)
        return;
    try {
        if (TakeNewRows(OwnConnection(), Rows::Demands))
            Attempt("Demand check", [&] { bZlec(*xoAdo_); });
        if (TakeNewRows(OwnConnection(), Rows::Reports))
            Attempt("Production-report check", [&] { bProd(*xoAdo_); });
        failure_.clear();
    } catch (const DatabaseError& error) {
        xoAdo_.reset();
        if (std::exchange(failure_, error.what()) != error.what())
            SaveLogSys("Looking for new production rows : " + failure_);
    }
    // The time for which a monitor was open does not count.
    lastCheck_ = clock_.Elapsed();
}

MonitorCheck BuiltInRunner::Showing(Rows rows, MonitorCheck monitor)
{
    return [this, rows, monitor = std::move(monitor)](AdoDb& xoAdo) {
        // Before the window: rows that come while it is open are news.
        Attempt("Rows on the screen", [&] { TakeNewRows(xoAdo, rows); });
        monitor(xoAdo);
    };
}

bool BuiltInRunner::TakeNewRows(AdoDb& xoAdo, Rows rows)
{
    const auto openRows = rows == Rows::Demands ? OpenDemands(session_.xUser, publics_) : OpenReports(session_.xUser);
    const auto found = xoAdo.Execute(openRows.cSql, openRows.values).rows;
    const std::scoped_lock lock(mutex_);
    auto& shown = rows == Rows::Demands ? shownDemands_ : shownReports_;
    const auto known = shown.size();
    for (const auto& row : found)
        shown.insert(NumNum(row[0]));
    return shown.size() > known;
}

AdoDb& BuiltInRunner::OwnConnection()
{
    if (!xoAdo_)
        xoAdo_ = session_.ConnectSql("RunQvo");
    return *xoAdo_;
}

} // namespace kalvero
