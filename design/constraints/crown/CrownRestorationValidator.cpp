#include "design/constraints/crown/CrownRestorationValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ITargetComp.h"
#include "design/constraints/crown/contacts/CrownDistanceThread.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace KTV
{

CrownRestorationValidator::CrownRestorationValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownRestorationValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestorationvalidator");
}

CrownRestorationValidator::CrownRestorationValidator(ITargetComp* target, int mode,
                                                     const OptWeightConfig* weights)
    : ToothPartDesign("CrownRestorationValidator", mode, weights), target(target)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestorationvalidator");
}

CrownRestorationValidator::~CrownRestorationValidator()
{
    delete target;
}

void CrownRestorationValidator::solve()
{
    KTV_PENDING();
}

void CrownRestorationValidator::measureRegions()
{
    KTV_PENDING();
}

void CrownRestorationValidator::measureSampledSurface()
{
    KTV_PENDING();
}

void CrownRestorationValidator::setDistanceToRestorationCastTarget_acm()
{
    const auto started = std::chrono::steady_clock::now();
    AbutmentComp* abutment = getAbutmentComp();
    const int tooth = abutment ? abutment->getNumber() : 0;
    resetPenalties();
    CrownComp* crown = getCrownComp();
    auto* model = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    Octree* octree = target ? target->getOctree() : nullptr;
    if (!model || !octree)
        return;
    std::vector<OrientedPoint3> samples;
    model->getOrientedPoints(samples);
    const std::size_t n = samples.size();

    // Half the points, drawn once per tooth (again only when the point count changed), uniformly
    // over the valid indices.
    auto cached = sampleCache.find(tooth);
    if (cached == sampleCache.end() || sampleCacheSize[tooth] != n)
    {
        std::vector<int> drawn;
        if (n > 0)
        {
            std::uniform_int_distribution<int> index(0, static_cast<int>(n) - 1);
            const std::size_t k = n / 2;
            for (std::size_t i = 0; i < k; ++i)
                drawn.push_back(index(sampleGenerator));
        }
        sampleCache[tooth] = drawn;
        sampleCacheSize[tooth] = n;
    }
    const std::vector<int>& indices = sampleCache[tooth];

    static const int workers = []
    { return 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }();
    const int chunk = static_cast<int>(indices.size()) / workers;
    ThreadPool pool;
    std::vector<std::shared_ptr<CrownDistanceThread>> slices;
    for (int t = 0; t < workers; ++t)
    {
        auto worker =
            std::make_shared<CrownDistanceThread>(crown, &samples, indices, t * chunk, chunk, octree);
        slices.push_back(worker);
        pool.add(worker);
    }
    pool.run();
    for (const std::shared_ptr<CrownDistanceThread>& worker : slices)
        for (double d : worker->distances)
            addPenalty(d);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    logger->debug("setDistanceToRestorationCastTarget_acm: " + toString(seconds) + " sec.");
}

} // namespace KTV
