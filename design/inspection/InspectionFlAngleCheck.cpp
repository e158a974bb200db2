// The FL offset (item 31) and core hex angle (item 32) checks of the inspection tool component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeaturePlane.h"
#include "design/models/AbutmentOcclusion.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace KTV
{

// The tooth number picks the upper limit that inspectFlAngleOffset sets for item 31. A number
// named in neither list, canines and back teeth alike, falls through to the last value.
double detail::maximumFlOffset(int tooth)
{
    if (tooth == 7 || tooth == 10 || tooth == 23 || tooth == 26)
        return 1.7;
    if (tooth == 8 || tooth == 9 || tooth == 24 || tooth == 25)
        return 1.0;
    return 1.4449999999999998;
}

// Both vectors must have unit length, because their dot product is taken directly as the cosine.
// Folding at 90 degrees makes the sign of either vector irrelevant: a dot product of -0.5 gives
// 120 degrees and returns 60.
double detail::foldedHexAngle(const Vector3& reference, const Vector3& side)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos has no
    // result, hence the clamp. The factor turns radians into degrees.
    const double a = std::acos(std::max(-1.0, std::min(1.0, reference.dot(side)))) * 57.29577951308232;
    return std::min(a, 180.0 - a);
}

namespace
{
// Subtracts the part of v that runs along the second vector, which must have unit length for the
// subtraction to be exact. A v parallel to it would leave nothing to normalize.
Vector3 withoutComponent(const Vector3& v, const Vector3& along)
{
    return normalize(Vector3(v - along * v.dot(along)));
}
} // namespace

// Item 31 is the distance along F between a reference point R, built from the neighbours, and the
// middle of the abutment's occlusion points. Item 32 is the angle between a reference direction M
// and the abutment's X axis. M comes from the neighbours for a single tooth, otherwise from the
// arch.
void InspectionToolComp::inspectFlAngleOffset(CrownComp*, AbutmentComp* abutment, FeaturePlane* castPlane,
                                              FeatureArch* arch, FeatureBox* box,
                                              MeshSurfaceComp* facialSurface, MeshSurfaceComp* lingualSurface,
                                              MeshSurfaceComp* occlusalSurface,
                                              const NeighborInfo& lowerNeighbor,
                                              const NeighborInfo& upperNeighbor, bool singleTooth)
{
    const int neighbours = (lowerNeighbor.value == 1 ? 1 : 0) + (upperNeighbor.value == 1 ? 1 : 0);
    // These guards come before any result is written, and they protect the later uses of the box
    // and the surfaces. One neighbour needs only the box.
    if (neighbours == 2 && (!facialSurface || !lingualSurface || !occlusalSurface || !box))
        return;
    if (neighbours == 1 && !box)
        return;
    const int tooth = abutment->getToothNumber();
    m_result.setLimits(31, 0.0, -9999.0, detail::maximumFlOffset(tooth));

    // Each axis is the difference of two transformed points, so the translation cancels and only
    // the rotation remains. F is local -z, the facial side.
    const Point3 O = abutment->localToWorldPoint(Point3(0, 0, 0), false);
    const Vector3 Y = normalize(Vector3(O, abutment->localToWorldPoint(Point3(0, -1, 0), false)));
    const Vector3 X = normalize(Vector3(O, abutment->localToWorldPoint(Point3(1, 0, 0), false)));
    const Vector3 F = normalize(Vector3(O, abutment->localToWorldPoint(Point3(0, 0, -1), false)));

    // Stays empty until one of the branches finds a reference direction. Item 32 is skipped while
    // it is empty.
    std::optional<Vector3> M;
    PointMatrix grid;
    bool hasGrid = false;
    if (neighbours >= 1 && singleTooth)
    {
        Point3 C1, C2;
        if (!findNeighborCorners(abutment, box, C1, C2, tooth))
            return;
        const Point3 U((C1 + C2) / 2.0);
        const std::vector<Point3>& cusps = *box->pointList("cusp points");
        // Incisors keep the neighbour corners as L1 and L2 and their midpoint U as R.
        const bool incisor = (tooth >= 7 && tooth <= 10) || (tooth >= 23 && tooth <= 26);
        Point3 L1 = C1, L2 = C2, R = U;
        if (!incisor && neighbours == 1)
        {
            if (cusps.size() == 4)
                R = Point3((cusps[0] + cusps[1] + cusps[2] + cusps[3]) / 4.0);
            else
                m_result.setStatus(31, InspectionStatus::Unmeasurable);
        }
        else if (!incisor)
        {
            surfaceEdgeEnds(facialSurface, L1, L2, tooth);
            Point3 Pf, Pl;
            signedDistanceToSurfaceEdge(facialSurface, O, F, Y, Pf);
            signedDistanceToSurfaceEdge(lingualSurface, O, F, Y, Pl);
            R = Point3((Pf + Pl) / 2.0);
            const bool canine = tooth == 6 || tooth == 11 || tooth == 22 || tooth == 27;
            // If U lies further facial than R, the two are averaged. Otherwise R moves to 70
            // percent of the way from the lingual to the facial edge point.
            if (canine)
                R = Vector3(R, U).dot(F) > 0 ? Point3((R + U) / 2.0) : Point3(Pl * 0.3 + Pf * 0.7);
            else if (cusps.size() == 4)
            {
                // When one cusp pair is closer than 2.5, R is placed from the facial edge point
                // along the other pair. With cusps 0 and 2 only 2 apart and 8 from cusp 1 to cusp
                // 3, R lies 3.6 from Pf.
                if (cusps[0].distance(cusps[2]) < 2.5)
                    R = Point3(Pf + Vector3(cusps[1], cusps[3]) * 0.45);
                else if (cusps[1].distance(cusps[3]) < 2.5)
                    R = Point3(Pf + Vector3(cusps[0], cusps[2]) * 0.45);
            }
        }
        M = withoutComponent(Vector3(L1, L2), Y);
        PointMatrix display(5, 5);
        // The grid is centred on R, which is its point (2, 2), and reaches 20 to each side along M
        // and Y in steps of 10.
        for (unsigned i = 0; i < 5; ++i)
            for (unsigned j = 0; j < 5; ++j)
                display.getPoint(i, j) = Point3(R + *M * (-20.0 + 10.0 * i) + Y * (-20.0 + 10.0 * j));
        toUnitFrame(abutment, display, grid);
        hasGrid = true;
        m_tool->setGrid(31, grid);
        if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        {
            const Point3 mean((occlusion->getOcclusionPoint3() + occlusion->getOcclusionPoint4() +
                               occlusion->getOcclusionPoint5() + occlusion->getOcclusionPoint6()) /
                              4.0);
            const Point3 D = abutment->localToWorldPoint(mean, false);
            // Only the component along F counts, so a shift along M or Y leaves the offset
            // unchanged.
            m_result.setValue(31, std::fabs(Vector3(R, D).dot(F)));
        }
    }
    else
    {
        m_result.setStatus(31, InspectionStatus::Unmeasurable);
        // Without the cast plane or the arch there is no reference direction: item 32 stays unmeasured.
        if (castPlane && arch && castPlane->getVertexList().size() >= 3)
        {
            const std::vector<Point3>& v = castPlane->getVertexList();
            // The axis through O is cut with the plane of the first three vertices. The arch
            // tangent nearest that point then serves as M.
            const Point3 K = Plane4(v[0], v[1], v[2]).intersect(Line(O, Point3(O + Y)));
            Point3 foot;
            Vector3 tangent;
            arch->projectPoint(K, foot, tangent);
            M = withoutComponent(tangent, Y);
        }
    }
    if (!M)
        return;

    double lowerTol = 0.0, upperTol = 8.0, ideal = 0.0;
    m_criteria->getCriterion(32, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    m_result.setLimits(32, ideal, -9999.0, ideal + upperTol);
    if (hasGrid)
        m_tool->setGrid(32, grid);
    // The order of the two corners decides the sign of M, which the folding cancels.
    m_result.setValue(32, detail::foldedHexAngle(*M, X));
}

} // namespace KTV
