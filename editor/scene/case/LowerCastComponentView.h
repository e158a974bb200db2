#pragma once
// The view of a scanned cast; its colour is set once at construction.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class LowerCastComponentView : public CastComponentView
{
public:
    LowerCastComponentView(Component* component, const std::string& name);
    ~LowerCastComponentView() override;
};

} // namespace brandel
