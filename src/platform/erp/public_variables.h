// The values that the program shares with the ERP libraries. Main owns the process's one set.
// Those that are not atomic are set before a second thread starts, or are used by one thread only.
#pragma once

#include "platform/os/kalvero_ini.h"

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace kalvero {

/// A warehouse or a class of orders.
template <typename Key>
struct Named {
    Key key;
    std::string Nazwa;
};

struct PublicVariables {
    /// The application's title.
    std::string cAppName = "Velmoro";

    // What kind of station this is.

    /// The edition that is only a fiscal print module.
    bool xMezu = false;
    /// The tray program only watches and configures the service.
    bool xService = false;
    /// A client station, which has no monitors and does not print.
    bool xKlient = false;
    /// Hides the production and SAP submenus.
    bool xStopKvr = false;
    bool xAdmin = false;
    bool xSuper = false;

    // What the tray menu offers besides. Only an installation's own libraries change these.

    /// The back end is the ERP suite, and not SAP.
    bool xTolmera = true;
    /// There is a production database, a print module, a fiscal printer that answers, SQL, and a data exchange.
    bool xBazaProd = true;
    bool xWydruki = true;
    bool xReadFisk = false;
    bool xSqlOn = true;
    bool xExchReady = false;
    /// The definitions of backups.
    std::vector<std::string> xaBackup;
    /// Either lets the monitors show their SQL.
    bool xTest = false;
    bool xProgramer = false;

    // The main loop.

    /// The code of its last event.
    std::atomic<int> nMainEvent = 0;
    /// The command that its next pass runs, and the one after that. 0 is none.
    std::atomic<int> xCmd = 0;
    std::atomic<int> xNextCmd = 0;
    /// Holds back xNextCmd and StopMon.Cmd.
    std::atomic<bool> xShow = false;

    // The monitors.

    /// In hundredths of a second: how often the database is checked (0 is never), and how often the runner is asked.
    std::atomic<int> nInterVal = 500;
    int xWydSec = 500;
    /// A warehouse document was saved while the demand monitor was open.
    std::atomic<bool> xDokSet = false;
    /// See ProductionSettings.
    std::string xPrdTyp;
    bool xPrdPart = false;
    bool xPrdMonP = false;
    bool xPrdMonZ = false;

    // The user's settings dialog.

    /// The characters of a quantity, 1 to 4.
    int xPrdZnakIl = 3;
    /// Production reports are shared.
    bool pPrdRapPr = false;
    /// The printer of the port LPT1.
    std::string xLpt1;

    // The receipt printer, for the fiscal print library: whether receipts are printed, the number and the speed of its
    // serial port, and three switches of the library's own.
    bool xParagony = false;
    int xComPort = 0;
    std::atomic<int> xComBaud = 9600;
    bool xParagDruk = false;
    bool xComDruk = true;
    bool xComLinie = false;

    // Kept up for an installation's own libraries, and read only by them.

    std::string cPathLog;
    /// Every warehouse by its Kod, and every class of orders by its IdKlas.
    std::vector<Named<std::string>> aSapMag;
    std::vector<Named<int>> aSapKlas;
    /// The tax number of the edition's customer.
    std::string xSapNip;
    std::atomic<int> xSapUser = 0;
    int xSqlSec = 50;
    /// The number that stood in place of a start switch.
    double xParam = 0;
    /// The start-up has read its settings.
    bool xStart = false;
    /// When the main loop began, in seconds since midnight.
    double xLastSec = 0;

    // Used only by those libraries.

    std::string ZusFirma = "Dorvanta";
    bool cpVisBrowse = true, cpQvoFile = true, xKalvero = true, xNewPrint = true, xHead = true;
    bool xPriority = false, xoAdoLog = false, xShowDbf = false, cPSqlCmd = false, xCheckStr = false, xBazaSap = false;
    bool xWydTxt = false, xTxtDruk = false, xQvoProc = false, xTop = false, xSerwis = false, xLogErr = false;
    bool xTxt = false, xLock = false;
    int xComLnNum = 1, xComLnPoz = 1, xStyle = 0;
    std::string xComLn1, xComLn2, xComLn3, xSqlQry, xSqlQryFv, xFont2;
    std::vector<std::string> SqlProfile, aSapUser, xaPrint, xDll;
    std::array<bool, 4> xaConnect = {};
};

/// Defines the production parameters that the monitors go by.
void DefParamFv(PublicVariables& publics, const ProductionSettings& settings);

} // namespace kalvero
