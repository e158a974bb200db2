#pragma once
// The component a viewer model or viewer XML view takes, by the kind of unit it exports.

namespace brandel
{
class Component;
}

namespace KTV
{

class AbutmentComp;
class SRCrownComp;

enum class ViewerUnit
{
    CementedCrown,
    TempCrown,
    ScrewRetainedCrown,
    Abutment
};

// The component as the crown class of the unit kind; null for another class or an abutment unit.
SRCrownComp* viewerCrown(brandel::Component* component, ViewerUnit unit);
// The component as an abutment when the unit kind is one, else null.
AbutmentComp* viewerAbutment(brandel::Component* component, ViewerUnit unit);

} // namespace KTV
