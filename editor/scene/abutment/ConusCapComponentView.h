#pragma once
// A conus cap part of a tooth, clipped with the casts.

#include "editor/scene/views/ClipComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class ConusCapComponent;

class ConusCapComponentView : public ClipComponentView
{
public:
    ConusCapComponentView(Component* component, const std::string& name, double opacity);
    ~ConusCapComponentView() override;

    void updateGeometry() override;

    double getCapOpacity() const { return m_opacity; }

private:
    ConusCapComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    double m_opacity;
};

} // namespace brandel
