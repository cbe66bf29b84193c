#include "demand/issue_actions.h"

#include "monitor/document_protocol.h"
#include "platform/erp/item_codes.h"
#include "platform/os/text.h"

#include <fmt/ranges.h>

namespace kalvero {
namespace {

Value OrderId(const Row& row)
{
    return row.IsField("IdZlec") ? row.Get("IdZlec") : Value();
}

struct Issued {
    std::vector<PozDokMag> lines;
    /// The orders to recost, one id for each line.
    std::vector<int64_t> orders;
};

Issued IssueOfRows(const std::vector<Row>& rows)
{
    Issued issued;
    for (const auto& row : rows) {
        issued.lines.push_back(IssueLine(row));
        issued.orders.push_back(static_cast<int64_t>(NumNum(OrderId(row))));
    }
    return issued;
}

std::string OrdersIn(const std::vector<int64_t>& orders)
{
    return fmt::format("IdZlec IN ({})", fmt::join(orders, ","));
}

/// Makes the document, and when it was saved recosts what `cWhere` names and reloads the list.
bool IssueAndReload(const ActionContext& a, std::vector<PozDokMag> lines, IssueOf what,
                    const std::optional<std::string>& cWhere)
{
    const bool saved = a.ctx.documents.DokumentMag(a.oDlg, a.xoAdo, DokKind::RW, std::move(lines), what).has_value();
    if (saved) {
        if (cWhere)
            RefreshZlecenia(a.ctx, a.xoAdo, a.oDlg, cWhere);
        a.list.data.Reload();
    }
    return saved;
}

/// The issue of whole lists ends on their first row, saved or not.
void FromTheTop(const ActionContext& a)
{
    a.list.data.GoTop();
    a.list.RefreshAll();
}

} // namespace

std::optional<std::string> GetPartia(const Row& row)
{
    std::optional<std::string> partia;
    if (row.IsField("Partia"))
        partia = row.Text("Partia");
    if (row.IsField("Glowny") && row.IsField("PartProd") && row.Flag("Glowny") && !IsBlank(row.Text("PartProd")))
        partia = Trim(row.Text("PartProd"));
    return partia;
}

double ToIssue(const Row& row)
{
    return row.Number("Ilosc") - (row.IsField("IloscRw") ? row.Number("IloscRw") : 0);
}

PozDokMag IssueLine(const Row& row)
{
    return {.cIndeks = row.Text("Indeks"),
            .cKodMag = row.Text("IdMagaz"),
            .nIlosc = ToIssue(row),
            .cNrZlec = Trim(row.Text("NrZlec")),
            .cPartia = GetPartia(row),
            .nLp = WholeOf(row, "Lp"),
            .nIdZlec = WholeOf(row, "IdZlec")};
}

void Wydanie(const ActionContext& a, IssueOf what)
{
    const auto row = a.list.data.Current();
    IssueAndReload(a, {IssueLine(row)}, what, TransSql("IdZlec=%1", {NumNum(OrderId(row))}));
    a.list.RefreshAll();
}

void WydanieZlec(const ActionContext& a)
{
    const auto order = a.list.data.Current().Text("NrZlec");
    const auto issued = IssueOfRows(
        a.list.data.SelectFromTop([&](const Row& row) { return row.Text("NrZlec") == order && ToIssue(row) > 0; }));
    // Without a row there is no order to name.
    const auto cWhere =
        issued.orders.empty() ? std::nullopt : std::optional(TransSql("IdZlec=%1", {issued.orders.front()}));
    IssueAndReload(a, issued.lines, IssueOf::Anything, cWhere);
    FromTheTop(a);
}

void WydanieDnia(const ActionContext& a, bool lBanderole)
{
    const auto field = a.list.data.IsField("DataR") ? "DataR" : "DataP";
    const auto day = a.list.data.Current().Date(field);
    const auto issued = IssueOfRows(a.list.data.SelectFromTop([&](const Row& row) {
        if (row.Date(field) != day)
            return false;
        // Excise stamps go out for the whole day's production, whatever the demands say.
        return lBanderole ? row.Text("Indeks").starts_with(kExciseStampPrefix) : row.Number("Ilosc") > 0;
    }));
    const auto cWhere = lBanderole || issued.orders.empty() ? std::nullopt : std::optional(OrdersIn(issued.orders));
    IssueAndReload(a, issued.lines, lBanderole ? IssueOf::ExciseStamps : IssueOf::Anything, cWhere);
    FromTheTop(a);
}

void WydanieApi(const ActionContext& a)
{
    const auto current = a.list.data.Current();
    const auto order = current.Text("NrZlec");
    const auto item = current.Text("Indeks");
    const auto issued = IssueOfRows(a.list.data.SelectFromTop(
        [&](const Row& row) { return row.Text("NrZlec") == order && ToIssue(row) > 0 && row.Text("Indeks") == item; }));
    IssueAndReload(a, issued.lines, IssueOf::Anything, std::nullopt);
    FromTheTop(a);
}

void WydanieKod(const ActionContext& a, bool lBanderole)
{
    const auto item = a.list.data.Current().Text("Indeks");
    const auto issued = IssueOfRows(
        a.list.data.SelectFromTop([&](const Row& row) { return row.Text("Indeks") == item && ToIssue(row) > 0; }));
    const auto cWhere = issued.orders.empty() ? std::nullopt : std::optional(OrdersIn(issued.orders));
    IssueAndReload(a, issued.lines, lBanderole ? IssueOf::ExciseStamps : IssueOf::Anything, cWhere);
    FromTheTop(a);
}

} // namespace kalvero
