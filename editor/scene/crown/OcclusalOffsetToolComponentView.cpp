/*
 * Draws an offset line whose colour and width settings are picked by the component's name. The
 * look is worked out once, in the constructor; afterwards the shared toolview helpers feed the
 * mapper and release it.
 */
#include "editor/scene/crown/OcclusalOffsetToolComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/OcclusalOffsetToolComponent.h"

#include <vtkPolyDataMapper.h>

#include <string>

namespace brandel
{

namespace
{

// The kind's section: the component is named after it ("OcclusalOffsetMinTool" kind 0,
// "OcclusalOffsetNomTool" 1, "OcclusalOffsetMaxTool" 2); any other name sets no look.
toolview::Look occlusalOffsetLook(const std::string& componentName)
{
    toolview::Look look;
    look.hidden = true;
    // At most one section matches, and its name serves for both the colour and the line width.
    // "OcclusalOffsetNomTool" gets the default "250, 200 , 80  , 1.0 "; the Min and Max tools
    // share "153, 0   , 0   , 1.0 ".
    for (const char* section : {"OcclusalOffsetMinTool", "OcclusalOffsetNomTool", "OcclusalOffsetMaxTool"})
        if (componentName == section)
        {
            look.colorSection = section;
            look.defaultColor =
                componentName == "OcclusalOffsetNomTool" ? "250, 200 , 80  , 1.0 " : "153, 0   , 0   , 1.0 ";
            look.lineWidthSection = section;
            look.lineWidthKey = "LineWidth";
            look.defaultLineWidth = 2.0;
        }
    return look;
}

} // namespace

OcclusalOffsetToolComponentView::OcclusalOffsetToolComponentView(Component* component,
                                                                 const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<OcclusalOffsetToolComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    // The name is read here, before setUp sees the component, so a null component has to be caught
    // in the argument itself.
    toolview::setUp(*this, m_mapper, component, occlusalOffsetLook(component ? component->getName() : ""));
}

OcclusalOffsetToolComponentView::~OcclusalOffsetToolComponentView()
{
    toolview::release(*this, m_mapper);
}

void OcclusalOffsetToolComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
