#include "monitor/list_columns.h"

#include "platform/os/number_text.h"
#include "platform/os/text.h"

namespace kalvero {
namespace {

std::string TextRule(const Row& row, std::string_view field, int)
{
    return Trim(row.Text(field));
}

std::string DateRule(const Row& row, std::string_view field, int)
{
    const auto day = row.Date(field);
    return day ? DateText(*day, "dd.mm.yyyy") : "";
}

std::string QuantityRule(const Row& row, std::string_view field, int xRoundIl)
{
    return Quantity(row.Number(field), xRoundIl);
}

std::string FlagRule(const Row& row, std::string_view field, int)
{
    return row.Flag(field) ? "TAK" : "";
}

} // namespace

std::string Quantity(double x, int xRoundIl)
{
    return Tr(BrIl(x), xRoundIl);
}

ListColumn TextOf(std::string_view caption, int width, std::string_view field, bool hidden)
{
    return {caption, width, TextRule, field, false, hidden};
}

ListColumn DateOf(std::string_view caption, int width, std::string_view field, bool hidden)
{
    return {caption, width, DateRule, field, false, hidden};
}

ListColumn QuantityOf(std::string_view caption, std::string_view field, bool hidden)
{
    return {caption, 8, QuantityRule, field, Numeric, hidden};
}

ListColumn FlagOf(std::string_view caption, std::string_view field)
{
    return {caption, 2, FlagRule, field};
}

std::vector<ListColumn> OrderColumns(std::string_view cMagazyn)
{
    return {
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
        TextOf("Mag. Prod.", 6, cMagazyn, Hidden),
        DateOf("Data wypr.", 5, "DataWyp", Hidden),
    };
}

BrowseColumns ListColumns(const std::vector<ListColumn>& table, const DataSet& data, const int& xRoundIl)
{
    BrowseColumns columns;
    for (const auto& column : table) {
        if (!column.field.empty() && !data.IsField(column.field))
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
