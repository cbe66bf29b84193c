#include "production/report_columns.h"

#include "monitor/list_columns.h"
#include "monitor/monitor_list.h"
#include "production/report_choice.h"

namespace kalvero {
namespace {

std::vector<ListColumn> Columns()
{
    std::vector<ListColumn> columns = {
        TextOf("Zlecenie", 6, "NrZlec"), TextOf("Rodzaj", 6, "KlasC"),  DateOf("Data", 5, "DataR"),
        TextOf("Indeks", 9, "Indeks"),   TextOf("Nazwa", 15, "Nazwa"),  QuantityOf("Ilość", "Ilosc"),
        TextOf("Magazyn", 5, "Magazyn"), TextOf("Partia", 5, "Partia"), DateOf("Data ważności", 5, "DataW"),
    };
    const auto order = OrderColumns("MagZl");
    columns.insert(columns.end(), order.begin(), order.end());
    columns.push_back(QuantityOf("Ilość przyjęta", "IloscPw", Hidden));
    columns.push_back({"Ilość pozostała", 8,
                       [](const Row& row, std::string_view, int xRoundIl) {
                           return Quantity(NumberOf(row, "Ilosc") - NumberOf(row, "IloscPw"), xRoundIl);
                       },
                       "", Numeric, Hidden});
    return columns;
}

} // namespace

BrowseColumns ReportColumns(const DataSet& data, const ReportMarks& aSel, const int& xRoundIl)
{
    BrowseColumns columns = {{.nWidth = 1, .dataLink = [&data, &aSel](size_t recNo) {
                                  return aSel.Contains(ReportId(data.At(recNo))) ? Icon::Marked : Icon::Unmarked;
                              }}};
    const auto shown = ListColumns(Columns(), data, xRoundIl);
    columns.insert(columns.end(), shown.begin(), shown.end());
    return columns;
}

} // namespace kalvero
