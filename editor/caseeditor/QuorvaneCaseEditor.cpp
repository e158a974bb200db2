/*
 * Answers and applies the property requests that the panels send for a case. The constructor
 * registers the handlers on the command bus, fills tables from key to member function and merges
 * the tooth getters into one hash of readers. A request then arrives as an editor-wide key, or as
 * a component, a tooth and a key; a match here is read or written on the spot, or sent on to the
 * main scene manager or the export manager, and the rest goes to the base editor. Crowns, units,
 * records and the export manager are looked up at each request and may be missing, so the routes
 * test for null before using them.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionHelper.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/Workflow.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/ConusAbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/ExportUiProp.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/VAEnvelopeComponent.h"
#include "editor/case/VAFrameComponent.h"
#include "editor/caseeditor/ClockThroughToMachiningCommand.h"
#include "editor/caseeditor/ExportCaseCommand.h"
#include "editor/caseeditor/ExportForConusStructureCommand.h"
#include "editor/caseeditor/HoldForImageApprovalCommand.h"
#include "editor/caseeditor/ReExportCommand.h"
#include "editor/caseeditor/ToothUnitLookup.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "export/writers/QuorvaneExportManager.h"
#include "services/DataPaths.h"
#include "services/names/ComponentNames.h"
#include "services/names/DesignParameterKeys.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"

#include <algorithm>

namespace brandel
{

namespace
{

// The articulator frame's condyle angle beside the one the front end sets, pi/8.
constexpr double kSecondCondyleAngle = 0.39269908169872414;
// The condyle angle arrives in whole degrees: 30 times this factor is about 0.5236 radians.
constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;

// emplace leaves an existing entry alone, so a key entered twice keeps its first value.
template <class Table, class Value> void enter(Table& table, std::string_view key, Value value)
{
    table.emplace(std::string(key), value);
}

// The statistical model of a crown; null without one.
KTV::LSMCrown* lsmCrownOf(KTV::CrownComp* crown)
{
    // A crown whose model is of another kind gives null as well, because the cast fails.
    return crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
}

// Calls the getter on the record through a member pointer. The caller cannot tell the 0.0 of a
// missing record from a stored zero.
template <class Record, class Getter> double readField(Record* record, Getter getter)
{
    return record ? (record->*getter)() : 0.0;
}

} // namespace

QuorvaneCaseEditor::QuorvaneCaseEditor(const std::string& name)
    : CaseEditor(name), m_displayState(std::make_unique<DisplayState>())
{
    // The handlers only capture the editor here, and no reader runs yet. The four fill steps do
    // not read a case, so the editor can be built before one is open.
    registerProductHandlers();
    fillPropertyReaders();
    fillUnitHandlerTables();
    fillRecordFieldTables();
    // Has to come after the tables are filled: it copies their getters into the merged hash, and a
    // getter added to a table later would not be found by a read.
    indexToothReaders();
}

// The handlers on the bus hold a bare pointer to this editor, so they have to go before it does. A
// command type added in registerProductHandlers needs its matching line here. The remembered bus
// is used only once it has proved to be the current one.
QuorvaneCaseEditor::~QuorvaneCaseEditor()
{
    // A bus made after this editor dropped its registrations with the old one; removing the name
    // from the new bus would remove another receiver's handlers.
    if (CommandManager* bus = m_productBus; bus && bus == CommandManager::current())
    {
        const std::string& name = getName();
        bus->unregisterHandler<GetPropertyCommand>(name);
        bus->unregisterHandler<SetPropertyCommand>(name);
        bus->unregisterHandler<GetComponentPropertyCommand>(name);
        bus->unregisterHandler<SetComponentPropertyCommand>(name);
        bus->unregisterHandler<ExportCaseCommand>(name);
        bus->unregisterHandler<ExportForConusStructureCommand>(name);
        bus->unregisterHandler<ReExportCommand>(name);
        bus->unregisterHandler<HoldForImageApprovalCommand>(name);
        bus->unregisterHandler<ClockThroughToMachiningCommand>(name);
    }
    m_exportManager.reset();
    m_displayState.reset();
}

void QuorvaneCaseEditor::registerProductHandlers()
{
    // Remembered so that the destructor can tell whether the current bus is still the one that
    // holds these handlers. When no bus exists, it stays null, nothing is registered and the
    // destructor has nothing to remove.
    m_productBus = CommandManager::current();
    CommandManager* bus = m_productBus;
    if (!bus)
        return;
    const std::string& name = getName();
    // The calls inside the handlers go through the virtual table when a command arrives, so an
    // override in a subclass is reached although the registration happens in this class's
    // constructor.
    bus->registerHandler<GetPropertyCommand>(name, [this](const std::string& key, boost::any& out)
                                             { return getProperty(key, out); });
    bus->registerHandler<SetPropertyCommand>(name, [this](const std::string& key, boost::any value)
                                             { setProperty(key, std::move(value)); });
    bus->registerHandler<GetComponentPropertyCommand>(
        name, [this](const std::string& component, int tooth, const std::string& key, boost::any& out)
        { getComponentProperty(component, tooth, key, out); });
    bus->registerHandler<SetComponentPropertyCommand>(
        name, [this](const std::string& component, int tooth, const std::string& key, boost::any value)
        { setComponentProperty(component, tooth, key, std::move(value)); });
    bus->registerHandler<ExportCaseCommand>(name, [this](ExportUiProp options) { exportCase(options); });
    bus->registerHandler<ExportForConusStructureCommand>(name, [this] { exportForConusStructure(); });
    bus->registerHandler<ReExportCommand>(name,
                                          [this](int caseNumber, const std::vector<int>& teeth, bool flag)
                                          { return reExport(caseNumber, teeth, flag); });
    bus->registerHandler<HoldForImageApprovalCommand>(name, [this](const int& caseNumber)
                                                      { return holdForImageApproval(caseNumber); });
    bus->registerHandler<ClockThroughToMachiningCommand>(
        name, [this](const int& caseNumber, const std::vector<int>& teeth)
        { return clockThroughToMachining(caseNumber, teeth); });
}

// The readers capture the editor rather than the crown or the export manager. Both can be replaced
// between two reads, so each reader asks for the present one when it runs.
void QuorvaneCaseEditor::fillPropertyReaders()
{
    auto& readers = m_propertyReaders;
    auto forwardToExportManager = [this](std::string_view key)
    {
        // The key is kept as a string of its own, so the stored reader does not depend on the
        // storage behind the view.
        return [this, key = std::string(key)](boost::any& out)
        {
            // Without a manager or a bus, out keeps what it held before, and getProperty still
            // reports success. A sender can ask kExportManagerExists first to tell the cases
            // apart.
            if (!m_exportManager)
                return;
            GetPropertyCommand command(key, out);
            if (CommandManager* bus = CommandManager::current())
                bus->send(command, m_exportManager->getName());
        };
    };
    // Makes a reader from a plain function that picks one switch of the statistical model; the
    // lambdas passed in below capture nothing, which is what lets them convert to that function
    // pointer.
    auto activeLsmSwitch = [this](bool (*read)(KTV::LSMCrown&))
    {
        return [this, read](boost::any& out)
        {
            // No active crown, or an active crown without a statistical model, reads as false.
            KTV::LSMCrown* model = lsmCrownOf(getActiveCrown());
            out = model ? read(*model) : false;
        };
    };
    auto constantTrue = [](boost::any& out) { out = true; };

    // The any then holds the CaseType enum itself, not an int, so the receiver must cast to that
    // enum; any_cast<int> on it throws.
    enter(readers, kCaseType, [this](boost::any& out) { out = getImageApprovalMode(getCaseId().id); });
    enter(readers, kQuillmarkCaseId,
          [this](boost::any& out)
          {
              // A lookup result of zero or below is reported as 0, so the sender has to test for
              // one "no id" value only.
              const int id = KTV::CoOptionHelper().getWbxId(getCaseId().id);
              out = id > 0 ? id : 0;
          });
    for (std::string_view key : {kIsGoodToFinalize, kExportResolution, kExportValidity, kExportTeeth})
        enter(readers, key, forwardToExportManager(key));
    enter(readers, kExportManagerExists, [this](boost::any& out) { out = m_exportManager != nullptr; });
    enter(readers, kWasFinalizedSuccessfully, [this](boost::any& out) { out = wasFinalizedSuccessfully(); });
    enter(readers, kIsValidUser,
          [](boost::any& out) { out = KTV::Workflow(KTV::getUserName(), 1, true).isValidUser(); });
    enter(readers, kBusinessDataConnectionDefaultType,
          [this](boost::any& out) { out = getBusinessDefaultPoolType(); });
    enter(readers, kDesignDataConnectionDefaultType,
          [this](boost::any& out) { out = getDesignDefaultPoolType(); });
    enter(readers, kIsTavishProcessingCase,
          [this](boost::any& out)
          {
              // One station with a set mark is enough for true; a case without stations reads
              // false.
              bool marked = false;
              for (const auto& station : KTV::Workflow("", 0, true).getStations(KTV::toCoNum(getCaseId().id)))
                  marked = marked || station.second;
              out = marked;
          });
    enter(readers, kSelection,
          [](boost::any& out)
          {
              // The selection is kept by the main scene manager, so the question is passed on
              // under the same key. Without a bus, out is left as it was.
              GetPropertyCommand command(std::string(kSelection), out);
              if (CommandManager* bus = CommandManager::current())
                  bus->send(command, mainSceneManagerName());
          });
    enter(readers, kAnatomicalCrown,
          [this](boost::any& out)
          {
              // The null test comes first, so a missing active crown reads false instead of being
              // dereferenced.
              KTV::CrownComp* crown = getActiveCrown();
              out = crown && crown->isAnatomical();
          });
    enter(readers, kAnatomicalCrownSnapMargin,
          activeLsmSwitch([](KTV::LSMCrown& m) { return m.morphingOn; }));
    enter(readers, kAnatomicalCrownSnapMarginLocked,
          activeLsmSwitch([](KTV::LSMCrown& m) { return m.updatesSuspended; }));
    enter(readers, kAnatomicalCrownStretchMode,
          activeLsmSwitch([](KTV::LSMCrown& m) { return m.stretchMode; }));
    enter(readers, kAnatomicalCrownParametersLoaded,
          activeLsmSwitch([](KTV::LSMCrown& m) { return m.hasModelData(); }));
    enter(readers, kAnatomicalCrownTemplate,
          [this](boost::any& out)
          {
              // The answer 0 covers both a model in mode 0 and an active crown that has no
              // statistical model.
              KTV::LSMCrown* model = lsmCrownOf(getActiveCrown());
              out = model ? model->getModelMode() : 0;
          });
    // load() takes the plain value out of the shared flag, so the any holds a snapshot and not the
    // flag object.
    enter(readers, kAbutmentFollowCrownString,
          [](boost::any& out) { out = KTV::abutmentFollowsCrown.load(); });
    enter(readers, kMorphCrownShape, [](boost::any& out) { out = KTV::morphCrownShape.load(); });
    enter(readers, kCrownHeatMap, [](boost::any& out) { out = KTV::crownHeatMapShown.load(); });
    enter(readers, kCDToolsEnabled, [this](boost::any& out) { out = m_displayState->cdToolsEnabled; });
    enter(readers, kBindContralateralPair,
          [this](boost::any& out)
          {
              KTV::CrownComp* crown = getActiveCrown();
              out = crown && crown->isPaired();
          });
    // These four keys read true in any state of the editor; what setProperty was given for them
    // earlier does not change the answer.
    for (std::string_view key :
         {kAbutmentSyncCoreWithPoi, kConusSyncCoreWithPoi, kVirtualArticulator, kVAFrame})
        enter(readers, key, constantTrue);
}

StatusPair QuorvaneCaseEditor::getProperty(const std::string& key, boost::any& out)
{
    auto reader = m_propertyReaders.find(key);
    // For a key without a reader, the value and the status are both the base editor's.
    if (reader == m_propertyReaders.end())
        return CaseEditor::getProperty(key, out);
    // A reader returns nothing, so the status below says that the key is known, not that out was
    // written.
    reader->second(out);
    return {true, {std::string(kNormal), std::string()}};
}

// Tries the keys one after another and hands what is left to the base editor. The casts need the
// exact type: kAnatomicalCrownTemplate takes the int 2, while the double 2.0 throws. A write to
// kVAFrame is swallowed on purpose of the route: it reaches neither the frame nor the base.
void QuorvaneCaseEditor::setProperty(const std::string& key, boost::any value)
{
    CommandManager* bus = CommandManager::current();
    if (key == kSelection || key == kContextSelection || key == kFocus)
    {
        // Selection, context selection and focus belong to the main scene manager; without a bus
        // the write is dropped silently.
        SetPropertyCommand command(key, value);
        if (bus)
            bus->send(command, mainSceneManagerName());
    }
    else if (key == kExportResolution)
    {
        // The resolution is not kept here, so a value sent while there is no export manager is
        // lost and has to be sent again once one exists.
        if (!m_exportManager || !bus)
            return;
        SetPropertyCommand command(key, value);
        bus->send(command, m_exportManager->getName());
    }
    else if (key == kIsCaseLoaded)
    {
        // The base handles the key before the margin styles are derived from the loaded teeth. The
        // derivation runs whichever value was sent, since the value is not looked at here.
        CaseEditor::setProperty(key, value);
        deriveMarginStyles();
    }
    else if (key == kAnatomicalCrown)
        setAnatomicalCrown(boost::any_cast<bool>(value));
    else if (key == kAnatomicalCrownSnapMargin)
        setAnatomicalCrownSnapMargin(boost::any_cast<bool>(value));
    else if (key == kAnatomicalCrownStretchMode)
        setAnatomicalCrownStretchMode(boost::any_cast<bool>(value));
    else if (key == kAnatomicalCrownTemplate)
        setAnatomicalCrownTemplate(boost::any_cast<int>(value));
    else if (key == kAbutmentFollowCrownString)
        KTV::abutmentFollowsCrown = boost::any_cast<bool>(value);
    else if (key == kAbutmentSyncCoreWithPoi)
        syncAbutmentCoreWithPoi(boost::any_cast<std::vector<int>>(value));
    else if (key == kMorphCrownShape)
    {
        // Switching the morph on or off also discards the texture edit mode that was set before.
        KTV::morphCrownShape = boost::any_cast<bool>(value);
        KTV::textureEditMode = -1;
    }
    else if (key == kCrownHeatMap)
        setCrownHeatMap(boost::any_cast<bool>(value));
    else if (key == kIncreaseTextureHeight)
        setIncreaseTextureHeight(boost::any_cast<bool>(value));
    else if (key == kSmoothTextureHeight)
        setSmoothTextureHeight(boost::any_cast<bool>(value));
    else if (key == kLowerTextureHeight)
        setLowerTextureHeight(boost::any_cast<bool>(value));
    else if (key == kClearBumpMap)
        clearBumpMap();
    else if (key == kCDToolsEnabled)
    {
        // Stored before the call, because applyMirroredCastDisplay works from the display switches
        // and would otherwise show the previous state.
        m_displayState->cdToolsEnabled = boost::any_cast<bool>(value);
        applyMirroredCastDisplay();
    }
    else if (key == kBindContralateralPair)
        setBindContralateralPair(boost::any_cast<bool>(value));
    else if (key == kVirtualArticulator)
        setCastsVirtualArticulator(boost::any_cast<bool>(value));
    else if (key == kVAFrame)
        return;
    else
        CaseEditor::setProperty(key, value);
}

void QuorvaneCaseEditor::getComponentProperty(const std::string& componentName, int toothNumber,
                                              const std::string& key, boost::any& out)
{
    // Only "ToothUnit" keys are looked up in the hash. A key it does not hold still gets a chance
    // in the base editor, as does any other component.
    if (componentName == kToothUnit)
        if (auto reader = m_toothReaders.find(key); reader != m_toothReaders.end())
        {
            // Returns right after the reader, even when it left out unchanged, so the base never
            // answers a key that a table holds.
            reader->second(toothNumber, out);
            return;
        }
    CaseEditor::getComponentProperty(componentName, toothNumber, key, out);
}

// Turns each table entry into a function of tooth and output, whatever class its getter belongs
// to, so a read costs one hash lookup instead of a search through every table.
void QuorvaneCaseEditor::indexToothReaders()
{
    // The tables in their lookup order: a key keeps the reader of the first table that holds it.
    auto add = [this](const auto& table, auto makeReader)
    {
        // emplace makes the order of the add calls matter: a key in both the number table and the
        // crown field table is answered by the number getter, because that table is added first.
        for (const auto& [key, entry] : table)
            m_toothReaders.emplace(key, makeReader(entry));
    };
    // The table decides the type in the any: bool for flags, double for numbers, std::string for
    // texts. Moving a key to another table therefore makes the senders' any_cast throw until they
    // are changed too.
    add(m_unitFlagGetters, [this](UnitFlagGetter get)
        { return [this, get](int tooth, boost::any& out) { out = (this->*get)(tooth); }; });
    add(m_unitNumberGetters, [this](UnitNumberGetter get)
        { return [this, get](int tooth, boost::any& out) { out = (this->*get)(tooth); }; });
    add(m_unitTextGetters, [this](UnitTextGetter get)
        { return [this, get](int tooth, boost::any& out) { out = (this->*get)(tooth); }; });
    // Record fields read 0.0 when the unit or the record is missing.
    auto fieldOf = [](auto recordOf)
    {
        // Works in two steps: the outer call fixes how a tooth's record is found, the inner one
        // fixes which field is read. The record is searched for at each read, so a record pointer
        // is never kept between reads.
        return [recordOf](auto get)
        { return [recordOf, get](int tooth, boost::any& out) { out = readField(recordOf(tooth), get); }; };
    };
    add(m_crownFieldGetters, fieldOf(
                                 [this](int tooth)
                                 {
                                     KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), tooth);
                                     return unit ? unit->getCrownParametersOfUnit() : nullptr;
                                 }));
    add(m_marginFieldGetters, fieldOf([this](int tooth) { return marginRecordOf(tooth); }));
    add(m_abutmentFieldGetters, fieldOf(
                                    [this](int tooth)
                                    {
                                        KTV::ToothUnitComp* unit =
                                            detail::findToothUnit(getCaseModel(), tooth);
                                        return unit ? unit->getAbutmentParametersOfUnit() : nullptr;
                                    }));
    add(m_conusFieldGetters, fieldOf(
                                 [this](int tooth) -> KTV::ConusAbutmentParameters*
                                 {
                                     // Two things can be missing here, the unit and its conus
                                     // abutment; either one gives null, which readField turns into
                                     // 0.0.
                                     KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), tooth);
                                     KTV::ConusAbutmentComp* conus =
                                         unit ? unit->getConusAbutment() : nullptr;
                                     return conus ? &conus->getConusAbutmentParameters() : nullptr;
                                 }));
    // This table and the next read the same crown offset record and differ only in their keys and
    // getters; the temporary crown has a record of its own.
    add(m_acAbutmentFieldGetters, fieldOf([this](int tooth) { return crownOffsetRecordOf(tooth); }));
    add(m_cementedCrownFieldGetters, fieldOf([this](int tooth) { return crownOffsetRecordOf(tooth); }));
    add(m_tempCrownFieldGetters, fieldOf([this](int tooth) { return tempCrownOffsetRecordOf(tooth); }));
    // Arch reads leave the output unchanged without the arch or its view.
    add(m_archFieldGetters,
        [this](ArchFieldGetter get)
        {
            // The tooth number is ignored: the arch is asked for without one, so the same key
            // gives the same answer for every tooth.
            return [this, get](int, boost::any& out)
            {
                if (CombinedArchComponent* arch = getArch())
                    out = (arch->*get)();
            };
        });
    add(m_archViewFieldGetters,
        [this](ArchViewFieldGetter get)
        {
            return [this, get](int, boost::any& out)
            {
                // The view is looked up at each read, because the scene may not hold it yet or may
                // hold another one by then.
                if (CombinedArchComponentView* view = archView())
                    out = (view->*get)();
            };
        });
}

std::vector<std::string> QuorvaneCaseEditor::getToothReadKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_toothReaders.size());
    for (const auto& entry : m_toothReaders)
        keys.push_back(entry.first);
    // The hash has no dependable iteration order, so the keys are sorted to give the same list
    // each time.
    std::sort(keys.begin(), keys.end());
    return keys;
}

QuorvaneCaseEditor::ToothReader QuorvaneCaseEditor::getToothReader(const std::string& key) const
{
    // The caller gets a copy of the function, but that copy still points at this editor and must
    // not be called after the editor is gone. An empty one must be tested for, since calling it
    // throws std::bad_function_call.
    auto reader = m_toothReaders.find(key);
    return reader == m_toothReaders.end() ? ToothReader() : reader->second;
}

// Picks the component first and then searches the setter tables in a fixed order: flags, numbers,
// texts, parameter names, the warp range key, arch fields, arch view fields. A key held by two
// tables goes to the earlier one, and each match returns, so one write has one effect route.
void QuorvaneCaseEditor::setComponentProperty(const std::string& componentName, int toothNumber,
                                              const std::string& key, boost::any value)
{
    // The frame and the envelope are not tied to a tooth, so the tooth number is dropped for both.
    // Their unknown keys end in their own functions and do not reach the base.
    if (componentName == kVAFrame)
    {
        setVAFrameProperty(key, value);
        return;
    }
    if (componentName == kVAEnvelope)
    {
        setVAEnvelopeProperty(key, value);
        return;
    }
    if (componentName != kToothUnit)
    {
        CaseEditor::setComponentProperty(componentName, toothNumber, key, value);
        return;
    }
    if (auto it = m_unitFlagSetters.find(key); it != m_unitFlagSetters.end())
    {
        (this->*it->second)(boost::any_cast<bool>(value), toothNumber);
        return;
    }
    // The any must hold a double: an int such as 3 throws boost::bad_any_cast and is not converted
    // to 3.0.
    if (auto it = m_unitNumberSetters.find(key); it != m_unitNumberSetters.end())
    {
        (this->*it->second)(boost::any_cast<double>(value), toothNumber);
        return;
    }
    if (auto it = m_unitTextSetters.find(key); it != m_unitTextSetters.end())
    {
        (this->*it->second)(boost::any_cast<std::string>(value), toothNumber);
        return;
    }
    // These keys have no setter of their own. The table translates the panel's key into the
    // parameter name that the update command expects, so a new parameter of this kind needs only a
    // table entry.
    if (auto it = m_unitParameterNames.find(key); it != m_unitParameterNames.end())
    {
        // Cast before the unit is looked up, so a value of the wrong type throws even for a tooth
        // that has no unit.
        const double number = boost::any_cast<double>(value);
        if (KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber))
        {
            KTV::UpdateToothUnit update(unit, it->second, number);
            update.compute(true, true);
        }
        return;
    }
    if (key == kAdjustCrownWarpRange)
    {
        const bool widen = boost::any_cast<bool>(value);
        // Works on the crown of the given tooth, not on the active crown. A missing unit, crown or
        // statistical model makes the write do nothing.
        KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
        if (KTV::LSMCrown* model = lsmCrownOf(unit ? unit->getCrown() : nullptr))
            model->resizeSelectedMorphPoint(widen);
        return;
    }
    if (auto it = m_archFieldSetters.find(key); it != m_archFieldSetters.end())
    {
        // As with the reads, the tooth number plays no part, and without an arch the value is
        // checked for its type and then dropped.
        const double number = boost::any_cast<double>(value);
        if (CombinedArchComponent* arch = getArch())
            (arch->*it->second)(number);
        return;
    }
    if (auto it = m_archViewFieldSetters.find(key); it != m_archViewFieldSetters.end())
    {
        // The value goes to the view and not to the arch component, so it is lost when the scene
        // holds no such view.
        const double number = boost::any_cast<double>(value);
        if (CombinedArchComponentView* view = archView())
            (view->*it->second)(number);
        return;
    }
    // A "ToothUnit" key that none of the tables knows may still be one of the base editor's.
    CaseEditor::setComponentProperty(componentName, toothNumber, key, value);
}

// Drives the articulator frame by plain text keys; an unknown key is ignored. The value for
// "moveonlower" is turned round, so true becomes setMoveUpper(false).
void QuorvaneCaseEditor::setVAFrameProperty(const std::string& key, const boost::any& value)
{
    VAFrameComponent* frame = getVAFrame();
    // Returns before any cast, so a value of the wrong type goes unnoticed while there is no
    // frame.
    if (!frame)
        return;
    // Only the first angle comes from the sender; the second stays at pi/8, which is 22.5 degrees,
    // on each call.
    if (key == "condyle")
        frame->moveCondyle(boost::any_cast<int>(value) * kDegreesToRadians, kSecondCondyleAngle);
    else if (key == "moveframe")
    {
        // "moveframe" and "unmoveframe" differ in the flag given to moveCast; moveUL receives the
        // same step in both.
        const int step = boost::any_cast<int>(value);
        frame->moveCast(step, true);
        frame->moveUL(step);
    }
    else if (key == "unmoveframe")
    {
        const int step = boost::any_cast<int>(value);
        frame->moveCast(step, false);
        frame->moveUL(step);
    }
    else if (key == "move2moveframe")
    {
        const int step = boost::any_cast<int>(value);
        // Read once before either move, so both calls cover the same range even if the first
        // changes the frame's step. At step 3 with a request for 7, both get 3 and 7.
        const int current = frame->getCurrentStep();
        frame->moveCasts(current, step);
        frame->moveULs(current, step);
    }
    else if (key == "moveonlower")
        frame->setMoveUpper(!boost::any_cast<bool>(value));
}

// "show" needs a bool, while "update" does not look at its value, so anything may be sent with it.
// Other keys are ignored.
void QuorvaneCaseEditor::setVAEnvelopeProperty(const std::string& key, const boost::any& value)
{
    VAEnvelopeComponent* envelope = getVAEnvelope();
    if (!envelope)
        return;
    if (key == "show")
        envelope->setVisible(boost::any_cast<bool>(value));
    else if (key == "update")
        envelope->updateEnvelope();
}

KTV::MarginParameters* QuorvaneCaseEditor::marginRecordOf(int toothNumber)
{
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    if (!unit)
        return nullptr;
    // The material rules choose the record. A Dovren crown without a tooth-root surface gives null
    // and does not fall back to the margin component, so its fields read 0.0.
    if (KTV::DetermineMaterial(unit->getCaseId().id, toothNumber).isDovrenCrown())
    {
        KTV::ToothRootSurfaceComp* root = unit->getToothRootSurface();
        return root ? &root->getRootMarginParameters() : nullptr;
    }
    // The margin component is tested first, and a unit without one counts as having no margin
    // record.
    return unit->getMarginComp() ? unit->getMarginParametersOfUnit() : nullptr;
}

KTV::CrownOffsetParameters* QuorvaneCaseEditor::crownOffsetRecordOf(int toothNumber)
{
    // The unit is found anew on each call, so callers should use the pointer at once and not keep
    // it.
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    return unit ? unit->getCrownOffsetParameters() : nullptr;
}

KTV::CrownOffsetParameters* QuorvaneCaseEditor::tempCrownOffsetRecordOf(int toothNumber)
{
    // Kept apart from crownOffsetRecordOf so that the temporary crown's fields are not read from
    // the other crown's offsets.
    KTV::ToothUnitComp* unit = detail::findToothUnit(getCaseModel(), toothNumber);
    return unit ? unit->getTempCrownOffsetParameters() : nullptr;
}

CombinedArchComponentView* QuorvaneCaseEditor::archView() const
{
    // Either the scene manager or the view can be missing, and a view of another type fails the
    // cast; callers get null in all three cases and must test for it.
    SceneManager* manager = getSceneManager(mainSceneManagerName());
    return manager
               ? dynamic_cast<CombinedArchComponentView*>(manager->getComponentView(std::string(kArchView)))
               : nullptr;
}

} // namespace brandel
