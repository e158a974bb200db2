#pragma once
// The screw-retained crown shown in place of the abutment core or base.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace KTV
{
class SRCrownComp;
} // namespace KTV

namespace brandel
{

class SRCAbutmentComponentView : public ActorComponentView
{
public:
    SRCAbutmentComponentView(Component* component, const std::string& name);
    ~SRCAbutmentComponentView() override;

    void updateColor() override;
    void updateGeometry() override;

private:
    KTV::SRCrownComp* m_crown = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
