// What Kalvero asks of the fiscal print library. An installation can wire its own in place of BuiltInPrint.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/erp/public_variables.h"
#include "platform/os/file.h"

namespace kalvero {

/// Who calls the library.
struct PrintHost {
    fs::path cPatch;
    std::function<void(std::string_view cText)> Log;
    const PublicVariables& publics;
};

/// What the thread of the print server keeps for the library.
struct PrintContext {
    /// Null when the database could not be opened.
    std::unique_ptr<AdoDb> xoAdo;
    /// The service root, and the folder of the logs.
    fs::path srPathDir;
    fs::path cPatchLog;

    // Read only by an installation's own library. The service has no report engine.
    std::vector<bool> xAdoSet = {false};
    std::string vSqlTyp = "SQL";
    bool vSqlLl = false;
    bool xProgramer = true;
    bool cPLlPre = true;
    int CPLlVer = 19;
    bool cpLlXml = true;
    bool cPLlView = false;
    std::string cPathXml;
    std::string cPathLst;
    bool vSqlIni = true;
    bool cPWspolIni = false;
    bool cP_Pl = true;
    std::string FkOddz;
    std::string cPathLogo;
    std::string cPDrukarka;
    std::vector<std::string> xAutomat;
};

/// The library logs its own failures. Receipts and labels are each printed by one thread, and both at once.
class FiscalPrint {
public:
    /// Names and values.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~FiscalPrint() = default;

    /// Comes before the other calls for receipts (paragony).
    virtual void StartTxtPar(const PrintHost& oObj) = 0;

    /// The receipt printer's upkeep, about once a minute.
    virtual void ParagonAmc(const PrintHost& oObj) = 0;

    /// Prints the text receipts that wait.
    virtual void CheckTxtPar(const PrintHost& oObj) = 0;

    /// Prints the labels (etykiety) that wait.
    virtual void CheckPrintEtykieta(const PrintHost& oObj, PrintContext& context, const Parameters& aParam) = 0;
};

} // namespace kalvero
