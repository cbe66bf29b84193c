#include "demand/demand_columns.h"

#include "demand/monitor_list.h"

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

/// How a column shows the row.
using Shown = std::string (*)(const Row& row, std::string_view field, int xRoundIl);

std::string TextRule(const Row& row, std::string_view field, int)
{
    return Trim(row.Text(field));
}

std::string DateRule(const Row& row, std::string_view field, int)
{
    const auto day = row.Date(field);
    return day ? DateText(*day, "dd.mm.yyyy") : "";
}

std::string Quantity(double x, int xRoundIl)
{
    return Tr(BrIl(x), xRoundIl);
}

std::string QuantityRule(const Row& row, std::string_view field, int xRoundIl)
{
    return Quantity(row.Number(field), xRoundIl);
}

std::string FlagRule(const Row& row, std::string_view field, int)
{
    return row.Flag(field) ? "TAK" : "";
}

/// A column of the tables below. One that reads a single `field` is left out of a list that lacks it.
struct Column {
    std::string_view caption;
    int width;
    Shown shown;
    std::string_view field;
    bool numeric = false;
    bool hidden = false;
    /// Defined only when the production type begins with "L".
    bool forTypeL = false;
};

constexpr bool Numeric = true, Hidden = true;

Column TextOf(std::string_view caption, int width, std::string_view field, bool hidden = false)
{
    return {caption, width, TextRule, field, false, hidden};
}

Column DateOf(std::string_view caption, int width, std::string_view field, bool hidden = false)
{
    return {caption, width, DateRule, field, false, hidden};
}

Column QuantityOf(std::string_view caption, std::string_view field, bool hidden = false)
{
    return {caption, 8, QuantityRule, field, Numeric, hidden};
}

Column FlagOf(std::string_view caption, std::string_view field)
{
    return {caption, 2, FlagRule, field};
}

/// The order's columns, which the lists of raw materials share.
const std::vector<Column>& OrderTail()
{
    static const std::vector<Column> tail = {
        TextOf("Typ kart.", 3, "TypTow", Hidden),
        TextOf("Grupa Tow.", 3, "GrupaT", Hidden),
        TextOf("Grupa Towarowa", 8, "GrupaTOp", Hidden),
        TextOf("Kraj", 3, "KrajWg", Hidden),
        TextOf("Kraj wyrobu", 8, "KrajOp", Hidden),
        TextOf("Firma", 3, "Firma", Hidden),
        TextOf("Znak firmowy", 8, "FirmaOp", Hidden),
        TextOf("Kod", 5, "KodZlec", Hidden),
        TextOf("Indeks produktu", 9, "PrIndeks", Hidden),
        TextOf("Nazwa produktu", 15, "PrNazwa", Hidden),
        DateOf("Data wpr.", 5, "DataWpr", Hidden),
        DateOf("Data roz.", 5, "DataRoz", Hidden),
        DateOf("Data roz. (P)", 5, "DataRozP", Hidden),
        DateOf("Data zak.", 5, "DataZak", Hidden),
        DateOf("Data zak. (P)", 5, "DataZakP", Hidden),
        TextOf("Czas roz.", 5, "CzasRoz", Hidden),
        TextOf("Czas roz. (P)", 5, "CzasRozP", Hidden),
        TextOf("Czas zak.", 5, "CzasZak", Hidden),
        TextOf("Czas zak. (P)", 5, "CzasZakP", Hidden),
        TextOf("Status zlecenia", 7, "ZlStatus", Hidden),
        TextOf("Rodzaj", 6, "KlasC", Hidden),
        DateOf("Data waż.", 5, "DataW", Hidden),
        TextOf("Typ zl.", 6, "TypZl", Hidden),
        TextOf("Typ dok.", 6, "TypDok", Hidden),
        TextOf("Rok", 6, "Rok", Hidden),
        TextOf("Mag. Prod.", 6, "Magazyn", Hidden),
        DateOf("Data wypr.", 5, "DataWyp", Hidden),
        QuantityOf("Ilość wypr.", "Il_Prod"),
    };
    return tail;
}

std::vector<Column> BottleColumns()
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

std::vector<Column> DemandHead()
{
    return {
        TextOf("Zlecenie", 6, "NrZlec"),
        DateOf("Data", 5, "DataP"),
        TextOf("Indeks", 9, "Indeks"),
        TextOf("Nazwa", 15, "Nazwa"),
        TextOf("Partia produkowana", 8, "PartProd"),
        TextOf("Magazyn", 5, "IdMagaz"),
        QuantityOf("Ilość", "Ilosc"),
        QuantityOf("Stan", "Stan"),
        TextOf("Partia", 8, "Partia"),
        {"Zawartość API", 8,
         [](const Row& row, std::string_view, int) { return fmt::format("{}", NumberOf(row, "Il_Api")); }, "", Numeric,
         false, true},
        {"Jm", 4,
         [](const Row& row, std::string_view, int) {
             const auto unit = TextOfField(row, "Jm_Api");
             return unit.empty() ? TextOfField(row, "JmDef") : unit;
         },
         "", false, false, true},
        FlagOf("Gł", "Glowny"),
    };
}

std::vector<Column> DemandEnd()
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

std::vector<Column> SettlementHead()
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

std::vector<Column> ColumnsOf(ColumnSet set)
{
    auto columns = set == ColumnSet::Bottles   ? BottleColumns()
                   : set == ColumnSet::Demands ? DemandHead()
                                               : SettlementHead();
    if (set != ColumnSet::Bottles)
        columns.insert(columns.end(), OrderTail().begin(), OrderTail().end());
    if (set == ColumnSet::Demands) {
        const auto end = DemandEnd();
        columns.insert(columns.end(), end.begin(), end.end());
    }
    return columns;
}

} // namespace

BrowseColumns DemandColumns(ColumnSet set, const DataSet& data, const PublicVariables& publics, const int& xRoundIl)
{
    // A production type that begins with "L" makes medicines, which are dosed by their active ingredient.
    const bool typeL = publics.xPrdTyp.starts_with("L");
    BrowseColumns columns;
    for (const auto& column : ColumnsOf(set)) {
        if ((!column.field.empty() && !data.IsField(column.field)) || (column.forTypeL && !typeL))
            continue;
        columns.push_back({.xCaption = std::string(column.caption),
                           .nWidth = column.width,
                           .bValue = [&data, &xRoundIl, shown = column.shown, field = column.field](
                                         size_t recNo) { return shown(data.At(recNo), field, xRoundIl); },
                           .numeric = column.numeric,
                           .hidden = column.hidden});
    }
    return columns;
}

} // namespace kalvero
