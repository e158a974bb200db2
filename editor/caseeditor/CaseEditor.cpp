/*
 * Runs one open case behind named commands: the constructor binds the editor's methods to the
 * command bus, and properties of the case are asked of the model over the same bus, under the
 * model's own name. Opening a case makes the solver, the model and the scenes, in that order, and
 * marks the case as loaded last. Closing ends the solver's pass before the component tree goes.
 * Typed getters look components up by name and tooth number and give null when nothing fits. Scene
 * managers are kept by name and outlive a closed case.
 */
#include "editor/caseeditor/CaseEditor.h"

#include "editor/base/CloseCaseCommand.h"
#include "editor/base/CreateSceneManagerCommand.h"
#include "editor/base/EnableZoomSelectionCommand.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/ResetCameraCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/base/ScreenshotCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPredefinedViewCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/base/XmlClearCacheCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DebugOutput.h"
#include "editor/bus/SessionData.h"
#include "services/Pending.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ImplantCylinderComp.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/PreppedUnitComp.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/files/CaseFileSaveScope.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CaseItem.h"
#include "data/options/CaseItemHelper.h"
#include "design/constraints/CSolver.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/ConusStructureComponent.h"
#include "editor/case/LowerBoneComponent.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/LowerRestorationComponent.h"
#include "editor/case/MeshComponent.h"
#include "editor/case/UpperBoneComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/UpperRestorationComponent.h"
#include "editor/case/VAEnvelopeComponent.h"
#include "editor/case/VAFrameComponent.h"
#include "editor/scene/SceneManager.h"
#include "editor/tools/AbutmentBaseWireframeComponent.h"
#include "editor/tools/AbutmentCrosshairComponent.h"
#include "editor/tools/AbutmentWireframeComponent.h"
#include "editor/tools/BlankComponent.h"
#include "editor/tools/ConusCapComponent.h"
#include "editor/tools/ConusCapNonretentiveComponent.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "editor/tools/CoreOffsetComponent.h"
#include "editor/tools/CrownBlankComponent.h"
#include "editor/tools/CrownCrosshairComponent.h"
#include "editor/tools/CrownCutbackProfileComponent.h"
#include "editor/tools/CrownGhostMorphPointComponent.h"
#include "editor/tools/CrownWarpRangeComponent.h"
#include "editor/tools/DovrenEPSWireframeComponent.h"
#include "editor/tools/FacialMarkComponent.h"
#include "editor/tools/ImplantConnectorComponent.h"
#include "editor/tools/ImplantToolComponent.h"
#include "editor/tools/KeepOutZoneComponent.h"
#include "editor/tools/MarginHeightComponent.h"
#include "editor/tools/OcclusalOffsetToolComponent.h"
#include "editor/tools/POIComponent.h"
#include "editor/tools/ScrewHeadComponent.h"
#include "net/automation/Finalizing.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"
#include "services/names/DesignParameterKeys.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"

#include <stdexcept>

namespace brandel
{

namespace
{
// Each model gets this same name, whatever its case number.
const std::string caseModelName(kCaseModel);
} // namespace

// Uses the bus that is current at this moment. Without one no handler is registered, and the
// methods that talk to the model over the bus do nothing or give their defaults.
CaseEditor::CaseEditor(const std::string& name)
    : BrandelObject(name), m_logger(std::make_shared<KTV::Logger>("brandel.CaseEditor")),
      m_bus(CommandManager::current())
{
    if (!m_bus)
        return;
    // The handlers capture this without owning it, so they must not be called once the editor is
    // gone. They are filed under the editor's name, which the destructor uses to take them off.
    CommandManager& bus = *m_bus;
    bus.registerHandler<RenderCommand>(name, [this](const std::vector<std::string>& names, bool repaint)
                                       { render(names, repaint); });
    bus.registerHandler<ResetCameraCommand>(
        name, [this](const std::vector<std::string>& names, const std::list<std::string>& views)
        { resetCamera(names, views); });
    bus.registerHandler<CreateSceneManagerCommand>(
        name, [this](const std::string& sceneName, QVTKOpenGLNativeWidget& widget)
        { createSceneManager(sceneName, widget); });
    bus.registerHandler<OpenCaseCommand>(name, [this](int caseNumber) { doOpenCase(caseNumber); });
    // Saving and reading a property hand a status back to the sender; the other handlers
    // registered here return nothing.
    bus.registerHandler<SaveCaseCommand>(name, [this] { return doSaveCase(); });
    bus.registerHandler<ScreenshotCommand>(
        name, [this](const std::string& sceneName, const std::string& fileName,
                     const std::vector<std::string>& views, int width, int height)
        { screenshot(sceneName, fileName, views, width, height); });
    bus.registerHandler<UpdateComponentViewsCommand>(
        name, [this](const std::vector<std::string>& names, const std::string& view)
        { updateComponentViews(names, view); });
    bus.registerHandler<EnableZoomSelectionCommand>(name, [this](const std::string& sceneName, bool enable)
                                                    { enableZoomSelection(sceneName, enable); });
    bus.registerHandler<CloseCaseCommand>(name, [this](int caseNumber) { doCloseCase(caseNumber); });
    // The sender's out is passed through by reference, so getProperty writes straight into it.
    bus.registerHandler<GetPropertyCommand>(name, [this](const std::string& key, boost::any& out)
                                            { return getProperty(key, out); });
    bus.registerHandler<SetPropertyCommand>(name, [this](const std::string& key, boost::any value)
                                            { setProperty(key, std::move(value)); });
    bus.registerHandler<GetComponentPropertyCommand>(
        name, [this](const std::string& component, int tooth, const std::string& key, boost::any& out)
        { getComponentProperty(component, tooth, key, out); });
    bus.registerHandler<SetComponentPropertyCommand>(
        name, [this](const std::string& component, int tooth, const std::string& key, boost::any value)
        { setComponentProperty(component, tooth, key, std::move(value)); });
    bus.registerHandler<XmlClearCacheCommand>(name, [this] { clearXmlCache(); });
}

// Handlers go first, so no command can reach an editor that is half taken down. Then the solver's
// pass ends, the model goes, the solver is deleted, and the scene managers go last.
CaseEditor::~CaseEditor()
{
    // A bus made after this editor dropped its registrations with the old one; removing the name
    // from the new bus would remove another receiver's handlers.
    if (m_bus && m_bus == CommandManager::current())
    {
        const std::string& name = getName();
        m_bus->unregisterHandler<RenderCommand>(name);
        m_bus->unregisterHandler<ResetCameraCommand>(name);
        m_bus->unregisterHandler<CreateSceneManagerCommand>(name);
        m_bus->unregisterHandler<OpenCaseCommand>(name);
        m_bus->unregisterHandler<SaveCaseCommand>(name);
        m_bus->unregisterHandler<ScreenshotCommand>(name);
        m_bus->unregisterHandler<UpdateComponentViewsCommand>(name);
        m_bus->unregisterHandler<EnableZoomSelectionCommand>(name);
        m_bus->unregisterHandler<SetPredefinedViewCommand>(name);
        m_bus->unregisterHandler<CloseCaseCommand>(name);
        m_bus->unregisterHandler<GetPropertyCommand>(name);
        m_bus->unregisterHandler<SetPropertyCommand>(name);
        m_bus->unregisterHandler<GetComponentViewPropertyCommand>(name);
        m_bus->unregisterHandler<SetComponentViewPropertyCommand>(name);
        m_bus->unregisterHandler<GetComponentPropertyCommand>(name);
        m_bus->unregisterHandler<SetComponentPropertyCommand>(name);
        m_bus->unregisterHandler<XmlClearCacheCommand>(name);
    }
    // Rules may read the tree: the pass ends before the model goes.
    stopSolver();
    // The solver is stopped at this point but still exists, also behind the global pointer, while
    // the components are destroyed; releaseSolver removes it afterwards.
    m_caseModel.reset();
    releaseSolver();
    m_sceneManagers.clear();
}

// Names without a scene manager are skipped, so a sender may name scenes that have not been
// created. The same view names go to each manager found.
void CaseEditor::resetCamera(const std::vector<std::string>& sceneManagerNames,
                             const std::list<std::string>& viewNames)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManager* manager = getSceneManager(name))
            manager->zoomTo(viewNames);
}

void CaseEditor::render(const std::vector<std::string>& sceneManagerNames, bool repaint)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManager* manager = getSceneManager(name))
            manager->render(repaint);
}

// An empty view name is passed on as null instead of being looked up; clearBumpMap refreshes the
// main scene in this form. Otherwise each manager looks the view up by itself, since the same name
// can stand for a different view object in each scene.
void CaseEditor::updateComponentViews(const std::vector<std::string>& sceneManagerNames,
                                      const std::string& viewName)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManager* manager = getSceneManager(name))
            manager->updateComponentViews(viewName.empty() ? nullptr : manager->getComponentView(viewName));
}

void CaseEditor::clearXmlCache()
{
    // The cache belongs to the class and not to this editor, so the call needs no open case.
    KTV::XmlCaseDAO::clearCache();
}

// Each step needs the one before it: the solver is there before the model, the active tooth is set
// before loading, and the surfaces are complete before the scenes are built. With no case items or
// no model the method returns early; the new solver then stays in place while no case is open.
void CaseEditor::doOpenCase(int caseNumber)
{
    // Dropped before anything of the new case is read, so that no answer from an earlier case is
    // used for it.
    KTV::DetermineMaterial::clearAnswers();
    // A case still open is closed first: its model, scenes and solver would otherwise be lost.
    if (m_caseModel)
        doCloseCase(getCaseId().id);
    // After doCloseCase there is no solver left and this does nothing. It matters when an earlier
    // open returned early and left a solver without a model.
    releaseSolver();
    m_solver = std::make_unique<KTV::CSolver>(true);
    // Set before the model is made and loaded, so code that reaches for the global solver during
    // loading finds this one.
    KTV::globalSolver = m_solver.get();

    const std::vector<KTV::CaseItem> items = KTV::CaseItemHelper(std::string()).read(caseNumber);
    if (items.empty())
    {
        debugOutput("ERROR: CaseEditor::doOpenCase case_item_list is empty, can be caused by missing "
                    "db.properties.business file. \n");
        return;
    }
    debugOutput("TODO: CaseEditor::doOpenCase - must load case based only on case number. \n");
    // One item supplies both numbers. From here on its case number counts, not the argument: the
    // model and the session data are set up with it.
    const KTV::CaseItem item = CaseModel::getFirstGoodCaseItem(items);
    const int openCaseNumber = KTV::toInt(item.getCoNum());
    const int toothNumber = item.getToothNumber();

    m_caseModel = createCaseModel(openCaseNumber);
    if (!m_caseModel)
    {
        debugOutput("ERROR: CaseEditor::doOpenCase no case model could be made. \n");
        return;
    }
    // Has to follow the creation of the model, which keeps the value; without a model the call
    // would do nothing.
    setActiveToothNumber(toothNumber);
    loadCaseModel();
    // The casts' surfaces were read meanwhile; a failed read fails the open as a model that
    // could not be made does, and leaves no case open.
    try
    {
        // Waits for the reads that loading has started, so that buildScenes finds finished
        // surfaces. A tree without a root has nothing to wait for.
        if (Component* root = m_caseModel->getTree().getRoot())
            awaitCastSurfaces(root);
    }
    catch (...)
    {
        // Passing the model's own number makes the check in doCloseCase succeed, so the half
        // opened case is really closed.
        doCloseCase(getCaseId().id);
        // doCloseCase has released the solver. A new one brings the editor to the same state as
        // the early returns above: no model, but a solver in place.
        m_solver = std::make_unique<KTV::CSolver>(true);
        KTV::globalSolver = m_solver.get();
        // The sender still learns of the failed read; the clean-up above only makes sure that no
        // partly loaded case remains.
        throw;
    }
    buildScenes(getSceneManagerNames());
    setExportUiCase(openCaseNumber, toothNumber);
    // Comes last, so whoever sees the flag set also finds the scenes built and the session data
    // reset.
    setProperty(std::string(kIsCaseLoaded), true);
}

// A number other than the open case's changes nothing: with case 23456 open, closing 23457 only
// writes a message. With no case open the check is passed over, and the scenes, the session data
// and the solver are still reset.
void CaseEditor::doCloseCase(int caseNumber)
{
    if (m_caseModel && getCaseId().id != caseNumber)
    {
        debugOutput("ERROR: CaseEditor::doCloseCase case " + std::to_string(caseNumber) +
                    " is not the open case; nothing closed. \n");
        return;
    }
    // Rules of a running pass read the component tree: the pass ends before the model goes.
    stopSolver();
    // The views go while the components they show still exist; the scene managers themselves stay
    // for the next case.
    clearScenes(getSceneManagerNames());
    releaseCaseModel(caseNumber);
    // The pair -1, -1 stands for no case and no tooth; getCaseId and getActiveToothNumber use the
    // same value when nothing is open.
    setExportUiCase(-1, -1);
    setProperty(std::string(kIsCaseLoaded), false);
    // The pass ended above, before the model went; here the solver is taken out of the global
    // pointer and deleted.
    releaseSolver();
}

// Gives a success flag together with a severity and the collected messages. It fails when no case
// is open, when the command is marked as failed, or when the scope could not write a file.
StatusPair CaseEditor::doSaveCase()
{
    if (!m_caseModel)
        return {false, {std::string(kError), "No case is open."}};
    m_logger->info("CaseEditor::doSaveCase - starting saving");
    // A pass on the solver's thread (a handle drag) writes what the save reads: it ends first.
    if (m_solver)
        m_solver->join();
    // This one object goes to the case root and is read again at the end: its failed flag decides
    // the result and its messages become the text. It is declared outside the scope below because
    // it is needed after the files are written.
    KTV::SaveRecCmd command;
    {
        // Every record of the save changes the cached case files; each file is written once, here.
        KTV::CaseFileSaveScope scope;
        auto* caseRoot =
            dynamic_cast<KTV::QuorvaneCaseComp*>(m_caseModel->findComponent(std::string(kQuorvaneCase), 0));
        if (caseRoot)
            caseRoot->handleEvent(command);
        m_logger->info("CaseEditor::doSaveCase - finished saving");
        // Runs after the save command has been handled and before the scope closes.
        if (caseRoot)
            caseRoot->writeInspectionReport(true, false);
        // Stores the occlusal adjustment (and its evaluation record) only when it changed.
        if (KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::instance(nullptr, false))
            evaluator->saveAdjustment();
        // Closed by hand because the result is needed: a false answer turns the save into a
        // failure, with one message for each path that could not be written. Leaving this to the
        // end of the block would lose that answer.
        if (!scope.close())
        {
            command.failed = true;
            for (const std::string& path : scope.getFailedPaths())
                command.addMessage("Could not save file: " + path);
        }
    }
    if (command.failed)
        return {false, {std::string(kError), command.messages}};
    // Messages are handed over on success too, so remarks gathered during the save are not lost.
    return {true, {std::string(kNormal), command.messages}};
}

void CaseEditor::screenshot(const std::string& sceneManagerName, const std::string& fileName,
                            const std::vector<std::string>& viewNames, int width, int height)
{
    if (SceneManager* manager = getSceneManager(sceneManagerName))
        manager->saveImage(fileName, viewNames, width, height);
}

// Sends a select command to the tree that is already there. Unlike doOpenCase it replaces neither
// the model nor the solver and does not rebuild the scenes, so pointers to the model stay valid.
void CaseEditor::reloadCase()
{
    if (!m_caseModel)
        return;
    auto* caseRoot =
        dynamic_cast<KTV::QuorvaneCaseComp*>(m_caseModel->findComponent(std::string(kQuorvaneCase), 0));
    if (!caseRoot)
        return;
    KTV::SelectRecCmd command(KTV::Command::Targets{caseRoot});
    caseRoot->handleEvent(command);
}

void CaseEditor::createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget)
{
    // The lambda captures by reference, which holds because fileSceneManager calls it before it
    // returns and does not keep it.
    fileSceneManager(sceneManagerName,
                     [&] { return std::make_unique<SceneManager>(sceneManagerName, &widget, nullptr); });
}

// Replaces the manager of that name, if there is one. Pointers obtained earlier from
// getSceneManager for this name are no longer valid afterwards.
void CaseEditor::fileSceneManager(const std::string& sceneManagerName,
                                  const std::function<std::unique_ptr<SceneManager>()>& make)
{
    // The old manager is destroyed before make runs, so two managers never share one widget.
    // Assigning over the entry would build the new one while the old one still lived.
    m_sceneManagers.erase(sceneManagerName);
    // When make gives null the name stays out of the map, so getSceneManagerNames does not list a
    // scene that does not exist.
    if (std::unique_ptr<SceneManager> manager = make())
        m_sceneManagers[sceneManagerName] = std::move(manager);
}

void CaseEditor::enableZoomSelection(const std::string& sceneManagerName, bool enable)
{
    if (SceneManager* manager = getSceneManager(sceneManagerName))
        manager->setZoomSelection(enable);
}

std::unique_ptr<CaseModel> CaseEditor::createCaseModel(int caseNumber)
{
    // The name is the same for each case, and the case number is carried by the CaseId alone.
    return std::make_unique<CaseModel>(caseModelName, CaseId(caseNumber));
}

// Removes the views but keeps the managers, which stay bound to their widgets and can show the
// next case.
void CaseEditor::clearScenes(const std::vector<std::string>& sceneManagerNames)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManager* manager = getSceneManager(name))
            manager->removeAllComponentViews();
}

// Checks the number again, so a call for another case leaves the model alone. The number comes
// from the model over the bus; without a bus getCaseId gives -1, and a close with that same value
// still matches.
void CaseEditor::releaseCaseModel(int caseNumber)
{
    if (m_caseModel && getCaseId().id == caseNumber)
        m_caseModel.reset();
}

// Builds nothing here. doOpenCase calls it after the surfaces have been read and before the case
// is marked as loaded.
void CaseEditor::buildScenes(const std::vector<std::string>&) {}

// Only writes a message here. doOpenCase calls it with the active tooth already set and waits for
// the cast surfaces afterwards, so a load may start those reads without waiting for them.
void CaseEditor::loadCaseModel()
{
    debugOutput("INFO: CaseEditor::loadCaseModel called.\n");
}

// Gives a normal status even for a key it does not know and then leaves out as it was, so a sender
// has to look at out itself. The type stored there is fixed by the key, for example int for the
// active tooth and CaseId for the case, and a cast to another type throws.
StatusPair CaseEditor::getProperty(const std::string& key, boost::any& out)
{
    if (key == kIsCaseLoaded)
        out = isCaseLoaded();
    else if (key == kCaseId)
        out = getCaseId();
    else if (key == kToothNumbers)
        out = getToothNumbers();
    else if (key == kToothNumbersOfActiveRestoration)
        out = getToothNumbersOfActiveRestoration();
    else if (key == kActiveToothNumber)
        out = getActiveToothNumber();
    else if (key == kIsActiveAbutmentScrewRetained)
    {
        // A unit with an SRCrown counts as screw retained; no active unit gives false.
        KTV::ToothUnitComp* unit = getActiveToothUnit();
        out = unit && unit->getSRCrown();
    }
    else if (key == kIsActiveToothPseudoUnit)
        out = dynamic_cast<KTV::PseudoToothUnitComp*>(getActiveToothUnit()) != nullptr;
    else if (key == kPreference)
    {
        // Without an active abutment there is no preference to copy: out keeps its value.
        if (KTV::AbutmentComp* abutment = getActiveAbutment())
        {
            // The sender gets a copy, so later changes to the abutment do not show in it.
            KTV::Preference preference;
            abutment->getPreference(preference);
            out = preference;
        }
    }
    else if (key == kActiveAbutmentRestorationType)
    {
        // As with the preference, out is left untouched when there is no active abutment.
        if (KTV::AbutmentComp* abutment = getActiveAbutment())
            out = abutment->getRestorationType();
    }
    return {true, {std::string(kNormal), std::string()}};
}

// Knows two keys and silently ignores the others. The value must hold exactly the type named here:
// a tooth number stored as long instead of int makes any_cast throw.
void CaseEditor::setProperty(const std::string& key, boost::any value)
{
    if (key == kIsCaseLoaded)
        setCaseLoaded(boost::any_cast<bool>(value));
    else if (key == kActiveToothNumber)
        setActiveToothNumber(boost::any_cast<int>(value));
}

// Component names listed here are answered from the tooth unit; other names are sent on to the
// model. A listed name with an unknown key is not sent on: out just keeps its value, as it does
// when no case is open.
void CaseEditor::getComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any& out)
{
    if (!m_caseModel)
        return;
    // Looked up once for all branches and may be null. The branches allow for that and answer
    // false, zero or unknown for a tooth without a unit, so out is still filled for those keys.
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    // A part that does not exist counts as not read-only.
    auto isFrozen = [](const KTV::ToothPartComp* part) { return part && part->isFrozen(); };
    if (componentName == kAbutment)
    {
        KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
        if (key == kAbutmentRestorationType)
            out = getAbutmentRestorationType(toothNumber);
        else if (key == kAbutmentNumberInRestoration)
            out = getAbutmentCount(toothNumber);
        else if (key == kAbutmentSecondLeadIn)
            out = hasSecondLeadIn(toothNumber);
        else if (key == kAbutmentMarginWidthPreferenceString)
            out = getMarginWidthPreference(toothNumber);
        else if (key == kIsReadOnlyString)
            out = isFrozen(abutment);
    }
    else if (componentName == kACAbutment)
    {
        // Answered from the unit's SRCrown: whether there is one is what kExists reports.
        KTV::SRCrownComp* crown = unit ? unit->getSRCrown() : nullptr;
        if (key == kExists)
            out = crown != nullptr;
        else if (key == kIsReadOnlyString)
            out = isFrozen(crown);
    }
    else if (componentName == kCementedCrown)
    {
        if (key == kIsReadOnlyString)
            out = isFrozen(unit ? unit->getCementedCrown() : nullptr);
    }
    else if (componentName == kTempCrown)
    {
        if (key == kIsReadOnlyString)
            out = isFrozen(unit ? unit->getTempCrown() : nullptr);
    }
    else if (componentName == kCrown)
    {
        KTV::CrownComp* crown = unit ? unit->getCrown() : nullptr;
        if (key == kIsReadOnlyString)
            out = isFrozen(crown);
        else if (key == kAnatomicalCrownParametersLoaded)
        {
            // The answer is true only for a crown whose model is an LSMCrown that has its data; a
            // missing crown, a missing model or another model type gives false.
            auto* model = crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
            out = model && model->hasModelData();
        }
    }
    else if (componentName == kToothUnit)
    {
        // The kind of a unit is its class, so these keys test the type. A cast of a null unit
        // gives null, and the answer is then false.
        if (key == kIsPseudoUnit)
            out = dynamic_cast<KTV::PseudoToothUnitComp*>(unit) != nullptr;
        else if (key == kIsPonticUnit)
            out = dynamic_cast<KTV::PonticUnitComp*>(unit) != nullptr;
        else if (key == kIsPreppedUnit)
            out = dynamic_cast<KTV::PreppedUnitComp*>(unit) != nullptr;
    }
    else if (componentName == kMargin)
    {
        if (key == kIsStraightPapillaLeft)
            out = isStraightPapillaLeft(toothNumber);
        else if (key == kIsStraightPapillaRight)
            out = isStraightPapillaRight(toothNumber);
        else if (key == kIsReadOnlyString)
            out = isFrozen(unit ? unit->getMarginComp() : nullptr);
    }
    else if (componentName == kBase)
    {
        KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
        if (key == kIsReadOnlyString)
            out = isFrozen(abutment ? abutment->getBaseSurfaceComp() : nullptr);
    }
    else if (componentName == kEpsUI)
    {
        KTV::EpsUiComp* eps = unit ? unit->getEpsUi() : nullptr;
        // Hands out a pointer to the component's own parameters and not a copy: changes made
        // through it reach the component, and it must not be used after the component is gone.
        // Without an EpsUiComp out stays as it was.
        if (key == kParameters && eps)
            out = &eps->getPanelParameters();
    }
    else if (m_caseModel && m_bus)
    {
        // The model fills out through the command. If no handler answers for this component and
        // key, out stays as the sender passed it.
        GetComponentPropertyCommand command(componentName, toothNumber, key, out);
        m_bus->send(command, m_caseModel->getName());
    }
}

// Unlike the getter, this handles no component itself: every name goes to the model. Without a
// model or a bus the value is dropped without a message.
void CaseEditor::setComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any value)
{
    if (!m_caseModel || !m_bus)
        return;
    SetComponentPropertyCommand command(componentName, toothNumber, key, value);
    // The receiver's name matters: the editor handles the same command type under its own name,
    // and sending it there would lead straight back into this method.
    m_bus->send(command, m_caseModel->getName());
}

// Returns a copy of the names, so a caller can go through them while managers are added or
// removed.
std::vector<std::string> CaseEditor::getSceneManagerNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_sceneManagers)
        names.push_back(entry.first);
    return names;
}

SceneManager* CaseEditor::getSceneManager(const std::string& sceneManagerName) const
{
    // Uses find because operator[] would add an empty entry for an unknown name. The map keeps
    // ownership of the returned manager.
    auto it = m_sceneManagers.find(sceneManagerName);
    return it == m_sceneManagers.end() ? nullptr : it->second.get();
}

const std::string& CaseEditor::mainSceneManagerName()
{
    // The string is static because a reference to it is returned.
    static const std::string name(kMainSceneManager);
    return name;
}

std::string CaseEditor::viewControlSceneManagerName()
{
    return std::string(kViewControlSceneManager);
}

Component* CaseEditor::getComponentByNumber(int number) const
{
    KTV::QuorvaneCaseComp* caseRoot = getQuorvaneCaseComp();
    return caseRoot ? caseRoot->findByNumber(number) : nullptr;
}

void CaseEditor::setExportUiCase(int caseNumber, int toothNumber)
{
    // The session data is one object for the whole process, so a new case replaces the data of the
    // one before.
    SessionData::getInstance().resetForCase(caseNumber, toothNumber);
}

// Returns true only when something was put into out. Callers pass an empty out, since a value
// already in it would look like an answer.
bool CaseEditor::readModelProperty(const std::string& key, boost::any& out) const
{
    if (!m_caseModel || !m_bus)
        return false;
    GetPropertyCommand command(key, out);
    m_bus->send(command, m_caseModel->getName());
    return !out.empty();
}

bool CaseEditor::isCaseLoaded() const
{
    boost::any out;
    // The order matters: any_cast on an empty value would throw, so it runs only after an answer
    // has arrived. With no model, no bus or no answer the case counts as not loaded.
    return readModelProperty(std::string(kIsCaseLoaded), out) && boost::any_cast<bool>(out);
}

// The flag is kept by the model and not by the editor, so it cannot be set while no case is open.
void CaseEditor::setCaseLoaded(bool loaded)
{
    if (!m_caseModel || !m_bus)
        return;
    SetPropertyCommand command(std::string(kIsCaseLoaded), loaded);
    m_bus->send(command, m_caseModel->getName());
}

int CaseEditor::getActiveToothNumber() const
{
    boost::any out;
    // No answer becomes -1, the value that stands for no active tooth.
    return readModelProperty(std::string(kActiveToothNumber), out) ? boost::any_cast<int>(out) : -1;
}

void CaseEditor::setActiveToothNumber(int toothNumber)
{
    if (!m_caseModel || !m_bus)
        return;
    SetPropertyCommand command(std::string(kActiveToothNumber), toothNumber);
    m_bus->send(command, m_caseModel->getName());
}

CaseId CaseEditor::getCaseId() const
{
    boost::any out;
    // No open case becomes a CaseId of -1, so callers can compare numbers without asking for a
    // model first.
    return readModelProperty(std::string(kCaseId), out) ? boost::any_cast<CaseId>(out) : CaseId(-1);
}

std::vector<int> CaseEditor::getToothNumbers() const
{
    boost::any out;
    return readModelProperty(std::string(kToothNumbers), out) ? boost::any_cast<std::vector<int>>(out)
                                                              : std::vector<int>();
}

// First asks the pass to end, then waits until it has, so no rule reads the component tree after
// this returns. The solver object stays, and a second call does no harm: the destructor and
// doCloseCase both come here again through releaseSolver.
void CaseEditor::stopSolver()
{
    if (!m_solver)
        return;
    m_solver->stop();
    m_solver->join();
}

void CaseEditor::releaseSolver()
{
    if (!m_solver)
        return;
    // Needs to be a variable of its own, because a failed exchange writes the value it found into
    // it.
    KTV::CSolver* expected = m_solver.get();
    // Clears the global pointer only if it still names this solver; one set by another editor in
    // the meantime stays. It comes before the stop and the deletion, so nobody can pick up a
    // solver that is about to go.
    KTV::globalSolver.compare_exchange_strong(expected, nullptr);
    stopSolver();
    // Emptied only after the pass has ended, since a running pass would still be using what is
    // cleared here.
    m_solver->clear();
    m_solver.reset();
}

// Resets the active crown's displacements when its model is an LSMCrown. The main scene is updated
// and drawn again even if there was nothing to reset.
void CaseEditor::clearBumpMap()
{
    KTV::CrownComp* crown = getActiveCrown();
    if (auto* model = crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr)
        model->resetDisplacements();
    if (!m_bus)
        return;
    const std::string main = mainSceneManagerName();
    // Both commands go to this editor by its own name. The views are updated first and drawn
    // second; the other way round the picture would still show the old surface.
    UpdateComponentViewsCommand update(main, std::string());
    m_bus->send(update, getName());
    RenderCommand render(main, true);
    m_bus->send(render, getName());
}

// Takes the children of the active unit's parent that are tooth units, in tree order and with the
// active unit among them. Children of other types are skipped, and the list is empty without an
// active unit or a parent.
std::vector<int> CaseEditor::getToothNumbersOfActiveRestoration() const
{
    std::vector<int> numbers;
    KTV::ToothUnitComp* active = getActiveToothUnit();
    if (!active || !active->getParent())
        return numbers;
    for (Component* child : active->getParent()->getChildren())
        if (auto* unit = dynamic_cast<KTV::ToothUnitComp*>(child))
            numbers.push_back(unit->getToothNumber());
    return numbers;
}

CaseModel::RootNodeComponent* CaseEditor::getRootNode() const
{
    return m_caseModel ? m_caseModel->getRootNode() : nullptr;
}

std::string CaseEditor::getViewName(const std::string& name, const Component& component) const
{
    return makeViewName(name, component);
}

bool CaseEditor::wasFinalizedSuccessfully() const
{
    // Asked by case number alone; with no open case that number is -1.
    return KTV::isFinalized(getCaseId().id);
}

// The lookup behind the typed getters: null when no case is open, when the model has no such
// component, or when the component is of another type. The pointer belongs to the tree and ends
// with the model. Tooth number 0 is used for parts of the whole case. The definition stands in
// this source file, so code elsewhere goes through the getters.
template <class T> T* CaseEditor::findAs(std::string_view name, int toothNumber) const
{
    return m_caseModel ? dynamic_cast<T*>(m_caseModel->findComponent(std::string(name), toothNumber))
                       : nullptr;
}

KTV::QuorvaneCaseComp* CaseEditor::getQuorvaneCaseComp() const
{
    return findAs<KTV::QuorvaneCaseComp>(kQuorvaneCase, 0);
}

CombinedArchComponent* CaseEditor::getArch() const
{
    return findAs<CombinedArchComponent>(kArch, 0);
}

UpperCastComponent* CaseEditor::getUpperCast() const
{
    return findAs<UpperCastComponent>(kUpperCast, 0);
}

LowerCastComponent* CaseEditor::getLowerCast() const
{
    return findAs<LowerCastComponent>(kLowerCast, 0);
}

UpperBoneComponent* CaseEditor::getUpperBone() const
{
    return findAs<UpperBoneComponent>(kUpperBone, 0);
}

LowerBoneComponent* CaseEditor::getLowerBone() const
{
    return findAs<LowerBoneComponent>(kLowerBone, 0);
}

UpperRestorationComponent* CaseEditor::getUpperRestoration() const
{
    return findAs<UpperRestorationComponent>(kUpperRestoration, 0);
}

LowerRestorationComponent* CaseEditor::getLowerRestoration() const
{
    return findAs<LowerRestorationComponent>(kLowerRestoration, 0);
}

ConusStructureComponent* CaseEditor::getConusStructure() const
{
    return findAs<ConusStructureComponent>(kConusStructure, 0);
}

VAEnvelopeComponent* CaseEditor::getVAEnvelope() const
{
    return findAs<VAEnvelopeComponent>(kVAEnvelope, 0);
}

VAFrameComponent* CaseEditor::getVAFrame() const
{
    return findAs<VAFrameComponent>(kVAFrame, 0);
}

// The caller chooses the name, so this reaches any component of this type, while the other getters
// fix the name themselves.
MeshComponent* CaseEditor::getMesh(const std::string& name, int toothNumber) const
{
    return findAs<MeshComponent>(name, toothNumber);
}

AbutmentWireframeComponent* CaseEditor::getAbutmentWireframe(int toothNumber) const
{
    return findAs<AbutmentWireframeComponent>(kAbutmentWireframe, toothNumber);
}

AbutmentBaseWireframeComponent* CaseEditor::getAbutmentBaseWireframe(int toothNumber) const
{
    return findAs<AbutmentBaseWireframeComponent>(kAbutmentBaseWireframe, toothNumber);
}

AbutmentCrosshairComponent* CaseEditor::getAbutmentCrosshair(int toothNumber) const
{
    return findAs<AbutmentCrosshairComponent>(kAbutmentCrosshair, toothNumber);
}

CrownCrosshairComponent* CaseEditor::getCrownCrosshair(int toothNumber) const
{
    return findAs<CrownCrosshairComponent>(kCrownCrosshair, toothNumber);
}

BlankComponent* CaseEditor::getBlank(int toothNumber) const
{
    return findAs<BlankComponent>(kBlank, toothNumber);
}

CrownBlankComponent* CaseEditor::getCrownBlank(int toothNumber) const
{
    return findAs<CrownBlankComponent>(kCrownBlank, toothNumber);
}

// Same type as getCrownBlank: the name alone tells the two apart, so a mixed-up name would still
// pass the cast and return the wrong blank.
CrownBlankComponent* CaseEditor::getTempCrownBlank(int toothNumber) const
{
    return findAs<CrownBlankComponent>(kTempCrownBlank, toothNumber);
}

// This and the next two getters share one type and differ only in the name they ask for.
KTV::ConstraintMessageComp* CaseEditor::getConstraintMessage(int toothNumber) const
{
    return findAs<KTV::ConstraintMessageComp>(kConstraintMessage, toothNumber);
}

KTV::ConstraintMessageComp* CaseEditor::getConstraintMessageCrown(int toothNumber) const
{
    return findAs<KTV::ConstraintMessageComp>(kConstraintMessageCrown, toothNumber);
}

KTV::ConstraintMessageComp* CaseEditor::getConstraintMessageTempCrown(int toothNumber) const
{
    return findAs<KTV::ConstraintMessageComp>(kConstraintMessageTempCrown, toothNumber);
}

ConusCapComponent* CaseEditor::getConusCap(int toothNumber) const
{
    return findAs<ConusCapComponent>(kConusCap, toothNumber);
}

// Also a ConusCapComponent, like the one from getConusCap, but a separate component with a name of
// its own.
ConusCapComponent* CaseEditor::getConusCapRange(int toothNumber) const
{
    return findAs<ConusCapComponent>(kConusCapRange, toothNumber);
}

ConusCapNonretentiveComponent* CaseEditor::getConusCapNonretentive(int toothNumber) const
{
    return findAs<ConusCapNonretentiveComponent>(kConusCapNonretentive, toothNumber);
}

ConusCapSocketComponent* CaseEditor::getConusCapSocket(int toothNumber) const
{
    return findAs<ConusCapSocketComponent>(kConusCapSocket, toothNumber);
}

CoreOffsetComponent* CaseEditor::getCoreOffset(int toothNumber) const
{
    return findAs<CoreOffsetComponent>(kCoreOffset, toothNumber);
}

CrownCutbackProfileComponent* CaseEditor::getCrownCutbackProfile(int toothNumber) const
{
    return findAs<CrownCutbackProfileComponent>(kCrownCutbackProfile, toothNumber);
}

CrownGhostMorphPointComponent* CaseEditor::getCrownGhostMorphPoint(int toothNumber) const
{
    return findAs<CrownGhostMorphPointComponent>(kCrownGhostMorphPoint, toothNumber);
}

CrownWarpRangeComponent* CaseEditor::getCrownWarpRange(int toothNumber) const
{
    return findAs<CrownWarpRangeComponent>(kCrownWarpRange, toothNumber);
}

FacialMarkComponent* CaseEditor::getFacialMark(int toothNumber) const
{
    return findAs<FacialMarkComponent>(kFacialMark, toothNumber);
}

ImplantConnectorComponent* CaseEditor::getImplantConnector(int toothNumber) const
{
    return findAs<ImplantConnectorComponent>(kImplantConnector, toothNumber);
}

KTV::ImplantCylinderComp* CaseEditor::getImplantCylinder(int toothNumber) const
{
    return findAs<KTV::ImplantCylinderComp>(kImplantCylinder, toothNumber);
}

ImplantToolComponent* CaseEditor::getImplantTool(int toothNumber) const
{
    return findAs<ImplantToolComponent>(kImplantTool, toothNumber);
}

DovrenEPSWireframeComponent* CaseEditor::getDovrenEpsWireframe(int toothNumber) const
{
    return findAs<DovrenEPSWireframeComponent>(kDovrenEPSWireframe, toothNumber);
}

KeepOutZoneComponent* CaseEditor::getKeepOutZone(int toothNumber) const
{
    return findAs<KeepOutZoneComponent>(kKeepOutZone, toothNumber);
}

MarginHeightComponent* CaseEditor::getMarginHeight(int toothNumber) const
{
    return findAs<MarginHeightComponent>(kMarginHeight, toothNumber);
}

// The maximum, minimum and nominal tools are three components of one class, told apart by name.
OcclusalOffsetToolComponent* CaseEditor::getOcclusalOffsetMaxTool(int toothNumber) const
{
    return findAs<OcclusalOffsetToolComponent>(kOcclusalOffsetMaxTool, toothNumber);
}

OcclusalOffsetToolComponent* CaseEditor::getOcclusalOffsetMinTool(int toothNumber) const
{
    return findAs<OcclusalOffsetToolComponent>(kOcclusalOffsetMinTool, toothNumber);
}

OcclusalOffsetToolComponent* CaseEditor::getOcclusalOffsetNomTool(int toothNumber) const
{
    return findAs<OcclusalOffsetToolComponent>(kOcclusalOffsetNomTool, toothNumber);
}

POIComponent* CaseEditor::getPoiTool(int toothNumber) const
{
    return findAs<POIComponent>(kPOITool, toothNumber);
}

ScrewHeadComponent* CaseEditor::getScrewHead(int toothNumber) const
{
    return findAs<ScrewHeadComponent>(kScrewHead, toothNumber);
}

// The active unit is asked of the case root in the tree, whereas getActiveToothNumber asks the
// model over the bus. It can be null even while a case is open.
KTV::ToothUnitComp* CaseEditor::getActiveToothUnit() const
{
    KTV::QuorvaneCaseComp* caseRoot = getQuorvaneCaseComp();
    return caseRoot ? caseRoot->getActiveToothUnit() : nullptr;
}

KTV::AbutmentComp* CaseEditor::getActiveAbutment() const
{
    KTV::ToothUnitComp* unit = getActiveToothUnit();
    return unit ? unit->getAbutment() : nullptr;
}

KTV::CrownComp* CaseEditor::getActiveCrown() const
{
    KTV::ToothUnitComp* unit = getActiveToothUnit();
    return unit ? unit->getCrown() : nullptr;
}

// Also finds the pseudo, pontic and prepped units, since the cast accepts derived classes;
// getComponentProperty tells them apart afterwards.
KTV::ToothUnitComp* CaseEditor::unitOf(int toothNumber) const
{
    return findAs<KTV::ToothUnitComp>(kToothUnit, toothNumber);
}

// Null for a tooth without a unit as well as for a unit without an abutment, so callers need a
// single check.
KTV::AbutmentComp* CaseEditor::abutmentOf(int toothNumber) const
{
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    return unit ? unit->getAbutment() : nullptr;
}

double CaseEditor::getCuspHeightFacial(int toothNumber) const
{
    KTV::AbutmentComp* abutment = abutmentOf(toothNumber);
    // 0.0 is also the answer when the tooth has no abutment; the lingual and fossa heights are
    // given in the same way.
    return abutment ? abutment->getParams().getCuspHeightFacial() : 0.0;
}

double CaseEditor::getCuspHeightLingual(int toothNumber) const
{
    KTV::AbutmentComp* abutment = abutmentOf(toothNumber);
    return abutment ? abutment->getParams().getCuspHeightLingual() : 0.0;
}

double CaseEditor::getFossaHeight(int toothNumber) const
{
    KTV::AbutmentComp* abutment = abutmentOf(toothNumber);
    return abutment ? abutment->getParams().getFossaHeight() : 0.0;
}

void CaseEditor::setCuspHeightFacial(double value, int toothNumber)
{
    // The value is not written into the abutment's parameters directly but goes by its key through
    // an update of the whole tooth unit. The key is plain text, so the compiler does not notice a
    // misspelling.
    updateUnitParameter(toothNumber, "cusp_height_facial", value);
}

void CaseEditor::setCuspHeightLingual(double value, int toothNumber)
{
    updateUnitParameter(toothNumber, "cusp_height_lingual", value);
}

void CaseEditor::setFossaHeight(double value, int toothNumber)
{
    updateUnitParameter(toothNumber, "fossa_height", value);
}

// Runs the update at once on the caller's thread, so it is done when this returns. A tooth without
// a unit is left out silently.
void CaseEditor::updateUnitParameter(int toothNumber, const std::string& parameter, double value)
{
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    if (!unit)
        return;
    KTV::UpdateToothUnit update(unit, parameter, value);
    update.compute(true, true);
}

bool CaseEditor::isStraightPapillaLeft(int toothNumber) const
{
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    // The order of the tests matters: the margin parameters are read through a pointer, and that
    // happens only after the unit and its margin component have been found.
    return unit && unit->getMarginComp() && unit->getMarginParametersOfUnit()->isLeftHeightBetween();
}

bool CaseEditor::isStraightPapillaRight(int toothNumber) const
{
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    return unit && unit->getMarginComp() && unit->getMarginParametersOfUnit()->isRightHeightBetween();
}

KTV::Preference::MarginWidthOption CaseEditor::getMarginWidthPreference(int toothNumber) const
{
    KTV::AbutmentComp* abutment = abutmentOf(toothNumber);
    // A missing abutment gives the option's own unknown value, so it cannot be taken for a real
    // choice.
    return abutment ? abutment->getMarginWidthOption() : KTV::Preference::kMarginWidthOptionUnknown;
}

KTV::RestorationType CaseEditor::getAbutmentRestorationType(int toothNumber) const
{
    KTV::AbutmentComp* abutment = abutmentOf(toothNumber);
    // Without an abutment the value 0 of the type is returned, so a caller who must tell the two
    // apart has to ask for the abutment itself.
    return abutment ? abutment->getRestorationType() : KTV::RestorationType(0);
}

// Counts the abutments of the whole restoration the tooth belongs to, not those of the tooth. A
// unit whose parent is not a RestorationComp gives 0.
int CaseEditor::getAbutmentCount(int toothNumber) const
{
    KTV::ToothUnitComp* unit = unitOf(toothNumber);
    auto* restoration = unit ? dynamic_cast<KTV::RestorationComp*>(unit->getParent()) : nullptr;
    return restoration ? restoration->countAbutments() : 0;
}

bool CaseEditor::hasSecondLeadIn(int toothNumber) const
{
    KTV::AbutmentComp* abutment = abutmentOf(toothNumber);
    return abutment && abutment->isSecondLeadIn();
}

// Turns each abutment core by the amount its POI angles differ from 90 degrees. It works in two
// passes: all new angles are computed first and written afterwards, so no result depends on a
// write already made for another tooth in the list.
void CaseEditor::syncAbutmentCoreWithPoi(const std::vector<int>& toothNumbers)
{
    constexpr double pi = 3.141592653589793;
    struct CoreAngles
    {
        int toothNumber;
        double fl;
        double md;
    };
    std::vector<CoreAngles> synced;
    for (int toothNumber : toothNumbers)
    {
        KTV::ToothUnitComp* unit = unitOf(toothNumber);
        KTV::AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
        if (!abutment)
            continue;
        // 90 is the neutral value: the sums below subtract 90 again, so an abutment whose POI is
        // cached as vertical keeps its angles.
        double poiFl = 90.0;
        double poiMd = 90.0;
        if (!abutment->isPoiVerticalCached())
        {
            abutment->getPoiAngles(poiFl, poiMd);
            // The angles arrive in radians and the transform's are in degrees: pi / 2 becomes 90.
            poiFl *= 180.0 / pi;
            poiMd *= 180.0 / pi;
        }
        // Mesial-distal angles in the panel's sense: mirrored on the first and third quadrant.
        const bool firstOrThird = abutment->isFirstOrThirdQuadrant();
        // One of the two mesial-distal angles is mirrored in either case: the POI's here, or the
        // transform's below for the first and third quadrant. Both then run in the same sense and
        // can be added.
        if (!firstOrThird)
            poiMd = 180.0 - poiMd;
        const KTV::TransformParameters& transform = unit->getAbutmentTransformParameters();
        const double md = firstOrThird ? 180.0 - transform.getAngleMd() : transform.getAngleMd();
        // With a core at 92 and a POI at 95 the facial-lingual result is 92 + 95 - 90 = 97. For
        // mesial-distal, a transform at 85 and a POI at 80 give 95 + 80 - 90 = 85 on the first and
        // third quadrant, and 85 + 100 - 90 = 95 on the others, its mirror image.
        synced.push_back({toothNumber, transform.getAngleFl() + poiFl - 90.0, md + poiMd - 90.0});
    }
    // Through the tooth keys, so that the product editor's angle writers run.
    for (const CoreAngles& angles : synced)
    {
        // Each angle is sent as a command of its own, so the second is written after the first has
        // been dealt with. Without a bus nothing is written.
        setComponentProperty(std::string(kToothUnit), angles.toothNumber, std::string(kAbutmentFLAngle),
                             angles.fl);
        // The mesial-distal result goes out under the key for the left-right angle, already in the
        // panel's sense.
        setComponentProperty(std::string(kToothUnit), angles.toothNumber, std::string(kAbutmentLRAngle),
                             angles.md);
    }
}

} // namespace brandel
