// The one way in which the monitors make a warehouse document out of short lines: through the document library on
// the ERP suite, or through the SAP bridge when the suite is not the back end.
#pragma once

#include "monitor/monitor_context.h"

namespace kalvero {

/// The numbers by which DokMagPrd, and the SAP bridge after it, know a document's kind.
enum class DokTyp : int { PW = 1, RW = 2, ZD = 3, ZM = 4 };

/// What DokMagPrd is asked to make.
struct DokMagPrdCall {
    /// None is PW.
    std::optional<DokTyp> nTyp;
    std::vector<PozDokMagPrd> aPoz;
    /// For short lines that do not name their order, or their warehouse.
    std::string cNrZlec;
    std::optional<std::string> cKodMag;
    /// The document's date. Only the SAP bridge is told it.
    Day dData;
};

/// The line of a document that a short line stands for. A short line that names its order is a long one, and brings
/// its own price, batch and batch id; one without an order takes `cNrZlec`, and without a warehouse `cKodMag`.
PozDokMag FullLine(const PozDokMagPrd& line, const std::string& cNrZlec, const std::optional<std::string>& cKodMag);

/// The document's kind for a `nTyp`.
DokKind KindOf(std::optional<DokTyp> nTyp);

/// Makes one warehouse document, and returns its IdDok when it was saved. `oDlg` owns what the library shows.
std::optional<int64_t> DokMagPrd(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oDlg, const DokMagPrdCall& call);

/// Recosts the production orders that meet `cWhere`, all of them without one.
void RefreshZlecenia(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oDlg, const std::optional<std::string>& cWhere = {});

} // namespace kalvero
