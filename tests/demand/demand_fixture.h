// The sample plant, seen by its storekeeper through the demand monitor, with ERP libraries that record what they are
// asked to do.
#pragma once

#include "demand/demand_check.h"
#include "demand/demand_queries.h"
#include "platform/erp/built_in_sap.h"
#include "support/data_set_rows.h"
#include "support/erp/session_fixture.h"

#include <gmock/gmock.h>

namespace kalvero {

/// Saves nothing: it notes each document, and answers as it is told.
struct RecordingDocuments : DocumentLibrary {
    struct Call {
        DokKind kind;
        std::vector<PozDokMag> lines;
        IssueOf what;
    };

    std::optional<int64_t> DokumentMag(QWidget*, AdoDb&, DokKind kind, std::vector<PozDokMag> lines,
                                       IssueOf what) override
    {
        calls.push_back({kind, std::move(lines), what});
        return saves ? std::optional<int64_t>(calls.size()) : std::nullopt;
    }

    bool saves = true;
    std::vector<Call> calls;
};

struct RecordingRefresh : OrderRefresh {
    void DllRefreshZlecenia(QWidget*, AdoDb&, bool, const std::optional<std::string>& cWhere) override
    {
        conditions.push_back(cWhere.value_or("(all)"));
    }

    Lines conditions;
};

struct RecordingProcedures : DocumentProcedures {
    bool ZwrotPartii(QWidget*, AdoDb&, const std::string& cNrZlec, const std::optional<std::string>& cIndeks,
                     std::optional<double> nIlosc) override
    {
        returns.push_back(cNrZlec + "|" + cIndeks.value_or("(all)") + "|" +
                          (nIlosc ? std::to_string(*nIlosc) : std::string("(all)")));
        return saves;
    }
    void Magazyny(QWidget*, AdoDb&, QLineEdit*) override {}

    bool saves = true;
    Lines returns;
};

struct RecordingOrders : OrderLibrary {
    void DokumentyZlecenia(QWidget*, AdoDb&, const std::string& cNrZlec,
                           const std::optional<std::string>& cIndeks) override
    {
        shown.push_back("documents " + cNrZlec + " " + cIndeks.value_or("(all)"));
    }
    void PartieZlecenia(QWidget*, AdoDb&, const std::string& cNrZlec,
                        const std::optional<std::string>& cIndeks) override
    {
        shown.push_back("batches " + cNrZlec + " " + cIndeks.value_or("(all)"));
    }

    Lines shown;
};

struct NoPrinting : PrintManager {
    void ManagerWydruku(QWidget*, std::string_view, std::string_view, const ReportRun&, const ReportRun&) override {}
};

class DemandTest : public SessionTest {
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

    RecordingDocuments documents;
    RecordingProcedures procedures;
    RecordingOrders orders;
    RecordingRefresh refresh;
    NoPrinting printing;
    BuiltInSap sap;
    MonitorContext ctx{publics, session, documents, procedures, orders, refresh, printing, sap};
    DemandMonitor monitor{ctx};
};

} // namespace kalvero
