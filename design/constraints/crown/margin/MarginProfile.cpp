/*
 * Separates the facial segment, the lingual segment and the two papillae along the margin by
 * moving the papillae outwards and narrowing the lingual segment. solve runs solveProfile on a
 * copy of the margin's record and stores it only on success and only if it differs. solveProfile
 * repeats four pairwise corrections until the spacing check passes, a limit is crossed or the
 * passes run out.
 */
#include "design/constraints/crown/margin/MarginProfile.h"

#include "components/teeth/MarginComp.h"
#include "data/records/MarginParameters.h"
#include "design/models/Margin.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

const double kTolerance = 1e-6;
const double kMinLingualWidth = 0.05;
const double kMaxPapillaLoc = 0.95;
// A pass may change nothing while the record still fails (a stored minimum width above the
// working width): the solve gives up after this many passes.
const int kMaxPasses = 100;

} // namespace

MarginProfile::MarginProfile() : ToothPartDesign("MarginProfile")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginprofile");
}

MarginProfile::~MarginProfile() = default;

void MarginProfile::solve()
{
    MarginComp* margin = getMarginComp();
    if (!margin || !margin->getParams().isModified())
        return;
    // A copy, so the partial corrections of a failed solve never reach the margin.
    MarginParameters p = margin->getParams();
    if (!solveProfile(p))
    {
        logger->info("MARGIN PROFILE CANNOT BE SOLVED!");
        return;
    }
    if (p != margin->getParams())
    {
        margin->setMarginParameters(p);
        logger->info("MARGIN PROFILE WAS SOLVED AND PAPILLA PARAMETERS WERE ADJUSTED!");
    }
}

// Positions run from -1 to 1, with the lingual segment centred on both ends, the facial one on I,
// the left papilla on -F and the right one on M.
bool MarginProfile::solveProfile(MarginParameters& record)
{
    const double a = Config::getDouble("Constants", "MinimumPapillaDistanceModelCoef");
    const double b = Config::getDouble("Constants", "MaximumAllowedPapillaDistance");
    const auto gap = [a, b](double h1, double h2) { return landmarkGap(a, b, std::fabs(h1 - h2)); };
    const double gLL = gap(record.getHeightLingual(), record.getHeightLeft());
    const double gFL = gap(record.getHeightFacial(), record.getHeightLeft());
    const double gFR = gap(record.getHeightFacial(), record.getHeightRight());
    const double gLR = gap(record.getHeightLingual(), record.getHeightRight());
    if (checkMarginLandmarkSpacing(record, a, b))
        return true;

    PapillaParameters& left = record.getLeftPapilla();
    PapillaParameters& right = record.getRightPapilla();
    double E = record.getWidthLingual();
    double F = left.getLoc();
    double M = right.getLoc();
    const double D = left.getWidth() / 2.0;
    const double H = record.getWidthFacial() / 2.0;
    const double I = record.getLocFacial();
    const double L = right.getWidth() / 2.0;
    const auto storeLingualWidth = [&record, &E]
    {
        // The stored width stops at the record's minimum while the working E may go on shrinking.
        if (E != record.getWidthLingual())
            record.setWidthLingual(std::max(E, record.getMinMarginWidth()));
    };
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        const double G = E / 2.0 - 1.0 + gLL;
        if (G > kTolerance - (D + F))
        {
            // The overlap is taken off the full width, but the edge moves by only half of that, so
            // later passes close the rest: E 0.6, gap 0.1, D 0.05 and F 0.7 overlap by 0.15, E
            // becomes 0.45 and 0.075 remains.
            E -= G + F + D;
            if (E < kMinLingualWidth)
                return false;
            storeLingualWidth();
        }
        if (D - F + gFL > I - H + kTolerance)
        {
            // Moving the papilla outwards can bring it too close to the lingual segment again,
            // which the first step of the next pass corrects.
            F += (D - F + gFL) - (I - H);
            if (F > kMaxPapillaLoc)
                return false;
            if (F != left.getLoc())
                left.setLoc(F);
        }
        if (gFR + I + H > M - L + kTolerance)
        {
            M += (gFR + I + H) - (M - L);
            if (M > kMaxPapillaLoc)
                return false;
            if (M != right.getLoc())
                right.setLoc(M);
        }
        // Comes after the right papilla's move, so it uses the new M.
        if (L + M + gLR > 1.0 - E / 2.0 + kTolerance)
        {
            E -= (L + M + gLR) - (1.0 - E / 2.0);
            if (E < kMinLingualWidth)
                return false;
            storeLingualWidth();
        }
        if (checkMarginLandmarkSpacing(record, a, b))
            return true;
    }
    return false;
}

} // namespace KTV
