/*
 * Limits how far the margin and the crown may sit off centre and then lets the crown model clamp
 * its own parameters. The margin is handled first, then the crown's transform, then the
 * parameters. Each step works on a copy and writes it back when something changed, so values
 * already in range cause no update.
 */
#include "design/constraints/crown/CrownSize.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/Crown.h"
#include "services/Logger.h"

#include <memory>
#include <string>

namespace KTV
{

namespace
{

// Clamps the two centres of t into [-fl/2, fl/2] and [-md/2, md/2], the upper bound tested first,
// each only when strictly exceeded. True when a bound was applied.
bool clampCentres(TransformParameters& t, double fl, double md)
{
    // For a width of 8 the range is -4 to 4: a centre of 5 becomes 4, while exactly 4 stays and
    // does not count as a change.
    bool changed = false;
    auto clamp = [&changed](double value, double half, auto set)
    {
        if (value > half)
        {
            set(half);
            changed = true;
        }
        else if (value < -half)
        {
            set(-half);
            changed = true;
        }
    };
    clamp(t.getCenterFl(), fl / 2.0, [&t](double v) { t.setCenterFl(v); });
    clamp(t.getCenterMd(), md / 2.0, [&t](double v) { t.setCenterMd(v); });
    return changed;
}

} // namespace

CrownSize::CrownSize() : ToothPartDesign("CrownSize")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownsize");
}

CrownSize::~CrownSize() = default;

void CrownSize::solve()
{
    CrownComp* crownComp = getCrownComp();
    // A crown whose shift is not valid is left untouched, its margin included.
    if (!crownComp || !crownComp->shiftValid())
        return;
    Crown* crown = crownComp->getModel();
    if (!crown)
        return;
    // A local copy, so clamping it below reaches the model through applyParametersToModel() alone.
    CrownParameters parameters = crownComp->getAnatomicalCrownParameters();

    MarginComp* marginComp = getMarginComp();
    const TransformParameters* marginTransform = marginComp ? marginComp->getTransformParameters() : nullptr;
    if (marginComp && marginTransform)
    {
        const MarginParameters& margin = marginComp->getParams();
        TransformParameters tm = *marginTransform;
        if (clampCentres(tm, margin.getWidthFl(), margin.getWidthMd()))
        {
            logger->info(name + ": Margin Center is adjusted");
            marginComp->setUnitTransformParameters(tm);
        }
    }

    if (const TransformParameters* crownTransform = crownComp->getTransformParameters())
    {
        TransformParameters tc = *crownTransform;
        // The facial-lingual width comes from the model, the mesial-distal one from the parameters
        // as they were before clampParameters().
        if (clampCentres(tc, crown->getWidthFL(), parameters.getContactWidthMd()))
        {
            logger->info(name + ": Crown Center is adjusted");
            crownComp->setTransformParameters(tc);
        }
    }

    std::string report;
    if (crown->clampParameters(parameters, report))
    {
        crownComp->applyParametersToModel(parameters);
        logger->info(name + ": " + report);
    }
}

} // namespace KTV
