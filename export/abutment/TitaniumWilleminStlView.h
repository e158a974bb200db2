#pragma once
// Willemin machining part of the titanium abutment.

#include "export/views/ExportStlView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class Polyline;
class TriangleMesh;

// Writes the solid in export coordinates with its machining bodies; false when the source solid is
// invalid. The constructor takes the class logger.
class TitaniumWilleminStlView : public ExportStlView
{
public:
    TitaniumWilleminStlView(const std::string& name, brandel::Component* component);
    ~TitaniumWilleminStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // (willeminAbutmentHeight, cutMaxHeight), estimated from the core top when either is unusable; 0.
    int readPartHeights(double& partHeight, double& cutHeight);
    // Midpoint of occlusion reference points 3 and 4 in export coordinates.
    Point3 computeWebCenter();
    // Append a body to the part mesh: 0 or an error code.
    int addWebMesh(TriangleMesh& part);
    int addTopMesh(TriangleMesh& part);
    // The two outlines of the occlusal top between the lower level and the part's end level.
    int buildTopOutlines(double lower, double end, Polyline& outline1, Polyline& outline2);
    // Cap, post, web and top as the component needs them.
    int addMachiningParts(TriangleMesh& part);
    int addPostMesh(TriangleMesh& part);
    bool needsOcclusalCap();
    // Lengthens offset so the finishing tool of radius clears the part: 0, or -1 with offset kept.
    int adjustPostLength(double& offset, double partHeight, double toolRadius);
    double computeToolClearanceHeight(double toolRadius);
    // 1 when the post is exposed, 0 when not, -1 without a cylinder section.
    int computePostExposure();

    // Points on every circle and on the top outline.
    int resolution = 41;
    // Copied to the component after writing.
    int postExposureFlag = 1;
    // Copied to the component after writing.
    double postLength = 0.0;
};

} // namespace KTV
