/*
 * Shows a mirrored cast in the colour of its arch and attaches the widget for its mirror plane.
 * Visibility follows the component's shown flag, read at construction and again on each update.
 */
#include "editor/scene/case/MirroredCastComponentView.h"

#include "editor/3DWidgets/HandleDefinition.h"
#include "editor/3DWidgets/MirrorPlaneWidget.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/scene/SceneManager.h"

namespace brandel
{

MirroredCastComponentView::MirroredCastComponentView(Component* component, const std::string& name)
    : CastComponentView(component, name)
{
    auto* mirrored = dynamic_cast<MirroredCastComponent*>(component);
    // A component of another type gets the upper colour, but the next statement hides it.
    applySettingsColor(!mirrored || mirrored->isUpper() ? "Color.Cast.Upper" : "Color.Cast.Lower");
    setVisible(mirrored && mirrored->isShown());
}

MirroredCastComponentView::~MirroredCastComponentView() = default;

void MirroredCastComponentView::update()
{
    auto* mirrored = dynamic_cast<MirroredCastComponent*>(getComponent());
    // Overrides an earlier setVisible from outside, and comes before the base update so that it
    // runs with the current state.
    setVisible(mirrored && mirrored->isShown());
    CastComponentView::update();
}

void MirroredCastComponentView::createMirrorPlaneWidget()
{
    auto* mirrored = dynamic_cast<MirroredCastComponent*>(getComponent());
    SceneManager* scene = getSceneManager();
    // The view must already be in a scene, or no widget is made.
    if (!mirrored || !scene)
        return;
    const std::string base = mirrored->isUpper() ? "UpperMirrorPlaneWidget" : "LowerMirrorPlaneWidget";
    auto* widget = new MirrorPlaneWidget(mirrored, makeViewName(base, mirrored->getToothNumber()));
    scene->addComponentView(widget, this);
    const double centre[3] = {0, 0, 0};
    widget->configure(6, centre, Color(0.45, 0.2, 0.45, 0.5, "Color"), Color(0.6, 0, 0.6, 0.5, "Color"), 0.2,
                      2.0, false);
    widget->addHandle(HandleDefinition{0, 0, -1});
    widget->addHandle(HandleDefinition{1, 1, -1});
    widget->addHandle(HandleDefinition{2, 2, -1});
    // The new widget starts with this view's visibility.
    widget->setVisible(isVisible());
}

} // namespace brandel
