/*
 * Implements a cemented crown whose number is 900 plus its tooth: it routes property edits, feeds
 * the constraint solver, loads default offsets and grows the unit crown for machining. Some edits
 * change this crown's own offset parameters, others are passed on to the unit crown. The unit
 * crown is also the source of the geometry, since the conversion derives this crown from it.
 * applyMachiningAdjustment() and revertMachiningAdjustment() form a pair that shares the saved
 * coefficients and a flag, and the revert does nothing unless an adjustment is in force.
 */
#include "components/crowns/TempCrownComp.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "data/material/DetermineMaterial.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/CrownDistanceMap.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/crown/CementedCrownBlankValidator.h"
#include "design/constraints/crown/CementedCrownValidator.h"
#include "design/constraints/crown/CrownToCementedCrownConvert.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <stdexcept>

namespace KTV
{

TempCrownComp::TempCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth, Crown* model)
    : CementedCrownComp(name, caseId, tooth, model)
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.tempcrowncomp");
    m_syncAsa = true;
    m_machiningAdjustmentApplied = false;
    m_savedCrownCoefficients.clear();
    // The base constructor gets the plain tooth, so the number is raised here: tooth 14 becomes
    // 914. The range check in setNumber() makes construction fail for a tooth outside 1 to 32.
    setNumber(900 + tooth);
}

TempCrownComp::~TempCrownComp() = default;

int TempCrownComp::getId() const
{
    return getToothNumber() + 900;
}

bool TempCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::TempCrownComp || CementedCrownComp::isA(typeId);
}

void TempCrownComp::setParameter(UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    command.get(key, value);
    // The base class handles the ASA point, and the return skips the updateParametersFromCrown()
    // call that ends the other branches.
    if (key == "asa_point_x" || key == "asa_point_y" || key == "asa_point_z")
    {
        CementedCrownComp::setParameter(command);
        return;
    }
    if (key == "tempcrown.sharpness")
        applySharpness(command, value);
    else if (key == "tempcrown.incisaledge")
        toUnitCrown(command, "crown.incisaledge", value);
    else if (key == "tempcrown.lineangle")
        toUnitCrown(command, "crown.lineangle", value);
    else if (key == "tempcrown.lingual_offset")
        m_crownOffsetParameters.setOffsetLingual(value);
    else if (key == "tempcrown.occlusal_offset")
        m_crownOffsetParameters.setOffsetOcclusal(value);
    else if (key == "tempcrown.lingualASAangle")
    {
        // The new angle is stored first, then syncAsaAngles() runs; the plain offset keys have no
        // such second step.
        m_crownOffsetParameters.setLingualAsaAngle(value);
        syncAsaAngles();
    }
    else if (key == "tempcrown.verticalASAangle")
    {
        m_crownOffsetParameters.setVerticalAsaAngle(value);
        syncAsaAngles();
    }
    updateParametersFromCrown();
}

void TempCrownComp::setNumber(int number)
{
    setNumberInRange(number, 901, 932,
                     "TempCrownComp::setNumber cemented crown number not in range [901-932].");
}

int TempCrownComp::getTypeId() const
{
    return TypeIds::TempCrownComp;
}

// The mode and the options are ignored, so the same three constraints are added whatever they
// hold.
void TempCrownComp::configureOptimization(CSolver* solver, int, const SetupOptions&)
{
    if (!solver)
        return;
    brandel::Component* context = unitCrown();
    const OptWeightConfig weights("TempCrown.Default", 40.0);
    const OptWeightConfig blankWeights("TempCrown.Default", 30.0);
    solver->add(this, context, makeConversion());
    solver->add(this, context, std::make_unique<CementedCrownValidator>(1, &weights));
    solver->add(this, context, std::make_unique<CementedCrownBlankValidator>(1, &blankWeights));
}

void TempCrownComp::addDesignConstraints()
{
    // Read once into a local, so the null test and the calls below use the same solver even if the
    // global changes meanwhile.
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    DetermineMaterial tooth(getCaseIdNumber(), abutmentTooth());
    brandel::Component* context = unitCrown();
    solver->addUnchecked(this, nullptr, std::make_unique<RemoveConstraintMessageComps>());
    solver->addUnchecked(this, context, std::make_unique<ClearFlags>());
    solver->add(this, context, makeConversion(), false);
    solver->add(this, context, std::make_unique<CementedCrownValidator>(), true);
    // The blank check is added only when the material is neither of the two digital kinds;
    // CementedCrownValidator is added regardless.
    if (!tooth.isDigitalCementedCrown() && !tooth.isDigitalDovren())
        solver->add(this, context, std::make_unique<CementedCrownBlankValidator>(), true);
    solver->add(this, context, std::make_unique<CrownDistanceMap>(2), true);
    solver->addUnchecked(this, nullptr, std::make_unique<SolvedCompletely>());
    solver->addUnchecked(this, nullptr, std::make_unique<KeepValidity>());
    solver->add(this, context, std::make_unique<DetermineNotify>(), false);
}

bool TempCrownComp::isOutOfOcclusion()
{
    // The material question goes by tooth, so the 900 is taken off again: 914 asks about tooth 14.
    return DetermineMaterial(getCaseIdNumber(), getNumber() - 900).isOutOfOcclusionTempCrown();
}

void TempCrownComp::loadDefaultParameters()
{
    std::unique_ptr<PreferenceDAO> dao(PreferenceDAOFactory::getDAO(""));
    // This exit leaves the offsets, shoulders and shape as they were.
    if (!dao)
    {
        m_logger->error("Can't access database");
        return;
    }
    const Preference preference = dao->read(getCaseIdNumber(), getNumber());
    double occlusal = 0.0;
    // The occlusion answer wins over a stored preference and gives 0. Otherwise a preference with
    // a type supplies its offset, and an empty type counts as no record and falls back to 0.5.
    if (isInOcclusionTempCrown())
        occlusal = 0.0;
    else if (!preference.getType().empty())
    {
        m_crownOffsetParameters.setCaseToothId(getNumber());
        occlusal = preference.getOcclusalOffset();
    }
    else
    {
        m_logger->info("No model info: " + std::to_string(getCaseIdNumber()) + " " +
                       std::to_string(getNumber()));
        m_logger->info("Using default Temp Crown parameters.");
        occlusal = 0.5;
    }
    setOffsets(0.0, 0.0, 0.0, 0.0, occlusal);
    resetShouldersAndShape();
}

bool TempCrownComp::isInOcclusionTempCrown()
{
    return DetermineMaterial(getCaseIdNumber(), getNumber() - 900).isInOcclusionTempCrown();
}

LSMCrown* TempCrownComp::unitCrownModel()
{
    CrownComp* crown = contextCrown();
    // The cast also gives null for a model of another kind, so one null test in the callers covers
    // a missing crown, a missing model and a wrong type.
    return crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
}

std::unique_ptr<CrownToCementedCrownConvert> TempCrownComp::boundConversion()
{
    auto conversion = std::make_unique<CrownToCementedCrownConvert>();
    conversion->lateralCementGap = m_lateralCementGapWidth;
    conversion->occlusalCementGap = m_occlusalCementGapWidth;
    conversion->init(this, unitCrown());
    return conversion;
}

void TempCrownComp::convertAndRebuild(LSMCrown& crownModel, CrownToCementedCrownConvert& conversion)
{
    // The model is updated first so that the conversion works on its new shape. A std::exception
    // from solve() is logged and goes no further, so the caller still changes its flag.
    crownModel.update();
    try
    {
        conversion.solve();
    }
    catch (const std::exception& e)
    {
        // Without tooth data the crown keeps its last conversion; the solid follows the grown model.
        m_logger->error(e.what());
    }
    if (m_solid)
        m_solid->update();
}

void TempCrownComp::applyMachiningAdjustment()
{
    // A second call must not get through: it would save the already grown coefficients and add the
    // adjustment again, and the revert could no longer reach the first shape.
    if (m_machiningAdjustmentApplied)
        return;
    LSMCrown* crownModel = unitCrownModel();
    if (!crownModel)
        return;
    const std::unique_ptr<CrownToCementedCrownConvert> conversion = boundConversion();
    crownModel->getModelCoefficients(m_savedCrownCoefficients);
    // The sum of both settings goes on each side: with 0.1 and 0.02, a left extent of 4.0 becomes
    // 4.12 and a right extent of 5.0 becomes 5.12.
    const double adjustment = Config::getDouble("TempCrown", "MachiningAdjustment") +
                              Config::getDouble("AnatomicalCrownModel", "MinimumContactDistance");
    crownModel->setLeftExtent(crownModel->getLeftExtent() + adjustment);
    crownModel->setRightExtent(crownModel->getRightExtent() + adjustment);
    convertAndRebuild(*crownModel, *conversion);
    m_machiningAdjustmentApplied = true;
}

void TempCrownComp::revertMachiningAdjustment()
{
    if (!m_machiningAdjustmentApplied)
        return;
    LSMCrown* crownModel = unitCrownModel();
    // The flag stays set on this exit, so a later call can still restore the crown once a model is
    // there.
    if (!crownModel)
        return;
    const std::unique_ptr<CrownToCementedCrownConvert> conversion = boundConversion();
    // Puts back the saved values instead of subtracting the adjustment, so a setting changed
    // between the two calls does not affect the result.
    crownModel->setPlacementAndCoefficients(m_savedCrownCoefficients);
    convertAndRebuild(*crownModel, *conversion);
    m_machiningAdjustmentApplied = false;
}

} // namespace KTV
