// Ties the service's loops to the code that does their work.
#pragma once

#include "platform/erp/public_variables.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "service/jobs.h"

namespace kalvero {

Jobs BuiltInJobs(const Configuration& config, const fs::path& cPatch, PublicVariables& publics, Clock& clock);

} // namespace kalvero
