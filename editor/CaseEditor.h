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
class CSolver;
class Logger;
} // namespace KTV

namespace brandel
{

class CaseModel;
class CommandManager;
class SceneManager;

// Registers its handlers under its own name on the current bus when constructed and removes them
// when destroyed; every handler calls a virtual operation, so product and plug-in editors replace
// single steps. While a case is open it owns the case model, the process-wide design solver and
// the scene managers it made. Runs on the GUI thread; a pass still running on the solver's thread
// is stopped and joined before the case model or the solver is deleted.
class CaseEditor : public BrandelObject
{
public:
    explicit CaseEditor(const std::string& name);
    ~CaseEditor() override;

    virtual void resetCamera(const std::vector<std::string>& sceneManagerNames,
                             const std::list<std::string>& viewNames);
    virtual void render(const std::vector<std::string>& sceneManagerNames, bool repaint);
    virtual void updateComponentViews(const std::vector<std::string>& sceneManagerNames,
                                      const std::string& viewName);
    // Empties the cache of case XML files so that the next read reads the files again.
    virtual void clearXmlCache();
    // Opens the case: clears the material answers, closes a case still open, makes the process-wide
    // solver, reads the case items (none: a diagnostic line and no model), builds the model on the
    // first good item, sets its tooth active, loads the model, builds the scenes, resets the session
    // data for (case, tooth) and marks the case loaded. No good item: std::runtime_error to the
    // sender.
    virtual void doOpenCase(int caseNumber);
    // Closes the open case when the number is its number (or no model is open): ends a running
    // solver pass, clears the scenes, deletes the model, resets the session data, marks the case
    // not loaded and deletes the solver. A number that is not the open case's changes nothing.
    virtual void doCloseCase(int caseNumber);
    // Hands a save command to the case root, then writes the inspection report into the database
    // and stores the occlusal evaluation: (true, ("Normal", message)) or, when the command failed,
    // (false, ("Error", message)); without an open case (false, ("Error", "No case is open.")).
    virtual StatusPair doSaveCase();
    virtual void screenshot(const std::string& sceneManagerName, const std::string& fileName,
                            const std::vector<std::string>& viewNames, int width, int height);
    // Hands a select command to the case root, which reloads every record; nothing without a case.
    virtual void reloadCase();
    // Makes a scene manager on the widget and files it; an existing one of that name is deleted
    // first.
    virtual void createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget);
    virtual void enableZoomSelection(const std::string& sceneManagerName, bool enable);
    // A new case model named "CaseModel" for the case.
    virtual std::unique_ptr<CaseModel> createCaseModel(int caseNumber);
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
    SceneManager* getSceneManager(const std::string& sceneManagerName) const;
    static const std::string& mainSceneManagerName();
    // Session data: export panel values of (case, tooth), history cleared.
    void setExportUiCase(int caseNumber, int toothNumber);

    bool isCaseLoaded() const;
    void setCaseLoaded(bool loaded);
    int getActiveToothNumber() const;
    void setActiveToothNumber(int toothNumber);
    CaseId getCaseId() const;
    std::vector<int> getToothNumbers() const;

    CaseModel* getCaseModel() const { return m_caseModel.get(); }
    // The process-wide solver made at the last open; null without one.
    KTV::CSolver* getSolver() const { return m_solver.get(); }

protected:
    // Deletes the manager filed under the name, then files the one make returns (null files
    // nothing). The old one goes first: both register under that name on the bus.
    void fileSceneManager(const std::string& sceneManagerName,
                          const std::function<std::unique_ptr<SceneManager>()>& make);
    // Ends a pass running on the solver's thread and joins the thread; nothing without a solver.
    void stopSolver();
    // Clears the process-wide solver pointer, stops and joins the solver, deletes its rules and
    // the solver itself.
    void releaseSolver();
    // Sends a property read to the case model; false when there is no model or no answer.
    bool readModelProperty(const std::string& key, boost::any& out) const;

    std::unique_ptr<CaseModel> m_caseModel;
    std::map<std::string, std::unique_ptr<SceneManager>> m_sceneManagers;
    std::shared_ptr<KTV::Logger> m_logger;

private:
    std::unique_ptr<KTV::CSolver> m_solver;
    CommandManager* m_bus;
};

} // namespace brandel
