// What Kalvero asks of the SAP bridge library. Every procedure throws the reason when it could not do its work.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/db/sql_text.h"

namespace kalvero {

/// A line of a warehouse document, in short.
struct PozDokMagPrd {
    std::string cIndeks;
    double nIlosc = 0;
    std::optional<std::string> cKodMag;
    std::optional<double> nCena;
    std::optional<std::string> cNrZlec;
    std::optional<std::string> cPartia;
    std::optional<int64_t> nIdPart;
};

class SapBridge {
public:
    virtual ~SapBridge() = default;

    /// The weight (waga) factor of an item, when it has one.
    virtual std::optional<double> OitmWaga(AdoDb& xoAdo, const std::string& cIndeks) = 0;

    /// The fields of an item for a report, with `cPrefix` before their names. All are NULL when there is no such item.
    virtual NewRow DefineOitm(AdoDb& xoAdo, const std::string& cIndeks, const std::string& cPrefix) = 0;

    /// The automatic export of the stock.
    virtual void AutoEdi(AdoDb& xoAdo) = 0;

    /// Show the triggers of the SAP database, and its stock.
    virtual void ViewTriggers() = 0;
    virtual void StanMagazynuSap() = 0;

    /// Makes a warehouse document of the kind `nTyp`. Returns false when the user gave it up.
    virtual bool DokumentMagSap(Day dData, const std::string& cNrZlec, const std::vector<PozDokMagPrd>& aPoz,
                                int nTyp) = 0;
};

} // namespace kalvero
