// The built-in production runner. A check is due when the interval has passed and the user's warehouses have open rows
// that no monitor has shown yet. So a monitor that was closed stays closed until there is news.
#pragma once

#include "platform/db/sql_text.h"
#include "platform/erp/production_runner.h"
#include "platform/erp/public_variables.h"
#include "platform/erp/session.h"

#include <mutex>
#include <set>

namespace kalvero {

class BuiltInRunner : public ProductionRunner {
public:
    enum class Rows { Demands, Reports };

    BuiltInRunner(const Session& session, const PublicVariables& publics, const Clock& clock);

    void StartRunQvo() override;
    void CheckRunQvo(Duration nInterVal, const MonitorCheck& bZlec, const MonitorCheck& bProd) override;

    /// `monitor`, whose open rows count as shown when it opens, also when the user opened it from the menu.
    MonitorCheck Showing(Rows rows, MonitorCheck monitor);

private:
    /// Adds the ids of the open rows to those shown, with the connection of the calling thread. Returns whether any
    /// was new there.
    bool TakeNewRows(AdoDb& xoAdo, Rows rows);
    AdoDb& OwnConnection();

    const Session& session_;
    const PublicVariables& publics_;
    const Clock& clock_;
    /// Null until it is needed, and after it has failed.
    std::unique_ptr<AdoDb> xoAdo_;
    /// Why the last look failed, so that a failure that lasts is logged once.
    std::string failure_;
    Duration lastCheck_{};
    /// Over the rows shown, which a monitor of the GUI thread adds to as well.
    std::mutex mutex_;
    std::set<double> shownDemands_;
    std::set<double> shownReports_;
};

} // namespace kalvero
