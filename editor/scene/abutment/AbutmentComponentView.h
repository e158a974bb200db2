#pragma once
// The view of an abutment, coloured by validity, crown fit and the active tooth.

#include "editor/scene/views/ActorComponentView.h"

#include <vtkSmartPointer.h>

class vtkPolyData;
class vtkPolyDataMapper;
class vtkPolyDataNormals;

namespace KTV
{
class AbutmentComp;
} // namespace KTV

namespace brandel
{

class AbutmentComponentView : public ActorComponentView
{
public:
    AbutmentComponentView(Component* component, const std::string& name);
    ~AbutmentComponentView() override;

    void updateColor() override;
    void updateGeometry() override;
    // One of the abutment's two display surfaces, chosen by its display switch.
    virtual vtkSmartPointer<vtkPolyData> getAbutmentSurface();

    bool isSurfaceShown() const { return m_showSurface; }
    void setSurfaceShown(bool shown) { m_showSurface = shown; }
    KTV::AbutmentComp* getAbutment() const { return m_abutment; }

private:
    bool m_showSurface = true;
    KTV::AbutmentComp* m_abutment = nullptr;
    vtkPolyDataMapper* m_abutmentMapper = nullptr;
    vtkPolyDataNormals* m_surfaceNormals = nullptr;
};

} // namespace brandel
