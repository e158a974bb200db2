/*
 * Brings a crown into contact with the opposing teeth by casting rays from sample points on its
 * biting surface against the opposing mesh's octree. Upper front crowns other than canines are
 * tilted in up to five steps, and the rest are raised or lowered once. An overlap is dealt with
 * first, by its deepest ray; a gap is looked for just when no overlap was found, by its shortest
 * ray. Samples stay in crown coordinates and are mapped to world coordinates again after each
 * change of the transform. solve() runs the fit on request, and fitToOpposingTeeth() can also be
 * called directly.
 */
#include "design/constraints/crown/contacts/OcclusionOpposingTeeth.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/TransformParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

const double kFar = std::numeric_limits<float>::max();

// Crown-frame sample points: the statistical crown's regions, else a 50 x 50 grid over the whole
// first (anterior) or second (posterior) surface.
std::vector<Point3> occlusalSamples(CrownComp& crown, Crown& model)
{
    // Stays empty when the model lacks the needed surface; castAll then finds no hit, and the fit
    // leaves tilt and height alone.
    std::vector<Point3> out;
    if (auto* statistical = dynamic_cast<LSMCrown*>(&model))
    {
        const std::vector<Point3>& vertices = statistical->getCurrentVertices();
        std::vector<const char*> regions{"occlusal"};
        if (crown.isAnterior() && crown.isUpper())
            regions.push_back("lingual");
        for (const char* region : regions)
            for (std::uint32_t index : statistical->getRegions().at(region))
                out.push_back(vertices.at(index));
        return out;
    }
    const std::vector<NurbsSurf> surfaces = model.getSurfaces();
    const std::size_t which = crown.isAnterior() ? 0 : 1;
    if (surfaces.size() <= which)
        return out;
    PointMatrix grid;
    surfaces[which].sampleGrid(50, 50, grid);
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            out.push_back(grid.getPoint(r, c));
    return out;
}

// The sample index is kept beside the hit because the tilt step needs the point where the winning
// ray began.
struct RayHit
{
    bool found = false;
    double distance = 0.0;
    std::size_t sample = 0;
    Point3 point;
};

// Forward rays from every sample; the farthest hit with farthest, else the nearest.
RayHit castAll(const Octree& octree, const std::vector<Point3>& samples, const Vector3& direction,
               bool farthest)
{
    // The farthest flag decides between samples and is not passed to intersectRay, so a single ray
    // is cast the same way in both modes.
    RayHit best;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        Point3 hit;
        double d = 0.0;
        int triangle = -1;
        bool behind = false;
        if (!octree.intersectRay(samples[i], direction, hit, d, triangle, false, behind, false, kFar))
            continue;
        // The found test lets the first hit in whatever its distance; without it, the nearest
        // search could not beat the initial 0. On a tie the earlier sample stays.
        if (!best.found || (farthest ? d > best.distance : d < best.distance))
        {
            best.found = true;
            best.distance = d;
            best.sample = i;
            best.point = hit;
        }
    }
    return best;
}

// Angle at o between the directions to a and b. The sign is dropped, so the caller has to choose
// which way to turn.
double degreesBetween(const Point3& o, const Point3& a, const Point3& b)
{
    Vector3 va(o, a);
    Vector3 vb(o, b);
    va.normalize();
    vb.normalize();
    return std::fabs(va.angle(vb));
}

} // namespace

OcclusionOpposingTeeth::OcclusionOpposingTeeth() : ToothPartDesign("OcclusionOpposingTeeth")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.occlusionopposingteeth");
}

OcclusionOpposingTeeth::~OcclusionOpposingTeeth() = default;

void OcclusionOpposingTeeth::solve()
{
    // Without a request the crown stays as it is. The null argument below makes the fit look up
    // the opposing teeth itself.
    if (!fitOcclusionRequested)
        return;
    fitToOpposingTeeth(nullptr);
}

// Takes the given component, or with null the opposing teeth the case holds for this tooth.
// Returns without changing the crown if the model, the transform or a mesh octree is missing.
void OcclusionOpposingTeeth::fitToOpposingTeeth(brandel::Component* opposingTeeth)
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model || !crown->getTransformParameters())
        return;
    if (!opposingTeeth)
    {
        AbutmentComp* abutment = getAbutmentComp();
        const int number = abutment ? abutment->getNumber() : crown->getNumber() - 200;
        QuorvaneCaseComp* caseComp = getCaseComp();
        Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(number) : nullptr;
        opposingTeeth = output ? output->getOpposingTeeth() : nullptr;
    }
    // The cast of a null pointer is null too, so a failed lookup and a component of another type
    // end at the same return.
    auto* surface = dynamic_cast<MeshSurfaceComp*>(opposingTeeth);
    const Octree* octree = surface ? surface->getSurfaceOctree() : nullptr;
    if (!octree)
        return;

    // Both are working copies: edits to p and t have no effect on the crown until they are handed
    // back.
    CrownParameters p = crown->getAnatomicalCrownParameters();
    TransformParameters t = *crown->getTransformParameters();
    const bool anatomical = crown->isAnatomical();
    const std::vector<Point3> local = occlusalSamples(*crown, *model);
    std::vector<Point3> world;
    Point3 o;
    Vector3 u;
    Vector3 w;
    // Maps the samples, the origin and the axes through the crown's current transform. Has to run
    // again after setTransformParameters, or the next rays would start from the old position. u is
    // the crown's -y axis and w its -z axis, both in world coordinates.
    auto place = [&]
    {
        world.clear();
        for (const Point3& s : local)
            world.push_back(crown->localToWorldPoint(s, false));
        o = crown->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
        u = Vector3(o, crown->localToWorldPoint(Point3(0.0, -1.0, 0.0), false));
        u.normalize();
        w = Vector3(o, crown->localToWorldPoint(Point3(0.0, 0.0, -1.0), false));
        w.normalize();
    };
    place();

    if (crown->isAnterior() && crown->isUpper() && !crown->isCanine())
    {
        // Tilt about the facial-lingual axis until the lingual surface touches.
        for (int iteration = 0; iteration < 5; ++iteration)
        {
            double a = 0.0;
            bool adjusted = false;
            // A hit along w means the surface has gone past the opposing teeth. The longest such
            // ray sets the angle, so that the deepest overlap is taken out.
            const RayHit inside = castAll(*octree, world, w, true);
            if (inside.found)
            {
                a = degreesBetween(o, world[inside.sample], inside.point);
                t.setAngleFl(t.getAngleFl() - a);
                logger->info("Adjusting FL angle by " + toString(-a) + " degrees.");
                adjusted = true;
            }
            else
            {
                // No overlap was found, so look the other way and close the smallest gap, turning
                // in the opposite sense.
                const Vector3 back(-w.x, -w.y, -w.z);
                const RayHit gap = castAll(*octree, world, back, false);
                if (gap.found)
                {
                    a = degreesBetween(o, world[gap.sample], gap.point);
                    t.setAngleFl(t.getAngleFl() + a);
                    logger->info("Adjusting FL angle by " + toString(a) + " degrees.");
                    adjusted = true;
                }
            }
            // A step under one degree ends the loop before it is written to the crown; the final
            // setTransformParameters applies it. Steps of 3 and then 0.6 degrees thus both take
            // effect.
            if (adjusted && a < 1.0)
                break;
            crown->setTransformParameters(t);
            place();
        }
    }
    else
    {
        const Vector3 down(-u.x, -u.y, -u.z);
        const RayHit inside = castAll(*octree, world, down, true);
        // Positive h moves the crown towards the opposing teeth along u, negative h away from
        // them. An overlap of 0.4 gives -0.4, a gap of 1.5 gives 1.5, and a gap of 2 or more is
        // left open.
        double h = 0.0;
        if (inside.found)
            h = -inside.distance;
        else
        {
            const RayHit gap = castAll(*octree, world, u, false);
            h = gap.found && gap.distance < 2.0 ? gap.distance : 0.0;
        }
        if (std::fabs(h) > 0.001)
        {
            if (auto* statistical = dynamic_cast<LSMCrown*>(model))
            {
                // Height grows along the crown's -y axis, hence the minus sign.
                statistical->translate(0.0, -h, 0.0);
                statistical->update();
            }
            else
                p.offsetHeights(h);
            logger->info("Adjusting height by " + toString(h) + " mm.");
        }
    }
    // A height offset stored in p reaches the model through this call.
    if (!anatomical)
        crown->applyParametersToModel(p);
    // Also writes a last small tilt that left the loop early.
    crown->setTransformParameters(t);
}

} // namespace KTV
