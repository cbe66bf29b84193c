// The report templates that a site comes with: one for each list that the monitors print.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

struct SiteTemplate {
    /// Under the site.
    std::string_view cFolder;
    std::string_view cName;
    std::string_view cText;
};

extern const SiteTemplate kSiteTemplates[3];

/// Adds those that the site does not have. A template that the users have changed stays as it is.
void AddSiteTemplates(const fs::path& site);

} // namespace kalvero
