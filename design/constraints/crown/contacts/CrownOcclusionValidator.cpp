/*
 * Scores a crown's cusp and fossa proportions against configured limits and collects the
 * deviations as penalties in the base class. The constructor settles the limits and weights;
 * solve() then clears old penalties, takes one copy of the crown's measurements and runs the
 * checks in a fixed order. The width ratio check is for crowns that are neither canines nor
 * bicuspids, while the height, fossa and spacing checks are for posterior crowns. solve() changes
 * nothing on the crown, so its outcome is the penalty list and the debug log.
 */
#include "design/constraints/crown/contacts/CrownOcclusionValidator.h"

#include "components/crowns/CrownComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>

namespace KTV
{

// With null weights the in-class defaults stay in force. Otherwise each field's current value goes
// to getParam along with its key, and the returned value replaces it.
CrownOcclusionValidator::CrownOcclusionValidator(int mode, const OptWeightConfig* weights, bool option)
    : ToothPartDesign("CrownOcclusionValidator", mode, weights), option(option)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownocclusionvalidator");
    if (!weights)
        return;
    // The two ideal ratios first, then their weights, then the rest in field order.
    struct Item
    {
        const char* key;
        double* field;
    };
    // Pairs a key with the address of its field, so a new tunable needs a row here besides its
    // declaration.
    const Item items[] = {
        {"IdealCuspWidthRatioAnterior", &idealCuspWidthRatioAnterior},
        {"IdealCuspWidthRatioPosterior", &idealCuspWidthRatioPosterior},
        {"WeightIdealCuspWidthViolationAnterior", &weightIdealCuspWidthViolationAnterior},
        {"WeightIdealCuspWidthViolationPosterior", &weightIdealCuspWidthViolationPosterior},
        {"LowerLimitFossaCuspSmall", &lowerLimitFossaCuspSmall},
        {"LowerLimitFossaCuspLarge", &lowerLimitFossaCuspLarge},
        {"UpperLimitFossaCusp", &upperLimitFossaCusp},
        {"WeightFossaCuspViolation", &weightFossaCuspViolation},
        {"IdealDiffFLCuspHeight", &idealDiffFLCuspHeight},
        {"WeightDiffCuspHeightViolationNominal", &weightDiffCuspHeightViolationNominal},
        {"WeightDiffCuspHeightViolationExtreme", &weightDiffCuspHeightViolationExtreme},
        {"WeightDiffCuspHeightViolationReverse", &weightDiffCuspHeightViolationReverse},
        {"LimitDiffFLCuspLoc", &limitDiffFLCuspLoc},
        {"WeightDiffFLCuspLocViolation", &weightDiffFLCuspLocViolation},
        {"LimitFossaLocFacialCusp", &limitFossaLocFacialCusp},
        {"LimitFossaLocLingualCusp", &limitFossaLocLingualCusp},
        {"LowerLimitCuspWidth", &lowerLimitCuspWidth},
        {"WeightLowerLimitCuspWidthViolation", &weightLowerLimitCuspWidthViolation},
        {"IdealCuspDistFLWidthRatio", &idealCuspDistFLWidthRatio},
        {"WeightIdealCuspDistFLWidthViolation", &weightIdealCuspDistFLWidthViolation},
    };
    for (const Item& item : items)
        *item.field = weights->getParam("CrownOcclusionValidator", item.key, *item.field);
}

CrownOcclusionValidator::~CrownOcclusionValidator() = default;

void CrownOcclusionValidator::solve()
{
    // Clearing comes before the crown test, so a missing crown does not leave the previous run's
    // penalties behind.
    resetPenalties();
    CrownComp* crown = getCrownComp();
    if (!crown)
        return;
    const CrownParameters c = crown->getAnatomicalCrownParameters();
    // A crown without a transform of its own is scored with a default-constructed one. Of its
    // values just centerFl matters here, in the two half-width checks at the end.
    TransformParameters transform;
    if (const TransformParameters* own = crown->getTransformParameters())
        transform = *own;

    const bool anterior = crown->isAnterior();
    const bool canine = crown->isCanine();
    const bool bicuspid = crown->isBicuspid();
    if (!canine && !bicuspid)
    {
        // With the default ideal 0.8 and weight 10, a cusp width of 6 on a contact width of 10
        // gives a ratio of 0.6 and a penalty of 2.
        const double ratio = c.getCuspWidthMd() / c.getContactWidthMd();
        const double ideal = anterior ? idealCuspWidthRatioAnterior : idealCuspWidthRatioPosterior;
        const double w =
            anterior ? weightIdealCuspWidthViolationAnterior : weightIdealCuspWidthViolationPosterior;
        const double value = std::fabs(ideal - ratio) * w;
        logger->debug("Cusp width ratio to crown MD width (penalty): " + toString(ratio) + " (" +
                      toString(value) + ")");
        addPenalty(value);
    }
    if (crown->isPosterior())
    {
        // Leaves the tooth number from 1 to 32, in which 17 and above are lower teeth.
        const int t = crown->getNumber() - 200;
        const double wf = weightFossaCuspViolation;
        const double upper = upperLimitFossaCusp;
        // Costs nothing while d lies between lower and upper. A cusp below the fossa is weighted
        // twice: with lower 0.5 and weight 10, d = 0.2 costs 3, but d = -0.1 costs 6 * 10 = 60.
        auto aboveFossa = [&](double d, double lower)
        {
            double value = d < lower ? (lower - d) * wf : d > upper ? (d - upper) * wf : 0.0;
            if (d < 0.0)
                value *= wf;
            return value;
        };
        // Cusps above the fossa: the lower jaw's facial cusps stand higher.
        const double dFacial = c.getCuspHeightFacial() - c.getFossaHeight();
        const double lowerFacial = t >= 17 ? lowerLimitFossaCuspLarge : lowerLimitFossaCuspSmall;
        logger->debug("diffFossaFacialCusp = " + toString(dFacial) + "(" + toString(lowerFacial) + ", " +
                      toString(upper) + ")");
        addPenalty(aboveFossa(dFacial, lowerFacial));
        const double dLingual = c.getCuspHeightLingual() - c.getFossaHeight();
        addPenalty(aboveFossa(dLingual, t >= 17 ? lowerLimitFossaCuspSmall : lowerLimitFossaCuspLarge));

        // The sign is flipped for upper teeth so that a positive k means the expected cusp is the
        // higher one in both jaws: facial for lower teeth, lingual for upper teeth.
        double k = c.getCuspHeightFacial() - c.getCuspHeightLingual();
        if (t < 17)
            k = -k;
        const double j = idealDiffFLCuspHeight;
        // Zero at k = j and rising to both sides, with a steeper slope once the order of the cusps
        // is reversed. With the defaults, k = 0.3 costs 0.2, k = 0.05 costs 0.005 and k = -0.2
        // costs 0.01 + 0.2 = 0.21.
        addPenalty(k > j ? (k - j) * weightDiffCuspHeightViolationExtreme
                   : k > 0
                       ? (j - k) * weightDiffCuspHeightViolationNominal
                       : j * weightDiffCuspHeightViolationNominal - k * weightDiffCuspHeightViolationReverse);

        const double m = c.getCuspLocFacial() - c.getCuspLocLingual();
        addPenalty(m > limitDiffFLCuspLoc ? m * weightDiffFLCuspLocViolation : m);
        // Clearance between the facial cusp and the fossa edge on that side; a positive fossa
        // location shifts the fossa towards the lingual cusp. Cusp 3, width 2.5 and location 0.2
        // leave 0.7, which is 0.3 short of the default limit of 1.
        const double q = c.getCuspLocFacial() - (c.getFossaWidth() - c.getFossaLocation());
        addPenalty(limitFossaLocFacialCusp - q > 0.0 ? limitFossaLocFacialCusp - q : 0.0);
        const double s = c.getCuspLocLingual() - (c.getFossaWidth() + c.getFossaLocation());
        addPenalty(limitFossaLocLingualCusp - s > 0.0 ? limitFossaLocLingualCusp - s : 0.0);
        // Facial distances count as negative and lingual ones as positive, so this is the midpoint
        // between the cusps: facial 2 and lingual 3 put it at 0.5.
        const double ideal = (c.getCuspLocLingual() - c.getCuspLocFacial()) * 0.5;
        addPenalty(std::fabs(c.getFossaLocation() - ideal));
        // Adds a pull towards the centre on top of the pull towards the midpoint. It also shifts
        // the index of the later penalties in the log by one.
        if (option)
            addPenalty(std::fabs(c.getFossaLocation()));
        logger->debug("cuspLocFacial : " + toString(c.getCuspLocFacial()));
        logger->debug("cuspLocLingual: " + toString(c.getCuspLocLingual()));
        logger->debug("cuspLocFossa  : " + toString(c.getFossaLocation()));
        logger->debug("idealFossaLoc : " + toString(ideal));

        const double w = c.getCuspLocLingual() + c.getCuspLocFacial();
        addPenalty(w < lowerLimitCuspWidth ? (lowerLimitCuspWidth - w) * weightLowerLimitCuspWidthViolation
                                           : 0.0);
        const double r = idealCuspDistFLWidthRatio;
        const double wr = weightIdealCuspDistFLWidthViolation;
        const double fl = c.getContactWidthFl();
        addPenalty(std::fabs(r - w / fl) * wr);
        // The centre offset divides the width into unequal halves, and each cusp is compared with
        // its own half: a width of 10 with an offset of 0.5 gives 4.5 facially and 5.5 lingually.
        addPenalty(std::fabs(r - c.getCuspLocFacial() / (fl / 2.0 - transform.getCenterFl())) * wr);
        addPenalty(std::fabs(r - c.getCuspLocLingual() / (fl / 2.0 + transform.getCenterFl())) * wr);
    }
    for (std::size_t i = 0; i < penalties.size(); ++i)
        logger->debug("[" + std::to_string(i) + "] " + toString(penalties[i]));
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
