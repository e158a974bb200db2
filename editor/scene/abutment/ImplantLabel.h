#pragma once
// What the three implant views share: the class-wide label and model-switch flags toggled by the
// editor events, one bus registration per receiver name kept while any view of it lives, the label
// pipeline and its placement 10 px up and right of the implant. Included by those views' sources.

#include <string>

class vtkActor2D;
class vtkCommand;
class vtkTextMapper;

namespace KTV
{
class Point3;
} // namespace KTV

namespace brandel
{

class ActorComponentView;

namespace implantlabel
{

// One set per view class, false at start; toggles counts the "ToggleImplantModel" events.
struct ClassFlags
{
    bool showLabels = false;
    bool switchModel = false;
    unsigned toggles = 0;
};
ClassFlags& cylinderFlags();
ClassFlags& toolFlags();
ClassFlags& connectorFlags();

// "ToggleImplantDesc" inverts showLabels, "ToggleImplantModel" switchModel (counting it).
void toggle(ClassFlags& flags, const std::string& eventName);

// A view of the receiver ("ImplantCylinderView" or "ImplantToolView") starts or ends; the first
// registers the receiver's handler on the current command bus, the last removes it.
void attach(const std::string& receiver);
void detach(const std::string& receiver);

// The hidden label with the "TextMessage" settings.
void createLabel(vtkTextMapper*& textMapper, vtkActor2D*& textActor);
// The label at the view's world position of local, 10 px right of and above it on screen.
void placeLabel(ActorComponentView& view, vtkTextMapper* textMapper, vtkActor2D* textActor,
                const KTV::Point3& local, const std::string& text);
// Shows labels while the class flag is set (adding the camera observer and label on first use),
// else hides a shown label unless the model switch is on.
void updateLabel(ActorComponentView& view, const ClassFlags& flags, vtkTextMapper* textMapper,
                 vtkActor2D* textActor, vtkCommand*& cameraObserver,
                 vtkCommand* (*makeObserver)(ActorComponentView&), const KTV::Point3& local,
                 const std::string& text);
// Removes label and observer from the view's renderer and deletes the label pipeline.
void releaseLabel(ActorComponentView& view, vtkTextMapper* textMapper, vtkActor2D* textActor,
                  vtkCommand* cameraObserver);

} // namespace implantlabel
} // namespace brandel
