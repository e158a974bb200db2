/*
 * Displays a crown blank whose mesh is built on demand. Construction and updateGeometry both call
 * buildGeometry on the component before its output is passed to the mapper, and the destructor
 * hands the mapper to toolview::release.
 */
#include "editor/scene/crown/CrownBlankComponentView.h"

#include "editor/model/ToolComponent.h"
#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/CrownBlankComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

// Built once on the first call and then shared by the views of this class.
const toolview::Look& crownBlankComponentViewLook()
{
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.geometryAtConstruction = true;
        look.surface = toolview::Surface::Blank;
        look.colorSection = "CrownBlank";
        look.defaultColor = "221, 221 , 221 , 0.63 ";
        return look;
    }();
    return look;
}

} // namespace

CrownBlankComponentView::CrownBlankComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<CrownBlankComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    // The mesh must exist before setUp, because the look asks for geometry at construction.
    if (m_component)
        m_component->buildGeometry();
    toolview::setUp(*this, m_mapper, component, crownBlankComponentViewLook());
}

CrownBlankComponentView::~CrownBlankComponentView()
{
    toolview::release(*this, m_mapper);
}

void CrownBlankComponentView::updateGeometry()
{
    // Building comes first, or the mapper would be given the output of the previous build.
    if (m_component)
        m_component->buildGeometry();
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
