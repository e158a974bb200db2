/*
 * Turns interface diameters into radii and settles them into a stepped entry that does not narrow
 * upward. Both constructors with arguments finish in normalise, which sets the two step flags from
 * the heights.
 */
#include "data/records/LeadIn.h"

#include "data/records/InterfaceParameters.h"

namespace KTV
{

LeadIn::LeadIn(const InterfaceParameters& interface)
    : LeadIn(interface.interfaceDia / 2.0, interface.leadinDia / 2.0, interface.leadinHeight,
             interface.leadinDia2nd / 2.0, interface.leadinHeight2nd)
{
}

LeadIn::LeadIn(double interfaceRadius_, double leadInRadius_, double leadInHeight_, double leadInRadius2_,
               double leadInHeight2_)
    : interfaceRadius(interfaceRadius_), leadInRadius(leadInRadius_), leadInHeight(leadInHeight_),
      leadInRadius2(leadInRadius2_), leadInHeight2(leadInHeight2_)
{
    normalise();
}

void LeadIn::normalise()
{
    if (interfaceRadius < 1e-6)
        interfaceRadius = 2.0;
    // Works from the bottom up, since each radius is the floor for the next: 2.5, 2.0 and 2.2
    // become 2.5, 2.5 and 2.5.
    if (interfaceRadius > leadInRadius)
        leadInRadius = interfaceRadius;
    if (leadInRadius > leadInRadius2)
        leadInRadius2 = leadInRadius;
    hasLeadIn = true;
    if (leadInHeight < 1e-6)
    {
        leadInHeight = 0.0;
        // Zeroing this height makes the test below drop the second step too.
        leadInHeight2 = 0.0;
        hasLeadIn = false;
        hasSecondLeadIn = false;
    }
    if (leadInHeight2 > 1e-6)
        hasSecondLeadIn = true;
    else
    {
        leadInHeight2 = 0.0;
        leadInRadius2 = leadInRadius;
        hasSecondLeadIn = false;
    }
}

// With interface radius 2, a height of 0.5 gives a lead-in radius of 2.5.
void LeadIn::setMissingLeadIn(double height)
{
    if (hasLeadIn)
        return;
    leadInHeight = height;
    leadInRadius = interfaceRadius + height;
    if (leadInRadius2 < leadInRadius)
        leadInRadius2 = leadInRadius;
}

} // namespace KTV
