#include "platform/erp/print_queue.h"

#include "platform/os/paths.h"

namespace kalvero {

std::vector<std::string> WaitingReceipts(const fs::path& spool)
{
    return ListFiles(spool, "*.Txt");
}

std::vector<Label> WaitingLabels(AdoDb& xoAdo)
{
    std::vector<Label> labels;
    for (const auto& row : xoAdo.Execute("SELECT Id,Tresc FROM Etykiety WHERE Wydrukowano=0 ORDER BY Id").rows) {
        // The embedded database also takes bytes in a column of text.
        const auto* binary = std::get_if<Binary>(&row[1]);
        labels.push_back({row[0], binary ? binary->bytes : CharChar(row[1])});
    }
    return labels;
}

size_t CountPrintedLabels(AdoDb& xoAdo)
{
    return static_cast<size_t>(NumNum(xoAdo.GetSqlCmd("SELECT COUNT(*) FROM Etykiety WHERE Wydrukowano=1")));
}

} // namespace kalvero
