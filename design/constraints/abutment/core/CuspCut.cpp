/*
 * Keeps the facial and lingual bevel heights between a floor taken from the core and a cap below
 * the cusps, and scores the bevel shape for an optimiser. solve() updates the models, gets the two
 * floors from coreBevelHeights() and treats both sides in one loop. Mode 0 corrects and logs
 * values, while an optimising run adds a fixed series of penalties. Changes collect in a local
 * parameter copy that is handed back at the end only if something was adjusted.
 */
#include "design/constraints/abutment/core/CuspCut.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/WorkerDeferral.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/setup/SetupOptions.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <string>

namespace KTV
{

// A null weights pointer is replaced by a configuration named "Default"; either way the object
// holds its own copy, so the caller's configuration need not outlive it.
CuspCut::CuspCut(int mode, const OptWeightConfig* weights)
    : AbutmentDesign("CuspCut", mode, weights), weights(weights ? *weights : OptWeightConfig("Default", 1.0))
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cuspcut");
    runAfterInterrupt = true;
    // Runs before the reads, which overwrite most of it. The secondary plane fields and
    // settingsLoaded keep their reset values, so solve() still loads the anterior settings later.
    resetSettings();
    const OptWeightConfig& w = this->weights;
    auto read = [&w](const char* item, double defaultValue)
    { return w.getParam("CuspCut", item, defaultValue); };
    bevelReduction = read("BevelReduction", 5.0);
    bevelReductionDistance = read("BevelReductionDistance", 0.2);
    idealBevelHeightWeightPosterior = read("IdealBevelHeightWeightPosterior", 2.0);
    idealBevelHeightAnterior = read("IdealBevelHeightAnterior", 0.66);
    idealBevelHeightWeightAnterior = read("IdealBevelHeightWeightAnterior", 0.8);
    bevelAngleAnterior = read("BevelAngleAnterior", 12.5);
    bevelAngleAnteriorMax = bevelAngleAnterior + 5.0;
    bevelAngleWeightAnterior = read("BevelAngleWeightAnterior", 0.4);
    bevelAngleWeightAnteriorHigh = read("BevelAngleWeightAnteriorHigh", 0.8);
    bevelAnglePosterior = read("BevelAnglePosterior", 12.0);
    bevelAngleWeightPosteriorFacial = read("BevelAngleWeightPosteriorFacial", 0.3);
    bevelAngleWeightPosteriorLingual = read("BevelAngleWeightPosteriorLingual", 0.3);
    // The stored item names, spelling and trailing blank included.
    bevelAngleBufferPosterior = read("BevelAnglBufferPosterior", 2.0);
    cuspFossaIdealHeightDiffLarge = read("CuspFossaIdealHeightDiffLarge", 1.2);
    cuspFossaIdealHeightDiffSmall = read("CuspFossaIdealHeightDiffSmall ", 0.8);
    cuspFossaHeightDiffWeight = read("CuspFossaHeightDiffWeight", 2.0);
    cuspHeightMinDiff = read("CuspHeightMinDiff", -0.2);
    cuspHeightMaxDiff = read("CuspHeightMaxDiff", 0.2);
    cuspHeightMinDiffWeight = read("CuspHeightMinDiffWeight", 10.0);
    cuspHeightMaxDiffWeight = read("CuspHeightMaxDiffWeight", 8.0);
}

CuspCut::CuspCut() : AbutmentDesign("CuspCut"), weights("Default", 1.0)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cuspcut");
    resetSettings();
}

CuspCut::~CuspCut() = default;

// Sets the penalty weights and bevelReduction to zero, so the terms using them add nothing until
// values are read. Clearing settingsLoaded makes solve() read the five anterior items again, which
// replaces their reset values.
void CuspCut::resetSettings()
{
    bevelReduction = 0.0;
    bevelReductionDistance = 0.2;
    idealBevelHeightAnterior = 0.66;
    idealBevelHeightWeightAnterior = 0.0;
    idealBevelHeightWeightPosterior = 0.0;
    bevelAngleWeightAnterior = 0.0;
    bevelAngleWeightAnteriorHigh = 0.0;
    bevelAngleAnterior = 12.5;
    bevelAngleAnteriorMax = 17.5;
    bevelAngleWeightPosteriorFacial = 0.0;
    bevelAngleWeightPosteriorLingual = 0.0;
    bevelAnglePosterior = 20.0;
    bevelAngleBufferPosterior = 5.0;
    cuspFossaIdealHeightDiffLarge = 0.0;
    cuspFossaIdealHeightDiffSmall = 0.0;
    cuspFossaHeightDiffWeight = 0.0;
    cuspHeightMinDiff = 0.0;
    cuspHeightMaxDiff = 0.2;
    cuspHeightMinDiffWeight = 0.0;
    cuspHeightMaxDiffWeight = 0.0;
    secondaryPlane = false;
    secondaryPlaneAngle = 12.5;
    settingsLoaded = false;
}

// Finds the floor heights for the two bevels. The core bevel point with the smallest z gives the
// facial height, the one with the largest z the lingual height; on a tie the earlier point stays.
// Without a core or bevel points the margin's facial and lingual points serve instead, and without
// a margin model both results stay 0.
void CuspCut::coreBevelHeights(double& refF, double& refL)
{
    refF = refL = 0.0;
    AbutmentCore* core = component ? component->getCore() : nullptr;
    if (core)
    {
        core->update();
        const std::vector<Point3>& points = core->bevelPoints;
        if (!points.empty())
        {
            std::size_t low = 0, high = 0;
            for (std::size_t k = 1; k < points.size(); ++k)
            {
                if (points[k].z < points[low].z)
                    low = k;
                if (points[k].z > points[high].z)
                    high = k;
            }
            // Heights run along negative y, so a point at y = -4.2 gives a height of 4.2.
            refF = -points[low].y;
            refL = -points[high].y;
            return;
        }
    }
    MarginComp* marginComp = getMarginComp();
    if (Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr)
    {
        refF = -margin->getFacialPoint().y;
        refL = -margin->getLingualPoint().y;
    }
}

void CuspCut::solve()
{
    AbutmentComp* abutment = component;
    if (!abutment)
        return;
    const AbutmentParameters& current = abutment->getParams();
    // Mode 0 works only on a valid shift with an occlusal or core change pending; other modes run
    // each time.
    if (mode == 0 && (!abutment->shiftValid() || (!current.isOcclusalChanged() && !current.isCoreChanged())))
        return;
    // Worked on a copy: a weighted rule may run on a solver worker, and the record goes back to
    // the abutment on the thread that started the pass.
    AbutmentParameters p = current;
    // A secondary occlusal plane changes the defaults of the anterior items, for example an ideal
    // bevel ratio of 0.55 instead of 0.66. Only the abutment knows of that plane, so these reads
    // wait until solve().
    if (!settingsLoaded)
    {
        secondaryPlane = abutment->secondaryOcclusalPlane();
        secondaryPlaneAngle = abutment->secondaryOcclusalPlaneAngle();
        auto read = [this](const char* item, double defaultValue)
        { return weights.getParam("CuspCut", item, defaultValue); };
        idealBevelHeightAnterior = read("IdealBevelHeightAnterior", secondaryPlane ? 0.55 : 0.66);
        idealBevelHeightWeightAnterior = read("IdealBevelHeightWeightAnterior", secondaryPlane ? 5.0 : 0.8);
        bevelAngleAnterior = read("BevelAngleAnterior", secondaryPlane ? secondaryPlaneAngle : 12.5);
        bevelAngleWeightAnterior = read("BevelAngleWeightAnterior", secondaryPlane ? 4.0 : 0.4);
        bevelAngleWeightAnteriorHigh = read("BevelAngleWeightAnteriorHigh", 0.8);
        bevelAngleAnteriorMax = bevelAngleAnterior + 5.0;
        settingsLoaded = true;
    }
    resetPenalties();
    // With the bevel switch off, a run in a mode other than 0 scores nothing, yet the cap below
    // the cusp is still applied.
    const bool optimising = mode != 0 && abutment->hasOptimizationOption(SetupSwitch::bevels);
    const bool upper = abutment->getNumber() < 17;
    if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        occlusion->update();
    if (OcclusalProfile* profile = abutment->getOcclusalProfile())
        profile->update();
    double refF = 0.0, refL = 0.0;
    coreBevelHeights(refF, refL);
    const double d = bevelReductionDistance;
    const double k = bevelReduction;
    bool adjusted = false;
    auto penalty = [this, optimising](double x)
    {
        if (optimising)
            addPenalty(x);
    };
    auto writeBevel = [&p](void (AbutmentParameters::*set)(const double&),
                           double (AbutmentParameters::*get)() const, double value)
    {
        if ((p.*get)() == value)
            return;
        (p.*set)(value);
        p.setModified(true);
        p.setCoreChanged(true);
        p.setOcclusalChanged(true);
    };
    const struct
    {
        double (AbutmentParameters::*bevel)() const;
        void (AbutmentParameters::*setBevel)(const double&);
        double (AbutmentParameters::*cusp)() const;
        double reference;
        const char* text;
    } sides[] = {{&AbutmentParameters::getBevelFacial, &AbutmentParameters::setBevelFacial,
                  &AbutmentParameters::getCuspHeightFacial, refF,
                  "PARAMETER IS ADJUSTED (FACIAL BEVEL VIOLATION): name=_BevelFacial, value="},
                 {&AbutmentParameters::getBevelLingual, &AbutmentParameters::setBevelLingual,
                  &AbutmentParameters::getCuspHeightLingual, refL,
                  "PARAMETER IS ADJUSTED (LINGUAL BEVEL VIOLATION): name=_BevelLingual, value="}};
    for (const auto& side : sides)
    {
        // The bevel must stay d below its cusp in every mode: a cusp of 6.0 and d = 0.2 give a cap
        // of 5.8. A bevel of 6.1 is set to 5.8, and with k = 5 an optimising run adds 0.3 * 5 =
        // 1.5.
        const double limit = (p.*side.cusp)() - d;
        if ((p.*side.bevel)() > limit)
        {
            // Scored before the write, since afterwards the bevel equals the cap and the excess
            // would be zero.
            penalty(((p.*side.bevel)() - limit) * k);
            writeBevel(side.setBevel, side.bevel, limit);
            if (mode == 0)
                logger->info(side.text + toString((p.*side.bevel)()));
            adjusted = true;
        }
        else
        {
            // The zero holds this term's place: an optimising run yields two values per side, then
            // seven for a posterior tooth or two for an anterior one, whatever the geometry.
            penalty(0.0);
        }
        if (optimising)
        {
            // The optimiser is scored for d of room above the floor, but the bevel is not raised:
            // floor 3.0 and d = 0.2 give 3.2, so a bevel of 3.0 costs 0.2 * k.
            const double low = d + side.reference;
            penalty(low > (p.*side.bevel)() ? (low - (p.*side.bevel)()) * k : 0.0);
        }
        else if (mode == 0 && side.reference > (p.*side.bevel)())
        {
            (p.*side.setBevel)(side.reference);
            logger->info(side.text + toString((p.*side.bevel)()));
            adjusted = true;
        }
    }

    if (optimising)
    {
        MarginComp* marginComp = getMarginComp();
        const MarginParameters m = marginComp ? marginComp->getParams() : MarginParameters();
        const double hF = p.getCuspHeightFacial(), hL = p.getCuspHeightLingual(), fh = p.getFossaHeight();
        const double bF = p.getBevelFacial(), bL = p.getBevelLingual();
        const double aF = hF - m.getHeightFacial();
        const double aL = hL - m.getHeightLingual();
        if (abutment->isPosterior())
        {
            // The bevel should sit at 66 percent of the cusp's height over the margin. With the
            // margin at 1, the cusp at 7 and the bevel at 4, the target is 3.96 against 3, so 0.96
            // times the weight is added.
            addPenalty(std::fabs(0.66 * aF - (bF - m.getHeightFacial())) * idealBevelHeightWeightPosterior);
            addPenalty(std::fabs(0.66 * aL - (bL - m.getHeightLingual())) * idealBevelHeightWeightPosterior);
            auto anglePenalty = [this](double angle, double w)
            {
                // The sign of the angle is dropped and the buffer costs nothing. With an ideal of
                // 12 and a buffer of 2, an angle of -15 is 3 off and pays for 1.
                const double e = std::fabs(std::fabs(angle) - bevelAnglePosterior);
                return e > bevelAngleBufferPosterior ? (e - bevelAngleBufferPosterior) * w : 0.0;
            };
            addPenalty(anglePenalty(abutment->getCuspCutAngle(), bevelAngleWeightPosteriorFacial));
            addPenalty(anglePenalty(abutment->getSecondCuspCutAngle(), bevelAngleWeightPosteriorLingual));
            const double hi = upper ? hL : hF;
            const double lo = upper ? hF : hL;
            // The doubled weight lands on the lingual cusp in both arches, because hi is lingual
            // for an upper tooth and lo is lingual for a lower one.
            const double w1 = upper ? 2.0 : 1.0;
            const double w2 = upper ? 1.0 : 2.0;
            addPenalty((hi - fh - cuspFossaIdealHeightDiffLarge) * cuspFossaHeightDiffWeight * w1);
            addPenalty((lo - fh - cuspFossaIdealHeightDiffSmall) * cuspFossaHeightDiffWeight * w2);
            // Equals hi - lo, and costs nothing between the two limits. With limits -0.2 and 0.2
            // and weights 10 and 8, s = 0.5 adds 0.3 * 8 = 2.4 and s = -0.5 adds 0.3 * 10 = 3.
            const double s = upper ? hL - hF : hF - hL;
            if (s < cuspHeightMinDiff)
                addPenalty((cuspHeightMinDiff - s) * cuspHeightMinDiffWeight);
            else if (s > cuspHeightMaxDiff)
                addPenalty((s - cuspHeightMaxDiff) * cuspHeightMaxDiffWeight);
            else
                addPenalty(0.0);
        }
        else
        {
            addPenalty(std::fabs(idealBevelHeightAnterior * aF - (bF - m.getHeightFacial())) *
                       idealBevelHeightWeightAnterior);
            const double angle = abutment->getCuspCutAngle();
            double x = 0.0;
            // With a secondary plane the angle has a free band, 12.5 to 17.5 for instance, with
            // separate weights below and above it. Otherwise only an angle above
            // bevelAngleAnterior costs: 15 against 12.5 at weight 0.4 adds 1.0.
            if (secondaryPlane)
            {
                if (angle < bevelAngleAnterior)
                    x = (bevelAngleAnterior - angle) * bevelAngleWeightAnterior;
                else if (angle > bevelAngleAnteriorMax)
                    x = (angle - bevelAngleAnteriorMax) * bevelAngleWeightAnteriorHigh;
            }
            else if (angle > bevelAngleAnterior)
            {
                x = (angle - bevelAngleAnterior) * bevelAngleWeightAnterior;
            }
            addPenalty(x);
        }
    }
    if (adjusted)
    {
        ToothUnitComp* unit = getToothUnitComp();
        // The lambda holds p by value, so it does not depend on this call's locals. The parameters
        // are set before the unit is marked for another resolve.
        runOnCallingThread(
            [abutment, unit, p]
            {
                abutment->setAbutmentParameters(p);
                if (unit)
                    unit->setNeedsResolve(true);
            });
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
