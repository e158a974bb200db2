#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class UpperBoneComponentView : public CastComponentView
{
public:
    UpperBoneComponentView(Component* component, const std::string& name);
    ~UpperBoneComponentView() override;
};

} // namespace brandel
