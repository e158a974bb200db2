#include "editor/scene/ViewControlSceneBuilder.h"

#include "services/Pending.h"

namespace brandel
{

ViewControlSceneBuilder::ViewControlSceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager)
    : SceneBuilder(caseEditor, sceneManager)
{
}

ViewControlSceneBuilder::~ViewControlSceneBuilder() = default;

void ViewControlSceneBuilder::build()
{
    KTV_PENDING();
}

} // namespace brandel
