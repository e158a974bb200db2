// The MD angle offset check (item 30) of the inspection tool component: the core axis against the
// neighbouring central, the contact planes, the tilted opposing occlusal plane and the arch fit.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "data/design/TransformParametersDAO.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "data/material/RemoteScanType.h"
#include "data/records/TransformParameters.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Quaternion.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "net/automation/ArchFitCheck.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace KTV
{

// Tilt for the opposing occlusal plane, looked up by the tooth's distance from the midline, which
// is counted the same way in each quadrant. Tooth 6 gives place 8 - 6 = 2 and a tilt of 5.0, or
// 2.5 when oneAdjacent is true. Tooth 30 gives place 5, past the table, so 8.0.
double detail::opposingPlaneTilt(int tooth, bool oneAdjacent)
{
    // Places from the midline: 0 central incisor, 1 lateral incisor, 2 canine, 3 and 4 premolars.
    const int place =
        tooth <= 16 ? (tooth <= 8 ? 8 - tooth : tooth - 9) : (tooth <= 24 ? 24 - tooth : tooth - 25);
    const double tilts[5] = {0.0, 4.0, 5.0, 6.0, 7.0};
    double tilt = place >= 0 && place < 5 ? tilts[place] : 8.0;
    // Only teeth 1 to 16 are halved; a tooth from 17 up keeps its full tilt even with one adjacent
    // tooth.
    if (tooth < 17 && oneAdjacent)
        tilt /= 2.0;
    return tilt;
}

namespace
{
// The 5 by 5 display grid o + s a + t b, s and t in -20, -10, 0, 10, 20 (rows by s).
PointMatrix planeGrid(const Point3& o, const Vector3& a, const Vector3& b)
{
    PointMatrix grid(5, 5);
    for (unsigned i = 0; i < 5; ++i)
        for (unsigned j = 0; j < 5; ++j)
            grid.getPoint(i, j) = Point3(o + a * (-20.0 + 10.0 * i) + b * (-20.0 + 10.0 * j));
    return grid;
}

// z is dropped so that the angles built from these points are measured in the x-y plane of the
// axis frame alone.
Point3 toAxisFrame(AbutmentComp* abutment, const Point3& p)
{
    Point3 local;
    abutment->toLocalPoint(local, p, false);
    return Point3(local.x, local.y, 0.0);
}
} // namespace

// Writes item 30 in up to four passes, each overwriting the last, so the order of the steps
// decides which value and limits stand. A null box skips steps 1 and 2, and a null arch or
// opposing plane skips the measurement of step 3.
void InspectionToolComp::inspectMdAngleOffset(AbutmentComp* abutment, FeatureArch* arch,
                                              FeatureOpposingOcclusalPlane* opposingPlane, FeatureBox* box,
                                              const NeighborInfo& lowerNeighbor,
                                              const NeighborInfo& upperNeighbor,
                                              AdjacentToothComp* lowerSideNeighbour,
                                              AdjacentToothComp* higherSideNeighbour)
{
    const int tooth = abutment->getToothNumber();
    // O and A lie on the core axis, at local y = 0 and y = -1, in case coordinates; the later
    // steps project them to get the axis direction within a plane.
    const Point3 O = abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    const Point3 A = abutment->localToWorldPoint(Point3(0.0, -1.0, 0.0), false);

    // Step 1: an incisor's core against the wall of the neighbouring central.
    const bool incisor = (tooth >= 7 && tooth <= 10) || (tooth >= 23 && tooth <= 26);
    if (incisor && box)
    {
        const std::vector<Point3>& roots = *box->pointList("lateral root points");
        const std::vector<Point3>& interstices = *box->pointList("facial interstice points");
        const std::vector<Point3>& contacts = *box->pointList("contact points");
        // Index 0 goes with the lower numbered neighbour, index 1 with the upper one. The choice
        // is the neighbour towards or across the midline: tooth 10 looks at 9, tooth 9 at 8 and
        // tooth 7 at 8.
        const int k = (tooth == 9 || tooth == 10 || tooth == 25 || tooth == 26) ? 0 : 1;
        const NeighborInfo& record = k == 0 ? lowerNeighbor : upperNeighbor;
        // The sizes are checked before indexing, since the corner reads entry k + 2, which is 2 or
        // 3.
        if (roots.size() == 2 && interstices.size() == 4 && contacts.size() == 2 && record.value == 1 &&
            (record.tooth == tooth - 1 || record.tooth == tooth + 1))
        {
            const Point3 root = toAxisFrame(abutment, roots[std::size_t(k)]);
            const Point3 contact = toAxisFrame(abutment, contacts[std::size_t(k)]);
            const Point3 corner = toAxisFrame(abutment, interstices[std::size_t(k + 2)]);
            const Vector3 u1 = normalize(Vector3(root, corner));
            const Vector3 u2 = normalize(Vector3(root, contact));
            std::ostringstream text;
            text << "mLateralRootPoint: " << root << "\nmContactPoint: " << contact
                 << "\nmCornerPoint: " << corner << "\n";
            m_logger->debug(text.str());
            // Both directions have unit length, so their sum bisects the angle between corner and
            // contact, and neither distance outweighs the other.
            const double angle = Vector3(0.0, -1.0, 0.0).angle(Vector3(u1 + u2));
            if (angle > 12)
            {
                m_result.setLimits(30, -9999.0, -9999.0, 12.0);
                m_result.setValue(30, angle);
                m_logger->warn("Core of anterior is angled too much compared to the wall of neighboring "
                               "central tooth: " +
                               toString(angle));
            }
        }
    }

    // Step 2: the core axis against the neighbours' contact planes.
    bool contactPlanesFailed = false;
    if (box)
    {
        Point3 sums[3] = {Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 0, 0)};
        int planes = 0;
        for (const char* name : {"left contact plane", "right contact plane"})
        {
            const std::vector<Point3>& plane = *box->pointList(name);
            // A plane without exactly three points is left out of the mean; with only one usable
            // plane the mean is that plane.
            if (plane.size() != 3)
                continue;
            for (int i = 0; i < 3; ++i)
                sums[i] = Point3(sums[i] + plane[std::size_t(i)]);
            ++planes;
        }
        if (planes > 0)
        {
            const Point3 P0(sums[0] / planes), P1(sums[1] / planes), P2(sums[2] / planes);
            Vector3 e1(P0, P1), e2(P0, P2);
            orthogonalize(e1, e2);
            const Vector3 n = e1.cross(e2);
            // Q contains e1 and the normal n, so projecting the core axis onto it removes the lean
            // along e2 and leaves only the angle measured against e1.
            const Plane4 Q(P0, Point3(P0 + e1), Point3(P0 + n));
            const Vector3 v(Q.project(O), Q.project(A));
            PointMatrix grid;
            toUnitFrame(abutment, planeGrid(O, e2, e1), grid);
            m_tool->setGrid(30, grid);
            m_result.setLimits(30, -9999.0, -9999.0, abutment->isPosterior() ? 10.0 : 7.5);
            m_result.setValue(30, e1.angle(v));
            // Both value and limits of this step must be set before the status is read. A failure
            // here keeps step 3 from replacing the measured value.
            contactPlanesFailed = m_result.getItem(30).computeStatus() == InspectionStatus::Failed;
        }
    }

    // Step 3: the criterion, then the opposing occlusal plane tilted for the tooth's place.
    double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
    m_criteria->getCriterion(30, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    m_result.setLimits(30, ideal, -9999.0, ideal + upperTol);
    m_logger->warn("Checking MD angle against opposing occlusal plane..." + toString(ideal + upperTol));
    QuorvaneCaseComp* root = findQuorvaneCaseComp(abutment);
    const int caseNumber = root ? root->getCaseItemId() : abutment->getCaseIdNumber();
    const bool bite = opposingPlane && arch ? RemoteScanType(caseNumber).hasBiteScan() : false;
    if (opposingPlane && arch && !bite && !contactPlanesFailed &&
        opposingPlane->getVertexList().size() >= 4 && arch->getVertexList().size() >= 2)
    {
        // The corners are copied, so tilting them leaves the feature's own vertex list unchanged.
        std::vector<Point3> V(opposingPlane->getVertexList().begin(),
                              opposingPlane->getVertexList().begin() + 4);
        const Point3 Z((V[0] + V[2]) / 2.0);
        const bool central = tooth == 8 || tooth == 9 || tooth == 24 || tooth == 25;
        if (!central)
        {
            const std::vector<Point3>& curve = arch->getVertexList();
            const Vector3 g = normalize(Vector3(curve.back(), curve.front()));
            const bool oneAdjacent = (lowerSideNeighbour != nullptr) != (higherSideNeighbour != nullptr);
            Quaternion turn;
            turn.setAxisAngle(detail::opposingPlaneTilt(tooth, oneAdjacent), g);
            for (Point3& corner : V)
            {
                // The offset from Z is rotated rather than the point itself, which keeps Z fixed.
                Triplet offset = corner - Z;
                turn.rotate(offset);
                corner = Point3(Z + offset);
            }
        }
        const Vector3 N = normalize(Vector3(Z, V[3])).cross(normalize(Vector3(Z, V[0])));
        Point3 foot;
        Vector3 T;
        arch->projectPoint(O, foot, T);
        const Vector3 E = normalize(N.cross(T));
        PointMatrix grid;
        toUnitFrame(abutment, planeGrid(O, N, E), grid);
        m_tool->setGrid(30, grid);
        // A is projected along E, across the arch, so w keeps only the lean along the arch.
        const Vector3 w(O, Point3(A.projectOntoPlane(O, E)));
        const double a = N.angle(w);
        // N may point either way along the normal, so the angle is folded to at most 90: 172
        // becomes 8.
        m_result.setValue(30, std::min(a, 180.0 - a));
    }

    // Step 4: a failing item against the arch-fit design's MD angle.
    if (m_result.getItem(30).computeStatus() != InspectionStatus::Failed ||
        !ArchFitCheck(caseNumber, 500.0, 2))
        return;
    std::unique_ptr<TransformParametersDAO> dao(TransformParametersDAOFactory::getDAO(""));
    const TransformParameters* own = abutment->getTransformParameters();
    if (!dao || !own)
        return;
    // The fitted record is read under the tooth number plus 200, so tooth 8 is looked up as 208.
    const TransformParameters fitted = dao->read(caseNumber, tooth + 200, "ArchFit5");
    // The failing value is replaced by the difference of the two MD angles, judged against a
    // maximum of 5: own 3 and fitted -1.5 give 4.5, which is within it.
    m_result.setValue(30, std::fabs(own->getAngleMd() - fitted.getAngleMd()));
    m_result.setLimits(30, 0.0, -9999.0, 5.0);
}

} // namespace KTV
