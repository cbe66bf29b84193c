#include "production/report_query.h"

#include <fmt/core.h>

namespace kalvero {

std::string ReportQuery(const std::string& warehouseCondition)
{
    return fmt::format(
        "SELECT PrdRapProd.*,PrdZlec.Partia AS Partia,PrdZlec.DataW,Towary.TypTow,Towary.GrupaT\r\n"
        ",Towary.Firma,Towary.KrajWg"
        "{}"
        ",PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,\r\n"
        "PrdZlec.DataRoz,PrdZlec.DataRozP,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP\r\n"
        ",PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus,PrdZlec.KlasC,PrdZlec.Partia AS PartProd\r\n"
        ",PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn AS MagZl,PrdZlec.DataWyp"
        " FROM PrdRapProd (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE Towary.Kod=PrdRapProd.Indeks AND \r\n"
        "PrdZlec.NrZlec=PrdRapProd.NrZlec AND ISNULL(PrdRapProd.DokPw,0)=0{}\r\n"
        "{}",
        kCodeDescriptions, Restricted(warehouseCondition), kWhere);
}

} // namespace kalvero
