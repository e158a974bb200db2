/*
 * Stores the two pointers that derived builders reach through protected getters.
 */
#include "editor/scene/SceneBuilder.h"

namespace brandel
{

SceneBuilder::SceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager)
    : m_caseEditor(caseEditor), m_sceneManager(sceneManager)
{
}

SceneBuilder::~SceneBuilder() = default;

} // namespace brandel
