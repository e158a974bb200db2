/*
 * Ties the plug-in to the base case editor by overriding the steps where it needs its own scene
 * managers, scenes or case model. Opening, cache clearing and the crown default pass straight
 * through to the base. Scene managers are looked up by name, so a scene's manager must be filed
 * before that scene can be cleared or built. Commands leave through the process-wide bus, and the
 * static editor pointer lets other code find the current editor.
 */
#include "plugin/PelkoCaseEditor.h"

#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/BrandelCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CaseModel.h"
#include "editor/scene/QuorvaneMainSceneBuilder.h"
#include "editor/scene/ViewControlSceneBuilder.h"
#include "editor/scene/ViewControlSceneManager.h"
#include "editor/scene/views/ComponentView.h"
#include "plugin/PelkoCaseModel.h"
#include "plugin/PelkoSceneManager.h"

#include <list>

namespace pelko
{

PelkoCaseEditor* PelkoCaseEditor::s_currentEditor = nullptr;
std::string PelkoCaseEditor::s_editorName;

// The base editor registers every command handler of the editor under its name, each bound to the
// virtual operation, so the overrides here are what the commands reach.
PelkoCaseEditor::PelkoCaseEditor(const std::string& name) : brandel::QuorvaneCaseEditor(name)
{
    m_mainSceneManager = nullptr;
    // The last editor constructed wins; an earlier one stays alive but is no longer returned by
    // instance().
    s_currentEditor = this;
    s_editorName = name;
}

PelkoCaseEditor::~PelkoCaseEditor()
{
    // A newer editor may have taken over the pointer, so an older one must not clear it. The
    // stored name is kept either way.
    if (s_currentEditor == this)
        s_currentEditor = nullptr;
}

void PelkoCaseEditor::clearXmlCache()
{
    brandel::CaseEditor::clearXmlCache();
}

void PelkoCaseEditor::doOpenCase(int caseNumber)
{
    brandel::CaseEditor::doOpenCase(caseNumber);
}

void PelkoCaseEditor::doCloseCase(int caseNumber)
{
    // An empty list deselects everything. It goes out before the base closes the case, while the
    // main scene can still act on it.
    brandel::SetPropertyCommand clearSelection("Selection", std::list<brandel::ComponentView*>());
    send(clearSelection, mainSceneManagerName());
    brandel::CaseEditor::doCloseCase(caseNumber);
}

void PelkoCaseEditor::createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget)
{
    if (sceneManagerName == mainSceneManagerName())
    {
        // When the name is already filed, the old raw pointer is dropped first; only the factory
        // below sets it again.
        if (m_sceneManagers.count(sceneManagerName))
            m_mainSceneManager = nullptr;
        fileSceneManager(sceneManagerName,
                         [&]
                         {
                             auto manager = std::make_unique<PelkoSceneManager>(sceneManagerName, &widget);
                             // A non-owning pointer, taken before ownership leaves with the
                             // returned unique_ptr.
                             m_mainSceneManager = manager.get();
                             return manager;
                         });
    }
    else if (sceneManagerName == viewControlSceneManagerName())
        fileSceneManager(
            sceneManagerName,
            [&] { return std::make_unique<brandel::ViewControlSceneManager>(sceneManagerName, &widget); });
}

std::unique_ptr<brandel::CaseModel> PelkoCaseEditor::createCaseModel(int caseNumber)
{
    auto model = std::make_unique<PelkoCaseModel>("CaseModel", brandel::CaseId(caseNumber));
    // The constructor loads nothing, so the model is filled here before it is handed over.
    model->create();
    return model;
}

void PelkoCaseEditor::clearScenes(const std::vector<std::string>& sceneManagerNames)
{
    for (const std::string& name : sceneManagerNames)
        if (brandel::SceneManager* manager = getSceneManager(name))
        {
            manager->reset();
            manager->removeAllComponentViews();
        }
}

void PelkoCaseEditor::buildScenes(const std::vector<std::string>& sceneManagerNames)
{
    for (const std::string& name : sceneManagerNames)
    {
        // Names without a manager are skipped, and the remaining scenes are still built.
        brandel::SceneManager* manager = getSceneManager(name);
        if (!manager)
            continue;
        if (name == mainSceneManagerName())
            brandel::QuorvaneMainSceneBuilder(this, manager, true).build();
        else if (name == viewControlSceneManagerName())
            brandel::ViewControlSceneBuilder(this, manager).build();
    }
}

void PelkoCaseEditor::applyAnatomicalCrownDefault()
{
    brandel::QuorvaneCaseEditor::applyAnatomicalCrownDefault();
}

void PelkoCaseEditor::send(brandel::BrandelCommand& command, const std::string& receiverName)
{
    // Without a current bus the command is dropped silently.
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->send(command, receiverName);
}

void PelkoCaseEditor::broadcast(brandel::BrandelCommand& command)
{
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->broadcast(command);
}

PelkoCaseEditor* PelkoCaseEditor::instance()
{
    return s_currentEditor;
}

std::string PelkoCaseEditor::editorName()
{
    return s_editorName;
}

} // namespace pelko
