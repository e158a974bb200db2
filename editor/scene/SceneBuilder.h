#pragma once
// Fills one scene manager with the views of the case editor's components.

namespace brandel
{

class CaseEditor;
class SceneManager;

class SceneBuilder
{
public:
    SceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager);
    virtual ~SceneBuilder();

    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Exceptions of the scene manager and the settings store reach the caller.
    virtual void build() = 0;

protected:
    CaseEditor* getCaseEditor() const { return m_caseEditor; }
    SceneManager* getSceneManager() const { return m_sceneManager; }

private:
    CaseEditor* m_caseEditor;
    SceneManager* m_sceneManager;
};

} // namespace brandel
