#include "platform/erp/windows/built_in_documents.h"

#include "platform/erp/warehouse_documents.h"
#include "platform/erp/windows/document_window.h"
#include "platform/os/number_text.h"
#include "platform/os/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/pickers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

std::string TitleOf(DokKind kind, std::string_view what = "")
{
    return fmt::format("Dokument magazynowy {}{}{}", KindText(kind), what.empty() ? "" : " – ", what);
}

} // namespace

std::optional<int64_t> BuiltInDocuments::DokumentMag(QWidget* oDlg, AdoDb& xoAdo, DokKind kind,
                                                     std::vector<PozDokMag> lines, IssueOf xBrowse)
{
    constexpr std::string_view kIssuesOf[] = {"", "spirytus", "banderole"};
    return ShowDocument(oDlg, xoAdo, session_,
                        {TitleOf(kind, kIssuesOf[static_cast<size_t>(xBrowse)]), kind, std::move(lines), {}});
}

bool BuiltInDocuments::ZwrotPartii(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                                   const std::optional<std::string>& cIndeks, std::optional<double> nIlosc)
{
    DocumentDraft draft{TitleOf(DokKind::ZM, "zwrot partii"), DokKind::ZM, IssuedBatches(xoAdo, cNrZlec, cIndeks), {}};
    if (draft.lines.empty()) {
        Komunikat(oDlg,
                  cIndeks ? fmt::format("Brak partii towaru {} wydanych na zlecenie {}.", Trim(*cIndeks), Trim(cNrZlec))
                          : fmt::format("Brak partii wydanych na zlecenie {}.", Trim(cNrZlec)));
        return false;
    }
    auto toReturn = cIndeks ? std::max(0.0, nIlosc.value_or(0)) : 0.0;
    for (auto& line : draft.lines) {
        draft.nWydano.push_back(line.nIlosc);
        line.nIlosc = std::min(toReturn, line.nIlosc);
        toReturn = BrIl(toReturn - line.nIlosc);
    }
    return ShowDocument(oDlg, xoAdo, session_, std::move(draft)).has_value();
}

void BuiltInDocuments::Magazyny(QWidget* oDlg, AdoDb& xoAdo, QLineEdit* oEntry)
{
    PickCodes(oDlg, "Wybór magazynów", xoAdo.Execute("SELECT Kod,Nazwa FROM Magazyn (NOLOCK) ORDER BY Kod"), oEntry);
}

} // namespace kalvero
