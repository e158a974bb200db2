#include "design/constraints/abutment/base/FollowCarvedSulcusValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

constexpr std::size_t kCarvedSamples = 12;
constexpr double kSlopeKnee = 1.5;

} // namespace

FollowCarvedSulcusValidator::FollowCarvedSulcusValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("FollowCarvedSulcusValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.followcarvedsulcusvalidator");
}

FollowCarvedSulcusValidator::~FollowCarvedSulcusValidator() = default;

void FollowCarvedSulcusValidator::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    MarginComp* margin = getMarginComp();
    if (!abutment || !caseComp || !margin || !margin->getMarginModel())
        return;
    const int tooth = abutment->getNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    const std::size_t index = output ? output->indexOfTooth(tooth) : static_cast<std::size_t>(-1);
    auto* outline = index == static_cast<std::size_t>(-1)
                        ? nullptr
                        : dynamic_cast<MeshSurfaceComp*>(output->getGingivalMargin(int(index)));
    PointVector contour;
    if (outline)
    {
        std::vector<Point3> world;
        outline->getPoints(world);
        for (const Point3& w : world)
        {
            Point3 local(0.0, 0.0, 0.0);
            abutment->toLocalPoint(local, w, false);
            local.y = 0.0;
            contour.append(local);
        }
    }

    Margin* model = margin->getMarginModel();
    model->update();
    std::vector<Point3> points;
    model->getMarginPoints(points, XForm());
    // At least one step, so fewer than twelve points still end the walk.
    const std::size_t step = std::max<std::size_t>(1, points.size() / kCarvedSamples);
    if ((contour.size() == 0))
        logger->debug("no gingival margin outline at tooth " + std::to_string(tooth) +
                      ": carved sulcus terms are 0");
    for (std::size_t i = 0; i < points.size(); i += step)
    {
        if ((contour.size() == 0))
        {
            addPenalty(0.0);
            continue;
        }
        Point3 p = points[i];
        p.y = 0.0;
        double delta = contour.getClosestDistance(p);
        if (delta > kSlopeKnee)
            delta = (delta - kSlopeKnee) * 2.0 + kSlopeKnee;
        addPenalty(delta);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
