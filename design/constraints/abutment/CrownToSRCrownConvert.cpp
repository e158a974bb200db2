/*
 * Calls updateParametersFromCrown when the bound component is a screw-retained crown; a component
 * of another type is left alone.
 */
#include "design/constraints/abutment/CrownToSRCrownConvert.h"

#include "components/crowns/SRCrownComp.h"

namespace KTV
{

CrownToSRCrownConvert::CrownToSRCrownConvert() : ToothPartDesign("CrownToSRCrownConvert")
{
    runAfterInterrupt = true;
}

void CrownToSRCrownConvert::solve()
{
    if (auto* crown = dynamic_cast<SRCrownComp*>(component))
        crown->updateParametersFromCrown();
}

} // namespace KTV
