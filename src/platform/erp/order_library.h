// What Kalvero asks of the production order libraries: lists of what an order was given, and its recosting.
#pragma once

#include "platform/db/ado_db.h"

class QWidget;

namespace kalvero {

class OrderLibrary {
public:
    virtual ~OrderLibrary() = default;

    /// Show the warehouse documents of an order, and the batches issued to it, of one item only when it is given.
    /// Each returns when its window has been closed. Any thread may call them; `oDlg` owns the windows.
    virtual void DokumentyZlecenia(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                                   const std::optional<std::string>& cIndeks) = 0;
    virtual void PartieZlecenia(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                                const std::optional<std::string>& cIndeks) = 0;
};

class OrderRefresh {
public:
    virtual ~OrderRefresh() = default;

    /// Recomputes the material cost of the orders that meet `cWhere`, a condition on the columns of PrdZlec; of all
    /// orders without one. `oDlg` owns whatever it shows.
    virtual void DllRefreshZlecenia(QWidget* oDlg, AdoDb& xoAdo, bool lFlag,
                                    const std::optional<std::string>& cWhere) = 0;
};

} // namespace kalvero
