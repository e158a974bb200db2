/*
 * Applies a table-like Look to a view, so that tool and marker views share one set-up and
 * tear-down. A view calls setUp() with its mapper while being built, takeGeometry() whenever the
 * component's output should be read again, and release() at its end. Settings override the
 * built-in colour and line width, which stay in force when an item is missing.
 */
#include "editor/scene/views/ToolViewLook.h"

#include "editor/model/Component.h"
#include "editor/scene/views/ActorComponentView.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <sstream>
#include <string>

namespace brandel::toolview
{

namespace
{

const KTV::Logger& lookLogger()
{
    static const KTV::Logger logger("morvane.scene.toolviews");
    return logger;
}

// "r, g, b, a" with r, g, b from 0 to 255.
Color parseColor(const char* text)
{
    std::stringstream in(text);
    double rgba[4] = {0, 0, 0, 1};
    char comma = 0;
    // Stops at the first value it cannot read, leaving the defaults for the rest: "255, 51, 0"
    // gives (1, 0.2, 0) with alpha 1. Alpha is not divided by 255, so a fourth value is given from
    // 0 to 1.
    for (int i = 0; i < 4 && in >> rgba[i]; ++i)
        in >> comma;
    return Color(rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3], "Color");
}

} // namespace

void setUp(ActorComponentView& view, vtkPolyDataMapper* mapper, Component* component, const Look& look)
{
    // The view's prop must already be a vtkActor; the pointer is used unchecked.
    auto* actor = vtkActor::SafeDownCast(view.getProp());
    if (look.hidden)
        actor->VisibilityOff();
    if (look.geometryAtConstruction)
        takeGeometry(mapper, component);
    actor->SetMapper(mapper);
    vtkProperty* property = actor->GetProperty();
    // Surface::Default matches neither branch and leaves the actor's property as it is.
    if (look.surface == Surface::Blank)
    {
        property->SetAmbient(0.3);
        property->SetDiffuse(0.5);
        property->SetSpecular(0.0);
        property->SetSpecularPower(5.0);
    }
    else if (look.surface == Surface::KeepOut)
    {
        property->SetRepresentationToSurface();
        property->SetInterpolationToGouraud();
        property->SetSpecularColor(0.5, 0.5, 0.1);
        property->SetSpecular(0.5);
        property->SetSpecularPower(10.0);
        property->SetAmbient(0.3);
        property->SetDiffuse(0.5);
    }
    if (look.colorSection)
    {
        // The built-in colour is parsed before the setting is read, so defaultColor must not be
        // null when colorSection is set.
        Color color = parseColor(look.defaultColor);
        try
        {
            // Only a missing item is caught; other exceptions pass on to the caller.
            color = KTV::Config::getColor(look.colorSection, "Color", ",");
        }
        catch (const KTV::ConfigItemNotFound&)
        {
            lookLogger().warn(std::string("Missing setting ") + look.colorSection +
                              " Color; the built-in colour is used");
        }
        view.setColor(color);
    }
    if (look.lineWidthSection)
    {
        double width = look.defaultLineWidth;
        try
        {
            const double configured = KTV::Config::getDouble(look.lineWidthSection, look.lineWidthKey);
            // A configured 0 or -2 is refused and defaultLineWidth stays; 0.5 is accepted.
            if (configured > 0.0)
                width = configured;
            else
                lookLogger().warn(std::string("Setting ") + look.lineWidthSection + " " + look.lineWidthKey +
                                  " is not positive; the built-in width is used");
        }
        catch (const KTV::ConfigItemNotFound&)
        {
            lookLogger().warn(std::string("Missing setting ") + look.lineWidthSection + " " +
                              look.lineWidthKey + "; the built-in width is used");
        }
        view.setLineWidth(width);
    }
}

void takeGeometry(vtkPolyDataMapper* mapper, Component* component)
{
    // The mapper gets the data object itself, not a pipeline connection, so if the component comes
    // to return a different object this must be called again.
    if (component)
        mapper->SetInputData(component->getOutput());
}

void release(ActorComponentView& view, vtkPolyDataMapper* mapper)
{
    // The actor drops its reference first; Delete() then gives up the one the view got from New().
    if (auto* actor = vtkActor::SafeDownCast(view.getProp()))
        actor->SetMapper(nullptr);
    mapper->Delete();
}

} // namespace brandel::toolview
