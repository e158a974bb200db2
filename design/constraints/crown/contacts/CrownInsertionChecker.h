#pragma once
// Sweeps a cement-retained crown along its insertion path past the neighbours.

#include "data/records/ToothUnitParameters.h"
#include "design/features/CObj3D.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class AbutmentComp;
class CementedCrownComp;

class CrownInsertionChecker
{
public:
    CrownInsertionChecker(AbutmentComp* abutment, CementedCrownComp* crown);

    void update(bool force);
    bool canInsert();
    void collectNeighbourPoints();

public:
    AbutmentComp* abutment = nullptr;
    CementedCrownComp* crown = nullptr;
    CObj3D crownMesh;
    ToothUnitParameters parameters;
    CoordinateFrame insertionFrame;
    std::vector<Point3> referencePoints;
    std::vector<Point3> neighbourPointsL;
    std::vector<Point3> neighbourPointsR;
};

// Points of the two grids near the reference points they are matched with.
void selectNearestGridPoints(const PointMatrix& grid1, const PointMatrix& grid2,
                             const std::vector<Point3>& referencePoints, std::vector<Point3>& listL,
                             std::vector<Point3>& listR);
// Distance to the mesh, negative inside it.
double signedDistanceToMesh(const Point3& point, CObj3D& mesh);
bool findOverlap(const XForm& transform, const std::vector<Point3>& points, CObj3D& mesh,
                 double& minimumDistance, double maximumOverlap);
void transformPointsInPlace(const XForm& transform, std::vector<Point3>& points);
// The transform taking a point's coordinates in from to the point with the same coordinates in to.
XForm frameToFrameTransform(const CoordinateFrame& from, const CoordinateFrame& to);
// About y by the first angle, then about x by the second (radians).
CoordinateFrame rotateFrame(const CoordinateFrame& frame, double angleAboutY, double angleAboutX);
CoordinateFrame rotateFrameAboutY(const CoordinateFrame& frame, double angle);
CoordinateFrame rotateFrameAboutX(const CoordinateFrame& frame, double angle);

} // namespace KTV
