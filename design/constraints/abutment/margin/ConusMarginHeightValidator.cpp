/*
 * Scores a conus margin in one of two ways: by how high its points lie against the soft tissue, or
 * by how far its mean height differs from that of the next conus margin. The two passes are linked
 * by the mean kept on the margin component. The tissue pass writes it and the equalising pass only
 * reads it, so both teeth need a tissue pass first. The tissue pass also keeps the point with the
 * greatest offset, from which distanceToSoftTissue casts its ray.
 */
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/Margin.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace KTV
{

namespace
{

// Compared with ==, so a mean carrying this value has to be stored and passed on unchanged.
constexpr double kNotMeasured = -9999.0;

// A missing case, output or tissue comes back as null, so callers need only one test.
SoftTissueComp* softTissueOf(QuorvaneCaseComp* root, int number)
{
    Dfd2OutputComp* output = root ? root->getDfd2Output(number) : nullptr;
    return output ? output->getSoftTissue() : nullptr;
}

} // namespace

namespace detail
{

// With ideal -1.0, minimum -0.5 and weight 10, an offset of -0.7 costs 0.3 and one of -0.3 costs
// 0.2 * 10 + 0.5 = 2.5. Adding (minimum - ideal) makes the two branches meet at 0.5 when the
// offset equals minimum, so the cost does not jump there.
double conusTissuePenalty(double offset, double ideal, double minimum, double weight)
{
    if (offset > minimum)
        return (offset - minimum) * weight + (minimum - ideal);
    if (offset > ideal)
        return offset - ideal;
    return 0.0;
}

} // namespace detail

ConusMarginHeightValidator::ConusMarginHeightValidator() : MarginSoftTissue("ConusMarginHeightValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusmarginheightvalidator");
}

ConusMarginHeightValidator::ConusMarginHeightValidator(int mode, const OptWeightConfig* weights,
                                                       bool equalize)
    : MarginSoftTissue("ConusMarginHeightValidator", mode, weights), equalize(equalize)
{
    parallelSafe = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusmarginheightvalidator");
    // Without weights the members keep the defaults from the class, which equal the fallbacks
    // given here.
    if (weights)
    {
        idealSuperGingival = weights->getParam("ConusMarginHeightValidator", "IdealSuperGingival", -1.0);
        minSuperGingival = weights->getParam("ConusMarginHeightValidator", "MinSuperGingival", -0.5);
        minSuperGingivalViolationWeight =
            weights->getParam("ConusMarginHeightValidator", "MinSuperGingivalViolationWeight", 10.0);
    }
}

ConusMarginHeightValidator::~ConusMarginHeightValidator() = default;

void ConusMarginHeightValidator::solve()
{
    if (mode != 0 && equalize)
        solveEqualization();
    else
        solveTissueHeights();
    logger->debug(name + " - TOTAL PENALTY =" + std::to_string(totalPenalty()));
}

void ConusMarginHeightValidator::solveTissueHeights()
{
    // Cleared before the early returns, so a solve that cannot measure does not keep the penalties
    // of the one before.
    penalties.clear();
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    if (!abutment || !marginComp || !softTissueOf(getCaseComp(), abutment->getNumber()))
        return;
    Margin* margin = marginComp->getMarginModel();
    if (!margin)
        return;
    margin->update();
    std::vector<Point3> points;
    margin->getMarginPoints(points, XForm());
    const std::vector<double> parameters = margin->pointAngles;
    std::vector<double> offsets;
    std::vector<bool> found;
    measureSoftTissue(points, parameters, offsets, found, false);

    // Stays at the marker when no point is found, which also avoids dividing by a zero count.
    double mean = kNotMeasured;
    if (!offsets.empty())
    {
        double sum = 0.0;
        int count = 0;
        // lowest() is the most negative float; min() would be a tiny positive number and hide
        // offsets below zero.
        double greatest = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < offsets.size(); ++i)
        {
            // A point without a measurement still adds a 0, keeping penalties in step with the
            // points, but does not enter the mean. Offsets of -1.2 and -0.8 plus one unmeasured
            // point give penalties 0, 0.2 and 0 and a mean of -1.0.
            double value = 0.0;
            if (i < found.size() && found[i])
            {
                const double m = offsets[i];
                value = detail::conusTissuePenalty(m, idealSuperGingival, minSuperGingival,
                                                   minSuperGingivalViolationWeight);
                ++count;
                sum += m;
                if (m > greatest && i < points.size())
                {
                    greatest = m;
                    maxOffsetPoint = points[i];
                }
            }
            penalties.push_back(value);
        }
        if (count > 0)
            mean = sum / count;
    }
    marginComp->setConusHeight(mean);
}

void ConusMarginHeightValidator::solveEqualization()
{
    penalties.clear();
    MarginComp* marginComp = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* root = getCaseComp();
    if (marginComp && abutment && root)
    {
        const int a = abutment->getNumber();
        const int last = abutment->isUpper() ? 16 : 32;
        // Looking only at higher numbers counts each pair once, from its lower tooth. The first
        // conus abutment found decides the result: if either mean is unmeasured, the search stops
        // with 0 and does not try a tooth further on.
        for (int b = a + 1; b <= last; ++b)
        {
            if (!dynamic_cast<ConusAbutmentComp*>(root->findByNumber(b)))
                continue;
            if (marginComp->conusHeight() == kNotMeasured)
                break;
            // Margin components are looked up at the tooth number plus 400, so tooth 8 has its
            // margin at 408.
            auto* other = dynamic_cast<MarginComp*>(root->findByNumber(b + 400));
            if (!other || other->conusHeight() == kNotMeasured)
                break;
            const double value = std::fabs(other->conusHeight() - marginComp->conusHeight());
            logger->debug("Conus height equalization penalty between tooth " + std::to_string(a) + " and " +
                          std::to_string(b) + ": " + std::to_string(value));
            penalties.push_back(value);
            return;
        }
    }
    penalties.push_back(0.0);
}

// Needs an earlier tissue pass, which sets maxOffsetPoint. Without an octree no output is written;
// when the ray misses, origin is already set but patch is left alone.
double ConusMarginHeightValidator::distanceToSoftTissue(Point3& origin, Point3& hit, PointMatrix& patch)
{
    AbutmentComp* abutment = getAbutmentComp();
    SoftTissueComp* tissue = abutment ? softTissueOf(getCaseComp(), abutment->getNumber()) : nullptr;
    const Octree* octree = tissue ? tissue->getSurfaceOctree() : nullptr;
    if (!octree)
        return kNotMeasured;
    origin = abutment->localToWorldPoint(maxOffsetPoint, false);
    const Vector3 direction = abutment->localToWorldDirection(Vector3(0.0, 1.0, 0.0), false);
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    if (!octree->intersectRay(origin, direction, hit, distance, triangle, true, behind, false,
                              std::numeric_limits<float>::max()))
        return kNotMeasured;
    patch = tissue->getPatchOfTriangle(triangle);
    // The sign comes only from behind, so the distance is made absolute first.
    return behind ? -std::fabs(distance) : std::fabs(distance);
}

} // namespace KTV
