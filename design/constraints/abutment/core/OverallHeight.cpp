/*
 * Keeps the cusp heights, the fossa height and the core blend consistent with one another and with
 * the margin below. The limits are loaded on the first solve, then the rules run in a fixed order:
 * cusp difference, retention heights, fossa depth, core blend. Each rule reads the record as the
 * earlier ones left it, since solve writes it in place through a reference. Mode 0 corrects and
 * logs, other modes add penalties, though the minimum fossa depth and core blend rules can write
 * in both. An adjusted solve hands the record back and marks the tooth unit for another solve.
 */
#include "design/constraints/abutment/core/OverallHeight.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/AbutmentCore.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

using Getter = double (AbutmentParameters::*)() const;
using Setter = void (AbutmentParameters::*)(const double&);

// Stores value with the core- and occlusion-change flags.
void writeShape(AbutmentParameters& p, Setter set, Getter get, double value)
{
    // A value that is already stored leaves the change flags alone, so a rule that changes nothing
    // does not mark the record as modified.
    if ((p.*get)() == value)
        return;
    (p.*set)(value);
    p.setModified(true);
    p.setCoreChanged(true);
    p.setOcclusalChanged(true);
}

void writeFossaHeight(AbutmentParameters& p, double value)
{
    // Unlike writeShape, this leaves the core flag as it is: a new fossa height counts only as an
    // occlusal change.
    if (p.getFossaHeight() == value)
        return;
    p.setFossaHeight(value);
    p.setModified(true);
    p.setOcclusalChanged(true);
}

// The first automation item of that name, in any letter case.
const AutomationCPP* automationItem(const std::vector<AutomationCPP>& items, const std::string& name)
{
    auto lower = [](std::string text)
    {
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(name);
    // The result points into items, so it is valid only while that vector lives and is not
    // resized.
    for (const AutomationCPP& item : items)
        if (lower(item.getName()) == wanted)
            return &item;
    return nullptr;
}

} // namespace

OverallHeight::OverallHeight() : AbutmentDesign("OverallHeight")
{
    runAfterInterrupt = true;
    // The solve can write the component's record in place even while it is scoring.
    parallelSafe = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.overallheight");
}

OverallHeight::OverallHeight(int mode, const OptWeightConfig* weights)
    : AbutmentDesign("OverallHeight", mode, weights)
{
    runAfterInterrupt = true;
    parallelSafe = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.overallheight");
}

OverallHeight::~OverallHeight() = default;

void OverallHeight::loadSettings()
{
    // Settings are read once per rule object; a later change of the case or automation values is
    // not picked up while settingsLoaded stays true.
    if (settingsLoaded)
        return;
    QuorvaneCaseComp* caseComp = getCaseComp();
    // One case value limits both the cusp difference and the fossa depth, with 2.0 when there is
    // no case.
    const double difference = caseComp ? caseComp->getCuspMaxHeightDifference() : 2.0;
    maxCuspHeightDiff = difference;
    maxFossaDepth = difference;
    if (mode != 0 && component && component->isPosterior())
    {
        const AutomationCPP* item = automationItem(component->getAutomationItems(), "Central fossa");
        if (item && item->getId() >= 0)
        {
            const std::string text = component->getAutomationValueText(*item);
            if (text == "deep")
            {
                // These limits replace the case value for the fossa only. With a cusp at 6.0,
                // "deep" accepts a fossa height from 3.5 to 5.0 and "shallow" one from 5.5 to 5.9;
                // another text keeps the limits set before.
                minFossaDepth = 1.0;
                maxFossaDepth = 2.5;
                fossaPenaltyFactor = 2.0;
            }
            else if (text == "shallow")
            {
                minFossaDepth = 0.1;
                maxFossaDepth = 0.5;
                fossaPenaltyFactor = 2.0;
            }
        }
    }
    settingsLoaded = true;
}

void OverallHeight::solve()
{
    AbutmentComp* abutment = component;
    if (!abutment)
        return;
    AbutmentParameters& p = abutment->getParams();
    // Correction runs only after an occlusal change on a valid shift; scoring skips both
    // conditions.
    if (mode == 0 && (!abutment->shiftValid() || !p.isOcclusalChanged()))
        return;
    resetPenalties();
    loadSettings();
    const bool optimising = mode != 0;
    const bool posterior = abutment->isPosterior();
    bool adjusted = false;
    auto penalty = [this, optimising](double x)
    {
        if (optimising)
            addPenalty(x);
    };
    auto logged = [this, optimising, &p](const char* text, Getter get)
    {
        if (!optimising)
            logger->info(std::string(text) + toString((p.*get)()));
    };

    if (posterior)
    {
        // The higher cusp is the one lowered. With facial 5.0, lingual 8.0 and a limit of 2.0 the
        // difference is 3.0, which scores 1.0, or in mode 0 sets lingual to 7.0.
        const double diff = p.getCuspHeightLingual() - p.getCuspHeightFacial();
        const double m = maxCuspHeightDiff;
        if (diff > m)
        {
            penalty(diff - m);
            if (!optimising)
            {
                p.setCuspHeightLingual(p.getCuspHeightFacial() + m);
                logged("PARAMETER IS ADJUSTED (CUSP HEIGHT VIOLATION): name=_CuspHeightLingual, value=",
                       &AbutmentParameters::getCuspHeightLingual);
            }
            adjusted = true;
        }
        else if (diff < -m)
        {
            penalty(-diff - m);
            if (!optimising)
            {
                p.setCuspHeightFacial(p.getCuspHeightLingual() + m);
                logged("PARAMETER IS ADJUSTED (CUSP HEIGHT VIOLATION): name=_CuspHeightFacial, value=",
                       &AbutmentParameters::getCuspHeightFacial);
            }
            adjusted = true;
        }
        else
        {
            // Rules that pass still add 0, so a scoring solve gives nine penalties for a posterior
            // tooth and two for another one, whatever the heights are.
            penalty(0.0);
        }
    }
    else if (!optimising)
    {
        // Outside the posterior teeth the lingual cusp height follows the facial one, without a
        // log line and without marking the solve as adjusted.
        writeShape(p, &AbutmentParameters::setCuspHeightLingual, &AbutmentParameters::getCuspHeightLingual,
                   p.getCuspHeightFacial());
    }

    MarginComp* marginComp = getMarginComp();
    const MarginParameters margin = marginComp ? marginComp->getParams() : MarginParameters();
    AbutmentCore* core = abutment->getCore();
    double lift = 0.0;
    if (core)
    {
        // The lift is the height the core gains above the margin before retention starts to count:
        // the bevel's share if there is a bevel, otherwise the chamfer height, and 0 for a chamfer
        // margin or a missing core.
        if (p.getGingivalBevel() != 0)
            lift = core->gingivalBevelWidth * std::cos(core->gingivalBevelAngle);
        else if (!core->chamferMargin)
            lift = core->chamferHeight;
    }
    const double refF = margin.getHeightFacial() + lift;
    const double refL = margin.getHeightLingual() + lift;
    // The fossa is measured against the higher of the two side margins, so that it clears both.
    const double refS = std::max(margin.getHeightLeft(), margin.getHeightRight()) + lift;
    QuorvaneCaseComp* caseComp = getCaseComp();
    const double retention = caseComp ? caseComp->getHeightForRetention() : 2.0;

    // A height below what the parts above it need: penalised, or raised and logged.
    auto raise = [&](double need, Getter get, Setter set, const char* text, bool fossa)
    {
        if (!(need > (p.*get)()))
        {
            penalty(0.0);
            return;
        }
        // With retention 2.0, a facial margin at 1.0 and a lift of 0.3 the need is 3.3; a cusp at
        // 3.0 scores 0.3 or is raised to 3.3.
        penalty(need - (p.*get)());
        if (!optimising)
        {
            // The fossa has its own writer so that the core flag stays untouched; set is not used
            // on that path.
            if (fossa)
                writeFossaHeight(p, need);
            else
                writeShape(p, set, get, need);
            logged(text, get);
        }
        adjusted = true;
    };
    raise(retention + refF, &AbutmentParameters::getCuspHeightFacial,
          &AbutmentParameters::setCuspHeightFacial,
          "PARAMETER IS ADJUSTED (RETENTION HEIGHT VIOLATION): name=_CuspHeightFacial, value=", false);
    if (posterior)
    {
        // The lingual cusp may end 0.5 lower above its margin than the facial one.
        raise(retention + refL - 0.5, &AbutmentParameters::getCuspHeightLingual,
              &AbutmentParameters::setCuspHeightLingual,
              "PARAMETER IS ADJUSTED (RETENTION HEIGHT VIOLATION): name=_CuspHeightLingual, value=", false);
        raise(refS + 0.25, &AbutmentParameters::getFossaHeight, &AbutmentParameters::setFossaHeight,
              "PARAMETER IS ADJUSTED (RETENTION HEIGHT VIOLATION): name=_FossaHeight, value=", true);
        const char* fossaText = "PARAMETER IS ADJUSTED (FOSSA HEIGHT VIOLATION): name=_FossaHeight, value=";
        // Too deep a fossa is raised, never the cusp lowered. The second cusp is compared with the
        // fossa height the first one may have changed.
        for (const Getter cusp :
             {&AbutmentParameters::getCuspHeightFacial, &AbutmentParameters::getCuspHeightLingual})
        {
            const double depth = (p.*cusp)() - p.getFossaHeight();
            if (depth > maxFossaDepth)
            {
                penalty((depth - maxFossaDepth) * fossaPenaltyFactor);
                if (!optimising)
                {
                    writeFossaHeight(p, (p.*cusp)() - maxFossaDepth);
                    logged(fossaText, &AbutmentParameters::getFossaHeight);
                }
                adjusted = true;
            }
            else
            {
                penalty(0.0);
            }
        }
        // This pass runs after the maximum depth pass and so has the last word. With cusps at 8.0
        // and 6.0, a fossa at 5.0 and a maximum of 2.0, the first pass lifts the fossa to 6.0 and
        // this one sets it to 5.95 for the lower cusp.
        for (const Getter cusp :
             {&AbutmentParameters::getCuspHeightFacial, &AbutmentParameters::getCuspHeightLingual})
        {
            const double h = (p.*cusp)();
            if (!(minFossaDepth + p.getFossaHeight() > h))
            {
                penalty(0.0);
                continue;
            }
            penalty((minFossaDepth + p.getFossaHeight() - h) * fossaPenaltyFactor);
            // The penalty is measured from minFossaDepth, but the record is written only when less
            // than 0.05 is left. Below a cusp at 5.0, a fossa at 4.9 is only scored, while one at
            // 4.98 goes down to 4.95.
            if (p.getFossaHeight() + 0.05 > h)
            {
                writeFossaHeight(p, h - 0.05);
                logged(fossaText, &AbutmentParameters::getFossaHeight);
                adjusted = true;
            }
        }
    }

    double clampPenalty = 0.0;
    if (core)
    {
        // The outline of the record as it stands, whichever rule ran before.
        core->update();
        // Height is -y here; starting at 0 means that points with a positive y do not count.
        double k = 0.0;
        for (const Point3& point : core->topContour)
            k = std::max(k, -point.y);
        const bool complete = static_cast<int>(core->topContour.size()) == core->resolution;
        // A contour with fewer or more points than the resolution gets the larger clearance of
        // 0.2.
        const double need = k + (complete ? 0.05 : 0.2);
        const double top = std::max(p.getCuspHeightFacial(), p.getCuspHeightLingual());
        // The round height is a fraction of the taller cusp, so it is multiplied by top before the
        // comparison. The test on top also protects the division below.
        if (top > 0.0 && p.getCuspRoundHeight() * top < need)
        {
            double fraction = need / top;
            // The fraction stays at or below 0.97 and the part cut off is scored tenfold. A need
            // of 5.85 under a cusp at 6.0 gives 0.975, so 0.97 is stored and the penalty is 0.05.
            if (fraction > 0.97)
            {
                clampPenalty = (fraction - 0.97) * 10.0;
                fraction = 0.97;
            }
            writeShape(p, &AbutmentParameters::setCuspRoundHeight, &AbutmentParameters::getCuspRoundHeight,
                       fraction);
            logged("PARAMETER IS ADJUSTED (CORE BLEND VIOLATION): name=_CuspRoundHeight, value=",
                   &AbutmentParameters::getCuspRoundHeight);
            adjusted = true;
        }
    }
    // Added even without a core or an excess, to keep the number of penalties fixed.
    penalty(clampPenalty);

    if (adjusted)
    {
        abutment->setAbutmentParameters(p);
        if (ToothUnitComp* unit = getToothUnitComp())
            unit->setNeedsResolve(true);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
