#pragma once
// Groove edge curve IGES of a partial cut-back crown, with its tube add-on STL.

#include "export/crown/CrownCutbackCurveIgesViewBase.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownGrooveEdgeCurveIgesView : public CrownCutbackCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9275;

    PcbCrownGrooveEdgeCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCutbackCurveIgesViewBase(name, component, {kTypeId})
    {
    }

    // Shortens the list by length at both ends, in place.
    void trimEnds(std::vector<Point3>& points, double length);
};

} // namespace KTV
