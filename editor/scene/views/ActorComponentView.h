#pragma once
// The view that draws one component with one owned actor, with a stored colour and a colour map.

#include "editor/scene/views/ComponentView.h"
#include "services/Color.h"

#include <map>
#include <string>

class vtkActor;

namespace brandel
{

// Base of nearly every concrete view. update runs updateColor, updateGeometry, updateColorMap and
// updateTransform, in this order, for a visible view.
class ActorComponentView : public ComponentView
{
public:
    using ColorMap = std::map<std::string, Color>;

    ActorComponentView(Component* component, const std::string& name);
    ~ActorComponentView() override;

    void update() override;
    virtual void updateColor();
    // The world matrix becomes the actor's user matrix.
    virtual void updateTransform();
    virtual void updateGeometry();
    virtual void updateColorMap();
    // The actor.
    vtkProp* getProp() override;
    virtual void setColor(const Color& color);
    virtual void setColor(double red, double green, double blue, double alpha);
    virtual void setLineWidth(double width);
    virtual double getLineWidth();
    // The property's colour and opacity, named with the view name, a space and "Color".
    virtual Color getColor();
    virtual void setOpacity(double opacity);
    virtual double getOpacity();
    // On: the stored colour plus 0.2 on r, g and b; off: the stored colour.
    virtual void setHighlight(bool on);
    virtual bool isInSelection();
    virtual bool isInContextSelection();
    virtual bool isInFocus();

    // Enters or leaves the scene manager's pickable views with the priority flag.
    void setPickable(bool pickable, bool priority);
    bool isPickable() const;
    Color getColorByKey(const std::string& key) const;
    void setColorByKey(const std::string& key, const Color& color);
    void setColorMap(const ColorMap& colors);
    // The actor's colour only; the stored colour stays.
    void setActorColor(double red, double green, double blue);

private:
    vtkActor* m_actor = nullptr;
    Color m_color{0, 0, 0, 0, "Color"};
    ColorMap m_colorMap;
};

} // namespace brandel
