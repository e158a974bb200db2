/*
 * Finishes opening a case: it passes a select command to the root component, empties the global
 * solver, revalidates the crowns and the combined arch, re-fits the restorations and last applies
 * the anatomical crown default. The solver is cleared before the revalidation, so that constraints
 * from an earlier load don't stay in it. The two halves are timed apart.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/commands/update/SelectRecCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "design/constraints/CSolver.h"
#include "editor/base/ScopedTiming.h"
#include "editor/case/CombinedArchComponent.h"

namespace brandel
{

namespace
{
const char* const loadRecordsTimer =
    "Open.QuorvaneCaseEditor.loadCaseModel.LoadDatabaseRecordsIntoComponents";
const char* const addConstraintsTimer = "Open.QuorvaneCaseEditor.loadCaseModel.AddConstraints";

// Per position: the crown, the screw-retained crown or else the unit, the cemented and the
// temporary crown.
void addPositionConstraints(KTV::QuorvaneCaseComp& root, int tooth)
{
    // Each kind has its own number base: tooth 8 looks up crown 208, unit 8 and crowns 708, 808
    // and 908; a missing component is null and skipped.
    ZPRComponent* crown = root.findByNumber(200 + tooth);
    ZPRComponent* unit = root.findByNumber(tooth);
    ZPRComponent* srCrown = root.findByNumber(700 + tooth);
    ZPRComponent* cementedCrown = root.findByNumber(800 + tooth);
    ZPRComponent* tempCrown = root.findByNumber(900 + tooth);
    if (crown)
        crown->revalidate();
    if (srCrown)
        srCrown->revalidate();
    else if (unit)
        unit->revalidate();
    if (cementedCrown)
        cementedCrown->revalidate();
    if (tempCrown)
        tempCrown->revalidate();
}
} // namespace

void QuorvaneCaseEditor::loadCaseModel()
{
    KTV::QuorvaneCaseComp* root = getQuorvaneCaseComp();
    {
        // The inner block closes this timing before the next one opens.
        detail::ScopedTiming timing(loadRecordsTimer);
        if (root)
        {
            KTV::SelectRecCmd select(KTV::Command::Targets{root});
            root->handleEvent(select);
        }
    }
    detail::ScopedTiming timing(addConstraintsTimer);
    if (root)
    {
        // Without a solver the constraints are skipped, but the re-fit below still runs.
        if (KTV::CSolver* solver = KTV::globalSolver.load())
        {
            solver->clear();
            for (int tooth = 1; tooth <= 32; ++tooth)
                addPositionConstraints(*root, tooth);
            if (CombinedArchComponent* arch = root->getCombinedArch())
                arch->revalidate();
        }
        // Re-fits every unit's abutment and updates the crowns, whether or not the path changed.
        for (int number = 301; number <= 332; ++number)
            if (auto* restoration = dynamic_cast<KTV::RestorationComp*>(root->findByNumber(number)))
                restoration->setPoi(restoration->getPoi(), true);
    }
    // Runs even when there is no root component.
    applyAnatomicalCrownDefault();
}

} // namespace brandel
