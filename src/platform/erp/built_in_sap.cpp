#include "platform/erp/built_in_sap.h"

#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/number_text.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

[[noreturn]] void ThrowNoConnection()
{
    throw std::runtime_error("Brak połączenia z systemem SAP.");
}

std::string CsvText(const Value& cell)
{
    return '"' + ReplaceAll(Trim(CharChar(cell)), "\"", "\"\"") + '"';
}

} // namespace

std::optional<double> BuiltInSap::OitmWaga(AdoDb& xoAdo, const std::string& cIndeks)
{
    const auto weight = xoAdo.GetSqlCmd("SELECT Mn FROM TowarJm (NOLOCK),Towary (NOLOCK) WHERE Towary.Kod=? "
                                        "AND TowarJm.Indeks=Towary.Kod AND TowarJm.Kod=Towary.JmDef",
                                        {cIndeks});
    return std::holds_alternative<Null>(weight) ? std::nullopt : std::optional(NumNum(weight));
}

NewRow BuiltInSap::DefineOitm(AdoDb& xoAdo, const std::string& cIndeks, const std::string& cPrefix)
{
    const auto item = xoAdo.Execute("SELECT * FROM Towary (NOLOCK) WHERE Kod=?", {cIndeks});
    NewRow fields;
    for (size_t column = 0; column < item.fields.size(); ++column)
        fields.emplace_back(cPrefix + item.fields[column], item.rows.empty() ? Value() : item.rows.front()[column]);
    return fields;
}

void BuiltInSap::AutoEdi(AdoDb& xoAdo)
{
    // Without NOLOCK: half a document must not leave the building.
    const auto stock = xoAdo.Execute("SELECT Mag,[Index],Nazwa,JmDef,Ilosc FROM StanyMag "
                                     "LEFT JOIN Towary ON Towary.Kod=StanyMag.[Index] ORDER BY Mag,[Index]");
    const auto path = ResolvePath(kStockExport, GetSrvPatch());
    fs::create_directories(path.parent_path());
    StagedFile file(path);
    file.Write("Magazyn,Indeks,Nazwa,Jm,Ilosc\r\n");
    for (const auto& row : stock.rows) {
        file.Write(fmt::format("{},{},{},{},{}\r\n", CsvText(row[0]), CsvText(row[1]), CsvText(row[2]), CsvText(row[3]),
                               BrIl(NumNum(row[4]))));
    }
    file.Publish(IfTaken::Replace);
    SaveLogSys(fmt::format("Exported {} rows of stock to {}", stock.rows.size(), kStockExport));
}

void BuiltInSap::ViewTriggers()
{
    ThrowNoConnection();
}

void BuiltInSap::StanMagazynuSap()
{
    ThrowNoConnection();
}

bool BuiltInSap::DokumentMagSap(Day, const std::string&, const std::vector<PozDokMagPrd>&, int)
{
    ThrowNoConnection();
}

} // namespace kalvero
