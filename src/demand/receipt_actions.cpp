#include "demand/receipt_actions.h"

#include "monitor/document_protocol.h"
#include "platform/erp/item_codes.h"
#include "platform/os/number_text.h"
#include "platform/os/text.h"
#include "platform/ui/messages.h"

#include <fmt/core.h>

#include <cmath>

namespace kalvero {
namespace {

/// The cullet of a bottle row that is not received yet.
double CulletOf(const Row& row)
{
    double quantity = row.Number("Ilosc2");
    if (row.IsField("IloscS") && row.IsField("IloscSZ"))
        quantity -= row.Number("IloscS") - row.Number("IloscSZ");
    return quantity;
}

/// The bottles of a bottle row that are not issued yet.
double BottlesOf(const Row& row)
{
    double quantity = row.Number("Ilosc") + row.Number("Ilosc2");
    if (row.IsField("IloscW") && row.IsField("IloscZ"))
        quantity -= row.Number("IloscW") - row.Number("IloscZ");
    return quantity;
}

/// The weight factor is that of a hundred bottles; without one, the quantity is taken as the weight.
double WeightOf(double quantity, double factor)
{
    return factor == 0 ? quantity : std::round(quantity * factor / 100 * 10) / 10;
}

/// 0 when the order is not there.
int64_t OrderIdOf(AdoDb& xoAdo, const std::string& cNrZlec)
{
    const auto id = xoAdo.GetSqlCmd("SELECT IdZlec FROM PrdZlec (NOLOCK) WHERE NrZlec=?", {Trim(cNrZlec)});
    return static_cast<int64_t>(NumNum(id));
}

/// The bottle that the order is made with, when it has one.
std::optional<std::string> BottleOf(AdoDb& xoAdo, int64_t idZlec)
{
    const auto item = xoAdo.GetSqlCmd(
        fmt::format("SELECT Indeks FROM PrdSpZl (NOLOCK) WHERE IdZlec=? AND Indeks LIKE '{}%' AND Typ='S'",
                    kBottlePrefix),
        {idZlec});
    return std::holds_alternative<Null>(item) ? std::nullopt : std::optional(CharChar(item));
}

/// The bottle of the order that `cNrZlec` names; none when the order is not there or has no bottle.
std::optional<std::string> BottleOfOrder(AdoDb& xoAdo, const std::string& cNrZlec)
{
    const auto id = OrderIdOf(xoAdo, cNrZlec);
    return id > 0 ? BottleOf(xoAdo, id) : std::nullopt;
}

/// The issue of a bottle row's bottles from `cKodMag`, under `cNrZlec` when the line names its order; none when the
/// row's order has no bottle.
std::optional<PozDokMagPrd> BottleLine(AdoDb& xoAdo, const Row& row, const std::string& cKodMag,
                                       std::optional<std::string> cNrZlec)
{
    const auto bottle = BottleOfOrder(xoAdo, row.Text("NrZlec"));
    if (!bottle)
        return std::nullopt;
    return PozDokMagPrd{
        .cIndeks = *bottle, .nIlosc = BottlesOf(row), .cKodMag = cKodMag, .cNrZlec = std::move(cNrZlec)};
}

/// Makes one document of kind `nTyp`, dated on the current row's day, with a line that `lineOf` gives for each row of
/// that day with cullet; says `cNone` instead when no row gives one. The list is left on its first row.
void DayDocument(const ActionContext& a, DokTyp nTyp,
                 const std::function<std::optional<PozDokMagPrd>(const Row&)>& lineOf, std::string_view cNone)
{
    const auto day = a.list.data.Current().Date("DataR");
    std::vector<PozDokMagPrd> lines;
    for (const auto& row : a.list.data.SelectFromTop(
             [&](const Row& row) { return row.Date("DataR") == day && row.Number("Ilosc2") != 0; })) {
        if (auto line = lineOf(row))
            lines.push_back(std::move(*line));
    }
    if (lines.empty())
        Komunikat(a.oDlg, cNone);
    else
        DokMagPrd(a.ctx, a.xoAdo, a.oDlg, {.nTyp = nTyp, .aPoz = lines, .dData = day.value_or(a.ctx.session.xData)});
    a.list.RefreshAll();
}

PozDokMagPrd ReturnLine(const Row& row, double quantity, const std::string& cNrZlec)
{
    return {.cIndeks = row.Text("Indeks"),
            .nIlosc = quantity,
            .cKodMag = Trim(row.Text("IdMagaz")),
            .nCena = row.Number("Cena"),
            .cNrZlec = cNrZlec,
            .cPartia = row.IsField("Partia") ? std::optional(row.Text("Partia")) : std::nullopt,
            .nIdPart = WholeOf(row, "IdPart")};
}

void Recost(const ActionContext& a, double idZlec)
{
    RefreshZlecenia(a.ctx, a.xoAdo, a.oDlg, TransSql("IdZlec=%1", {idZlec}));
}

DokMagPrdCall Today(const ActionContext& a, DokTyp nTyp, std::string cNrZlec, std::vector<PozDokMagPrd> aPoz)
{
    return {.nTyp = nTyp, .aPoz = std::move(aPoz), .cNrZlec = std::move(cNrZlec), .dData = a.ctx.session.xData};
}

} // namespace

void Przyjecie(const ActionContext& a)
{
    const auto row = a.list.data.Current();
    const double quantity = CulletOf(row);
    const double factor = NumberOf(row, "Mn");
    if (factor == 0)
        Komunikat(a.oDlg, "Nie określono wagi dla indeksu materiałowego butelki !");
    const PozDokMagPrd line{.cIndeks = std::string(kCulletItem),
                            .nIlosc = WeightOf(quantity, factor),
                            .cKodMag = std::string(kCulletWarehouse)};
    DokMagPrd(a.ctx, a.xoAdo, a.oDlg, Today(a, DokTyp::PW, Trim(row.Text("NrZlec")), {line}));
    a.list.RefreshAll();
}

void PrzyjecieDnia(const ActionContext& a)
{
    DayDocument(
        a, DokTyp::PW,
        [&](const Row& row) {
            double factor = 0;
            if (row.IsField("Mn")) {
                factor = row.Number("Mn");
            } else if (const auto bottle = BottleOfOrder(a.xoAdo, row.Text("NrZlec"))) {
                // An order without a bottle has no weight to go by.
                factor = a.ctx.sap.OitmWaga(a.xoAdo, *bottle).value_or(0);
            }
            return std::optional(PozDokMagPrd{.cIndeks = std::string(kCulletItem),
                                              .nIlosc = WeightOf(CulletOf(row), factor),
                                              .cKodMag = std::string(kCulletWarehouse),
                                              .cNrZlec = row.Text("NrZlec")});
        },
        "Brak wymaganych przyjęć stłuczek z danego dnia !");
}

void WydanieBut(const ActionContext& a, MonitorList& oRozl)
{
    const auto row = a.list.data.Current();
    std::vector<PozDokMagPrd> lines;
    // An order that is not there, or has no bottle, gives no line.
    if (auto line = BottleLine(a.xoAdo, row, Trim(oRozl.data.Current().Text("IdMagaz")), std::nullopt))
        lines.push_back(std::move(*line));
    DokMagPrd(a.ctx, a.xoAdo, a.oDlg, Today(a, DokTyp::RW, Trim(row.Text("NrZlec")), lines));
    a.list.RefreshAll();
}

void WydanieButDnia(const ActionContext& a, MonitorList& oRozl)
{
    const auto warehouse = Trim(oRozl.data.Current().Text("IdMagaz"));
    DayDocument(
        a, DokTyp::RW, [&](const Row& row) { return BottleLine(a.xoAdo, row, warehouse, row.Text("NrZlec")); },
        "Brak wymaganych wydan butelek z danego dnia !");
}

void PrzyjecieZw(const ActionContext& a, bool lUpperList)
{
    const auto row = a.list.data.Current();
    const auto order = Trim(row.Text("NrZlec"));
    const double quantity = lUpperList ? row.Number("IloscZ") : 0;
    DokMagPrd(a.ctx, a.xoAdo, a.oDlg, Today(a, DokTyp::ZM, order, {ReturnLine(row, quantity, order)}));
    if (a.list.data.IsField("IdZlec"))
        Recost(a, row.Number("IdZlec"));
    a.list.RefreshAll();
}

void PrzyjecieZlec(const ActionContext& a)
{
    const auto order = a.list.data.Current().Text("NrZlec");
    double idZlec = 0;
    std::vector<PozDokMagPrd> lines;
    for (const auto& row : a.list.data.SelectFromTop(
             [&](const Row& row) { return row.Text("NrZlec") == order && row.Number("IloscZ") > 0; })) {
        idZlec = NumberOf(row, "IdZlec");
        lines.push_back(ReturnLine(row, row.Number("IloscZ"), order));
    }
    DokMagPrd(a.ctx, a.xoAdo, a.oDlg, Today(a, DokTyp::ZM, Trim(order), lines));
    if (a.list.data.IsField("IdZlec"))
        Recost(a, idZlec);
    a.list.data.GoTop();
    a.list.RefreshAll();
}

void MonZwrotPartii(const ActionContext& a, const std::string& cNrZlec, const std::optional<std::string>& cIndeks,
                    std::optional<double> nIlosc)
{
    if (!a.ctx.procedures.ZwrotPartii(a.oDlg, a.xoAdo, cNrZlec, cIndeks, nIlosc))
        return;
    Recost(a, NumberOf(a.list.data.Current(), "IdZlec"));
    a.list.data.Reload();
    a.list.RefreshAll();
}

} // namespace kalvero
