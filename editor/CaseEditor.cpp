/*
 * Carries out bus commands on one open case by passing each on to the case model, the scene
 * managers or the solver. The three are built by makers registered in a process-wide,
 * mutex-guarded store, so this code never names their concrete classes. Opening runs solver, case
 * items, model, active tooth, loading, scenes, session data and the loaded flag in that order, and
 * closing takes the same state down. Properties such as the active tooth are not kept here: they
 * are read from and written to the model over the bus. With no model or no bus, reads give
 * defaults and writes do nothing.
 */
#include "editor/CaseEditor.h"

#include "editor/CaseModelBase.h"
#include "editor/CloseCaseCommand.h"
#include "editor/CommandManager.h"
#include "editor/CreateSceneManagerCommand.h"
#include "editor/DebugOutput.h"
#include "editor/EditorSolver.h"
#include "editor/EnableZoomSelectionCommand.h"
#include "editor/GetComponentPropertyCommand.h"
#include "editor/GetComponentViewPropertyCommand.h"
#include "editor/GetPropertyCommand.h"
#include "editor/OpenCaseCommand.h"
#include "editor/RenderCommand.h"
#include "editor/ResetCameraCommand.h"
#include "editor/SaveCaseCommand.h"
#include "editor/SceneManagerBase.h"
#include "editor/ScreenshotCommand.h"
#include "editor/SessionData.h"
#include "editor/SetComponentPropertyCommand.h"
#include "editor/SetComponentViewPropertyCommand.h"
#include "editor/SetPredefinedViewCommand.h"
#include "editor/SetPropertyCommand.h"
#include "editor/UpdateComponentViewsCommand.h"
#include "editor/XmlClearCacheCommand.h"
#include "services/Pending.h"

#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CaseItem.h"
#include "data/options/CaseItemHelper.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <mutex>
#include <stdexcept>

namespace brandel
{

namespace
{
// The registered factories, shared by all editors in the process. The mutex covers only the
// reading and replacing of these slots, not the running of a maker.
struct Makers
{
    std::mutex mutex;
    CaseEditor::CaseModelMaker caseModel;
    CaseEditor::SolverMaker solver;
    CaseEditor::SceneManagerMaker sceneManager;
};

// A function-local static is built on first use, so a maker can be registered during static
// initialisation of another source file without depending on the initialisation order.
Makers& makers()
{
    static Makers instance;
    return instance;
}

// Returns a copy of one slot, picked by member pointer: makerOf(&Makers::solver) yields a
// SolverMaker. The lock ends with the copy, so the caller runs the maker unlocked and a maker may
// itself register makers without deadlock.
template <class Maker> Maker makerOf(Maker Makers::*member)
{
    std::lock_guard<std::mutex> lock(makers().mutex);
    return makers().*member;
}

const std::string caseModelName = "CaseModel";
} // namespace

// The last registration wins. An empty function counts as no maker, because the users test the
// copy before calling it. The same holds for the two setters below.
void CaseEditor::setCaseModelMaker(CaseModelMaker maker)
{
    std::lock_guard<std::mutex> lock(makers().mutex);
    makers().caseModel = std::move(maker);
}

void CaseEditor::setSolverMaker(SolverMaker maker)
{
    std::lock_guard<std::mutex> lock(makers().mutex);
    makers().solver = std::move(maker);
}

void CaseEditor::setSceneManagerMaker(SceneManagerMaker maker)
{
    std::lock_guard<std::mutex> lock(makers().mutex);
    makers().sceneManager = std::move(maker);
}

CaseEditor::CaseEditor(const std::string& name)
    : BrandelObject(name), m_logger(std::make_shared<KTV::Logger>("brandel.CaseEditor")),
      m_bus(CommandManager::current())
{
    // Without a current bus the editor can still be called directly, but it receives no commands,
    // and m_bus stays null, which the property methods check for.
    if (!m_bus)
        return;
    CommandManager& bus = *m_bus;
    // Each handler captures this, so no registration may outlive the editor. A handler added here
    // needs its counterpart in the destructor.
    bus.registerHandler<RenderCommand>(name, [this](const std::vector<std::string>& names, bool repaint)
                                       { render(names, repaint); });
    bus.registerHandler<ResetCameraCommand>(
        name, [this](const std::vector<std::string>& names, const std::list<std::string>& views)
        { resetCamera(names, views); });
    bus.registerHandler<CreateSceneManagerCommand>(
        name, [this](const std::string& sceneName, QVTKOpenGLNativeWidget& widget)
        { createSceneManager(sceneName, widget); });
    bus.registerHandler<OpenCaseCommand>(name, [this](int caseNumber) { doOpenCase(caseNumber); });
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
    // The handlers that return a value, here and for saving, hand the StatusPair of the operation
    // back to the bus.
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
    m_caseModel.reset();
    // Letting the unique_ptr delete the solver would skip stopAndJoin(), so it is released
    // explicitly before the members are destroyed.
    releaseSolver();
    m_sceneManagers.clear();
}

void CaseEditor::resetCamera(const std::vector<std::string>& sceneManagerNames,
                             const std::list<std::string>& viewNames)
{
    // Names without a scene manager are skipped silently, here and in the other loops over names.
    for (const std::string& name : sceneManagerNames)
        if (SceneManagerBase* manager = getSceneManager(name))
            manager->resetCamera(viewNames);
}

void CaseEditor::render(const std::vector<std::string>& sceneManagerNames, bool repaint)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManagerBase* manager = getSceneManager(name))
            manager->render(repaint);
}

void CaseEditor::updateComponentViews(const std::vector<std::string>& sceneManagerNames,
                                      const std::string& viewName)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManagerBase* manager = getSceneManager(name))
            manager->updateComponentViews(viewName);
}

void CaseEditor::clearXmlCache()
{
    KTV::XmlCaseDAO::clearCache();
}

void CaseEditor::doOpenCase(int caseNumber)
{
    // Done before anything can fail, so the earlier material answers are gone even when the open
    // stops early.
    KTV::DetermineMaterial::clearAnswers();
    // A case still open is closed first: its model, scenes and solver would otherwise be lost.
    if (m_caseModel)
        doCloseCase(getCaseId().id);
    // Closing has already released the solver of an open case. This call covers a solver left by
    // an open that ended without a model, for which the close above is not run.
    releaseSolver();
    // With no maker registered m_solver stays null and the case opens without a solver.
    if (SolverMaker make = makerOf(&Makers::solver))
        m_solver = make();

    const std::vector<KTV::CaseItem> items = KTV::CaseItemHelper(std::string()).read(caseNumber);
    if (items.empty())
    {
        debugOutput("ERROR: CaseEditor::doOpenCase case_item_list is empty, can be caused by missing "
                    "db.properties.business file. \n");
        return;
    }
    debugOutput("TODO: CaseEditor::doOpenCase - must load case based only on case number. \n");
    // Throws when no item has a tooth. That happens before a model exists, so no half-opened model
    // is left behind.
    const KTV::CaseItem item = getFirstGoodCaseItem(items);
    // From here on the number stored in the chosen item identifies the case, not the argument. The
    // model and the session data both get this one.
    const int openCaseNumber = KTV::toInt(item.getCoNum());
    const int toothNumber = item.getToothNumber();

    m_caseModel = createCaseModel(openCaseNumber);
    if (!m_caseModel)
    {
        debugOutput("ERROR: CaseEditor::doOpenCase no case model could be made. \n");
        return;
    }
    // Needs the model, since the value is sent to it over the bus. Setting it before
    // loadCaseModel() lets an override of that step read the active tooth.
    setActiveToothNumber(toothNumber);
    loadCaseModel();
    buildScenes(getSceneManagerNames());
    setExportUiCase(openCaseNumber, toothNumber);
    // Set last, so the flag turns true only after the model is loaded and the scenes are built. An
    // exception in an earlier step leaves it unset by this method.
    setProperty("IsCaseLoaded", true);
}

void CaseEditor::doCloseCase(int caseNumber)
{
    // With no model any number passes, so a leftover solver and the session data are still cleaned
    // up. If the model gives no answer, getCaseId() yields -1, and only a close for -1 gets
    // through; doOpenCase() passes getCaseId().id itself and therefore matches.
    if (m_caseModel && getCaseId().id != caseNumber)
    {
        debugOutput("ERROR: CaseEditor::doCloseCase case " + std::to_string(caseNumber) +
                    " is not the open case; nothing closed. \n");
        return;
    }
    // Empties the scenes but keeps their managers in m_sceneManagers, so the next case can use
    // them without new widgets being handed in.
    clearScenes(getSceneManagerNames());
    releaseCaseModel(caseNumber);
    // -1 stands for no case and no tooth, as in getCaseId() and getActiveToothNumber().
    setExportUiCase(-1, -1);
    setProperty("IsCaseLoaded", false);
    releaseSolver();
}

StatusPair CaseEditor::doSaveCase()
{
    if (!m_caseModel)
        return {false, {"Error", "No case is open."}};
    m_logger->info("CaseEditor::doSaveCase - starting saving");
    std::string message;
    const bool stored = m_caseModel->saveRecords(message);
    m_logger->info("CaseEditor::doSaveCase - finished saving");
    // Runs after a failed store too; the result returned below depends on saveRecords() alone.
    m_caseModel->finishSave();
    if (!stored)
        return {false, {"Error", message}};
    return {true, {"Normal", message}};
}

void CaseEditor::screenshot(const std::string& sceneManagerName, const std::string& fileName,
                            const std::vector<std::string>& viewNames, int width, int height)
{
    if (SceneManagerBase* manager = getSceneManager(sceneManagerName))
        manager->screenshot(fileName, viewNames, width, height);
}

void CaseEditor::reloadCase()
{
    if (m_caseModel)
        m_caseModel->reloadRecords();
}

void CaseEditor::createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget)
{
    // The old manager goes first: both register under the same name on the bus.
    m_sceneManagers.erase(sceneManagerName);
    SceneManagerMaker make = makerOf(&Makers::sceneManager);
    // The earlier manager of this name is already gone here, so without a maker the name is simply
    // absent afterwards.
    if (!make)
        return;
    // A null result is not filed, so every entry made here holds a manager and
    // getSceneManagerNames() lists no empty ones.
    if (std::unique_ptr<SceneManagerBase> manager = make(sceneManagerName, widget))
        m_sceneManagers[sceneManagerName] = std::move(manager);
}

void CaseEditor::enableZoomSelection(const std::string& sceneManagerName, bool enable)
{
    if (SceneManagerBase* manager = getSceneManager(sceneManagerName))
        manager->enableZoomSelection(enable);
}

std::unique_ptr<CaseModelBase> CaseEditor::createCaseModel(int caseNumber)
{
    // A null result, from a missing maker or from the maker itself, makes doOpenCase() report the
    // failure and stop.
    CaseModelMaker make = makerOf(&Makers::caseModel);
    if (!make)
        return nullptr;
    return make(caseModelName, CaseId(caseNumber));
}

void CaseEditor::clearScenes(const std::vector<std::string>& sceneManagerNames)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManagerBase* manager = getSceneManager(name))
            manager->clear();
}

void CaseEditor::releaseCaseModel(int caseNumber)
{
    // The number is compared again because this step can be called on its own; another case's
    // number leaves the model alone.
    if (m_caseModel && getCaseId().id == caseNumber)
        m_caseModel.reset();
}

// An empty step for derived editors. doOpenCase() calls it once the model is loaded, with the
// names of all scene managers held at that time.
void CaseEditor::buildScenes(const std::vector<std::string>&) {}

// The base version only writes a diagnostic line; derived editors put the real loading here. The
// model exists and its active tooth has been sent when doOpenCase() calls it.
void CaseEditor::loadCaseModel()
{
    debugOutput("INFO: CaseEditor::loadCaseModel called.\n");
}

// The value put in out is a bool, CaseId, std::vector<int> or int, depending on the key, and the
// reader must cast to exactly that type. Without a case the answers are false, CaseId(-1), an
// empty vector and -1. An unknown key leaves out untouched and still returns true, so the status
// does not tell whether the key was known.
StatusPair CaseEditor::getProperty(const std::string& key, boost::any& out)
{
    if (key == "IsCaseLoaded")
        out = isCaseLoaded();
    else if (key == "Case ID")
        out = getCaseId();
    else if (key == "ToothNumbers")
        out = getToothNumbers();
    else if (key == "ActiveToothNumber")
        out = getActiveToothNumber();
    return {true, {"Normal", std::string()}};
}

// Keys other than these two are ignored. The value must hold exactly the expected type: a long for
// "ActiveToothNumber" makes any_cast throw boost::bad_any_cast, as no conversion is tried.
void CaseEditor::setProperty(const std::string& key, boost::any value)
{
    if (key == "IsCaseLoaded")
        setCaseLoaded(boost::any_cast<bool>(value));
    else if (key == "ActiveToothNumber")
        setActiveToothNumber(boost::any_cast<int>(value));
}

// The command goes to the model's name on the bus, not to the component's; component and tooth
// travel inside it. Without a model or a bus, out keeps what the caller put in.
void CaseEditor::getComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any& out)
{
    if (!m_caseModel || !m_bus)
        return;
    GetComponentPropertyCommand command(componentName, toothNumber, key, out);
    m_bus->send(command, m_caseModel->getName());
}

void CaseEditor::setComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any value)
{
    if (!m_caseModel || !m_bus)
        return;
    SetComponentPropertyCommand command(componentName, toothNumber, key, value);
    m_bus->send(command, m_caseModel->getName());
}

// The names come in the map's sorted order, not in order of creation. Being a copy, the list stays
// valid while scene managers are added or replaced.
std::vector<std::string> CaseEditor::getSceneManagerNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_sceneManagers)
        names.push_back(entry.first);
    return names;
}

// The pointer is not owning. It dangles once createSceneManager() replaces that name or the editor
// is destroyed, so look it up again rather than keeping it.
SceneManagerBase* CaseEditor::getSceneManager(const std::string& sceneManagerName) const
{
    auto it = m_sceneManagers.find(sceneManagerName);
    return it == m_sceneManagers.end() ? nullptr : it->second.get();
}

const std::string& CaseEditor::mainSceneManagerName()
{
    static const std::string name = "MainSceneManager";
    return name;
}

std::string CaseEditor::viewControlSceneManagerName()
{
    return KTV_PENDING();
}

Component* CaseEditor::getComponentByNumber(int) const
{
    return KTV_PENDING();
}

void CaseEditor::setExportUiCase(int caseNumber, int toothNumber)
{
    SessionData::getInstance().resetForCase(caseNumber, toothNumber);
}

// An answer is recognised by out no longer being empty, so pass in an empty any: an old value left
// in it would count as an answer.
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
    // The order matters: any_cast on an empty any would throw, and && skips it when there was no
    // answer.
    return readModelProperty("IsCaseLoaded", out) && boost::any_cast<bool>(out);
}

void CaseEditor::setCaseLoaded(bool loaded)
{
    if (!m_caseModel || !m_bus)
        return;
    SetPropertyCommand command("IsCaseLoaded", loaded);
    m_bus->send(command, m_caseModel->getName());
}

int CaseEditor::getActiveToothNumber() const
{
    boost::any out;
    // -1 means no model, no bus or no answer.
    return readModelProperty("ActiveToothNumber", out) ? boost::any_cast<int>(out) : -1;
}

void CaseEditor::setActiveToothNumber(int toothNumber)
{
    if (!m_caseModel || !m_bus)
        return;
    SetPropertyCommand command("ActiveToothNumber", toothNumber);
    m_bus->send(command, m_caseModel->getName());
}

CaseId CaseEditor::getCaseId() const
{
    boost::any out;
    return readModelProperty("Case ID", out) ? boost::any_cast<CaseId>(out) : CaseId(-1);
}

std::vector<int> CaseEditor::getToothNumbers() const
{
    boost::any out;
    return readModelProperty("ToothNumbers", out) ? boost::any_cast<std::vector<int>>(out)
                                                  : std::vector<int>();
}

// Returns a copy of the first item, in list order, whose tooth number is not -1: teeth -1, 14, 15
// give the item for 14. An empty list throws as well, which is why doOpenCase() tests for it
// first.
KTV::CaseItem CaseEditor::getFirstGoodCaseItem(const std::vector<KTV::CaseItem>& items)
{
    for (const KTV::CaseItem& item : items)
        if (item.getToothNumber() != -1)
            return item;
    throw std::runtime_error("CaseModel::getFirstGoodCaseItem no good case item found!");
}

// Safe to repeat: after the first call m_solver is null and the next returns at once, which
// opening a case over another one relies on.
void CaseEditor::releaseSolver()
{
    if (!m_solver)
        return;
    // Must come before reset(), so that the solver's thread has ended when the object it works on
    // is deleted.
    m_solver->stopAndJoin();
    m_solver.reset();
}

} // namespace brandel
