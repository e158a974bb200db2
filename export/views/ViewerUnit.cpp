/*
 * Narrows a component to the crown or abutment class that a unit kind calls for, through checked
 * casts, so a mismatch shows up as null.
 */
#include "export/views/ViewerUnit.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"

namespace KTV
{

SRCrownComp* viewerCrown(brandel::Component* component, ViewerUnit unit)
{
    switch (unit)
    {
    case ViewerUnit::CementedCrown:
        return dynamic_cast<CementedCrownComp*>(component);
    case ViewerUnit::TempCrown:
        return dynamic_cast<TempCrownComp*>(component);
    case ViewerUnit::ScrewRetainedCrown:
        return dynamic_cast<SRCrownComp*>(component);
    // No crown class belongs to this kind, so it leaves the switch for the null below.
    case ViewerUnit::Abutment:
        break;
    }
    return nullptr;
}

AbutmentComp* viewerAbutment(brandel::Component* component, ViewerUnit unit)
{
    return unit == ViewerUnit::Abutment ? dynamic_cast<AbutmentComp*>(component) : nullptr;
}

} // namespace KTV
