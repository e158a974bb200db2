#pragma once
// The command receiver that opens, saves, reloads and closes a case.

#include "editor/BrandelObject.h"
#include "editor/CaseId.h"
#include "editor/QuorvaneCommand.h"

#include <boost/any.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QVTKOpenGLNativeWidget;

namespace KTV
{
class CaseItem;
class Logger;
} // namespace KTV

namespace brandel
{

class CaseModelBase;
class CommandManager;
class Component;
class EditorSolver;
class SceneManagerBase;

// Registers its handlers under its own name on the current bus when constructed and removes them
// when destroyed; every handler calls a virtual operation, so product and plug-in editors replace
// single steps. While a case is open it owns the case model, the case's design solver and the
// scene managers it made. The case model, solver and scene manager classes live in higher layers
// and register their makers here. Runs on the GUI thread; the solver's thread is stopped and
// joined before the solver is deleted.
class CaseEditor : public BrandelObject
{
public:
    using CaseModelMaker =
        std::function<std::unique_ptr<CaseModelBase>(const std::string& name, const CaseId& id)>;
    using SolverMaker = std::function<std::unique_ptr<EditorSolver>()>;
    using SceneManagerMaker = std::function<std::unique_ptr<SceneManagerBase>(
        const std::string& name, QVTKOpenGLNativeWidget& widget)>;

    static void setCaseModelMaker(CaseModelMaker maker);
    static void setSolverMaker(SolverMaker maker);
    static void setSceneManagerMaker(SceneManagerMaker maker);

    explicit CaseEditor(const std::string& name);
    ~CaseEditor() override;

    virtual void resetCamera(const std::vector<std::string>& sceneManagerNames,
                             const std::list<std::string>& viewNames);
    virtual void render(const std::vector<std::string>& sceneManagerNames, bool repaint);
    virtual void updateComponentViews(const std::vector<std::string>& sceneManagerNames,
                                      const std::string& viewName);
    // Empties the cache of case XML files so that the next read reads the files again.
    virtual void clearXmlCache();
    // Opens the case: clears the material answers, closes a case still open, makes the solver,
    // reads the case items (none: a diagnostic line and no model), builds the model on the first
    // good item, sets its tooth active, loads the model, builds the scenes, resets the session data
    // for (case, tooth) and marks the case loaded. No good item: std::runtime_error to the sender.
    virtual void doOpenCase(int caseNumber);
    // Closes the open case when the number is its number (or no model is open): clears the scenes,
    // deletes the model, resets the session data, marks the case not loaded, stops, joins and
    // deletes the solver. A number that is not the open case's changes nothing.
    virtual void doCloseCase(int caseNumber);
    // Stores every component's records: (true, ("Normal", message)) or (false, ("Error", message));
    // without an open case (false, ("Error", "No case is open.")).
    virtual StatusPair doSaveCase();
    virtual void screenshot(const std::string& sceneManagerName, const std::string& fileName,
                            const std::vector<std::string>& viewNames, int width, int height);
    // Makes every component reload its records; nothing without an open case.
    virtual void reloadCase();
    // Makes and files a scene manager; an existing one of that name is deleted first.
    virtual void createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget);
    virtual void enableZoomSelection(const std::string& sceneManagerName, bool enable);
    // A new case model named "CaseModel" through the registered maker; null without one.
    virtual std::unique_ptr<CaseModelBase> createCaseModel(int caseNumber);
    virtual void clearScenes(const std::vector<std::string>& sceneManagerNames);
    // Deletes the model when its case number is the given one.
    virtual void releaseCaseModel(int caseNumber);
    virtual void buildScenes(const std::vector<std::string>& sceneManagerNames);
    virtual void loadCaseModel();
    virtual StatusPair getProperty(const std::string& key, boost::any& out);
    virtual void setProperty(const std::string& key, boost::any value);
    virtual void getComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any& out);
    virtual void setComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any value);

    std::vector<std::string> getSceneManagerNames() const;
    SceneManagerBase* getSceneManager(const std::string& sceneManagerName) const;
    static const std::string& mainSceneManagerName();
    // "ViewControlSceneManager".
    static std::string viewControlSceneManagerName();
    // The case root's component of that number (1-32 abutment or unit, 201-232 crown, 701-732
    // screw-retained, 801-832 cemented, 901-932 temporary crown); null when absent.
    Component* getComponentByNumber(int number) const;
    // Session data: export panel values of (case, tooth), history cleared.
    void setExportUiCase(int caseNumber, int toothNumber);

    bool isCaseLoaded() const;
    void setCaseLoaded(bool loaded);
    int getActiveToothNumber() const;
    void setActiveToothNumber(int toothNumber);
    CaseId getCaseId() const;
    std::vector<int> getToothNumbers() const;

    CaseModelBase* getCaseModel() const { return m_caseModel.get(); }
    EditorSolver* getSolver() const { return m_solver.get(); }

    // The first item with a tooth; std::runtime_error "CaseModel::getFirstGoodCaseItem no good case
    // item found!" when there is none.
    static KTV::CaseItem getFirstGoodCaseItem(const std::vector<KTV::CaseItem>& items);

protected:
    // Stops, joins and deletes the solver, if any.
    void releaseSolver();
    // Sends a property read to the case model; false when there is no model or no answer.
    bool readModelProperty(const std::string& key, boost::any& out) const;

    std::unique_ptr<CaseModelBase> m_caseModel;
    std::unique_ptr<EditorSolver> m_solver;
    std::map<std::string, std::unique_ptr<SceneManagerBase>> m_sceneManagers;
    std::shared_ptr<KTV::Logger> m_logger;

private:
    CommandManager* m_bus;
};

} // namespace brandel
