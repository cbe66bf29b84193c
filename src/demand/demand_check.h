// The material-demand monitor: its check, which loads both lists and opens the window over them.
#pragma once

#include "demand/demand_menus.h"
#include "monitor/check_failures.h"
#include "monitor/monitor_context.h"

#include <mutex>

namespace kalvero {

/// The prefixes of the lists' saved filters, and the tables that they filter.
inline constexpr std::string_view kDemandFilter = "Monitor_Sur1_";
inline constexpr std::string_view kSettlementFilter = "Monitor_Sur2_";
inline constexpr std::string_view kBottleFilter = "Monitor_Sur3_";

/// The texts of both lists' queries, with their markers, and the filters to put in their place.
struct DemandQueries {
    std::string upper;
    std::string upperFilter;
    std::string settlement;
    std::string settlementFilter;
};

class DemandMonitor {
public:
    explicit DemandMonitor(MonitorContext& ctx) : ctx_(ctx) {}

    /// Builds the queries of the current user's warehouses and saved filters. `lSur` shows bottles and cullet above.
    DemandQueries Queries(AdoDb& xoAdo, bool lSur) const;

    /// Opens the window "Nowe zapotrzebowanie produkcyjne" over the lists, with `xoAdo`, and returns when it has been
    /// closed. With an owner, a wait window shows meanwhile. A query that fails is told once, and logged.
    void CheckZlec(AdoDb& xoAdo, QWidget* oParent = nullptr, bool lSur = false);

    /// The upper list's query of the last check that got so far. Any thread may ask.
    ShownQueries LastQueries() const;

private:
    MonitorContext& ctx_;
    mutable std::mutex mutex_;
    ShownQueries queries_;
    CheckFailures failures_{"Demand monitor", "Monitor zapotrzebowania nie mógł odczytać swoich list."};
};

} // namespace kalvero
