#include "app/wiring.h"

#include "mail/watched_files.h"

#include <memory>

namespace kalvero {

Jobs BuiltInJobs(const Configuration& config, const fs::path& cPatch, Clock& clock)
{
    const auto watchedFiles = std::make_shared<WatchedFiles>(cPatch, config.oDefCmd, clock);
    return {
        .SendForward = [watchedFiles](const Jobs::Addresses&, std::stop_token halt) { watchedFiles->Pass(halt); },
    };
}

} // namespace kalvero
