// What Kalvero asks of the document procedures library: returns by batch, and the choice of warehouses.
#pragma once

#include "platform/db/ado_db.h"

class QLineEdit;
class QWidget;

namespace kalvero {

class DocumentProcedures {
public:
    virtual ~DocumentProcedures() = default;

    /// Offers the batches issued to an order, of one item only when `cIndeks` is given, and saves the return that the
    /// user makes of them as one ZM document. `nIlosc` is what the item has to be returned. True when a return was
    /// saved. Any thread may call it; `oDlg` owns its windows.
    virtual bool ZwrotPartii(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                             const std::optional<std::string>& cIndeks, std::optional<double> nIlosc) = 0;

    /// Lets the user choose warehouses, starting from the code list in `oEntry`, and writes the choice there.
    /// Only the GUI thread calls it.
    virtual void Magazyny(QWidget* oDlg, AdoDb& xoAdo, QLineEdit* oEntry) = 0;
};

} // namespace kalvero
