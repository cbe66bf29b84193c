#include "monitor/warehouse_rights.h"

#include "platform/os/log_lines.h"

namespace kalvero {

std::vector<std::string> GetMagMon(AdoDb& xoAdo, const std::string& xUser)
{
    // A warehouse without a row of rights for the user has an empty text, which does not match.
    constexpr std::string_view cSql =
        "SELECT Kod FROM Magazyn (NOLOCK) WHERE ISNULL((SELECT Prawa FROM Uprawn (NOLOCK) WHERE [User]=? "
        "AND Obiekt='MAGAZYN' AND Kod=Magazyn.Kod),'') LIKE '_1%'";
    std::vector<std::string> aMag;
    try {
        for (const auto& row : xoAdo.Execute(cSql, {xUser}).rows)
            aMag.push_back(CharChar(row.at(0)));
    } catch (const DatabaseError& error) {
        SaveLogSys(std::string("Warehouse rights : ") + error.what());
    }
    if (aMag.empty())
        aMag.emplace_back(kNoWarehouse);
    return aMag;
}

} // namespace kalvero
