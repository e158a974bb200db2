/*
 * Narrows AbutmentComponentView to one part by overriding the method that supplies the surface;
 * other behaviour is inherited.
 */
#pragma once
// The abutment's base part.

#include "editor/scene/abutment/AbutmentComponentView.h"

namespace brandel
{

class AbutmentComponentBaseView : public AbutmentComponentView
{
public:
    AbutmentComponentBaseView(Component* component, const std::string& name);
    ~AbutmentComponentBaseView() override;

    vtkSmartPointer<vtkPolyData> getAbutmentSurface() override;
};

} // namespace brandel
