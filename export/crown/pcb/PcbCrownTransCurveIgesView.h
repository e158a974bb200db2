#pragma once
// Cut-back transition curve IGES of a partial cut-back crown, with its tube add-on STL.

#include "export/crown/CrownCutbackCurveIgesViewBase.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownTransCurveIgesView : public CrownCutbackCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9276;

    PcbCrownTransCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCutbackCurveIgesViewBase(name, component, {kTypeId})
    {
    }

    // Points between the two edges with their tube radii, at most 100; reads "PCBAddOnRadiusFactor".
    static void computeTransitionCurve(const std::vector<Point3>& coreEdge,
                                       const std::vector<Point3>& grooveEdge, std::vector<Point3>& points,
                                       std::vector<double>& radii);
};

} // namespace KTV
