/*
 * Replaces only the choice of surface; colouring, the normals filter and the mapper are inherited
 * from AbutmentComponentView.
 */
#pragma once
// The abutment's core part.

#include "editor/scene/abutment/AbutmentComponentView.h"

namespace brandel
{

class AbutmentComponentCoreView : public AbutmentComponentView
{
public:
    AbutmentComponentCoreView(Component* component, const std::string& name);
    ~AbutmentComponentCoreView() override;

    vtkSmartPointer<vtkPolyData> getAbutmentSurface() override;
};

} // namespace brandel
