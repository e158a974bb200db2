/*
 * Works out how far a crown should lean facially or lingually to suit its neighbours, then either
 * scores that lean or applies it. The points come from the box feature of the tooth's output and
 * are taken into the crown's local frame; an anterior crown uses one contact point, a posterior
 * one the cusp midpoints of each neighbour present. The angle is scaled by 0.7, after which mode 1
 * adds penalties and any other mode changes the crown's transform and carries the output's
 * surfaces along. A missing input ends the solve early with nothing moved.
 */
#include "design/constraints/crown/FLAngle.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothClasses.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/features/FeatureBox.h"
#include "design/models/AnatomicalCrown.h"
#include "design/models/Crown.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

FLAngle::FLAngle() : ToothPartDesign("FLAngle")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.flangle");
}

FLAngle::FLAngle(int mode, const OptWeightConfig* weights) : ToothPartDesign("FLAngle", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.flangle");
}

FLAngle::~FLAngle() = default;

namespace
{

const double kFlAnglePi = 3.14159265358979323846;

double toDegrees(double radians)
{
    return radians * 180.0 / kFlAnglePi;
}

Point3 midpoint(const Point3& a, const Point3& b)
{
    return Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

std::string pointText(const Point3& p)
{
    return toString(p.x) + " " + toString(p.y) + " " + toString(p.z);
}

} // namespace

void FLAngle::solve()
{
    resetPenalties();
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model || !caseComp)
        return;
    const int n = crown->getNumber();
    // A crown component at either neighbouring number ends the solve, so the angle is not fitted
    // when crowns stand side by side.
    if (dynamic_cast<CrownComp*>(caseComp->findByNumber(n + 1)) ||
        dynamic_cast<CrownComp*>(caseComp->findByNumber(n - 1)))
        return;
    // Crown numbers sit 200 above tooth numbers: crown 208 is tooth 8.
    const int tooth = n - 200;
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    auto* box = output && output->getOutputType() == 1
                    ? dynamic_cast<FeatureBox*>(output->getGapFeature("box"))
                    : nullptr;
    if (!box)
        return;
    const std::vector<Point3>& interstices = *box->pointList("facial interstice points");
    const std::vector<Point3>& cusps = *box->pointList("cusp points");
    Point3 a;
    Point3 b;
    bool fromCusps = false;
    // Four interstice points take precedence over the cusps. The choice of a and b matters to the
    // anterior branch alone.
    if (interstices.size() == 4)
    {
        a = interstices[2];
        b = interstices[3];
    }
    else if (cusps.size() == 4)
    {
        a = cusps[0];
        b = cusps[1];
        fromCusps = true;
    }
    else
        return;
    const auto toLocal = [crown](const Point3& world)
    {
        Point3 local;
        crown->toLocalPoint(local, world, false);
        return local;
    };
    const bool anatomical = crown->isAnatomical();
    const bool anterior = crown->isAnterior();
    double angle = 0.0;
    if (anterior)
    {
        const bool secondPoint = (tooth >= 6 && tooth <= 8) || (tooth >= 22 && tooth <= 24);
        Point3 pc2 = toLocal(secondPoint ? b : a);
        const Point3 pc1 = model->getFirstReferencePoint();
        const double w = crown->getAnatomicalCrownParameters().getContactWidthMd() / 2.0;
        if (anatomical)
            pc2.z += 0.1;
        const double h = std::fabs(pc1.y);
        const double d = pc2.z - pc1.z;
        // Only the cusp fallback is corrected, by a 15 degree slope over the distance beyond the
        // half width plus 2. With pc2.x = 7 and w = 4 that is 1 * tan(15), about 0.27; a point
        // nearer than w + 2 makes k negative and so raises d - k.
        const double k = fromCusps ? (std::fabs(pc2.x) - w - 2.0) * std::tan(15.0 * kFlAnglePi / 180.0) : 0.0;
        logger->debug("pc1: " + pointText(pc1) + "\npc2: " + pointText(pc2) + "\nh: " + toString(h) +
                      ", d: " + toString(d) + ", c: " + toString(k) + ", mdWidth: " + toString(w));
        // A reference point at the frame's height gives a quarter turn, never a division by zero.
        angle = std::atan2(d - k, h);
    }
    else
    {
        if (cusps.size() != 4)
            return;
        const Point3 ref = anatomical ? model->getFossaPoint()
                                      : midpoint(model->getFirstReferencePoint(), model->getLingualCuspTip());
        // Index 0 pairs cusps 0 and 2, index 1 pairs cusps 1 and 3, matching the side numbers
        // given to hasAdjacentTooth.
        const Point3 m[2] = {toLocal(midpoint(cusps[0], cusps[2])), toLocal(midpoint(cusps[1], cusps[3]))};
        const int side = (tooth >= 1 && tooth <= 5) || (tooth >= 17 && tooth <= 21) ? 0 : 1;
        const double h = std::fabs(ref.y);
        bool first = false;
        if (output->hasAdjacentTooth(side))
        {
            angle = std::atan2(m[side].z - ref.z, h);
            first = true;
            logger->debug("FL angle adjustment from first neighbor: " + toString(toDegrees(angle)));
        }
        // A first bicuspid follows its first side alone. Otherwise two neighbours are averaged, so
        // 10 and 20 degrees give 15, and with no neighbour at all the angle stays 0.
        if (!isFirstBicuspid(tooth) && output->hasAdjacentTooth(1 - side))
        {
            const double a2 = std::atan2(m[1 - side].z - ref.z, h);
            angle = first ? (angle + a2) / 2.0 : a2;
            logger->debug("FL angle adjustment from second neighbor: " + toString(toDegrees(a2)));
        }
    }
    // Only 70 percent of the measured lean is used, in both modes: h = 6 with d - k = 1 gives
    // about 9.5 degrees, hence about 6.6.
    angle *= 0.7;

    if (mode == 1)
    {
        addPenalty(std::fabs(toDegrees(angle)));
        auto* anatomicalModel = dynamic_cast<AnatomicalCrown*>(model);
        if (anatomical && anatomicalModel && !anterior)
        {
            Point3 p[4] = {anatomicalModel->getAxisPoint1(), anatomicalModel->getAxisPoint2(),
                           anatomicalModel->getAxisPoint3(), anatomicalModel->getAxisPoint4()};
            // Dropping x leaves the facial-lingual part of the axes, so a mesial-distal lean costs
            // nothing here. Each direction is normalised before the sum, which keeps the longer
            // one from dominating.
            for (Point3& q : p)
                q.x = 0.0;
            Vector3 v = Vector3(p[1], p[0]).getNormalized() + Vector3(p[3], p[2]).getNormalized();
            v.normalize();
            addPenalty(Vector3(0.0, -1.0, 0.0).angle(v));
        }
    }
    else
    {
        MeshSurfaceComp* surfaces[] = {
            output->getFacialSurface(),         output->getLingualSurface(),
            output->getOcclusalSurface(),       output->getCombinedSurface(),
            output->getFacialExtendedSurface(), output->getLingualExtendedSurface()};
        // The grids are converted to crown coordinates while the transform still has its old
        // angle. Converting them after the change would put them back where they were, and the
        // surfaces would not follow the crown.
        std::vector<PointMatrix> kept(6);
        for (int i = 0; i < 6; ++i)
        {
            if (!surfaces[i])
                continue;
            kept[i] = surfaces[i]->getGrid();
            for (unsigned r = 0; r < kept[i].rows(); ++r)
                for (unsigned c = 0; c < kept[i].cols(); ++c)
                    kept[i].getPoint(r, c) = toLocal(kept[i].getPoint(r, c));
        }
        TransformParameters* t = crown->getTransformParameters();
        if (!t)
            return;
        TransformParameters changed(*t);
        const double oldAngle = changed.getAngleFl();
        const double newAngle = oldAngle + toDegrees(angle);
        if (newAngle != oldAngle)
        {
            changed.setAngleFl(newAngle);
            changed.setModified(true);
        }
        crown->setTransformParameters(changed);
        // The same local points now go through the new transform, so each surface keeps its place
        // relative to the crown.
        for (int i = 0; i < 6; ++i)
        {
            if (!surfaces[i])
                continue;
            for (unsigned r = 0; r < kept[i].rows(); ++r)
                for (unsigned c = 0; c < kept[i].cols(); ++c)
                    kept[i].getPoint(r, c) = crown->localToWorldPoint(kept[i].getPoint(r, c), false);
            surfaces[i]->setGrid(kept[i]);
        }
        logger->warn("DFD contact surfaces were adjusted as well along with the FL angle adjustment");
        logger->info("Adjusted parameter: name=FLAngle, old value=" + toString(oldAngle) +
                     ", new value=" + toString(newAngle));
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
