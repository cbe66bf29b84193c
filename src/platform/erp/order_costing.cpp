#include "platform/erp/order_costing.h"

#include "platform/os/text.h"

namespace kalvero {

void RecostOrders(AdoDb& xoAdo, const std::optional<std::string>& cWhere)
{
    // In brackets, so that an OR in it stays within. The orders are the only table in its scope, so that it may name
    // their columns without the table.
    const auto orders = cWhere && !IsBlank(*cWhere) ? "(" + *cWhere + ")" : std::string("1=1");
    // Lines find their order by its number, which DokPoz has an index on.
    const std::string cost = "ROUND(ISNULL((SELECT SUM(CASE DokHead.Typ WHEN 'RW' THEN 1 ELSE -1 END"
                             " * DokPoz.Ilosc * ISNULL(DokPoz.Cena,0))"
                             " FROM DokPoz JOIN DokHead ON DokHead.IdDok=DokPoz.IdDok"
                             " WHERE DokPoz.NrZlec=PrdZlec.NrZlec AND DokHead.Typ IN ('RW','ZM')),0),2)";
    xoAdo.InTransaction([&] {
        xoAdo.Execute("DELETE FROM PrdKalk WHERE IdZlec IN (SELECT IdZlec FROM PrdZlec WHERE " + orders + ")");
        xoAdo.Execute("INSERT INTO PrdKalk (IdZlec,KosztMat) SELECT IdZlec," + cost + " FROM PrdZlec WHERE " + orders);
    });
}

} // namespace kalvero
