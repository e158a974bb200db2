#pragma once
// The look of the tool and marker views, one row each: start visibility, when the geometry is read,
// the surface, the colour and the line width from the settings. Included by those views' sources.

class vtkPolyDataMapper;

namespace brandel
{

class ActorComponentView;
class Component;

namespace toolview
{

enum class Surface
{
    Default,
    Blank,   // ambient 0.3, diffuse 0.5, specular 0, specular power 5
    KeepOut, // Gouraud, specular colour (0.5, 0.5, 0.1), specular 0.5, power 10, ambient 0.3, diffuse 0.5
};

struct Look
{
    bool hidden = true;
    bool geometryAtConstruction = false;
    Surface surface = Surface::Default;
    // Section of the "Color" item and its built-in value; null: no colour set.
    const char* colorSection = nullptr;
    const char* defaultColor = nullptr;
    // Section and key of the line width and its built-in value; null: none set.
    const char* lineWidthSection = nullptr;
    const char* lineWidthKey = nullptr;
    double defaultLineWidth = 0.0;
};

// Visibility, the mapper on the actor (with the component's output when the row says so), surface,
// colour and line width. A missing colour or line-width item, or a line width of 0 or less, logs one
// WARN naming section and key and keeps the built-in value.
void setUp(ActorComponentView& view, vtkPolyDataMapper* mapper, Component* component, const Look& look);

// The component's output as the mapper's input; nothing without a component.
void takeGeometry(vtkPolyDataMapper* mapper, Component* component);

// Takes the mapper off the view's actor and deletes it.
void release(ActorComponentView& view, vtkPolyDataMapper* mapper);

} // namespace toolview
} // namespace brandel
