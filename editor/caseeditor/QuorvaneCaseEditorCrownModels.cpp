/*
 * Switches crowns between their anatomical and parametric models and sets options on the
 * anatomical ones. The case-wide setters walk the case's tooth numbers, look up the unit behind
 * each and pass over teeth without a crown or, for the snap and stretch options, without a
 * statistical model in use. Those two options change the model first and then run the shared
 * solver, once per tooth they reach; the model switch and the template choice start no solve here.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/RestorationType.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnatomicalCrown.h"
#include "editor/caseeditor/ToothUnitLookup.h"
#include "services/Config.h"

namespace brandel
{

namespace
{

// The crown's statistical model while the crown uses its anatomical model; null otherwise.
KTV::LSMCrown* anatomicalLsmCrown(KTV::CrownComp* crown)
{
    return crown && crown->isAnatomical() ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
}

void solveGlobal()
{
    // Without a registered solver the model keeps its new setting and nothing is solved.
    if (KTV::CSolver* solver = KTV::globalSolver.load())
        solver->solve(true);
}

} // namespace

void QuorvaneCaseEditor::applyAnatomicalCrownDefault()
{
    setAnatomicalCrown(KTV::Config::getBool("AnatomicalCrownModel", "Default"));
}

void QuorvaneCaseEditor::setAnatomicalCrown(bool anatomical)
{
    const bool screwRetainedAnatomical = KTV::Config::getBool("AnatomicalSRCrown", "Enable");
    for (int toothNumber : getToothNumbers())
    {
        KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
        KTV::CrownComp* crown = unit ? unit->getCrown() : nullptr;
        if (!crown)
            continue;
        const bool screwRetained = getAbutmentRestorationType(toothNumber) == KTV::RestorationType(2);
        // With anatomical requested and the AnatomicalSRCrown switch off, a screw-retained crown
        // goes parametric while the other crowns go anatomical.
        if (anatomical && (screwRetainedAnatomical || !screwRetained))
            crown->switchToAnatomical();
        else
            crown->switchToParametric();
    }
}

void QuorvaneCaseEditor::setAnatomicalCrownSnapMargin(bool snap)
{
    for (int toothNumber : getToothNumbers())
    {
        KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
        if (!unit || KTV::DetermineMaterial(unit->getCaseId().id, -1).isQuorvaneSuprastructureBridge())
            continue;
        KTV::LSMCrown* model = anatomicalLsmCrown(unit->getCrown());
        if (!model)
            continue;
        // A pseudo unit gets false even when snap is on, so turning the option on clears it there.
        model->setUpdateOption(snap && !dynamic_cast<KTV::PseudoToothUnitComp*>(unit));
        solveGlobal();
    }
}

void QuorvaneCaseEditor::setAnatomicalCrownStretchMode(bool stretch)
{
    for (int toothNumber : getToothNumbers())
    {
        KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
        KTV::LSMCrown* model = anatomicalLsmCrown(unit ? unit->getCrown() : nullptr);
        if (!model)
            continue;
        const bool previous = model->stretchMode;
        model->stretchMode = stretch;
        // Measured against the value held before the assignment, so repeating the current mode
        // leaves stretchChanged false; resetStretch still runs whenever stretch is off.
        model->stretchChanged = stretch != previous;
        if (!stretch)
            model->resetStretch();
        solveGlobal();
    }
}

void QuorvaneCaseEditor::setAnatomicalCrownTemplate(int templateNumber)
{
    KTV::CrownComp* crown = getActiveCrown();
    if (!crown || !crown->isAnatomical())
        return;
    if (auto* model = dynamic_cast<KTV::LSMCrown*>(crown->getModel()))
        model->setModelMode(templateNumber);
}

} // namespace brandel
