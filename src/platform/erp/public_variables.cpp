#include "platform/erp/public_variables.h"

namespace kalvero {

void DefParamFv(PublicVariables& publics, const ProductionSettings& settings)
{
    publics.xPrdTyp = settings.Typ;
    publics.xPrdPart = settings.Part;
    publics.xPrdMonP = settings.MonP;
    publics.xPrdMonZ = settings.MonZ;
}

} // namespace kalvero
