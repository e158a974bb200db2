#pragma once
// Copies of the records of one tooth part, taken for a fit.

#include "data/records/AbutmentParameters.h"
#include "data/records/AutomationCPP.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

// Held by value in ordered maps from an integer key to snapshot by the crown initialisation, the
// abutment components and the constraints.
class ToothPartSnapshot
{
public:
    // Default records, default xform, zero poi, empty lists.
    ToothPartSnapshot();
    // Copies each argument; the xform is a default transform when none is given, poi is the point
    // taken as a vector.
    ToothPartSnapshot(const CrownParameters& crownParameters,
                      const CrownOffsetParameters& crownOffsetParameters,
                      const MarginParameters& marginParameters, const AbutmentParameters& abutmentParameters,
                      const TransformParameters& crownTransform, const TransformParameters& abutmentTransform,
                      const Point3& poi, const Preference& preference,
                      const InterfaceParameters& interfaceParameters, const XForm* xform, int option,
                      const std::vector<AutomationCPP>* automation);
    ToothPartSnapshot(const ToothPartSnapshot& other) = default;
    // Member by member with each record's own assignment (changed records marked modified); the two
    // lists of double are not copied.
    ToothPartSnapshot& operator=(const ToothPartSnapshot& other);

public:
    CrownParameters crownParameters;
    CrownOffsetParameters crownOffsetParameters;
    MarginParameters marginParameters;
    AbutmentParameters abutmentParameters;
    TransformParameters crownTransform;
    TransformParameters abutmentTransform;
    int option = 0;
    Preference preference;
    InterfaceParameters interfaceParameters;
    XForm xform;
    Vector3 poi;
    std::vector<AutomationCPP> automation;
    bool flag1 = false;
    bool flag2 = false;
    std::vector<double> values1;
    std::vector<double> values2;
    double scale1 = 1.0;
    double scale2 = 1.0;
    double scale3 = 1.0;
    double shift1 = 0.0;
    double shift2 = 0.0;
    double shift3 = 0.0;
};

} // namespace KTV
