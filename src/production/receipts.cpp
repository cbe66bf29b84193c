#include "production/receipts.h"

#include "platform/os/text.h"

namespace kalvero {
namespace {

/// Shows the document, and when it has been saved reloads the list, from which the received reports are gone. The
/// list is repainted either way, also when it could not be reloaded.
void Receive(const ActionContext& a, ReportMarks& aSel, std::vector<PozDokMag> lines)
{
    try {
        if (a.ctx.documents.DokumentMag(a.oDlg, a.xoAdo, DokKind::PW, std::move(lines))) {
            aSel.Clear();
            a.list.data.Reload();
        }
    } catch (const DatabaseError&) {
        a.list.RefreshAll();
        throw;
    }
    a.list.RefreshAll();
}

} // namespace

PozDokMag ReportLine(const Row& row)
{
    const auto magazyn = Trim(row.Text("Magazyn"));
    // A batch is told apart by its best-before date.
    auto partia = Trim(row.Text("Partia"));
    if (const auto dataW = row.Date("DataW"); dataW && !partia.empty())
        partia += ":" + DateText(*dataW, "dd.mm.yyyy");
    return {
        .cIndeks = row.Text("Indeks"),
        .cKodMag = magazyn.empty() ? Trim(row.Text("MagZl")) : magazyn,
        .nIlosc = row.Number("Ilosc") - row.Number("IloscPw"),
        .cNrZlec = Trim(row.Text("NrZlec")),
        .cPartia = partia.empty() ? std::nullopt : std::optional(partia),
        .nIdRap = WholeOf(row, "IdRap"),
        .nIdZlec = WholeOf(row, "IdZlec"),
    };
}

void PrzyjecieNaStan(const ActionContext& a, ReportMarks& aSel)
{
    Receive(a, aSel, {ReportLine(a.list.data.Current())});
}

void PrzyjecieMulti(const ActionContext& a, ReportsOf nMode, ReportMarks& aSel)
{
    auto& data = a.list.data;
    std::vector<PozDokMag> lines;
    for (const auto& row : data.Select(ReportChoice(nMode, data.Current(), aSel)))
        lines.push_back(ReportLine(row));
    data.GoTop();
    Receive(a, aSel, std::move(lines));
}

} // namespace kalvero
