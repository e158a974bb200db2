/*
 * Turns a crown's solid mesh into one closed machining STL. definition takes the mesh with the
 * counterbore cut off, moves it to the export frame, lets addWilleminParts merge in the extra
 * parts, moves the result to the viewer frame and writes it. The part builders work in the export
 * frame, with the screw axis on z, and share closePart to turn outlines into closed meshes. They
 * read the crown height that definition stores in millingExportValues[3], so it must be set first.
 * addPost leaves postLength and postExposure behind for definition to copy to the crown.
 */
#include "export/crown/sr/SRCrownWilleminStlView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

// The crown's export frame: unit axes at the origin.
const CoordinateFrame kExportFrame;

AbutmentComp* willeminAbutment(brandel::Component* crown)
{
    // A null crown, or a parent that is not a ToothUnitComp, gives null here, so callers need only
    // test the result.
    auto* unit = crown ? dynamic_cast<ToothUnitComp*>(crown->getParent()) : nullptr;
    return unit ? unit->getAbutment() : nullptr;
}

double throughBore(AbutmentComp* abutment)
{
    // Without an abutment the bore counts as 0, and the post's diameter shrinks to the configured
    // offset alone.
    return abutment ? abutment->getInterfaceParameters().thruBoreDia : 0.0;
}

// n samples of a full circle of the export frame about the z axis at height z.
std::vector<Point3> willeminCircle(double radius, double z, int n)
{
    const CircularArc circle(Point3(0.0, 0.0, z), radius, 0.0, 6.283185307179586, &kExportFrame);
    PointVector samples;
    circle.samplePoints(n, samples, nullptr);
    return samples.getPoints();
}

// A closed part from its outlines: the ruled surface through them in order, the first outline's
// cap facing +z and the last one's facing -z. Joins mesh only when every step succeeded.
int closePart(const std::vector<std::vector<Point3>>& outlines, bool flip, int level, TriangleMesh& mesh)
{
    // One outline spans no side surface. Builders that clear their outlines and give up early also
    // end here with -1.
    if (outlines.size() < 2)
        return -1;
    std::vector<Polyline> rows;
    for (const std::vector<Point3>& outline : outlines)
        rows.emplace_back(outline, true);
    vtkPolyToolComp tool;
    const int once[2] = {1, 1};
    // Side and caps are gathered in a separate mesh so that a failing step can return its code
    // with the caller's mesh unchanged.
    TriangleMesh part;
    int result = tool.ruledSurface(rows, part, once, flip, false);
    if (result != 0)
        return result;
    const Vector3 up = kExportFrame.toWorldVector(Vector3(0.0, 0.0, 1.0));
    const Vector3 down = kExportFrame.toWorldVector(Vector3(0.0, 0.0, -1.0));
    TriangleMesh top;
    result = Polygon(outlines.front(), true).tesselate(top, &up, level);
    if (result != 0)
        return result;
    TriangleMesh bottom;
    result = Polygon(outlines.back(), true).tesselate(bottom, &down, level);
    if (result != 0)
        return result;
    // The caps wound like the side, so that each seam edge runs once either way.
    windLike(part, top);
    windLike(part, bottom);
    part.merge(top);
    part.merge(bottom);
    // Runs on the part alone, after the caps have joined the side and before the crown's triangles
    // are mixed in.
    orientOutward(part);
    mesh.merge(part);
    return 0;
}

// Cuts the solid's counterbore off while alive and switches it back on if it was.
class CutOffWhileAlive
{
public:
    explicit CutOffWhileAlive(SRCAbutmentSolid& solid) : m_solid(solid), m_was(solid.resolution.cutEnabled)
    {
        // A solid whose cut is already off is left alone, here and in the destructor, so no
        // needless setResolution call is made.
        if (m_was)
            set(false);
    }
    ~CutOffWhileAlive()
    {
        if (m_was)
            set(true);
    }
    // A copy would switch the cut back on in its own destructor, while the first guard still
    // relies on it being off.
    CutOffWhileAlive(const CutOffWhileAlive&) = delete;
    CutOffWhileAlive& operator=(const CutOffWhileAlive&) = delete;

private:
    void set(bool on)
    {
        // Starts from the solid's present settings so that only cutEnabled changes.
        AbutmentSolidResolutionParameters next = m_solid.resolution;
        next.cutEnabled = on;
        m_solid.setResolution(next);
    }
    SRCAbutmentSolid& m_solid;
    bool m_was;
};

// The solid's section with the cylinder of radius r about the screw axis, in the export frame.
std::vector<Point3> exportSection(SRCrownComp& crown, double r)
{
    std::vector<Point3> section;
    SRCAbutmentSolid* solid = crown.getAbutmentSolid();
    if (!solid)
        return section;
    // Must outlive the section call: the section is taken from the uncut solid, in the solid's own
    // frame, and only then moved to the export frame.
    CutOffWhileAlive uncut(*solid);
    solid->getCylinderSection(section, r);
    transformPoints(crown.getExportTransform(), section);
    return section;
}

} // namespace

SRCrownWilleminStlView::SRCrownWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    writeConsoleLine("SRCrownWilleminStlView()");
    // Later methods log through m_logger without a null check, so it has to be set here.
    m_logger = std::make_shared<Logger>("morvane.zpr.components.srcrownwilleminstlview");
}

SRCrownWilleminStlView::~SRCrownWilleminStlView() = default;

bool SRCrownWilleminStlView::body(std::ostream&)
{
    // The STL is written by path in definition; the stream gets nothing and success is reported.
    return true;
}

bool SRCrownWilleminStlView::definition(std::string path)
{
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
    if (!solid)
        return false;
    // Post and web need the abutment's interface: no Willemin file without them.
    if (!willeminAbutment(crown))
    {
        m_logger->error(
            "Failed to save Willemin STL file! ToothUnit component or abutment component missing.");
        return false;
    }
    const Transformer exportTransform = crown->getExportTransform();
    // Left off: the next view that needs the cut switches it on itself.
    AbutmentSolidResolutionParameters uncut = solid->resolution;
    uncut.cutEnabled = false;
    solid->setResolution(uncut);

    TriangleMesh mesh;
    // Works on a copy, so the transforms and added parts below do not alter the solid's own mesh.
    // A null result leaves the mesh empty, which the vertex check then rejects.
    if (const TriangleMesh* built = solid->getSolidMesh())
        mesh = *built;
    solid->update();
    if (!solid->valid || mesh.getNumberOfVertices() == 0)
    {
        m_logger->error("Problem SR Crown Model!");
        return false;
    }
    mesh.transform(exportTransform);
    BoundingBox box;
    // Has to come after the move to the export frame and before the parts are added:
    // getWilleminHeights reads this z extent back to place post, web and occlusal cap. If the
    // bounds fail, the height is 0.
    crown->millingExportValues[3] = mesh.getBounds(box, nullptr, nullptr, 2) == 0 ? box.getAbsExtent(2) : 0.0;

    // The returned code is not used: a part that fails is logged, and the file is still written
    // with the crown and the parts joined so far.
    addWilleminParts(mesh);

    Transformer inverse = exportTransform;
    inverse.invert();
    Transformer toViewer;
    // Joins the inverse export transform with the implant transform, so crown and parts leave the
    // export frame together in one step.
    toViewer.multiply(crown->getImplantTransform(), inverse);
    mesh.transform(toViewer);
    // The crown and its parts are closed solids: an open file is refused, not written.
    const bool closed = readyWritableSolid(mesh, path);
    const bool written = closed && vtkPolyToolComp().writeStl(mesh, path) == 0;
    if (closed && !written)
        m_logger->error("Failed to save Willemin STL file!");
    // Copied even when writing failed. If the interface cap failed, addPost did not run and these
    // are the values the view already held.
    crown->postLength = postLength;
    crown->postExposureFlag = postExposure;
    return written;
}

void SRCrownWilleminStlView::getWilleminHeights(double& h, double& cb)
{
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    h = crown ? crown->millingExportValues[3] : 0.0;
    cb = crown ? crown->thirdCrownMeasure : 0.0;
    // With h = -12 and cb = 20000, cb becomes -11; with h = 12 it becomes 11. An h beyond the
    // limit is itself kept, so h = 20000 gives cb = 19999.
    if (std::fabs(h) > 10000.0 || std::fabs(cb) > 10000.0)
        cb = h >= 0.0 ? h - 1.0 : h + 1.0;
}

// The parts are merged one after another and the first failure ends the run; parts merged before
// it stay in the mesh. A missing abutment skips the interface cap instead of failing it.
int SRCrownWilleminStlView::addWilleminParts(TriangleMesh& mesh)
{
    const auto failed = [this](const char* part, int code)
    {
        m_logger->error(std::string("Willemin ") + part + " could not be made (" + std::to_string(code) +
                        "): it and the parts after it are left out.");
        return code;
    };
    AbutmentComp* abutment = willeminAbutment(getComponent());
    if (abutment && abutment->interfaceCapped())
        if (const int code = addInterfaceCap(mesh, segmentCount, abutment))
            return failed("interface cap", code);
    if (const int code = addPost(mesh))
        return failed("post", code);
    if (const int code = addWeb(mesh))
        return failed("web", code);
    if (needsOcclusalCap())
        if (const int code = addOcclusalCap(mesh))
            return failed("occlusal cap", code);
    return 0;
}

bool SRCrownWilleminStlView::needsOcclusalCap()
{
    // The setting can only add the cap, not suppress it: conus overdentures, molars and bicuspids
    // get one regardless. It decides alone when crown or abutment is missing.
    const bool forced = Config::getInt("Export", "WilleminForceOcclusalCap") == 1;
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    AbutmentComp* abutment = willeminAbutment(crown);
    if (!crown || !abutment)
        return forced;
    const std::string name = abutment->getToothClass();
    if (DetermineMaterial(crown->getCaseIdNumber(), crown->getToothNumber()).isConusOverdenture() ||
        name == "molar" || name == "bicuspid")
        return true;
    return forced;
}

int SRCrownWilleminStlView::addInterfaceCap(TriangleMesh& mesh, int n, AbutmentComp* abutment)
{
    if (!dynamic_cast<SRCrownComp*>(getComponent()) || !abutment)
        return -1;
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    const double D = interface.interfaceDia;
    const double Dc = interface.capDia;
    const double alpha = interface.capAngle * M_PI / 180.0;
    // Height of the cone between the two diameters. With D = 5, Dc = 3 and an angle of 45 degrees,
    // hc is 1, so the outlines lie at z = 0, -1 and -4: a cone followed by a cylinder 3 long.
    const double hc = std::tan(alpha) * (D - Dc) / 2.0;
    const std::vector<std::vector<Point3>> outlines = {willeminCircle(D / 2.0, 0.0, n),
                                                       willeminCircle(Dc / 2.0, -hc, n),
                                                       willeminCircle(Dc / 2.0, -(hc + 3.0), n)};
    // These outlines run downwards from z = 0; this is the one call that asks closePart for a
    // flipped side.
    return closePart(outlines, true, 1, mesh);
}

int SRCrownWilleminStlView::addPost(TriangleMesh& mesh)
{
    const double diameterOffset = Config::getDouble("Export", "WilleminDiameterOffset");
    const double toolRadius = Config::getDouble("Export", "WilleminFinishToolRadius");
    double offsetFromTop = Config::getDouble("Export", "WilleminOffsetFromTop");
    double h = 0.0;
    double cb = 0.0;
    getWilleminHeights(h, cb);
    // Changes offsetFromTop in place, so it must precede I. The result is not checked, because on
    // failure the configured offset is simply kept.
    adjustPostLength(offsetFromTop, h, toolRadius);
    const double dia = throughBore(willeminAbutment(getComponent())) + diameterOffset;
    const double H = std::fabs(h);
    double I = H - offsetFromTop;
    if (std::fabs(I) > std::fabs(cb))
        I = std::fabs(cb);
    postLength = std::fabs(H - I);
    postExposure = checkPostExposure(H);
    const std::vector<std::vector<Point3>> outlines = {willeminCircle(dia / 2.0, I, segmentCount),
                                                       willeminCircle(dia / 2.0, H, segmentCount)};
    return closePart(outlines, false, 1, mesh);
}

int SRCrownWilleminStlView::adjustPostLength(double& offset, double a, double toolRadius)
{
    const double A = std::fabs(a);
    const double d = A - offset;
    // d doubles as the fallback: without a section k equals |d|, the test d > k fails and the
    // offset stays as it was.
    const double k = computeToolClearanceHeight(toolRadius, d);
    if (d < 0.0)
    {
        m_logger->info("Could not adjust the post length for tool path generation!");
        return -1;
    }
    // Lowers the post's start to 0.01 below the clearance height. With A = 10, offset = 2 and k =
    // 6, d is 8, so the offset becomes 4.01 and the post starts at 5.99.
    if (d > k)
        offset = A - (k - 0.01);
    return 0;
}

// Cuts the crown with a cylinder of the tool's radius and takes the section point farthest from z
// = 0. A farthest |z| of 5.25 and a radius of 0.8 give 5.25 + 0.8 - 0.05 = 6. Without crown or
// section the fallback's absolute value is returned.
double SRCrownWilleminStlView::computeToolClearanceHeight(double radius, double fallback)
{
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    if (!crown)
        return std::fabs(fallback);
    const std::vector<Point3> section = exportSection(*crown, radius);
    double result = fallback;
    if (!section.empty())
    {
        double highest = -1000000.0;
        for (const Point3& p : section)
            highest = std::max(highest, std::fabs(p.z));
        result = highest + radius - 0.05;
    }
    return std::fabs(result);
}

// Compares a level below the post's top with the lowest |z| of the crown's section around the
// post. With topZ = 10 and millingExportValues[1] = 5 the level is 8.5: a lowest point at 8 gives
// 1, one at 9 gives 0. -1 means there was no crown or no section to compare.
int SRCrownWilleminStlView::checkPostExposure(double topZ)
{
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    if (!crown)
        return -1;
    const double b = topZ - 0.3 * crown->millingExportValues[1];
    AbutmentComp* abutment = willeminAbutment(crown);
    // This is a diameter in spite of its name; it is halved for the section call.
    const double r =
        abutment ? abutment->getInterfaceParameters().thruBoreDia + crown->millingExportValues[0] : 0.0;
    const std::vector<Point3> section = exportSection(*crown, r / 2.0);
    if (section.empty())
        return -1;
    double lowest = 1000000.0;
    for (const Point3& p : section)
        lowest = std::min(lowest, std::fabs(p.z));
    return std::fabs(b) > std::fabs(lowest) ? 1 : 0;
}

int SRCrownWilleminStlView::addWeb(TriangleMesh& mesh)
{
    const double thickness = Config::getDouble("Export", "WilleminWebThickness");
    const double diameterOffset = Config::getDouble("Export", "WilleminDiameterOffset");
    const double heightFactor = Config::getDouble("Export", "WilleminWebHeightFactor");
    const double offsetFromTop = Config::getDouble("Export", "WilleminOffsetFromTop");
    double h = 0.0;
    double cb = 0.0;
    getWilleminHeights(h, cb);
    const Point3 anchor = getWebAnchorPoint();
    // An anchor on the screw axis gives the web no direction.
    if (std::hypot(anchor.x, anchor.y) < 1e-6)
        return -1;
    const double dia = throughBore(willeminAbutment(getComponent())) + diameterOffset;
    const double H = std::fabs(h);
    // Uses the configured offset as it stands, without adjustPostLength, so the web's lower end
    // can lie above the post's. The counterbore limit is the same as in addPost.
    double I = H - offsetFromTop;
    if (std::fabs(I) > std::fabs(cb))
        I = std::fabs(cb);
    std::vector<std::vector<Point3>> outlines;
    buildWebOutlines(I, H, thickness, anchor, dia / 2.0, heightFactor, outlines);
    return closePart(outlines, false, 2, mesh);
}

// Midway between crown points A and B, in the export frame. Without a solid it returns the origin,
// which addWeb rejects as lying on the screw axis.
Point3 SRCrownWilleminStlView::getWebAnchorPoint()
{
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
    if (!solid)
        return Point3(0.0, 0.0, 0.0);
    const Transformer& frame = crown->getExportTransform();
    const Point3 s1 = transformPoint(frame.m, solid->getCrownPointA());
    const Point3 s2 = transformPoint(frame.m, solid->getCrownPointB());
    return Point3((s1 + s2) / 2.0);
}

// Draws the web as a five-cornered plate from the screw axis out to the anchor, then repeats it
// one thickness further. With I = 6, H = 10, distance 5, whf = 0.5 and r = 1, the corners as
// (distance from axis, z) are (0,6), (0,10), (5,10), (5,8) and (1,6).
void SRCrownWilleminStlView::buildWebOutlines(double I, double H, double wt, const Point3& anchor, double r,
                                              double whf, std::vector<std::vector<Point3>>& outlines)
{
    outlines.clear();
    const double L = std::fabs(H - I);
    const Point3 origin(0.0, 0.0, I);
    const Point3 foot(anchor.x, anchor.y, I);
    Vector3 dir(foot - origin);
    const double dist = dir.length();
    if (dist < 1e-6)
        return;
    dir = dir.getNormalized();
    const Vector3 up(0.0, 0.0, 1.0);
    // Unit length without normalizing, since dir is horizontal: both of its end points lie at z =
    // I.
    const Vector3 side = up.cross(dir);

    Point3 corners[5];
    // Starts half a thickness to one side; the second outline is moved by the full thickness, so
    // the plate is centred on the axis.
    corners[0] = Point3(origin - side * (wt / 2.0));
    corners[1] = Point3(corners[0] + up * L);
    corners[2] = Point3(corners[1] + dir * dist);
    corners[3] = Point3(corners[2] - up * (L * whf));
    corners[4] = Point3(corners[0] + dir * r);

    std::vector<Point3> first{corners[0]};
    // Drops a corner that coincides with the one before it. With whf = 0, corner 3 falls on corner
    // 2 and would leave a zero-length edge.
    for (int i = 1; i < 5; ++i)
        if (corners[i].distance(corners[i - 1]) >= 1e-6)
            first.push_back(corners[i]);
    first.push_back(corners[0]);
    std::vector<Point3> second;
    for (const Point3& p : first)
        second.emplace_back(p + side * wt);
    outlines.push_back(first);
    outlines.push_back(second);
}

int SRCrownWilleminStlView::addOcclusalCap(TriangleMesh& mesh)
{
    const double factor = Config::getDouble("Export", "ACAbutmentWilleminOccCapOffsetFactor");
    double h = 0.0;
    double cb = 0.0;
    getWilleminHeights(h, cb);
    const double H = std::fabs(h);
    double Hc = std::fabs(cb);
    // Keeps the cap at least 0.5 high at this stage: H = 10 and a counterbore height of 9.8 give
    // Hc = 9.5.
    if (H - Hc < 0.5)
        Hc = H - 0.5;
    std::vector<std::vector<Point3>> outlines;
    buildOcclusalCapOutlines(Hc, H, factor, outlines);
    // A projection direction along the planes leaves no outline.
    if (outlines.size() < 2)
        return -1;
    return closePart(outlines, false, 1, mesh);
}

// Shapes a smaller, flattened copy of the crown's six reference points, rounds it into a closed
// curve and places it at height A. The second outline is the same curve moved along the crown's -y
// direction. The points stay in the solid's own frame until control is transformed. On an early
// return the outlines are empty, which addOcclusalCap turns into -1.
void SRCrownWilleminStlView::buildOcclusalCapOutlines(double Hc, double H, double f,
                                                      std::vector<std::vector<Point3>>& outlines)
{
    outlines.clear();
    auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
    SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
    if (!solid)
        return;
    const Transformer& frame = crown->getExportTransform();

    std::vector<Point3> samples = solid->getCrownCurvePoints();
    transformPoints(frame, samples);
    double m1 = 1000000.0;
    for (const Point3& p : samples)
        m1 = std::min(m1, std::fabs(p.z));

    const Vector3 v = transformVector(frame, Vector3(0.0, -1.0, 0.0)).getNormalized();
    if (std::fabs(v.z) < 1e-9)
        return;

    const Point3 s1 = solid->getCrownPointA();
    const Point3 s2 = solid->getCrownPointB();
    const Point3 s3 = solid->getCrownPointC();
    const Point3 s4 = solid->getCrownPointD();
    const Point3 mf = solid->getCrownFirstReferencePoint();
    const Point3 ml = solid->getCrownLastReferencePoint();
    // Q = (S2, Ml, S4, S3, Mf, S1).
    std::vector<Point3> q{s2, ml, s4, s3, mf, s1};
    double F = 1000000.0;
    Point3 centroid(0.0, 0.0, 0.0);
    for (const Point3& p : q)
    {
        F = std::min(F, std::fabs(p.y));
        centroid = Point3(centroid + p);
    }
    centroid = Point3(centroid / 6.0);
    const double Lz = std::min(std::fabs(s2.z - s4.z), std::fabs(s1.z - s3.z));
    const double Kx = std::min(std::fabs(s2.x - s1.x), std::fabs(s4.x - s3.x));
    // With f = 0.2, Lz = 6 and Kx = 8 the inset is 0.2 * 0.5 * 6 = 0.6. Each point moves that far
    // towards the centroid in x and in z, so the centroid must be complete before the second loop
    // starts.
    const double inset = f * 0.5 * std::min(Lz, Kx);
    for (Point3& p : q)
    {
        p.x += p.x > centroid.x ? -inset : inset;
        p.z += p.z > centroid.z ? -inset : inset;
        p.y = -F;
    }
    const Point3& movedS1 = q[5];
    const Point3& movedS2 = q[0];
    const Point3 pm((movedS1.x + movedS2.x) / 2.0, -F, (movedS1.z + movedS2.z) / 2.0);

    // Begins and ends at the midpoint between the moved S1 and S2, so that the clamped curve
    // closes on itself.
    std::vector<Point3> control{pm, q[0], q[1], q[2], q[3], q[4], q[5], pm};
    transformPoints(frame, control);
    double m2 = 1000000.0;
    for (const Point3& p : control)
        m2 = std::min(m2, std::fabs(p.z));

    // The order matters: the two upper limits come first and maxHeight has the last word. Hc =
    // 9.5, m2 = 9 and m1 = 8.8 give 8.8 with a maxHeight of 7, but 9.2 with a maxHeight of 9.2.
    double A = Hc;
    if (std::fabs(A) > m2)
        A = m2;
    if (std::fabs(A) > m1)
        A = m1;
    if (crown->maxHeight > std::fabs(A))
        A = std::fabs(crown->maxHeight);

    std::vector<Point4> poles;
    for (Point3& p : control)
    {
        // Slides the point along v onto the plane z = A. With p.z = 9, A = 8.8 and v.z = 0.8 it
        // moves by -0.25 along v. The division relies on the v.z check above.
        p = Point3(p + v * ((A - p.z) / v.z));
        poles.emplace_back(p);
    }
    // Length along v that covers the height from A to H: from 8.8 to 10 with v.z = 0.8 it is 1.5.
    // It is read after the loop, when each control point already lies at A.
    const double g = std::fabs((H - control.front().z) / v.z);

    // A cubic curve with 8 control points needs 8 + 3 + 1 = 12 knots; changing the number of
    // control points means changing this too.
    std::vector<double> knots(12);
    makeClampedUniformKnots(3, knots);
    const NurbsCurve curve(3, knots, poles);
    const int n = segmentCount;
    std::vector<Point3> first;
    // For n = 41 this takes 40 points at k / 40 and leaves out the curve's end. A copy of the
    // first point closes the outline instead, so rounding cannot leave a gap.
    for (int k = 0; k + 1 < n; ++k)
        first.push_back(curve.evaluate(static_cast<double>(k) / (n - 1)));
    first.push_back(first.front());
    std::vector<Point3> second;
    for (const Point3& p : first)
        second.emplace_back(p + v * g);
    outlines.push_back(first);
    outlines.push_back(second);
}

} // namespace KTV
