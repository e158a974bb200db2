#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class ConusStructureComponentView : public CastComponentView
{
public:
    ConusStructureComponentView(Component* component, const std::string& name);
    ~ConusStructureComponentView() override;
};

} // namespace brandel
