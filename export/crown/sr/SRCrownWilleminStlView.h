#pragma once
// Willemin machining STL of a screw-retained crown: the crown with its interface cap, post, web
// and occlusal cap, in the crown's viewer frame.

#include "export/views/ExportStlView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class TriangleMesh;

class SRCrownWilleminStlView : public ExportStlView
{
public:
    static constexpr int kTypeId = 9341;

    SRCrownWilleminStlView(const std::string& name, brandel::Component* component);
    ~SRCrownWilleminStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

    // The crown's height h and counterbore height cb; cb is h moved 1 towards zero when either
    // lies beyond 10000.
    void getWilleminHeights(double& h, double& cb);
    // 0, or the code of the first part that fails.
    int addWilleminParts(TriangleMesh& mesh);
    // -1 without crown or abutment, else 0 or the failing mesh step's code.
    int addInterfaceCap(TriangleMesh& mesh, int n, AbutmentComp* abutment);
    int addPost(TriangleMesh& mesh);
    // 0, or -1 when the post cannot be adjusted.
    int adjustPostLength(double& offset, double h, double toolRadius);
    double computeToolClearanceHeight(double radius, double fallback);
    // 1, 0 or -1.
    int checkPostExposure(double topZ);
    bool needsOcclusalCap();
    // 0, or the failing ruled surface's or cap's code; the mesh is unchanged on failure.
    int addWeb(TriangleMesh& mesh);
    Point3 getWebAnchorPoint();
    void buildWebOutlines(double I, double H, double wt, const Point3& anchor, double r, double whf,
                          std::vector<std::vector<Point3>>& outlines);
    int addOcclusalCap(TriangleMesh& mesh);
    void buildOcclusalCapOutlines(double Hc, double H, double f, std::vector<std::vector<Point3>>& outlines);

    // Points on every circle and on the occlusal cap outline.
    int segmentCount = 41;
    // checkPostExposure's answer, set by addPost.
    int postExposure = 1;
    // Set by addPost.
    double postLength = 0.0;
};

} // namespace KTV
