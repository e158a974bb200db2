/*
 * Writes an STL file that joins the core surface of an abutment to a tapered base and a round
 * post. CoreSurfaceRun first prepares the core surface in run.mesh; buildBase then grows the base
 * from the margin points into a separate mesh and calls addPost to append the post there. That
 * mesh is merged into run.mesh, the open rims are stitched, the whole is turned for the jaw and
 * the file is written, in this order. Dimensions come from the "Export" settings, with built-in
 * values for missing ones.
 */
#include "export/abutment/ExportCoreLabModelView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/MarginSeam.h"
#include "export/abutment/CoreSurfaceSteps.h"
#include "export/machining/WilleminOutlines.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{

namespace
{

// The double setting of section "Export", or fallback after the message.
double exportDouble(const Logger& logger, const char* name, double fallback, const char* message)
{
    // Only a missing item leads to the fallback; an exception of another type passes on to the
    // caller.
    try
    {
        return Config::getDouble("Export", name);
    }
    catch (const ConfigItemNotFound&)
    {
        logger.error(message);
        return fallback;
    }
}

// resolution points of the full circle of the radius about centre, in the frame.
std::vector<Point3> circlePoints(const CoordinateFrame& frame, const Point3& centre, double radius,
                                 int resolution)
{
    const CircularArc circle(centre, radius, 0.0, 2.0 * M_PI, &frame);
    PointVector samples;
    circle.samplePoints(resolution, samples, nullptr);
    return samples.getPoints();
}

} // namespace

ExportCoreLabModelView::ExportCoreLabModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    // Assigned in the body because m_logger is inherited, and a constructor's initialiser list can
    // name only the class's own members.
    m_logger = std::make_shared<Logger>("morvane.zpr.components.exportcorelabmodelview");
}

ExportCoreLabModelView::~ExportCoreLabModelView() = default;

bool ExportCoreLabModelView::definition(std::string path)
{
    // The reference cast throws std::bad_cast when the component is of another type, so nothing
    // below runs for a non-abutment.
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    CoreSurfaceRun run(abutment, *m_logger);
    const bool prepared = run.prepare(
        path, {"ExportCoreLabModelView::definition - Could not find and create the case Viewer directory!",
               "ExportCoreLabModelView: Unable to get core surface model CS.",
               "ExportCoreLabModelView: Problem Abutment Solid Model!"});
    // Both flags are taken over before the result is tested, so they are kept even when preparing
    // fails. The OR means that a flag once set stays set through later calls on this view.
    m_caseTransform = m_caseTransform || run.caseTransform;
    m_jawRotation = m_jawRotation || run.jawRotation;
    if (!prepared)
        return false;

    // Base and post grow from the margin placed by the POI alone.
    std::vector<Point3> margin;
    // Without a margin model the list stays empty; buildBase then logs an error and adds nothing,
    // and the core surface is written alone.
    if (Margin* model = abutment.getSolid()->margin)
    {
        model->update();
        model->getMarginPoints(margin, XForm());
    }
    transformPoints(abutment.getExportMatrix(1), margin);
    TriangleMesh lab;
    buildBase(margin, lab);
    // Must be read before the merge: it is the index at which the lab triangles begin, which tells
    // the stitching where the core surface ends.
    const int firstLabTriangle = run.mesh.getNumberOfTriangles();
    run.mesh.merge(lab);
    // The base's top ring follows the margin as the core surface's rim does, each sampled its own way.
    stitchOpenLoops(run.mesh, firstLabTriangle, kMarginSeamGap);
    // Turned only after merging and stitching, so that core surface, base and post move as one and
    // the seam stays closed.
    run.turnForJaw(run.mesh);

    vtkPolyToolComp tool;
    if (tool.writeStl(run.mesh, path) != 0)
    {
        m_logger->error("Failed to save core Lab model file!");
        return false;
    }
    m_logger->info("Core Lab model file created.");
    return true;
}

// Puts nothing on the stream, since definition has already written the file to its path.
bool ExportCoreLabModelView::body(std::ostream&)
{
    return true;
}

// Closes the caller's margin in place, offsets it into a second ring, then joins the rings with a
// side wall and covers the second one. The post is added whether or not the bottom could be
// tessellated, and its own result is not part of the return value.
int ExportCoreLabModelView::buildBase(std::vector<Point3>& margin, TriangleMesh& mesh)
{
    if (margin.size() < 15)
    {
        m_logger->error("ExportCoreLabModelView: Problem Margin boundary!");
        return -1;
    }
    // From here the last point repeats the first, whether it came so or is added now. The base
    // ring is made point for point from this list and inherits the repeat, which is why exactly
    // one point is dropped for the bottom polygon.
    if (margin.front().distance(margin.back()) > 1e-6)
        margin.push_back(margin.front());

    const double baseHeight =
        exportDouble(*m_logger, "CoreLabModeBaseHeight", 0.0,
                     "ExportCoreLabModelView: Unable to get core Lab model - base height.");
    const double taper = exportDouble(*m_logger, "CoreLabModeTaperAngle", 0.0,
                                      "ExportCoreLabModelView: Unable to get core Lab model - taper angle.");
    const double postDiameter =
        exportDouble(*m_logger, "CoreLabModePostDiameter", 2.0,
                     "ExportCoreLabModelView: Unable to get core Lab model - post diameter.");
    const double postLength =
        exportDouble(*m_logger, "CoreLabModePostLength", 8.0,
                     "ExportCoreLabModelView: Unable to get core Lab model - post length.");

    std::vector<Point3> base;
    base.reserve(margin.size());
    const double slope = std::tan(taper * M_PI / 180.0);
    for (const Point3& p : margin)
    {
        // For a margin point at or below y = 0 the height cancels p.y, so the base ring lies flat
        // at y = baseHeight. With p = (4, -3, 0), a base height of 2 and a taper of 10 degrees, h
        // is 5, the inward shift is 0.176 * 5 = 0.88 and the base point is (3.12, 2, 0).
        const double h = std::fabs(p.y) + baseHeight;
        // Points horizontally at the y axis; a positive taper therefore narrows the base with
        // height, and a taper of 0 drops the ring straight along y.
        Vector3 inward(-p.x, 0.0, -p.z);
        inward.normalize();
        base.emplace_back(p.x + slope * h * inward.x, p.y + h, p.z + slope * h * inward.z);
    }

    // Taken before the side is merged, so that a mesh already holding triangles keeps them outside
    // the range handed to orientOutward.
    const int firstBaseTriangle = mesh.getNumberOfTriangles();
    vtkPolyToolComp tool;
    std::vector<Polyline> loops{Polyline(margin, false), Polyline(base, false)};
    const int alongAndAcross[2] = {1, 4};
    TriangleMesh side;
    if (tool.ruledSurface(loops, side, alongAndAcross, false, false) == 0)
        mesh.merge(side);

    // The bottom polygon is closed by its flag; the repeated point is left out.
    const Polygon bottomLoop(std::vector<Point3>(base.begin(), base.end() - 1), true);
    const Vector3 up(0.0, 1.0, 0.0);
    TriangleMesh bottom;
    const int bottomResult = bottomLoop.tesselate(bottom, &up, 4);
    if (bottomResult == 0)
    {
        // Side and bottom share the base ring, so the bottom takes over the side's winding before
        // both are turned outward together.
        windLike(side, bottom);
        mesh.merge(bottom);
    }
    // Wound outward as the core surface above it is, so the two meet across the margin.
    orientOutward(mesh, firstBaseTriangle);

    // Comes after orientOutward, so the post is not in the range that call works on.
    addPost(mesh, baseHeight, postDiameter, postLength);
    return bottomResult;
}

// The post runs along the export frame's z axis, down from -baseHeight. With a base height of 0, a
// diameter of 2 and a length of 8, its circles have radius 1 and lie at z = 0 and z = -8.
int ExportCoreLabModelView::addPost(TriangleMesh& mesh, double baseHeight, double postDiameter,
                                    double postLength)
{
    // Used without a log message when the setting is missing, unlike the dimensions read through
    // exportDouble.
    int resolution = 21;
    try
    {
        resolution = Config::getInt("Export", "CoreLabModePostResolution");
    }
    catch (const ConfigItemNotFound&)
    {
    }
    const CoordinateFrame& frame = dynamic_cast<AbutmentComp&>(*getComponent()).getExportFrame();
    const double radius = postDiameter / 2.0;
    const std::vector<Point3> top = circlePoints(frame, Point3(0.0, 0.0, -baseHeight), radius, resolution);
    const std::vector<Point3> bottom =
        circlePoints(frame, Point3(0.0, 0.0, -baseHeight - postLength), radius, resolution);

    // Both directions point from their circle into the post: -z from the top, +z from the bottom.
    // They are turned into world directions because the circle points were placed through the same
    // frame.
    return addCappedRuledBody(Polyline(top, false), Polyline(bottom, false),
                              frame.toWorldVector(Vector3(0.0, 0.0, -1.0)),
                              frame.toWorldVector(Vector3(0.0, 0.0, 1.0)), 1, *m_logger,
                              "After implant post Mesh) #nodes = ", nullptr, mesh);
}

} // namespace KTV
