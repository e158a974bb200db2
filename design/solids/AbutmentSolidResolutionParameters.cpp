/*
 * Compares two sets of resolution settings field by field, exactly for flags and counts and with a
 * small tolerance for doubles.
 */
#include "design/solids/AbutmentSolidResolutionParameters.h"

#include <cmath>

namespace KTV
{

namespace
{
bool near(double a, double b)
{
    // The tolerance is absolute: 0.95 and 0.9500005 match, 0.95 and 0.95001 do not. A NaN matches
    // nothing, itself included.
    return std::fabs(a - b) <= 1e-6;
}
} // namespace

bool AbutmentSolidResolutionParameters::operator==(const AbutmentSolidResolutionParameters& o) const
{
    // A field added to the class must be added here too, or sets differing in it alone compare
    // equal.
    return cutEnabled == o.cutEnabled && near(toolRadius, o.toolRadius) && ToolCut == o.ToolCut &&
           TopCut == o.TopCut && near(TopCutWidth, o.TopCutWidth) && near(TopCutHeight, o.TopCutHeight) &&
           CombineCuts == o.CombineCuts && OcclusalBlend == o.OcclusalBlend &&
           near(OcclusalBlendRadius, o.OcclusalBlendRadius) &&
           near(OcclusalSmoothBlendRadius, o.OcclusalSmoothBlendRadius) &&
           near(crossingTolerance, o.crossingTolerance) && NumMarginPoints == o.NumMarginPoints &&
           NumCoreProfilePoints == o.NumCoreProfilePoints && spareFlag == o.spareFlag &&
           NumBaseProfilePoints == o.NumBaseProfilePoints &&
           near(OcclusalTraingleSize, o.OcclusalTraingleSize) && counterboreFairing == o.counterboreFairing &&
           topEdgeInsertion == o.topEdgeInsertion && blendRowCount == o.blendRowCount &&
           wallRowCount == o.wallRowCount && near(topCutRadiusFactor, o.topCutRadiusFactor) &&
           near(AngleViolationBuffer, o.AngleViolationBuffer);
}

} // namespace KTV
