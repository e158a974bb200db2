/*
 * Tests whether the crown's outer surface stays within the radius and height of its blank. solve()
 * fits the blank, picks the crown surface, moves every fifth vertex into the part frame and
 * measures its distance from the blank centre and its depth along -y. Mode 0 stops at the first
 * violation and reports it. Other modes add nine penalties, one for each of eight angular sectors
 * and one for height, and the early exits for a missing surface add nine zeros to match.
 */
#include "design/constraints/crown/CementedCrownBlankValidator.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/RuleTree.h"
#include "design/constraints/WorkerDeferral.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

const double kValidationTolerance = 0.05;
// Wider than the validation tolerance, so penalties start before a crown would fail validation.
const double kOptimisationTolerance = 0.1;
const int kSectors = 8;
const std::size_t kStride = 5;

} // namespace

CementedCrownBlankValidator::CementedCrownBlankValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CementedCrownBlankValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.srcblankvalidator");
    // Writes to the temporary crown's flag go through runOnCallingThread() in solve(), so they are
    // not made directly from a worker.
    parallelSafe = true;
}

CementedCrownBlankValidator::CementedCrownBlankValidator() : ToothPartDesign("CementedCrownBlankValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.srcblankvalidator");
}

CementedCrownBlankValidator::~CementedCrownBlankValidator() = default;

void CementedCrownBlankValidator::loadSettings()
{
    // The configuration is read once per object; later changes to it are not picked up by this
    // instance.
    if (settingsLoaded)
        return;
    blankDiameter = Config::getDouble("CementedCrown", "BlankDiameter");
    blankHeight = Config::getDouble("CementedCrown", "BlankHeight");
    settingsLoaded = true;
}

void CementedCrownBlankValidator::solve()
{
    loadSettings();
    resetPenalties();
    auto* crown = dynamic_cast<CementedCrownComp*>(component);
    if (!crown)
        return;
    auto* temporary = dynamic_cast<TempCrownComp*>(crown);
    // Clears the flag left by an earlier run, since report() only ever raises it.
    if (temporary)
        runOnCallingThread([temporary] { temporary->setExceedsBlank(false); });

    const bool optimisation = mode != 0;
    // Fallback position for a report made before any vertex has been looked at, as in the fit
    // radius check below.
    Point3 at(0.0, -8.0, 0.0);
    // A temporary crown only raises its flag, and reports while it is still valid; a cement-retained
    // crown turns invalid and reports.
    auto report = [&](bool width)
    {
        const std::string kind = temporary ? "temp crown" : "cemented crown";
        const std::string text = kind + (width ? " exceeds blank width" : " exceeds blank height");
        const std::string action = width ? "make crown narrower" : "make crown shorter";
        if (temporary)
        {
            runOnCallingThread([temporary] { temporary->setExceedsBlank(true); });
            if (temporary->shiftValid())
                reportViolation(at, text, action);
            return;
        }
        crown->setShiftActive(false);
        reportViolation(at, text, action);
    };

    crown->fitBlank();
    Point3 centre = crown->getBlankCenter();
    const double heightLimit = crown->getBlankHeight() + crown->getBlankBottom();
    const double radius = blankDiameter * 0.5;
    if (!optimisation && crown->getBlankFitRadius() > radius - kValidationTolerance)
    {
        report(true);
        return;
    }

    CementedCrownSolid* solid = crown->getSolid();
    LSMCrown* model = nullptr;
    // Out of occlusion, the surface comes from the crown of the tooth unit instead of the solid's
    // own crown. The solid is still needed below for the part transform.
    if (crown->isOutOfOcclusion())
    {
        ToothUnitComp* unit = detail::toothUnitOf(crown);
        CrownComp* unitCrown = unit ? unit->getCrown() : nullptr;
        model = unitCrown ? dynamic_cast<LSMCrown*>(unitCrown->getModel()) : nullptr;
        if (!model)
        {
            logger->debug(name + " - no statistical unit crown for the temporary crown out of occlusion");
            if (optimisation)
                addPenalties(std::vector<double>(kSectors + 1, 0.0));
            return;
        }
    }
    else if (solid)
    {
        solid->update();
        model = solid->crown;
    }
    if (!model || !solid)
    {
        logger->debug(name + " - no crown surface to fit into the blank");
        if (optimisation)
            addPenalties(std::vector<double>(kSectors + 1, 0.0));
        return;
    }
    model->update();
    const std::vector<Point3> points = model->getCurrentVertices();

    double sectors[kSectors] = {};
    Transformer toPart;
    solid->computePartTransform(toPart);
    // The transform leads from the part frame to the crown's coordinates, so it is inverted to
    // bring vertices back.
    toPart.invert();
    double deepest = -100.0;
    // Together with the zero y in flat, this makes the distance purely horizontal.
    centre.y = 0.0;
    const double sectorAngle = 2.0 * M_PI / kSectors;
    for (std::size_t i = 0; i < points.size(); i += kStride)
    {
        const Point3 p = transformPoint(toPart.m, points[i]);
        // Tracks the lowest vertex, so a height violation is reported at the point that causes it.
        if (-p.y > deepest)
        {
            deepest = -p.y;
            at = p;
        }
        const Point3 flat(p.x, 0.0, p.z);
        const double d = flat.distance(centre);
        if (optimisation)
        {
            if (d > radius - kOptimisationTolerance)
            {
                // atan2 gives -pi to pi, shifted here to 0 to 2 pi. For p.x = 0 and p.z = -1 the
                // angle becomes 1.5 pi, which is sector 6. The min() keeps an angle that rounds up
                // to 2 pi in sector 7.
                double angle = std::atan2(p.z, p.x);
                if (angle < 0.0)
                    angle += 2.0 * M_PI;
                const int k = std::min(static_cast<int>(std::floor(angle / sectorAngle)), kSectors - 1);
                // Each sector keeps its worst vertex only. With a radius of 6.5, a distance of 6.6
                // gives 0.2.
                sectors[k] = std::max(sectors[k], d - radius + kOptimisationTolerance);
            }
        }
        else if (d > radius - kValidationTolerance)
        {
            at = p;
            report(true);
            return;
        }
    }
    if (optimisation)
    {
        for (double s : sectors)
            addPenalty(s);
        // Zero until the lowest vertex comes within 0.1 of the limit; a limit of 16.5 and a depth
        // of 16.6 give 0.2.
        addPenalty(deepest > heightLimit - kOptimisationTolerance
                       ? deepest - heightLimit + kOptimisationTolerance
                       : 0.0);
    }
    else if (deepest > heightLimit - kValidationTolerance)
    {
        report(false);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CementedCrownBlankValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
