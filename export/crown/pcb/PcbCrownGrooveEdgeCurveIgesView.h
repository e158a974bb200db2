#pragma once
// Groove edge curve IGES of a partial cut-back crown, with its tube add-on STL.

#include "export/views/ExportIgesView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownGrooveEdgeCurveIgesView : public ExportIgesView
{
public:
    PcbCrownGrooveEdgeCurveIgesView(const std::string& name, brandel::Component* component);
    ~PcbCrownGrooveEdgeCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // Shortens the list by length at both ends, in place.
    void trimEnds(std::vector<Point3>& points, double length);

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
