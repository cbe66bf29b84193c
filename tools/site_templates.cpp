#include "tools/site_templates.h"

#include "site_files.h"

namespace kalvero {

// Each text is three literals that join into one, the page's head first: the includes keep this order.
// clang-format off
const SiteTemplate kSiteTemplates[3] = {
    {
        "RESERVED/DORVANTA/WYKZAP",
        "Wykaz.html",
#include "report_templates/page_head.html.inc"
#include "report_templates/demand_list.html.inc"
#include "report_templates/page_end.html.inc"
    },
    {
        "RESERVED/DORVANTA/WYKROZL",
        "Wykaz.html",
#include "report_templates/page_head.html.inc"
#include "report_templates/settlement_list.html.inc"
#include "report_templates/page_end.html.inc"
    },
    {
        "RESERVED/DORVANTA/WYKPROD",
        "Wykaz.html",
#include "report_templates/page_head.html.inc"
#include "report_templates/report_list.html.inc"
#include "report_templates/page_end.html.inc"
    },
};
// clang-format on

void AddSiteTemplates(const fs::path& site)
{
    for (const auto& [cFolder, cName, cText] : kSiteTemplates) {
        const auto folder = FindUnder(site, cFolder);
        fs::create_directories(folder);
        AddFile(folder, cName, cText);
    }
}

} // namespace kalvero
