// The built-in SAP bridge, which has no SAP behind it. It answers what the ERP tables can, and refuses the rest.
#pragma once

#include "platform/erp/sap_bridge.h"

namespace kalvero {

/// Where the export puts the stock, under the site.
inline constexpr std::string_view kStockExport = "DATA/StanyMag.csv";

class BuiltInSap : public SapBridge {
public:
    /// The factor of the item's default unit.
    std::optional<double> OitmWaga(AdoDb& xoAdo, const std::string& cIndeks) override;

    NewRow DefineOitm(AdoDb& xoAdo, const std::string& cIndeks, const std::string& cPrefix) override;

    /// Replaces kStockExport in one step.
    void AutoEdi(AdoDb& xoAdo) override;

    void ViewTriggers() override;
    void StanMagazynuSap() override;
    bool DokumentMagSap(Day, const std::string&, const std::vector<PozDokMagPrd>&, int) override;
};

} // namespace kalvero
