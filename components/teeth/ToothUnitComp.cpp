/*
 * Finds the parts of one tooth among its child components, loads and stores the unit's two
 * transform records, and carries whole-unit parameter snapshots into and out of commands. Loading
 * runs from dbselect through loadTransforms to a refresh; storing writes the same two records
 * back. A command gets its snapshot from getToothUnitParameters, and restoring it goes through
 * setToothUnitParameters before the geometry is updated. The case item, and with it every material
 * decision, comes from the parent, so the unit must be in the tree first. Where a Dovren crown has
 * a root surface, that surface takes the margin component's place.
 */
#include "components/teeth/ToothUnitComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Pending.h"
#include "services/names/PropertyNames.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace KTV
{

namespace
{

// First direct ZPRComponent child that passes test, over a copy of the child list.
template <class T, class Test> T* firstChild(const brandel::Component& parent, Test test)
{
    const auto children = parent.getChildren();
    // The search ends at the first child that passes the test. If that child is not a T the result
    // is null, even when a later sibling would fit.
    for (brandel::Component* child : children)
        if (auto* zpr = dynamic_cast<brandel::ZPRComponent*>(child); zpr && test(*zpr))
            return dynamic_cast<T*>(zpr);
    return nullptr;
}

// Marks a record just read with the current version, operation and computer name. This happens
// before dbselect takes its loaded copies, so the stamping alone never counts as a modification.
void stamp(TransformParameters& record)
{
    record.setVersion(kRecordVersion);
    record.setOperation(std::string(brandel::kZPR6Operation));
    record.setSite(getComputerName());
}

} // namespace

ToothUnitComp::ToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.toothunitcomp"))
{
    // Applies the range check at construction: 1 and 32 pass, 0 and 33 throw. The class is named
    // because a virtual call made here could not reach an override in a derived class anyway.
    ToothUnitComp::setNumber(tooth);
}

ToothUnitComp::~ToothUnitComp() = default;

// Expression commands other than the snapshot one get the base handling only. A restore on this
// path switches the shift of the main parts on, whereas undo switches it off.
void ToothUnitComp::handleEvent(Command& command)
{
    ToothPartComp::handleEvent(command);
    auto* expression = dynamic_cast<UpdateExpressionCmd*>(&command);
    if (expression && command.isA(TypeIds::UpdateExpressionCmd) &&
        expression->getExpression() == UpdateExpressionCmd::snapshotExpression)
        restoreSnapshot(*expression, true);
}

// Skips the base class and accepts any expression text. What comes back is the state captured when
// the command's parameters were set, so a command has to be made before the change it should undo.
void ToothUnitComp::handleUndoEvent(Command& command)
{
    auto* expression = dynamic_cast<UpdateExpressionCmd*>(&command);
    if (expression && command.isA(TypeIds::UpdateExpressionCmd))
        restoreSnapshot(*expression, false);
}

std::array<ToothPartComp*, 3> ToothUnitComp::mainParts()
{
    return {getAbutment(), getCrown(), getMarginComp()};
}

// The order matters: parameters go in first, then the shift flags, and the geometry is updated
// last so that it is built from the restored values.
void ToothUnitComp::restoreSnapshot(const UpdateExpressionCmd& command, bool shiftActive)
{
    setToothUnitParameters(command.getParameters());
    for (ToothPartComp* part : mainParts())
        if (part)
            part->setShiftActive(shiftActive);
    updateGeometry();
}

void ToothUnitComp::dbselect(Command& command)
{
    try
    {
        dbselectParameters(command);
        // Also runs when the command selected no row, since that is a plain return and not an
        // exception. After an exception the earlier loaded copies stay as they were.
        rememberLoadedParameters();
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("(ToothUnitComp::dbselect) ") + e.what());
    }
}

// A failed store is logged here and reported to the save command by the caller; the unit stays new.
void ToothUnitComp::dbinsert()
{
    try
    {
        dbinsertParameters();
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("(ToothUnitComp::dbinsert) ") + e.what());
        throw;
    }
}

// Logs and rethrows in the same way as dbinsert, so the caller learns that the update failed.
void ToothUnitComp::dbupdate()
{
    try
    {
        dbupdateParameters();
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("(ToothUnitComp::dbupdate) ") + e.what());
        throw;
    }
}

brandel::ZPRComponent* ToothUnitComp::findByNumber(int number)
{
    return firstChild<brandel::ZPRComponent>(*this, [number](brandel::ZPRComponent& c)
                                             { return c.getNumber() == number; });
}

// Does not pass the question on to the base class, so a unit answers false for the ToothPartComp
// id although it derives from that class. Loops that test both the cast and the id therefore pass
// over units.
bool ToothUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::ToothUnitComp;
}

// Asks the parent, which may ask its own parent in turn. The result is also -1 when the parent is
// not a ZPRComponent, and a unit fresh from its builder has no parent yet.
int ToothUnitComp::getCaseItemId() const
{
    auto* parent = dynamic_cast<brandel::ZPRComponent*>(getParent());
    return parent ? parent->getCaseItemId() : -1;
}

// The command is not read here; the abutment, if there is one, updates itself from the parameters
// it already holds.
void ToothUnitComp::setParameter(UpdateExpressionCmd&)
{
    if (AbutmentComp* abutment = getAbutment())
        abutment->updateFromParameters();
}

void ToothUnitComp::setNumber(int number)
{
    setNumberInRange(number, 1, 32, "ToothUnitComp::setNumber-- tooth number not in range [1-32].");
}

int ToothUnitComp::getTypeId() const
{
    return TypeIds::ToothUnitComp;
}

void ToothUnitComp::afterSolve()
{
    const auto children = getChildren();
    // A child must pass both the cast and the id test, the same filter that allPartsValid uses.
    for (brandel::Component* child : children)
        if (auto* part = dynamic_cast<ToothPartComp*>(child); part && part->isA(TypeIds::ToothPartComp))
            part->afterSolve();
}

void ToothUnitComp::setNew(bool isNew)
{
    ToothPartComp::setNew(isNew);
    // Reaches just the abutment, crown and margin; other children are not told by this loop.
    for (ToothPartComp* part : mainParts())
        if (part)
            part->setNew(isNew);
    if (auto* restoration = dynamic_cast<RestorationComp*>(getParent()))
        restoration->setNew(true);
}

// The unit sets up nothing of its own on the solver.
void ToothUnitComp::configureOptimization(CSolver*, int, const SetupOptions&) {}

// Gives the origin for every input; neither the point nor the frame flag is used.
Point3& ToothUnitComp::toLocalPoint(Point3& out, const Point3&, bool)
{
    out = Point3(0.0, 0.0, 0.0);
    return out;
}

// Looks the material up afresh on each call, for the tooth passed in. Callers that have an
// abutment pass its number, otherwise the unit's own.
bool ToothUnitComp::isDovrenCrownUnit(int tooth) const
{
    return DetermineMaterial(getCaseItemId(), tooth).isDovrenCrown();
}

void ToothUnitComp::dbselectParameters(Command& command)
{
    // When the selection names no row for this unit, the path of insertion is not reapplied and
    // nothing is refreshed.
    if (!loadTransforms(command))
        return;
    // Has to follow the loading, because setting the path refits the units of the restoration and
    // that should use the transforms just read.
    reapplyPathOfInsertion();
    refresh();
}

// This version always throws and so never yields a placement. It is virtual with an XForm result
// so that a derived unit can supply one and let loading go on.
XForm ToothUnitComp::placementWithoutTransformer(int caseItem, int number)
{
    m_logger->error("No transformer found: " + std::to_string(caseItem) + " " + std::to_string(number));
    throw std::runtime_error("ToothUnitComp::dbselect(), no transformer");
}

// Reads in three steps: the transformer, the abutment set, then the crown set. Either the command
// asks for the latest records, which are read by case item and number alone, or it must name a row
// for each step.
bool ToothUnitComp::loadTransforms(Command& command)
{
    std::shared_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!transformers)
        throw TransformerDAOSysException("Can't access database.");
    const int caseItem = getCaseItemId();
    const int number = getNumber();
    const bool latest = SelectRecCmd::matches(command);

    Transformer transformer;
    if (latest)
        transformer = transformers->read(caseItem, number);
    else if (const std::optional<int> row = SelectRecCmd::selectedTransformerRow(command, number))
        transformer = transformers->read(caseItem, number, nullptr, &*row);
    else
        return false;
    // A matrix of zeros cannot place anything, so it is taken to mean that no transformer was
    // found. A single nonzero element is enough for the matrix to be accepted.
    bool allZero = true;
    for (double v : transformer.m)
        allZero = allZero && v == 0.0;
    setTransform(allZero ? placementWithoutTransformer(caseItem, number) : XForm(transformer));

    std::unique_ptr<TransformParametersDAO> dao(TransformParametersDAOFactory::getDAO(""));
    if (!dao)
        throw TransformParametersDAOSysException("Can't access database.");
    // Reads one transform set and stamps it. On false the target record is left untouched.
    const auto readSet = [&](int setNumber, std::optional<int> row, TransformParameters& into)
    {
        if (latest)
            into.assign(dao->read(caseItem, setNumber));
        else if (row)
            into.assign(dao->read(caseItem, setNumber, *row));
        else
            return false;
        stamp(into);
        return true;
    };
    if (!readSet(number, latest ? std::nullopt : SelectRecCmd::selectedUnitTransformRow(command, number),
                 m_abutmentTransform))
        return false;
    // The root surface works from the abutment set, so it can be given the record only after that
    // set has been read, and it recomputes at once. storeTransforms later takes the record back
    // from the root.
    if (isDovrenCrownUnit(getToothNumber()))
        if (ToothRootSurfaceComp* root = getToothRootSurface())
        {
            root->setTransformParameters(m_abutmentTransform);
            root->afterSolve();
        }
    // The crown set is kept under the tooth number plus 200, so tooth 14 uses 14 for the abutment
    // and 214 for the crown. With numbers limited to 1-32 the two ranges, 1-32 and 201-232, cannot
    // meet.
    return readSet(number + 200,
                   latest ? std::nullopt : SelectRecCmd::selectedCrownTransformRow(command, number),
                   m_crownTransform);
}

void ToothUnitComp::reapplyPathOfInsertion()
{
    // A unit whose parent is not a restoration has no path to reapply, and the call does nothing.
    if (auto* restoration = dynamic_cast<RestorationComp*>(getParent()))
        restoration->setPoi(restoration->getPoi(), true);
}

// Writes the abutment set and then the crown set, each updated or created on its own, so one may
// be updated while the other is inserted.
void ToothUnitComp::storeTransforms(bool tryUpdate)
{
    std::unique_ptr<TransformParametersDAO> dao(TransformParametersDAOFactory::getDAO(""));
    if (!dao)
        throw TransformParametersDAOSysException("Can't access database.");
    AbutmentComp* abutment = getAbutment();
    ToothRootSurfaceComp* root = getToothRootSurface();
    TransformParameters* abutmentSet = &m_abutmentTransform;
    // For a Dovren crown with a root surface, the root's own record is the current one and is
    // stored in place of the unit's abutment record.
    if (root && isDovrenCrownUnit(abutment ? abutment->getNumber() : getToothNumber()))
        abutmentSet = root->getTransformParameters();
    for (TransformParameters* set : {abutmentSet, &m_crownTransform})
    {
        set->setVersion(kRecordVersion);
        set->setOperation(std::string(brandel::kZPR6Operation));
    }
    const int caseItem = getCaseItemId();
    const auto store = [&](TransformParameters& set, int number, const char* what)
    {
        // With tryUpdate false the update is never attempted. The record returned by create is
        // assigned back, so the set in memory carries the identifiers it was stored under.
        const bool updated = tryUpdate && dao->update(set);
        if (!updated)
            set.assign(dao->create(caseItem, number, set));
        // The log tells the cases apart: "created" for a plain insert, "updated" when a row was
        // changed, and "inserted" when an update found none and a record was created instead.
        const std::string verb = !tryUpdate ? "created" : (updated ? "updated" : "inserted");
        const std::string id = std::to_string(set.getCaseToothId());
        m_logger->info(std::to_string(caseItem) + "-" + std::to_string(number) + " (" + id + ") : " + verb +
                       " " + what + " transform parameters, id is " + id + " " +
                       std::to_string(set.getSeq()));
    };
    store(*abutmentSet, getNumber(), "abutment");
    // The root's record was the one stored, so its identifiers are copied to the unit's record;
    // both then refer to the same stored row.
    if (abutmentSet != &m_abutmentTransform)
    {
        m_abutmentTransform.setCaseToothId(abutmentSet->getCaseToothId());
        m_abutmentTransform.setSeq(abutmentSet->getSeq());
    }
    store(m_crownTransform, getNumber() + 200, "crown");
}

void ToothUnitComp::dbinsertParameters()
{
    storeTransforms(false);
}

void ToothUnitComp::dbupdateParameters()
{
    storeTransforms(true);
}

// Compares only the two transform records. A change to the abutment, crown or margin parameters
// does not show here.
bool ToothUnitComp::parametersModifiedSinceLoading()
{
    return m_abutmentTransform != m_abutmentTransformLoaded || m_crownTransform != m_crownTransformLoaded;
}

// Sets the baseline for parametersModifiedSinceLoading. Within this class only dbselect calls it,
// so storing the unit does not move the baseline.
void ToothUnitComp::rememberLoadedParameters()
{
    m_abutmentTransformLoaded = m_abutmentTransform;
    m_crownTransformLoaded = m_crownTransform;
}

void ToothUnitComp::dumpModifiedParameters()
{
    if (m_abutmentTransform != m_abutmentTransformLoaded)
        m_logger->info("abutment transform parameters modified since loading");
    if (m_crownTransform != m_crownTransformLoaded)
        m_logger->info("crown transform parameters modified since loading");
}

// A unit's constraints are those of its parts.
void ToothUnitComp::addDesignConstraints() {}

// Fields that belong to a missing part are not written and keep what the caller's object held.
// Pass a fresh object, as makeUpdateCommand does, to avoid values left over from another unit.
ToothUnitParameters& ToothUnitComp::getToothUnitParameters(ToothUnitParameters& out)
{
    AbutmentComp* abutment = getAbutment();
    if (abutment)
    {
        out.abutmentParameters = abutment->getParams();
        out.abutmentMode = abutment->getMode();
    }
    out.abutmentTransform = m_abutmentTransform;
    if (CrownComp* crown = getCrown())
    {
        out.crownParameters = crown->getAnatomicalCrownParameters();
        out.crownContactFlag = crown->isKeepContact();
    }
    out.crownTransform = m_crownTransform;
    // Margin parameters and margin transform must come from the same source, the root surface or
    // the margin component. The choice below follows the same test as activeMarginIsRoot.
    if (MarginParameters* margin = getActiveMarginParameters())
        out.marginParameters = *margin;
    ToothRootSurfaceComp* root = getToothRootSurface();
    TransformParameters* marginTransform = nullptr;
    if (root && isDovrenCrownUnit(abutment ? abutment->getNumber() : getToothNumber()))
        marginTransform = root->getTransformParameters();
    else if (MarginComp* marginComp = getMarginComp())
        marginTransform = marginComp->getTransformParameters();
    if (marginTransform)
        out.marginTransform = *marginTransform;
    if (CrownOffsetParameters* offsets = getCrownOffsetParameters())
        out.crownOffsetParameters = *offsets;
    if (CrownOffsetParameters* offsets = getTempCrownOffsetParameters())
        out.tempCrownOffsetParameters = *offsets;
    // Bottom parameters are recorded only for a cemented crown on a Quorvane suprastructure
    // bridge; setToothUnitParameters applies the same condition when it writes them back.
    if (getCementedCrown() &&
        DetermineMaterial(getCaseItemId(), getToothNumber()).isQuorvaneSuprastructureBridge())
        if (CrownBottomParameters* bottom = getCementedCrownBottomParameters())
            out.crownBottomParameters = *bottom;
    if (root)
        out.rootSurfaceAbutmentParameters = root->getRootAbutmentParameters();
    if (auto* restoration = dynamic_cast<RestorationComp*>(getParent()))
        out.poi = restoration->getPoi();
    return out;
}

// Parts that are missing are skipped, so a snapshot can be applied to a unit with fewer parts than
// the one it was taken from.
void ToothUnitComp::setToothUnitParameters(const ToothUnitParameters& snapshot)
{
    if (AbutmentComp* abutment = getAbutment())
        abutment->setAbutmentParameters(snapshot.abutmentParameters);
    m_abutmentTransform = snapshot.abutmentTransform;
    if (CrownComp* crown = getCrown())
        crown->getAnatomicalCrownParameters() = snapshot.crownParameters;
    m_crownTransform = snapshot.crownTransform;
    if (SRCrownComp* sr = getSRCrown())
        sr->setCrownOffsetParameters(snapshot.crownOffsetParameters);
    else if (CementedCrownComp* cemented = getCementedCrown())
    {
        cemented->setCrownOffsetParameters(snapshot.crownOffsetParameters);
        if (DetermineMaterial(getCaseItemId(), getToothNumber()).isQuorvaneSuprastructureBridge())
            if (CrownBottomParameters* bottom = getCementedCrownBottomParameters())
                *bottom = snapshot.crownBottomParameters;
        // The temporary crown's offsets are restored only beside a cemented crown; a unit with an
        // SR crown takes the branch above.
        if (TempCrownComp* temp = getTempCrown())
            temp->setCrownOffsetParameters(snapshot.tempCrownOffsetParameters);
    }
    setActiveMarginParameters(snapshot.marginParameters);
    // Must come after both unit records are assigned, because without an active root margin it
    // writes over one of them with the snapshot's margin transform.
    setActiveMarginTransform(snapshot.marginTransform);
    if (ToothRootSurfaceComp* root = getToothRootSurface())
    {
        root->getRootAbutmentParameters() = snapshot.rootSurfaceAbutmentParameters;
        // The root recomputes only once its margin, transform and abutment parameters have all
        // been put back.
        root->afterSolve();
    }
    // Comes last because setting the path refits the restoration's units, which should then find
    // the restored parameters in place.
    if (auto* restoration = dynamic_cast<RestorationComp*>(getParent()))
        restoration->setPoi(snapshot.poi, true);
}

// Stops at the first part whose shift is not valid. A unit without tooth parts counts as valid.
bool ToothUnitComp::allPartsValid()
{
    const auto children = getChildren();
    for (brandel::Component* child : children)
        if (auto* part = dynamic_cast<ToothPartComp*>(child);
            part && part->isA(TypeIds::ToothPartComp) && !part->shiftValid())
            return false;
    return true;
}

// Prefers a regular abutment and looks up the material only when there is none. A null abutment
// component is returned for a Quorvane suprastructure bridge alone; in other units the caller gets
// a null pointer even if such a child exists.
AbutmentComp* ToothUnitComp::getAbutment()
{
    AbutmentComp* abutment = firstChild<AbutmentComp>(*this, [](brandel::ZPRComponent& c)
                                                      { return c.isA(TypeIds::AbutmentComp); });
    if (abutment)
        return abutment;
    if (!DetermineMaterial(getCaseItemId(), getToothNumber()).isQuorvaneSuprastructureBridge())
        return nullptr;
    return firstChild<AbutmentComp>(*this, [](brandel::ZPRComponent& c)
                                    { return c.isA(TypeIds::NullAbutmentComp); });
}

CrownComp* ToothUnitComp::getCrown()
{
    return firstChild<CrownComp>(*this, [](brandel::ZPRComponent& c) { return c.isA(TypeIds::CrownComp); });
}

// A child that answers to both the SR and the cemented id is left to getCementedCrown, so callers
// can tell the two kinds apart whatever the child order.
SRCrownComp* ToothUnitComp::getSRCrown()
{
    return firstChild<SRCrownComp>(
        *this, [](brandel::ZPRComponent& c)
        { return c.isA(TypeIds::SRCrownComp) && !c.isA(TypeIds::CementedCrownComp); });
}

// Leaves out a child that also answers to the temporary crown id, so a temporary crown placed
// earlier in the list is not taken for the cemented one.
CementedCrownComp* ToothUnitComp::getCementedCrown()
{
    return firstChild<CementedCrownComp>(
        *this, [](brandel::ZPRComponent& c)
        { return c.isA(TypeIds::CementedCrownComp) && !c.isA(TypeIds::TempCrownComp); });
}

TempCrownComp* ToothUnitComp::getTempCrown()
{
    return firstChild<TempCrownComp>(*this,
                                     [](brandel::ZPRComponent& c) { return c.isA(TypeIds::TempCrownComp); });
}

MarginComp* ToothUnitComp::getMarginComp()
{
    return firstChild<MarginComp>(*this, [](brandel::ZPRComponent& c) { return c.isA(TypeIds::MarginComp); });
}

ToothRootSurfaceComp* ToothUnitComp::getToothRootSurface()
{
    return firstChild<ToothRootSurfaceComp>(*this, [](brandel::ZPRComponent& c)
                                            { return c.isA(TypeIds::ToothRootSurfaceComp); });
}

EpsUiComp* ToothUnitComp::getEpsUi()
{
    AbutmentComp* abutment = getAbutment();
    return abutment ? firstChild<EpsUiComp>(*abutment, [](brandel::ZPRComponent& c)
                                            { return c.isA(TypeIds::EpsUiComp); })
                    : nullptr;
}

AbutmentParameters* ToothUnitComp::getAbutmentParametersOfUnit()
{
    AbutmentComp* abutment = getAbutment();
    return abutment ? &abutment->getParams() : nullptr;
}

// Null when the unit has no abutment and also when its abutment is of another kind.
ConusAbutmentComp* ToothUnitComp::getConusAbutment()
{
    return dynamic_cast<ConusAbutmentComp*>(getAbutment());
}

// Requires a conus abutment; check getConusAbutment first.
ConusAbutmentParameters* ToothUnitComp::getConusParameters()
{
    return &getConusAbutment()->getConusAbutmentParameters();
}

CrownParameters* ToothUnitComp::getCrownParametersOfUnit()
{
    CrownComp* crown = getCrown();
    return crown ? &crown->getAnatomicalCrownParameters() : nullptr;
}

// Requires a crown among the children; check getCrown first.
Crown* ToothUnitComp::getCrownModel()
{
    return getCrown()->getModel();
}

// The SR crown is asked before the cemented one, the same order in which setToothUnitParameters
// writes offsets back. Temporary crown offsets have their own accessor.
CrownOffsetParameters* ToothUnitComp::getCrownOffsetParameters()
{
    if (SRCrownComp* sr = getSRCrown())
        return &sr->crownOffsetParameters();
    if (CementedCrownComp* cemented = getCementedCrown())
        return &cemented->crownOffsetParameters();
    return nullptr;
}

CrownOffsetParameters* ToothUnitComp::getTempCrownOffsetParameters()
{
    TempCrownComp* temp = getTempCrown();
    return temp ? &temp->crownOffsetParameters() : nullptr;
}

// Null until the cemented crown has a solid and that solid has a crown. The pointer leads into the
// solid itself, so fetch it again after anything that may replace the solid.
CrownBottomParameters* ToothUnitComp::getCementedCrownBottomParameters()
{
    CementedCrownComp* cemented = getCementedCrown();
    CementedCrownSolid* solid = cemented ? cemented->getSolid() : nullptr;
    return solid && solid->crown ? &solid->crown->bottomParameters : nullptr;
}

// Always refers to the margin component, even when the root surface carries the active margin; use
// getActiveMarginParameters to respect that choice.
MarginParameters* ToothUnitComp::getMarginParametersOfUnit()
{
    MarginComp* margin = getMarginComp();
    return margin ? &margin->getParams() : nullptr;
}

Margin* ToothUnitComp::getMarginModelOfUnit()
{
    MarginComp* margin = getMarginComp();
    return margin ? margin->getMarginModel() : nullptr;
}

TransformParameters* ToothUnitComp::getMarginTransformParameters()
{
    MarginComp* margin = getMarginComp();
    return margin ? margin->getTransformParameters() : nullptr;
}

// The root lookup comes first, so the material is not consulted for units without a root surface.
bool ToothUnitComp::activeMarginIsRoot()
{
    AbutmentComp* abutment = getAbutment();
    return getToothRootSurface() && isDovrenCrownUnit(abutment ? abutment->getNumber() : getToothNumber());
}

// The result points at the live parameters of the root or margin component, so writing through it
// changes that part directly.
MarginParameters* ToothUnitComp::getActiveMarginParameters()
{
    if (activeMarginIsRoot())
        return &getToothRootSurface()->getRootMarginParameters();
    MarginComp* margin = getMarginComp();
    return margin ? &margin->getParams() : nullptr;
}

Margin* ToothUnitComp::getActiveMarginModel()
{
    if (activeMarginIsRoot())
        return &getToothRootSurface()->getRootMargin();
    MarginComp* margin = getMarginComp();
    return margin ? margin->getMarginModel() : nullptr;
}

void ToothUnitComp::setActiveMarginParameters(const MarginParameters& parameters)
{
    if (activeMarginIsRoot())
        getToothRootSurface()->getRootMarginParameters() = parameters;
    else if (MarginComp* margin = getMarginComp())
        margin->setMarginParameters(parameters);
}

// Without a root margin the transform goes into one of the unit's own records, not into the margin
// component. Transform set 1 selects the crown record and any other value the abutment record.
void ToothUnitComp::setActiveMarginTransform(const TransformParameters& transform)
{
    if (activeMarginIsRoot())
        getToothRootSurface()->setTransformParameters(transform);
    else if (MarginComp* margin = getMarginComp())
        (margin->getTransformSet() == 1 ? m_crownTransform : m_abutmentTransform) = transform;
}

// The command starts with an empty target list. Its snapshot shows the unit as it is now, before
// the given value is applied, which is what undo will restore.
UpdateExpressionCmd* ToothUnitComp::makeUpdateCommand(const std::string& key, double value)
{
    auto* command = new UpdateExpressionCmd(Command::Targets(), key, value);
    ToothUnitParameters snapshot;
    command->setParameters(getToothUnitParameters(snapshot));
    return command;
}

UpdateExpressionCmdEx* ToothUnitComp::makeUpdateCommandEx(const std::string& key, double value,
                                                          const Point3& point1, const Point3& point2,
                                                          unsigned char flag1, unsigned char flag2)
{
    auto* command = new UpdateExpressionCmdEx(Command::Targets(), key, value, point1, point2, flag1, flag2);
    ToothUnitParameters snapshot;
    command->setParameters(getToothUnitParameters(snapshot));
    return command;
}

// Copies the command's parameters, so changing the result leaves the command as it was.
ToothUnitParameters& ToothUnitComp::getCommandParameters(const UpdateExpressionCmd& command,
                                                         ToothUnitParameters& out)
{
    out = command.getParameters();
    return out;
}

// Appends to the vector without clearing it, and the caller owns the new commands. Besides making
// commands, it can change the abutment heights and the component's margin parameters in the Dovren
// case.
void ToothUnitComp::computeMarginHeights(double angleFl, double angleMd,
                                         std::vector<UpdateExpressionCmd*>& commands)
{
    MarginParameters margin;
    TransformParameters transform;
    MarginComp* marginComp = getMarginComp();
    ToothRootSurfaceComp* root = getToothRootSurface();
    AbutmentComp* abutment = getAbutment();
    if (root && isDovrenCrownUnit(abutment ? abutment->getNumber() : getToothNumber()))
    {
        // With the sync setting off, the component's margin is worked out separately: its four
        // heights go to the abutment and the whole result goes back to the component. With the
        // setting on, this step is skipped and only the root margin is computed.
        if (!Config::getBool("BaseUi", "SyncDovrenMarginHeightWithCEJHeight") && marginComp &&
            marginComp->getMarginModel())
        {
            Margin* model = marginComp->getMarginModel();
            model->parameters = marginComp->getParams();
            model->computeFromParameters(angleFl, angleMd, margin, transform);
            if (AbutmentParameters* parameters = getAbutmentParametersOfUnit())
            {
                parameters->setHeightFacial(margin.getHeightFacial());
                parameters->setHeightLeft(margin.getHeightLeft());
                parameters->setHeightLingual(margin.getHeightLingual());
                parameters->setHeightRight(margin.getHeightRight());
            }
            marginComp->setMarginParameters(margin);
        }
        // The model computes from its own parameters, so these are refreshed first. The call
        // reuses the same two local records, so the commands below describe the root margin and
        // not the component's margin computed above.
        root->getRootMargin().parameters = root->getRootMarginParameters();
        root->getRootMargin().computeFromParameters(angleFl, angleMd, margin, transform);
    }
    else if (marginComp && marginComp->getMarginModel())
    {
        Margin* model = marginComp->getMarginModel();
        model->parameters = marginComp->getParams();
        model->computeFromParameters(angleFl, angleMd, margin, transform);
    }
    const std::pair<const char*, double> values[] = {
        {"height_facial", margin.getHeightFacial()}, {"height_lingual", margin.getHeightLingual()},
        {"height_left", margin.getHeightLeft()},     {"height_right", margin.getHeightRight()},
        {"center_md", transform.getCenterMd()},      {"center_fl", transform.getCenterFl()},
        {"width_md", margin.getWidthMd()},           {"width_fl", margin.getWidthFl()}};
    // Each pair becomes one command: a facial height of 2.5 gives key "height_facial" with value
    // 2.5. The snapshots are taken here, after any writes to the abutment and margin above, and so
    // already include them.
    for (const auto& [key, value] : values)
        commands.push_back(makeUpdateCommand(key, value));
}

} // namespace KTV
