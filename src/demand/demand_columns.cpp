#include "demand/demand_columns.h"

#include "monitor/list_columns.h"
#include "monitor/monitor_list.h"

#include "platform/os/number_text.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <cmath>

namespace kalvero {
namespace {

std::string TextOfField(const Row& row, std::string_view field)
{
    return row.IsField(field) ? Trim(row.Text(field)) : "";
}

std::vector<ListColumn> BottleColumns()
{
    return {
        TextOf("Zlecenie", 6, "NrZlec"),
        DateOf("Data", 5, "DataR"),
        TextOf("Indeks", 9, "Indeks"),
        TextOf("Nazwa", 15, "Nazwa"),
        TextOf("Rodzaj", 6, "KlasC"),
        QuantityOf("Ilość", "Ilosc"),
        QuantityOf("Wydano", "IloscW"),
        QuantityOf("Zwrócono", "IloscZ"),
        {"Do wydania", 8,
         [](const Row& row, std::string_view, int xRoundIl) {
             const double issued = NumberOf(row, "IloscW") - NumberOf(row, "IloscZ");
             return Quantity(NumberOf(row, "Ilosc") + NumberOf(row, "Ilosc2") - issued, xRoundIl);
         },
         "", Numeric},
        QuantityOf("Stłuczka", "Ilosc2"),
        {"Waga (gr)", 8, [](const Row& row, std::string_view, int) { return Tr(BrIl(NumberOf(row, "Mn"), 1)); }, "",
         Numeric},
        // The weight factor is of a hundred bottles.
        {"Waga stłuczki", 8,
         [](const Row& row, std::string_view, int) {
             return Tr(BrIl(NumberOf(row, "Ilosc2") * NumberOf(row, "Mn") / 100, 1));
         },
         "", Numeric},
        {"Przyjęto", 8,
         [](const Row& row, std::string_view, int xRoundIl) {
             return Quantity(NumberOf(row, "IloscS") - NumberOf(row, "IloscSZ"), xRoundIl);
         },
         "", Numeric},
    };
}

/// A production type that begins with "L" makes medicines, which are dosed by their active ingredient.
std::vector<ListColumn> DemandHead(bool typeL)
{
    std::vector<ListColumn> head = {
        TextOf("Zlecenie", 6, "NrZlec"),
        DateOf("Data", 5, "DataP"),
        TextOf("Indeks", 9, "Indeks"),
        TextOf("Nazwa", 15, "Nazwa"),
        TextOf("Partia produkowana", 8, "PartProd"),
        TextOf("Magazyn", 5, "IdMagaz"),
        QuantityOf("Ilość", "Ilosc"),
        QuantityOf("Stan", "Stan"),
        TextOf("Partia", 8, "Partia"),
    };
    if (typeL) {
        head.push_back(
            {"Zawartość API", 8,
             [](const Row& row, std::string_view, int) { return fmt::format("{}", NumberOf(row, "Il_Api")); }, "",
             Numeric});
        head.push_back({"Jm", 4, [](const Row& row, std::string_view, int) {
                            const auto unit = TextOfField(row, "Jm_Api");
                            return unit.empty() ? TextOfField(row, "JmDef") : unit;
                        }});
    }
    head.push_back(FlagOf("Gł", "Glowny"));
    return head;
}

std::vector<ListColumn> DemandEnd()
{
    return {
        QuantityOf("Ilość wydana", "IloscRW", Hidden),
        {"Ilość pozostała", 8,
         [](const Row& row, std::string_view, int xRoundIl) {
             return Quantity(NumberOf(row, "Ilosc") - NumberOf(row, "IloscRW"), xRoundIl);
         },
         "", Numeric, Hidden},
    };
}

std::vector<ListColumn> SettlementHead()
{
    return {
        TextOf("Zlecenie", 6, "NrZlec"),
        DateOf("Data", 5, "DataR"),
        TextOf("Indeks", 9, "Indeks"),
        TextOf("Nazwa", 15, "Nazwa"),
        TextOf("Magazyn", 5, "IdMagaz"),
        TextOf("Partia produkowana", 8, "PartProd"),
        QuantityOf("Normatyw", "IloscZl"),
        QuantityOf("Wydano", "IloscW"),
        QuantityOf("Do wydania", "Ilosc"),
        QuantityOf("Do zwrotu", "IloscZ"),
        QuantityOf("Stan", "Stan"),
        {"Cena", 8, [](const Row& row, std::string_view field, int) { return Tr(BrIl(row.Number(field), 2)); }, "Cena",
         Numeric, Hidden},
        TextOf("Partia", 8, "Partia"),
        {"Id Partii", 5,
         [](const Row& row, std::string_view field, int) { return fmt::format("{}", row.Number(field)); }, "IdPart",
         Numeric, Hidden},
        FlagOf("Gł", "Glowny"),
    };
}

std::vector<ListColumn> ColumnsOf(ColumnSet set, bool typeL)
{
    auto columns = set == ColumnSet::Bottles   ? BottleColumns()
                   : set == ColumnSet::Demands ? DemandHead(typeL)
                                               : SettlementHead();
    if (set != ColumnSet::Bottles) {
        const auto order = OrderColumns("Magazyn");
        columns.insert(columns.end(), order.begin(), order.end());
        columns.push_back(QuantityOf("Ilość wypr.", "Il_Prod"));
    }
    if (set == ColumnSet::Demands) {
        const auto end = DemandEnd();
        columns.insert(columns.end(), end.begin(), end.end());
    }
    return columns;
}

} // namespace

BrowseColumns DemandColumns(ColumnSet set, const DataSet& data, const PublicVariables& publics, const int& xRoundIl)
{
    return ListColumns(ColumnsOf(set, publics.xPrdTyp.starts_with("L")), data, xRoundIl);
}

} // namespace kalvero
