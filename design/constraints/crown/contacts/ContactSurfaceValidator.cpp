/*
 * Penalises the distance between points on a crown's facial, lingual and occlusal sides and the
 * matching contact surfaces of the case output. solve() has two routes: posterior anatomical
 * crowns backed by an LSMCrown are scored from named vertex regions with simple weights, the rest
 * from regions or a sampled grid with weights by side and tooth type. In both, twoWay() casts a
 * ray from a sample in world coordinates. The second route tries further surfaces when the first
 * is missed. Penalties are reset at the start of solve().
 */
#include "design/constraints/crown/contacts/ContactSurfaceValidator.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "design/crowninit/CrownSurfaceSampler.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

const double kFar = std::numeric_limits<float>::max();

// Sides in measuring order: name, side kind (the sampler's grid: 0 occlusal, 1 facial, 2 lingual).
struct SideInfo
{
    // Serves as log text and also as the key into the LSMCrown's regions, so renaming an entry
    // breaks the lookup in regionSamples().
    const char* name;
    int kind;
};
const SideInfo kSides[3] = {{"facial", 1}, {"lingual", 2}, {"occlusal", 0}};

MeshSurfaceComp* primarySurface(Dfd2OutputComp* output, int kind)
{
    if (!output)
        return nullptr;
    // Kind 0 takes the last branch, so occlusal samples are measured against the combined surface.
    return kind == 1   ? output->getFacialSurface()
           : kind == 2 ? output->getLingualSurface()
                       : output->getCombinedSurface();
}

bool hasValidOctree(const MeshSurfaceComp* surface)
{
    const Octree* octree = surface ? surface->getSurfaceOctree() : nullptr;
    return octree && octree->isValid();
}

// Result of one ray. Check found before reading behind or distance.
struct Hit
{
    bool found = false;
    bool behind = false;
    double distance = 0.0;
};

// Two-way ray on the surface's octree; no hit without a valid octree.
Hit twoWay(const MeshSurfaceComp* surface, const Point3& start, const Vector3& direction)
{
    Hit h;
    if (!hasValidOctree(surface))
        return h;
    Point3 point;
    int triangle = -1;
    h.found = surface->getSurfaceOctree()->intersectRay(start, direction, point, h.distance, triangle, true,
                                                        h.behind, false, kFar);
    return h;
}

} // namespace

ContactSurfaceValidator::ContactSurfaceValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ContactSurfaceValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.contactsurfacevalidator");
}

ContactSurfaceValidator::~ContactSurfaceValidator() = default;

void ContactSurfaceValidator::solve()
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    // Comes before the model check, so a crown without a model does not keep penalties from an
    // earlier run.
    resetPenalties();
    if (!model)
        return;
    const int n = crown->getNumber();
    QuorvaneCaseComp* caseComp = getCaseComp();
    Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(n - 200) : nullptr;
    // Output of another type is handled as if there were none: the first route then returns at
    // once, and the second finds no surfaces to measure.
    if (output && output->getOutputType() != 1)
        output = nullptr;

    // The directions are built from pairs of transformed points, so the translation in the crown's
    // transform cancels out and its rotation remains.
    const Point3 o = crown->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    Vector3 dirY(o, crown->localToWorldPoint(Point3(0.0, -1.0, 0.0), false));
    dirY.normalize();
    Vector3 dirZ(o, crown->localToWorldPoint(Point3(0.0, 0.0, -1.0), false));
    dirZ.normalize();
    auto* statistical = dynamic_cast<LSMCrown*>(model);
    const bool anatomical = crown->isAnatomical();
    // Dereferences statistical, so callers must have checked it for null. The points stay in crown
    // coordinates, because the fallback penalty further down needs the crown's own y; callers
    // transform them for the ray.
    auto regionSamples = [&](const char* name)
    {
        std::vector<Point3> out;
        const std::vector<Point3>& vertices = statistical->getCurrentVertices();
        for (std::uint32_t index : statistical->getRegions().at(name))
            out.push_back(vertices.at(index));
        return out;
    };
    auto invalidText = [this](const char* name)
    {
        logger->debug(std::string("ContactSurfaceValidator::solve: ") + name +
                      " contact surface exists but has invalid octree.");
    };

    if (anatomical && statistical && crown->isPosterior())
    {
        if (!output)
            return;
        for (const SideInfo& side : kSides)
        {
            MeshSurfaceComp* surface = primarySurface(output, side.kind);
            if (surface && !hasValidOctree(surface))
            {
                invalidText(side.name);
                continue;
            }
            // Lingual reverses the facial direction. The sign matters, because a hit behind costs
            // double on this route.
            const Vector3 direction = side.kind == 0   ? dirY
                                      : side.kind == 1 ? dirZ
                                                       : Vector3(-dirZ.x, -dirZ.y, -dirZ.z);
            const std::vector<Point3> samples = regionSamples(side.name);
            for (std::size_t j = 0; j < samples.size(); ++j)
            {
                if (!surface)
                {
                    // A missing surface still makes one call per sample, with 0, while a surface
                    // with an invalid octree is skipped without any call.
                    addPenalty(0.0);
                    continue;
                }
                const Hit h = twoWay(surface, crown->localToWorldPoint(samples[j], false), direction);
                if (!h.found)
                {
                    // A miss costs as much as a hit ahead at distance 1.
                    addPenalty(1.0);
                    continue;
                }
                logger->debug("Dist at sample [" + std::to_string(j) + "]: " + toString(h.distance));
                // A reported distance of 0.3 counts 0.3 when ahead and 0.6 when behind.
                addPenalty(h.behind ? 2.0 * h.distance : h.distance);
            }
        }
        logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
        return;
    }

    CrownSurfaceSampler sampler(model, 0);
    const bool posterior = crown->isPosterior();
    const bool canine = crown->isCanine();
    const bool anterior = crown->isAnterior();
    const std::string prefix = "^^^^^^ [" + std::to_string(n) + "] ";
    for (const SideInfo& side : kSides)
    {
        double sum = 0.0;
        MeshSurfaceComp* surface = primarySurface(output, side.kind);
        if (!surface)
        {
            logger->debug(prefix + side.name + " Contact Dist : " + toString(sum));
            continue;
        }
        if (!hasValidOctree(surface))
        {
            invalidText(side.name);
            continue;
        }
        // Facial and lingual share dirZ here, so for lingual samples ahead and behind are swapped
        // compared with the route above. The extra lingual factor further down depends on this
        // sense.
        const Vector3 direction = side.kind == 0 ? dirY : dirZ;
        std::vector<Point3> samples;
        // Stays 1 for region samples, which have no column order.
        int cols = 1;
        if (anatomical && statistical)
            samples = regionSamples(side.name);
        else
        {
            PointMatrix points;
            PointMatrix normals;
            sampler.sample(side.kind, points, normals);
            cols = static_cast<int>(points.cols());
            // Filled row by row, so j % cols later gives the column of sample j.
            for (unsigned r = 0; r < points.rows(); ++r)
                for (unsigned c = 0; c < points.cols(); ++c)
                    samples.push_back(points.getPoint(r, c));
        }
        const bool frontCanine = !posterior && canine;
        double w = 0.0;
        double step = 1.0;
        double f0 = 0.0;
        if (side.kind == 0)
            f0 = frontCanine ? 2.0 : 1.5;
        else
        {
            w = side.kind == 1 ? (frontCanine ? 4.0 : 2.0) : (frontCanine ? 0.5 : 2.0);
            // From w at the first column down to 0.2 at the last.
            step = anatomical ? 1.0 : cols > 1 ? (w - 0.2) / (cols - 1) : 0.0;
        }
        // Null for the occlusal side, and also when the output has no such surface; twoWay()
        // reports null as a miss.
        MeshSurfaceComp* extended = side.kind == 1 ? (output ? output->getFacialExtendedSurface() : nullptr)
                                    : side.kind == 2
                                        ? (output ? output->getLingualExtendedSurface() : nullptr)
                                        : nullptr;
        for (std::size_t j = 0; j < samples.size(); ++j)
        {
            double f = side.kind == 0 ? f0 : w;
            // Read in crown coordinates, before the transform. A sample at y = -3 costs 3 when no
            // surface is hit.
            const double fallback = -samples[j].y;
            const Point3 start = crown->localToWorldPoint(samples[j], false);
            double penalty = 0.0;
            // Surfaces are tried in order until one is hit: the primary one, then the extended one
            // for facial and lingual, then the occlusal one for the lingual side of a canine. The
            // fallback applies when all of them miss.
            Hit h = twoWay(surface, start, direction);
            if (h.found)
            {
                logger->debug("Dist at sample [" + std::to_string(j) + "]: " + toString(h.distance));
                penalty = std::fabs(h.distance) * f;
                // Lingual hits ahead on anterior teeth weigh more. At distance 0.2 a non-canine
                // gives 0.2 * 2 * 10 = 4, a non-posterior canine 0.2 * 0.5 * 4 = 0.4. An
                // anatomical crown keeps the plain weight.
                if (anterior && side.kind == 2 && !h.behind)
                    penalty *= anatomical ? 1.0 : canine ? 4.0 : 10.0;
            }
            else
            {
                if (side.kind != 0)
                {
                    // Hits on the extended surface use the weight that falls from column to
                    // column, whereas a primary hit uses w for all columns. Anatomical crowns take
                    // the mean of both ends instead: w = 2 gives 1.1.
                    f = anatomical
                            ? (0.2 + w) * 0.5
                            : (cols - 1 - static_cast<int>(j % static_cast<std::size_t>(cols))) * step + 0.2;
                    h = twoWay(extended, start, direction);
                    if (h.found)
                        penalty = std::fabs(h.distance) * f;
                }
                if (!h.found && canine && side.kind == 2 && output && output->getOcclusalSurface())
                {
                    // f still holds the weight set for the extended surface, so a hit here is
                    // scored by the same scale.
                    h = twoWay(output->getOcclusalSurface(), start, direction);
                    if (h.found)
                    {
                        logger->debug("Dist at sample [" + std::to_string(j) + "]: " + toString(h.distance));
                        penalty = std::fabs(h.distance) * f;
                    }
                }
                if (!h.found)
                {
                    logger->debug("WARNING: INTERSECTION WITH CONTACT SURFACE NOT FOUND...");
                    penalty = fallback;
                }
            }
            addPenalty(penalty);
            sum += penalty;
        }
        logger->debug(prefix + side.name + " Contact Dist : " + toString(sum));
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
