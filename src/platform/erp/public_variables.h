// The values that the program shares with the ERP libraries. Main owns the process's one set.
#pragma once

#include <atomic>
#include <string>

namespace kalvero {

struct PublicVariables {
    /// The application's title.
    std::string cAppName = "Velmoro";
    /// The edition that is only a fiscal print module.
    bool xMezu = false;
    /// Hides the production and SAP submenus.
    bool xStopKvr = false;

    // The receipt printer, for the fiscal print library: whether receipts are printed, the number and the speed of its
    // serial port, and three switches of the library's own.
    bool xParagony = false;
    int xComPort = 0;
    std::atomic<int> xComBaud = 9600;
    bool xParagDruk = false;
    bool xComDruk = true;
    bool xComLinie = false;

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
