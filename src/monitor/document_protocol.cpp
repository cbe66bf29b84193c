#include "monitor/document_protocol.h"

namespace kalvero {

PozDokMag FullLine(const PozDokMagPrd& line, const std::string& cNrZlec, const std::optional<std::string>& cKodMag)
{
    PozDokMag full{
        .cIndeks = line.cIndeks, .cKodMag = line.cKodMag.value_or(cKodMag.value_or("")), .nIlosc = line.nIlosc};
    if (line.cNrZlec) {
        full.nCena = line.nCena;
        full.cNrZlec = line.cNrZlec;
        full.cPartia = line.cPartia;
        full.nIdPart = line.nIdPart;
    } else {
        full.cNrZlec = cNrZlec;
    }
    return full;
}

DokKind KindOf(std::optional<DokTyp> nTyp)
{
    switch (nTyp.value_or(DokTyp::PW)) {
    case DokTyp::PW:
        return DokKind::PW;
    case DokTyp::ZD:
        return DokKind::ZD;
    case DokTyp::ZM:
        return DokKind::ZM;
    case DokTyp::RW:
        break;
    }
    return DokKind::RW;
}

std::optional<int64_t> DokMagPrd(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oDlg, const DokMagPrdCall& call)
{
    if (!ctx.publics.xTolmera) {
        // The bridge has no document number to give back.
        const bool saved = ctx.sap.DokumentMagSap(call.dData, call.cNrZlec, call.aPoz,
                                                  static_cast<int>(call.nTyp.value_or(DokTyp::PW)));
        return saved ? std::optional<int64_t>(0) : std::nullopt;
    }
    std::vector<PozDokMag> lines;
    for (const auto& line : call.aPoz)
        lines.push_back(FullLine(line, call.cNrZlec, call.cKodMag));
    return ctx.documents.DokumentMag(oDlg, xoAdo, KindOf(call.nTyp), std::move(lines));
}

void RefreshZlecenia(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oDlg, const std::optional<std::string>& cWhere)
{
    ctx.refresh.DllRefreshZlecenia(oDlg, xoAdo, false, cWhere);
}

} // namespace kalvero
