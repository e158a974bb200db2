/*
 * Keeps the small scene on the active tooth: an update that finds a new active tooth swaps the
 * visible abutment and cast, and every update then aims the camera again. Views are found by name,
 * so the names must match those given by the scene builder. The active number is shared program
 * state and counts only when a tooth-unit view exists for it.
 */
#include "editor/scene/ViewControlSceneManager.h"

#include "editor/bus/DesignFlags.h"
#include "editor/model/Component.h"
#include "editor/scene/views/ComponentView.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

namespace brandel
{

namespace
{

// The active tooth's number when a tooth-unit view shows it, else -1.
int activeToothOf(const SceneManager& scene)
{
    const int active = KTV::activeToothNumber.load();
    for (ComponentView* view : scene.findComponentViews("ToothUnitView.*"))
        if (view->getComponent() && view->getComponent()->getToothNumber() == active)
            return active;
    return -1;
}

} // namespace

ViewControlSceneManager::ViewControlSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget)
    : QuorvaneSceneManager(name, widget, nullptr)
{
}

ViewControlSceneManager::~ViewControlSceneManager() = default;

void ViewControlSceneManager::zoomTo(const std::list<std::string>&)
{
    SceneManager::zoomTo({});
    const int tooth = activeToothOf(*this);
    if (tooth <= 0)
        return;
    // A new vtkMatrix4x4 is the identity, so without an abutment view the offsets below apply in
    // world coordinates.
    auto frame = vtkSmartPointer<vtkMatrix4x4>::New();
    ComponentView* source = getComponentView(makeViewName("SRCAbutmentView", tooth));
    if (!source)
        source = getComponentView(makeViewName("AbutmentCoreView", tooth));
    if (source)
        source->getWorldMatrix(frame);
    auto apply = [&](double x, double y, double z)
    {
        const double in[4] = {x, y, z, 1.0};
        double out[4];
        frame->MultiplyPoint(in, out);
        return KTV::Point3(out[0], out[1], out[2]);
    };
    const KTV::Point3 position = apply(-10, -12, -10);
    const KTV::Point3 focal = apply(0, -5, 0);
    // Column 1 is the direction of the frame's y axis, free of the translation.
    const KTV::Vector3 up(frame->GetElement(0, 1), frame->GetElement(1, 1), frame->GetElement(2, 1));
    setCamera(position, focal, up);
    vtkCamera* camera = getRenderer()->GetActiveCamera();
    // Dolly divides the distance to the focal point: the two offsets lie about 15.8 apart, so with
    // a rigid frame 0.3 moves the camera out to about 52.6.
    camera->Dolly(0.3);
    camera->Roll(-20);
}

void ViewControlSceneManager::updateComponentViews(ComponentView* view)
{
    QuorvaneSceneManager::updateComponentViews(view);
    const int tooth = activeToothOf(*this);
    // When no active tooth is found, the previous tooth's views and number stay as they are.
    if (tooth > 0 && tooth != m_currentTooth)
    {
        auto showAbutment = [this](int number, bool visible)
        {
            if (ComponentView* src = getComponentView(makeViewName("SRCAbutmentView", number)))
            {
                src->setVisible(visible);
                return;
            }
            for (const char* base : {"AbutmentCoreView", "AbutmentBaseView"})
                if (ComponentView* part = getComponentView(makeViewName(base, number)))
                    part->setVisible(visible);
        };
        if (m_currentTooth > 0)
            showAbutment(m_currentTooth, false);
        showAbutment(tooth, true);
        m_currentTooth = tooth;
        if (ComponentView* upper = getComponentView(makeViewName("UpperCastView", 0)))
            upper->setVisible(tooth <= 16);
        if (ComponentView* lower = getComponentView(makeViewName("LowerCastView", 0)))
            lower->setVisible(tooth >= 17);
    }
    zoomTo({});
}

// No tooth matches -1, so the next update with an active tooth shows its views and has no earlier
// one to hide.
void ViewControlSceneManager::resetCurrentTooth()
{
    m_currentTooth = -1;
}

} // namespace brandel
