/*
 * Scores the shape of a crown that is not anatomical. solve() lets the model update itself, takes
 * over the penalties the model computed and then appends those for contact heights and contact
 * areas. The contact penalties compare each height with a band or an ideal value derived from the
 * margin, cusp and fossa heights. The mode decides whether an invalid shift stops the check and
 * whether violations are reported.
 */
#include "design/constraints/crown/CrownShapeValidator.h"

#include "components/crowns/CrownComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/Crown.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>

namespace KTV
{

namespace
{
// Section under which the configuration looks up this rule's parameters.
const char* const kPrefix = "CrownShapeValidator";
} // namespace

CrownShapeValidator::CrownShapeValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownShapeValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownshapevalidator");
    // Without a configuration the initial values from the class declaration stay in force; with
    // one, they are passed along as the last argument of each lookup.
    if (weights)
    {
        weightIdealContactHeightViolationAnterior = weights->getParam(
            kPrefix, "WeightIdealContactHeightViolationAnterior", weightIdealContactHeightViolationAnterior);
        weightIdealContactHeightViolationPosterior =
            weights->getParam(kPrefix, "WeightIdealContactHeightViolationPosterior",
                              weightIdealContactHeightViolationPosterior);
        maxCingulumHeightRatio = weights->getParam(kPrefix, "MaxCingulumHeightRatio", maxCingulumHeightRatio);
        maxContactHeightRatio = weights->getParam(kPrefix, "MaxContactHeightRatio", maxContactHeightRatio);
    }
}

CrownShapeValidator::CrownShapeValidator() : ToothPartDesign("CrownShapeValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownshapevalidator");
}

CrownShapeValidator::~CrownShapeValidator() = default;

void CrownShapeValidator::solve()
{
    CrownComp* crownComp = getCrownComp();
    Crown* crown = crownComp ? crownComp->getModel() : nullptr;
    // An invalid shift stops the check in mode 0 alone; other modes still score such a crown.
    if (!crown || (!crownComp->shiftValid() && mode == 0) || crownComp->isAnatomical())
        return;

    // Must come first: the valid flag and the penalties read below are the model's state after
    // this update.
    crown->update();
    if (!crown->valid)
    {
        if (mode == 0)
            reportViolation(crown->getViolationPoint(), crown->getViolationText(), crown->getActionText());
        // The shift is switched off in every mode, while the violation is reported in mode 0
        // alone. Scoring then continues, so an invalid crown still gets its penalties.
        crownComp->setShiftActive(false);
    }
    // This replaces the old penalties, so the contact values have to be added after it.
    setPenalties(crown->penalties);
    std::vector<double> contact;
    contactHeightPenalties(crown, 10.0, contact);
    addPenalties(contact);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CrownShapeValidator::allowDuplicate()
{
    return true;
}

// Appends six values to the list without clearing it: facial height, lingual height, right height,
// left height, right area and left area. w is the cost per unit outside the permitted band.
void CrownShapeValidator::contactHeightPenalties(Crown* crown, double w, std::vector<double>& values)
{
    CrownComp* crownComp = getCrownComp();
    const CrownParameters& c = crown->parameters;
    std::vector<Point3> cardinal;
    crown->getMarginExtremePoints(cardinal);
    // Guarantees four entries for the indexing below; a margin point that was not delivered counts
    // as height 0.
    cardinal.resize(4, Point3(0.0, 0.0, 0.0));
    // Height grows towards negative y, so the sign is turned. By their use below the four points
    // are facial, right, lingual and left.
    const double f = -cardinal[0].y;
    const double r = -cardinal[1].y;
    const double l = -cardinal[2].y;
    const double g = -cardinal[3].y;
    const bool anterior = crownComp && crownComp->isAnterior();
    const bool posterior = crownComp && crownComp->isPosterior();
    const bool canine = crownComp && crownComp->isCanine();
    const bool bicuspid = crownComp && crownComp->isBicuspid();
    const std::size_t first = values.size();

    // Facial.
    {
        // With contact area 2, margin height 1, cusp height 9 and ratio 0.6 the band runs from 2.1
        // to 4.8. At w = 10 a height of 5.3 costs 5, and so does 1.6.
        const double low = c.getFacialContactArea() / 2.0 + f + 0.1;
        const double high =
            (c.getCuspHeightFacial() - f) * maxContactHeightRatio + f - c.getFacialContactArea() / 2.0;
        const double h = c.getContactHeightFacial();
        values.push_back(h < low ? (low - h) * w : h > high ? (h - high) * w : 0.0);
    }
    // Lingual: a posterior tooth against its lingual cusp, any other against the cingulum.
    {
        const double low = c.getLingualContactArea() / 2.0 + l + 0.1;
        const double h = c.getContactHeightLingual();
        double value = 0.0;
        if (h < low)
            value = (low - h) * w;
        else
        {
            const double cusp = posterior ? c.getCuspHeightLingual() : c.getCuspHeightFacial();
            const double ratio = posterior ? maxContactHeightRatio : maxCingulumHeightRatio;
            const double high = (cusp - l) * ratio + l - c.getLingualContactArea() / 2.0;
            if (h > high)
            {
                value = (h - high) * w;
                logger->debug("lingual contact height penalty: " + toString(value) +
                              ", upper limit = " + toString(high));
            }
        }
        values.push_back(value);
    }
    // Ideal mesial-distal contact heights.
    const double H = anterior ? c.getCuspHeightFacial() : c.getFossaHeight();
    // The ideal height is this share of the way from the margin up to H: with H = 10, a margin at
    // 2 and k = 0.6 it is 6.8.
    const double k = anterior ? (canine ? 0.6 : 0.8) : (bicuspid ? 0.7 : 0.6);
    const double s = anterior && canine ? 1.2 : 1.5;
    const double W =
        anterior ? weightIdealContactHeightViolationAnterior : weightIdealContactHeightViolationPosterior;
    const double idealRight = (H - r) * k + r;
    const double idealLeft = (H - g) * k + g;
    // Inside the band the cost is the distance from the ideal times W. Outside, the cost at the
    // band's edge is kept and the excess is charged at w, so there is no jump at the edge while
    // the ideal lies within the band. With ideal 6.8, low 3.1, W = 1 and w = 10 a height of 2.9
    // costs 3.7 + 2 = 5.7. The upper edge applies to posterior teeth alone.
    auto side = [&](double height, double area, double reference, double ideal, const char* text)
    {
        const double low = area / 2.0 + reference + 0.1;
        const double top = c.getFossaHeight() - area / 2.0 - 0.1;
        double value;
        if (height < low)
            value = (ideal - low) * W + (low - height) * w;
        else if (posterior && height > top)
            value = (top - ideal) * W + (height - top) * w;
        else
            value = std::fabs(height - ideal) * W;
        logger->debug(std::string(text) + toString(value));
        values.push_back(value);
    };
    side(c.getContactHeightRight(), c.getRightContactArea(), r, idealRight,
         "penalty for contact height right: ");
    side(c.getContactHeightLeft(), c.getLeftContactArea(), g, idealLeft, "penalty for contact height left: ");
    // The expected contact area is s times the height left above the ideal contact: (10 - 6.8) *
    // 1.5 = 4.8, so an area of 4 costs 0.8. Neither w nor W applies.
    values.push_back(std::fabs((H - idealRight) * s - c.getRightContactArea()));
    values.push_back(std::fabs((H - idealLeft) * s - c.getLeftContactArea()));

    logger->debug(name + " contact height penalties:");
    for (std::size_t i = first; i < values.size(); ++i)
        logger->debug("[" + std::to_string(i - first) + "] " + toString(values[i]));
}

} // namespace KTV
