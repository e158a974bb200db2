#pragma once
// Fills the view-control scene: casts and the abutments of every tooth.

#include "editor/scene/SceneBuilder.h"

namespace brandel
{

class ViewControlSceneBuilder : public SceneBuilder
{
public:
    ViewControlSceneBuilder(CaseEditor* caseEditor, SceneManager* sceneManager);
    ~ViewControlSceneBuilder() override;

    void build() override;
};

} // namespace brandel
