/*
 * Scores the margin's width against its own proportions, the crown, the neighbouring teeth and
 * margin and the lingual gum. solve resets the penalties and runs the width ratio and crown
 * proportion checks first; which of the others follow depends on the width option and the two
 * constructor flags. Each check fetches the components it needs and returns early when one is
 * missing, so the number of penalty entries varies from case to case. The contact plane and CEJ
 * checks share distanceTerm and its thresholds.
 */
#include "design/constraints/abutment/margin/MarginWidthValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/MarginToContourDistance.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/models/Margin.h"
#include "geometry/curves/Polygon.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

// Names the rule and also the section its weights are read from.
const char* const kWidthRule = "MarginWidthValidator";
// Starting value for the nearest-point searches, so that the first margin point measured replaces
// it.
constexpr double kLargest = 3.4028234663852886e38;

// Tooth numbers follow the universal 1 to 32 scheme, in which these eight are the premolars, two
// in each quadrant.
bool isBicuspidNumber(int t)
{
    for (int b : {4, 5, 12, 13, 20, 21, 28, 29})
        if (t == b)
            return true;
    return false;
}

// Canines and incisors: 6 to 11 in the upper jaw and 22 to 27 in the lower.
bool isAnteriorNumber(int t)
{
    return (t >= 6 && t <= 11) || (t >= 22 && t <= 27);
}

bool fullAnatomical(int option)
{
    return option == 0 || option == 4;
}

// A missing abutment yields option 0, which fullAnatomical accepts, so such a case is scored with
// the full anatomical weights.
int widthOptionOf(AbutmentComp* abutment)
{
    if (!abutment)
        return 0;
    Preference preference;
    abutment->getPreference(preference);
    return preference.getMarginWidthOption();
}

// The gap features of a gap output only; the cast output has none.
Feature* gapFeatureOf(Dfd2OutputComp* output, const char* name)
{
    return output && output->getOutputType() == 1 ? output->getGapFeature(name) : nullptr;
}

} // namespace

MarginWidthValidator::MarginWidthValidator(int mode, const OptWeightConfig* weights, bool skipNeighbourChecks,
                                           bool useNeighbourCej)
    : ToothPartDesign(kWidthRule, mode, weights), skipNeighbourChecks(skipNeighbourChecks),
      useNeighbourCej(useNeighbourCej)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginwidthvalidator");
    if (!weights)
        return;
    // Binds the section name so that each read below gives just its key and number. Without
    // weights the constructor has already returned, and the members keep their initial values.
    const auto read = [weights](const char* item, double value)
    { return weights->getParam(kWidthRule, item, value); };
    centering = read("Centering", 10.0);
    weightFLCenteringFullAnatomical = read("WeightFLCenteringFullAnatomical", 20.0);
    weightFLCenteringContourSoftTissue = read("WeightFLCenteringContourSoftTissue", 10.0);
    weightFLCenteringSupportTissue = read("WeightFLCenteringSupportTissue", 5.0);
    hardMinDistToContactPlane = read("HardMinDistToContactPlane", 0.65);
    minDistToContactPlane = read("MinDistToContactPlane", 0.8);
    maxDistToContactPlane = read("MaxDistToContactPlane", 1.0);
    hardMaxDistToContactPlane = read("HardMaxDistToContactPlane", 1.3);
    weightMinDistViolation = read("WeightMinDistViolation", 2.0);
    weightMaxDistViolation = read("WeightMaxDistViolation", 1.0);
    weightHardMinDistViolation = read("WeightHardMinDistViolation", 10.0);
    weightHardMaxDistViolation = read("WeightHardMaxDistViolation", 10.0);
    weightDistToContactPlaneViolation = read("WeightDistToContactPlaneViolation", 10.0);
    weightDistToNeighboringCEJViolation = read("WeightDistToNeighboringCEJViolation", 14.0);
    minOffsetCrownWidthFL = read("MinOffsetCrownWidthFL", 0.5);
    weightMinOffsetCrownWidthFLViolation = read("WeightMinOffsetCrownWidthFLViolation", 20.0);
    minDistToCrownContactSmall = read("MinDistToCrownContactSmall", 0.2);
    minDistToCrownContactLarge = read("MinDistToCrownContactLarge", 0.4);
    refCrownContactMDSmall = read("RefCrownContactMDSmall", 2.0);
    refCrownContactMDLarge = read("RefCrownContactMDLarge", 4.0);
    weightMinDistToCrownContactViolation = read("WeightMinDistToCrownContactViolation", 200.0);
    idealMarginToCrownRatio = read("IdealMarginToCrownRatio", 0.8);
    idealMarginToCrownRatioFullAnatomical = read("IdealMarginToCrownRatioFullAnatomical", 0.8);
    weightIdealMarginToCrownRatioSupportTissue = read("WeightIdealMarginToCrownRatioSupportTissue", 1.0);
    weightIdealMarginToCrownRatioContourSoftTissue =
        read("WeightIdealMarginToCrownRatioContourSoftTissue", 4.0);
    weightIdealMarginToCrownRatioFullAnatomicalViolation =
        read("WeightIdealMarginToCrownRatioFullAnatomicalViolation", 20.0);
    marginWidthRatioForBicuspid = read("MarginWidthRatioForBicuspid", 1.2);
    weightMarginWidthRatioForBicuspidViolation = read("WeightMarginWidthRatioForBicuspidViolation", 100.0);
    marginWidthRatioForMolar = read("MarginWidthRatioForMolar", 0.8);
    weightMarginWidthRatioForMolarViolation = read("WeightMarginWidthRatioForMolarViolation", 640.0);
    marginWidthRatioForAnteriorMin = read("MarginWidthRatioForAnteriorMin", 0.9);
    marginWidthRatioForAnteriorMax = read("MarginWidthRatioForAnteriorMax", 1.2);
    weightMarginWidthRatioForAnteriorViolation = read("WeightMarginWidthRatioForAnteriorViolation", 100.0);
    weightMinMarginWidthViolation = read("WeightMinMarginWidthViolation", 10000.0);
}

MarginWidthValidator::~MarginWidthValidator() = default;

void MarginWidthValidator::solve()
{
    resetPenalties();
    const int option = widthOptionOf(getAbutmentComp());
    checkWidthRatio();
    checkCrownProportion();
    // Option 2 leaves out the neighbouring margin, contact plane and gum checks, and
    // skipNeighbourChecks has no effect on it.
    if (option == 2)
    {
        if (useNeighbourCej)
            checkNeighbourCej();
    }
    else if (!skipNeighbourChecks)
    {
        checkNeighbourMargins();
        // The CEJ check takes the place of the contact plane check, so the spacing to a neighbour
        // is charged by one of them and not by both.
        if (useNeighbourCej)
            checkNeighbourCej();
        else
            checkContactPlanes();
        checkLingualGum();
    }
    // Testing the level first spares building a string for each penalty when debug output is off.
    if (logger->isDebugEnabled())
        for (std::size_t i = 0; i < penalties.size(); ++i)
            logger->debug("[" + std::to_string(i) + "] " + toString(penalties[i]));
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

void MarginWidthValidator::checkWidthRatio()
{
    MarginComp* margin = getMarginComp();
    CrownComp* crown = getCrownComp();
    if (!margin)
        return;
    const MarginParameters& m = margin->getParams();
    const double r = m.getWidthFl() / m.getWidthMd();
    // Crown numbers run 200 above the tooth number and margin numbers 400, so crown 214 and margin
    // 414 both mean tooth 14. The crown decides when there is one.
    const int t = crown ? crown->getNumber() - 200 : margin->getNumber() - 400;
    double value = 0.0;
    if (isBicuspidNumber(t))
    {
        // Bicuspids have a lower bound only. Equal widths give a ratio of 1.0, which misses the
        // default 1.2 by 0.2 and costs 100 x 0.2 = 20.
        if (r < marginWidthRatioForBicuspid)
            value = weightMarginWidthRatioForBicuspidViolation * (marginWidthRatioForBicuspid - r);
    }
    else if (isAnteriorNumber(t))
    {
        // Anterior teeth are held to a band, 0.9 to 1.2 by default: a ratio of 1.3 costs 100 x 0.1
        // = 10, and one inside the band costs nothing.
        if (r > marginWidthRatioForAnteriorMax)
            value = weightMarginWidthRatioForAnteriorViolation * (r - marginWidthRatioForAnteriorMax);
        else if (r < marginWidthRatioForAnteriorMin)
            value = weightMarginWidthRatioForAnteriorViolation * (marginWidthRatioForAnteriorMin - r);
    }
    else if (r < marginWidthRatioForMolar)
        value = weightMarginWidthRatioForMolarViolation * (marginWidthRatioForMolar - r);
    // Numbers in neither group use the molar bound, where a ratio of 0.7 costs 640 x 0.1 = 64 by
    // default. The entry is added even at 0.0, so once a margin exists the first penalty is this
    // one.
    addPenalty(value);

    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    const double d = interface.interfaceDia;
    if (interface.interfaceId > 0 && d > 1e-6)
    {
        // A width may fall short of the interface diameter by up to 0.5 for free. Diameter 5.0 and
        // width 4.3 exceed that by 0.2, which costs 10000 x 0.2 = 2000 at the default weight and
        // outweighs the other terms.
        addPenalty(weightMinMarginWidthViolation * std::max(0.0, d - m.getWidthFl() - 0.5));
        addPenalty(weightMinMarginWidthViolation * std::max(0.0, d - m.getWidthMd() - 0.5));
    }
}

void MarginWidthValidator::checkCrownProportion()
{
    MarginComp* margin = getMarginComp();
    CrownComp* crown = getCrownComp();
    if (!margin || !crown)
        return;
    const int option = widthOptionOf(getAbutmentComp());
    const bool full = fullAnatomical(option);
    const int t = crown->getNumber() - 200;
    const bool posterior = !isAnteriorNumber(t);
    const CrownParameters& c = crown->getAnatomicalCrownParameters();
    const TransformParameters* ct = crown->getTransformParameters();
    const TransformParameters* mt = margin->getTransformParameters();
    // A missing transform record counts as a centre at 0.0, which splits the width into equal
    // halves.
    const double cFl = ct ? ct->getCenterFl() : 0.0;
    const double cMd = ct ? ct->getCenterMd() : 0.0;
    const double mFl = mt ? mt->getCenterFl() : 0.0;
    const double mMd = mt ? mt->getCenterMd() : 0.0;
    const MarginParameters& m = margin->getParams();

    // Posterior teeth split the contact width at the crown's centre offset: a width of 8.0 and an
    // offset of 0.5 give 3.5 facial and 4.5 lingual. Anterior teeth supply their two extents
    // directly.
    const double crownFacial = posterior ? c.getContactWidthFl() / 2.0 - cFl : c.getFacialExtent();
    const double crownLingual = posterior ? c.getContactWidthFl() / 2.0 + cFl : c.getLingualExtent();
    const double crownLeft = c.getContactWidthMd() / 2.0 - cMd;
    const double crownRight = c.getContactWidthMd() / 2.0 + cMd;
    // The margin is split with the same signs as the crown, facial and left subtracting the
    // offset, so that each half can be compared with its counterpart.
    const double marginFacial = m.getWidthFl() / 2.0 - mFl;
    const double marginLingual = m.getWidthFl() / 2.0 + mFl;
    const double marginLeft = m.getWidthMd() / 2.0 - mMd;
    const double marginRight = m.getWidthMd() / 2.0 + mMd;

    const double rho = full ? idealMarginToCrownRatioFullAnatomical : idealMarginToCrownRatio;
    const double w = full          ? weightIdealMarginToCrownRatioFullAnatomicalViolation
                     : option == 1 ? weightIdealMarginToCrownRatioContourSoftTissue
                                   : weightIdealMarginToCrownRatioSupportTissue;
    // A deviation counts in both directions. A crown half of 4.0 at ratio 0.8 asks for 3.2, so a
    // margin half of 2.9 is off by 0.3 and costs 6.0 at weight 20.
    const double dFacial = std::fabs(crownFacial * rho - marginFacial);
    const double dLingual = std::fabs(crownLingual * rho - marginLingual);
    const double dLeft = std::fabs(crownLeft * rho - marginLeft);
    const double dRight = std::fabs(crownRight * rho - marginRight);
    // Option 2 adds none of these four entries, which moves the later ones up by four places in
    // the log; the distances are still computed for the debug text.
    if (option != 2)
        for (const double d : {dFacial, dLingual, dLeft, dRight})
            addPenalty(w * d);

    const bool debug = logger->isDebugEnabled();
    if (debug)
    {
        std::ostringstream line;
        line << "dFacial: " << dFacial << ", "
             << "dLingual: " << dLingual << ", "
             << "dLeft: " << dLeft << ", "
             << "dRight: " << dRight << "\n"
             << "crownWidthFacial: " << crownFacial << ", "
             << "marginWidthFacial: " << marginFacial << "\n"
             << "crownWidthLingual: " << crownLingual << ", "
             << "marginWidthLingual: " << marginLingual;
        logger->debug(line.str());
        std::ostringstream second;
        second << "crownWidthLeft: " << crownLeft << ",crownWidthRight: " << crownRight
               << ",crownCenterMD: " << cMd << "\n"
               << "marginWidthLeft: " << marginLeft << ",marginWidthRight: " << marginRight
               << ",marginCenterMD: " << mMd;
        logger->debug(second.str());
    }

    const double offFacial = crownFacial - marginFacial;
    const double offLingual = crownLingual - marginLingual;
    // The required gap grows with the crown's half width. By default it is 0.2 below 2.0 and 0.4
    // above 4.0, with a straight line between, so 3.0 needs 0.3. The two reference widths must
    // differ, or a half width equal to both would divide by zero.
    const auto minimumClearance = [this](double half)
    {
        if (half < refCrownContactMDSmall)
            return minDistToCrownContactSmall;
        if (half > refCrownContactMDLarge)
            return minDistToCrownContactLarge;
        return minDistToCrownContactSmall + (half - refCrownContactMDSmall) *
                                                (minDistToCrownContactLarge - minDistToCrownContactSmall) /
                                                (refCrownContactMDLarge - refCrownContactMDSmall);
    };
    // Each side gets its own minimum, because an off-centre crown has unequal halves.
    const double minLeft = minimumClearance(crownLeft);
    const double minRight = minimumClearance(crownRight);
    const double gapLeft = crownLeft - marginLeft;
    const double gapRight = crownRight - marginRight;
    if (debug)
    {
        std::ostringstream left, right;
        left << "left margin distance to crown contact (min): " << gapLeft << " (" << minLeft << ")";
        right << "right margin distance to crown contact (min): " << gapRight << " (" << minRight << ")";
        logger->debug(left.str());
        logger->debug(right.str());
    }
    // Unlike the ratio terms, these four act in one direction only and apply under option 2 as
    // well. A crown half of 4.0 over a margin half of 3.7 leaves 0.3, which is 0.2 short of the
    // default 0.5 and costs 20 x 0.2 = 4.0.
    addPenalty(weightMinOffsetCrownWidthFLViolation * std::max(0.0, minOffsetCrownWidthFL - offFacial));
    addPenalty(weightMinOffsetCrownWidthFLViolation * std::max(0.0, minOffsetCrownWidthFL - offLingual));
    // A gap of 0.25 where 0.3 is required costs 200 x 0.05 = 10 by default.
    addPenalty(weightMinDistToCrownContactViolation * std::max(0.0, minLeft - gapLeft));
    addPenalty(weightMinDistToCrownContactViolation * std::max(0.0, minRight - gapRight));

    if (useNeighbourCej)
    {
        // Charges the difference between the facial and lingual offsets, so equal offsets cost
        // nothing whatever their size. Options outside 0, 1, 2 and 4 get weight 0.0 but still add
        // their entry.
        const double weightFl = full          ? weightFLCenteringFullAnatomical
                                : option == 1 ? weightFLCenteringContourSoftTissue
                                : option == 2 ? weightFLCenteringSupportTissue
                                              : 0.0;
        const double value = weightFl * std::fabs(offFacial - offLingual);
        addPenalty(value);
        logger->debug("FL centering penalty: " + toString(value));
    }
}

// Scores the distance on one side: nothing between the minimum and maximum, a linear cost outside
// them, and a second, added slope past the hard limits. cej tells that d was measured to a
// neighbour's contour and not to a contact plane.
double MarginWidthValidator::distanceTerm(double d, bool full, bool cej) const
{
    if (d < minDistToContactPlane)
    {
        // With the defaults a d of 0.6 costs 0.2 x 2 for the soft limit plus 0.05 x 10 for the
        // hard one, 0.9 in all. A negative d, such as a margin inside the contour, continues on
        // the same slopes.
        double e = (minDistToContactPlane - d) * weightMinDistViolation;
        if (d < hardMinDistToContactPlane)
            e += (hardMinDistToContactPlane - d) * weightHardMinDistViolation;
        return e;
    }
    // Being too far away is charged for the full anatomical options, and for the others only
    // against a contact plane.
    if (d > maxDistToContactPlane && (full || !cej))
    {
        // A d of 1.5 costs 0.5 x 1 + 0.2 x 10 = 2.5 when full is set, and 0.5 otherwise, since the
        // hard maximum applies to full only.
        double e = (d - maxDistToContactPlane) * weightMaxDistViolation;
        if (full && d > hardMaxDistToContactPlane)
            e += (d - hardMaxDistToContactPlane) * weightHardMaxDistViolation;
        return e;
    }
    return 0.0;
}

void MarginWidthValidator::checkContactPlanes()
{
    MarginComp* margin = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!margin || !caseComp || !margin->getMarginModel())
        return;
    const int t = margin->getNumber() - 400;
    Dfd2OutputComp* output = caseComp->getDfd2Output(t);
    if (!output)
        return;
    const int option = widthOptionOf(getAbutmentComp());
    const bool full = fullAnatomical(option);
    // Options 2 and 3 take centring at a tenth of its weight, so the default 10.0 becomes 1.0.
    const double wc = centering * (option == 2 || option == 3 ? 0.1 : 1.0);

    std::vector<Point3> leftList, rightList;
    // The cast gives null for a missing feature as well as for one of another type, and both lists
    // then stay empty.
    if (auto* box = dynamic_cast<FeatureBox*>(gapFeatureOf(output, "box")))
    {
        if (const std::vector<Point3>* list = box->pointList("left contact plane"))
            leftList = *list;
        if (const std::vector<Point3>* list = box->pointList("right contact plane"))
            rightList = *list;
    }
    // A side is measured only when its plane comes with exactly three points and the tooth is at
    // that end of the output, the last tooth for the left and the first for the right.
    const bool hasLeft = leftList.size() == 3 && output->isLastTooth(t);
    const bool hasRight = rightList.size() == 3 && output->isFirstTooth(t);
    // The default planes are placeholders; each later use of left or right is guarded by hasLeft
    // or hasRight.
    const Plane4 left = hasLeft ? Plane4(leftList[0], leftList[1], leftList[2]) : Plane4();
    const Plane4 right = hasRight ? Plane4(rightList[0], rightList[1], rightList[2]) : Plane4();

    // Scales centring by the share of the space that the interface fills: a diameter of 4.0
    // between planes 8.0 apart gives 0.5, which is also the value used when a plane or the
    // diameter is lacking.
    double s = 0.5;
    AbutmentComp* abutment = getAbutmentComp();
    const double interfaceDia = abutment ? abutment->getInterfaceParameters().interfaceDia : 0.0;
    if (hasLeft && hasRight && interfaceDia > 1e-6)
    {
        const double span = std::fabs(left.distance(rightList[0]));
        if (span > 0.0)
            s = interfaceDia / span;
    }

    Margin* model = margin->getMarginModel();
    // The model has to be brought up to date before its papilla and margin points are read.
    model->update();
    const XForm toCase = margin->getModelBaseFrame();
    // These papilla points serve only when the margin yields no points; otherwise the search below
    // replaces the one on each measured side.
    Point3 pL = toCase.transformPoint(model->getLeftPapillaPoint());
    Point3 pR = toCase.transformPoint(model->getRightPapillaPoint());
    std::vector<Point3> points;
    model->getMarginPoints(points, toCase);
    double bestLeft = kLargest, bestRight = kLargest;
    for (const Point3& p : points)
    {
        if (hasLeft && left.distance(p) < bestLeft)
        {
            bestLeft = left.distance(p);
            pL = p;
        }
        // The right plane's distance is negated here and below, which puts both sides on the scale
        // distanceTerm expects, with larger values meaning more room.
        if (hasRight && -right.distance(p) < bestRight)
        {
            bestRight = -right.distance(p);
            pR = p;
        }
    }
    const double dL = hasLeft ? left.distance(pL) : 0.0;
    const double dR = hasRight ? -right.distance(pR) : 0.0;
    // Passing false for cej keeps the upper limit active for each option. A side without a plane
    // adds 0.0, so the entries keep their places.
    addPenalty((hasLeft ? distanceTerm(dL, full, false) : 0.0) * weightDistToContactPlaneViolation);
    addPenalty((hasRight ? distanceTerm(dR, full, false) : 0.0) * weightDistToContactPlaneViolation);

    if (hasLeft && hasRight)
    {
        const Point3 qL = toCase.transformPoint(model->getLeftPoint());
        const Point3 qR = toCase.transformPoint(model->getRightPoint());
        // The two distances have opposite signs when the margin lies between the planes, so their
        // sum is the imbalance: 1.2 and -0.8 leave 0.4, which costs 0.4 x 0.5 x 10 = 2.0 with s at
        // 0.5 and wc at 10.
        const double k = std::fabs(left.distance(qL) + right.distance(qR)) * s * wc;
        addPenalty(k);
        logger->debug("centering penalty: " + toString(k));
    }
    else
        addPenalty(0.0);
}

void MarginWidthValidator::checkNeighbourCej()
{
    MarginComp* margin = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!margin || !caseComp)
        return;
    const int t = margin->getNumber() - 400;
    Dfd2OutputComp* output = caseComp->getDfd2Output(t);
    if (!output)
        return;
    const int option = widthOptionOf(getAbutmentComp());
    const bool full = fullAnatomical(option);
    const double wc = centering * (option == 2 || option == 3 ? 0.1 : 1.0);

    // Meshes of prepped teeth in the same gap come first. The left neighbour is one number higher
    // and the right one lower, so tooth 8 looks for 9 and 7.
    PointMatrix leftGrid, rightGrid;
    if (output->getTeeth().size() > 1)
        if (auto* prepped = dynamic_cast<FeaturePreppedTeeth*>(gapFeatureOf(output, "prepped teeth")))
            for (const FeaturePreppedTooth& tooth : prepped->teeth)
            {
                if (tooth.tooth == t + 1)
                    leftGrid = tooth.mesh;
                if (tooth.tooth == t - 1)
                    rightGrid = tooth.mesh;
            }
    const auto empty = [](const PointMatrix& grid) { return grid.rows() == 0 || grid.cols() == 0; };
    // The adjacent tooth fills in only at the ends of the output. An inner tooth whose neighbour
    // has no prepped mesh keeps an empty grid and is not charged on that side.
    if (empty(leftGrid) && output->isLastTooth(t))
        if (AdjacentToothComp* adjacent = output->getAdjacentTooth(1))
            leftGrid = adjacent->getGrid();
    if (empty(rightGrid) && output->isFirstTooth(t))
        if (AdjacentToothComp* adjacent = output->getAdjacentTooth(0))
            rightGrid = adjacent->getGrid();

    double dL = 0.0, dR = 0.0;
    Point3 onMargin(0.0, 0.0, 0.0), onContour(0.0, 0.0, 0.0);
    double g = 0.0;
    if (!empty(leftGrid))
    {
        // The distance is negative where the margin reaches inside the neighbour's contour, which
        // distanceTerm charges through its lower limits. The two points are required by the call
        // and not used afterwards.
        dL = marginToContourDistance(margin, leftGrid, onMargin, onContour);
        g = distanceTerm(dL, full, true);
        logger->debug("dist to left CEJ: " + toString(dL) + ", penalty: " + toString(g));
    }
    addPenalty(g * weightDistToNeighboringCEJViolation);
    // Cleared so that a missing right grid does not repeat the left side's penalty.
    g = 0.0;
    if (!empty(rightGrid))
    {
        dR = marginToContourDistance(margin, rightGrid, onMargin, onContour);
        g = distanceTerm(dR, full, true);
        logger->debug("dist to right CEJ: " + toString(dR) + ", penalty: " + toString(g));
    }
    addPenalty(g * weightDistToNeighboringCEJViolation);
    if (!empty(leftGrid) && !empty(rightGrid))
    {
        // Centring needs both neighbours. Distances of 1.5 and 0.9 differ by 0.6 and cost 0.6 x 10
        // x 0.5 = 3.0 at the default weight.
        const double h = std::fabs(dL - dR) * wc * 0.5;
        logger->debug("centering penalty: " + toString(h));
        addPenalty(h);
    }
    else
        addPenalty(0.0);
}

void MarginWidthValidator::checkNeighbourMargins()
{
    MarginComp* margin = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!margin || !caseComp || !margin->getMarginModel())
        return;
    // Only the next higher number is looked up, so of two adjacent margins the lower one is where
    // the pair gets tested. The cast turns a component of another type into null.
    auto* next = dynamic_cast<MarginComp*>(caseComp->findByNumber(margin->getNumber() + 1));
    if (!next || !next->getMarginModel())
        return;
    // A count of zero or less falls back to 32, since the outlines below would otherwise have no
    // points.
    const int samples = caseComp->getNumValidCheckPoints() > 0 ? caseComp->getNumValidCheckPoints() : 32;

    const auto frame = [](MarginComp* part, std::vector<Point3>& points, Point3& origin, Vector3& axis)
    {
        Margin* model = part->getMarginModel();
        model->update();
        const XForm toCase = part->getModelBaseFrame();
        model->getMarginPoints(points, toCase);
        origin = toCase.transformPoint(Point3(0.0, 0.0, 0.0));
        // The axis is the part's local downward direction in case coordinates. It is normalised so
        // that both parts weigh equally in the averaged plane normal.
        axis = Vector3(origin, toCase.transformPoint(Point3(0.0, -1.0, 0.0))).getNormalized();
    };
    std::vector<Point3> own, other;
    Point3 o, o2;
    Vector3 a, a2;
    frame(margin, own, o, a);
    frame(next, other, o2, a2);
    if (own.empty() || other.empty())
    {
        addPenalty(0.0);
        return;
    }
    // The plane lies halfway between the two origins with the mean axis as its normal. Projecting
    // both margins onto it lets them be compared as flat outlines even when their axes are tilted
    // against each other.
    const Plane4 mid((a + a2) * 0.5, Point3((o.x + o2.x) * 0.5, (o.y + o2.y) * 0.5, (o.z + o2.z) * 0.5));
    Polygon ownOutline, otherOutline;
    // Each margin sampled over its own points, so outlines of different lengths are never overrun.
    for (int k = 0; k < samples; ++k)
    {
        const auto i = static_cast<std::size_t>(std::floor(double(k) * double(own.size()) / samples));
        const auto j = static_cast<std::size_t>(std::floor(double(k) * double(other.size()) / samples));
        ownOutline.addPoint(mid.project(own[i]));
        otherOutline.addPoint(mid.project(other[j]));
    }
    ownOutline.setClosed(true);
    otherOutline.setClosed(true);
    const Point3 po = mid.project(o);
    const Point3 po2 = mid.project(o2);
    // Running from centre to centre, the segment crosses each outline where that margin reaches
    // towards the other. If either outline is not crossed, the penalty stays 0.0.
    const LineSegment segment(po, po2);
    std::vector<Point3> x1, x2;
    ownOutline.intersectSegment(segment, x1);
    otherOutline.intersectSegment(segment, x2);
    double penalty = 0.0;
    if (!x1.empty() && !x2.empty())
    {
        const double d1 = Vector3(po, x1.front()).length();
        const double d2 = Vector3(po2, x2.front()).length();
        // v is the overlap of the two reaches plus a required gap of 0.2. Reaches of 3.0 and 3.2
        // with centres 7.0 apart leave a gap of 0.8, so v is -0.6 and the cost (-0.6 + 0.8) x 10 =
        // 2.0. A gap of 1.0 or more is free.
        const double v = d1 + d2 - Vector3(po, po2).length() + 0.2;
        if (v > 0.0)
        {
            reportViolation(Point3(0.0, 0.0, 0.0), "margin intersects with neighboring margins",
                            "adjust margin width");
            // The cost jumps from about 8 to about 80 as the gap falls below 0.2: a gap of 0.1
            // gives v = 0.1 and costs 90.
            penalty = (v + 0.8) * 100.0;
        }
        else if (v > -0.8)
            penalty = (v + 0.8) * 10.0;
    }
    addPenalty(penalty);
}

void MarginWidthValidator::checkLingualGum()
{
    MarginComp* margin = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!margin || !caseComp || !margin->getMarginModel())
        return;
    Dfd2OutputComp* output = caseComp->getDfd2Output(margin->getNumber() - 400);
    // An output with just a facial surface passes this test and is then turned away below, where
    // no lingual octree is found.
    if (!output || (!output->getFacialExtendedSurface() && !output->getLingualExtendedSurface()))
        return;
    MeshSurfaceComp* lingual = output->getLingualExtendedSurface();
    const Octree* surface = lingual ? lingual->getSurfaceOctree() : nullptr;
    if (!surface)
        return;
    const XForm toCase = margin->getModelBaseFrame();
    // Built from two transformed points so that the frame's translation cancels, which leaves the
    // margin's local z direction in case coordinates.
    const Vector3 u(toCase.transformPoint(Point3(0.0, 0.0, -1.0)),
                    toCase.transformPoint(Point3(0.0, 0.0, 0.0)));
    const Point3 start = toCase.transformPoint(margin->getMarginModel()->getLingualPoint());
    Point3 hit(0.0, 0.0, 0.0);
    double distance = 0.0;
    // Starts at an invalid index, so a hit that names no triangle is rejected by the test below.
    int triangle = -1;
    bool behind = false;
    double penalty = 0.0;
    if (surface->intersectRay(start, u, hit, distance, triangle, true, behind, false, kLargest) &&
        triangle >= 0 && behind)
    {
        logger->debug("distance to lingual gum surface exceeded limit by: " + toString(distance));
        // Only a hit flagged as behind costs anything, at 20 per unit of distance whatever its
        // sign: 0.3 costs 6.0.
        penalty = 20.0 * std::fabs(distance);
    }
    addPenalty(penalty);
}

} // namespace KTV
