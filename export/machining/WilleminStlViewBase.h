#pragma once
// Willemin machining parts of abutments.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class Polyline;
class TriangleMesh;

// The shared steps of the family; each view class gives its description.
class WilleminStlViewBase : public ExportStlView
{
protected:
    WilleminStlViewBase(const std::string& name, brandel::Component* component,
                        const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    // Points on every circle and on the top outline.
    int resolution = 41;
    // Copied to the component after writing.
    int postExposureFlag = 1;
    // Copied to the component after writing.
    double postLength = 0.0;
    // (willeminAbutmentHeight, cutMaxHeight), estimated from the core top when either is unusable; 0.
    int readPartHeights(double& partHeight, double& cutHeight);
    // Midpoint of occlusion reference points 3 and 4 in export coordinates.
    Point3 computeWebCenter();
    // Append a body to the part mesh: 0 or an error code.
    int addWebMesh(TriangleMesh& part);
    int addTopMesh(TriangleMesh& part);
    // The two outlines of the occlusal top between the lower level and the part's end level.
    int buildTopOutlines(double lower, double end, Polyline& outline1, Polyline& outline2);
};

} // namespace KTV
