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
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class ToothPartSnapshot
{
public:
    ToothPartSnapshot(const CrownParameters& crownParameters,
                      const CrownOffsetParameters& crownOffsetParameters,
                      const MarginParameters& marginParameters, const AbutmentParameters& abutmentParameters,
                      const TransformParameters& crownTransform, const TransformParameters& marginTransform,
                      const Preference& preference, const InterfaceParameters& interfaceParameters,
                      const XForm* transform, int crownKind, const std::vector<AutomationCPP>& automation);

public:
    CrownParameters crownParameters;
    CrownOffsetParameters crownOffsetParameters;
    MarginParameters marginParameters;
    AbutmentParameters abutmentParameters;
    TransformParameters crownTransform;
    TransformParameters marginTransform;
    int crownKind = 100;
    Preference preference;
    InterfaceParameters interfaceParameters;
    XForm transform;
    Vector3 offset;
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
