// The check of crown, abutment and margin against the neighbouring dentition (items 41 to 45) of
// the inspection tool component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "design/crowninit/CrownSurfaceSampler.h"
#include "design/features/FeatureBox.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace KTV
{

namespace
{
// Both the length limit for rays and the start value of the minimum searches. A search that still
// holds it has found nothing.
constexpr double kNoDistance = 3.4028234663852886e38;
// Margin placement "as_close_to_interface_as_possible"; tissue handling options.
constexpr int kCloseToInterface = 3;
// Tissue handling options for which the margin offsets, items 44 and 45, are checked; other
// options disable both.
constexpr int kFullAnatomical = 0;
constexpr int kContourSoftTissue = 1;
constexpr int kAnatomicalSupportTissue = 4;

std::string pointText(const Point3& p)
{
    return toString(p.x) + " " + toString(p.y) + " " + toString(p.z);
}

// The case point in the abutment's axis frame.
Point3 axisPoint(AbutmentComp* abutment, const Point3& casePoint)
{
    Point3 out;
    abutment->toLocalPoint(out, casePoint, false);
    return out;
}

// Nearest hit of the two-way line through the octree: the distance, negated for a hit behind the
// origin when signed.
bool twoWayHit(const Octree& octree, const Point3& origin, const Vector3& direction, bool signedBehind,
               double& distance)
{
    Point3 hit;
    int triangle = -1;
    bool behind = false;
    // The flag true searches both ways along the line, and behind then tells on which side the hit
    // lies.
    if (!octree.intersectRay(origin, direction, hit, distance, triangle, true, behind, false, kNoDistance))
        return false;
    if (signedBehind && behind)
        distance = -distance;
    return true;
}

// Unit direction of a crown-frame direction in case coordinates.
Vector3 crownDirection(CrownComp* crown, const Point3& along)
{
    // Converting both ends and subtracting removes the crown's position, so just its orientation
    // remains.
    const Point3 origin = crown->localToWorldPoint(Point3(0, 0, 0), false);
    return normalize(Vector3(origin, crown->localToWorldPoint(along, false)));
}
} // namespace

// Smallest distance from sampled points of the crown's occlusal side to the surface. Returns 0 for
// an anterior crown or a missing argument, and kNoDistance when the model yields no samples, so a
// caller must tell these from a measured distance.
double detail::crownDistanceToSurface(CrownComp* crown, const Octree* surface)
{
    if (!crown || !surface || crown->isAnterior())
        return 0.0;
    Crown* model = crown->getModel();
    std::vector<Point3> samples;
    if (auto* statistical = dynamic_cast<LSMCrown*>(model))
    {
        const std::vector<Point3>& vertices = statistical->getCurrentVertices();
        const auto& regions = statistical->getRegions();
        const auto occlusal = regions.find("occlusal");
        // Every fifth vertex of the region is enough for the estimate and keeps the number of
        // closest-point searches down. Indices past the vertex list are skipped.
        if (occlusal != regions.end())
            for (std::size_t i = 0; i < occlusal->second.size(); i += 5)
                if (occlusal->second[i] < vertices.size())
                    samples.push_back(vertices[occlusal->second[i]]);
    }
    else if (model)
    {
        const std::vector<NurbsSurf> surfaces = model->getSurfaces();
        // The samples come from the second surface, so a model with fewer than two gives none.
        if (surfaces.size() >= 2)
        {
            PointMatrix grid;
            surfaces[1].sampleGrid(5, 5, grid);
            for (unsigned r = 0; r < grid.rows(); ++r)
                for (unsigned c = 0; c < grid.cols(); ++c)
                    samples.push_back(grid.getPoint(r, c));
        }
    }
    double best = kNoDistance;
    for (const Point3& sample : samples)
    {
        Point3 closest;
        int index = -1;
        // The samples are in the crown's frame and the surface in case coordinates, so each sample
        // is converted before the search.
        best =
            std::min(best, surface->getClosestPoint(crown->localToWorldPoint(sample, false), closest, index));
    }
    return best;
}

// Both the interstice and the occlusion points must be in the abutment's axis frame, and the list
// needs at least four points.
double detail::occlusionGap(const std::vector<Point3>& interstice, const Point3& occlusion3,
                            const Point3& occlusion4)
{
    // Point 3 is paired with occlusion point 3, and point 2 with occlusion point 4. Heights of -7
    // against -5.5 and -6.8 against -6 give 1.5 and 0.8, so the result is 0.8. It turns negative
    // when the core rises past the neighbours.
    return std::min(std::fabs(interstice[3].y) - std::fabs(occlusion3.y),
                    std::fabs(interstice[2].y) - std::fabs(occlusion4.y));
}

// Fills items 42, 41, 44 and 45, then 43, in that order. A missing contact surface or crown model
// ends the method before the first item is set. Item 43 reads the result of item 14, so that one
// has to be settled before this call.
void InspectionToolComp::inspectValidityAgainstDentition(CrownComp* crown, AbutmentComp* abutment,
                                                         MarginComp* margin, FeatureBox* box,
                                                         MeshSurfaceComp* facialSurface,
                                                         MeshSurfaceComp* lingualSurface,
                                                         MeshSurfaceComp* occlusalSurface,
                                                         OpposingTeethComp* opposingTeeth)
{
    m_logger->info("inspecting validity of crown, abutment and margin against neighboring dentition...");
    const Octree* facialOctree = facialSurface ? facialSurface->getSurfaceOctree() : nullptr;
    const Octree* occlusalOctree = occlusalSurface ? occlusalSurface->getSurfaceOctree() : nullptr;
    // The facial and occlusal surfaces are hit by rays and need an octree. The lingual one is read
    // through its grid alone, so its octree is not asked for.
    if (!facialSurface || !lingualSurface || !occlusalSurface || !facialOctree || !occlusalOctree)
    {
        m_logger->warn("at least one of the contact surfaces is invalid.");
        return;
    }
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return;

    // Step 3: the crown's reference point (crown frame).
    Point3 E;
    if (auto* statistical = dynamic_cast<LSMCrown*>(model))
        E = statistical->getFirstReferencePoint();
    else
    {
        PointMatrix points, normals;
        CrownSurfaceSampler(model, 0).sample(0, points, normals);
        if (points.rows() < 2 || points.cols() < 2)
        {
            m_logger->warn("Invalid crown sampling detected.");
            return;
        }
        // The middle of the sample grid stands in for the reference point: for 5 by 5 samples this
        // is entry (2, 2).
        E = points.getPoint(points.rows() / 2, points.cols() / 2);
    }
    const Vector3 dY = crownDirection(crown, Point3(0, -1, 0));
    const Vector3 dZ = crownDirection(crown, Point3(0, 0, -1));
    const Point3 caseE = crown->localToWorldPoint(E, false);

    // Item 42.
    double facialOffset = 0.0;
    // The distance is unsigned, so a crown in front of the surface and one behind it count alike.
    if (!twoWayHit(*facialOctree, caseE, dZ, false, facialOffset))
    {
        const PointMatrix& grid = facialSurface->getGrid();
        if (grid.cols() == 0 || grid.rows() == 0)
        {
            m_logger->warn("Crown location is invalid compared to facial contact surface.");
            // Leaving here also skips items 41 and 43 to 45, which come later.
            return;
        }
        Point3 e = axisPoint(abutment, caseE);
        // When the line misses the surface, the offset is the distance to the nearest point of the
        // grid's first row. Both points lose their height in the axis frame, so a difference along
        // the axis does not count.
        e.y = 0.0;
        facialOffset = kNoDistance;
        for (unsigned c = 0; c < grid.cols(); ++c)
        {
            Point3 q = axisPoint(abutment, grid.getPoint(0, c));
            q.y = 0.0;
            facialOffset = std::min(facialOffset, e.distance(q));
        }
    }
    m_result.setValue(42, facialOffset);
    m_result.setLimits(42, -9999.0, -9999.0, 1.5);
    if (facialOffset > 1.5)
        m_logger->warn("Crown is too far from facial contact surface: " + toString(facialOffset));

    // Item 41.
    const std::vector<Point3>* cusps = box ? box->pointList("cusp points") : nullptr;
    // Too few neighbouring cusps affect item 41 alone; the other items are still checked.
    if (!cusps || cusps->size() < 4)
    {
        m_logger->warn("Number of neighboring cusp points is less than 4.");
        m_result.setStatus(41, InspectionStatus::Unmeasurable);
    }
    else
    {
        const Point3 m = axisPoint(abutment, Point3(((*cusps)[0] + (*cusps)[1]) / 2.0));
        const Point3 k = model->getFacialCuspTip();
        double offset = 0.0, limit = 2.0;
        // Heights grow towards negative y, so this is the crown cusp standing out past the
        // neighbours. That case has no allowance for opposing teeth.
        if (k.y < m.y)
            offset = m.y - k.y;
        else
        {
            offset = k.y - m.y;
            const Octree* opposing = opposingTeeth ? opposingTeeth->getSurfaceOctree() : nullptr;
            if (abutment->isPosterior() && opposing)
            {
                const double distance = detail::crownDistanceToSurface(crown, opposing);
                m_logger->info("Distance of crown to opposing teeth: " + toString(distance));
                // A crown that stays short of its neighbours may be held back by the opposing
                // teeth. With a cusp 3 short and 0.8 left to the opposing surface, the item gets
                // 0.8 against a limit of 1.0 instead of 3 against 2.0. A distance of kNoDistance
                // can't replace the offset.
                if (offset > distance)
                {
                    offset = distance;
                    limit = 1.0;
                }
            }
        }
        m_result.setLimits(41, -9999.0, -9999.0, limit);
        m_result.setValue(41, offset);
        if (offset > limit)
            m_logger->warn("Crown cusp is too far from neighboring cusp points: " +
                           pointText(Point3(k.y, 0, 0)) + " vs " + pointText(Point3(m.y, 0, 0)));
    }

    // Items 44 and 45.
    Preference preference;
    abutment->getPreference(preference);
    const int tissue = preference.getMarginWidthOption();
    const bool tissueApplies =
        tissue == kFullAnatomical || tissue == kContourSoftTissue || tissue == kAnatomicalSupportTissue;
    Margin* marginModel = margin ? margin->getMarginModel() : nullptr;
    // A margin kept close to the interface is not placed by the tissue, so its offsets are
    // disabled as well.
    if (!tissueApplies || preference.getMarginHeightOption() == kCloseToInterface)
    {
        m_logger->info("Margin facial/lingual offset inspection items are not applicable");
        m_result.setEnabled(44, false);
        m_result.setEnabled(45, false);
    }
    else if (marginModel)
    {
        // Lower limit for a margin inside the contact surface; contouring the tissue allows half a
        // millimetre more.
        const double base = tissue == kContourSoftTissue ? -3.5 : -3.0;
        const double interfaceHeight = abutment->getInterfaceParameters().leadinHeight;
        const Point3 facialPoint = marginModel->getFacialPoint();
        const Point3 lingualPoint = marginModel->getLingualPoint();
        struct Side
        {
            int item;
            Point3 marginPoint;
            MeshSurfaceComp* surface;
            bool facial;
        };
        for (const Side& side :
             {Side{44, facialPoint, facialSurface, true}, Side{45, lingualPoint, lingualSurface, false}})
        {
            // A facial margin less than 0.75 above the interface gets 0.5 more room inwards. With
            // y = -1.2 and an interface height of 0.6 the difference is 0.6, so a base of -3.0
            // becomes -3.5. The lingual side gets no allowance.
            const double allowance = side.facial && -side.marginPoint.y - interfaceHeight < 0.75 ? -0.5 : 0.0;
            Point3 p = side.marginPoint;
            p.y = 0.0;
            const PointMatrix& grid = side.surface->getGrid();
            // An empty grid leaves this side without value or limits, and the loop goes on to the
            // other side.
            if (grid.rows() == 0 || grid.cols() == 0)
                continue;
            double nearest = kNoDistance;
            Point3 nearestPoint;
            for (unsigned c = 0; c < grid.cols(); ++c)
            {
                Point3 q = axisPoint(abutment, grid.getPoint(0, c));
                q.y = 0.0;
                const double d = p.distance(q);
                if (d < nearest)
                {
                    nearest = d;
                    nearestPoint = q;
                }
            }
            // The facial surface lies towards smaller z and the lingual one towards larger z, so
            // the comparison is mirrored. A facial margin at z = -3 with its nearest surface point
            // at z = -4 is inside and gets a negative offset.
            const bool inside = side.facial ? p.z > nearestPoint.z : nearestPoint.z > p.z;
            m_result.setValue(side.item, inside ? -nearest : nearest);
            m_result.setLimits(side.item, -9999.0, base + allowance, 1.5);
        }
    }

    // Item 43.
    const double clearance = m_result.isEnabled(14) ? m_result.getValue(14) : 100.0;
    std::vector<Point3> references;
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    if (occlusion)
    {
        references = {occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4()};
        // Posterior teeth are measured at four occlusion points, anterior ones at two.
        if (abutment->isPosterior())
        {
            references.push_back(occlusion->getOcclusionPoint5());
            references.push_back(occlusion->getOcclusionPoint6());
        }
    }
    const PointMatrix& occlusalGrid = occlusalSurface->getGrid();
    double surfaceGap = kNoDistance;
    for (const Point3& reference : references)
    {
        const Point3 casePoint = abutment->localToWorldPoint(reference, false);
        double gap = 1000.0;
        // The hit is signed: a surface already behind the point gives a negative gap, which falls
        // below the minimum. The grid is consulted just when the line misses.
        if (!twoWayHit(*occlusalOctree, casePoint, dY, true, gap) && occlusalGrid.rows() > 0 &&
            occlusalGrid.cols() > 0)
        {
            double nearest = kNoDistance;
            Point3 nearestPoint;
            for (unsigned c = 0; c < occlusalGrid.cols(); ++c)
            {
                const double d = casePoint.distance(occlusalGrid.getPoint(0, c));
                if (d < nearest)
                {
                    nearest = d;
                    nearestPoint = occlusalGrid.getPoint(0, c);
                }
            }
            // The nearest point is found by full distance, but the gap counts along the axis
            // alone. A reference at y = -5 and a surface point at y = -7 give 2, positive while
            // the surface lies beyond the core, as with the signed hit.
            gap = axisPoint(abutment, casePoint).y - axisPoint(abutment, nearestPoint).y;
        }
        surfaceGap = std::min(surfaceGap, gap);
    }
    // The tightest of the gaps and the clearance from item 14 decides.
    double value = std::min(surfaceGap, clearance);
    double minimum = 0.7;
    if (abutment->isPosterior() &&
        abutment->getAutomationValue("Keep abutment core under adjacent marginal ridges").getId() >= 0)
    {
        const std::vector<Point3>* interstice = box ? box->pointList("facial interstice points") : nullptr;
        // The ridge comparison needs four interstice points and the occlusion model. Without them
        // the option still raises the minimum to 1.0 and marks the item as adjusted.
        if (interstice && interstice->size() == 4 && occlusion)
        {
            std::vector<Point3> axis;
            for (const Point3& f : *interstice)
                axis.push_back(axisPoint(abutment, f));
            // The interstice points were converted to the axis frame above because the occlusion
            // points are already given in it.
            value = std::min(value, detail::occlusionGap(axis, occlusion->getOcclusionPoint3(),
                                                         occlusion->getOcclusionPoint4()));
        }
        minimum = 1.0;
        m_result.setAdjusted(43, true);
    }
    m_result.setLimits(43, -9999.0, minimum, 4.0);
    m_result.setValue(43, value);
    if (value < minimum || value > 4.0)
        m_logger->warn("Abutment occlusion is too close to or far from occlusal contact surface: " +
                       toString(surfaceGap));
}

} // namespace KTV
