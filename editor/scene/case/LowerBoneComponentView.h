#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class LowerBoneComponentView : public CastComponentView
{
public:
    LowerBoneComponentView(Component* component, const std::string& name);
    ~LowerBoneComponentView() override;
};

} // namespace brandel
