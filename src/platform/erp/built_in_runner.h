// The built-in production runner. A check is due when the interval has passed and the user's warehouses have open rows
// that it has not shown yet. So a monitor that was closed stays closed until there is news.
#pragma once

#include "platform/db/sql_text.h"
#include "platform/erp/production_runner.h"
#include "platform/erp/public_variables.h"
#include "platform/erp/session.h"

#include <set>

namespace kalvero {

class BuiltInRunner : public ProductionRunner {
public:
    BuiltInRunner(const Session& session, const PublicVariables& publics, const Clock& clock);

    void StartRunQvo() override;
    void CheckRunQvo(Duration nInterVal, const MonitorCheck& bZlec, const MonitorCheck& bProd) override;

private:
    /// Runs a query for the ids of open rows, and adds them to `shown`. Returns whether any was new there.
    bool TakeNewRows(const Statement& openRows, std::set<double>& shown);

    const Session& session_;
    const PublicVariables& publics_;
    const Clock& clock_;
    /// Null until it is needed, and after it has failed.
    std::unique_ptr<AdoDb> xoAdo_;
    /// Why the last look failed, so that a failure that lasts is logged once.
    std::string failure_;
    Duration lastCheck_{};
    std::set<double> shownDemands_;
    std::set<double> shownReports_;
};

} // namespace kalvero
