/*
 * Tests whether a crown can move along its insertion direction without cutting too deep into the
 * neighbouring teeth. update() builds the shared state in world coordinates: the crown mesh with
 * its octree, two reference points, the insertion frame and the neighbour points near those
 * references. canInsert() refreshes that state, then steps the frame along its z axis and has
 * findOverlap() check the two point lists at each stop. The free functions at the end supply the
 * signed distance to a mesh and the frame arithmetic.
 */
#include "design/constraints/crown/contacts/CrownInsertionChecker.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/RuleTree.h"
#include "design/features/Feature.h"
#include "design/models/AbutmentOcclusion.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace KTV
{

namespace
{

const double kFarCoordinate = std::numeric_limits<float>::max();
const double kNoHitDistance = 1e6;
// Starts the next ray just beyond the last hit, so the same crossing is not found again.
const double kRayStepPastHit = 1e-5;
const double kSweepStep = 0.3;
const double kSweepEnd = 8.0;
const double kUnmovedOffset = 1e-4;
const double kSelectionFactor = 1.8;

// A missing neighbour: one point that is never near anything.
PointMatrix farGrid()
{
    PointMatrix grid(1, 1);
    grid.getPoint(0, 0) = Point3(kFarCoordinate, kFarCoordinate, kFarCoordinate);
    return grid;
}

// Points of the lower two thirds of the grid's rows within 1.8 times the smallest distance to the point.
void appendNearest(const PointMatrix& grid, const Point3& reference, std::vector<Point3>& out)
{
    // Integer division: 30 rows skip rows 0 to 9, while a single row skips none, so the lone point
    // of farGrid() gets through. Its ray then misses the crown, and findOverlap() sees no overlap.
    const unsigned firstRow = grid.rows() / 3;
    double smallest = std::numeric_limits<double>::max();
    for (unsigned r = firstRow; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            smallest = std::min(smallest, grid.getPoint(r, c).distance(reference));
    // A second pass is needed because the limit depends on the smallest distance over all these
    // rows: 2.0 gives a limit of 3.6.
    for (unsigned r = firstRow; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            if (grid.getPoint(r, c).distance(reference) < kSelectionFactor * smallest)
                out.push_back(grid.getPoint(r, c));
}

// "CrownPOI*MaxOverlap", 0.3 mm when the item is missing.
double maximumOverlapSetting()
{
    // Other exceptions than the one for a missing item pass through to the caller.
    try
    {
        return Config::getDouble("CrownPOI", "MaxOverlap");
    }
    catch (const ConfigItemNotFound&)
    {
        return 0.3;
    }
}

} // namespace

CrownInsertionChecker::CrownInsertionChecker(AbutmentComp* abutment_, CementedCrownComp* crown_)
    : abutment(abutment_), crown(crown_)
{
    if (ToothUnitComp* unit = detail::toothUnitOf(abutment))
        unit->getToothUnitParameters(parameters);
    // Forced, because parameters has just been filled and would compare as equal.
    update(true);
}

void CrownInsertionChecker::update(bool force)
{
    ToothUnitComp* unit = detail::toothUnitOf(abutment);
    ToothUnitParameters current;
    if (unit)
        unit->getToothUnitParameters(current);
    if (!force && current.equals(parameters))
        return;
    if (!abutment || !crown)
        return;

    const XForm abutmentToWorld = abutment->getWorldTransform();
    const XForm crownToWorld = crown->getWorldTransform();

    // Starts from an empty mesh, so a crown without output does not keep its old triangles.
    crownMesh = CObj3D();
    if (vtkSmartPointer<vtkPolyData> surface = crown->getOutput())
        polyDataToCObj3D(surface, crownMesh);
    crownMesh.transform(crownToWorld);
    // Must follow the transform, so that the octree describes the mesh at its world position.
    crownMesh.ensureOctree();

    referencePoints.clear();
    if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
    {
        // The order counts: index 0 is used as p3 and index 1 as p4, here and in
        // selectNearestGridPoints().
        referencePoints.push_back(occlusion->getOcclusionPoint3());
        referencePoints.push_back(occlusion->getOcclusionPoint4());
        transformPointsInPlace(abutmentToWorld, referencePoints);

        const Point3& p3 = referencePoints[0];
        const Point3& p4 = referencePoints[1];
        Vector3 y(p4, p3);
        y.normalize();
        Vector3 z(0.0, 0.0, 0.0);
        if (auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr)
        {
            const Vector3 poi = restoration->getPoi();
            z = Vector3(-poi.x, -poi.y, -poi.z);
            z.normalize();
        }
        Vector3 x = y.cross(z);
        x.normalize();
        insertionFrame.xAxis = x;
        insertionFrame.yAxis = y;
        insertionFrame.zAxis = z;
        Point3 origin((p3.x + p4.x) / 2.0, (p3.y + p4.y) / 2.0, (p3.z + p4.z) / 2.0);
        const Point3 o = abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
        // Slides the midpoint along z until it is level with the abutment's origin, keeping its
        // place across z. With z = (0, 0, 1), midpoint (1, 2, 5) and abutment origin (0, 0, 3),
        // along is -2 and the frame's origin becomes (1, 2, 3).
        const double along = Vector3(origin, o).dot(z);
        insertionFrame.origin =
            Point3(origin.x + along * z.x, origin.y + along * z.y, origin.z + along * z.z);
    }

    collectNeighbourPoints();
    parameters = current;
}

bool CrownInsertionChecker::canInsert()
{
    // Forced, so the check uses the present transforms even when the parameters are unchanged.
    update(true);
    const int n = abutment ? abutment->getNumber() : 0;
    const double maxOverlap = maximumOverlapSetting();

    const CoordinateFrame start = insertionFrame;
    double minL = 0.0;
    double minR = 0.0;
    bool collision = false;
    for (int step = 0; !collision; ++step)
    {
        // Derived from the step number, so rounding does not add up. The stops run from 0 in steps
        // of 0.3 to 7.8 at step 26; step 27 gives 8.1 and ends the sweep.
        const double t = step * kSweepStep;
        if (t >= kSweepEnd)
            break;
        CoordinateFrame moved = rotateFrame(start, 0.0, 0.0);
        moved.origin = Point3(start.origin.x + t * start.zAxis.x, start.origin.y + t * start.zAxis.y,
                              start.origin.z + t * start.zAxis.z);
        // Instead of moving the crown by t along z, the neighbour points are moved by the opposite
        // amount, so the mesh and its octree stay as built. The first stop needs no shift and
        // takes a default XForm.
        const XForm toStart = t < kUnmovedOffset ? XForm() : frameToFrameTransform(moved, start);
        // A collision in the L list skips the R check, so minR then still holds the value of the
        // previous stop, or 0 at the first one.
        collision = findOverlap(toStart, neighbourPointsL, crownMesh, minL, maxOverlap) ||
                    findOverlap(toStart, neighbourPointsR, crownMesh, minR, maxOverlap);
    }
    if (!collision)
        return true;
    std::ostringstream line;
    line << "\nBAD POI tooth=" << n << " minL=" << minL << " minR=" << minR;
    writeConsoleLine(line.str());
    return false;
}

void CrownInsertionChecker::collectNeighbourPoints()
{
    // The lists are filled once. update() does not clear them, so later calls keep the first
    // selection.
    if (!neighbourPointsL.empty() || !neighbourPointsR.empty())
        return;
    // Without both reference points the lists stay empty, and canInsert() then finds no collision.
    if (!abutment || referencePoints.size() < 2)
        return;
    QuorvaneCaseComp* caseComp = detail::caseOf(detail::toothUnitOf(abutment));
    Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(abutment->getNumber()) : nullptr;
    if (!output)
        return;
    AdjacentToothComp* first = output->getAdjacentTooth(0);
    AdjacentToothComp* second = output->getAdjacentTooth(1);
    const PointMatrix grid1 = first ? first->getGrid() : farGrid();
    const PointMatrix grid2 = second ? second->getGrid() : farGrid();
    selectNearestGridPoints(grid1, grid2, referencePoints, neighbourPointsL, neighbourPointsR);
}

void selectNearestGridPoints(const PointMatrix& grid1, const PointMatrix& grid2,
                             const std::vector<Point3>& referencePoints, std::vector<Point3>& listL,
                             std::vector<Point3>& listR)
{
    if (referencePoints.size() < 2 || grid1.rows() == 0 || grid1.cols() == 0)
        return;
    const Point3& p3 = referencePoints[0];
    const Point3& p4 = referencePoints[1];
    const Point3& firstPoint = grid1.getPoint(0, 0);
    // The first point of grid1 decides which reference goes with which tooth, and grid2 gets the
    // other one. Points are appended, so callers pass empty lists if they want just this
    // selection.
    const bool firstNearP3 = firstPoint.distance(p3) < firstPoint.distance(p4);
    appendNearest(grid1, firstNearP3 ? p3 : p4, listL);
    appendNearest(grid2, firstNearP3 ? p4 : p3, listR);
}

double signedDistanceToMesh(const Point3& point, CObj3D& mesh)
{
    const Vector3 up(0.0, 0.0, 1.0);
    Point3 hit;
    double along = 0.0;
    int element = -1;
    // No crossing above the point means it is not inside the mesh. The large positive distance
    // keeps it from counting as an overlap.
    if (!mesh.intersectRay(point, up, hit, along, element, false, false, kFarCoordinate))
        return kNoHitDistance;
    Triplet foot;
    int nearest = -1;
    const double d = mesh.closestPoint(point, foot, nearest);
    // Inside or outside follows from the parity of the crossings. The first hit alone means
    // inside, and each later hit on a different element flips the answer: one crossing gives -d,
    // two give d, three give -d again. A repeated hit on the same element is not counted.
    bool outside = false;
    int previous = element;
    Point3 from = hit;
    for (;;)
    {
        const Point3 next(from.x, from.y, from.z + kRayStepPastHit);
        if (!mesh.intersectRay(next, up, hit, along, element, false, false, kFarCoordinate))
            break;
        if (element != previous)
            outside = !outside;
        previous = element;
        from = hit;
    }
    return outside ? d : -d;
}

bool findOverlap(const XForm& transform, const std::vector<Point3>& points, CObj3D& mesh,
                 double& minimumDistance, double maximumOverlap)
{
    // Reset on each call, so the value never carries over from an earlier stop. An empty point
    // list leaves it at this far value and returns false.
    minimumDistance = kFarCoordinate;
    for (const Point3& p : points)
    {
        const double d = signedDistanceToMesh(transform.transformPoint(p), mesh);
        minimumDistance = std::min(minimumDistance, d);
        // With a limit of 0.3, a depth of 0.2 passes and 0.35 ends the scan at once.
        // minimumDistance then covers just the points tested so far.
        if (d < -maximumOverlap)
            return true;
    }
    return false;
}

void transformPointsInPlace(const XForm& transform, std::vector<Point3>& points)
{
    detail::transformPoints(transform, points);
}

XForm frameToFrameTransform(const CoordinateFrame& from, const CoordinateFrame& to)
{
    // p -> to.toWorldPoint(from.toLocalPoint(p)): the rows of the linear part are to's axes
    // combined with from's axes.
    double m[16] = {};
    // The axes are paired by index and their products summed. The result is a pure rotation when
    // both frames have perpendicular unit axes of the same handedness; equal axes then give the
    // identity.
    const Vector3* fromAxes[3] = {&from.xAxis, &from.yAxis, &from.zAxis};
    const Vector3* toAxes[3] = {&to.xAxis, &to.yAxis, &to.zAxis};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
            {
                const double toK[3] = {toAxes[k]->x, toAxes[k]->y, toAxes[k]->z};
                const double fromK[3] = {fromAxes[k]->x, fromAxes[k]->y, fromAxes[k]->z};
                sum += toK[i] * fromK[j];
            }
            m[4 * i + j] = sum;
        }
    // The image of the world origin is the translation, because the linear part adds nothing at
    // zero. It fills the fourth column of the row-major matrix.
    const Point3 shifted = to.toWorldPoint(from.toLocalPoint(Point3(0.0, 0.0, 0.0)));
    m[3] = shifted.x;
    m[7] = shifted.y;
    m[11] = shifted.z;
    m[15] = 1.0;
    return XForm(m);
}

CoordinateFrame rotateFrame(const CoordinateFrame& frame, double angleAboutY, double angleAboutX)
{
    // The second turn is about the x axis as left by the first, so swapping the calls changes the
    // result when both angles are nonzero. Angles are in radians.
    return rotateFrameAboutX(rotateFrameAboutY(frame, angleAboutY), angleAboutX);
}

CoordinateFrame rotateFrameAboutY(const CoordinateFrame& frame, double angle)
{
    CoordinateFrame out(frame);
    // A tiny angle returns the frame exactly as given, without normalising its axes.
    if (std::fabs(angle) < 1e-5)
        return out;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both lines read the old axes from frame, not from out, so their order does not matter. At 90
    // degrees x becomes -z and z becomes the old x.
    out.xAxis = Vector3(frame.xAxis * c - frame.zAxis * s).getNormalized();
    out.zAxis = Vector3(frame.zAxis * c + frame.xAxis * s).getNormalized();
    // Rebuilt from the two new axes, which keeps it perpendicular to them. The order z cross x
    // preserves a right-handed frame.
    out.yAxis = out.zAxis.cross(out.xAxis).getNormalized();
    return out;
}

CoordinateFrame rotateFrameAboutX(const CoordinateFrame& frame, double angle)
{
    CoordinateFrame out(frame);
    if (std::fabs(angle) < 1e-5)
        return out;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // At 90 degrees y becomes -z and z becomes the old y. The x axis is then rebuilt as y cross z,
    // again for a right-handed frame.
    out.yAxis = Vector3(frame.yAxis * c - frame.zAxis * s).getNormalized();
    out.zAxis = Vector3(frame.zAxis * c + frame.yAxis * s).getNormalized();
    out.xAxis = out.yAxis.cross(out.zAxis).getNormalized();
    return out;
}

} // namespace KTV
