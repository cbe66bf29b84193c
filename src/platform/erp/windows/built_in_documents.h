// The built-in document library and document procedures: warehouse documents in the ERP tables, made in a window.
#pragma once

#include "platform/erp/document_procedures.h"
#include "platform/erp/documents.h"
#include "platform/erp/session.h"

namespace kalvero {

class BuiltInDocuments : public DocumentLibrary, public DocumentProcedures {
public:
    /// Documents are the session's user's, and dated with its working date.
    explicit BuiltInDocuments(const Session& session) : session_(session) {}

    std::optional<int64_t> DokumentMag(QWidget* oDlg, AdoDb& xoAdo, DokKind kind, std::vector<PozDokMag> lines,
                                       IssueOf xBrowse = IssueOf::Anything) override;

    /// The quantities start at 0. Of one item with `nIlosc` given, they start at as much of that as the batches hold,
    /// the most recently issued first. Without batches, says so and returns false.
    bool ZwrotPartii(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec, const std::optional<std::string>& cIndeks,
                     std::optional<double> nIlosc) override;

    /// Of the warehouses in Magazyn.
    void Magazyny(QWidget* oDlg, AdoDb& xoAdo, QLineEdit* oEntry) override;

private:
    const Session& session_;
};

} // namespace kalvero
