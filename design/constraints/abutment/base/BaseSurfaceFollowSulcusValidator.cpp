#include "design/constraints/abutment/base/BaseSurfaceFollowSulcusValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/SulcusBand.h"
#include "design/models/BaseSurface.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

BaseSurfaceFollowSulcusValidator::BaseSurfaceFollowSulcusValidator(int mode, const OptWeightConfig* weights,
                                                                   double lowerBound, double upperBound)
    : MarginSoftTissue("BaseSurfaceFollowSulcusValidator", mode, weights), lowerBound(lowerBound),
      upperBound(upperBound)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.basesurfacefollowsulcusvalidator");
    if (weights)
        gravityOnMiddlePoint =
            weights->getParam("BaseSurfaceFollowSulcusValidator", "GravityOnMiddlePoint", 0.5);
}

BaseSurfaceFollowSulcusValidator::~BaseSurfaceFollowSulcusValidator() = default;

namespace
{

// The sulcus along the radial direction of a base-surface point: the signed distance of the hit
// (negative behind the point), false without a hit on the outer side of the axis.
bool sulcusOffset(const Octree& sulcus, const Transformer& toCase, const Point3& g, double& offset)
{
    const Point3 w = transformPoint(toCase.m, g);
    const Point3 a = transformPoint(toCase.m, Point3(0.0, g.y, 0.0));
    Vector3 d(a, w);
    const double length = d.length();
    if (!(length > 0.0))
        return false;
    d = Vector3(d.x / length, d.y / length, d.z / length);
    Point3 hit;
    double distance = 0.0;
    int triangle = -1;
    bool behind = false;
    if (!sulcus.intersectRay(w, d, hit, distance, triangle, true, behind, false, FLT_MAX))
        return false; // no intersection found in either direction
    if (!(Vector3(a, hit).dot(d) > 0.0))
        return false; // no intersection found along the sampling direction
    offset = behind ? -distance : distance;
    return true;
}

} // namespace

void BaseSurfaceFollowSulcusValidator::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!abutment || !caseComp)
        return;
    Dfd2OutputComp* output = caseComp->getDfd2Output(abutment->getNumber());
    if (!output)
        return;
    const std::size_t index = output->indexOfTooth(abutment->getNumber());
    auto* surface = index < output->getTeeth().size()
                        ? dynamic_cast<MeshSurfaceComp*>(output->getSulcusExtension(static_cast<int>(index)))
                        : nullptr;
    const Octree* sulcus = surface ? surface->getSurfaceOctree() : nullptr;
    BaseSurface* base = abutment->getBaseSurface();
    if (!sulcus || !base)
        return;

    PointMatrix grid;
    base->getSurfacePointMatrix(grid);
    const double W = base->leadIn.leadInHeight;
    const int s0 = std::max(0, base->getSulcusStartColumn());
    Transformer poi;
    if (const TransformParameters* t = abutment->getTransformParameters())
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), poi);
    Transformer unitFrame;
    if (auto* unit = dynamic_cast<ToothUnitComp*>(abutment->getParent()))
        unit->getTransform().toTransformer(unitFrame);
    Transformer toCase;
    toCase.multiply(unitFrame, poi);
    auto height = [&poi](const Point3& g) { return -transformPoint(poi.m, g).y; };

    struct Sample
    {
        Point3 g;
        double t;
    };
    std::vector<detail::SulcusBand> profiles;
    std::vector<Sample> samples;
    const int rows = static_cast<int>(grid.rows());
    const int cols = static_cast<int>(grid.cols());
    for (int r = 0; r < rows; r += 2)
    {
        const Point3 top = grid.getPoint(static_cast<unsigned>(r), static_cast<unsigned>(cols - 1));
        const double G = height(top);
        double o = 0.0;
        profiles.push_back(sulcusOffset(*sulcus, toCase, top, o)
                               ? detail::sulcusBand(o, lowerBound, upperBound)
                               : detail::SulcusBand());
        for (int j = s0; j < cols - 1; j += 2)
        {
            const Point3 g = grid.getPoint(static_cast<unsigned>(r), static_cast<unsigned>(j));
            samples.push_back({g, detail::relativeHeight(height(g), W, G, gravityOnMiddlePoint)});
        }
    }
    const std::size_t perProfile = profiles.empty() ? 0 : samples.size() / profiles.size();
    const double tol = (upperBound - lowerBound) * 0.1;
    for (std::size_t k = 0; k < samples.size(); ++k)
    {
        const detail::SulcusBand& band = profiles[std::min(k / perProfile, profiles.size() - 1)];
        double M = 0.0;
        const double S = sulcusOffset(*sulcus, toCase, samples[k].g, M)
                             ? detail::bandDeviation(M, samples[k].t, band)
                             : 5.0 * std::fabs(samples[k].g.y);
        addPenalty(detail::bandPenalty(S, tol));
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
