// What Kalvero asks of the document library: to make one warehouse document out of lines that a monitor built.
#pragma once

#include "platform/db/ado_db.h"

class QWidget;

namespace kalvero {

/// A receipt into stock, an issue from stock, a return of materials from production, and a document that takes stock
/// out for no order.
enum class DokKind { PW, RW, ZM, ZD };

/// "PW", "RW", "ZM" or "ZD".
std::string_view KindText(DokKind kind);

/// A line of a warehouse document.
struct PozDokMag {
    std::string cIndeks;
    std::string cKodMag;
    double nIlosc = 0;
    std::optional<double> nCena;
    std::optional<std::string> cNrZlec;
    std::optional<std::string> cPartia;
    std::optional<int64_t> nIdPart;
    /// The production report that the line receives.
    std::optional<int64_t> nIdRap;
    /// The Lp of the demand, or of the settlement row, that the line issues.
    std::optional<int64_t> nLp;
    std::optional<int64_t> nIdZlec;
};

/// What an issue is of, when it is of something particular.
enum class IssueOf { Anything, Spirit, ExciseStamps };

class DocumentLibrary {
public:
    virtual ~DocumentLibrary() = default;

    /// Shows the document, whose quantities the user may change, and saves it when the user asks. Returns the new
    /// document's IdDok; nothing when the user gave it up. A document that cannot be saved is refused with a message,
    /// and nothing of it is written. Any thread may call it; `oDlg` owns the window.
    virtual std::optional<int64_t> DokumentMag(QWidget* oDlg, AdoDb& xoAdo, DokKind kind, std::vector<PozDokMag> lines,
                                               IssueOf xBrowse = IssueOf::Anything) = 0;
};

} // namespace kalvero
