/*
 * Keeps the distance colouring of a crown current against two neighbours and the opposing teeth. A
 * pass first gathers these targets from the case tree, then recomputes a map only when the crown
 * model's matching stale flag is set. The bound component decides which branch of solve runs: the
 * unit's crown uses one stale flag, a cemented crown the other. Targets and neighbour transforms
 * are held in members from prepare until the pass ends.
 */
#include "design/constraints/CrownDistanceMap.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

namespace
{

// A Dovren crown whose solid is built full contour.
bool fullContour(CementedCrownComp* crown)
{
    // A null crown or one without a solid also gives false, so solve tests the pointer separately
    // before it uses a negated result.
    return crown && crown->isDovrenCrown() && crown->getSolid() && crown->getSolid()->crownStyle == 0;
}

} // namespace

// Only the rule's name depends on index; what solve works on follows from the bound component.
CrownDistanceMap::CrownDistanceMap(int index)
    : ToothPartDesign(index == 1   ? "CementedCrownDistanceMap"
                      : index == 2 ? "TempCrownDistanceMap"
                                   : "CrownDistanceMap")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crowndistancemap");
}

CrownDistanceMap::~CrownDistanceMap() = default;

bool CrownDistanceMap::prepare()
{
    // The flags are cleared together with the targets because the stored transforms are not: a
    // transform counts only while its flag is true.
    distanceTargets.clear();
    neighbourPlaced = {false, false};
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    const int number = crown ? crown->getNumber() : 0;
    // The last two digits are the tooth: 1214 gives 14, while neighbouring crowns are looked up by
    // the full numbers 1215 and 1213.
    const int tooth = number % 100;
    Dfd2OutputComp* output = caseComp ? caseComp->getDfd2Output(tooth) : nullptr;
    if (!output)
        return false;
    AdjacentToothComp* adjacent[2] = {output->getAdjacentToothOnSide(tooth, 1),
                                      output->getAdjacentToothOnSide(tooth, 0)};
    OpposingTeethComp* opposing = output->getOpposingTeeth();
    const int neighbourNumbers[2] = {number + 1, number - 1};
    for (int i = 0; i < 2; ++i)
    {
        // An adjacent tooth takes precedence over a neighbouring crown. A null target is pushed as
        // well, so the positions stay fixed: 0 for number + 1, 1 for number - 1, 2 for the
        // opposing teeth.
        Octree* target = nullptr;
        if (adjacent[i])
            target = adjacent[i]->getSurfaceOctree();
        else if (brandel::ZPRComponent* found = caseComp->findByNumber(neighbourNumbers[i]))
            if (found->isA(TypeIds::CrownComp))
            {
                auto* neighbour = static_cast<CrownComp*>(found);
                target = neighbour->getCrownOctree();
                if (target)
                {
                    neighbourTransforms[static_cast<std::size_t>(i)] = neighbour->getCrownToWorldTransform();
                    target->setTransform(neighbourTransforms[static_cast<std::size_t>(i)]);
                    neighbourPlaced[static_cast<std::size_t>(i)] = true;
                }
            }
        distanceTargets.push_back(target);
    }
    distanceTargets.push_back(opposing ? opposing->getSurfaceOctree() : nullptr);
    heatMapOnVirtualCrown = Config::getBool("CrownUi", "EnableHeatMapOnVirtualCrownOnFullContourDovren");
    return true;
}

void CrownDistanceMap::solve()
{
    if (!prepare())
    {
        logger->warn("Fail to initialize CrownDistanceMap constraint");
        return;
    }
    ToothUnitComp* unit = getToothUnitComp();
    CrownComp* crown = getCrownComp();
    auto* model = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    if (model && crownHeatMapShown.load())
    {
        CementedCrownComp* cemented = unit ? unit->getCementedCrown() : nullptr;
        TempCrownComp* temp = unit ? unit->getTempCrown() : nullptr;
        // When both getters return the same part, it is handled as the temporary crown only.
        if (cemented == temp)
            cemented = nullptr;
        const bool cementedFull = fullContour(cemented);
        const bool tempFull = fullContour(temp);
        Octree* const targets[3] = {distanceTargets[0], distanceTargets[1], distanceTargets[2]};
        if (component == crown)
        {
            if (heatMapOnVirtualCrown || (cemented && !cementedFull) || (temp && !tempFull))
            {
                // The update comes before the flag is read, so a stale mark it sets is served in
                // this pass. The exchange clears the flag before the computation, so a mark set
                // meanwhile survives for the next pass.
                model->update();
                if (model->crownDistanceStale.exchange(false))
                {
                    crown->computeDistanceMap(targets);
                    crown->setDistanceMapValid(true);
                    if (cemented && !cementedFull)
                        cemented->setDistanceMapValid(true);
                    if (temp && !tempFull)
                        temp->setDistanceMapValid(true);
                }
            }
        }
        else if (auto* bound = dynamic_cast<CementedCrownComp*>(component))
        {
            if (fullContour(bound) && model->cementedDistanceStale.exchange(false))
            {
                bound->computeDistanceMap(targets);
                bound->setDistanceMapValid(true);
            }
        }
    }
    if (neighbourPlaced[0] && !distanceTargets.empty() && distanceTargets[0])
        distanceTargets[0]->setTransform(neighbourTransforms[0]);
    if (neighbourPlaced[1] && distanceTargets.size() > 1 && distanceTargets[1])
        distanceTargets[1]->setTransform(neighbourTransforms[1]);
}

bool CrownDistanceMap::needsSolve()
{
    // While the map is hidden, solve leaves the stale flags set, so the first pass with the map
    // shown catches up.
    return crownHeatMapShown.load();
}

} // namespace KTV
