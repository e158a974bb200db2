/*
 * Assembles the mesh of an abutment for Willemin machining and writes it as STL. definition()
 * looks up its type in a table, copies the mesh of the healing model or abutment solid, moves it
 * into export coordinates and appends the bodies that the table asks for. The part height is
 * stored on the component before those bodies are built, because readPartHeights() reads it back
 * to size the web and the top. Both of these are made as a pair of outlines that
 * addCappedRuledBody() turns into a closed body.
 */
#include "export/machining/WilleminStlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/TitaniumWilleminStlView.h"
#include "export/abutment/asati/AsaTiWilleminStlView.h"
#include "export/abutment/conus/ConusDICapStlView.h"
#include "export/abutment/conus/ConusWilleminStlView.h"
#include "export/abutment/ekv/EkvWilleminStlView.h"
#include "export/machining/WilleminOutlines.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

// Selects what definition() appends: CapOnly adds the cap of a capped interface, Conus adds the
// web and top after it, and Titanium leaves the work to addMachiningParts() of its own view.
enum class Bodies
{
    CapOnly,
    Conus,
    Titanium
};

// What differs between the Willemin views.
struct WilleminKind
{
    int typeId;
    const char* logger;
    const char* constructorText;
    // Logged as an error when the model is absent or not valid after its update.
    const char* invalid;
    // Takes the mesh from the healing model and exchanges heights and post values through
    // healingExportValues() instead of the titanium component's fields.
    bool healing;
    // Builds the solid with the enlarged counterbore cut in; the other solid-based kinds switch
    // the cut off.
    bool screwAccess;
    Bodies bodies;
};

const WilleminKind kWilleminKinds[] = {
    {ConusDICapStlView::kTypeId, "morvane.zpr.components.conusdicapstlview",
     "entering ConusDICapStlView() USE_BRANDEL constructor", "Problem Abutment Solid Model!", false, false,
     Bodies::CapOnly},
    {ConusWilleminStlView::kTypeId, "morvane.zpr.components.conuswilleminstlview",
     "entering ConusWilleminStlView() USE_BRANDEL constructor", "Problem Abutment Solid Model!", false, false,
     Bodies::Conus},
    {TitaniumWilleminStlView::kTypeId, "morvane.zpr.components.titaniumwilleminstlview",
     "entering TitaniumWilleminStlView() USE_BRANDEL constructor", "Problem Abutment Solid Model!", false,
     false, Bodies::Titanium},
    {EkvWilleminStlView::kTypeId, "morvane.zpr.components.titaniumwilleminstlview",
     "entering EkvWilleminStlView() USE_BRANDEL constructor", "Problem Healing Abutment Model!", true, false,
     Bodies::CapOnly},
    {AsaTiWilleminStlView::kTypeId, "morvane.zpr.components.asatiwilleminstlview",
     "entering AsaTiWilleminStlView() USE_BRANDEL constructor",
     "Problem Abutment Solid Model! Adjust counterbore.", false, true, Bodies::CapOnly},
};

// Throws for an id without a table row, so a new view class needs its row before it can even be
// constructed.
const WilleminKind& willeminKind(int typeId)
{
    for (const WilleminKind& kind : kWilleminKinds)
        if (kind.typeId == typeId)
            return kind;
    throw std::invalid_argument("no Willemin STL view of type " + std::to_string(typeId));
}

double exportSetting(const char* name)
{
    return Config::getDouble("Export", name);
}

// The screw-access view enlarges the channel's counterbore with the cut on and puts both back.
class ScrewAccessCounterbore
{
public:
    // Saves the old state before changing it. Without a channel or counterbore m_bore stays null,
    // and the destructor then restores nothing but the cut.
    ScrewAccessCounterbore(AbutmentSolid& solid, double slotRadius) : m_solid(solid)
    {
        m_cutWasOn = solid.resolution.cutEnabled;
        if (!m_cutWasOn)
            solid.setCBoreCutEnabled(true);
        CounterBore* bore = solid.channel ? solid.channel->counterBore : nullptr;
        if (!bore)
            return;
        m_bore = bore;
        m_radius = bore->radius;
        m_height = bore->height;
        // The setting is an addition to the diameter, hence the halving: a slot radius of 1.0 and
        // an offset of 0.5 give (0.5 + 2.0) / 2 = 1.25.
        bore->radius = (exportSetting("ASACBoreDiaOffset") + 2.0 * slotRadius) / 2.0;
        bore->height = m_height + exportSetting("ASACBoreHeightOffset");
        // Flags the channel as changed so that the update() which follows in definition() works
        // with the enlarged bore.
        solid.channel->setModified(true);
    }
    // Runs when definition() returns, whether the export succeeded, the solid was invalid or the
    // file could not be written.
    ~ScrewAccessCounterbore()
    {
        if (!m_cutWasOn)
            m_solid.setCBoreCutEnabled(false);
        if (m_bore)
        {
            m_bore->radius = m_radius;
            m_bore->height = m_height;
            // The solid was built on the enlarged record: its next update rebuilds it.
            m_solid.channel->setModified(true);
        }
    }
    // A copy would restore the same solid a second time, so copying is ruled out.
    ScrewAccessCounterbore(const ScrewAccessCounterbore&) = delete;
    ScrewAccessCounterbore& operator=(const ScrewAccessCounterbore&) = delete;

private:
    // Held by reference, so the solid has to outlive this object.
    AbutmentSolid& m_solid;
    bool m_cutWasOn = false;
    CounterBore* m_bore = nullptr;
    double m_radius = 0.0;
    double m_height = 0.0;
};

// The occlusion model the solid is built from, else the component's.
AbutmentOcclusion* occlusionOf(AbutmentComp& abutment)
{
    AbutmentSolid* solid = abutment.getSolid();
    return solid && solid->occlusion ? solid->occlusion : abutment.getOcclusion();
}

// Larger |y| of the bounding box; 1e6 for an empty mesh (the box's start values).
double partHeightOf(const TriangleMesh& mesh)
{
    // An empty mesh leaves these start values in place. The resulting height of 1e6 exceeds the
    // 10000 limit in readPartHeights(), which then falls back to its estimate.
    double low = 1e6, high = -1e6;
    for (const Point3& v : mesh.vertexList())
    {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
    return std::max(std::fabs(low), std::fabs(high));
}

// p moved along axis onto the plane y = level; unchanged when axis lies in the plane.
Point3 projectAlong(const Point3& p, const Vector3& axis, double level)
{
    if (std::fabs(axis.y) < 1e-12)
        return p;
    // Solves p.y + t * axis.y = level. For p = (1, -2, 0), axis = (0.6, -0.8, 0) and level -4, t
    // is 2.5 and the result is (2.5, -4, 0).
    const double t = (level - p.y) / axis.y;
    return Point3(p.x + t * axis.x, level, p.z + t * axis.z);
}

} // namespace

WilleminStlViewBase::WilleminStlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    const WilleminKind& kind = willeminKind(description.typeId);
    m_logger = std::make_shared<Logger>(kind.logger);
    m_logger->trace(kind.constructorText);
}

bool WilleminStlViewBase::definition(std::string path)
{
    const WilleminKind& kind = willeminKind(getTypeId());
    // The reference cast throws std::bad_cast for a component of another type, while the pointer
    // cast below yields null for an abutment that is not titanium.
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    auto* titanium = dynamic_cast<TitaniumAbutmentComp*>(&abutment);

    TriangleMesh part;
    // Stays false when the component has no model to export, so that case ends in the same error
    // as an invalid one.
    bool valid = false;
    std::unique_ptr<ScrewAccessCounterbore> screwAccess;
    if (kind.healing)
    {
        if (HealingAbutment* healing = abutment.getHealingModel())
        {
            healing->setCBoreCutEnabled(false);
            // The mesh is copied because part is transformed and extended below, which must not
            // reach the model's own mesh.
            if (const TriangleMesh* built = healing->getSolidMesh())
                part = *built;
            healing->update();
            valid = healing->valid;
        }
    }
    else if (AbutmentSolid* solid = abutment.getSolid())
    {
        if (kind.screwAccess)
        {
            screwAccess = std::make_unique<ScrewAccessCounterbore>(
                *solid, titanium ? titanium->getAsaChannelRadius() : 0.0);
            // Updates before the mesh is fetched, so that the mesh is taken with the enlarged
            // counterbore in place.
            solid->update();
        }
        else
            solid->setCBoreCutEnabled(false);
        if (const std::shared_ptr<const TriangleMesh> built = solid->getSolidMesh())
            part = *built;
        solid->update();
        valid = solid->valid;
    }
    if (!valid)
    {
        m_logger->error(kind.invalid);
        return false;
    }

    // The web and top are computed in export coordinates, so the part has to be moved there before
    // they are merged into it.
    part.transform(abutment.getExportMatrix(0));
    // Measured on the transformed solid alone, before the added bodies can change the bounds, and
    // stored at once because those bodies are sized from it.
    const double height = partHeightOf(part);
    if (kind.healing)
        abutment.healingExportValues()[kEkvAbutmentHeight] = height;
    else if (titanium)
        titanium->willeminAbutmentHeight = height;

    switch (kind.bodies)
    {
    case Bodies::CapOnly:
        if (abutment.interfaceCapped())
            buildCapMesh(part, resolution);
        break;
    case Bodies::Conus:
    {
        // Each body is tried only if the one before it succeeded, and an uncapped interface counts
        // as success. The result ends here: a failure skips the remaining bodies but not the
        // writing below.
        int result = abutment.interfaceCapped() ? buildCapMesh(part, resolution) : 0;
        if (result == 0)
            result = addWebMesh(part);
        if (result == 0)
            addTopMesh(part);
        break;
    }
    case Bodies::Titanium:
        // The unchecked cast relies on the table, where the Titanium row carries the type id of
        // TitaniumWilleminStlView.
        static_cast<TitaniumWilleminStlView&>(*this).addMachiningParts(part);
        break;
    }
    std::ostringstream counts;
    counts << (getTypeId() == ConusDICapStlView::kTypeId ? "DICap parts #nodes = "
                                                         : "Willemin parts #nodes = ")
           << part.getNumberOfVertices() << "\n           #triangles = " << part.getNumberOfTriangles()
           << "\n";
    m_logger->debug(counts.str());

    // These values are handed over before the file is written, so the component holds them even if
    // writeStlFile() fails.
    if (kind.healing)
    {
        abutment.healingExportValues()[kEkvPostLength] = postLength;
        abutment.setPostExposureFlag(postExposureFlag);
    }
    else if (titanium)
    {
        titanium->willeminPostLength = postLength;
        titanium->willeminPostExposure = postExposureFlag;
    }
    // The part is a closed solid: an open one is refused, not written. A part that did not reach
    // the file is a failure.
    return writeStlFile(part, path, 0, true, "Failed to save Willemin STL file!", "");
}

// Adds nothing to the stream, because definition() passes the finished mesh to writeStlFile()
// itself.
bool WilleminStlViewBase::body(std::ostream&)
{
    return true;
}

int WilleminStlViewBase::readPartHeights(double& partHeight, double& cutHeight)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    auto* titanium = dynamic_cast<TitaniumAbutmentComp*>(&abutment);
    partHeight =
        titanium ? titanium->willeminAbutmentHeight : abutment.healingExportValues()[kEkvAbutmentHeight];
    cutHeight = titanium ? titanium->cutMaxHeight : abutment.healingExportValues()[kEkvCutMaxHeight];
    // One unusable value replaces both, so the pair stays consistent. A core top level of -9 gives
    // a part height of -9 and a cut height of -8, one unit nearer to zero; callers take absolute
    // values.
    if (std::fabs(partHeight) > 10000.0 || std::fabs(cutHeight) > 10000.0)
    {
        const double estimate = abutment.getCoreTopLevel();
        partHeight = estimate;
        cutHeight = estimate >= 0.0 ? estimate - 1.0 : estimate + 1.0;
    }
    return 0;
}

Point3 WilleminStlViewBase::computeWebCenter()
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    AbutmentOcclusion* occlusion = occlusionOf(abutment);
    // Without an occlusion model the centre falls back to the export origin.
    if (!occlusion)
        return Point3(0.0, 0.0, 0.0);
    const Transformer& placement = abutment.getExportMatrix(0);
    const Point3 a = transformPoint(placement.m, occlusion->getOcclusionPoint3());
    const Point3 b = transformPoint(placement.m, occlusion->getOcclusionPoint4());
    return Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// Sizes the web from the stored part height and the export settings, then merges it into part. A
// nonzero result means that part was left as it was.
int WilleminStlViewBase::addWebMesh(TriangleMesh& part)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const double thickness = exportSetting("WilleminWebThickness");
    const double diameterOffset = exportSetting("WilleminDiameterOffset");
    const double heightFactor = exportSetting("WilleminWebHeightFactor");
    const double offsetFromTop = exportSetting("WilleminOffsetFromTop");
    double h = 0.0, k = 0.0;
    readPartHeights(h, k);
    const Point3 centre = computeWebCenter();
    const double radius = (abutment.getInterfaceParameters().thruBoreDia + diameterOffset) / 2.0;
    h = std::fabs(h);
    // The web starts offsetFromTop short of the part's end, but no deeper than the cut height.
    // With h = 12, an offset of 1 and k = 10, s drops from 11 to 10 and the web runs from y = -10
    // to y = -12.
    double s = h - offsetFromTop;
    if (std::fabs(s) > std::fabs(k))
        s = std::fabs(k);

    Polyline outline1, outline2;
    buildWebOutlines(-s, -h, thickness, centre, radius, heightFactor, outline1, outline2);
    const CoordinateFrame& frame = abutment.getExportFrame();
    return addCappedRuledBody(outline1, outline2, frame.toWorldVector(Vector3(0.0, 0.0, 1.0)),
                              frame.toWorldVector(Vector3(0.0, 0.0, -1.0)), 2, *m_logger,
                              "After side(webMesh) #nodes = ", "After ends(webMesh) #nodes = ", part);
}

int WilleminStlViewBase::addTopMesh(TriangleMesh& part)
{
    double h = 0.0, k = 0.0;
    readPartHeights(h, k);
    h = std::fabs(h);
    k = std::fabs(k);
    // Keeps the top at least 0.5 high, also when the cut height exceeds the part height: h = 10
    // and k = 9.8 give k = 9.5, so the body spans y = -9.5 to -10.
    if (h - k < 0.5)
        k = h - 0.5;
    Polyline outline1, outline2;
    const int built = buildTopOutlines(-k, -h, outline1, outline2);
    if (built != 0)
        return built;
    const CoordinateFrame& frame = dynamic_cast<AbutmentComp&>(*getComponent()).getExportFrame();
    return addCappedRuledBody(
        outline1, outline2, frame.toWorldVector(Vector3(0.0, 0.0, 1.0)),
        frame.toWorldVector(Vector3(0.0, 0.0, -1.0)), 1, *m_logger,
        "After side(Willemin topMesh) #nodes = ", "After ends(Willemin topMesh) #nodes = ", part);
}

// Draws a closed cubic curve from six points around the occlusal top, drawn inwards and flattened
// onto one level, and shifts a copy along the placed axis for the second outline. Returns -1 with
// both outlines unchanged when the solid or the occlusion model is absent.
int WilleminStlViewBase::buildTopOutlines(double lower, double end, Polyline& outline1, Polyline& outline2)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const bool conus =
        getTypeId() == ConusWilleminStlView::kTypeId || getTypeId() == ConusDICapStlView::kTypeId;
    // The two settings have different meanings: the factor scales with the width of the top,
    // whereas the value is a plain distance.
    const double inset = exportSetting(conus ? "WilleminOccCapOffsetFactor" : "WilleminOccCapOffsetValue");
    AbutmentSolid* solid = abutment.getSolid();
    AbutmentOcclusion* occlusion = occlusionOf(abutment);
    if (!solid || !occlusion)
        return -1;
    const bool overdenture =
        DetermineMaterial(abutment.getCaseId().id, abutment.getToothNumber()).isConusOverdenture();
    const Transformer& placement = abutment.getExportMatrix(0);

    std::vector<Point3> ring = solid->getCoreOutlinePoints();
    std::vector<Point3> six;
    // Picked before the ring is transformed, because the control points made from them go through
    // the same placement further down. Picking afterwards would place them twice.
    const bool sixFound = pickSixRingPoints(ring, six) == 0;
    transformPoints(placement, ring);
    // An empty ring leaves 1e6, which in practice puts no limit on the level below.
    double ringMin = 1e6;
    for (const Point3& p : ring)
        ringMin = std::min(ringMin, std::fabs(p.y));
    Vector3 axis = transformVector(placement, Vector3(0.0, 1.0, 0.0));
    // Unit length is needed because the second outline is reached by multiplying this axis by a
    // distance.
    axis.normalize();

    // The order matters: the curve follows it, the start lies between the first and last entries,
    // and the width below compares entries 0, 2, 3 and 5.
    std::vector<Point3> p = {occlusion->getOcclusionPoint4(), occlusion->getOcclusionPoint8(),
                             occlusion->getOcclusionPoint6(), occlusion->getOcclusionPoint5(),
                             occlusion->getOcclusionPoint7(), occlusion->getOcclusionPoint3()};
    // An overdenture uses the core outline instead, unless the ring was too short to give six
    // points.
    if (overdenture && sixFound && six.size() == 6)
        p = six;
    double m = 1e6;
    Point3 q(0.0, 0.0, 0.0);
    for (const Point3& point : p)
    {
        if (m > point.y)
            m = std::fabs(point.y);
        // Sums sixths, so q ends as the mean of the six points; its y is replaced after the loop.
        q = Point3(q + point * (1.0 / 6.0));
    }
    q.y = -m;
    if (conus)
    {
        const double width = std::min({std::fabs(p[0].x - p[2].x), std::fabs(p[5].x - p[3].x),
                                       std::fabs(p[0].z - p[5].z), std::fabs(p[2].z - p[3].z)});
        // Half of the inset goes to each side. A factor of 0.1 and a width of 6 give k = 0.3, so
        // points facing each other 6 apart end up 5.4 apart.
        const double k = 0.5 * inset * width;
        for (Point3& point : p)
        {
            point.x += point.x > q.x ? -k : k;
            point.z += point.z > q.z ? -k : k;
            point.y = q.y;
        }
    }
    else
        for (Point3& point : p)
        {
            point.y = q.y;
            Vector3 direction(q, point);
            double e = direction.length();
            direction.normalize();
            // A point within the inset distance keeps its place rather than crossing the centre:
            // with an inset of 0.5, a distance of 3 becomes 2.5 while 0.4 stays 0.4.
            if (e > inset)
                e -= inset;
            point = Point3(q + direction * e);
        }

    const Point3 middle((p[0].x + p[5].x) / 2.0, q.y, (p[0].z + p[5].z) / 2.0);
    // The midpoint stands at both ends so that the clamped curve starts and finishes at the same
    // place.
    std::vector<Point3> control = {middle, p[0], p[1], p[2], p[3], p[4], p[5], middle};
    transformPoints(placement, control);
    double m8 = 1e6;
    for (const Point3& c : control)
        m8 = std::min(m8, std::fabs(c.y));

    // The level is pulled towards zero until it is no deeper than the control points and the core
    // ring. For lower = -9, m8 = 8 and ringMin = 7.5 it becomes -7.5.
    double level = lower;
    if (std::fabs(level) > m8)
        level = -m8;
    if (std::fabs(level) > ringMin)
        level = -ringMin;
    // Applied last, so the core height wins over the limits above: a coreMaxHeight of 7.8 moves
    // -7.5 back to -7.8.
    if (auto* titanium = dynamic_cast<TitaniumAbutmentComp*>(&abutment))
        if (titanium->coreMaxHeight > std::fabs(level))
            level = -titanium->coreMaxHeight;

    std::vector<Point4> weighted;
    for (Point3& c : control)
    {
        c = projectAlong(c, axis, level);
        weighted.emplace_back(c);
    }
    // All control points now share one level, so the distance along the axis to the end level,
    // measured at the first, holds for the whole outline.
    const double depth = control.front().distance(projectAlong(control.front(), axis, end));
    // A cubic curve with 8 control points needs 8 + 3 + 1 = 12 knots.
    std::vector<double> knots(12, 0.0);
    makeClampedUniformKnots(3, knots);
    const NurbsCurve curve(3, knots, weighted);

    const int n = resolution;
    std::vector<Point3> first;
    // Stops before parameter 1, where the curve is back at its start, and the first sample is then
    // repeated exactly. A resolution of 41 gives 40 samples plus the repeat; below 2 both outlines
    // stay empty.
    for (int i = 0; i + 1 < n; ++i)
        first.push_back(curve.evaluate(static_cast<double>(i) / (n - 1)));
    if (!first.empty())
        first.push_back(first.front());
    std::vector<Point3> second;
    for (const Point3& point : first)
        second.emplace_back(point - axis * depth);
    outline1 = Polyline(first, false);
    outline2 = Polyline(second, false);
    return 0;
}

} // namespace KTV
