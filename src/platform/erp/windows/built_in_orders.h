// The built-in production order library: lists of what the warehouse gave an order, and the recosting of orders.
#pragma once

#include "platform/erp/order_library.h"
#include "platform/erp/session.h"

namespace kalvero {

class BuiltInOrders : public OrderLibrary, public OrderRefresh {
public:
    /// Quantities are shown with the session's decimals.
    explicit BuiltInOrders(const Session& session) : session_(session) {}

    /// One row for each line of a warehouse document of the order, in the order in which the documents were made.
    void DokumentyZlecenia(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                           const std::optional<std::string>& cIndeks) override;

    /// One row for each batch of an item in a warehouse that the order has kept of what was issued to it: the RW
    /// quantity less the ZM quantity, where that is above 0.
    void PartieZlecenia(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                        const std::optional<std::string>& cIndeks) override;

    /// Shows nothing: a failure is thrown, for the caller to show.
    void DllRefreshZlecenia(QWidget* oDlg, AdoDb& xoAdo, bool lFlag, const std::optional<std::string>& cWhere) override;

private:
    const Session& session_;
};

} // namespace kalvero
