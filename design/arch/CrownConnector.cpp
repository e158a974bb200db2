/*
 * Builds the surface that joins two neighbouring crowns and stores it in polyData. update() brings
 * both crowns up to date and then picks a construction by constructionMode. The tube path casts
 * rays at the crowns' octrees to find the contact, traces and smooths an outline per crown,
 * projects both onto the crowns, spans cross sections between them and caps the ends. The band
 * path cuts each crown's mesh with a plane, shrinks the sections and joins the two curves. The
 * connector observes both crowns, and their change notices make it stale.
 */
#include "design/arch/CrownConnector.h"

#include "design/arch/AscFiles.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/PrivateUserFolder.h"

#include <vtkCell.h>
#include <vtkCleanPolyData.h>
#include <vtkCutter.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkStripper.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace KTV
{

namespace
{

// Stands for an unlimited ray length, and negated it starts a maximum search that accepts any
// slope.
constexpr double kLargestFloat = std::numeric_limits<float>::max();

Vector3 unit(const Triplet& v)
{
    return Vector3(v).getNormalized();
}

// The forward hit distance of a ray; false on a miss.
bool castForward(const Octree& octree, const Point3& origin, const Vector3& direction, double& distance)
{
    Point3 hit;
    int triangle = 0;
    bool behind = false;
    return octree.intersectRay(origin, direction, hit, distance, triangle, false, behind, false,
                               kLargestFloat);
}

// The diagnostic tooth: its intermediate results are written when the setting asks for them.
constexpr int kDiagnosticTooth = 22;

// The folder of the diagnostic files of a connector whose first crown is the diagnostic tooth and only
// when "CrownConnector" "WriteDiagnostics" is on: a folder of the user's private cache, never a shared
// one. A refused folder skips the files with one WARN (when a logger is given).
std::optional<std::string> diagnosticFolder(int toothNumber, const Logger* logger)
{
    if (toothNumber != kDiagnosticTooth || !Config::getBool("CrownConnector", "WriteDiagnostics"))
        return std::nullopt;
    try
    {
        const std::string folder = privateUserFolder(UserFolderKind::Cache) + "/crown-connector";
        // Creating "sub" creates its parent as well; the files of the single inspected section go
        // there.
        std::filesystem::create_directories(folder + "/sub");
        return folder + "/";
    }
    catch (const std::exception& error)
    {
        if (logger)
            logger->warn(std::string("Crown connector diagnostics skipped: ") + error.what());
        return std::nullopt;
    }
}

// The mesh as text STL through a temporary and a rename; skipped when it cannot be written.
void writeDiagnosticStl(const CObj3D& mesh, const std::string& path)
{
    // The error code overloads do not throw on a file system error, so a failed rename or removal
    // never interrupts the build.
    std::error_code error;
    if (mesh.writeStl(path + ".part", 0))
        std::filesystem::rename(path + ".part", path, error);
    else
        std::filesystem::remove(path + ".part", error);
}

// Every point of an octree, mapped by its transform.
std::vector<Point3> placedPoints(const Octree& octree)
{
    std::vector<Point3> points;
    for (std::int32_t i = 0; i < octree.getPointCount(); ++i)
        points.push_back(octree.getTransform().transformPoint(octree.getPoint(i)));
    return points;
}

void removeObserver(ModelBase* crown, ModelBase* observer)
{
    if (!crown)
        return;
    // Every entry of the observer goes at once, so a connector that registered twice with the same
    // crown is gone after one call.
    auto& list = crown->observers;
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

} // namespace

CrownConnector::CrownConnector(LSMCrown* first, LSMCrown* second)
    : firstCrown(first), secondCrown(second),
      m_logger(std::make_shared<Logger>("morvane.models.crownconnector"))
{
    // From here on the crowns hold a raw pointer to this connector, and the destructor reaches
    // back into them to remove it. Both crowns must therefore outlive the connector.
    if (firstCrown)
        firstCrown->observers.push_back(this);
    if (secondCrown)
        secondCrown->observers.push_back(this);
}

CrownConnector::~CrownConnector()
{
    removeObserver(firstCrown, this);
    if (secondCrown != firstCrown)
        removeObserver(secondCrown, this);
}

int CrownConnector::update()
{
    // The lock comes before the staleness check, so a second caller waits and then finds nothing
    // left to do instead of building the surface again.
    std::lock_guard<std::mutex> lock(updateMutex());
    if (!needsUpdate())
        return 0;
    m_logger->debug("+++++ CrownConnector Model: recompute geometry");
    // The crowns go first because both constructions read their contact points and their octrees
    // or meshes.
    if (firstCrown)
        firstCrown->update();
    if (secondCrown)
        secondCrown->update();
    if (constructionMode == 0)
        buildTubeSurface();
    else if (constructionMode == 1)
        buildSectionBand();
    // Clearing comes after the build, so a change notice raised while the crowns update above does
    // not leave the connector stale. A constructionMode other than 0 or 1 builds nothing and still
    // clears the flags.
    firstCrownChanged = false;
    secondCrownChanged = false;
    forceRecompute = false;
    offsetSnapshot = offsetParameters;
    return 0;
}

bool CrownConnector::needsUpdate()
{
    // Only the offset parameters are compared by value. A new placement, outline weight,
    // projectionOffset or constructionMode is not noticed here and needs forceRecompute or a crown
    // notice to take effect.
    return firstCrownChanged || secondCrownChanged || forceRecompute || offsetSnapshot != offsetParameters;
}

void CrownConnector::modelChanged(ModelBase* source)
{
    // Notices are matched by pointer identity and those from other models are ignored. Nothing is
    // rebuilt here; the flag waits for the next update().
    if (source && source == static_cast<ModelBase*>(firstCrown))
        firstCrownChanged = true;
    else if (source && source == static_cast<ModelBase*>(secondCrown))
        secondCrownChanged = true;
}

XForm CrownConnector::getTransform()
{
    // All sixteen entries are zero, the last diagonal one too, so the result is no identity and
    // cannot map points.
    XForm zeros;
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            zeros(r, c) = 0.0;
    return zeros;
}

void CrownConnector::buildTubeSurface()
{
    // With mode 1 the crowns carry their own placement; otherwise the connector's two placement
    // members are used.
    const bool arch = firstCrown && firstCrown->mode == 1;
    const XForm t1 = arch ? firstCrown->getXForm() : firstPlacement;
    const XForm t2 = arch ? secondCrown->getXForm() : secondPlacement;
    const Point3 p1 = t1.transformPoint(firstCrown->getLeftContactPoint());
    const Point3 p2 = t2.transformPoint(secondCrown->getRightContactPoint());
    // Adding the directions of both crowns gives an axis halfway between them. With two identity
    // placements xs is (-2, 0, 0) and zs is (0, 0, -2), so a is (0, -4, 0) and b is (0, 0, -8):
    // the frame's axes point along -y, -x and -z. The y axis thus runs from one crown to the
    // other, and the outlines lie in the x-z plane.
    const Vector3 xs = t1.rotate(Vector3(-1, 0, 0)) + t2.rotate(Vector3(-1, 0, 0));
    const Vector3 zs = t1.rotate(Vector3(0, 0, -1)) + t2.rotate(Vector3(0, 0, -1));
    const Vector3 a = -(zs.cross(xs));
    const Vector3 b = a.cross(xs);
    CoordinateFrame frame(a, xs, b, Point3(0.5 * (p1 + p2)));
    frame.origin = frame.origin + frame.xAxis;

    // The octrees are the crowns'; only their placement changes here.
    Octree& first = firstCrown->getOctree();
    Octree& second = secondCrown->getOctree();
    // The rays below are cast in placed coordinates, so both placements must be set before the
    // first search.
    first.setTransform(t1);
    second.setTransform(t2);

    Point3 c1;
    Point3 c2;
    double g1 = 0.0;
    double g2 = 0.0;
    findContactCenter(0, first, frame, c1, g1);
    findContactCenter(1, second, frame, c2, g2);
    // The first origin is only a starting guess from the contact points; the outlines are traced
    // around the midpoint of the two centres measured on the surfaces.
    frame.origin = Point3(0.5 * (c1 + c2));

    std::vector<Point3> outline1 = traceContactOutline(frame, -frame.yAxis, first, outlineWeights);
    std::vector<Point3> outline2 = traceContactOutline(frame, frame.yAxis, second, outlineWeights);
    const std::optional<std::string> diagnostics = diagnosticFolder(firstCrown->toothNumber, m_logger.get());
    if (diagnostics)
        writeAscFrame(*diagnostics + "Frame.asc", frame, 3.0);
    // The two gaps were measured from the same origin in opposite directions, so their sum is the
    // free distance between the crowns there.
    balanceOutlines(outline1, outline2, frame.origin, g1 + g2);
    PointVector left = fitClosedCurve(outline1, 51);
    PointVector right = fitClosedCurve(outline2, 51);
    // Each pass measures the bends of the curve it is given, so the second one catches a hollow
    // that the first has left or shifted.
    right = flattenConcavity(frame, 51, flattenConcavity(frame, 51, right));
    left = flattenConcavity(frame, 51, flattenConcavity(frame, 51, left));
    // The coarse limit of 0.5 rad (about 29 degrees) softens the strongest kinks before the finer
    // one of 0.2 rad (about 11 degrees) is applied to the result.
    smoothSharpCorners(left, 0.5);
    smoothSharpCorners(left, 0.2);
    smoothSharpCorners(right, 0.5);
    smoothSharpCorners(right, 0.2);

    // The tube between the curves projected onto the crowns.
    std::vector<Vector3> directions;
    PointVector onFirst;
    PointVector onSecond;
    projectOutlineOnCrown(first, left, frame.yAxis, -frame.yAxis, projectionOffset, directions, onFirst,
                          frame);
    // The projection appends to this list, so it is emptied to keep one entry per curve point. The
    // sections below use the directions of the second crown, which remain after this call.
    directions.clear();
    projectOutlineOnCrown(second, right, frame.yAxis, frame.yAxis, projectionOffset, directions, onSecond,
                          frame);
    if (diagnostics)
    {
        writeAscPoints(*diagnostics + "shapeCurveL.asc", left.getPoints());
        writeAscPoints(*diagnostics + "shapeCurveR.asc", right.getPoints());
        writeAscPoints(*diagnostics + "curveL.asc", onFirst.getPoints());
        writeAscPoints(*diagnostics + "curveR.asc", onSecond.getPoints());
        writeAscPoints(*diagnostics + "FullLeft.asc", placedPoints(first));
        writeAscPoints(*diagnostics + "FullRight.asc", placedPoints(second));
    }

    const double bulgeBase = projectionOffset - 0.1;
    PointMatrix grid(51, 20);
    for (unsigned i = 0; i < 51; ++i)
    {
        const Point3& j = onFirst.getPoint(static_cast<int>(i));
        const Point3& k = onSecond.getPoint(static_cast<int>(i));
        const double d = Vector3(j, k).length();
        // The bulge grows with the distance d between the two ends and is constant outside 0.4 to
        // 1.0. With a bulgeBase of 0.5, a distance of 0.8 gives 0.5 * 0.64 = 0.32, and anything
        // above 1.0 gives 0.5.
        const double bulge = d <= 0.4 ? 0.16 : (d <= 1.0 ? bulgeBase * d * d : bulgeBase);
        const std::vector<Point3> section =
            buildCrossSection(first, second, j, k, directions[i], frame.yAxis, 20, bulge, bulge);
        for (unsigned c = 0; c < 20; ++c)
            grid.getPoint(i, c) = section[c];
        if (diagnostics && i == 24)
        {
            writeAscPoints(*diagnostics + "sub/flare_24.asc", section);
            writeAscFrame(*diagnostics + "sub/out_24.asc",
                          CoordinateFrame(frame.zAxis, frame.yAxis, directions[i], j), 2.5);
        }
    }
    for (unsigned c = 0; c < 20; ++c)
    {
        // Rows 0 and 50 are the two ends of the closed outline and need not coincide. Row 0
        // becomes the mean of its neighbours 49 and 1, row 1 is evened out around it, and row 50
        // is made an exact copy of row 0, which the mesh relies on.
        grid.getPoint(1, c) = 0.5 * grid.getPoint(1, c) + 0.25 * (grid.getPoint(0, c) + grid.getPoint(2, c));
        grid.getPoint(0, c) = 0.5 * (grid.getPoint(49, c) + grid.getPoint(1, c));
        grid.getPoint(1, c) = 0.5 * (grid.getPoint(0, c) + grid.getPoint(2, c));
        grid.getPoint(50, c) = grid.getPoint(0, c);
    }
    // The average reads from a copy, so points already smoothed do not influence their neighbours.
    // The two outermost columns on each side keep their values, which leaves the ends where the
    // projection put them, and so do the rows around the seam.
    const PointMatrix before(grid);
    for (unsigned r = 2; r <= 47; ++r)
        for (unsigned c = 2; c <= 17; ++c)
        {
            Triplet sum(0.0, 0.0, 0.0);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (dr != 0 || dc != 0)
                        sum += before.getPoint(r + dr, c + dc);
            grid.getPoint(r, c) = sum / 8.0;
        }

    CObj3D mesh;
    buildConnectorMesh(grid, frame, firstCrown->toothNumber, mesh);
    if (diagnostics)
        writeDiagnosticStl(mesh,
                           *diagnostics + "connector" + std::to_string(firstCrown->toothNumber) + ".stl");
    polyData = vtkSmartPointer<vtkPolyData>::New();
    cobj3dToPolyData(mesh, polyData);
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(polyData);
    // Splitting would duplicate points along sharp edges. The normals are copied back onto
    // polyData by index, so there must be exactly one per existing point.
    normals->SplittingOff();
    normals->ConsistencyOff();
    normals->AutoOrientNormalsOff();
    normals->NonManifoldTraversalOff();
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->Update();
    polyData->GetPointData()->SetNormals(normals->GetOutput()->GetPointData()->GetNormals());
}

// Finds the middle of the contact region on one crown by scanning along the frame's x and z axes
// in both directions. Parallel rays measure the distance to the surface, and the place where it
// grows fastest from one step to the next is taken as the edge.
void CrownConnector::findContactCenter(int side, Octree& octree, const CoordinateFrame& frame, Point3& centre,
                                       double& gap)
{
    const Vector3 d = side == 0 ? Vector3(-frame.yAxis) : Vector3(frame.yAxis);
    // The rays start one d before the origin so that a surface slightly on the near side is still
    // met. That lead is taken off again in the gap, which turns negative when the crown reaches
    // past the origin.
    const Point3 start = frame.origin - d;
    // Extents along +e1, -e1, +e3, -e3.
    double extents[4] = {1.0, 1.0, 1.0, 1.0};
    gap = 0.0;
    const auto scan =
        [&](const Vector3& along, double maximum, bool measureGap, bool stopAtMiss, double& extent)
    {
        double previous = 0.0;
        int step = -1;
        for (int i = 0; i < 1000; ++i)
        {
            double t = 0.0;
            if (!castForward(octree, start + (0.03 * i) * along, d, t))
            {
                // Only the scan along -xAxis ends at its first miss and takes that as the edge;
                // the others skip misses and keep looking.
                if (stopAtMiss)
                {
                    // A miss at step 0 or 1 keeps the default extent.
                    if (i >= 2)
                        extent = (i - 2) * 0.03;
                    return;
                }
                // previous still holds the last hit, so the first hit after a run of misses has
                // the whole change in distance counted as a single step.
                continue;
            }
            if (i == 0 && measureGap)
                gap = t - 1.0;
            if (i > 0)
            {
                const double slope = (t - previous) / 0.03;
                if (slope > maximum)
                {
                    maximum = slope;
                    step = i;
                }
            }
            previous = t;
        }
        // The edge is set two steps before the steepest rise, to stay on the surface: step 40
        // gives 38 * 0.03 = 1.14. A rise found at the very start or end leaves the default of 1.0.
        if (step >= 2 && step <= 998)
            extent = (step - 2) * 0.03;
    };
    // This scan accepts any slope as its first maximum, while the other three start at 0.0 and so
    // react only to a surface that recedes.
    scan(frame.xAxis, -kLargestFloat, true, false, extents[0]);
    scan(-frame.xAxis, 0.0, false, true, extents[1]);
    scan(frame.zAxis, 0.0, false, false, extents[2]);
    scan(-frame.zAxis, 0.0, false, false, extents[3]);
    // Half the difference of opposite extents shifts the origin to their middle: 1.2 along +x and
    // 0.6 along -x move it by 0.3 along x.
    centre = frame.origin + (0.5 * (extents[0] - extents[1])) * frame.xAxis +
             (0.5 * (extents[2] - extents[3])) * frame.zAxis;
}

// Returns how far the crown's face reaches from p in the direction s, by stepping sideways with
// rays along d and looking for the edge. The rays start three d back so that parts of the crown
// bulging towards the neighbour are met from outside.
double CrownConnector::measureEdgeOffset(const Point3& p, const Vector3& d, const Vector3& s, Octree& octree)
{
    const Point3 start = p - 3.0 * d;
    double maximum = -kLargestFloat;
    double previous = 0.0;
    int step = -1;
    bool missed = false;
    for (int i = 0; i < 1000; ++i)
    {
        double t = 0.0;
        if (!castForward(octree, start + (0.07 * i) * s, d, t))
        {
            // The first miss counts as the edge. A later hit can replace it only with a slope
            // above the largest one seen so far.
            if (!missed)
                step = i;
            missed = true;
            continue;
        }
        if (i > 0)
        {
            const double slope = (t - previous) / 0.07;
            if (slope > maximum)
            {
                maximum = slope;
                step = i;
            }
            // A rise of more than 0.14 within one step of 0.07 is a clear edge and ends the
            // search; step was set to it just above.
            if (slope > 2.0)
                break;
        }
        previous = t;
    }
    // Again two steps back from the edge, so step 12 gives 0.7. Without a usable edge the offset
    // is 0.0 and the outline point falls on the origin.
    return step >= 2 && step <= 998 ? (step - 2) * 0.07 : 0.0;
}

std::vector<Point3> CrownConnector::traceContactOutline(const CoordinateFrame& frame, const Vector3& d,
                                                        Octree& octree, const double weights[4])
{
    std::vector<Point3> points;
    double theta = 0.0;
    // The 37 rays are ten degrees apart and the last repeats the first direction, which closes the
    // outline.
    for (int k = 0; k <= 36; ++k, theta += M_PI / 18.0)
    {
        const Vector3 u = std::cos(theta) * frame.xAxis + std::sin(theta) * frame.zAxis;
        double r = measureEdgeOffset(frame.origin, d, u, octree);
        // Directions up to 80 degrees on either side of the x axis are pulled in to 80 percent of
        // the measured reach.
        if (k <= 8 || k >= 28)
            r *= 0.8;
        const double wa = k >= 10 && k <= 27 ? weights[1] : weights[0];
        const double wb = k >= 19 && k <= 27 ? weights[3] : weights[2];
        points.push_back(frame.origin +
                         r * (wa * std::cos(theta) * frame.xAxis + wb * std::sin(theta) * frame.zAxis));
    }
    // The point lying furthest against the x axis is replaced by three, spread 0.1 to each side
    // along the z axis, which widens the outline there. The 37 points become 39.
    std::size_t lowest = 0;
    for (std::size_t k = 1; k < points.size(); ++k)
        if (frame.xAxis.dot(points[k] - frame.origin) < frame.xAxis.dot(points[lowest] - frame.origin))
            lowest = k;
    const Point3 corner = points[lowest];
    points[lowest] = corner - 0.1 * frame.zAxis;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(lowest) + 1,
                  {Point3(corner), Point3(corner + 0.1 * frame.zAxis)});
    return points;
}

// Limits how much one outline may exceed the other at the same index, so that the tube does not
// flare too strongly. Both lists are changed in place, and points at equal indices must belong to
// the same direction.
void CrownConnector::balanceOutlines(std::vector<Point3>& a, std::vector<Point3>& b, const Point3& origin,
                                     double gap)
{
    const double n = static_cast<double>(a.size());
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        const double index = static_cast<double>(i);
        // The middle third of the points is left alone: with 39 points these are the indices 13 to
        // 26.
        if (!(index < n / 3.0 || index > 2.0 * n / 3.0))
            continue;
        const Vector3 toA(origin, a[i]);
        const Vector3 toB(origin, b[i]);
        const double ra = toA.length();
        const double rb = toB.length();
        // A point on the origin has no direction and stays where it is.
        if (ra == 0.0 || rb == 0.0)
            continue;
        // The longer radius may exceed the shorter one by at most the gap, and an overlap counts
        // as no gap. Radii of 2.0 and 1.2 with a gap of 0.3 give a limit of 1.5, so the first
        // shrinks to 1.5 and the second stays.
        const double limit = std::max(0.0, gap) + std::min(ra, rb);
        a[i] = origin + std::min(limit, ra) * (toA / ra);
        b[i] = origin + std::min(limit, rb) * (toB / rb);
    }
}

// Smooths in two stages: the points first serve as control points of a cubic curve, then samples
// of that curve are approximated by a cubic with only nine control points, which irons out the
// jumps between neighbouring rays.
PointVector CrownConnector::fitClosedCurve(const std::vector<Point3>& points, int count)
{
    std::vector<Point4> control(points.begin(), points.end());
    std::vector<double> knots(points.size() + 4);
    makeClampedUniformKnots(3, knots);
    const NurbsCurve curve(3, knots, control);
    PointVector samples;
    curve.samplePoints(count, samples);
    // Repeating the first sample closes the loop before the fit.
    samples.append(Point3(samples.getPoint(0)));
    // A cubic with 9 control points needs 9 + 3 + 1 = 13 knots.
    std::vector<double> fitKnots(13);
    makeClampedUniformKnots(3, fitKnots);
    const ApproximatedCurve fitted(3, 9, samples, nullptr, &fitKnots);
    PointVector result;
    fitted.samplePoints(count, result);
    return result;
}

// Straightens a hollow in the first half of the curve. It looks for the first run of points that
// do not turn negatively about the frame's y axis, draws a line through the flattest of them and
// projects the points beyond that line onto it.
PointVector CrownConnector::flattenConcavity(const CoordinateFrame& frame, int count,
                                             const PointVector& curve)
{
    // With 51 points only the indices 2 to 23 are examined and moved; the seam and the second half
    // stay as they are.
    const int h = count / 2 - 2;
    int start = -1;
    int end = -1;
    int pivot = -1;
    double smallest = kLargestFloat;
    for (int f = 2; f <= h && f + 1 < curve.size(); ++f)
    {
        const Vector3 t1 = unit(curve.getPoint(f) - curve.getPoint(f - 1));
        const Vector3 t2 = unit(curve.getPoint(f + 1) - curve.getPoint(f));
        const double x = frame.yAxis.dot(t1.cross(t2));
        if (x < 0.0)
        {
            if (start >= 0 && end < 0)
                end = f;
        }
        else
        {
            if (start < 0)
                start = f - 1;
            if (x < smallest)
            {
                smallest = x;
                pivot = f;
            }
        }
    }
    // Without both a beginning and a later end of such a run there is no chord, and the curve is
    // returned unchanged.
    if (start < 0 || end < 0)
        return curve;
    PointVector result(curve);
    const Vector3 c = unit(curve.getPoint(end) - curve.getPoint(start));
    const Point3 anchor = curve.getPoint(pivot);
    for (int t = 2; t <= h && t < curve.size(); ++t)
    {
        const Vector3 offset(anchor, curve.getPoint(t));
        // The sign of the cross product tells on which side of the line a point lies. Only the
        // positive side is moved, perpendicular to the chord.
        if (frame.yAxis.dot(c.cross(offset)) > 0.0)
            result.getPoint(t) = anchor + c.dot(offset) * c;
    }
    return result;
}

void CrownConnector::smoothSharpCorners(PointVector& curve, double limit)
{
    // Angles and averages come from the copy, so the result does not depend on the order of the
    // points. The two end points never move.
    const PointVector before(curve);
    for (int k = 1; k + 1 < before.size(); ++k)
    {
        const Vector3 t1 = unit(before.getPoint(k) - before.getPoint(k - 1));
        const Vector3 t2 = unit(before.getPoint(k + 1) - before.getPoint(k));
        // The length of a cross product of unit vectors is the sine of the turn. Rounding can lift
        // it just above 1, where asin would give no number.
        const double angle = std::asin(std::min(1.0, t1.cross(t2).length()));
        if (angle > limit)
            curve.getPoint(k) =
                0.5 * before.getPoint(k) + 0.25 * (before.getPoint(k - 1) + before.getPoint(k + 1));
    }
}

// Projects each outline point onto the crown along rayDirection, moving it inward when the crown
// is missed. The result gets exactly one point per curve point, because the sections pair the two
// curves by index.
void CrownConnector::projectOutlineOnCrown(Octree& octree, const PointVector& curve, const Vector3& axis,
                                           const Vector3& rayDirection, double offset,
                                           std::vector<Vector3>& directions, PointVector& result,
                                           const CoordinateFrame& frame)
{
    const int n = curve.size();
    const auto castBoth = [&](const Point3& from, Point3& hit)
    {
        double distance = 0.0;
        int triangle = 0;
        bool behind = false;
        return octree.intersectRay(from, rayDirection, hit, distance, triangle, true, behind, false,
                                   kLargestFloat);
    };
    for (int g = 0; g < n; ++g)
    {
        // The first point has no predecessor, so its tangent is taken towards the last point of
        // the closed curve.
        const Vector3 tangent = g == 0 ? Vector3(curve.getPoint(n - 1) - curve.getPoint(0))
                                       : Vector3(curve.getPoint(g) - curve.getPoint(g - 1));
        // On an outline that runs from the frame's x axis towards its z axis this normal points
        // outward, so subtracting it below moves the point inward.
        const Vector3 normal = unit(axis).cross(unit(tangent));
        directions.push_back(normal);
        Point3 projected;
        Point3 base = curve.getPoint(g);
        bool found = false;
        double x = 0.0;
        for (int attempt = 0; attempt < 100 && !found; ++attempt, x += 0.01)
        {
            base = curve.getPoint(g) - x * normal;
            Point3 first;
            // The ray shifted outward by the offset must hit as well, so a point is accepted only
            // where the crown still extends that far beyond it. The inward shift grows from 0 to
            // 0.99 in steps of 0.01.
            if (castBoth(base + offset * normal, first))
            {
                Point3 second;
                projected = castBoth(base, second) ? second : first;
                found = true;
            }
        }
        // After 100 misses the point is taken from the last shifted position and set back by half
        // the axis, so the curve has no hole.
        if (!found)
            projected = base - 0.5 * axis;
        result.append(projected);
    }
    // The normals served only the search. The caller receives directions pointing from the frame's
    // origin to the projected points, along which the sections bulge.
    for (std::size_t i = 0; i < directions.size() && static_cast<int>(i) < result.size(); ++i)
        directions[i] = unit(result.getPoint(static_cast<int>(i)) - frame.origin);
}

// Builds one section from the first crown to the second. Two halves start at the middle of left
// and right, rise along direction towards their ends, are drawn onto the crowns by rays and are
// then joined.
std::vector<Point3> CrownConnector::buildCrossSection(Octree& first, Octree& second, const Point3& left,
                                                      const Point3& right, const Vector3& direction,
                                                      const Vector3& axis, int count, double bulgeLeft,
                                                      double bulgeRight)
{
    const int h = count / 2;
    const Point3 mid = 0.5 * (left + right);
    const Vector3 c(mid, right);
    std::vector<Point3> a(static_cast<std::size_t>(h) + 1);
    std::vector<Point3> b(static_cast<std::size_t>(h) + 1);
    for (int k = 0; k <= h; ++k)
    {
        const double q = static_cast<double>(k) / h - 1.0;
        // The factor s runs from 0 at the middle to 1 at the end, with steps that become shorter
        // towards the crown: for h = 10 it is 0.19 at k = 1 and 0.99 at k = 9.
        const double s = 1.0 - q * q;
        a[k] = mid + s * c + (k * bulgeRight / h) * direction;
        b[k] = mid - s * c + (k * bulgeLeft / h) * direction;
    }
    // Pulls a half onto a crown: a hit nearer the middle replaces the point, else the point moves
    // towards the hit by k / h.
    const auto pull = [&](std::vector<Point3>& half, const Octree& octree, const Vector3& along)
    {
        for (int k = 1; k <= h; ++k)
        {
            Point3 hit;
            double distance = 0.0;
            int triangle = 0;
            bool behind = false;
            if (!octree.intersectRay(half[k] - 5.0 * along, along, hit, distance, triangle, false, behind,
                                     false, kLargestFloat))
                continue;
            if (Vector3(mid, half[k]).length() > Vector3(mid, hit).length())
                half[k] = hit;
            else
                half[k] = half[k] + (static_cast<double>(k) / h) * (hit - half[k]);
        }
    };
    pull(a, second, axis);
    for (int k = 1; k <= h; ++k)
    {
        // w falls from nearly 1 beside the middle to 0 at the end. The middle is thereby drawn in
        // against direction, while the end is pushed 0.25 along the axis past the crown's surface,
        // so that the tube overlaps the crown.
        const double w = static_cast<double>(h - k) / h;
        a[k] = a[k] - ((bulgeRight + 0.5) * w) * direction + ((1.0 - w) / 4.0) * axis;
    }
    pull(b, first, -axis);
    for (int k = 1; k <= h; ++k)
    {
        const double w = static_cast<double>(h - k) / h;
        b[k] = b[k] - ((bulgeLeft + 0.5) * w) * direction - ((1.0 - w) / 4.0) * axis;
    }
    std::vector<Point3> section;
    // The first half is stored backwards so the section runs from one crown to the other. The
    // middle is the mean of the two innermost points, which gives 2h + 1 points in all.
    for (int k = h; k >= 1; --k)
        section.push_back(b[k]);
    section.push_back(0.5 * (a[1] + b[1]));
    for (int k = 1; k <= h; ++k)
        section.push_back(a[k]);
    return section;
}

// Turns the grid into triangles: a wall around the tube and a fan closing each end. The face
// indices count from 0 and assume row by row storage, so the mesh must be empty on entry.
void CrownConnector::buildConnectorMesh(const PointMatrix& grid, const CoordinateFrame& frame,
                                        int toothNumber, CObj3D& mesh)
{
    // The tube construction has warned already when the folder was refused.
    const std::optional<std::string> diagnostics = diagnosticFolder(toothNumber, nullptr);
    const unsigned rows = 51;
    const unsigned cols = 20;
    const Vector3& e2 = frame.yAxis;
    Point3 left(0.0, 0.0, 0.0);
    Point3 right(0.0, 0.0, 0.0);
    double minLeft = std::numeric_limits<double>::infinity();
    double maxRight = -std::numeric_limits<double>::infinity();
    for (unsigned r = 0; r < rows; ++r)
    {
        const Point3& l = grid.getPoint(r, 0);
        const Point3& rr = grid.getPoint(r, cols - 1);
        left += l;
        right += rr;
        minLeft = std::min(minLeft, e2.dot(l));
        maxRight = std::max(maxRight, e2.dot(rr));
    }
    left /= rows;
    right /= rows;
    if (diagnostics)
    {
        std::vector<Point3> leftRing;
        std::vector<Point3> rightRing;
        for (unsigned r = 0; r < rows; ++r)
        {
            leftRing.push_back(grid.getPoint(r, 0));
            rightRing.push_back(grid.getPoint(r, cols - 1));
        }
        writeAscPoints(*diagnostics + "post_curveL.asc", leftRing);
        writeAscPoints(*diagnostics + "post_curveR.asc", rightRing);
        writeAscPoint(*diagnostics + "avgL.asc", left);
        writeAscPoint(*diagnostics + "avgR.asc", right);
    }
    // Each cap centre is the mean of its ring, moved until it lies 0.3 beyond the outermost ring
    // point along the axis. With minLeft 4.0 and a mean at 4.5, the shift is -0.8 and the centre
    // ends at 3.7.
    left = left + (minLeft - e2.dot(left) - 0.3) * e2;
    right = right + (maxRight - e2.dot(right) + 0.3) * e2;
    if (diagnostics)
    {
        writeAscPoint(*diagnostics + "avgL2.asc", left);
        writeAscPoint(*diagnostics + "avgR2.asc", right);
    }

    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            mesh.addPoint(grid.getPoint(r, c));
    // Point v sits at row r and column c, v + 20 is its neighbour in the next row, and each grid
    // cell gives two triangles.
    for (int r = 0; r <= 48; ++r)
        for (int c = 0; c <= 18; ++c)
        {
            const int v = 20 * r + c;
            mesh.addFace(IndexTriple(v, v + 1, v + 20));
            mesh.addFace(IndexTriple(v + 1, v + 21, v + 20));
        }
    // The wall closes from row 49, which starts at index 980, directly to row 0. Row 50 repeats
    // row 0 and is left out of the wall.
    for (int c = 0; c <= 18; ++c)
    {
        mesh.addFace(IndexTriple(980 + c, 981 + c, c));
        mesh.addFace(IndexTriple(981 + c, c + 1, c));
    }
    // The 51 * 20 grid points take the indices 0 to 1019, so the cap centres become 1020 and 1021;
    // the order of these additions matters.
    mesh.addPoint(left);
    for (int r = 0; r <= 49; ++r)
        mesh.addFace(IndexTriple(20 * r, 20 * (r + 1), 1020));
    mesh.addFace(IndexTriple(1000, 0, 1020));
    mesh.addPoint(right);
    // The right fan lists its ring points in the opposite order to the left one, so that both caps
    // face away from the tube.
    for (int r = 0; r <= 49; ++r)
        mesh.addFace(IndexTriple(20 * (r + 2) - 1, 20 * (r + 1) - 1, 1021));
    mesh.addFace(IndexTriple(19, 1019, 1021));
    if (diagnostics)
        writeDiagnosticStl(mesh, *diagnostics + "CAP" + std::to_string(toothNumber) + ".stl");
}

// Joins two flat sections, one per crown, with a band and fans around their centres. The sections
// are cut in each crown's own coordinates and placed only afterwards.
void CrownConnector::buildSectionBand()
{
    Point3 c1;
    Point3 c2;
    const vtkSmartPointer<vtkPolyData> section1 = cutCrownSection(firstCrown, -0.1, c1);
    const vtkSmartPointer<vtkPolyData> section2 = cutCrownSection(secondCrown, 0.1, c2);
    const PointVector curve1 = sampleSectionCurve(section1, Vector3(1, 0, 0), 80);
    const PointVector curve2 = sampleSectionCurve(section2, Vector3(1, 0, 0), 80);
    const bool arch = firstCrown->mode == 1;
    const XForm t1 = arch ? firstCrown->getXForm() : firstPlacement;
    const XForm t2 = arch ? secondCrown->getXForm() : secondPlacement;

    std::vector<Point3> vertices;
    for (const Point3& p : curve1.getPoints())
        vertices.push_back(t1.transformPoint(p));
    for (const Point3& p : curve2.getPoints())
        vertices.push_back(t2.transformPoint(p));
    vertices.push_back(t1.transformPoint(c1));
    vertices.push_back(t2.transformPoint(c2));
    std::vector<std::int32_t> triangles;
    // Indices 0 to 79 are the first curve, 80 to 159 the second, and 160 and 161 the centres, so
    // each curve must supply its 80 points. For i = 1 the band gets (1, 0, 80) and (1, 80, 81),
    // the fans (0, 1, 160) and (81, 80, 161).
    for (std::int32_t i = 1; i <= 79; ++i)
        for (std::int32_t index : {i, i - 1, i + 79, i, i + 79, i + 80, i - 1, i, 160, i + 80, i + 79, 161})
            triangles.push_back(index);
    polyData = vtkSmartPointer<vtkPolyData>::New();
    pointsAndTrianglesToPolyData(vertices, triangles, polyData);
}

// Cuts the crown across its x axis near the middle of its contact points and shrinks the outline
// by the offset parameters. On return reference is the mean of the cut points before shrinking, or
// the contact midpoint when the plane cuts nothing.
vtkSmartPointer<vtkPolyData> CrownConnector::cutCrownSection(LSMCrown* crown, double shift, Point3& reference)
{
    reference = Point3(0.5 * (crown->getLeftContactPoint() + crown->getRightContactPoint()));
    crown->update();
    vtkNew<vtkPlane> plane;
    plane->SetOrigin(reference.x + shift, reference.y, reference.z);
    plane->SetNormal(1.0, 0.0, 0.0);
    vtkNew<vtkCutter> cutter;
    cutter->SetCutFunction(plane);
    cutter->SetInputData(crown->polyData);
    cutter->Update();
    vtkNew<vtkCleanPolyData> clean;
    // The cutter delivers loose segments. Only when their coincident end points are merged can the
    // stripper join them into one long line.
    clean->PointMergingOn();
    clean->SetInputConnection(cutter->GetOutputPort());
    clean->Update();
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(clean->GetOutputPort());
    triangles->Update();
    vtkNew<vtkStripper> stripper;
    // The high limit keeps a long outline in one piece, since the sampling later uses only the
    // longest cell.
    stripper->SetMaximumLength(100000);
    stripper->SetInputConnection(triangles->GetOutputPort());
    stripper->Update();
    vtkPolyData* strips = stripper->GetOutput();

    double bounds[6];
    strips->GetBounds(bounds);
    const double dy = bounds[3] - bounds[2];
    const double dz = bounds[5] - bounds[4];
    Triplet sum(0.0, 0.0, 0.0);
    for (vtkIdType i = 0; i < strips->GetNumberOfPoints(); ++i)
    {
        double p[3];
        strips->GetPoint(i, p);
        sum += Triplet(p[0], p[1], p[2]);
    }
    if (strips->GetNumberOfPoints() > 0)
        reference = Point3(sum / static_cast<double>(strips->GetNumberOfPoints()));

    const double o1 = offsetParameters.getOffset1();
    const double o2 = offsetParameters.getOffset2();
    const double o3 = offsetParameters.getOffset3();
    const double o4 = offsetParameters.getOffset4();
    // An axis without extent cannot shrink and stays unscaled.
    const double scaleY = dy > 0.0 ? (dy - (o3 + o4)) / dy : 1.0;
    const double scaleZ = dz > 0.0 ? (dz - (o1 + o2)) / dz : 1.0;
    vtkNew<vtkTransform> transform;
    // With post-multiplication the steps act in the order written: to the origin, scale, back,
    // then shift.
    transform->PostMultiply();
    transform->Translate(-reference.x, -reference.y, -reference.z);
    transform->Scale(1.0, scaleY, scaleZ);
    transform->Translate(reference.x, reference.y, reference.z);
    // Shifting by half the difference shares out the shrinkage. For y from 0 to 10 with reference
    // 5, o3 = 1 and o4 = 2, the scale 0.7 gives 1.5 to 8.5 and the shift of 0.5 gives 2 to 9: the
    // low side moves by o4, the high side by o3.
    transform->Translate(0.0, (o4 - o3) / 2.0, (o1 - o2) / 2.0);
    vtkNew<vtkTransformPolyDataFilter> shrink;
    shrink->SetTransform(transform);
    shrink->SetInputData(strips);
    shrink->Update();
    auto section = vtkSmartPointer<vtkPolyData>::New();
    section->DeepCopy(shrink->GetOutput());
    return section;
}

// Resamples the longest line of the section as a smooth curve. Start point and sense of rotation
// are normalised, so equal indices on two sections correspond and the band between them does not
// twist. An empty section gives an empty curve.
PointVector CrownConnector::sampleSectionCurve(vtkPolyData* section, const Vector3& axis, int count)
{
    vtkIdType longest = -1;
    vtkIdType longestSize = -1;
    for (vtkIdType c = 0; c < section->GetNumberOfCells(); ++c)
    {
        const vtkIdType size = section->GetCell(c)->GetNumberOfPoints();
        if (size > longestSize)
        {
            longestSize = size;
            longest = c;
        }
    }
    PointVector result;
    if (longest < 0 || longestSize == 0)
        return result;
    // GetCell reuses one internal cell object, so the search above remembers the index and the
    // cell is fetched again here.
    vtkIdList* ids = section->GetCell(longest)->GetPointIds();
    // A cell shorter than the count still gives every one of its points.
    const vtkIdType stride = std::max<vtkIdType>(1, longestSize / count);
    std::vector<Point3> q;
    Triplet sum(0.0, 0.0, 0.0);
    for (vtkIdType i = 0; i < longestSize; i += stride)
    {
        double p[3];
        section->GetPoint(ids->GetId(i), p);
        q.emplace_back(p[0], p[1], p[2]);
        sum += q.back();
    }
    const Point3 mean(sum / static_cast<double>(q.size()));
    std::size_t start = 0;
    double highest = -100.0;
    for (std::size_t i = 0; i < q.size(); ++i)
        if (q[i].y > highest)
        {
            highest = q[i].y;
            start = i;
        }
    const std::size_t n = q.size();
    const Point3& next = q[(start + 1) % n];
    // The turn from the start to its successor, seen about the axis, tells the direction of
    // travel; a negative value means the points must be read in reverse.
    const bool backwards = axis.dot(Vector3(mean, q[start]).cross(Vector3(mean, next))) < 0.0;
    PointVector ordered;
    // Adding n before subtracting keeps the unsigned index from wrapping. With n = 5 and start =
    // 1, the reversed order is 1, 0, 4, 3, 2.
    for (std::size_t k = 0; k < n; ++k)
        ordered.append(q[backwards ? (start + n - k) % n : (start + k) % n]);
    // Sixteen control points of a cubic need 16 + 3 + 1 = 20 knots.
    std::vector<double> knots(20);
    makeClampedUniformKnots(3, knots);
    const ApproximatedCurve fitted(3, 16, ordered, nullptr, &knots);
    fitted.samplePoints(count, result);
    return result;
}

} // namespace KTV
