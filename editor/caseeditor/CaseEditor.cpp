#include "editor/caseeditor/CaseEditor.h"

#include "editor/CloseCaseCommand.h"
#include "editor/CommandManager.h"
#include "editor/CreateSceneManagerCommand.h"
#include "editor/DebugOutput.h"
#include "editor/EnableZoomSelectionCommand.h"
#include "editor/GetComponentPropertyCommand.h"
#include "editor/GetComponentViewPropertyCommand.h"
#include "editor/GetPropertyCommand.h"
#include "editor/OpenCaseCommand.h"
#include "editor/RenderCommand.h"
#include "editor/ResetCameraCommand.h"
#include "editor/SaveCaseCommand.h"
#include "editor/ScreenshotCommand.h"
#include "editor/SessionData.h"
#include "editor/SetComponentPropertyCommand.h"
#include "editor/SetComponentViewPropertyCommand.h"
#include "editor/SetPredefinedViewCommand.h"
#include "editor/SetPropertyCommand.h"
#include "editor/UpdateComponentViewsCommand.h"
#include "editor/XmlClearCacheCommand.h"
#include "services/Pending.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CaseItem.h"
#include "data/options/CaseItemHelper.h"
#include "design/constraints/CSolver.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/case/CaseModel.h"
#include "editor/scene/SceneManager.h"
#include "net/commands/update/SaveRecCmd.h"
#include "net/commands/update/SelectRecCmd.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"

#include <stdexcept>

namespace brandel
{

namespace
{
const std::string caseModelName(kCaseModel);
} // namespace

CaseEditor::CaseEditor(const std::string& name)
    : BrandelObject(name), m_logger(std::make_shared<KTV::Logger>("brandel.CaseEditor")),
      m_bus(CommandManager::current())
{
    if (!m_bus)
        return;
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
    // Rules may read the tree: the pass ends before the model goes.
    stopSolver();
    m_caseModel.reset();
    releaseSolver();
    m_sceneManagers.clear();
}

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

void CaseEditor::updateComponentViews(const std::vector<std::string>& sceneManagerNames,
                                      const std::string& viewName)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManager* manager = getSceneManager(name))
            manager->updateComponentViews(viewName.empty() ? nullptr : manager->getComponentView(viewName));
}

void CaseEditor::clearXmlCache()
{
    KTV::XmlCaseDAO::clearCache();
}

void CaseEditor::doOpenCase(int caseNumber)
{
    KTV::DetermineMaterial::clearAnswers();
    // A case still open is closed first: its model, scenes and solver would otherwise be lost.
    if (m_caseModel)
        doCloseCase(getCaseId().id);
    releaseSolver();
    m_solver = std::make_unique<KTV::CSolver>(true);
    KTV::globalSolver = m_solver.get();

    const std::vector<KTV::CaseItem> items = KTV::CaseItemHelper(std::string()).read(caseNumber);
    if (items.empty())
    {
        debugOutput("ERROR: CaseEditor::doOpenCase case_item_list is empty, can be caused by missing "
                    "db.properties.business file. \n");
        return;
    }
    debugOutput("TODO: CaseEditor::doOpenCase - must load case based only on case number. \n");
    const KTV::CaseItem item = CaseModel::getFirstGoodCaseItem(items);
    const int openCaseNumber = KTV::toInt(item.getCoNum());
    const int toothNumber = item.getToothNumber();

    m_caseModel = createCaseModel(openCaseNumber);
    if (!m_caseModel)
    {
        debugOutput("ERROR: CaseEditor::doOpenCase no case model could be made. \n");
        return;
    }
    setActiveToothNumber(toothNumber);
    loadCaseModel();
    buildScenes(getSceneManagerNames());
    setExportUiCase(openCaseNumber, toothNumber);
    setProperty(std::string(kIsCaseLoaded), true);
}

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
    clearScenes(getSceneManagerNames());
    releaseCaseModel(caseNumber);
    setExportUiCase(-1, -1);
    setProperty(std::string(kIsCaseLoaded), false);
    releaseSolver();
}

StatusPair CaseEditor::doSaveCase()
{
    if (!m_caseModel)
        return {false, {std::string(kError), "No case is open."}};
    m_logger->info("CaseEditor::doSaveCase - starting saving");
    KTV::SaveRecCmd command;
    auto* caseRoot =
        dynamic_cast<KTV::QuorvaneCaseComp*>(m_caseModel->findComponent(std::string(kQuorvaneCase), 0));
    if (caseRoot)
        caseRoot->handleEvent(command);
    m_logger->info("CaseEditor::doSaveCase - finished saving");
    if (caseRoot)
        caseRoot->writeInspectionReport(true, false);
    if (KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::instance(nullptr, false))
        evaluator->insertEvaluationRecord();
    if (command.failed)
        return {false, {std::string(kError), command.messages}};
    return {true, {std::string(kNormal), command.messages}};
}

void CaseEditor::screenshot(const std::string& sceneManagerName, const std::string& fileName,
                            const std::vector<std::string>& viewNames, int width, int height)
{
    if (SceneManager* manager = getSceneManager(sceneManagerName))
        manager->saveImage(fileName, viewNames, width, height);
}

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
    fileSceneManager(sceneManagerName,
                     [&] { return std::make_unique<SceneManager>(sceneManagerName, &widget, nullptr); });
}

void CaseEditor::fileSceneManager(const std::string& sceneManagerName,
                                  const std::function<std::unique_ptr<SceneManager>()>& make)
{
    m_sceneManagers.erase(sceneManagerName);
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
    return std::make_unique<CaseModel>(caseModelName, CaseId(caseNumber));
}

void CaseEditor::clearScenes(const std::vector<std::string>& sceneManagerNames)
{
    for (const std::string& name : sceneManagerNames)
        if (SceneManager* manager = getSceneManager(name))
            manager->removeAllComponentViews();
}

void CaseEditor::releaseCaseModel(int caseNumber)
{
    if (m_caseModel && getCaseId().id == caseNumber)
        m_caseModel.reset();
}

void CaseEditor::buildScenes(const std::vector<std::string>&) {}

void CaseEditor::loadCaseModel()
{
    debugOutput("INFO: CaseEditor::loadCaseModel called.\n");
}

StatusPair CaseEditor::getProperty(const std::string& key, boost::any& out)
{
    if (key == kIsCaseLoaded)
        out = isCaseLoaded();
    else if (key == kCaseId)
        out = getCaseId();
    else if (key == kToothNumbers)
        out = getToothNumbers();
    else if (key == kActiveToothNumber)
        out = getActiveToothNumber();
    return {true, {std::string(kNormal), std::string()}};
}

void CaseEditor::setProperty(const std::string& key, boost::any value)
{
    if (key == kIsCaseLoaded)
        setCaseLoaded(boost::any_cast<bool>(value));
    else if (key == kActiveToothNumber)
        setActiveToothNumber(boost::any_cast<int>(value));
}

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

std::vector<std::string> CaseEditor::getSceneManagerNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_sceneManagers)
        names.push_back(entry.first);
    return names;
}

SceneManager* CaseEditor::getSceneManager(const std::string& sceneManagerName) const
{
    auto it = m_sceneManagers.find(sceneManagerName);
    return it == m_sceneManagers.end() ? nullptr : it->second.get();
}

const std::string& CaseEditor::mainSceneManagerName()
{
    static const std::string name(kMainSceneManager);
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
    return readModelProperty(std::string(kIsCaseLoaded), out) && boost::any_cast<bool>(out);
}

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
    return readModelProperty(std::string(kCaseId), out) ? boost::any_cast<CaseId>(out) : CaseId(-1);
}

std::vector<int> CaseEditor::getToothNumbers() const
{
    boost::any out;
    return readModelProperty(std::string(kToothNumbers), out) ? boost::any_cast<std::vector<int>>(out)
                                                              : std::vector<int>();
}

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
    KTV::CSolver* expected = m_solver.get();
    KTV::globalSolver.compare_exchange_strong(expected, nullptr);
    stopSolver();
    m_solver->clear();
    m_solver.reset();
}

void CaseEditor::clearBumpMap()
{
    KTV_PENDING();
}

std::vector<int> CaseEditor::getToothNumbersOfActiveRestoration() const
{
    return KTV_PENDING();
}

CaseModel::RootNodeComponent* CaseEditor::getRootNode() const
{
    return KTV_PENDING();
}

std::string CaseEditor::getViewName(const std::string&, const Component&) const
{
    return KTV_PENDING();
}

bool CaseEditor::wasFinalizedSuccessfully() const
{
    return KTV_PENDING();
}

KTV::QuorvaneCaseComp* CaseEditor::getQuorvaneCaseComp() const
{
    return KTV_PENDING();
}

CombinedArchComponent* CaseEditor::getArch() const
{
    return KTV_PENDING();
}

UpperCastComponent* CaseEditor::getUpperCast() const
{
    return KTV_PENDING();
}

LowerCastComponent* CaseEditor::getLowerCast() const
{
    return KTV_PENDING();
}

UpperBoneComponent* CaseEditor::getUpperBone() const
{
    return KTV_PENDING();
}

LowerBoneComponent* CaseEditor::getLowerBone() const
{
    return KTV_PENDING();
}

UpperRestorationComponent* CaseEditor::getUpperRestoration() const
{
    return KTV_PENDING();
}

LowerRestorationComponent* CaseEditor::getLowerRestoration() const
{
    return KTV_PENDING();
}

ConusStructureComponent* CaseEditor::getConusStructure() const
{
    return KTV_PENDING();
}

VAEnvelopeComponent* CaseEditor::getVAEnvelope() const
{
    return KTV_PENDING();
}

VAFrameComponent* CaseEditor::getVAFrame() const
{
    return KTV_PENDING();
}

MeshComponent* CaseEditor::getMesh(const std::string&, int) const
{
    return KTV_PENDING();
}

AbutmentWireframeComponent* CaseEditor::getAbutmentWireframe(int) const
{
    return KTV_PENDING();
}

AbutmentBaseWireframeComponent* CaseEditor::getAbutmentBaseWireframe(int) const
{
    return KTV_PENDING();
}

AbutmentCrosshairComponent* CaseEditor::getAbutmentCrosshair(int) const
{
    return KTV_PENDING();
}

CrownCrosshairComponent* CaseEditor::getCrownCrosshair(int) const
{
    return KTV_PENDING();
}

BlankComponent* CaseEditor::getBlank(int) const
{
    return KTV_PENDING();
}

CrownBlankComponent* CaseEditor::getCrownBlank(int) const
{
    return KTV_PENDING();
}

CrownBlankComponent* CaseEditor::getTempCrownBlank(int) const
{
    return KTV_PENDING();
}

KTV::ConstraintMessageComp* CaseEditor::getConstraintMessage(int) const
{
    return KTV_PENDING();
}

KTV::ConstraintMessageComp* CaseEditor::getConstraintMessageCrown(int) const
{
    return KTV_PENDING();
}

KTV::ConstraintMessageComp* CaseEditor::getConstraintMessageTempCrown(int) const
{
    return KTV_PENDING();
}

ConusCapComponent* CaseEditor::getConusCap(int) const
{
    return KTV_PENDING();
}

ConusCapComponent* CaseEditor::getConusCapRange(int) const
{
    return KTV_PENDING();
}

ConusCapNonretentiveComponent* CaseEditor::getConusCapNonretentive(int) const
{
    return KTV_PENDING();
}

ConusCapSocketComponent* CaseEditor::getConusCapSocket(int) const
{
    return KTV_PENDING();
}

CoreOffsetComponent* CaseEditor::getCoreOffset(int) const
{
    return KTV_PENDING();
}

CrownCutbackProfileComponent* CaseEditor::getCrownCutbackProfile(int) const
{
    return KTV_PENDING();
}

CrownGhostMorphPointComponent* CaseEditor::getCrownGhostMorphPoint(int) const
{
    return KTV_PENDING();
}

CrownWarpRangeComponent* CaseEditor::getCrownWarpRange(int) const
{
    return KTV_PENDING();
}

FacialMarkComponent* CaseEditor::getFacialMark(int) const
{
    return KTV_PENDING();
}

ImplantConnectorComp* CaseEditor::getImplantConnector(int) const
{
    return KTV_PENDING();
}

KTV::ImplantCylinderComp* CaseEditor::getImplantCylinder(int) const
{
    return KTV_PENDING();
}

ImplantToolComponent* CaseEditor::getImplantTool(int) const
{
    return KTV_PENDING();
}

DovrenEPSWireframeComponent* CaseEditor::getDovrenEpsWireframe(int) const
{
    return KTV_PENDING();
}

KeepOutZoneComponent* CaseEditor::getKeepOutZone(int) const
{
    return KTV_PENDING();
}

MarginHeightComponent* CaseEditor::getMarginHeight(int) const
{
    return KTV_PENDING();
}

OcclusalOffsetToolComponent* CaseEditor::getOcclusalOffsetMaxTool(int) const
{
    return KTV_PENDING();
}

OcclusalOffsetToolComponent* CaseEditor::getOcclusalOffsetMinTool(int) const
{
    return KTV_PENDING();
}

OcclusalOffsetToolComponent* CaseEditor::getOcclusalOffsetNomTool(int) const
{
    return KTV_PENDING();
}

POIComponent* CaseEditor::getPoiTool(int) const
{
    return KTV_PENDING();
}

ScrewHeadComponent* CaseEditor::getScrewHead(int) const
{
    return KTV_PENDING();
}

KTV::ToothUnitComp* CaseEditor::getActiveToothUnit() const
{
    return KTV_PENDING();
}

KTV::AbutmentComp* CaseEditor::getActiveAbutment() const
{
    return KTV_PENDING();
}

KTV::CrownComp* CaseEditor::getActiveCrown() const
{
    return KTV_PENDING();
}

double CaseEditor::getCuspHeightFacial(int) const
{
    return KTV_PENDING();
}

double CaseEditor::getCuspHeightLingual(int) const
{
    return KTV_PENDING();
}

double CaseEditor::getFossaHeight(int) const
{
    return KTV_PENDING();
}

void CaseEditor::setCuspHeightFacial(double, int)
{
    KTV_PENDING();
}

void CaseEditor::setCuspHeightLingual(double, int)
{
    KTV_PENDING();
}

void CaseEditor::setFossaHeight(double, int)
{
    KTV_PENDING();
}

bool CaseEditor::isStraightPapillaLeft(int) const
{
    return KTV_PENDING();
}

bool CaseEditor::isStraightPapillaRight(int) const
{
    return KTV_PENDING();
}

KTV::Preference::MarginWidthOption CaseEditor::getMarginWidthPreference(int) const
{
    return KTV_PENDING();
}

KTV::RestorationType CaseEditor::getAbutmentRestorationType(int) const
{
    return KTV_PENDING();
}

int CaseEditor::getAbutmentCount(int) const
{
    return KTV_PENDING();
}

bool CaseEditor::hasSecondLeadIn(int) const
{
    return KTV_PENDING();
}

void CaseEditor::syncAbutmentCoreWithPoi(const std::vector<int>&)
{
    KTV_PENDING();
}

} // namespace brandel
