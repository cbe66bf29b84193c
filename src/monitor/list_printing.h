// Printing a monitor's list through a template that the user picks, or editing the template.
#pragma once

#include "monitor/monitor_context.h"
#include "platform/db/data_set.h"

namespace kalvero {

/// The folder of a list's templates, under the site.
inline constexpr std::string_view kTemplateRoot = "RESERVED\\DORVANTA\\";

/// Prints all rows of `oPoz`, in its order, and puts it back on the row where it stood. `cKatalog` is the list's
/// folder under kTemplateRoot, ending with a backslash.
void DrukujSrRaport(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oDlg, DataSet& oPoz, std::string_view cTytul,
                    std::string_view cKatalog);

/// One run of the print manager: the fields of each row, with those of its item under "OITM.". `lDrukuj` prints, and
/// otherwise the template is opened for editing.
void WydrukRaportu(ReportEngine& engine, SapBridge& sap, AdoDb& xoAdo, DataSet& oPoz, bool lDrukuj);

} // namespace kalvero
