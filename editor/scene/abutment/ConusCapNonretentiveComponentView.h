#pragma once
// A conus cap part of a tooth, clipped with the casts.

#include "editor/scene/views/ClipComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class ConusCapNonretentiveComponent;

class ConusCapNonretentiveComponentView : public ClipComponentView
{
public:
    ConusCapNonretentiveComponentView(Component* component, const std::string& name, double opacity);
    ~ConusCapNonretentiveComponentView() override;

    void updateGeometry() override;

    double getCapOpacity() const { return m_opacity; }

private:
    ConusCapNonretentiveComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    double m_opacity;
};

} // namespace brandel
