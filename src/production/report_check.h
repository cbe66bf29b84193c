// The production-report monitor: its check, which lists the reports not yet received into stock and opens the window
// over them.
#pragma once

#include "monitor/check_failures.h"
#include "monitor/monitor_context.h"

#include <mutex>

namespace kalvero {

class ReportMonitor {
public:
    explicit ReportMonitor(MonitorContext& ctx) : ctx_(ctx) {}

    /// The list query of the user's warehouses, with the marker, and the user's saved filter for it.
    struct Query {
        std::string cSql;
        std::string cWhere;
    };
    Query ListQuery(AdoDb& xoAdo) const;

    /// First gives each production and order report without a warehouse that of its class. Then opens the window
    /// "Nowe raporty produkcyjne" over the open reports, with `xoAdo`, and returns when it has been closed. A query
    /// that fails is told once, and logged.
    void CheckProd(AdoDb& xoAdo, QWidget* oParent = nullptr);

    /// The list query of the last check that got so far, with its filter. Any thread may ask.
    std::string LastQuery() const;

private:
    MonitorContext& ctx_;
    mutable std::mutex mutex_;
    std::string scSql_;
    CheckFailures failures_{"Production-report monitor",
                            "Monitor raportów produkcyjnych nie mógł odczytać swojej listy."};
};

} // namespace kalvero
