/*
 * Presents the cut-back profile through the shared toolview helpers, with a fixed colour. The
 * component has to build its geometry before the mapper takes it, so both the constructor and
 * updateGeometry() call buildGeometry() ahead of the helper.
 */
#include "editor/scene/crown/CrownCutbackProfileComponentView.h"

#include "editor/model/ToolComponent.h"
#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/CrownCutbackProfileComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& crownCutbackProfileComponentViewLook()
{
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.geometryAtConstruction = true;
        return look;
    }();
    return look;
}

} // namespace

CrownCutbackProfileComponentView::CrownCutbackProfileComponentView(Component* component,
                                                                   const std::string& name)
    : ActorComponentView(component, name),
      m_component(dynamic_cast<CrownCutbackProfileComponent*>(component)), m_mapper(vtkPolyDataMapper::New())
{
    // The look asks for geometry at construction, so it must exist before setUp() runs. A
    // component of another type leaves m_component null and nothing is built.
    if (m_component)
        m_component->buildGeometry();
    toolview::setUp(*this, m_mapper, component, crownCutbackProfileComponentViewLook());
    // The look names no colour section, so the colour is set here.
    setColor(Color(0.2, 0.3, 0.4, 1.0, "Color"));
}

CrownCutbackProfileComponentView::~CrownCutbackProfileComponentView()
{
    toolview::release(*this, m_mapper);
}

void CrownCutbackProfileComponentView::updateGeometry()
{
    if (m_component)
        m_component->buildGeometry();
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
