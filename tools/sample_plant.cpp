#include "tools/sample_plant.h"

namespace kalvero {

void AddSamplePlant(AdoDb& xoAdo)
{
    constexpr std::string_view kRows =
#include "sample_plant.sql.inc"
        ;
    xoAdo.InTransaction([&] { xoAdo.ExecuteScript(kRows); });
}

} // namespace kalvero
