/*
 * Compares the tooth unit's current records with its stored snapshot, replaces the snapshot and
 * refreshes what depends on the differences. Where the unit has a temporary or cemented crown, a
 * single part does this for the whole unit, and only after a completed pass. The differences are
 * sorted into groups, the groups decide which children rebuild their geometry, and one broadcast
 * follows if anything changed.
 */
#include "design/constraints/DetermineNotify.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/RuleTree.h"
#include "design/models/AnatomicalCrown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/TypeIds.h"

#include <vector>

namespace KTV
{

namespace
{

// Exact comparison without a tolerance: the smallest difference counts as a change, and so does a
// NaN, which is unequal even to itself.
bool samePoi(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

void refreshChildren(ToothUnitComp& unit, int typeId)
{
    // The loop runs over a copy, so an updateGeometry that changes the unit's child list cannot
    // invalidate its iterators.
    const std::vector<brandel::Component*> children(unit.getChildren().begin(), unit.getChildren().end());
    for (brandel::Component* child : children)
    {
        auto* part = dynamic_cast<brandel::ZPRComponent*>(child);
        if (part && part->isA(typeId))
            part->updateGeometry();
    }
}

} // namespace

DetermineNotify::DetermineNotify() : ToothPartDesign("DetermineNotify")
{
    // Flagged to run after an interrupted pass too, so solve itself has to check that the pass was
    // completed.
    runAfterInterrupt = true;
    skipForcedSolve = true;
}

DetermineNotify::~DetermineNotify() = default;

void DetermineNotify::solve()
{
    ToothUnitComp* unit = getToothUnitComp();
    if (!unit || !component)
        return;
    // Of several parts of one unit only the temporary crown, else the cemented crown, acts.
    if (TempCrownComp* temp = unit->getTempCrown())
    {
        if (component != temp)
            return;
    }
    else if (CementedCrownComp* cemented = unit->getCementedCrown())
    {
        if (component != cemented)
            return;
    }
    // SolvedCompletely sets this mark, so it has to be solved before this rule. Leaving here keeps
    // the old snapshot and the re-solve flag, and the changes are still found later.
    if (!component->solvedCompletely())
        return;
    unit->setNeedsResolve(false);

    ToothUnitParameters current;
    unit->getToothUnitParameters(current);
    // This is a reference to the snapshot, so the comparisons must be finished before the
    // assignment below overwrites it.
    const ToothUnitParameters& stored = unit->solvedParameters();
    const bool abutmentChanged = stored.abutmentParameters != current.abutmentParameters ||
                                 stored.abutmentTransform != current.abutmentTransform ||
                                 !samePoi(stored.poi, current.poi);
    const bool marginChanged = stored.marginParameters != current.marginParameters ||
                               stored.marginTransform != current.marginTransform;
    const bool crownChanged = stored.crownParameters != current.crownParameters ||
                              stored.crownTransform != current.crownTransform ||
                              (unit->getCementedCrownBottomParameters() &&
                               stored.crownBottomParameters != current.crownBottomParameters);
    const bool firstOffsetChanged =
        unit->getCrownOffsetParameters() && stored.crownOffsetParameters != current.crownOffsetParameters;
    const bool secondOffsetChanged = unit->getTempCrownOffsetParameters() &&
                                     stored.tempCrownOffsetParameters != current.tempCrownOffsetParameters;
    const bool rootChanged = unit->getToothRootSurface() &&
                             stored.rootSurfaceAbutmentParameters != current.rootSurfaceAbutmentParameters;
    const bool anyChanged = abutmentChanged || marginChanged || crownChanged || firstOffsetChanged ||
                            secondOffsetChanged || rootChanged;

    current.setModified(anyChanged);
    // Stored before the refreshes, so code reached through updateGeometry or the broadcast finds
    // the new snapshot.
    unit->solvedParameters() = current;

    CrownComp* crown = unit->getCrown();
    if (crown && crown->isAnatomical())
    {
        if (auto* model = dynamic_cast<AnatomicalCrown*>(crown->getModel()))
            model->recordReferenceCenters();
    }
    // A margin change refreshes the abutment and both kinds of crown; a crown change alone skips
    // the abutment, and a root change alone reaches only the SRCrownComp children.
    if (abutmentChanged || marginChanged)
    {
        if (AbutmentComp* abutment = unit->getAbutment())
            abutment->updateGeometry();
    }
    if (crownChanged || marginChanged)
        refreshChildren(*unit, TypeIds::CrownComp);
    if (firstOffsetChanged || secondOffsetChanged || marginChanged || crownChanged || rootChanged)
        refreshChildren(*unit, TypeIds::SRCrownComp);
    if (anyChanged)
    {
        if (brandel::CommandManager* bus = brandel::CommandManager::current())
        {
            brandel::NotifyEventCommand update("DetermineNotifyUpdate");
            bus->broadcast(update);
        }
    }
}

bool DetermineNotify::needsSolve()
{
    return true;
}

} // namespace KTV
