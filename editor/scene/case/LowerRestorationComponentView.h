#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class LowerRestorationComponentView : public CastComponentView
{
public:
    LowerRestorationComponentView(Component* component, const std::string& name);
    ~LowerRestorationComponentView() override;
};

} // namespace brandel
