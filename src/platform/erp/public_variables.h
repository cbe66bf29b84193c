// The values that the program shares with the ERP libraries. Main owns the process's one set.
#pragma once

#include <string>

namespace kalvero {

struct PublicVariables {
    /// The application's title.
    std::string cAppName = "Velmoro";
    /// The edition that is only a fiscal print module.
    bool xMezu = false;
    /// Hides the production and SAP submenus.
    bool xStopKvr = false;

    // Read only by an installation's own libraries.
    std::string ZusFirma = "Dorvanta";
    bool xPriority = false;
    bool xoAdoLog = false;
    bool xShowDbf = false;
    bool cpVisBrowse = true;
    bool cPSqlCmd = false;
    bool cpQvoFile = true;
    std::string cPathLog;
};

} // namespace kalvero
