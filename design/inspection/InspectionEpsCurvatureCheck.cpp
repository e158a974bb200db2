// The emergence profile curvature check (item 28) of the inspection tool component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/records/Preference.h"
#include "design/models/BaseSurface.h"

#include <cmath>

namespace KTV
{

double detail::epsCurvatureValue(double lo, double hi, double ideal, double concave, double convex)
{
    if (lo == -9999.0)
        return hi != 9999.0 ? convex : ideal;
    if (hi == 9999.0)
        return -concave;
    const double mid = (lo + hi) / 2.0;
    if (std::fabs(-concave - mid) > std::fabs(convex - mid))
        return -concave;
    return convex >= 0.001 ? convex : -concave;
}

void InspectionToolComp::inspectEpsCurvature(AbutmentComp* abutment)
{
    constexpr int kItem = 28;
    constexpr int kAnatomicalSupportTissue = 4;
    const int shape = abutment->getEpsShapeName();
    Preference preference;
    abutment->getPreference(preference);
    const bool supportTissue = preference.getMarginWidthOption() == kAnatomicalSupportTissue;

    double lo = 0.0, hi = 0.0, ideal = -9999.0;
    if (supportTissue)
    {
        lo = -1.5;
        hi = -0.3;
    }
    else if (shape == 0)
    {
        lo = -0.1;
        hi = 0.1;
    }
    else if (shape == 1)
    {
        lo = -1.3;
        hi = abutment->hasKeepOut() ? 0.2 : 1e-06;
    }
    else if (shape == 2 || shape == 3)
    {
        lo = -3.0;
        hi = 3.0;
    }
    else
        // Only here do the criterion's tolerances stand, so only here is it looked up: a catalogue
        // without the item's rows fails only the run that reads them.
        m_criteria->getCriterion(kItem, abutment->getToothNumber(), 0.0, 0, lo, hi, ideal, "Default");

    // The bend of the emergence profiles themselves (1/mm): the curvature of their own curves
    // between the lead-in and the margin, taken from the curves, not from samples of them, so the
    // corners where straight pieces meet count for nothing; negative concave, positive convex.
    double concave = 0.0, convex = 0.0;
    if (BaseSurface* base = abutment->getBaseSurface())
        base->updateAndGetCurvatureExtremes(concave, convex);
    m_result.setValue(kItem, detail::epsCurvatureValue(lo, hi, ideal, concave, convex));
    m_result.setLimits(kItem, -9999.0, lo, hi);
}

} // namespace KTV
