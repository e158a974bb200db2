#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class UpperCastComponentView : public CastComponentView
{
public:
    UpperCastComponentView(Component* component, const std::string& name);
    ~UpperCastComponentView() override;
};

} // namespace brandel
