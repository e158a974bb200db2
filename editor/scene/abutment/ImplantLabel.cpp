/*
 * Holds the label code shared by the implant views: class-wide flags, the event handler that flips
 * them, and the text actor's creation, placement and release. A view calls createLabel and attach
 * when built, updateLabel on each update, and detach and releaseLabel when destroyed. Handlers are
 * registered once per receiver name, not once per view, so one event flips a flag once. Flipping a
 * flag does not touch the views; each one reads it at its next update.
 */
#include "editor/scene/abutment/ImplantLabel.h"

#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/views/ActorComponentView.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkCommand.h>
#include <vtkCoordinate.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextMapper.h>
#include <vtkTextProperty.h>

#include <map>

namespace brandel::implantlabel
{

namespace
{

struct Registration
{
    // Number of views attached under one receiver name.
    int views = 0;
    // Manager that was current at the first attach, null if there was none.
    CommandManager* bus = nullptr;
};

std::map<std::string, Registration>& registrations()
{
    static std::map<std::string, Registration> table;
    return table;
}

void handle(const std::string& receiver, const std::string& eventName)
{
    if (receiver == "ImplantCylinderView")
        toggle(cylinderFlags(), eventName);
    else
    {
        // Tool and connector share one receiver, so one event reaches both sets of flags.
        toggle(toolFlags(), eventName);
        toggle(connectorFlags(), eventName);
    }
}

} // namespace

ClassFlags& cylinderFlags()
{
    static ClassFlags flags;
    return flags;
}

ClassFlags& toolFlags()
{
    static ClassFlags flags;
    return flags;
}

ClassFlags& connectorFlags()
{
    static ClassFlags flags;
    return flags;
}

void toggle(ClassFlags& flags, const std::string& eventName)
{
    if (eventName == "ToggleImplantDesc")
        flags.showLabels = !flags.showLabels;
    else if (eventName == "ToggleImplantModel")
    {
        flags.switchModel = !flags.switchModel;
        // Counts model switches only, whichever way the flag flips.
        ++flags.toggles;
    }
}

void attach(const std::string& receiver)
{
    Registration& registration = registrations()[receiver];
    // The old count is tested: with three views only the first attach registers, and only the
    // third detach brings the count to 0 and unregisters.
    if (registration.views++ > 0)
        return;
    registration.bus = CommandManager::current();
    // The lambda copies the receiver name because it outlives this call's reference parameter.
    if (registration.bus)
        registration.bus->registerHandler<NotifyEventCommand>(
            receiver,
            [receiver](const std::string& eventName, const boost::any&) { handle(receiver, eventName); });
}

void detach(const std::string& receiver)
{
    Registration& registration = registrations()[receiver];
    if (registration.views == 0 || --registration.views > 0)
        return;
    // The remembered manager is called only if it is still the current one; otherwise its pointer
    // is just compared and dropped.
    if (registration.bus && registration.bus == CommandManager::current())
        registration.bus->unregisterHandler<NotifyEventCommand>(receiver);
    registration.bus = nullptr;
}

// Both objects come back with one reference each, which the caller gives up through releaseLabel.
// Settings are read here once, so later changes don't reach an existing label.
void createLabel(vtkTextMapper*& textMapper, vtkActor2D*& textActor)
{
    textActor = vtkActor2D::New();
    textMapper = vtkTextMapper::New();
    const Color color = KTV::Config::getColor("TextMessage", "Color", ",");
    const int fontSize = KTV::Config::getInt("TextMessage", "FontSize");
    const std::string fontFamily = KTV::Config::getString("TextMessage", "FontFamily");
    const bool bold = KTV::Config::getBool("TextMessage", "Bold");
    const bool italic = KTV::Config::getBool("TextMessage", "Italic");
    const bool shadow = KTV::Config::getBool("TextMessage", "Shadow");
    vtkTextProperty* property = textMapper->GetTextProperty();
    property->SetColor(color.red(), color.green(), color.blue());
    property->SetOpacity(color.alpha());
    property->SetFontFamilyAsString(fontFamily.c_str());
    property->SetFontSize(fontSize);
    property->SetShadow(shadow ? 1 : 0);
    property->SetItalic(italic ? 1 : 0);
    property->SetBold(bold ? 1 : 0);
    textActor->SetMapper(textMapper);
    textActor->VisibilityOff();
}

// Puts the label 10 pixels right of and above the anchor, at the anchor's own depth, so the gap on
// screen stays the same at any zoom. An anchor at display (200, 150) gives (210, 160). Without a
// renderer only the text is set.
void placeLabel(ActorComponentView& view, vtkTextMapper* textMapper, vtkActor2D* textActor,
                const KTV::Point3& local, const std::string& text)
{
    auto matrix = vtkSmartPointer<vtkMatrix4x4>::New();
    view.getWorldMatrix(matrix);
    const double point[4] = {local.x, local.y, local.z, 1.0};
    double anchor[4];
    matrix->MultiplyPoint(point, anchor);
    SceneManager* scene = view.getSceneManager();
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    if (renderer)
    {
        vtkCoordinate* position = textActor->GetPositionCoordinate();
        position->SetCoordinateSystemToWorld();
        position->SetValue(anchor[0], anchor[1], anchor[2]);
        const int* display = position->GetComputedDisplayValue(renderer);
        const double x = display[0] + 10.0, y = display[1] + 10.0;
        renderer->SetWorldPoint(anchor[0], anchor[1], anchor[2], 1.0);
        renderer->WorldToView();
        double anchorView[3];
        // Read before DisplayToView, which overwrites the renderer's view point.
        renderer->GetViewPoint(anchorView);
        // The depth 0.0 does not reach the result: only x and y of this view point are kept, and
        // the anchor's depth supplies z.
        renderer->SetDisplayPoint(x, y, 0.0);
        renderer->DisplayToView();
        double labelView[3];
        renderer->GetViewPoint(labelView);
        renderer->SetViewPoint(labelView[0], labelView[1], anchorView[2]);
        renderer->ViewToWorld();
        double label[4];
        renderer->GetWorldPoint(label);
        if (label[3] != 0.0)
            for (int i = 0; i < 3; ++i)
                label[i] /= label[3];
        position->SetCoordinateSystemToWorld();
        position->SetValue(label[0], label[1], label[2]);
    }
    textMapper->SetInput(text.c_str());
}

void updateLabel(ActorComponentView& view, const ClassFlags& flags, vtkTextMapper* textMapper,
                 vtkActor2D* textActor, vtkCommand*& cameraObserver,
                 vtkCommand* (*makeObserver)(ActorComponentView&), const KTV::Point3& local,
                 const std::string& text)
{
    if (flags.showLabels)
    {
        SceneManager* scene = view.getSceneManager();
        vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
        // Runs once per view: the observer also marks that the text actor was added to the
        // renderer, which releaseLabel relies on.
        if (!cameraObserver && renderer)
        {
            cameraObserver = makeObserver(view);
            renderer->GetActiveCamera()->AddObserver(vtkCommand::ModifiedEvent, cameraObserver);
            renderer->AddActor2D(textActor);
        }
        auto* actor = vtkActor::SafeDownCast(view.getProp());
        // A label needs text and a visible model, so hiding the actor hides its label at the next
        // update.
        const bool visible = !text.empty() && actor && actor->GetVisibility();
        textActor->SetVisibility(visible ? 1 : 0);
        if (visible)
            placeLabel(view, textMapper, textActor, local, text);
    }
    else if (!flags.switchModel && textActor->GetVisibility())
    {
        textActor->VisibilityOff();
    }
}

void releaseLabel(ActorComponentView& view, vtkTextMapper* textMapper, vtkActor2D* textActor,
                  vtkCommand* cameraObserver)
{
    if (cameraObserver)
    {
        SceneManager* scene = view.getSceneManager();
        if (vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr)
        {
            renderer->RemoveActor2D(textActor);
            renderer->GetActiveCamera()->RemoveObserver(cameraObserver);
        }
        // Drops the view's own reference; the camera held a separate one.
        cameraObserver->Delete();
    }
    textMapper->Delete();
    textActor->Delete();
}

} // namespace brandel::implantlabel
