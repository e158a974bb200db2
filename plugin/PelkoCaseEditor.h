#pragma once
// The plug-in's one case editor: makes the plug-in's two scene managers, builds and releases their
// scenes with the scene builders, makes the plug-in case model, clears the selection before a case
// closes, and gives the front end the command bus. The most recently made editor and its name are
// kept process-wide. GUI thread only.

#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <memory>
#include <string>
#include <vector>

class QVTKOpenGLNativeWidget;

namespace brandel
{
class BrandelCommand;
class CaseModel;
} // namespace brandel

namespace pelko
{

class PelkoSceneManager;

class PelkoCaseEditor : public brandel::QuorvaneCaseEditor
{
public:
    // The name is the editor's receiver name.
    explicit PelkoCaseEditor(const std::string& name);
    // Clears the process-wide editor.
    ~PelkoCaseEditor() override;

    void clearXmlCache() override;
    void doOpenCase(int caseNumber) override;
    // Clears the main scene's selection, then closes as the base does.
    void doCloseCase(int caseNumber) override;
    // "MainSceneManager" a PelkoSceneManager, "ViewControlSceneManager" a view-control scene manager.
    void createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget) override;
    // A PelkoCaseModel, created.
    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override;
    // Resets each scene manager before emptying it.
    void clearScenes(const std::vector<std::string>& sceneManagerNames) override;
    // Runs the scene builders of the named scenes.
    void buildScenes(const std::vector<std::string>& sceneManagerNames) override;
    void applyAnatomicalCrownDefault() override;
    // The command bus of the process.
    virtual void send(brandel::BrandelCommand& command, const std::string& receiverName);
    virtual void broadcast(brandel::BrandelCommand& command);

    // The most recently made editor; null once it is destroyed.
    static PelkoCaseEditor* instance();
    // The name given to the most recent constructor; empty before the first.
    static std::string editorName();

private:
    static PelkoCaseEditor* s_currentEditor;
    static std::string s_editorName;

    PelkoSceneManager* m_mainSceneManager = nullptr;
};

} // namespace pelko
