// What the monitors' list queries have in common. Each query holds the marker kWhere, for the filter of its list.
#pragma once

#include <string>
#include <vector>

namespace kalvero {

inline constexpr std::string_view kWhere = "##WHERE##";

/// The descriptions of an item's goods group, country and brand, for the select list of a query that joins Towary.
inline constexpr std::string_view kCodeDescriptions =
    ",ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='91' \r\n"
    "AND KodyZus.Kod=Towary.GrupaT),'') AS GrupaTOp\r\n"
    ",ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='P6' \r\n"
    "AND KodyZus.Kod=Towary.KrajWg),'') AS KrajOp\r\n"
    ",ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='94' \r\n"
    "AND KodyZus.Kod=Towary.Firma),'') AS FirmaOp\r\n";

/// The comparisons of `cColumn` with each warehouse, joined by " OR ". `lTrim` takes the blanks off each code.
std::string WarehouseCondition(const std::vector<std::string>& warehouses, std::string_view cColumn, bool lTrim);

/// " AND (condition)", or nothing for no condition.
std::string Restricted(const std::string& condition);

/// `cSql` with `cWhere` in place of every marker.
std::string WithFilter(std::string_view cSql, std::string_view cWhere);

} // namespace kalvero
