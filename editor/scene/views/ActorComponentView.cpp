/*
 * Draws a component through one owned actor and keeps the actor in step with the component on
 * update. In this base only the transform step does work; the colour, geometry and colour map
 * steps are empty hooks for derived views. The base colour is held twice, in the actor's property
 * and in m_color, so that a highlight can be taken back. Selection and focus are not stored here
 * but asked of the scene manager over the command bus. Pickability lives in the actor's flag and
 * in the scene's map of pickable views, from which the handle picker's priority list is rebuilt.
 */
#include "editor/scene/views/ActorComponentView.h"

#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/SceneManager.h"

#include <boost/any.hpp>

#include <vtkActor.h>
#include <vtkMatrix4x4.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>

#include <vector>

namespace brandel
{

namespace
{

// The bool the scene manager stores for the key; bad_any_cast when it leaves the value empty.
bool askScene(ActorComponentView& view, const std::string& key)
{
    // The command is given this value to carry the answer, so the answer must be there when send
    // returns. Without a scene manager or a current bus nothing is sent, the value stays empty and
    // the cast below throws.
    boost::any value;
    SceneManager* scene = view.getSceneManager();
    CommandManager* bus = CommandManager::current();
    if (scene && bus)
    {
        GetComponentViewPropertyCommand command(view.getName(), key, value);
        bus->send(command, scene->getName());
    }
    return boost::any_cast<bool>(value);
}

// The priority actors of the scene: those of the pickable views flagged true.
void refreshPriorityActors(SceneManager& scene)
{
    // The list is built anew from the whole map and replaces the picker's old one, so views that
    // left the map or lost their priority drop out. Props that are not a vtkActor are skipped.
    std::vector<vtkActor*> actors;
    for (const auto& [view, priority] : scene.getPickableViews())
        if (priority)
            if (auto* actor = vtkActor::SafeDownCast(view->getProp()))
                actors.push_back(actor);
    if (HandleWidgetPicker* picker = scene.getHandlePicker())
        picker->setPriorityActors(actors);
}

} // namespace

// New gives the actor one reference, which the destructor releases. The actor starts out
// unpickable until setPickable turns picking on.
ActorComponentView::ActorComponentView(Component* component, const std::string& name)
    : ComponentView(component, name), m_actor(vtkActor::New())
{
    setProp(m_actor);
    m_actor->PickableOff();
}

ActorComponentView::~ActorComponentView()
{
    // The base class destructor runs after this one, so it must let go of the actor before the
    // reference is dropped.
    setProp(nullptr);
    m_actor->Delete();
    m_actor = nullptr;
    m_colorMap.clear();
}

// A hidden view is left as it was, so changes made meanwhile show only after an update that finds
// it visible.
void ActorComponentView::update()
{
    if (!isVisible())
        return;
    updateColor();
    updateGeometry();
    updateColorMap();
    updateTransform();
}

void ActorComponentView::updateColor() {}

void ActorComponentView::updateTransform()
{
    // A fresh matrix is made for each update; the actor holds its own reference, so it outlives
    // this function.
    auto matrix = vtkSmartPointer<vtkMatrix4x4>::New();
    getWorldMatrix(matrix);
    m_actor->SetUserMatrix(matrix);
}

void ActorComponentView::updateGeometry() {}

void ActorComponentView::updateColorMap() {}

vtkProp* ActorComponentView::getProp()
{
    return m_actor;
}

void ActorComponentView::setColor(const Color& color)
{
    setColor(color.red(), color.green(), color.blue(), color.alpha());
}

// Writes both the property and the stored colour, so a highlight that was on disappears. The
// overload taking a Color ends here as well, so an override of this one serves both.
void ActorComponentView::setColor(double red, double green, double blue, double alpha)
{
    m_actor->GetProperty()->SetColor(red, green, blue);
    m_actor->GetProperty()->SetOpacity(alpha);
    m_color = Color(red, green, blue, alpha, "Color");
}

void ActorComponentView::setLineWidth(double width)
{
    m_actor->GetProperty()->SetLineWidth(static_cast<float>(width));
}

double ActorComponentView::getLineWidth()
{
    return m_actor->GetProperty()->GetLineWidth();
}

// Reads the property, not m_color: while a highlight is on, the lifted colour comes back.
Color ActorComponentView::getColor()
{
    double rgb[3];
    m_actor->GetProperty()->GetColor(rgb);
    return Color(rgb[0], rgb[1], rgb[2], m_actor->GetProperty()->GetOpacity(), getName() + " Color");
}

void ActorComponentView::setOpacity(double opacity)
{
    // The alpha in m_color keeps its old value. setHighlight sets no opacity, so it leaves this
    // one in place.
    m_actor->GetProperty()->SetOpacity(opacity);
}

double ActorComponentView::getOpacity()
{
    return m_actor->GetProperty()->GetOpacity();
}

void ActorComponentView::setHighlight(bool on)
{
    // The lift is added to the stored colour, not to the current one, so repeated calls do not add
    // up: a red of 0.5 becomes 0.7 and stays there until the highlight goes off.
    const double lift = on ? 0.2 : 0.0;
    m_actor->GetProperty()->SetColor(m_color.red() + lift, m_color.green() + lift, m_color.blue() + lift);
}

bool ActorComponentView::isInSelection()
{
    return askScene(*this, "InSelection");
}

bool ActorComponentView::isInContextSelection()
{
    return askScene(*this, "InContextSelection");
}

bool ActorComponentView::isInFocus()
{
    return askScene(*this, "InFocus");
}

void ActorComponentView::setPickable(bool pickable, bool priority)
{
    // The actor's flag is set even when the view has no scene manager; the scene's map is then
    // left alone.
    m_actor->SetPickable(pickable ? 1 : 0);
    SceneManager* scene = getSceneManager();
    if (!scene)
        return;
    auto& views = scene->getPickableViews();
    if (pickable)
    {
        // Adds the view or overwrites its flag, so a second call can change the priority of a view
        // that is already pickable.
        views[this] = priority;
    }
    else if (views.erase(this) == 0)
    {
        // The view was not in the map, so the priority list cannot have changed and is not
        // rebuilt.
        return;
    }
    refreshPriorityActors(*scene);
}

bool ActorComponentView::isPickable() const
{
    return m_actor->GetPickable() != 0;
}

Color ActorComponentView::getColorByKey(const std::string& key) const
{
    // An unknown key gives fully transparent black. The lookup uses find, so it never adds an
    // entry.
    auto entry = m_colorMap.find(key);
    if (entry == m_colorMap.end())
        return Color(0, 0, 0, 0, "Color");
    return entry->second;
}

void ActorComponentView::setColorByKey(const std::string& key, const Color& color)
{
    m_colorMap[key] = color;
}

void ActorComponentView::setColorMap(const ColorMap& colors)
{
    // Merges into the map: existing keys are overwritten, and keys missing from colors keep their
    // colour.
    for (const auto& [key, color] : colors)
        m_colorMap[key] = color;
}

void ActorComponentView::setActorColor(double red, double green, double blue)
{
    // Lasts until the next setColor or setHighlight, and both calls of setHighlight start again
    // from the stored colour.
    m_actor->GetProperty()->SetColor(red, green, blue);
}

} // namespace brandel
