// What Kalvero asks of the production runner library: to decide when a monitor opens by itself.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/os/clock.h"

namespace kalvero {

/// Opens a monitor, with the connection of the calling thread, and returns when it has been closed.
using MonitorCheck = std::function<void(AdoDb& xoAdo)>;

/// Only the worker thread calls it.
class ProductionRunner {
public:
    virtual ~ProductionRunner() = default;

    /// Comes first.
    virtual void StartRunQvo() = 0;

    /// Evaluates the checks of demands and of production reports, each when it is due. `nInterVal` 0 means never.
    virtual void CheckRunQvo(Duration nInterVal, const MonitorCheck& bZlec, const MonitorCheck& bProd) = 0;
};

} // namespace kalvero
