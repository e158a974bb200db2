/*
 * Holds the four shoulder widths to a minimum in mode 0 and scores them against targets in other
 * modes. The constructor reads targets, limits and weights, and the first solve lets the abutment
 * adjust them and sharpens the weights. Scoring sends each width and each difference between two
 * sides through the same band function, which depends on minShoulder being set earlier in solve.
 * Correction works on a copy of the record and stores it at the end.
 */
#include "design/constraints/abutment/core/Shoulder.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>

namespace KTV
{

Shoulder::Shoulder() : ToothPartDesign("Shoulder")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.shoulder");
}

Shoulder::Shoulder(int mode, const OptWeightConfig* weights) : ToothPartDesign("Shoulder", mode, weights)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.shoulder");
    if (!weights)
        return;
    const struct
    {
        double Shoulder::*field;
        const char* item;
    } items[] = {{&Shoulder::facialTarget, "FacialWidth"},
                 {&Shoulder::lingualTarget, "LingualWidth"},
                 {&Shoulder::mdTarget, "MDWidth"},
                 {&Shoulder::facialMax, "FacialWidthMax"},
                 {&Shoulder::lingualMax, "LingualWidthMax"},
                 {&Shoulder::mdMax, "MDWidthMax"},
                 {&Shoulder::facialMin, "FacialWidthMin"},
                 {&Shoulder::lingualMin, "LingualWidthMin"},
                 {&Shoulder::mdMin, "MDWidthMin"},
                 {&Shoulder::shoulderDelta, "ShoulderDelta"},
                 {&Shoulder::facialWeight, "FacialWeight"},
                 {&Shoulder::lingualWeight, "LingualWeight"},
                 {&Shoulder::mdWeight, "MDWeight"},
                 {&Shoulder::facialLingualDiffWeight, "FacialLingualDiffWeight"},
                 {&Shoulder::facialMdDiffWeight, "FacialMDDiffWeight"},
                 {&Shoulder::mdDiffWeight, "MDDiffWeight"},
                 {&Shoulder::mdLingualDiffWeight, "MDLingualDiffWeight"},
                 {&Shoulder::shoulderDiffDelta, "ShoulderDiffDelta"},
                 {&Shoulder::maxDifferential, "MaxDifferential"},
                 {&Shoulder::maxAdjacentDifferential, "MaxAdjacentDifferential"}};
    // The present value of each field goes in with the request, so the defaults must be set before
    // this loop.
    for (const auto& item : items)
        this->*item.field = weights->getParam("Shoulder", item.item, this->*item.field);
    // This has to follow the loop, so that the facial delta starts from the loaded value; the
    // abutment may later give it one of its own.
    facialShoulderDelta = shoulderDelta;
}

Shoulder::~Shoulder() = default;

void Shoulder::prepareWeights(AbutmentComp& abutment)
{
    // The factors below multiply in place, so a second run would turn a factor of 3 into 9.
    if (weightsPrepared)
        return;
    bool fIdeal = false, fMin = false, fMax = false, lIdeal = false, lMin = false, lMax = false,
         mIdeal = false, mMin = false, mMax = false;
    // The nine flags go in as false and decide which factors below apply.
    abutment.getShoulderWidthLimits(facialTarget, facialMin, facialMax, fIdeal, fMin, fMax, lingualTarget,
                                    lingualMin, lingualMax, lIdeal, lMin, lMax, mdTarget, mdMin, mdMax,
                                    mIdeal, mMin, mMax, facialShoulderDelta, shoulderDelta);
    // A flag on the lingual or the mesial-distal width steepens the facial side too, while a
    // facial flag alone affects only the facial side. The else keeps the facial factor at 3 when
    // both are set.
    if (lMax || mMax)
    {
        sideHighSteepness *= 3.0;
        facialHighSteepness *= 3.0;
    }
    else if (fMax)
    {
        facialHighSteepness *= 3.0;
    }
    if (lMin || mMin)
    {
        sideLowSteepness *= 3.0;
        facialLowSteepness *= 3.0;
    }
    else if (fMin)
    {
        facialLowSteepness *= 3.0;
    }
    // The same grouping for the weights: a lingual or side flag scales the four sides and their
    // differences by 2.5, a facial flag only facialWeight.
    if (lIdeal || mIdeal)
    {
        for (double* w : {&facialWeight, &lingualWeight, &mdWeight, &facialLingualDiffWeight,
                          &facialMdDiffWeight, &mdDiffWeight, &mdLingualDiffWeight})
            *w *= 2.5;
    }
    else if (fIdeal)
    {
        facialWeight *= 2.5;
    }
    weightsPrepared = true;
}

void Shoulder::addBandPenalty(double x, double lower, double target, double upper, double w, double lowFactor,
                              double highFactor)
{
    // An edge that touches or passes the target is moved 0.0001 beyond it, so the order low,
    // target, high holds for the branches below.
    const double low = lower >= target ? target - 0.0001 : lower;
    // The upper edge is not allowed below the minimum shoulder width.
    double high = std::max(minShoulder, upper);
    if (target >= high)
        high = target + 0.0001;
    // The penalty is 0 at the target, rises with slope w inside the band and steeper outside,
    // without a jump at the edges. With low 0.8, target 1.0, high 1.4, w 2 and both factors 5, a
    // width of 0.9 costs 0.2, 0.7 costs 1.4 and 1.5 costs 1.8.
    double penalty = 0.0;
    if (x < low)
        penalty = (low - x) * w * lowFactor + (target - low) * w;
    else if (x < target)
        penalty = (target - x) * w;
    else if (x < high)
        penalty = (x - target) * w;
    else
        penalty = (x - high) * w * highFactor + (high - target) * w;
    addPenalty(penalty);
}

void Shoulder::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    if (!abutment)
    {
        logger->debug(name + " - no abutment to check");
        return;
    }
    // Correction needs a modified margin record; scoring goes ahead even without a margin
    // component.
    if (mode == 0 && (!abutment->shiftValid() || !marginComp || !marginComp->getParams().isModified()))
        return;
    prepareWeights(*abutment);
    resetPenalties();
    QuorvaneCaseComp* caseComp = getCaseComp();
    // Set before any band penalty, because addBandPenalty reads it for the upper edge.
    minShoulder = caseComp ? caseComp->getMinShoulderWidth() : 0.2;

    AbutmentParameters record = abutment->getParams();
    if (mode == 0)
    {
        const struct
        {
            double (AbutmentParameters::*get)() const;
            void (AbutmentParameters::*set)(const double&);
            const char* name;
        } sides[] = {
            {&AbutmentParameters::getShoulderFacial, &AbutmentParameters::setShoulderFacial,
             "_ShoulderFacial"},
            {&AbutmentParameters::getShoulderLingual, &AbutmentParameters::setShoulderLingual,
             "_ShoulderLingual"},
            {&AbutmentParameters::getShoulderLeft, &AbutmentParameters::setShoulderLeft, "_ShoulderLeft"},
            {&AbutmentParameters::getShoulderRight, &AbutmentParameters::setShoulderRight, "_ShoulderRight"}};
        ToothUnitComp* unit = getToothUnitComp();
        for (const auto& side : sides)
        {
            // A width equal to the minimum passes. With a minimum of 0.2, a shoulder of 0.15 is
            // raised to 0.2 and one of 0.3 is left alone.
            if (!(minShoulder > (record.*side.get)()))
                continue;
            (record.*side.set)(minShoulder);
            record.setModified(true);
            record.setCoreChanged(true);
            record.setOcclusalChanged(true);
            record.refreshModified();
            logger->info(std::string("PARAMETER IS ADJUSTED (MIN SHOULDER VIOLATION): name=") + side.name +
                         ", value=" + toString((record.*side.get)()));
            if (unit)
                unit->setNeedsResolve(true);
        }
        // The copy is stored once after all sides, also when none of them changed.
        abutment->setAbutmentParameters(record);
    }
    else
    {
        const double facial = record.getShoulderFacial();
        const double lingual = record.getShoulderLingual();
        const double left = record.getShoulderLeft();
        const double right = record.getShoulderRight();
        // Opposite sides (facial and lingual, left and right) use d1, neighbouring sides d2. A
        // maximum of 0.5 with a delta of 0.1 gives a band of 0.4 to either side of zero.
        const double d1 = maxDifferential - shoulderDiffDelta;
        const double d2 = maxAdjacentDifferential - shoulderDiffDelta;
        // The steep part starts 0.03 before the maximum, so a limit of 1.2 is already felt
        // strongly from 1.17.
        addBandPenalty(facial, facialTarget - facialShoulderDelta, facialTarget, facialMax - 0.03,
                       facialWeight, facialLowSteepness, facialHighSteepness);
        addBandPenalty(lingual, lingualTarget - shoulderDelta, lingualTarget, lingualMax - 0.03,
                       lingualWeight, sideLowSteepness, sideHighSteepness);
        addBandPenalty(right, mdTarget - shoulderDelta, mdTarget, mdMax - 0.03, mdWeight, sideLowSteepness,
                       sideHighSteepness);
        addBandPenalty(left, mdTarget - shoulderDelta, mdTarget, mdMax - 0.03, mdWeight, sideLowSteepness,
                       sideHighSteepness);
        // Differences have 0 as target, so equal sides cost nothing. With the four widths this
        // makes ten penalties in each scoring solve.
        addBandPenalty(facial - lingual, -d1, 0.0, d1, facialLingualDiffWeight, facialLingualSteepness,
                       facialLingualSteepness);
        addBandPenalty(facial - right, -d2, 0.0, d2, facialMdDiffWeight, facialMdSteepness,
                       facialMdSteepness);
        addBandPenalty(facial - left, -d2, 0.0, d2, facialMdDiffWeight, facialMdSteepness, facialMdSteepness);
        addBandPenalty(lingual - left, -d2, 0.0, d2, mdLingualDiffWeight, lingualMdSteepness,
                       lingualMdSteepness);
        addBandPenalty(lingual - right, -d2, 0.0, d2, mdLingualDiffWeight, lingualMdSteepness,
                       lingualMdSteepness);
        addBandPenalty(left - right, -d1, 0.0, d1, mdDiffWeight, mdMdSteepness, mdMdSteepness);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
