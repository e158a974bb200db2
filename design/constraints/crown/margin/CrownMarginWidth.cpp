/*
 * Compares a posterior crown and the crown numbered one higher with their margins, and shifts one
 * edge of each crown by a shared amount when both overhangs exceed 0.5. The checks in solve come
 * first, then both overhangs are measured on the unmoved crowns, the configured method turns them
 * into one shift, and moveWidth applies it to the neighbour and then to this crown.
 */
#include "design/constraints/crown/margin/CrownMarginWidth.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>
#include <string>

namespace KTV
{

namespace
{

std::string widthMethod()
{
    try
    {
        return Config::getString("OptimizationConstants", "MethodToAdjustCrownWidthAgainstMargin");
    }
    catch (const ConfigItemNotFound&)
    {
        // A missing entry reads as "none", on which solve returns, so the rule is off unless it is
        // configured.
        return "none";
    }
}

// Moves the crown's contact width by delta, the cusp width keeping its ratio, and its centre by
// half of v; the crown takes both records back.
void moveWidth(CrownComp& crown, double delta, double v)
{
    CrownParameters c = crown.getAnatomicalCrownParameters();
    // Both old widths are read before either is set, because the ratio needs them: contact 10 and
    // cusp 6 with delta 1 give 11 and 6.6.
    const double w0 = c.getCuspWidthMd();
    const double c0 = c.getContactWidthMd();
    c.setContactWidthMd(c0 + delta);
    c.setCuspWidthMd(w0 / c0 * (c0 + delta));
    crown.applyParametersToModel(c);
    TransformParameters t = *crown.getTransformParameters();
    t.setCenterMd(t.getCenterMd() + v * 0.5);
    crown.setTransformParameters(t);
}

} // namespace

CrownMarginWidth::CrownMarginWidth() : ToothPartDesign("CrownMarginWidth")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownmarginwidth");
}

CrownMarginWidth::~CrownMarginWidth() = default;

void CrownMarginWidth::solve()
{
    CrownComp* a = getCrownComp();
    MarginComp* ma = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!a || !ma || !caseComp || !a->getTransformParameters() || !ma->getTransformParameters())
        return;
    // The cast gives null for a component of another type, which the checks below turn into an
    // early return.
    auto* b = dynamic_cast<CrownComp*>(caseComp->findByNumber(a->getNumber() + 1));
    auto* mb = dynamic_cast<MarginComp*>(caseComp->findByNumber(ma->getNumber() + 1));
    if (!b || !b->isPosterior() || !a->isPosterior())
        return;
    if (!mb || !b->getTransformParameters() || !mb->getTransformParameters())
        return;
    const std::string method = widthMethod();
    if (method == "none" || a->hasRestorationFeature())
        return;

    const CrownParameters& ca = a->getAnatomicalCrownParameters();
    const CrownParameters& cb = b->getAnatomicalCrownParameters();
    const TransformParameters& ta = *a->getTransformParameters();
    const TransformParameters& tb = *b->getTransformParameters();
    const TransformParameters& tma = *ma->getTransformParameters();
    const TransformParameters& tmb = *mb->getTransformParameters();
    // The next margin beyond its crown on the positive side, this crown beyond its margin on the
    // negative side.
    const double f = (mb->getParams().getWidthMd() * 0.5 + tmb.getCenterMd()) -
                     (cb.getContactWidthMd() * 0.5 + tb.getCenterMd());
    const double g = (ca.getContactWidthMd() * 0.5 - ta.getCenterMd()) -
                     (ma->getParams().getWidthMd() * 0.5 - tma.getCenterMd());
    // Written as a negated test, so an overhang of exactly 0.5 or a NaN also ends the solve.
    if (!(f > 0.5 && g > 0.5))
        return;
    double v = 0.0;
    if (method == "min")
        v = f <= g ? f : g;
    else if (method == "center")
    {
        // The mean of both overhangs, capped at g: f 0.6 and g 1.0 give 0.8, while f 1.0 and g 0.6
        // have the same mean but give 0.6.
        const double m = (g - f) * 0.5 + f;
        v = m <= g ? m : g;
    }
    else
    {
        logger->warn(name + ": Unknown method detected.");
        return;
    }
    if (!(v > 0.0))
        return;
    logger->info(name + ": Neighboring crown is off-centered compared to its margin.");
    logger->info(name + ":   Adjusted crown widths of this and neighboring crown by " + toString(v));
    // With v 0.8 the neighbour widens by 0.8 and its centre moves 0.4, so its positive edge
    // advances 0.8 and its negative edge stays. This crown narrows by 0.8 with the same centre
    // move, so its negative edge advances 0.8 and its positive edge stays.
    moveWidth(*b, v, v);
    moveWidth(*a, -v, v);
}

bool CrownMarginWidth::needsSolve()
{
    // Asks for a solve unconditionally; the early returns in solve decide whether anything moves.
    return true;
}

} // namespace KTV
