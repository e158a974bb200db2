#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class UpperRestorationComponentView : public CastComponentView
{
public:
    UpperRestorationComponentView(Component* component, const std::string& name);
    ~UpperRestorationComponentView() override;
};

} // namespace brandel
