/*
 * Scores a crown's hex rotation without changing it. Depending on useInitialRotation, the penalty
 * is the weighted distance from a given start rotation or the weighted tilt of a line between two
 * facial interstice or cusp points, taken from the tooth's box feature into the crown's local
 * frame. When the crown, its transform or the needed points are absent, solve returns with no
 * penalty added.
 */
#include "design/constraints/crown/HexRotationValidator.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/features/FeatureBox.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

HexRotationValidator::HexRotationValidator(int mode, const OptWeightConfig* weights, bool useInitialRotation,
                                           double initialRotation)
    : ToothPartDesign("HexRotationValidator", mode, weights), useInitialRotation(useInitialRotation),
      initialRotation(initialRotation)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.hexrotationvalidator");
    // Without a weight table the defaults from the class stay in force, 10 for the initial
    // difference and 1 for the computed angle.
    if (weights)
    {
        weightDiffFromInit = weights->getParam("HexRotationValidator", "WeightDiffFromInitHexRotation", 10.0);
        weightComputedAngle =
            weights->getParam("HexRotationValidator", "WeightDiffComputedRotationAngle", 1.0);
    }
}

HexRotationValidator::~HexRotationValidator() = default;

void HexRotationValidator::solve()
{
    resetPenalties();
    CrownComp* crown = getCrownComp();
    const TransformParameters* t = crown ? crown->getTransformParameters() : nullptr;
    if (!t)
        return;
    double penalty = 0.0;
    // With the default weight, an initial rotation of 30 against a current 27 costs 30.
    if (useInitialRotation)
        penalty = std::fabs(initialRotation - t->getHexRotation()) * weightDiffFromInit;
    else
    {
        QuorvaneCaseComp* caseComp = getCaseComp();
        Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(crown->getNumber() - 200) : nullptr;
        auto* box = output && output->getOutputType() == 1
                        ? dynamic_cast<FeatureBox*>(output->getGapFeature("box"))
                        : nullptr;
        if (!box)
            return;
        const std::vector<Point3>& interstices = *box->pointList("facial interstice points");
        const std::vector<Point3>& cusps = *box->pointList("cusp points");
        Point3 a;
        Point3 b;
        // Interstice points win over cusps when both lists are complete.
        if (interstices.size() == 4)
        {
            a = interstices[2];
            b = interstices[3];
        }
        else if (cusps.size() == 4)
        {
            a = cusps[0];
            b = cusps[1];
        }
        else
            return;
        // Both points are measured in the crown's frame, so the tilt is relative to the crown. An
        // x distance of 8 and a z difference of 1 give about 7.1 degrees, and the sign is dropped
        // afterwards.
        Point3 la;
        Point3 lb;
        crown->toLocalPoint(la, a, false);
        crown->toLocalPoint(lb, b, false);
        // The line's turn out of the mesial-distal direction; two points above each other give 90.
        const double angle = std::atan2(la.z - lb.z, std::fabs(la.x - lb.x)) * 180.0 / 3.14159265358979323846;
        penalty = std::fabs(angle) * weightComputedAngle;
    }
    addPenalty(penalty);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
