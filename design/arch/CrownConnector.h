#pragma once
// The connector surface between two neighbouring crowns of an arch: a closed, capped tube of
// triangles spanning the gap between their facing contact areas (mode 0), or a band between two
// crown cross-sections shrunk by the offset values (mode 1).

#include "data/records/ConnectorOffsetParameters.h"
#include "design/models/ModelBase.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkSmartPointer.h>

#include <memory>
#include <vector>

class vtkPolyData;

namespace KTV
{

class CObj3D;
class CoordinateFrame;
class LSMCrown;
class Logger;
class Octree;
class PointMatrix;

// Created by KTV::Arch for each pair of neighbouring crowns and owned by its connector component. update
// takes the connector's own mutex before the crowns' (it updates both crowns while holding it) and
// runs from any thread that asks for the output.
class CrownConnector : public ModelBase
{
public:
    // Registers itself as a listener of both crowns, first crown first.
    CrownConnector(LSMCrown* firstCrown, LSMCrown* secondCrown);
    // Leaves both crowns' listener lists, so a crown that outlives it does not call it.
    ~CrownConnector() override;

    // Under the mutex, when due: one DEBUG line, both crowns updated, the mode's surface built (a new
    // polyData), the marks cleared and the offset record copied to its snapshot.
    int update() override;
    // A mark is set or the offset record differs from its snapshot.
    bool needsUpdate() override;
    // Marks the side of a crown that changed; other sources are ignored.
    void modelChanged(ModelBase* source) override;
    // Sixteen zeros: the connector has no placement of its own.
    XForm getTransform() override;

    int constructionMode = 0;
    LSMCrown* firstCrown = nullptr;  // not owned
    LSMCrown* secondCrown = nullptr; // not owned
    XForm firstPlacement;
    XForm secondPlacement;
    bool firstCrownChanged = true;
    bool secondCrownChanged = true;
    bool forceRecompute = true;
    // The surface of the last recomputation; replaced by each one.
    vtkSmartPointer<vtkPolyData> polyData;
    double outlineWeights[4] = {1.0, 1.0, 1.0, 1.0};
    double projectionOffset = 0.3;
    ConnectorOffsetParameters offsetParameters;
    ConnectorOffsetParameters offsetSnapshot;

    // The steps of the two constructions, public for their tests.
    // Mode 0.
    void buildTubeSurface();
    // The centre of a crown's contact face (side 0 first crown, 1 second) and the gap before it.
    void findContactCenter(int side, Octree& octree, const CoordinateFrame& frame, Point3& centre,
                           double& gap);
    double measureEdgeOffset(const Point3& p, const Vector3& d, const Vector3& s, Octree& octree);
    // 39 points of the contact face's outline in the frame's e1-e3 plane.
    std::vector<Point3> traceContactOutline(const CoordinateFrame& frame, const Vector3& d, Octree& octree,
                                            const double weights[4]);
    void balanceOutlines(std::vector<Point3>& a, std::vector<Point3>& b, const Point3& origin, double gap);
    PointVector fitClosedCurve(const std::vector<Point3>& points, int count);
    PointVector flattenConcavity(const CoordinateFrame& frame, int count, const PointVector& curve);
    void smoothSharpCorners(PointVector& curve, double limit);
    void projectOutlineOnCrown(Octree& octree, const PointVector& curve, const Vector3& axis,
                               const Vector3& rayDirection, double offset, std::vector<Vector3>& directions,
                               PointVector& result, const CoordinateFrame& frame);
    std::vector<Point3> buildCrossSection(Octree& first, Octree& second, const Point3& left,
                                          const Point3& right, const Vector3& direction, const Vector3& axis,
                                          int count, double bulgeLeft, double bulgeRight);
    // mesh := the capped tube of the grid.
    void buildConnectorMesh(const PointMatrix& grid, const CoordinateFrame& frame, int toothNumber,
                            CObj3D& mesh);

    // Mode 1.
    void buildSectionBand();
    vtkSmartPointer<vtkPolyData> cutCrownSection(LSMCrown* crown, double shift, Point3& reference);
    PointVector sampleSectionCurve(vtkPolyData* section, const Vector3& axis, int count);

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
