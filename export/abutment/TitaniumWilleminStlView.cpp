/*
 * Builds the machining bodies of a titanium abutment and adds them to one mesh: a cap if the
 * interface is capped, a post, a web and, where needed, an occlusal top. The post length follows
 * from the part heights, the Export settings and a cylinder section of the solid at the tool
 * radius. Building the post also stores postLength and postExposureFlag on the view, before the
 * web and top are added. Sections are taken from the component's own solid, whose counterbore cut
 * is switched off for the moment and then put back.
 */
#include "export/abutment/TitaniumWilleminStlView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/solids/AbutmentSolid.h"
#include "export/machining/WilleminOutlines.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polyline.h"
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

// The solid's cylinder section about the implant axis, taken with the counterbore cut off.
std::vector<Point3> sectionWithoutCut(AbutmentSolid& solid, double radius)
{
    const bool cutWasOn = solid.resolution.cutEnabled;
    // The solid belongs to the component and is used elsewhere, so the cut is switched only if it
    // was on and leaves in the state it came in.
    if (cutWasOn)
        solid.setCBoreCutEnabled(false);
    std::vector<Point3> section = solid.getCylinderSection(radius);
    if (cutWasOn)
        solid.setCBoreCutEnabled(true);
    return section;
}

} // namespace

// The first step with a nonzero result ends the run and its code is returned; bodies added before
// that are not taken out again here. The reference cast throws std::bad_cast if the component is
// not an AbutmentComp.
int TitaniumWilleminStlView::addMachiningParts(TriangleMesh& part)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    if (abutment.interfaceCapped())
        if (const int capped = buildCapMesh(part, resolution); capped != 0)
            return capped;
    // Comes before the web, so postLength and postExposureFlag are set by the time addWebMesh
    // runs.
    if (const int post = addPostMesh(part); post != 0)
        return post;
    int result = addWebMesh(part);
    if (result == 0 && needsOcclusalCap())
        result = addTopMesh(part);
    return result;
}

// Spans the post between z = s and z = h in the export frame. With h = 12, k = 8, a configured
// offset of 3 and a tool clearance of 7, the offset grows to 5.01, s is 6.99 and postLength is
// 5.01. With k = 5 instead, s is held at 5 and postLength becomes 7.
int TitaniumWilleminStlView::addPostMesh(TriangleMesh& part)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const double diameterOffset = Config::getDouble("Export", "WilleminDiameterOffset");
    const double toolRadius = Config::getDouble("Export", "WilleminFinishToolRadius");
    double offset = Config::getDouble("Export", "WilleminOffsetFromTop");
    double h = 0.0, k = 0.0;
    readPartHeights(h, k);
    // The return code is not used: on -1 the configured offset stands and the post is built from
    // it.
    adjustPostLength(offset, h, toolRadius);
    const double diameter = abutment.getInterfaceParameters().thruBoreDia + diameterOffset;
    h = std::fabs(h);
    double s = h - offset;
    // Keeps the rim at s from lying farther out than |k|.
    if (std::fabs(s) > std::fabs(k))
        s = std::fabs(k);
    postLength = std::fabs(h - s);
    // A -1 is stored like the other values and does not stop the post.
    postExposureFlag = computePostExposure();

    const CoordinateFrame& frame = abutment.getExportFrame();
    std::vector<Point3> rims[2];
    const double levels[2] = {s, h};
    for (int i = 0; i < 2; ++i)
    {
        // A full circle in the export frame; both rims use the same resolution and diameter, as
        // the ruled body joins them.
        const CircularArc circle(Point3(0.0, 0.0, levels[i]), diameter / 2.0, 0.0, 2.0 * M_PI, &frame);
        PointVector samples;
        circle.samplePoints(resolution, samples, nullptr);
        rims[i] = samples.getPoints();
    }
    return addCappedRuledBody(Polyline(rims[0], false), Polyline(rims[1], false),
                              frame.toWorldVector(Vector3(0.0, 0.0, 1.0)),
                              frame.toWorldVector(Vector3(0.0, 0.0, -1.0)), 1, *m_logger,
                              "After side(wPostMesh) #nodes = ", "After ends(wPostMesh) #nodes = ", part);
}

// A setting of exactly 1 forces the cap, and it alone decides if the component is no AbutmentComp.
// Otherwise a conus overdenture, or a tooth class spelled exactly "molar" or "bicuspid", asks for
// it.
bool TitaniumWilleminStlView::needsOcclusalCap()
{
    const bool force = Config::getInt("Export", "WilleminForceOcclusalCap") == 1;
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment)
        return force;
    if (force || DetermineMaterial(abutment->getCaseId().id, abutment->getToothNumber()).isConusOverdenture())
        return true;
    const std::string category = abutment->getToothClass();
    return category == "molar" || category == "bicuspid";
}

int TitaniumWilleminStlView::adjustPostLength(double& offset, double partHeight, double toolRadius)
{
    const double a = std::fabs(partHeight);
    const double clearance = computeToolClearanceHeight(toolRadius);
    if (clearance < 0.0 || a - offset < 0.0)
    {
        m_logger->info("Could not adjust the post length for tool path generation!");
        return -1;
    }
    // With a = 12, offset = 3 and clearance = 7, the room of 9 exceeds 7, so offset becomes 5.01
    // and a - offset ends 0.01 under the clearance. With clearance = 10 the offset stays 3, and
    // the result is still 0.
    if (clearance < a - offset)
        offset = a - clearance + 0.01;
    return 0;
}

// Takes the largest |y| of the section after moving it into export coordinates, then adds the tool
// radius less 0.05: 5.55 with radius 1.5 gives 7. Without a solid or section points, highest stays
// at -1e6 and the result is near one million (999998.55 for radius 1.5), so adjustPostLength
// leaves an ordinary offset alone.
double TitaniumWilleminStlView::computeToolClearanceHeight(double toolRadius)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    AbutmentSolid* solid = abutment.getSolid();
    std::vector<Point3> section = solid ? sectionWithoutCut(*solid, toolRadius) : std::vector<Point3>();
    transformPoints(abutment.getExportMatrix(0), section);
    double highest = -1e6;
    for (const Point3& p : section)
        highest = std::max(highest, std::fabs(p.y));
    return std::fabs(highest + toolRadius - 0.05);
}

int TitaniumWilleminStlView::computePostExposure()
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    AbutmentSolid* solid = abutment.getSolid();
    // The solid's own occlusion takes precedence; the component's is the fallback.
    AbutmentOcclusion* occlusion = solid && solid->occlusion ? solid->occlusion : abutment.getOcclusion();
    if (!solid || !occlusion)
        return -1;
    const double h78 =
        std::min(std::fabs(occlusion->getOcclusionPoint7().y), std::fabs(occlusion->getOcclusionPoint8().y));
    // The component's own offset, taken at its selection, not the setting as it is now.
    auto* titanium = dynamic_cast<TitaniumAbutmentComp*>(&abutment);
    const double offset =
        titanium ? titanium->ownWilleminDiameterOffset() : abutment.willeminDiameterOffset();
    const double diameter = abutment.getInterfaceParameters().thruBoreDia + offset;
    const std::vector<Point3> section = sectionWithoutCut(*solid, diameter / 2.0);
    if (section.empty())
        return -1;
    // Keeps the signed y closest to zero. If the occlusion points lie at y = 6.2 and -5.8, h78 is
    // 5.8; a nearest y of -5.1 then gives 1, while 6 gives 0, as does a tie. Unlike in
    // computeToolClearanceHeight, these y values are not moved into export coordinates.
    double nearest = section.front().y;
    for (const Point3& p : section)
        if (std::fabs(p.y) < std::fabs(nearest))
            nearest = p.y;
    return h78 > std::fabs(nearest) ? 1 : 0;
}

} // namespace KTV
