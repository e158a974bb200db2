/*
 * Copies and assigns the record set of one tooth part, so that a fit can work on values detached
 * from the live records. Construction takes the records by value and replaces an absent transform
 * or automation list with a default one. Assignment goes member by member, so each record's own
 * operator= runs and can mark what changed. Flags, scales and shifts are not constructor
 * arguments; they start at their in-class defaults and travel through copies and assignments.
 */
#include "design/constraints/crown/ToothPartSnapshot.h"

namespace KTV
{

ToothPartSnapshot::ToothPartSnapshot() : poi(0.0, 0.0, 0.0) {}

// Both pointers may be null: xform then becomes a default XForm and automation an empty list, so
// no pointer to the caller's data is kept.
ToothPartSnapshot::ToothPartSnapshot(
    const CrownParameters& crownParameters, const CrownOffsetParameters& crownOffsetParameters,
    const MarginParameters& marginParameters, const AbutmentParameters& abutmentParameters,
    const TransformParameters& crownTransform, const TransformParameters& abutmentTransform,
    const Point3& poi, const Preference& preference, const InterfaceParameters& interfaceParameters,
    const XForm* xform, int option, const std::vector<AutomationCPP>* automation)
    : crownParameters(crownParameters), crownOffsetParameters(crownOffsetParameters),
      marginParameters(marginParameters), abutmentParameters(abutmentParameters),
      crownTransform(crownTransform), abutmentTransform(abutmentTransform), option(option),
      preference(preference), interfaceParameters(interfaceParameters), xform(xform ? *xform : XForm()),
      poi(poi.x, poi.y, poi.z), automation(automation ? *automation : std::vector<AutomationCPP>())
{
}

ToothPartSnapshot& ToothPartSnapshot::operator=(const ToothPartSnapshot& other)
{
    // Self-assignment returns before any record's operator= can run on itself.
    if (this == &other)
        return *this;
    crownParameters = other.crownParameters;
    crownOffsetParameters = other.crownOffsetParameters;
    marginParameters = other.marginParameters;
    abutmentParameters = other.abutmentParameters;
    crownTransform = other.crownTransform;
    abutmentTransform = other.abutmentTransform;
    option = other.option;
    preference = other.preference;
    interfaceParameters = other.interfaceParameters;
    xform = other.xform;
    poi = other.poi;
    automation = other.automation;
    // A new member must be added to this list by hand, whereas the defaulted copy constructor
    // picks it up by itself.
    flag1 = other.flag1;
    flag2 = other.flag2;
    scale1 = other.scale1;
    scale2 = other.scale2;
    scale3 = other.scale3;
    shift1 = other.shift1;
    shift2 = other.shift2;
    shift3 = other.shift3;
    return *this;
}

} // namespace KTV
