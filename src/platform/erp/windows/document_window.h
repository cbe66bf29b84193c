// The window of a warehouse document: its lines, whose quantities the user fills in or corrects, and its saving.
#pragma once

#include "platform/erp/documents.h"
#include "platform/erp/session.h"

namespace kalvero {

struct DocumentDraft {
    std::string title;
    DokKind kind;
    std::vector<PozDokMag> lines;
    /// When it is given, of each line: what is out with its order, which a return may bring back.
    std::vector<double> nWydano;
};

/// Shows the draft over `oDlg`, and saves it when the user asks, dated with the session's working date. Returns the
/// document's IdDok; nothing when the user gave it up. A document that is refused is not saved, and the window stays
/// open with the message. Any thread may call it, with its own connection.
std::optional<int64_t> ShowDocument(QWidget* oDlg, AdoDb& xoAdo, const Session& session, DocumentDraft draft);

} // namespace kalvero
