#pragma once
// An arrow of the view-control scene that sets a predefined view of its tooth.

#include "editor/scene/views/ActorComponentView.h"

#include <string>

class vtkPolyDataMapper;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace brandel
{

class MeshComponent;

class ArrowComponentView : public ActorComponentView
{
public:
    ArrowComponentView(Component* component, const std::string& name, const std::string& viewDirectionName);
    ~ArrowComponentView() override;

    void update() override;

    const std::string& getViewDirectionName() const { return m_viewDirectionName; }

private:
    std::string m_viewDirectionName;
    MeshComponent* m_mesh = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
};

} // namespace brandel
