#pragma once
// Cut-back transition curve IGES of a partial cut-back crown, with its tube add-on STL.

#include "export/views/ExportIgesView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownTransCurveIgesView : public ExportIgesView
{
public:
    PcbCrownTransCurveIgesView(const std::string& name, brandel::Component* component);
    ~PcbCrownTransCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // Points between the two edges with their tube radii, at most 100; reads "PCBAddOnRadiusFactor".
    static void computeTransitionCurve(const std::vector<Point3>& coreEdge,
                                       const std::vector<Point3>& grooveEdge, std::vector<Point3>& points,
                                       std::vector<double>& radii);

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
