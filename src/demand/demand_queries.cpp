#include "demand/demand_queries.h"

#include "monitor/list_query.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// The order's columns, as both lists of raw materials show them.
constexpr std::string_view kOrderColumns =
    ",PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,\r\n"
    "PrdZlec.DataRoz,PrdZlec.DataRozP,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP\r\n"
    ",PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus,PrdZlec.KlasC,PrdZlec.Partia AS PartProd,PrdZlec.DataW\r\n"
    ",PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn,PrdZlec.DataWyp,PrdZlec.Il_Prod";

} // namespace

std::string DemandQuery(const std::string& warehouseCondition, bool lStatus0, bool lStatus6)
{
    return fmt::format(
        "SELECT PrdAlert.*\r\n"
        ",ISNULL((SELECT Ilosc FROM StanyMag (NOLOCK) WHERE [Index]=PrdAlert.Indeks AND Mag=PrdAlert.IdMagaz),0) AS "
        "Stan"
        "\r\n"
        ",Towary.TypTow,Towary.GrupaT,Towary.KrajWg,Towary.Firma,Towary.JmDef,Towary.MgPar"
        "{}"
        ",PrdAlert.Indeks AS ProdIndeks,PrdAlert.NrZlec AS ProdNrZlec\r\n"
        "{}\r\n"
        " FROM PrdAlert (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE ISNULL(PrdAlert.DokRw,0)=0 AND \r\n"
        "PrdAlert.NrZlec=PrdZlec.NrZlec AND PrdAlert.Indeks=Towary.Kod \r\n"
        "AND (PrdZlec.Status=10{}{})\r\n"
        "{}\r\n"
        "{} ORDER BY Lp",
        kCodeDescriptions, kOrderColumns, lStatus0 ? " OR PrdZlec.Status=0" : "",
        lStatus6 ? " OR PrdZlec.Status=6" : "", Restricted(warehouseCondition), kWhere);
}

std::string BottleQuery(const std::string& warehouseCondition)
{
    // For each report, the order's bottle (76) and cullet (80S) settlement rows, and the item's attributes.
    return fmt::format(
        "SELECT NrZlec,Indeks,Nazwa,MAX(DataR) AS DataR,SUM(Ilosc) AS Ilosc,MAX(Jm) AS Jm,SUM(Ilosc2) AS Ilosc2,"
        "Magazyn ,"
        "ISNULL((SELECT TOP 1 Partia FROM PrdZlec (NOLOCK) WHERE NrZlec=PrdRapProd.NrZlec),'') AS PartProd,"
        "ISNULL((SELECT SUM(IloscW) FROM PrdRozl (NOLOCK) WHERE NrZlec=PrdRapProd.NrZlec AND Indeks LIKE '76%'),0) "
        "AS IloscW,"
        "ISNULL((SELECT SUM(IloscZ) FROM PrdRozl (NOLOCK) WHERE NrZlec=PrdRapProd.NrZlec AND Indeks LIKE '76%'),0) "
        "AS IloscZ,"
        "ISNULL((SELECT SUM(IloscW*(-1)) FROM PrdRozl (NOLOCK) WHERE NrZlec=PrdRapProd.NrZlec AND Indeks LIKE "
        "'80S%'),0) AS IloscS,"
        "ISNULL((SELECT SUM(IloscZ*(-1)) FROM PrdRozl (NOLOCK) WHERE NrZlec=PrdRapProd.NrZlec AND Indeks LIKE "
        "'80S%'),0) AS IloscSZ,"
        "ISNULL((SELECT TOP 1 Indeks FROM PrdRozl (NOLOCK) WHERE NrZlec=PrdRapProd.NrZlec AND Indeks LIKE '76%'),'') "
        "AS IndeksB,"
        "ISNULL((SELECT Mn FROM TowarJm (NOLOCK),Towary (NOLOCK) WHERE TowarJm.Indeks=Towary.Kod AND "
        "TowarJm.Kod=Towary.JmDef AND Towary.Kod=(SELECT TOP 1 Indeks FROM PrdRozl (NOLOCK) WHERE "
        "NrZlec=PrdRapProd.NrZlec AND Indeks LIKE '76%')),0) AS Mn "
        ",ISNULL((SELECT TypTow FROM Towary (NOLOCK) WHERE Kod=PrdRapProd.Indeks),'') AS TypTow"
        ",ISNULL((SELECT GrupaT FROM Towary (NOLOCK) WHERE Kod=PrdRapProd.Indeks),'') AS GrupaT"
        ",ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK),Towary (NOLOCK) WHERE KodyZus.Rodzaj='91' "
        "AND KodyZus.Kod=Towary.GrupaT AND Towary.Kod=PrdRapProd.Indeks),'') AS GrupaTOp"
        ",ISNULL((SELECT KrajWg FROM Towary (NOLOCK) WHERE Kod=PrdRapProd.Indeks),'') AS KrajWg"
        ",ISNULL((SELECT MgPar FROM Towary (NOLOCK) WHERE Kod=PrdRapProd.Indeks),0) AS MgPar"
        ",ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK),Towary (NOLOCK) WHERE KodyZus.Rodzaj='P6' "
        "AND KodyZus.Kod=Towary.KrajWg AND Towary.Kod=PrdRapProd.Indeks),'') AS KrajOp"
        ",ISNULL((SELECT Firma FROM Towary (NOLOCK) WHERE Kod=PrdRapProd.Indeks),'') AS Firma"
        ",ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK),Towary (NOLOCK) WHERE KodyZus.Rodzaj='94' "
        "AND KodyZus.Kod=Towary.Firma AND Towary.Kod=PrdRapProd.Indeks),'') AS FirmaOp,0 AS IloscRw "
        "FROM PrdRapProd (NOLOCK) WHERE "
        "NrZlec IN (SELECT NrZlec FROM PrdRozl (NOLOCK) WHERE (Indeks LIKE '76%' OR Indeks LIKE '80S%') "
        "{}) {}GROUP BY NrZlec,Indeks,Nazwa,Magazyn",
        Restricted(warehouseCondition), kWhere);
}

std::string SettlementQuery(const std::string& warehouseCondition)
{
    return fmt::format(
        "SELECT PrdRozl.*,PrdZlec.Partia AS PartProd\r\n"
        ",ISNULL((SELECT Ilosc FROM StanyMag (NOLOCK) WHERE [Index]=PrdRozl.Indeks AND Mag=PrdRozl.IdMagaz),0) AS Stan"
        "\r\n"
        ",Towary.TypTow,Towary.GrupaT,Towary.KrajWg,Towary.Firma,Towary.MgPar\r\n"
        "{}"
        ",PrdRozl.Indeks AS ProdIndeks,PrdRozl.NrZlec AS ProdNrZlec,0 AS IloscRw"
        "{},PrdZlec.IdZlec\r\n"
        " FROM PrdRozl (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE (PrdRozl.NrZlec=PrdZlec.NrZlec AND \r\n"
        "PrdZlec.Status IN (10,50) AND PrdRozl.Indeks=Towary.Kod{})\r\n"
        " AND ((SELECT COUNT(*) FROM PrdAlert (NOLOCK) WHERE NrZlec=PrdRozl.NrZlec AND Indeks=PrdRozl.Indeks AND "
        "ISNULL(DokRw,0)=0)=0 OR PrdZlec.Status=50)\r\n"
        "{} ORDER BY NrZlec,Lp",
        kCodeDescriptions, kOrderColumns, Restricted(warehouseCondition), kWhere);
}

} // namespace kalvero
