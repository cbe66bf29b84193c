// The columns of the demand monitor's lists. Each list keeps its user's arrangement under a key of its own.
#pragma once

#include "platform/db/data_set.h"
#include "platform/erp/public_variables.h"
#include "platform/ui/column_layout.h"

namespace kalvero {

enum class ColumnSet {
    /// The upper list in bottle mode: reports of orders with bottles and cullet.
    Bottles,
    /// The upper list otherwise: the demands.
    Demands,
    /// The lower list: the settlement rows.
    Settlements,
};

inline constexpr std::string_view kBottleLayout = "RozliczSur_B";
inline constexpr std::string_view kDemandLayout = "RozliczSur_S";
inline constexpr std::string_view kSettlementLayout = "RozliczZlec";

/// The columns of `set` that `data` has the fields for, as the production type wants them. Their values are read from
/// `data` at each paint, with `xRoundIl` decimals.
BrowseColumns DemandColumns(ColumnSet set, const DataSet& data, const PublicVariables& publics, const int& xRoundIl);

} // namespace kalvero
