#pragma once
// Parts the scene tests share: a component with a sphere surface, an actor view that draws it and
// records its update steps, and the Qt application with one scene widget.

#include "editor/base/CaseId.h"
#include "editor/model/Component.h"
#include "editor/scene/views/ActorComponentView.h"
#include "editor/scene/views/ClipComponentView.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <memory>
#include <string>
#include <vector>

namespace brandel::scenetest
{

// A case part of a tooth with a sphere of the radius around the centre as its surface.
class SpherePart : public Component
{
public:
    SpherePart(Component* parent, const std::string& name, int tooth, double radius = 1.0,
               const double* centre = nullptr)
        : Component(parent, name, CaseId(4711), tooth)
    {
        vtkSmartPointer<vtkSphereSource> sphere = vtkSmartPointer<vtkSphereSource>::New();
        sphere->SetRadius(radius);
        if (centre)
            sphere->SetCenter(centre[0], centre[1], centre[2]);
        sphere->SetThetaResolution(24);
        sphere->SetPhiResolution(24);
        sphere->Update();
        m_surface = sphere->GetOutput();
    }
    int getId() const override { return 1; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// Draws its component's surface; notes every update step in the shared log.
class SphereView : public ActorComponentView
{
public:
    SphereView(Component* component, const std::string& name, std::vector<std::string>* log = nullptr)
        : ActorComponentView(component, name), m_log(log)
    {
        m_mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        if (component)
            m_mapper->SetInputData(component->getOutput());
        vtkActor::SafeDownCast(getProp())->SetMapper(m_mapper);
    }
    void updateColor() override { note("color"); }
    void updateGeometry() override { note("geometry"); }
    void updateColorMap() override { note("colormap"); }
    void updateTransform() override
    {
        note("transform");
        ActorComponentView::updateTransform();
    }

private:
    void note(const std::string& step)
    {
        if (m_log)
            m_log->push_back(getName() + " " + step);
    }
    std::vector<std::string>* m_log;
    vtkSmartPointer<vtkPolyDataMapper> m_mapper;
};

// A clippable view of its component's surface, as the cast views are.
class ClipSphereView : public ClipComponentView
{
public:
    ClipSphereView(Component* component, const std::string& name) : ClipComponentView(component, name)
    {
        m_mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        m_mapper->SetInputData(component->getOutput());
        vtkActor::SafeDownCast(getProp())->SetMapper(m_mapper);
        setClipSource(m_mapper);
    }
    vtkPolyDataMapper* getMapper() const { return m_mapper; }
    using ClipComponentView::getClipMapper;

private:
    vtkSmartPointer<vtkPolyDataMapper> m_mapper;
};

// The process's Qt application (the X platform under an X server, else the offscreen one), made
// on the first call with the widgets' default surface format.
QApplication& application();

} // namespace brandel::scenetest
