/*
 * Compares the margin's height above the implant with a target curve and penalises the difference,
 * more strongly where the margin is too low. The four side heights become a closed spline over the
 * margin parameter, which solve() reads at evenly spread margin points.
 */
#include "design/constraints/abutment/margin/MarginHeightFromImplant.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace KTV
{

MarginHeightFromImplant::MarginHeightFromImplant(int mode, const OptWeightConfig* weights,
                                                 double facialHeight, double lingualHeight,
                                                 double mesialHeight, double distalHeight)
    : ToothPartDesign("MarginHeightFromImplant", mode, weights), facialHeight(facialHeight),
      lingualHeight(lingualHeight), mesialHeight(mesialHeight), distalHeight(distalHeight)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheightfromimplant");
}

MarginHeightFromImplant::~MarginHeightFromImplant() = default;

void MarginHeightFromImplant::solve()
{
    // Reset before the guards, so a missing abutment or margin leaves no old penalties.
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* margin = getMarginComp();
    Margin* model = abutment ? abutment->getMarginModel() : nullptr;
    if (!model || !margin)
        return;
    model->update();
    std::vector<Point3> points;
    model->getMarginPoints(points, XForm());
    const std::vector<double> angles = model->pointAngles;
    QuorvaneCaseComp* caseComp = getCaseComp();
    const int samples = caseComp ? caseComp->getNumValidCheckPoints() : 32;

    // Start values that remain if the chooser throws before assigning them.
    double left = mesialHeight;
    double right = distalHeight;
    try
    {
        MesialDistalChooser(mesialHeight, distalHeight).compute(abutment->getNumber(), left, right);
    }
    catch (const std::invalid_argument& e)
    {
        logger->warn(e.what());
    }
    const MarginParameters& record = margin->getParams();
    CubicSpline target({-1.0, -record.getLeftPapilla().getLoc(), 0.0, record.getRightPapilla().getLoc(), 1.0},
                       {lingualHeight, left, facialHeight, right, lingualHeight}, 1);
    target.computeCoefficients();

    // Only points that also have an angle can be compared with the target.
    const std::size_t n = std::min(points.size(), angles.size());
    for (int k = 0; k < samples && n > 0; ++k)
    {
        // Spreads the samples over the contour and stays below n: with n = 100 and 32 samples, k =
        // 1 takes point 3 and k = 31 takes point 96.
        const auto i = static_cast<std::size_t>(std::floor(double(k) * double(n) / double(samples)));
        const double f = margin->computeHeightFromImplant(points[i]) - target.getValue(angles[i]);
        // Too low costs half as much again: f = 0.4 adds 0.4, f = -0.4 adds 0.6.
        addPenalty(f >= 0.0 ? f : -1.5 * f);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
