// ERP libraries that record what a monitor asks of them, and a session of the sample plant that they serve.
#pragma once

#include "monitor/monitor_context.h"
#include "platform/erp/built_in_sap.h"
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

/// Prints nothing: it notes the title and the template folder of each list.
struct RecordingPrinting : PrintManager {
    void ManagerWydruku(QWidget*, std::string_view cTytul, std::string_view cKatalog, const ReportRun&,
                        const ReportRun&) override
    {
        lists.push_back(std::string(cTytul) + " in " + std::string(cKatalog));
    }

    Lines lists;
};

class RecordingTest : public SessionTest {
protected:
    RecordingDocuments documents;
    RecordingProcedures procedures;
    RecordingOrders orders;
    RecordingRefresh refresh;
    RecordingPrinting printing;
    BuiltInSap sap;
    MonitorContext ctx{publics, session, documents, procedures, orders, refresh, printing, sap};
};

} // namespace kalvero
