#include "design/constraints/crown/MDAngle.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothClasses.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/features/FeatureArch.h"
#include "geometry/transforms/Quaternion.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

MDAngle::MDAngle(int mode, const OptWeightConfig* weights, bool option, double value)
    : ToothPartDesign("MDAngle", mode, weights), option(option), value(value)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.mdangle");
    if (weights)
    {
        weightNeighboringAxes = weights->getParam("MDAngle", "WeightNeighboringAxes", 1.0);
        weightOcclusalPlane = weights->getParam("MDAngle", "WeightOcclusalPlane", 1.0);
        weightInitAngle = weights->getParam("MDAngle", "WeightInitAngle", 1.0);
    }
}

MDAngle::~MDAngle() = default;

void MDAngle::solve()
{
    KTV_PENDING();
}

namespace
{

// The curve of the arch at the tooth (degrees) the opposing plane is turned by; 0 for a central.
double curveAngle(int tooth)
{
    if (tooth == 8 || tooth == 9 || tooth == 24 || tooth == 25)
        return 0.0;
    const bool molar = !((tooth >= 4 && tooth <= 13) || (tooth >= 20 && tooth <= 29));
    if (molar)
        return 8.0;
    if (isSecondBicuspid(tooth))
        return 7.0;
    if (isFirstBicuspid(tooth))
        return 6.0;
    if (isCanine(tooth))
        return 5.0;
    if (tooth == 7 || tooth == 10 || tooth == 23 || tooth == 26)
        return 4.0;
    return 0.0;
}

} // namespace

void MDAngle::addOpposingPlanePenalty()
{
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!abutment || !caseComp)
        return;
    const int n = abutment->getNumber();
    const Point3 o = abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    const Point3 t = abutment->localToWorldPoint(Point3(0.0, -1.0, 0.0), false);
    Dfd2OutputComp* own = caseComp->getDfd2Output(n);
    Dfd2OutputComp* archOutput = caseComp->getDfd2Output(abutment->isUpper() ? 101 : 102);
    if (!own || !archOutput)
        return;
    auto* arch = dynamic_cast<FeatureArch*>(archOutput->getCastFeature("arch"));
    Feature* planeFeature = archOutput->getCastFeature("opposing occlusal plane");
    if (!arch || !planeFeature)
        return;
    const bool singleSided = (own->getAdjacentTooth(0) != nullptr) != (own->getAdjacentTooth(1) != nullptr);
    if (singleSided)
        weightOcclusalPlane = 4.0;
    std::vector<Point3> plane = planeFeature->getVertexList();
    const std::vector<Point3>& archPoints = arch->getVertexList();
    if (plane.size() < 4 || archPoints.size() < 2)
        return;
    const Point3 centre((plane[0].x + plane[2].x) / 2.0, (plane[0].y + plane[2].y) / 2.0,
                        (plane[0].z + plane[2].z) / 2.0);
    double curve = curveAngle(n);
    if (singleSided && n < 17)
        curve /= 2.0;
    if (curve != 0.0)
    {
        Quaternion turn;
        turn.setAxisAngle(curve, normalize(Vector3(archPoints.back(), archPoints.front())));
        for (Point3& p : plane)
        {
            Triplet relative(p.x - centre.x, p.y - centre.y, p.z - centre.z);
            turn.rotate(relative);
            p = Point3(centre.x + relative.x, centre.y + relative.y, centre.z + relative.z);
        }
    }
    const Vector3 m = cross(normalize(Vector3(centre, plane[3])), normalize(Vector3(centre, plane[0])));
    Point3 foot;
    Vector3 g;
    arch->projectPoint(o, foot, g);
    const Vector3 u = normalize(cross(m, g));
    // t projected onto the plane through o with normal u, less o.
    const Vector3 ot(o, t);
    const double along = ot.dot(u);
    const Vector3 v(ot.x - along * u.x, ot.y - along * u.y, ot.z - along * u.z);
    double B = m.angle(v);
    B = std::min(B, 180.0 - B);
    addPenalty(weightOcclusalPlane * B);
    logger->debug("MD angle opposing plane penalty: " + toString(B));
}

} // namespace KTV
