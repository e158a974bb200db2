/*
 * Builds the cap and base meshes that STL views add to a body, and writes finished meshes to disk,
 * on request only if they are closed solids. The builders assemble their parts in local meshes and
 * merge them into the caller's mesh only when the result code is 0. writeStlFile runs one
 * check-and-write step either in place or on a thread of its own, depending on mayFinishLater. The
 * threaded case parks its data in m_pending, which holds one write at a time, and finishRun then
 * collects and logs the outcome.
 */
#include "export/views/ExportStlView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/records/AbutmentParameters.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/TypeIds.h"
#include "editor/model/Component.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Logger.h"

#include <cmath>
#include <filesystem>
#include <future>
#include <sstream>
#include <utility>

namespace KTV
{

ExportStlView::ExportStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {TypeIds::ExportStlView})
{
}

ExportStlView::ExportStlView(const std::string& name, brandel::Component* component,
                             const ExportViewDescription& description)
    : ExportView(name, component, description),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.exportstlview"))
{
    // A null component is logged with an empty name instead of being dereferenced.
    m_logger->trace("entering ExportStlView() USE_BRANDEL constructor; subj->getName: " +
                    (component ? component->getName() : std::string()));
}

// What the check and the write of a file answered.
struct ExportStlView::WriteAnswer
{
    enum class Outcome
    {
        Written,
        Refused,
        Failed
    };
    // Starts as Failed, so an answer that nobody fills in counts as not written.
    Outcome outcome = Outcome::Failed;
    // Filled only when checkSolid is set; answerWrite reads it only for Refused.
    MeshClosure closure;
};

// A file left to its writer: what it writes, with what, and the answer to come. The writer reads
// it until the answer is there.
struct ExportStlView::PendingWrite
{
    // failed and written are log texts, and an empty one logs nothing.
    std::string path, failed, written;
    std::shared_ptr<Logger> logger;
    bool checkSolid = true;
    // Filled only for a threaded write; a write in place uses the caller's mesh directly.
    TriangleMesh mesh;
    vtkPolyToolComp tool;
    // Declared last: waited for before the rest goes.
    std::future<WriteAnswer> answer;
};

// Defined here because the unique_ptr needs PendingWrite complete to delete it. Destroying a write
// still pending blocks until its thread is done, as a future from std::async waits in its
// destructor; its outcome is then not logged.
ExportStlView::~ExportStlView() = default;

bool ExportStlView::isA(int typeId) const
{
    return typeId == TypeIds::ExportStlView || ExportView::isA(typeId);
}

namespace
{
// The n samples of a full circle about the frame's z axis at height z.
std::vector<Point3> sampleRing(const CoordinateFrame& frame, double z, double radius, int n)
{
    const CircularArc ring(Point3(0.0, 0.0, z), radius, 0.0, 2.0 * M_PI, &frame);
    PointVector samples;
    ring.samplePoints(n, samples, nullptr);
    return samples.getPoints();
}

// The band's winding follows the ring's order; it is turned so that its faces look away from the
// interface axis, as the cap below it and the body above it do, whichever way the ring runs.
void orientAwayFromAxis(TriangleMesh& band, const std::vector<Point3>& circle, const Vector3& axis)
{
    Vector3 centre(0.0, 0.0, 0.0);
    for (const Point3& p : circle)
        centre += Vector3(p.x, p.y, p.z);
    centre = Vector3(centre / static_cast<double>(circle.size()));
    // Sums, over the whole band, each face normal's dot product with its offset from the axis. The
    // normals are not normalised, so larger triangles weigh more, and the sign of the sum decides
    // for the band as a whole.
    double outward = 0.0;
    for (int t = 0; t < band.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        band.getTriangle(t, a, b, c);
        const Point3 pa = band.getVertex(a), pb = band.getVertex(b), pc = band.getVertex(c);
        const Vector3 normal = Vector3(pa, pb).cross(Vector3(pa, pc));
        Vector3 radial((pa.x + pb.x + pc.x) / 3.0 - centre.x, (pa.y + pb.y + pc.y) / 3.0 - centre.y,
                       (pa.z + pb.z + pc.z) / 3.0 - centre.z);
        // Removes the part along the axis, which must have unit length for this. With axis (0, 0,
        // 1), an offset of (3, 0, 1) becomes (3, 0, 0), and a normal of (2, 0, 0) then adds 6.
        radial = Vector3(radial - axis * radial.dot(axis));
        outward += normal.dot(radial);
    }
    if (outward >= 0.0)
        return;
    for (int t = 0; t < band.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        band.getTriangle(t, a, b, c);
        // Swapping two corners reverses the normal. Every triangle is turned, so neighbours that
        // agreed before still agree.
        band.setTriangle(t, a, c, b);
    }
}
} // namespace

std::string meshCounts(const char* label, const TriangleMesh& mesh)
{
    return label + std::to_string(mesh.getNumberOfVertices()) +
           "\n           #triangles = " + std::to_string(mesh.getNumberOfTriangles()) + "\n";
}

namespace
{
// The ERROR of a solid refused before its file at path was written.
std::string refusalText(const MeshClosure& closure, const std::string& path)
{
    std::ostringstream text;
    text << "Refusing to write " << std::filesystem::path(path).filename().string()
         << ": not a closed solid, " << closure.openLoops.size() << " open loops, "
         << closure.nonManifoldEdges << " non-manifold edges";
    if (closure.degenerateTriangles > 0)
        text << ", " << closure.degenerateTriangles << " degenerate triangles";
    if (!closure.openLoops.empty())
    {
        // Relies on the loops being ordered with the largest first.
        const OpenLoop& largest = closure.openLoops.front();
        text << ", the largest loop of " << largest.edgeCount << " edges at (" << largest.centroid.x << ", "
             << largest.centroid.y << ", " << largest.centroid.z << ")";
    }
    // Given in every refusal, since a mesh without open loops or non-manifold edges can still be
    // refused for its winding.
    text << ", volume " << closure.signedVolume;
    return text.str();
}
} // namespace

bool ExportStlView::isWritableSolid(const TriangleMesh& mesh, const std::string& path) const
{
    const MeshClosure closure = checkWrittenClosure(mesh);
    if (closure.isSoundSolid())
        return true;
    m_logger->error(refusalText(closure, path));
    return false;
}

bool ExportStlView::readyWritableSolid(TriangleMesh& mesh, const std::string& path) const
{
    // Changes the caller's mesh, which stays welded even when the check then refuses it.
    weldForSinglePrecision(mesh);
    return isWritableSolid(mesh, path);
}

bool ExportStlView::writeStlFile(const TriangleMesh& mesh, const std::string& path, int fileType,
                                 bool checkSolid, const std::string& failed, const std::string& written,
                                 std::shared_ptr<Logger> logger)
{
    // m_pending has room for one write, so an earlier one is waited for and logged before this one
    // starts.
    finishRun();
    auto pending = std::make_unique<PendingWrite>();
    pending->path = path;
    pending->failed = failed;
    pending->written = written;
    pending->logger = logger ? std::move(logger) : m_logger;
    pending->checkSolid = checkSolid;
    pending->tool.setFileType(fileType);
    // Captures nothing and works only on its arguments, so the same step can run here or on
    // another thread without touching the view. The mesh it is given stays unchanged, because
    // welding works on a copy.
    const auto checkAndWrite = [](PendingWrite& write, const TriangleMesh& given)
    {
        WriteAnswer answer;
        // A solid is checked as it is written: welded and rounded to single precision.
        TriangleMesh welded;
        const TriangleMesh* solid = &given;
        if (write.checkSolid)
        {
            welded = given;
            weldForSinglePrecision(welded);
            solid = &welded;
            answer.closure = checkWrittenClosure(welded);
            if (!answer.closure.isSoundSolid())
            {
                answer.outcome = WriteAnswer::Outcome::Refused;
                return answer;
            }
        }
        // writeStl answers 0 for success; any other code counts as Failed.
        answer.outcome = write.tool.writeStl(*solid, write.path) == 0 ? WriteAnswer::Outcome::Written
                                                                      : WriteAnswer::Outcome::Failed;
        return answer;
    };
    // Nothing outlives this call in the direct case, so the caller's mesh is used without a copy
    // and the return value is the real outcome.
    if (!mayFinishLater)
        return answerWrite(*pending, checkAndWrite(*pending, mesh));
    // Copied before the thread starts, because the caller may change or destroy its mesh as soon
    // as this method returns.
    pending->mesh = mesh;
    // The raw pointer stays valid when the unique_ptr moves into m_pending, since the object
    // itself stays where it is on the heap. The launch policy forces a real thread; a deferred
    // task would not run until finishRun asked for it.
    pending->answer = std::async(std::launch::async, [checkAndWrite, write = pending.get()]
                                 { return checkAndWrite(*write, write->mesh); });
    m_pending = std::move(pending);
    // Means only that the write was started; a refusal or failure shows up in finishRun.
    return true;
}

bool ExportStlView::answerWrite(const PendingWrite& pending, const WriteAnswer& answer)
{
    switch (answer.outcome)
    {
    case WriteAnswer::Outcome::Written:
        if (!pending.written.empty())
            pending.logger->info(pending.written);
        return true;
    case WriteAnswer::Outcome::Refused:
        // Refusals go to the view's own logger even when the caller passed another one, unlike the
        // written and failed texts.
        m_logger->error(refusalText(answer.closure, pending.path));
        return false;
    case WriteAnswer::Outcome::Failed:
        break;
    }
    if (!pending.failed.empty())
        pending.logger->error(pending.failed);
    return false;
}

bool ExportStlView::finishRun()
{
    // No pending write counts as success, so this can be called after a direct write or twice in a
    // row.
    if (!m_pending)
        return true;
    // Taken first: a write that threw is answered once.
    std::unique_ptr<PendingWrite> pending = std::move(m_pending);
    // get blocks until the thread is done and rethrows an exception thrown there, in which case
    // nothing is logged here.
    return answerWrite(*pending, pending->answer.get());
}

int ExportStlView::buildCapMesh(TriangleMesh& out, int ringSamples)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment)
        return -1;
    // Height of the cone that narrows from the interface diameter to the cap diameter. With
    // capAngle 45, interfaceDia 4 and capDia 3, h is 1 * 1 * 0.5 = 0.5, so the rings lie at 0,
    // -0.5 and -3.5 with radii 2, 1.5 and 1.5.
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    const double h =
        std::tan(interface.capAngle * M_PI / 180.0) * (interface.interfaceDia - interface.capDia) * 0.5;
    const CoordinateFrame& frame = abutment->getExportFrame();
    const double heights[3] = {0.0, -h, -(h + 3.0)};
    const double radii[3] = {interface.interfaceDia * 0.5, interface.capDia * 0.5, interface.capDia * 0.5};

    // Three rings from the interface plane downward give two side bands, first the cone and then a
    // straight cylinder 3 units long. Each ring has the same number of samples, so they pair up
    // one to one.
    std::vector<Polyline> rings;
    for (int i = 0; i < 3; ++i)
        rings.emplace_back(sampleRing(frame, heights[i], radii[i], ringSamples), true);
    TriangleMesh cap;
    const int noInsertion[2] = {1, 1};
    vtkPolyToolComp tool;
    int result = tool.ruledSurface(rings, cap, noInsertion, false, false);
    m_logger->debug(meshCounts("Side Cap Mesh:  #nodes = ", cap));

    if (result == 0)
    {
        const Vector3 up = frame.toWorldVector(Vector3(0.0, 0.0, 1.0));
        const Vector3 down = frame.toWorldVector(Vector3(0.0, 0.0, -1.0));
        TriangleMesh top;
        // Sampled with the same height, radius and count as the side's first ring, so the disc's
        // rim points coincide with the side's; the bottom disc does the same with the third ring.
        // Other values would leave a gap at the seam.
        result = Polygon(sampleRing(frame, heights[0], radii[0], ringSamples), true).tesselate(top, &up, 1);
        TriangleMesh bottom;
        if (result == 0)
            result = Polygon(sampleRing(frame, heights[2], radii[2], ringSamples), true)
                         .tesselate(bottom, &down, 1);
        if (result == 0)
        {
            // The side winds against the discs it meets (a cone of no height between the first two
            // rings votes both ways), and the closed cap faces outward.
            TriangleMesh discs = top;
            discs.merge(bottom);
            windLike(discs, cap);
            cap.merge(top);
            cap.merge(bottom);
            orientOutward(cap);
        }
    }
    m_logger->debug(meshCounts("End Cap Mesh:: #nodes = ", cap));
    // On failure out is left as it was, and the code of the step that failed is returned.
    if (result == 0)
        out.merge(cap);
    return result;
}

int ExportStlView::buildFixtureBase(TriangleMesh& mesh, const std::vector<Point3>& ringPoints,
                                    AbutmentComp* abutment)
{
    if (!abutment || ringPoints.size() < 3)
        return -1;
    // Works on a copy and repeats the first point at the end unless the ends already lie within
    // 1e-6 of each other, so the band runs all the way round without adding a second closing
    // point.
    std::vector<Point3> ring = ringPoints;
    if (ring.front().distance(ring.back()) > 1e-6)
        ring.push_back(ring.front());

    const CoordinateFrame& frame = abutment->getExportFrame();
    const double radius = abutment->getInterfaceParameters().interfaceDia * 0.5;
    const CircularArc circle(Point3(0.0, 0.0, 0.0), radius, 0.0, 2.0 * M_PI, &frame);

    // Each ring point's partner on the interface circle lies at the point's azimuth about the axis.
    std::vector<Point3> partners;
    partners.reserve(ring.size());
    for (const Point3& p : ring)
    {
        // Only the direction around the axis matters here. atan2 gives -180 to 180 degrees,
        // shifted to 0 to 360 and then to a fraction of the circle: local (0, -2, 5) gives -90,
        // then 270, then 0.75. Pairing by azimuth rather than by index keeps the band from
        // twisting when the ring's points are unevenly spaced or start elsewhere.
        const Vector3 local = frame.toLocalVector(p).getNormalized();
        double degrees = std::atan2(local.y, local.x) * 180.0 / M_PI;
        if (degrees < 0.0)
            degrees += 360.0;
        partners.push_back(circle.getPointAt(degrees / 360.0));
    }

    std::vector<Polyline> rows{Polyline(ring, true), Polyline(partners, true)};
    TriangleMesh band;
    const int subdivisions[2] = {1, 4};
    vtkPolyToolComp tool;
    tool.ruledSurface(rows, band, subdivisions, false, false);
    // Must come before the cap is merged, because the function judges and turns every triangle of
    // the mesh it gets.
    orientAwayFromAxis(band, partners, frame.toWorldVector(Vector3(0.0, 0.0, 1.0)));
    m_logger->debug(meshCounts("Base Mesh:  #nodes = ", band));

    const Vector3 down = frame.toWorldVector(Vector3(0.0, 0.0, -1.0));
    TriangleMesh cap;
    // Uses the same partner points as the band's lower edge, so cap and band share their rim. The
    // edge at ringPoints stays open, so the base closes only together with a body that ends in
    // that ring.
    const int result = Polygon(partners, true).tesselate(cap, &down, 4);
    if (result == 0)
        band.merge(cap);
    m_logger->debug(meshCounts("End Cap Mesh:: #nodes = ", band));
    if (result == 0)
        mesh.merge(band);
    return result;
}

int ExportStlView::computeFixtureAbutmentParameters(AbutmentComp* abutment, CementedCrownComp* crown,
                                                    double lateralGap, double occlusalGap,
                                                    AbutmentParameters& parameters)
{
    // Tested left to right, so each pointer is known to be set before the next is reached through
    // it. On -1 parameters is left untouched.
    if (!abutment || !crown || !crown->getSolid() || !crown->getSolid()->innerSolid)
        return -1;
    // Has to come first, since each line below reads the value back from parameters and shifts it.
    // With lateralGap 0.05 a shoulder of 1.0 becomes 1.05; with occlusalGap 0.1 a cusp height of
    // 5.0 becomes 4.9.
    parameters.assign(crown->getSolid()->innerSolid->abutmentParameters);
    parameters.setShoulderFacial(parameters.getShoulderFacial() + lateralGap);
    parameters.setShoulderLingual(parameters.getShoulderLingual() + lateralGap);
    parameters.setShoulderLeft(parameters.getShoulderLeft() + lateralGap);
    parameters.setShoulderRight(parameters.getShoulderRight() + lateralGap);
    parameters.setBevelFacial(parameters.getBevelFacial() - occlusalGap);
    parameters.setBevelLingual(parameters.getBevelLingual() - occlusalGap);
    parameters.setCingulumRadius(parameters.getCingulumRadius() - occlusalGap);
    parameters.setCuspHeightFacial(parameters.getCuspHeightFacial() - occlusalGap);
    parameters.setCuspHeightLingual(parameters.getCuspHeightLingual() - occlusalGap);
    parameters.setFossaHeight(parameters.getFossaHeight() - occlusalGap);
    parameters.setCuspRadius(parameters.getCuspRadius() - occlusalGap);
    return 0;
}

} // namespace KTV
